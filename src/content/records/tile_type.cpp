/*
 * Names a tile type by its entry in the reflected enum, save for Auxiliary, which has a name of
 * its own.
 */
#include "content/records/tile_type.h"

#include "engine/reflect/enum.h"

namespace tsr {

std::string_view TileTypeExtension::ToStringReal(TileType type) {
    if (type == TileType::Auxiliary) {
        return "TeamUp";
    }
    // Checked first because the value serves as an index; the entries must therefore stand in the
    // order of the values.
    const bool isTile = type > TileType::None && type < TileType::Count;
    return isTile ? EnumTypeOf<TileType>().Entries()[static_cast<int>(type)].name : "None";
}

}  // namespace tsr
