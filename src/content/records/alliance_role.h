#pragma once

namespace tsr {

// A player's standing in an alliance.
enum class AllianceRole { Applicant, Member, Admin };

}  // namespace tsr
