#pragma once

namespace tsr {

// A tile's basic kind.
enum class TileType { None, White, Red, Blue, Green, Purple, Black, Auxiliary, Crit, Blank, Count };

}  // namespace tsr
