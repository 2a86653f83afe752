/*
 * Holds the behaviour that the kinds of ability effect share: loading from content, the tests
 * before a run, matching against templates, and text overrides for tiles. A run enters through Go,
 * which checks the conditions and hands over to the kind's own InternalGo. The prevention tests
 * look for owner effects on the board that block this type of effect, and add the blocking one to
 * the results so that a caller can show it. The DoesMatch helpers serve kinds that compare
 * themselves with a template. Apart from being loaded or copied, an effect is not changed here;
 * results go to the board, the owner or the caller's lists.
 */
#include "battle/abilities/effects/ability_effect.h"
#include <algorithm>
#include "battle/abilities/ability.h"
#include "battle/abilities/conditions/ability_condition.h"
#include "battle/abilities/inputs/ability_effect_input_character.h"
#include "battle/abilities/inputs/ability_effect_input_tile_list.h"
#include "battle/abilities/inputs/tile_type_filter.h"
#include "battle/abilities/stored_variable_type.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/game_settings/game_settings_manager.h"
#include "core/collections/lists.h"
#include "engine/base/log.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"

namespace tsr {

// Ties the members to the names used in content. A key may differ from its member, as with
// activationProblemIfOverriding and "ActivationProblemOverride", so a member can be renamed freely
// while its key has to stay in step with the content.
TSR_TYPE(AbilityEffect) {
    type.Polymorphic();
    TSR_FIELD(effectName).Key("Name");
    TSR_FIELD(type).Key("Type");
    TSR_FIELD(locOverrideTileName).Key("OverrideTileName");
    TSR_FIELD(locOverrideTileDesc).Key("OverrideTileDesc");
    TSR_FIELD(locOverrideTileFriendlyPreamble).Key("OverrideTileFriendlyPreamble");
    TSR_FIELD(locOverrideTileEnemyPreamble).Key("OverrideTileEnemyPreamble");
    TSR_FIELD(conditions).Key("Conditions");
    TSR_FIELD(requireAllConditions).Key("RequireAllConditions");
    TSR_FIELD(requireOneCondition).Key("RequireOneCondition");
    TSR_FIELD(minAbilityLevel).Key("MinAbilityLevel");
    TSR_FIELD(maxAbilityLevel).Key("MaxAbilityLevel");
    TSR_FIELD(useTempHealth).Key("UseTempHealth");
    TSR_FIELD(willHaveAnEffectOnItsOwn).Key("WillHaveAnEffectOnItsOwn");
    TSR_FIELD(willNotHaveAnEffectOnItsOwn).Key("WillNotHaveAnEffectOnItsOwn");
    TSR_FIELD(activationProblemIfOverriding).Key("ActivationProblemOverride");
    TSR_FIELD(activationProblemIfConditionsFail).Key("ActivationProblemConditionFail");
    TSR_FIELD(useAsTemplate).Key("UseAsTemplate");
    TSR_FIELD(useBatching).Key("UseBatching");
    TSR_FIELD(ignoreAbilityPreventions).Key("IgnoreAbilityPreventions");
    TSR_FIELD(templateFieldsAny).Key("TemplateFieldsAny");
    TSR_FIELD(templateFieldsAll).Key("TemplateFieldsAll");
    TSR_FIELD(templateTileInputCompareTileLocations).Key("TemplateTileInputCompareTileLocations");
    TSR_FIELD(templateTileInputCompareTileTypes).Key("TemplateTileInputCompareTileTypes");
}

namespace {

using ListExtension::Contains;

// The first owner effect against the type that does not let the effect through, and whose own ability could fire.
OwnerEffectPtr FindPrevention(GameModeGameBoard* board, HString effectType, Ability* ability, auto letsThrough) {
    // The board collects the candidates by type and ability; the loop then takes them in the order
    // the board gave. That order decides which one is reported when several would block.
    OwnerEffectList preventions;
    Deref(board).FindAbilityEffectPreventions(effectType, ability, preventions);
    for (const OwnerEffectPtr& prevention : preventions) {
        // A prevention counts only through its owner: an empty entry or an ability without an
        // owner is passed over. The owner's status must also let it act and let it fire the slot
        // that the preventing ability sits in.
        const Character* preventer = prevention ? Deref(prevention->GetAbility()).GetOwner() : nullptr;
        if (preventer && preventer->CanActivateAbilitiesThroughStatus() &&
            preventer->IsAbilityFireableThroughStatus(prevention->GetAbility()->ownerCharAbilitySlot) &&
            !letsThrough(*prevention)) {
            return prevention;
        }
    }
    return nullptr;
}

// Both tile comparisons below fetch their tiles here, so the two sides of a comparison are read
// under the same retrieval flags. Flags set for one side alone could make equal inputs differ.
std::vector<TileLocation> TilesToCompare(const AbilityEffectInputTileList& input, GameModeGameBoard* board,
                                         const GameBoardEventPtr& event, Ability* ability, Character* owner) {
    TileRetrievalInfo info{.excludeAllFrozenTiles = true, .getFirstForRandom = true};
    return input.GetTiles(board, event, nullptr, ability, owner, info);
}

}  // namespace

// Compares the type names, then assigns just the members of this base class. Kinds with fields of
// their own get a copy through EffectOf, which also compares the classes before it casts.
bool AbilityEffect::PolymorphicCopyFrom(const AbilityEffect& other) {
    if (type != other.type) {
        return false;
    }
    *this = other;
    return true;
}

// EffectOf calls this when it refuses a copy. It also refuses when the classes differ under one
// type name, so the two names in the message can be the same.
void AbilityEffect::LogTypeChange(const AbilityEffect& other) const {
    Log::Info("Detected Update in Polymorphic class: {} != {}", type, other.type);
}

// A value set in the content wins even when it is false; the game settings count only when the
// content leaves it unset.
bool AbilityEffect::UseTempHealth() const {
    return useTempHealth.value_or(GameSettingsManager::settings().GetUseTempHealth());
}

// Conditions are tested again at the moment of the run, and a failure simply does nothing: the
// reasons land in a local list that is dropped. The level range and the preventions are not looked
// at here, so a caller that cares about them has to ask first.
void AbilityEffect::Go(GameModeGameBoard* board, GameBoardTileModificationGroup& group, const GameBoardEventPtr& event,
                       Ability* ability, Character* owner, Character* originatingOwner, bool boardWillResolve) const {
    ActivationResults unheard;
    if (!useAsTemplate && EvaluateConditions(board, event, ability, owner, unheard)) {
        InternalGo(board, group, event, ability, owner, originatingOwner, boardWillResolve);
    }
}

bool AbilityEffect::EvaluateConditions(GameModeGameBoard* board, const GameBoardEventPtr& event, Ability* ability,
                                       Character* owner, ActivationResults& results) const {
    return EvaluateConditionList(conditions, board, event, ability, owner, results);
}

// Works by counting the conditions that pass. With three conditions of which two pass,
// requireAllConditions needs 3 and fails, while requireOneCondition needs 1 and passes. An empty
// list passes under "all", since 0 >= 0, and fails under "one", since 0 < 1.
bool AbilityEffect::EvaluateConditionList(const AbilityConditionList& list, GameModeGameBoard* board,
                                          const GameBoardEventPtr& event, Ability* ability, Character* owner,
                                          ActivationResults& results) const {
    if (!requireOneCondition && !requireAllConditions) {
        return true;
    }
    // requireOneCondition is looked at first because requireAllConditions is true by default:
    // content that sets just the former leaves both on and still gets the looser rule.
    const bool passes =
        AbilityCondition::CountPassing(list, board, event, ability, owner) >= (requireOneCondition ? 1 : Count(list));
    // Without a configured problem the failure is silent; the caller learns of it from the return
    // value alone.
    if (!passes && activationProblemIfConditionsFail != AbilityActivationResult::None) {
        results.emplace_back(activationProblemIfConditionsFail);
    }
    return passes;
}

// Both ends are inclusive: a range of 3 to 4 admits levels 3 and 4 but not 2 or 5. kNoLevelBound
// is the largest int, so as a maximum it needs no special case, but as a minimum it would shut out
// ordinary levels and is tested for by itself.
bool AbilityEffect::MeetsAbilityLevelRequirement(int level) const {
    return (minAbilityLevel == kNoLevelBound || level >= minAbilityLevel) && level <= maxAbilityLevel;
}

AbilityActivationResult AbilityEffect::GetActivationProblemOverride(AbilityActivationResult problem) const {
    return activationProblemIfOverriding != AbilityActivationResult::None ? activationProblemIfOverriding : problem;
}

bool AbilityEffect::IsAllowedToBeUsed(GameModeGameBoard* board, const GameBoardEventPtr& event, Ability* ability,
                                      Character* owner, ActivationResults& results) const {
    // Either flag settles the matter without asking the board. A template is refused even if it
    // also ignores preventions, and no reason is added.
    if (useAsTemplate || ignoreAbilityPreventions) {
        return !useAsTemplate;
    }
    // The prevention is given this whole effect, so it can compare fields with its template and
    // not just the type.
    const OwnerEffectPtr prevention = FindPrevention(board, type, ability, [&](const TileCharacterEffect& effect) {
        return effect.IsAbilityEffectAllowedToBeUsed(board, event, ability, owner, this);
    });
    // The prevention travels along as context, so that whoever reads the result can tell which
    // owner effect was in the way. Earlier results are kept.
    if (prevention) {
        results.emplace_back(GetActivationProblemOverride(AbilityActivationResult::AbilityEffectPrevented),
                             ActivationContext(OwnerEffectList{prevention}));
    }
    return !prevention;
}

// There is no effect object here, hence no flags to honour and no override of the problem: the
// plain AbilityEffectPrevented is reported.
bool AbilityEffect::IsAllowedToBeUsedTypeOnly(GameModeGameBoard* board, const GameBoardEventPtr& event,
                                              Ability* ability, Character* owner, ActivationResults& results,
                                              HString effectType) {
    results.clear();
    const OwnerEffectPtr prevention =
        FindPrevention(board, effectType, ability, [&](const TileCharacterEffect& effect) {
            return effect.IsAbilityEffectAllowedToBeUsedTypeOnly(board, event, ability, owner, effectType);
        });
    if (prevention) {
        results.emplace_back(AbilityActivationResult::AbilityEffectPrevented,
                             ActivationContext(OwnerEffectList{prevention}));
    }
    return !prevention;
}

// Tells a kind whether the template asks for this field at all, in whichever of the two lists it
// stands.
bool AbilityEffect::HasTemplateField(std::string_view name) const {
    const HString field(name);
    return Contains(templateFieldsAny, field) || Contains(templateFieldsAll, field);
}

// matchingFields are the names that the kind found equal. If they hold just A, a template with A
// and B in templateFieldsAny is met, but one with A and B in templateFieldsAll is not. When both
// lists are empty nothing matches, because any_of over an empty list is false.
bool AbilityEffect::MeetsTemplateRequirements(const AbilityEffect& templateEffect,
                                              const std::vector<std::string_view>& matchingFields) {
    const auto matches = [&](HString field) {
        return std::ranges::find(matchingFields, field.ToString()) != matchingFields.end();
    };
    return templateEffect.templateFieldsAll.empty() ? std::ranges::any_of(templateEffect.templateFieldsAny, matches)
                                                    : std::ranges::all_of(templateEffect.templateFieldsAll, matches);
}

bool AbilityEffect::DoesMatchNamedValues(GameModeGameBoard* board, const Ability* leftAbility,
                                         const Ability* rightAbility, HString leftName, HString rightName,
                                         StoredVariableType valueType) {
    if (!leftAbility || !rightAbility) {
        return false;
    }
    // Takes the getter as a member pointer so that one comparison serves both number types. The
    // left value has to be there before the two are compared, so two missing values do not count
    // as equal.
    const auto areEqual = [&](auto read) {
        const auto left = (leftAbility->*read)(board, leftName);
        return left && left == (rightAbility->*read)(board, rightName);
    };
    // Stored variables of other types than Float and Int do not match, whatever they hold.
    return valueType == StoredVariableType::Float
               ? areEqual(&Ability::FloatValue)
               : valueType == StoredVariableType::Int && areEqual(&Ability::IntValue);
}

bool AbilityEffect::DoesMatchModifiedTiles(GameModeGameBoard* board, const GameBoardEventPtr& event, Ability* ability,
                                           Character* owner, const AbilityEffectInputTileList* input,
                                           const AbilityUtilityTileTypeFilter* left,
                                           const AbilityUtilityTileTypeFilter* right) {
    if (!ability || !input || !left || !right) {
        return false;
    }
    // An input that yields no tiles is no match, and the check has to come before the first tile
    // is read.
    const std::vector<TileLocation> tiles = TilesToCompare(*input, board, event, ability, owner);
    if (tiles.empty()) {
        return false;
    }
    const GameBoardTile& tile = board->GetBoard().At(tiles[0]);
    // The filters work on copies of the tile's type, so the comparison leaves the board as it was.
    TileTypeStruct byLeft = tile.GetFullType();
    TileTypeStruct byRight = tile.GetFullType();
    int ownerTeam = tile.ownerTeam;
    int displayAsTeam = tile.displayAsOwnerTeam;
    left->Modify(owner, byLeft, ownerTeam, displayAsTeam, board, ability);
    right->Modify(owner, byRight, ownerTeam, displayAsTeam, board, ability);
    return byLeft == byRight;
}

bool AbilityEffect::DoesMatchTileInputs(GameModeGameBoard* board, const GameBoardEventPtr& event, Ability* ability,
                                        Character* owner, const AbilityEffectInputTileList* left,
                                        const AbilityEffectInputTileList* right) const {
    if (!ability || !left || !right) {
        return false;
    }
    const std::vector<TileLocation> leftTiles = TilesToCompare(*left, board, event, ability, owner);
    const std::vector<TileLocation> rightTiles = TilesToCompare(*right, board, event, ability, owner);
    // The id is set to 0 on both sides so that two separate tiles of the same kind compare equal;
    // with their ids left in, the ids would count as a difference.
    const auto kindAt = [board](TileLocation loc) {
        TileTypeStruct kind = board->GetBoard().At(loc).GetFullType();
        kind.id = 0;
        return kind;
    };
    // Comparing locations takes precedence when both flags are set. With neither set no pair
    // agrees, and the inputs do not match.
    const auto agree = [&](TileLocation a, TileLocation b) {
        return templateTileInputCompareTileLocations ? a == b
                                                     : templateTileInputCompareTileTypes && kindAt(a) == kindAt(b);
    };
    // One shared tile is enough: left tiles P and Q against right tiles Q and R match by location
    // through Q. If either list is empty there is no match.
    return std::ranges::find_first_of(leftTiles, rightTiles, agree) != leftTiles.end();
}

// Unlike the tile inputs, the two sides must name the same characters in full. Sorting makes the
// order in which an input lists them irrelevant, but a character listed twice on one side and once
// on the other still differs. Two empty lists are equal and therefore match.
bool AbilityEffect::DoesMatchCharInputs(GameModeGameBoard* board, const GameBoardEventPtr&, Ability* ability,
                                        Character* owner, const AbilityEffectInputCharacter* left,
                                        const AbilityEffectInputCharacter* right) {
    if (!ability || !left || !right) {
        return false;
    }
    const auto sortedChars = [&](const AbilityEffectInputCharacter& input) {
        std::vector<TeamCharIndex> characters;
        // GetChars fills this list as well; the comparison has no use for it.
        std::vector<int> absoluteIndices;
        input.GetChars(board, characters, absoluteIndices, ability, owner);
        StableSort(characters, TeamCharIndexComparator());
        return characters;
    };
    const std::vector<TeamCharIndex> leftChars = sortedChars(*left);
    return leftChars == sortedChars(*right);
}

// Does nothing unless the owner is a shapeshifter and at least one of the definitions is a
// Shapeshift. If the opposing team has no active character to copy, the owner keeps its present
// look.
void AbilityEffect::CheckForAndDoShapeshift(GameModeGameBoard* board, OwnerEffectDefinitions definitions,
                                            Character* owner) {
    const auto isShapeshift = [](const auto& definition) {
        return Deref(definition).GetEffectType() == TileCharacterEffectType::Shapeshift;
    };
    if (!owner || !owner->IsShapeshifter() || std::ranges::none_of(definitions, isShapeshift)) {
        return;
    }
    const int enemies = GameModeGameBoard::GetOpposingTeam(owner->GetTeamIndex());
    if (const Character* model = Deref(board).GetCharacter(enemies, board->GetActiveCharIndex(enemies))) {
        // The state is set before the UI is told, so that the update finds the new appearance in
        // place.
        owner->SetShapeshiftState(*model);
        board->SendUIForUpdateShapeshiftAppearance(owner->GetTeamIndex(), owner->GetCharIndex(), true);
    }
}

// The four public getters below differ only in the token they pass. The level comes from the
// ability, and outside the range the result is an empty string, which leaves the tile without an
// override from this effect.
std::string AbilityEffect::TokenAtLevel(HString token, const Ability* ability) const {
    return MeetsAbilityLevelRequirement(Deref(ability).GetUpgradeLevel()) ? token.ToString() : std::string();
}

std::string AbilityEffect::GetTileNameOverride(const Ability* ability, const Character*) const {
    return TokenAtLevel(locOverrideTileName, ability);
}

std::string AbilityEffect::GetTileDescriptionOverride(const Ability* ability, const Character*) const {
    return TokenAtLevel(locOverrideTileDesc, ability);
}

std::string AbilityEffect::GetTileFriendlyPreambleOverride(const Ability* ability, const Character*) const {
    return TokenAtLevel(locOverrideTileFriendlyPreamble, ability);
}

std::string AbilityEffect::GetTileEnemyPreambleOverride(const Ability* ability, const Character*) const {
    return TokenAtLevel(locOverrideTileEnemyPreamble, ability);
}

}  // namespace tsr
