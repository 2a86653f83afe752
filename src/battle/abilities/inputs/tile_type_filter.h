#pragma once

#include <memory>
#include <vector>
#include "battle/abilities/fwd.h"
#include "content/records/color_type.h"
#include "core/ids/hstring.h"
#include "core/values/compare_type.h"

namespace tsr {

struct TileTypeStruct;
enum class TileCharacterEffectType;
enum class TileFrozenType;
enum class TileSubTypeDisplay;
enum class TileType;

// Compares a tile's sub-type value, on the left, with a named value.
class AbilityUtilityTileValueFilter {
public:
    bool Matches(Character* owner, const GameBoardTile& tile, GameModeGameBoard* board, Ability* ability) const;
    void CopyFrom(const AbilityUtilityTileValueFilter& other) { *this = other; }

    CompareType compareType = CompareType::GreaterThan;
    HString namedValueToCompareRight;
};

// Decides which tiles qualify, as seen from an ability's owner; used in reverse, it makes a tile qualify. Every test
// that is set must pass. Frozen tiles and hot potatoes are refused unless the filter asks for them.
class AbilityUtilityTileTypeFilter {
public:
    void Setup(std::vector<TileType> types, std::vector<TileSubType> subTypes, std::vector<TileFrozenType> frozenTypes,
               bool requireAlly, bool requireEnemy, bool excludeAlly, bool excludeEnemy);
    bool Matches(Character* owner, const GameBoardTile& tile, GameModeGameBoard* board, Ability* ability) const;
    int CountMatches(Character* owner, const GameBoardTileList& tiles, GameModeGameBoard* board,
                     Ability* ability) const;
    // True when it changed anything.
    bool Modify(Character* owner, TileTypeStruct& tile, int& ownerTeam, int& displayAsTeam, GameModeGameBoard* board,
                Ability* ability) const;

    // Whether it says anything about a tile's kind.
    bool IsValid() const;
    bool DoesClearTiles() const;
    bool DoesModifySubType() const { return !subTypes.empty() && !anySubType; }
    bool DoesModifyOwner() const { return allyOwner != enemyOwner; }
    bool DoesModifyDisplayAsOwner() const { return displayAsAllyOwner != displayAsEnemyOwner; }
    void ApplyCounterTurnsModifierNamedValue(GameModeGameBoard* board, Ability* ability, int& counter) const;
    // Appends the shared lists of the game settings.
    void PostDeserialize();
    void CopyFrom(const AbilityUtilityTileTypeFilter& other) { *this = other; }

    std::vector<TileType> types;
    bool forceRandomization = false;  // Modifying gives another type even to a tile that qualifies.
    bool anyType = false;
    bool randomType = false;
    bool randomSubType = false;
    HString sharedTypeListName;
    std::vector<TileSubType> subTypes;
    bool anySubType = false;
    HString sharedSubTypeListName;
    std::vector<TileSubTypeDisplay> subTypeDisplays;
    HString sharedSubTypeDisplaysList;
    bool anySubTypeDisplay = false;
    std::vector<TileFrozenType> frozenTypes;
    bool anyFrozenType = false;
    bool allowFrozenTypesToPretend = true;
    bool allyOwner = false;
    bool enemyOwner = false;
    bool ownerIsStrongest = false;
    bool ownerIsSelf = false;
    bool ownerIsSupportedCharacter = false;
    bool displayAsAllyOwner = false;
    bool displayAsEnemyOwner = false;
    bool hotPotato = false;
    std::vector<TileType> excludingTypes;
    HString sharedExcludingTypeListName;
    std::vector<TileSubType> excludingSubTypes;
    HString sharedExcludingSubTypeListName;
    std::vector<TileSubTypeDisplay> excludingSubTypeDisplays;
    HString sharedExcludingSubTypeDisplaysList;
    std::vector<TileFrozenType> excludingFrozenTypes;
    bool treatHiddenSubTypesAsVisible = false;  // Sees through the enemy's cloaked tiles.
    bool excludeAllyOwner = false;
    bool excludeEnemyOwner = false;
    std::shared_ptr<ColorInfo> colorInfo;
    std::vector<TileCharacterEffectType> characterEffects;
    std::vector<TileCharacterEffectType> excludingCharacterEffects;
    std::vector<HString> characterEffectTags;
    std::vector<HString> excludingCharacterEffectTags;
    HString affectedCharsStoredVariableName;
    bool tileIsActive = false;
    int counterTurns = -1;  // For these three, -1 is no test.
    int minCounterTurns = -1;
    int maxCounterTurns = -1;
    HString counterTurnsModifierNamedValue;
    std::shared_ptr<AbilityUtilityTileValueFilter> valueFilter;
    std::vector<std::shared_ptr<AbilityUtilityTileTypeFilter>> filterListOR;  // When there are any, they alone decide.
    std::vector<int> subtypeDisplayIndicies;

private:
    std::vector<ColorType> Colors(Character* owner, GameModeGameBoard* board, Ability* ability) const;
    bool MatchesKind(Character* owner, const GameBoardTile& tile, GameModeGameBoard* board, Ability* ability) const;
    bool MatchesOwner(const Character* owner, const GameBoardTile& tile, const GameModeGameBoard* board) const;
    bool MatchesOwnerEffects(const Character* owner, const GameBoardTile& tile, GameModeGameBoard* board) const;
    bool MatchesCounter(const GameBoardTile& tile, GameModeGameBoard* board, Ability* ability) const;
    TileType ModifiedType(TileType type, Character* owner, GameModeGameBoard* board, Ability* ability) const;
    bool ModifySubType(TileTypeStruct& tile) const;
};

}  // namespace tsr
