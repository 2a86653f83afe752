#pragma once

#include "content/records/tile_sub_type.h"

namespace tsr {

// The symbol that a sub-type wears unless it is told otherwise; Default for one that has none.
constexpr TileSubTypeDisplay DefaultDisplayOf(TileSubType subType) {
    const auto countedFrom = [subType](TileSubType first, TileSubTypeDisplay itsDisplay) {
        return static_cast<TileSubTypeDisplay>(static_cast<int>(itsDisplay) + static_cast<int>(subType) -
                                               static_cast<int>(first));
    };
    if (subType <= TileSubType::Repeater) {
        return countedFrom(TileSubType::None, TileSubTypeDisplay::Default);
    }
    if (subType <= TileSubType::Minion) {
        return countedFrom(TileSubType::TentacleThrash, TileSubTypeDisplay::TentacleThrash);
    }
    if (subType >= TileSubType::Web && subType <= TileSubType::Brain) {
        return countedFrom(TileSubType::Web, TileSubTypeDisplay::Web);
    }
    return TileSubTypeDisplay::Default;
}

// Whether it is one of the teams' symbols or a neutral one.
constexpr bool HasSymbol(TileSubTypeDisplay display) {
    using enum TileSubTypeDisplay;
    return (display > Default && display < TeamSpecificEnd) ||
           (display > NonTeamSpecificBegin && display < NonTeamSpecificEnd);
}

}  // namespace tsr
