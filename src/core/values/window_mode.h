#pragma once

namespace tsr {

// The orientation of the window. `Both` marks what applies to either.
enum class WindowMode { Portrait, Landscape, Both };

}  // namespace tsr
