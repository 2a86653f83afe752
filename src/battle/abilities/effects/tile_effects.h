#pragma once

#include <vector>

#include "battle/abilities/effects/effect_run.h"
#include "battle/board/tile_frozen_type.h"

namespace tsr {

// What shows on a changed tile when its effect names nothing.
inline const HString kDefaultTileFx = HString::Create("onTileModified");

// The hold on a new special tile. Unless the effect says otherwise, one that hinders nothing stays.
TileFrozenType FrozenTypeFor(const EffectRun& run, TileLocation loc, TileFrozenType wanted, bool overrideTile);
void ShowOnTiles(const EffectRun& run, HString fxId, const std::vector<TileLocation>& tiles);

}  // namespace tsr
