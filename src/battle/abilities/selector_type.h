#pragma once

namespace tsr {

// How several numbers become one.
enum class SelectorType { Min, Max, Sum };

}  // namespace tsr
