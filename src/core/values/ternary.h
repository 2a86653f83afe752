#pragma once

namespace tsr {

// A flag that may be left to a default.
enum class Ternary { Unset = -1, TernaryFalse, TernaryTrue };

}  // namespace tsr
