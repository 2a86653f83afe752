#pragma once

namespace tsr {

// Which of the two the player chose first when equipping a support.
enum class SupportEquipFlowType { FromCharacterToSupport, FromSupportToCharacter };

}  // namespace tsr
