#pragma once

namespace tsr {

// What unlocks one feature, and what is said while it is locked.
class Feature {};

}  // namespace tsr
