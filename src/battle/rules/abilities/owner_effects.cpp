/*
 * Keeps the battle's running effects in lists by type, finds those that apply to a tile group or a
 * health change, and uses them up. The checks for a health change build on each other:
 * DoesOwnerEffectMatchHealthChange looks at the effect and the characters, AppliesWhateverTheEvent
 * adds tile, contexts and match filter, and DoesOwnerEffectApplyToHealthChange adds the event.
 * DecrementOwnerEffects spends uses, and RemoveTileIfAllOwnerEffectsExpired puts a tile up for
 * removal once no effect on it is in force. Activations are queued and run later through the UI,
 * after which the player's turn may be brought to its end.
 */
#include <algorithm>

#include "battle/abilities/inputs/tile_type_filter.h"
#include "battle/board/events/game_board_event.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/game_board_tile_modification.h"
#include "battle/board/grid/modification_groups.h"
#include "battle/board/health/health_change.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/game_mode_game_board.h"
#include "core/collections/lists.h"
#include "core/values/compare_type.h"

namespace tsr {
namespace {

using Group = GameBoardTileModificationGroup;

// An effect does not count for the very group that clears its tile, unless it says so.
bool DoesOwnerEffectApplyForGroup(const TileCharacterEffect& effect, const Group* group) {
    if (!group || !effect.IsTiedToTile() || effect.IsActiveOnTileClear()) {
        return true;
    }
    const TileTypeStruct* next = group->GetConvertToTypeForLoc(effect.tileLocation);
    // Only a tile that the group turns into None silences its effect. One that the group does not
    // convert, or converts to another type, keeps it.
    return !next || next->type != TileType::None;
}

bool DoesOwnerEffectMeetMatchCriteria(GameModeGameBoard& battle, const TileCharacterEffect& effect,
                                      const Group* group) {
    // An effect without a filter passes even without a group. With a filter, a change that comes
    // from no group fails, as does an effect without an owner.
    const AbilityUtilityTileTypeFilter* filter = effect.GetMatchHealthChangeTileFilter();
    if (!filter) {
        return true;
    }
    Character* owner = effect.GetOwner();
    return group && owner && std::ranges::any_of(group->mods, [&](const ModificationPtr& mod) {
               // The filter sees the tile that is on the board now, not the one that the group
               // will put there, so the answer depends on being asked before the group is applied.
               return mod->IsMatchTile() && filter->Matches(owner, battle.board->At(mod->loc), &battle, effect.ability);
           });
}

// All that decides whether an effect applies to a change, but for the event.
bool AppliesWhateverTheEvent(GameModeGameBoard& battle, const TileCharacterEffect& effect, const HealthChange& change,
                             const Group* group) {
    // An empty set of contexts or an empty list of aims means no restriction, not that nothing
    // fits.
    const HealthChangeContexts contexts = effect.GetApplicableHealthChangeContexts();
    const std::vector<HealthTargetContext>& aims = effect.GetApplicableHealthTargetContexts();
    return battle.DoesOwnerEffectMatchHealthChange(effect, change) && battle.IsOwnerEffectActiveForTile(&effect) &&
           (contexts.empty() || contexts.Overlaps(change.changeContexts)) &&
           (aims.empty() || ListExtension::Contains(aims, change.GetTargetContext())) &&
           DoesOwnerEffectMeetMatchCriteria(battle, effect, group);
}

// A threshold that is not set counts as passed. If both are set, the amount has to pass both, with
// the same kind of comparison.
bool PassesThresholds(const TileCharacterEffect& effect, int amount) {
    const CompareType type = effect.GetThresholdCompareType();
    return (!effect.HasBaseThreshold() || CompareTypeExtension::Compare(type, amount, effect.baseThreshold)) &&
           (!effect.HasCumulativeThreshold() ||
            CompareTypeExtension::Compare(type, amount, effect.cumulativeThreshold));
}

// A support's deeds count as its hero's.
int ResponsibleCharacter(const GameModeGameBoard& battle, const Character& source) {
    const Character* supported = source.IsSupportCharacter()
                                     ? battle.GetCharacter(source.GetTeamIndex(), source.GetSupportedCharIndex())
                                     : nullptr;
    // A support whose hero is not found answers for itself.
    return (supported ? *supported : source).GetAbsoluteIndex();
}

bool HasReachedTarget(const TileCharacterEffect& effect) {
    const TileLocation at = effect.tileLocation;
    const TileLocation target = effect.GetTargetLocation();
    // A column too is named by the target's y.
    if (effect.DoesTargetOnlyCol()) {
        // For example, a target whose Row() is 3 is reached by a tile in column 3, whatever that
        // tile's row. The test for a column comes first and so wins if an effect claims both.
        return at.Col() == target.Row();
    }
    return effect.DoesTargetOnlyRow() ? at.Row() == target.Row() : at == target;
}

void NoteChangedEffect(GameModeGameBoard& battle, TileCharacterEffectType type) {
    if (type == TileCharacterEffectType::ChangeAbilityLevel) {
        battle.UpdateBothTeamsColorAbilities();
    }
    battle.currentChangedOwnerEffects.push_back(type);
}

}  // namespace

// Effects without an ability are refused. Nothing checks for duplicates: an effect added twice is
// listed twice, and RemoveCurrentOwnerEffect takes out one entry at a time. The type is the key of
// the list, so it must not change while the effect is in it.
bool GameModeGameBoard::AddCurrentOwnerEffect(const OwnerEffectPtr& effect) {
    if (!effect || !effect->ability) {
        return false;
    }
    currentOwnerEffects[effect->GetEffectType()].push_back(effect);
    // Noted only after the list has changed, so that the update of the colour abilities runs with
    // the effect already in place. Removal keeps the same order.
    NoteChangedEffect(*this, effect->GetEffectType());
    return true;
}

bool GameModeGameBoard::RemoveCurrentOwnerEffect(const OwnerEffectPtr& effect) {
    if (!effect || !effect->ability) {
        return false;
    }
    const TileCharacterEffectType type = effect->GetEffectType();
    if (OwnerEffectList* effects = currentOwnerEffects.Find(type)) {
        if (const auto found = std::ranges::find(*effects, effect); found != effects->end()) {
            effects->erase(found);
        }
    }
    NoteChangedEffect(*this, type);
    // True means that the effect was fit to be removed, not that it was found: one that was not
    // listed also gives true and is noted as a change.
    return true;
}

// Appends to what the caller already has and tells whether this call added something: a list that
// comes in with 2 effects and leaves with 2 gives false. Conditions are evaluated only for effects
// that pass the group test.
bool GameModeGameBoard::GatherCurrentOwnerEffects(std::initializer_list<TileCharacterEffectType> types,
                                                  OwnerEffectList& effects, const Group* group) {
    const size_t before = effects.size();
    for (const TileCharacterEffectType type : types) {
        if (const OwnerEffectList* ofType = currentOwnerEffects.Find(type)) {
            std::ranges::copy_if(*ofType, std::back_inserter(effects), [&](const OwnerEffectPtr& effect) {
                return DoesOwnerEffectApplyForGroup(*effect, group) && effect->EvaluateConditions(this);
            });
        }
    }
    return effects.size() > before;
}

bool GameModeGameBoard::GetCurrentOwnerEffectsByTag(std::string_view name, OwnerEffectList& effects,
                                                    const Group* group) {
    const size_t before = effects.size();
    const HString tag(name);
    // Effects of all types can carry the tag, so every list is searched and not just a few.
    for (const auto& [type, ofType] : currentOwnerEffects) {
        std::ranges::copy_if(ofType, std::back_inserter(effects), [&](const OwnerEffectPtr& effect) {
            return effect->GetTagName() == tag && DoesOwnerEffectApplyForGroup(*effect, group) &&
                   effect->EvaluateConditions(this);
        });
    }
    return effects.size() > before;
}

bool GameModeGameBoard::DoesOwnerEffectApplyToHealthChange(const GameBoardEventPtr& event,
                                                           const TileCharacterEffect& effect,
                                                           const HealthChange& change, const Group* group) {
    const std::vector<GameBoardEventType>& events = effect.GetApplicableEventTypes();
    // An effect that names no event types applies to any event and also to none. One that does
    // name some never applies when the event is null.
    return AppliesWhateverTheEvent(*this, effect, change, group) &&
           (events.empty() || (event && ListExtension::Contains(events, event->type)));
}

// The tests on the effect alone come first, and the lists of characters are built only for effects
// that pass them. Source and target must both exist, even for an effect that does not care who
// caused the change.
bool GameModeGameBoard::DoesOwnerEffectMatchHealthChange(const TileCharacterEffect& effect,
                                                         const HealthChange& change) {
    if (!effect.CanOwnerActivateAbilities() || effect.IsExpired() ||
        change.ignorableOwnerEffects.Contains(effect.GetEffectType()) ||
        !PassesThresholds(effect, change.GetFinalChangeAmount())) {
        return false;
    }
    const Character* source = GetAbsoluteCharacter(change.sourceCharAbsoluteIndex);
    if (!(effect.IsAffectedCharsValid() || effect.IsAffectedCharsNotStoredValid()) || !source ||
        !GetAbsoluteCharacter(change.targetCharAbsoluteIndex) ||
        !ListExtension::Contains(effect.GetAffectedChars(this), change.targetCharAbsoluteIndex)) {
        return false;
    }
    const std::vector<int> causes = effect.GetCausedByChars(this);
    // An empty list of causes accepts any source. Otherwise the support's hero is looked for, so
    // an effect caused by hero 2 also answers damage done by the support of hero 2.
    return causes.empty() || ListExtension::Contains(causes, ResponsibleCharacter(*this, *source));
}

bool GameModeGameBoard::IsOwnerEffectActiveForTile(const TileCharacterEffect* effect) const {
    const TileLocation loc = Deref(effect).tileLocation;
    // An effect without a valid location is bound to no tile and so always active. For the others,
    // the pending modifications must be there to be read, as they are dereferenced here.
    return !loc.IsValid() || (!IsTileAboutToBeCleared(*pendingTileMods, loc) && !board->At(loc).IsActionFrozen());
}

EnumSet<TileCharacterEffectType> GameModeGameBoard::GetIgnorableOwnerEffectsFromOwnerEffects(
    const GameBoardEventPtr& event, const HealthChange& change, const Group* group) {
    EnumSet<TileCharacterEffectType> ignored;
    for (const OwnerEffectPtr& effect : ListOwnerEffects({TileCharacterEffectType::PreventDamageModification}, group)) {
        // The check also honours the change's own ignorableOwnerEffects, so a change that already
        // ignores PreventDamageModification gets an empty set.
        if (DoesOwnerEffectApplyToHealthChange(event, *effect, change, group)) {
            ignored.AddAll(effect->GetIgnorableOwnerEffects());
        }
    }
    return ignored;
}

EnumSet<TileSubType> GameModeGameBoard::GetIgnorableSubTypesFromOwnerEffects(const HealthChange& damage,
                                                                             const Group* group) {
    EnumSet<TileSubType> ignored;
    for (const OwnerEffectPtr& effect : ListOwnerEffects({TileCharacterEffectType::PreventDamageModification}, group)) {
        // There is no event to test here, so an effect limited to certain event types counts as
        // well, unlike in GetIgnorableOwnerEffectsFromOwnerEffects.
        if (AppliesWhateverTheEvent(*this, *effect, damage, group)) {
            ignored.AddAll(effect->GetIgnorableSubtypes());
        }
    }
    return ignored;
}

void GameModeGameBoard::DecrementOwnerEffects(const OwnerEffectList& effects) {
    // Loops over a copy, as the caller may pass a list from which handling the results removes
    // effects. The end of the game is checked before each effect, so the rest keep their uses once
    // it is certain.
    for (const OwnerEffectPtr& effect : OwnerEffectList(effects)) {
        if (WillGameEnd()) {
            return;
        }
        if (effect) {
            effect->DecrementUseCountAndHandleResults(this);
        }
    }
}

void GameModeGameBoard::RemoveTileIfAllOwnerEffectsExpired(TileLocation loc, bool resolveQuietly) {
    const GameBoardTile& tile = board->At(loc);
    const auto isInForce = [](const OwnerEffectPtr& effect) {
        // An effect that is only a tag does not hold a tile: one expired effect beside a TagOnly
        // one lets the tile go, while a single other unexpired effect keeps it.
        return effect && effect->GetEffectType() != TileCharacterEffectType::TagOnly && !effect->IsExpired();
    };
    // A tile that has no effects at all must be ruled out first, since none_of is true for an
    // empty list and would put up every ordinary tile for removal.
    if (!tile.ownerEffects.empty() && std::ranges::none_of(tile.ownerEffects, isInForce)) {
        AddPendingTileRemoval({.reason = PendingTileRemovalReason::ExpiredOwnerEffects,
                               .characterAbsoluteIndex = tile.ownerCharAbsoluteIndex,
                               .tileLoc = loc,
                               .clearTile = true,
                               .resolveQuietly = resolveQuietly});
    }
}

void GameModeGameBoard::AddOwnerEffectActivation(const OwnerEffectPtr& effect, HString effectSet,
                                                 GameBoardEventType eventType) {
    if (effectSet.IsEmpty()) {
        return;
    }
    ownerEffectActivations.push_back({effect, effectSet, eventType, true});
    // Each addition queues the delegate again. The first one to run takes the whole list, and the
    // later ones find it empty and return at once.
    UI->QueueActivateDelegate(UIInteractionPhase::PostTileSettle, UIInteractionType::UIIDoOwnerEffectActivations,
                              {this, &GameModeGameBoard::DoOwnerEffectActivations});
}

void GameModeGameBoard::DoOwnerEffectActivations() {
    if (ownerEffectActivations.empty()) {
        return;
    }
    UIInteractionTrackingInfo tracking;
    tracking.waitType = UIInteractionWaitType::FinishUIFromOwnerEffectActivations;
    tracking.completedDelegatePhase = {this, &GameModeGameBoard::FinishUIFromOwnerEffectActivations};
    // Tracking has to surround the activations, so that the UI tasks they start are the ones
    // awaited before FinishUIFromOwnerEffectActivations is called.
    UI->StartTrackingUITasks(tracking);
    for (const TileCharacterEffectActivation& activation : std::exchange(ownerEffectActivations, {})) {
        activation.Activate(this);
    }
    UI->StopTrackingUITasks();
}

void GameModeGameBoard::FinishUIFromOwnerEffectActivations(UIInteractionPhase) {
    // CheckForAndHandleEndGame acts as well as asks, so it has to stay first. The turn is moved
    // towards its end only if it is the player's, is not ending already and leaves no character of
    // the player able to swap.
    if (CheckForAndHandleEndGame() || curTeam != kPlayerTeam || IsPlayerTurnAlreadyEnding() ||
        CanAnyCharSwapTiles(kPlayerTeam)) {
        return;
    }
    endSwappingAfterResolvingSwap = true;
    endTurnAfterAbility = false;
    TryToSendUIForFinishPlayerPhase(UIInteractionPhase::PreEndOfBattle);
}

void GameModeGameBoard::AdvanceOwnerEffectTargetTiles() {
    // The arrived effects are picked out of a list of their own before a use is spent, so spending
    // cannot change which of them count as arrived.
    OwnerEffectList arrived = ListOwnerEffects({TileCharacterEffectType::Target}, nullptr);
    std::erase_if(arrived,
                  [](const OwnerEffectPtr& effect) { return effect->IsExpired() || !HasReachedTarget(*effect); });
    DecrementOwnerEffects(arrived);
}

void GameModeGameBoard::UpdateOwnerEffectCharacters() {
    // This walks the live lists, not a copy as DecrementOwnerEffects does, so updating the
    // characters must not add or remove current effects.
    for (const auto& [type, effects] : currentOwnerEffects) {
        for (const OwnerEffectPtr& effect : effects) {
            effect->UpdateCausedAndAffectedChars(this);
        }
    }
}

// Types other than these two touch neither levels nor costs, and nothing is recomputed for them.
void GameModeGameBoard::UpdateOwnerEffectAbilities(TileCharacterEffectType type, int nTeam, int nChar, bool bTeamUp) {
    if (type == TileCharacterEffectType::ChangeAbilityLevel) {
        UpdateAbilityLevels(nTeam, nChar, bTeamUp);
    } else if (type == TileCharacterEffectType::ChangeAPCost) {
        UpdateAbilityCosts(nTeam, nChar, bTeamUp);
    }
}

bool GameModeGameBoard::CheckBoardForTileCharacterEffect(const Character* character, TileCharacterEffectType type,
                                                         bool bAllowFrozenTiles) const {
    return character && std::ranges::any_of(board->Locations(), [&](TileLocation loc) {
               const GameBoardTile& tile = board->At(loc);
               // The tile's owner decides, not the effect's, and a null character gives false
               // before the board is searched.
               return tile.ownerCharAbsoluteIndex == character->GetAbsoluteIndex() &&
                      (bAllowFrozenTiles || !tile.IsActionFrozen()) && tile.HasOwnerEffectOfType(type);
           });
}

bool GameModeGameBoard::HandlePlayCharacterEffectOncePerMatch(std::string_view identifier) {
    // The result says whether the effect was already played: emplace reports true for a new
    // identifier, so the first call gives false and each later one with the same identifier true.
    return !characterEffectsPlayed.emplace(identifier).second;
}

}  // namespace tsr
