/*
 * Saves board locations, tests them for adjacency and orders them.
 */
#include "content/records/tile_location.h"

#include "engine/base/sort.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(TileLocation) {
    TSR_FIELD(x);
    TSR_FIELD(y);
}

// The column and row distances must add up to 1: (2, 3) and (2, 4) are adjacent, while a diagonal
// gives 2 and the same cell 0.
bool TileLocation::IsAdjacent(TileLocation other) const {
    return std::abs(std::abs(x - other.x) + std::abs(y - other.y) - 1) < 0.0001f;
}

std::string TileLocation::ToString() const {
    return fmt::format("X: {} Y: {}", x, y);
}

// The row decides first, so (5, 0) comes before (0, 1).
int TileLocationComparator::Compare(TileLocation a, TileLocation b) {
    const int byRow = CompareValues(a.y, b.y);
    return byRow != 0 ? byRow : CompareValues(a.x, b.x);
}

}  // namespace tsr
