/*
 * Tests board tiles against a filter's settings and, in the other direction, changes a tile's kind
 * and owner to fit them. Matches goes through the kind, the owner, the owner effects, the active
 * state, the counter and an optional value filter, and stops at the first that fails. Modify
 * writes through references and reports whether something changed. Both see teams from the ability
 * owner's side through TeamOf and take their colours from Colors. The lists they read are complete
 * once PostDeserialize has appended the shared ones.
 */
#include "battle/abilities/inputs/tile_type_filter.h"
#include <limits>
#include "battle/abilities/ability.h"
#include "battle/abilities/inputs/list_rules.h"
#include "battle/abilities/stored_variables.h"
#include "battle/board/grid/game_board_tile.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/board/teams/color_info.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/game_settings/game_settings_manager.h"
#include "core/collections/lists.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(AbilityUtilityTileValueFilter) {
    TSR_FIELD(compareType).Key("CompareType");
    TSR_FIELD(namedValueToCompareRight).Key("NamedValueToCompareRight");
}

TSR_TYPE(AbilityUtilityTileTypeFilter) {
    TSR_FIELD(types).Key("Types");
    TSR_FIELD(forceRandomization).Key("ForceRandomization");
    TSR_FIELD(anyType).Key("AnyType");
    TSR_FIELD(randomType).Key("RandomType");
    TSR_FIELD(randomSubType).Key("RandomSubType");
    TSR_FIELD(sharedTypeListName).Key("SharedTypeListName");
    TSR_FIELD(subTypes).Key("SubTypes");
    TSR_FIELD(anySubType).Key("AnySubType");
    TSR_FIELD(sharedSubTypeListName).Key("SharedSubTypeListName");
    TSR_FIELD(subTypeDisplays).Key("SubTypeDisplays");
    TSR_FIELD(sharedSubTypeDisplaysList).Key("SharedSubTypeDisplaysListName");
    TSR_FIELD(anySubTypeDisplay).Key("AnySubTypeDisplay");
    TSR_FIELD(frozenTypes).Key("FrozenTypes");
    TSR_FIELD(anyFrozenType).Key("AnyFrozenType");
    TSR_FIELD(allowFrozenTypesToPretend).Key("AllowFrozenTypesToPretend");
    TSR_FIELD(allyOwner).Key("AllyOwner");
    TSR_FIELD(enemyOwner).Key("EnemyOwner");
    TSR_FIELD(ownerIsStrongest).Key("OwnerIsStrongest");
    TSR_FIELD(ownerIsSelf).Key("OwnerIsSelf");
    TSR_FIELD(ownerIsSupportedCharacter).Key("OwnerIsSupportedCharacter");
    TSR_FIELD(displayAsAllyOwner).Key("DisplayAsAllyOwner");
    TSR_FIELD(displayAsEnemyOwner).Key("DisplayAsEnemyOwner");
    TSR_FIELD(hotPotato).Key("HotPotato");
    TSR_FIELD(excludingTypes).Key("ExcludingTypes");
    TSR_FIELD(sharedExcludingTypeListName).Key("SharedExcludingTypeListName");
    TSR_FIELD(excludingSubTypes).Key("ExcludingSubTypes");
    TSR_FIELD(sharedExcludingSubTypeListName).Key("SharedExcludingSubTypeListName");
    TSR_FIELD(excludingSubTypeDisplays).Key("ExcludingSubTypeDisplays");
    TSR_FIELD(sharedExcludingSubTypeDisplaysList).Key("SharedExcludingSubTypeDisplaysListName");
    TSR_FIELD(excludingFrozenTypes).Key("ExcludingFrozenTypes");
    TSR_FIELD(treatHiddenSubTypesAsVisible).Key("TreatHiddenSubTypesAsVisible");
    TSR_FIELD(excludeAllyOwner).Key("ExcludeAllyOwner");
    TSR_FIELD(excludeEnemyOwner).Key("ExcludeEnemyOwner");
    TSR_FIELD(colorInfo).Key("ColorInfo");
    TSR_FIELD(characterEffects).Key("CharacterEffects");
    TSR_FIELD(excludingCharacterEffects).Key("ExcludingCharacterEffects");
    TSR_FIELD(characterEffectTags).Key("CharacterEffectTags");
    TSR_FIELD(excludingCharacterEffectTags).Key("ExcludingCharacterEffectTags");
    TSR_FIELD(affectedCharsStoredVariableName).Key("AffectedCharsStoredVariableName");
    TSR_FIELD(tileIsActive).Key("TileIsActive");
    TSR_FIELD(counterTurns).Key("CounterTurns");
    TSR_FIELD(minCounterTurns).Key("MinCounterTurns");
    TSR_FIELD(maxCounterTurns).Key("MaxCounterTurns");
    TSR_FIELD(counterTurnsModifierNamedValue).Key("CounterTurnsModifierNamedValue");
    TSR_FIELD(valueFilter).Key("ValueFilter");
    TSR_FIELD(filterListOR).Key("FilterListOR");
    TSR_FIELD(subtypeDisplayIndicies).Key("SubTypeCustomDisplayIndicies");
    // Hooks the merge of the shared lists in after reading, when their names and the filter's own
    // entries are both there.
    type.AfterRead(&AbilityUtilityTileTypeFilter::PostDeserialize);
}

namespace {

using ListExtension::Contains;

// Without an owner, the filter looks from the player's side. The other team is reckoned as 1 minus
// this one, so team numbers must be 0 and 1.
int TeamOf(const Character* owner) {
    return owner ? owner->GetTeamIndex() : kPlayerTeam;
}

// The list must not be empty, as nothing here looks at its size; the callers test that first.
// Without `atRandom` the first entry wins, so the order of a list matters.
template <class T>
T Pick(const std::vector<T>& list, bool atRandom) {
    return list[atRandom ? DrawIndex(list, std::numeric_limits<int>::max()) : 0];
}

// True when that changed it.
template <class T>
bool Assign(T& field, T value) {
    return std::exchange(field, value) != value;
}

// The shared entries go behind those already there, so the filter's own first entry stays the one
// that Pick prefers. An empty name adds nothing.
template <class T>
void AppendShared(std::vector<T>& list, HString name, const std::vector<T>& (*sharedList)(std::string_view)) {
    if (!name.IsEmpty()) {
        const std::vector<T>& shared = sharedList(name.ToString());
        list.insert(list.end(), shared.begin(), shared.end());
    }
}

}  // namespace

// Fails without an ability or when the named value gives no number, whatever the comparison. With
// GreaterThan and a named value of 3, a sub-type value of 4 passes and 3 does not.
bool AbilityUtilityTileValueFilter::Matches(Character*, const GameBoardTile& tile, GameModeGameBoard* board,
                                            Ability* ability) const {
    const std::optional<int> right = ability ? ability->IntValue(board, namedValueToCompareRight) : std::nullopt;
    return right && CompareTypeExtension::Compare(compareType, tile.GetSubtypeValue(), *right);
}

// Replaces three lists and four owner flags, and leaves the other settings as they were. Requiring
// both ally and enemy cancels out, because DoesModifyOwner wants the two flags to differ.
void AbilityUtilityTileTypeFilter::Setup(std::vector<TileType> newTypes, std::vector<TileSubType> newSubTypes,
                                         std::vector<TileFrozenType> newFrozenTypes, bool requireAlly,
                                         bool requireEnemy, bool excludeAlly, bool excludeEnemy) {
    types = std::move(newTypes);
    subTypes = std::move(newSubTypes);
    frozenTypes = std::move(newFrozenTypes);
    allyOwner = requireAlly;
    enemyOwner = requireEnemy;
    excludeAllyOwner = excludeAlly;
    excludeEnemyOwner = excludeEnemy;
}

// To be run once for each reading, as a second run would append the shared entries again. A filter
// filled by CopyFrom gets the merged lists and needs no run of its own.
void AbilityUtilityTileTypeFilter::PostDeserialize() {
    AppendShared(types, sharedTypeListName, GameSettingsManager::GetSharedTileTypeList);
    AppendShared(excludingTypes, sharedExcludingTypeListName, GameSettingsManager::GetSharedTileTypeList);
    AppendShared(subTypes, sharedSubTypeListName, GameSettingsManager::GetSharedTileSubTypeList);
    AppendShared(excludingSubTypes, sharedExcludingSubTypeListName, GameSettingsManager::GetSharedTileSubTypeList);
    AppendShared(subTypeDisplays, sharedSubTypeDisplaysList, GameSettingsManager::GetSharedSubTypeDisplaysList);
    AppendShared(excludingSubTypeDisplays, sharedExcludingSubTypeDisplaysList,
                 GameSettingsManager::GetSharedSubTypeDisplaysList);
}

// One valid alternative is enough, and this filter's own fields then do not count. Tests of owner,
// counter or effects alone leave the answer false.
bool AbilityUtilityTileTypeFilter::IsValid() const {
    if (!filterListOR.empty()) {
        return std::ranges::any_of(filterListOR, [](const auto& filter) { return Deref(filter).IsValid(); });
    }
    return !types.empty() || !subTypes.empty() || !frozenTypes.empty() || anyType || anySubType || anyFrozenType ||
           (colorInfo && colorInfo->IsValid());
}

bool AbilityUtilityTileTypeFilter::DoesClearTiles() const {
    return types.size() == 1 && types[0] == TileType::None;
}

// Adds to `counter` and does not set it: 3 with a named value of 2 becomes 5. Without an ability,
// a name or a value it stays as it was.
void AbilityUtilityTileTypeFilter::ApplyCounterTurnsModifierNamedValue(GameModeGameBoard* board, Ability* ability,
                                                                       int& counter) const {
    if (ability && !counterTurnsModifierNamedValue.IsEmpty()) {
        counter += ability->IntValue(board, counterTurnsModifierNamedValue).value_or(0);
    }
}

std::vector<ColorType> AbilityUtilityTileTypeFilter::Colors(Character* owner, GameModeGameBoard* board,
                                                            Ability* ability) const {
    std::vector<ColorType> colors;
    if (colorInfo) {
        colorInfo->GetColors(board, TeamOf(owner), colors, owner, ability);
    }
    return colors;
}

bool AbilityUtilityTileTypeFilter::Matches(Character* owner, const GameBoardTile& tile, GameModeGameBoard* board,
                                           Ability* ability) const {
    // An alternative is a full filter and may hold alternatives of its own. The search ends at the
    // first that matches.
    if (!filterListOR.empty()) {
        return std::ranges::any_of(
            filterListOR, [&](const auto& filter) { return Deref(filter).Matches(owner, tile, board, ability); });
    }
    return MatchesKind(owner, tile, board, ability) && MatchesOwner(owner, tile, board) &&
           MatchesOwnerEffects(owner, tile, board) && (!tileIsActive || tile.IsActive(board)) &&
           MatchesCounter(tile, board, ability) && (!valueFilter || valueFilter->Matches(owner, tile, board, ability));
}

// A tile that stands in the list twice counts twice.
int AbilityUtilityTileTypeFilter::CountMatches(Character* owner, const GameBoardTileList& tiles,
                                               GameModeGameBoard* board, Ability* ability) const {
    return static_cast<int>(std::ranges::count_if(
        tiles, [&](const GameBoardTilePtr& tile) { return Matches(owner, Deref(tile), board, ability); }));
}

bool AbilityUtilityTileTypeFilter::MatchesKind(Character* owner, const GameBoardTile& tile, GameModeGameBoard* board,
                                               Ability* ability) const {
    const TileTypeStruct& kind = tile.GetFullType();
    // With `anyType`, `types` plays no part and TileType::None alone is refused. The excluded
    // types apply either way.
    if (!(anyType ? kind.type != TileType::None : IsEmptyOrHolds(types, kind.type)) ||
        Contains(excludingTypes, kind.type)) {
        return false;
    }
    if (colorInfo && !IsEmptyOrHolds(Colors(owner, board, ability), tile.GetColor())) {
        return false;
    }
    // A hidden tile passes for a plain one.
    const bool isHidden = kind.cloakSubType && !treatHiddenSubTypesAsVisible && tile.ownerTeam == 1 - TeamOf(owner);
    // For a hidden tile the wanted sub-types are searched for None, not for its real ones: a
    // filter for None takes it, one for just its real sub-type does not. Other tiles need one
    // sub-type in common with the list.
    if ((DoesModifySubType() &&
         !(isHidden ? Contains(subTypes, TileSubType::None) : kind.subTypes.ContainsAnyOf(subTypes))) ||
        kind.subTypes.ContainsAnyOf(excludingSubTypes)) {
        return false;
    }
    if ((!anySubTypeDisplay && !IsEmptyOrHolds(subTypeDisplays, kind.subTypeDisplay)) ||
        Contains(excludingSubTypeDisplays, kind.subTypeDisplay) || Contains(excludingFrozenTypes, kind.frozen)) {
        return false;
    }
    // A tile that can pretend counts as unfrozen from here on: it passes when no frozen types are
    // listed and fails when just its real one is. The excluded frozen types were compared with the
    // real state above.
    const TileFrozenType frozen =
        allowFrozenTypesToPretend && tile.CanPretendToBeUnfrozen() ? TileFrozenType::None : kind.frozen;
    // An empty `frozenTypes` asks for an unfrozen tile, unlike the other lists, where empty means
    // no test. The hot potato flag must be equal, so a filter for hot potatoes refuses plain
    // tiles.
    return kind.hotPotato == hotPotato &&
           (anyFrozenType || (frozenTypes.empty() ? frozen == TileFrozenType::None : Contains(frozenTypes, frozen)));
}

bool AbilityUtilityTileTypeFilter::MatchesOwner(const Character* owner, const GameBoardTile& tile,
                                                const GameModeGameBoard* board) const {
    const int team = TeamOf(owner);
    const int enemy = 1 - team;
    // `allyOwner` alone can pick the side, as DoesModifyOwner has made sure that just one of the
    // two flags is set. A tile that belongs to neither team passes both exclusions.
    if ((DoesModifyOwner() && tile.ownerTeam != (allyOwner ? team : enemy)) ||
        (DoesModifyDisplayAsOwner() && tile.GetTeamToDisplayAs() != (displayAsAllyOwner ? team : enemy)) ||
        (excludeAllyOwner && tile.ownerTeam == team) || (excludeEnemyOwner && tile.ownerTeam == enemy)) {
        return false;
    }
    // Base data is compared, not the characters themselves. When the team has no strongest
    // character for the tile's colour, the tile fails.
    if (ownerIsStrongest) {
        const int slot = Deref(board).GetStrongestCharacterForColor(team, tile.GetColor(), false);
        const Character* strongest = slot == kNoCharacter ? nullptr : board->GetCharacter(team, slot);
        if (!strongest || strongest->GetCharacterBaseData() != Deref(owner).GetCharacterBaseData()) {
            return false;
        }
    }
    const auto belongsTo = [&](int absoluteIndex) {
        return tile.ownerTeam == team && tile.ownerCharAbsoluteIndex == absoluteIndex;
    };
    // These two tests need an owner, while the team tests above also work without one.
    return (!ownerIsSelf || belongsTo(Deref(owner).GetAbsoluteIndex())) &&
           (!ownerIsSupportedCharacter ||
            (Deref(owner).IsSupportCharacter() &&
             belongsTo(Deref(board).GetAbsoluteIndex(team, owner->GetSupportedCharIndex()))));
}

bool AbilityUtilityTileTypeFilter::MatchesOwnerEffects(const Character* owner, const GameBoardTile& tile,
                                                       GameModeGameBoard* board) const {
    // Null effects are skipped. One fitting effect is enough for a test, and two tests may be met
    // by two different effects.
    const auto anyEffect = [&](auto test) {
        return std::ranges::any_of(tile.GetOwnerEffects(),
                                   [&](const OwnerEffectPtr& effect) { return effect && test(*effect); });
    };
    const auto hasType = [&](const std::vector<TileCharacterEffectType>& list) {
        return anyEffect([&](const TileCharacterEffect& effect) { return Contains(list, effect.GetEffectType()); });
    };
    const auto hasTag = [&](const std::vector<HString>& list) {
        return anyEffect([&](const TileCharacterEffect& effect) { return Contains(list, effect.GetTagName()); });
    };
    // The wanted lists need the test for empty, since nothing is found in an empty list and each
    // tile would be refused. For the excluded lists, finding nothing is the right answer.
    if ((!characterEffects.empty() && !hasType(characterEffects)) || hasType(excludingCharacterEffects) ||
        (!characterEffectTags.empty() && !hasTag(characterEffectTags)) || hasTag(excludingCharacterEffectTags)) {
        return false;
    }
    if (affectedCharsStoredVariableName.IsEmpty()) {
        return true;
    }
    // Without an owner or stored variables this stays empty, and all_of over nothing is true: a
    // tile with some effect then passes, while one without effects still fails.
    std::vector<int> wanted;
    if (owner && owner->GetStoredVariables()) {
        owner->GetStoredVariables()->GetCharacterSet(affectedCharsStoredVariableName, wanted);
    }
    // One effect has to cover the whole set. With 1 and 4 wanted, an effect on 1 and another on 4
    // do not add up.
    return anyEffect([&](const TileCharacterEffect& effect) {
        const std::vector<int> affected = effect.GetAffectedChars(board);
        return std::ranges::all_of(wanted, [&](int character) { return Contains(affected, character); });
    });
}

bool AbilityUtilityTileTypeFilter::MatchesCounter(const GameBoardTile& tile, GameModeGameBoard* board,
                                                  Ability* ability) const {
    int modifier = 0;
    ApplyCounterTurnsModifierNamedValue(board, ability, modifier);
    // The modifier shifts the bounds by coming off the tile's turns: with 5 turns left and a
    // modifier of 2, a `counterTurns` of 3 matches.
    const int turns = tile.counterTurnsLeft - modifier;
    // Both bounds are inclusive, and 0 is a real test, as just negative settings switch one off.
    return (counterTurns < 0 || turns == counterTurns) && (minCounterTurns < 0 || turns >= minCounterTurns) &&
           (maxCounterTurns < 0 || turns <= maxCounterTurns);
}

// Works from this filter's own fields, without a look at `filterListOR` or the excluded lists. The
// steps are joined with |=, which does not short-circuit, so each runs whatever the ones before it
// reported.
bool AbilityUtilityTileTypeFilter::Modify(Character* owner, TileTypeStruct& tile, int& ownerTeam, int& displayAsTeam,
                                          GameModeGameBoard* board, Ability* ability) const {
    bool changed = Assign(tile.type, ModifiedType(tile.type, owner, board, ability));
    changed |= ModifySubType(tile);
    // A Dupe tile loses that state unless the list names it, even under `anyFrozenType`. It
    // becomes None first, which the next step may replace with the first wanted frozen type.
    if (tile.frozen == TileFrozenType::Dupe && !Contains(frozenTypes, TileFrozenType::Dupe)) {
        changed |= Assign(tile.frozen, TileFrozenType::None);
        tile.subTypeDisplay = TileSubTypeDisplay::Default;
    }
    if (!anyFrozenType && !IsEmptyOrHolds(frozenTypes, tile.frozen)) {
        changed |= Assign(tile.frozen, frozenTypes[0]);
    }
    const int team = TeamOf(owner);
    if (DoesModifyOwner()) {
        changed |= Assign(ownerTeam, allyOwner ? team : 1 - team);
    }
    if (DoesModifyDisplayAsOwner()) {
        changed |= Assign(displayAsTeam, displayAsAllyOwner ? team : 1 - team);
    }
    // Written in both directions: a hot potato turns plain when the filter does not ask for one,
    // in line with MatchesKind.
    changed |= Assign(tile.hotPotato, hotPotato);
    return changed;
}

TileType AbilityUtilityTileTypeFilter::ModifiedType(TileType type, Character* owner, GameModeGameBoard* board,
                                                    Ability* ability) const {
    if (anyType) {
        return type;
    }
    if (!types.empty() && (forceRandomization || !Contains(types, type))) {
        const TileType old = std::exchange(type, Pick(types, randomType));
        // Guards the loop below from running for ever. If the list holds the old type twice and
        // nothing else, the count is 2 of 2 and no redraw is tried; with one other entry, drawing
        // goes on until the type differs.
        const bool hasOther = std::ranges::count(types, old) < Count(types);
        while (forceRandomization && hasOther && type == old) {
            type = Pick(types, true);
        }
    }
    // The colours have the last word: a type just picked from `types` is replaced again if its
    // colour is not wanted.
    const std::vector<ColorType> colors = Colors(owner, board, ability);
    return IsEmptyOrHolds(colors, TileTypeExtension::GetColorForType(type))
               ? type
               : ColorTypeExtension::GetBasicTileTypeForColor(Pick(colors, randomType));
}

bool AbilityUtilityTileTypeFilter::ModifySubType(TileTypeStruct& tile) const {
    // A tile with one of the wanted sub-types keeps all it has. Otherwise they are cleared and a
    // single one is put in.
    const bool replacesSubType = DoesModifySubType() && !tile.subTypes.ContainsAnyOf(subTypes);
    if (replacesSubType) {
        tile.subTypes.Clear();
        tile.subTypes.AddSubType(Pick(subTypes, randomSubType));
    }
    bool changesDisplay = false;
    if (!subTypeDisplays.empty() && !anySubTypeDisplay) {
        if (!Contains(subTypeDisplays, tile.subTypeDisplay)) {
            changesDisplay |= Assign(tile.subTypeDisplay, subTypeDisplays[0]);
        }
        if (!IsEmptyOrHolds(subtypeDisplayIndicies, tile.customDisplayIndex)) {
            changesDisplay |= Assign(tile.customDisplayIndex, subtypeDisplayIndicies[0]);
        }
    }
    if (replacesSubType && !changesDisplay) {
        tile.subTypeDisplay = TileSubTypeDisplay::Default;
        tile.cloakSubType = false;
    }
    return replacesSubType || changesDisplay;
}

}  // namespace tsr
