#pragma once

#include <memory>
#include <string>
#include <vector>
#include "battle/abilities/fwd.h"
#include "content/records/color_type.h"
#include "content/records/tile_location.h"
#include "core/ids/hstring.h"
#include "engine/base/ordered_set.h"

namespace tsr {

// The shape that is drawn around each chosen tile.
enum class TileListPattern { None, Column, Row, Box3x3, Box5x5 };

// The options and the by-product of one retrieval of tiles.
struct TileRetrievalInfo {
    OrderedSet<std::string> tileExclusions = {};  // As TileLocation::ToString writes them.
    bool excludeAllFrozenTiles = false;           // Of fixed and pattern cells, unless there is a pattern filter.
    int numNonExcludedTiles = 0;                  // Written by the retrieval.
    bool getFirstForRandom = false;               // For the choices among patterns and within them.
};

// Names the tiles that an effect or a condition acts on. Its sources are gathered, thinned out at random, and then
// widened by the pattern. A tile that two sources name is listed twice.
class AbilityEffectInputTileList {
public:
    using Cells = std::vector<std::vector<int>>;  // Rows of x and y.

    // The tiles that `pendingMods`, which may be null, is already changing are left out.
    std::vector<TileLocation> GetTiles(GameModeGameBoard* board, const GameBoardEventPtr& event,
                                       const GameBoardTileModificationGroup* pendingMods, Ability* ability,
                                       Character* owner, TileRetrievalInfo& info) const;
    std::vector<TileLocation> GetTiles(GameModeGameBoard* board, const GameBoardEventPtr& event,
                                       const GameBoardTileModificationGroup* pendingMods, Ability* ability,
                                       Character* owner, bool excludeAllFrozenTiles) const;
    // Each colour once, in the order first seen.
    std::vector<ColorType> GetTileColors(GameModeGameBoard* board, const GameBoardEventPtr& event,
                                         const GameBoardTileModificationGroup* pendingMods, Ability* ability,
                                         Character* owner, TileRetrievalInfo& info) const;
    std::vector<ColorType> GetTileColors(GameModeGameBoard* board, const GameBoardEventPtr& event,
                                         const GameBoardTileModificationGroup* pendingMods, Ability* ability,
                                         Character* owner, bool excludeAllFrozenTiles) const;
    // Whether there is nothing to act on until the player has chosen.
    bool DoesRelySolelyOnUserInput(GameModeGameBoard* board, const GameBoardEventPtr& event,
                                   const GameBoardTileModificationGroup* pendingMods, Ability* ability,
                                   Character* owner, TileRetrievalInfo& info) const;
    bool DoesRelySolelyOnUserInput(GameModeGameBoard* board, const GameBoardEventPtr& event,
                                   const GameBoardTileModificationGroup* pendingMods, Ability* ability,
                                   Character* owner, bool excludeAllFrozenTiles) const;

    static int GetNumNonExcludedTiles(const GameModeGameBoard* board, const OrderedSet<std::string>& exclusions);
    static OrderedSet<std::string> GetTileHashSet(const std::vector<TileLocation>& tiles);
    void CopyFrom(const AbilityEffectInputTileList& other) { *this = other; }
    void SetUseEventTileLocs(bool value) { useEventTileLocs = value; }

    bool useInput = false;
    bool includeAll = false;
    bool includeBomb = false;
    bool includeTrap = false;
    bool includeMatchable = false;
    // "Before use" is before the random choice and the pattern.
    bool removeStoredVariableLocsBeforeUse = false;
    bool removeStoredVariableLocsAfterUse = false;
    bool removeUserInputLocsBeforeUse = false;
    bool removeUserInputLocsAfterUse = false;
    bool removeBombLocBeforeUse = false;
    bool removeBombLocAfterUse = false;
    bool removeTrapLocBeforeUse = false;
    bool removeTrapLocAfterUse = false;
    bool removeRandomLocsAfterUse = false;
    bool includeMatchingColorsFromInput = false;
    bool excludeMatchingColorsFromInput = false;
    std::vector<Vec2i> constantLocs;
    std::shared_ptr<AbilityUtilityTileTypeFilter> tileTypeFilter;  // With no other source, it searches the board.
    std::vector<std::shared_ptr<AbilityUtilityTileTypeFilter>> tileTypePreferenceList;
    bool chooseNRandom = false;
    HString chooseNRandomHowManyValueName;
    std::shared_ptr<AbilityEffectInputUtilityOneForEvery> chooseNRandomOneForEvery;
    TileListPattern pattern = TileListPattern::None;
    Cells relativePatternLocs;
    bool chooseNRandomFromPattern = false;
    HString chooseNRandomFromPatternValueName;
    std::shared_ptr<AbilityUtilityTileTypeFilter> patternFilter;
    std::vector<Cells> randomConstantPatternChoices;
    HString storedVariableName;
    bool useEventTileLocs = false;
};

}  // namespace tsr
