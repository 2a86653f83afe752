#pragma once

namespace tsr {

// The colour of a tile, an AP pool or an ability. Wild is that of crit tiles, Auxiliary that of team-up tiles.
enum class ColorType { None = -1, White, Red, Blue, Green, Purple, Black, Wild, Auxiliary, Blank, Count };

}  // namespace tsr
