#pragma once

#include <string>
#include <vector>

#include "content/records/tile_location.h"
#include "engine/base/ordered_set.h"

namespace tsr {

// Picks random cells when some are preferred: all those of priority 0 come before any of priority 1.
class PrioritizedTileLocationList {
public:
    void AddTileLoc(TileLocation cell, int priority);
    // Replaces `picked` with up to `count` cells. `excluded` holds cells as TileLocation::ToString writes them.
    void GetRandomTiles(std::vector<TileLocation>& picked, int count,
                        const OrderedSet<std::string>* excluded = nullptr);

private:
    std::vector<std::vector<TileLocation>> prioritizedTileLists;
};

}  // namespace tsr
