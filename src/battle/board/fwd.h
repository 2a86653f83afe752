#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/base/build.h"

namespace tsr {

class Ability;
class Character;
class ColorInfo;
class GameBoardEffect;
class GameBoardEvent;
class GameBoardTile;
class GameBoardTileBoard;
class GameBoardTileModification;
class GameBoardTileModificationGroup;
class GameBoardTileModificationSet;
class GameModeGameBoard;
class HealthChange;
class Team;
class TileCharacterEffect;
class TileCharacterEffectData;
struct GameBoardEventParameters;
struct TileLocation;

// These records outlive the calls that make them, so they are shared.
using GameBoardEffectPtr = std::shared_ptr<GameBoardEffect>;
using GameBoardEventPtr = std::shared_ptr<GameBoardEvent>;
using GameBoardEventParametersPtr = std::shared_ptr<GameBoardEventParameters>;
using GameBoardTilePtr = std::shared_ptr<GameBoardTile>;
using HealthChangePtr = std::shared_ptr<HealthChange>;
using ModificationPtr = std::shared_ptr<GameBoardTileModification>;
using ModificationGroupPtr = std::shared_ptr<GameBoardTileModificationGroup>;
using OwnerEffectPtr = std::shared_ptr<TileCharacterEffect>;

using GameBoardTileList = std::vector<GameBoardTilePtr>;
using OwnerEffectList = std::vector<OwnerEffectPtr>;
// A view of a list in the content, which holds it as a vector.
using OwnerEffectDefinitions = std::span<const std::shared_ptr<TileCharacterEffectData>>;

}  // namespace tsr
