/*
 * Keeps one list of cells per priority, with the priority as index, and draws from the lists in
 * rising order, shuffling within each.
 */
#include "battle/board/prioritized_tile_location_list.h"

#include "core/collections/list_algorithms.h"
#include "core/random/random_picks.h"

namespace tsr {

void PrioritizedTileLocationList::AddTileLoc(TileLocation cell, int priority) {
    // Grows only, and fills gaps with empty lists: a first cell of priority 2 creates lists 0, 1
    // and 2.
    if (priority >= Count(prioritizedTileLists)) {
        prioritizedTileLists.resize(priority + 1);
    }
    At(prioritizedTileLists, priority).push_back(cell);
}

void PrioritizedTileLocationList::GetRandomTiles(std::vector<TileLocation>& picked, int count,
                                                 const OrderedSet<std::string>* excluded) {
    picked.clear();
    for (auto cells = prioritizedTileLists.begin(); cells != prioritizedTileLists.end() && Count(picked) < count;
         ++cells) {
        for (const TileLocation cell : Algorithm::RandomShuffle(*cells)) {
            // Excluded cells do not count towards `count`, so later cells or priorities fill their
            // place.
            if (Count(picked) < count && !(excluded && excluded->Contains(cell.ToString()))) {
                picked.push_back(cell);
            }
        }
    }
}

}  // namespace tsr
