/*
 * Decides whether an ability can fire, picks the effect set to run and carries it out. TryActivate
 * calls CheckActivation first, because that check also gathers the choices that SetChosenByInput
 * reads afterwards. Activate then runs the set's effects in order; the health changes they cause
 * wait in two lists on the ability, one emptied after each effect and one at the end. Flashes wait
 * on the ability too, until a matching pick claims them or their effect list ends.
 * WouldActIfFiredAtRandom puts the same check to use as a mere question and restores the choices
 * afterwards.
 */
#include <algorithm>
#include <memory>
#include <span>
#include <tuple>
#include <utility>

#include "app/ui/ui_manager.h"
#include "battle/abilities/ability.h"
#include "battle/abilities/ability_constraints.h"
#include "battle/abilities/ability_effect_set.h"
#include "battle/abilities/conditions/ability_condition.h"
#include "battle/abilities/display_query.h"
#include "battle/abilities/effects/ability_effect.h"
#include "battle/abilities/inputs/ability_effect_input_character.h"
#include "battle/board/events/game_board_event.h"
#include "battle/board/events/game_board_events.h"
#include "battle/board/grid/modification_groups.h"
#include "battle/board/health/health_change.h"
#include "battle/characters/character.h"
#include "battle/comparators/game_board_event_comparator.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/script_events.h"
#include "engine/base/checked.h"
#include "engine/reflect/walk.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "services/analytics/analytics.h"

namespace tsr {

namespace {

using Code = AbilityActivationResult;
using namespace AbilityConstraints;

// The first problem met, unless the settings or, above them, the ability prefer to report another.
ActivationResult ChooseProblem(const Ability& ability, const ActivationResults& problems) {
    // With no problem on record, neither priority list can find a match, so NoEffect stands.
    ActivationResult result = problems.empty() ? Code::NoEffect : problems.front();
    Ability::TryAssignActivationResultFromPriorityList(
        GameSettingsManager::settings().GetDefaultAbilityActivationProblemPriorities(), problems, result);
    // Runs second so that a match here overwrites the one from the settings. Without a match the
    // earlier result is kept.
    Ability::TryAssignActivationResultFromPriorityList(ability.GetActivationProblemPriorities(), problems, result);
    return result;
}

// Success, or what is missing.
Code GatherInputs(Ability& ability, const PlayerInputData* input, GameModeGameBoard* board,
                  const GameBoardEventPtr& event) {
    // The inputs are asked for in a fixed order, and the first that is missing ends the search.
    // `noChoice` tells apart a choice that cannot be made from one that is still to come.
    const AbilityCoreData& core = ability.baseData->Core();
    bool noChoice = false;
    if (core.tileListInputType != TileListInputType::None &&
        !ability.GetTileInput(input, board, event, ability.GetOwner(), noChoice)) {
        return noChoice ? Code::NotEnoughValidTiles : Code::NeedsInput;
    }
    if (core.characterChoiceInputType != CharacterChoiceInputType::None &&
        !ability.GetCharacterChoiceInput(input, board, event, noChoice)) {
        return noChoice ? Code::NotEnoughValidCharacters : Code::NeedsInput;
    }
    if (core.effectSetChoiceInputType != EffectSetChoiceInputType::None &&
        !ability.GetEffectSetChoiceInput(input, board, event, noChoice)) {
        return noChoice ? Code::NotEnoughValidEffectsSets : Code::NeedsInput;
    }
    if (core.patternInputType != PatternInputType::None && !ability.GetPatternInput(input, board, event, noChoice)) {
        return noChoice ? Code::NotEnoughValidPatternInputChoices : Code::NeedsInput;
    }
    // This call has no `noChoice` to report, so its failure can just mean that input is needed.
    if (core.toggleInputType != ToggleInputType::None && !ability.GetToggleChoiceInput(input, board)) {
        return Code::NeedsInput;
    }
    return Code::Success;
}

// The order is the precedence: a confirmed toggle beats a chosen set, which beats a pattern. A
// toggle that was declined does not end the search, so the later inputs or the default set still
// apply.
HString SetChosenByInput(Ability& ability, GameModeGameBoard* board, const GameBoardEventPtr& event) {
    if (ability.baseData->GetToggleInputType() != ToggleInputType::None && ability.toggleInputChoice) {
        return kEffectSetConfirmedToggle;
    }
    if (ability.GetEffectSetInputType() == EffectSetChoiceInputType::EffectSetChoice) {
        return ability.GetEffectSetChoice();
    }
    if (ability.GetPatternInputType() == PatternInputType::Pattern) {
        return ability.GetEffectSetFromPattern(board, event);
    }
    return kEffectSetDefault;
}

void RecordUse(const Ability& ability, const Character& owner) {
    const int team = owner.GetTeamIndex();
    if (!owner.IsTeamUpCharacter()) {
        Analytics::ActivateAbility(team, owner.GetCharacterRecruitmentGroup(), ability.GetName());
        return;
    }
    // Stays 0 for the other team, and for the player's when there is no player data. Otherwise the
    // counter is raised before saving, so 4 earlier uses are saved and reported as 5.
    int uses = 0;
    if (team == kPlayerTeam) {
        if (PlayerData* player = CurrentPlayerOrNull()) {
            uses = ++player->teamUpUses;
            player->SaveToSaveGame();
        }
        UIManager::BroadcastEvent(ScriptEventComparatorConstants::kOnTeamupUsedScriptEvent);
    }
    Analytics::ActivateTeamUpAbility(team, team == kPlayerTeam, owner.GetCharacterRecruitmentGroup(), ability.GetName(),
                                     uses);
}

// Carries out one change by at most one branch. A change whose target is gone, or cannot take it
// at this moment, is dropped without a report.
void Apply(const HealthChangePtr& change, GameModeGameBoard* board, const GameBoardEventPtr& event) {
    const Character* target = board->GetAbsoluteCharacter(change->targetCharAbsoluteIndex);
    if (!target) {
        return;
    }
    if (change->IsDamage()) {
        // The call wants a group, but no tiles belong to this change, so it gets an empty one.
        // Both modifier calls work on the change itself and must come before the damage is dealt.
        GameBoardTileModificationGroup noTiles;
        board->ModifyHealthChangeBySpecialTiles(&noTiles, *change);
        board->ModifyHealthChangeByTargetModifiers(*change);
        board->DamageCharacter(change, event, nullptr);
    } else if (change->IsHeal() && target->CanHeal(change->useTemporaryHealth)) {
        board->HealCharacter(change, event);
    } else if (change->IsRevive() && target->CanBeRevived(change->useTemporaryHealth)) {
        board->ReviveCharacter(change, event);
    } else if (change->IsMaxHealthChange() && target->CanModifyMaxHealth()) {
        board->ModifyCharacterMaxHealth(change);
    }
}

}  // namespace

ActivationResult Ability::TryActivate(const PlayerInputData* input, GameModeGameBoard* board,
                                      const GameBoardEventPtr& event) {
    using namespace GameBoardEventTypeExtension;
    const GameBoardEventType type = Deref(event).type;
    Character& owner = Deref(GetOwner());
    HString suppliedSet;
    if (const ActivationResult checked = CheckActivation(input, board, event, suppliedSet);
        checked.code != Code::Success) {
        return checked;
    }

    // Done once the check has succeeded, so a refused activation leaves the target as it was, and
    // before the effects run, so that they meet the new one.
    if (!owner.IsAICharacter() && !owner.IsTeamUpCharacter() && owner.CanBeSelectedAsTarget() && !IsPassiveType(type)) {
        board->SetActiveCharIndexAsTarget(owner.GetTeamIndex(), owner.GetCharIndex(), true,
                                          SetActiveCharContext::AbilityUse);
    }
    // `suppliedSet` was filled in by CheckActivation from the event's comparator. Without a
    // comparator there is no such set, and the choice falls to the inputs.
    const bool passive = GetGameBoardEventComparator(type) && IsPassiveType(type);
    const HString set = passive ? suppliedSet : SetChosenByInput(*this, board, event);
    // The quests hear of each firing, whichever of its sets a choice or a rite runs; one that a board event wakes, as a
    // support's perk, is none of the player's uses.
    if (!board->HasGameEnded()) {
        UIManager::BroadcastEvent(ScriptEventComparatorConstants::kOnAbilityFiredScriptEvent,
                                  {!owner.IsAICharacter() && !passive, baseData->type.ToString(),
                                   owner.IsTeamUpCharacter() ? ColorType::Auxiliary : GetColorType()});
    }
    // The null override lets the owner act itself. The last argument promises that the board will
    // resolve, without which RunAbilityEffects skips the effects that depend on it.
    Activate(board, AbilityEffectSet(set, AbilityEffectSetType::None), nullptr, event, true);
    RecordUse(*this, owner);
    return Code::Success;
}

// Gives the answer without running an effect. A question inside another gets false, since `depth`
// is shared by all abilities.
bool Ability::WouldActIfFiredAtRandom(GameModeGameBoard* board) {
    // One random fire that asks whether another would act is not followed further, so that two such abilities
    // cannot ask each other for ever.
    static int depth = 0;
    Character* owner = GetOwner();
    if (depth > 0 || !owner || !isAvailable || !IsRandomFireEligible()) {
        return false;
    }
    const DisplayQuery untouched;
    // The choices made here are the check's own: those of an activation under way come back after it.
    const auto choices = std::tuple(toggleInputChoice, effectSetChoice, characterChoices, tileInputLocs, patternInput);
    const GameBoardEventPtr event = MakePooled<GameBoardEventRandomFire>();
    HString unused;
    ++depth;
    // The check gets no player input, so this flag is on for its duration and then returns to its
    // earlier value. `onlyAsking` can simply be cleared, because `depth` keeps these checks from
    // nesting.
    const bool wasForced = std::exchange(forceUseAIInput, true);
    onlyAsking = true;
    const bool acts = owner->CanActivateAbilities(board, event.get()) &&
                      CheckActivation(nullptr, board, event, unused).code == Code::Success;
    onlyAsking = false;
    forceUseAIInput = wasForced;
    --depth;
    std::tie(toggleInputChoice, effectSetChoice, characterChoices, tileInputLocs, patternInput) = choices;
    return acts;
}

// Stops at the first ability that would act. Slots may be empty.
bool Ability::AnyWouldActIfFiredAtRandom(Character& owner, GameModeGameBoard* board) {
    for (int slot = 0; slot < owner.GetNumAbilities(); ++slot) {
        if (Ability* ability = owner.GetAbility(slot); ability && ability->WouldActIfFiredAtRandom(board)) {
            return true;
        }
    }
    return false;
}

// Not a mere query: the inputs it gathers stay on the ability, which is why a caller that just
// asks must save them. The inputs come before WillHaveAnEffect, so that it can judge by the
// choices made. `suppliedSet` is left untouched when the conditions or a block end the check.
ActivationResult Ability::CheckActivation(const PlayerInputData* input, GameModeGameBoard* board,
                                          const GameBoardEventPtr& event, HString& suppliedSet) {
    using namespace GameBoardEventTypeExtension;
    const GameBoardEventType type = Deref(event).type;
    Character& owner = Deref(GetOwner());

    if (!EvaluateConditions(board, event)) {
        return Code::ConditionsNotMet;
    }
    if (ActivationResult block; IsAbilityFiredType(type) && IsAbilityBlocked(board, event, &owner, block)) {
        return block;
    }
    const GameBoardEventComparator* comparator = GetGameBoardEventComparator(type);
    suppliedSet = comparator ? comparator->CalculateEffectSetName() : HString();
    ActivationResults problems;
    if (AreAbilityRequiredEffectTypesPrevented(board, event, &owner, problems, suppliedSet)) {
        return ChooseProblem(*this, problems);
    }
    // Other events do not ask for input and go straight on to the effect check.
    if (IsActiveType(type)) {
        if (const Code code = GatherInputs(*this, input, board, event); code != Code::Success) {
            return code;
        }
    }
    // `problems` is not cleared since the earlier call, so what that one recorded is still a
    // candidate for the report.
    if (!WillHaveAnEffect(board, event, &owner, problems, suppliedSet)) {
        return ChooseProblem(*this, problems);
    }
    return Code::Success;
}

// The order of the priorities decides, not that of the results: priorities B, A with results A, B
// give B. The whole result is copied, not just its code. Without a match `result` stays as it was.
void Ability::TryAssignActivationResultFromPriorityList(std::span<const AbilityActivationResult> priorities,
                                                        const ActivationResults& results, ActivationResult& result) {
    for (const Code code : priorities) {
        if (const auto found = std::ranges::find(results, code, &ActivationResult::code); found != results.end()) {
            result = *found;
            return;
        }
    }
}

ActivationResult Ability::ActivateEffectSetWithCheck(GameModeGameBoard* board, const AbilityEffectSet& effectSet,
                                                     Character* overrideOwner, const GameBoardEventPtr& event) {
    // A set that is not subject to this check runs at once and counts as a success. For the
    // others, a team-up character is excused from CanActivateAbilities but still needs an effect,
    // and the exact problem is replaced by NoEffect.
    if (CheckIfEffectSetWillHaveAnEffect(effectSet.name)) {
        Character& actor = Deref(overrideOwner ? overrideOwner : GetOwner());
        ActivationResults problems;
        if ((!actor.CanActivateAbilities(board, event.get()) && !actor.IsTeamUpCharacter()) ||
            !WillEffectSetHaveAnEffect(board, event, &actor, effectSet.name, problems)) {
            return Code::NoEffect;
        }
    }
    Activate(board, effectSet, overrideOwner, event, true);
    return Code::Success;
}

void Ability::Activate(GameModeGameBoard* board, const AbilityEffectSet& effectSet, Character* overrideOwner,
                       const GameBoardEventPtr& event, bool boardWillResolve) {
    if (board->HasGameEnded()) {
        return;
    }
    const HString set = effectSet.name;
    Character* ownOwner = GetOwner();
    Character& actor = Deref(overrideOwner ? overrideOwner : ownOwner);
    // The count starts again here, not in RunAbilityEffects, which adds to whatever it finds.
    tileModsCount = 0;
    RunAbilityEffects(GetEffectList(set), board, &actor, ownOwner, event, boardWillResolve);
    // The batched changes wait for the end of the whole list, so that those of several effects can
    // be merged.
    ApplyAbilityHealthChanges(board, event, true);
}

const AbilityEffectList& Ability::GetEffectList(HString effectSet) const {
    return effectSet == kEffectSetDefault ? baseData->GetEffectsList() : baseData->GetEffectsTable()[effectSet];
}

void Ability::RunAbilityEffects(const AbilityEffectList& effects, GameModeGameBoard* board, Character* actingOwner,
                                Character* ownOwner, const GameBoardEventPtr& event, bool boardWillResolve) {
    // The flashes of this list wait for the picks of this list only: those of a list under way come back after it.
    struct FlashScope {
        explicit FlashScope(Ability& ability) : ability(ability), outer(std::exchange(ability.pendingFlashes, {})) {}
        FlashScope(const FlashScope&) = delete;
        FlashScope& operator=(const FlashScope&) = delete;
        // Runs on each way out, the early return at the end of the game included. The flashes left
        // over must be shown first, because the next line overwrites their list with the outer
        // one.
        ~FlashScope() {
            ability.ShowUnclaimedFlashes();
            ability.pendingFlashes = std::move(outer);
        }
        Ability& ability;
        std::vector<PendingFlash> outer;
    };
    const FlashScope flashes(*this);
    for (const auto& effect : effects) {
        // Collected because the call wants a list; an effect that is not allowed is passed over in
        // silence.
        ActivationResults unreported;
        if (effect->useAsTemplate || !effect->IsAllowedToBeUsed(board, event, this, actingOwner, unreported) ||
            (effect->RequiresBoardResolve() && !boardWillResolve)) {
            continue;
        }
        GameBoardTileModificationGroup group;
        // An effect above the ability's level does nothing, yet the steps after it still run, with
        // an empty group that adds 0 to the count.
        if (effect->MeetsAbilityLevelRequirement(GetUpgradeLevel())) {
            effect->Go(board, group, event, this, actingOwner, ownOwner, boardWillResolve);
        }
        tileModsCount += group.GetSize();
        // Applied before the next effect, which thus meets the characters as this one left them.
        ApplyAbilityHealthChanges(board, event, false);

        // Both lists are cleared so that Activate, which applies the batched changes after this
        // return, finds none. This effect's tile changes are dropped with the group.
        if (board->WillGameEnd() && board->CheckForAndHandleEndGame()) {
            ClearImmediateHealthChanges();
            ClearBatchedHealthChanges();
            return;
        }
        if (!group.IsEmpty()) {
            // Has to be set before the group is moved to the board on the next line.
            group.modifyingCharacterAbsoluteIndex = Deref(actingOwner).GetAbsoluteIndex();
            board->AddModificationGroup(std::make_shared<GameBoardTileModificationGroup>(std::move(group)));
        }
        // Without batching, the tiles are settled now and later effects see the new board. With
        // it, the group stays with the board until a later resolve.
        if (boardWillResolve && !effect->useBatching && effect->ContributesToTileModBatching()) {
            board->ResolveModifications(event);
            board->ResolveBoard(event, false);
        }
    }
}

// Null and zero changes are dropped. Immediate ones keep their order and are not merged; a batched
// one is offered to each waiting change in turn, and the first that takes it leaves the list no
// longer than before.
void Ability::AddAbilityHealthChange(HealthChangePtr change, bool batched) {
    if (!change || change->GetFinalChangeAmount() == 0) {
        return;
    }
    if (!batched) {
        immediateHealthChanges.push_back(std::move(change));
        return;
    }
    for (const HealthChangePtr& waiting : batchedHealthChanges) {
        if (waiting->MergeHealthChange(*change)) {
            return;
        }
    }
    batchedHealthChanges.push_back(std::move(change));
}

void Ability::ApplyAbilityHealthChanges(GameModeGameBoard* board, const GameBoardEventPtr& event, bool batched) {
    // Damage may fire this very ability again, which then starts a list of its own.
    for (const HealthChangePtr& change : std::exchange(batched ? batchedHealthChanges : immediateHealthChanges, {})) {
        Apply(change, board, event);
    }
}

void Ability::ShowPendingFlash(const AbilityEffectInputCharacter& recipe, const std::vector<Character*>& picked) {
    // The recipes are compared by content, so an equal copy claims the flash too. One pick claims
    // one flash, the oldest that fits.
    const auto claimed = std::ranges::find_if(
        pendingFlashes, [&](const PendingFlash& flash) { return engine::DeepEquals(*flash.recipe, recipe); });
    if (claimed == pendingFlashes.end()) {
        return;
    }
    // Taken out of the list before it is shown, so that it cannot be claimed again or shown once
    // more as unclaimed.
    const PendingFlash flash = std::move(*claimed);
    pendingFlashes.erase(claimed);
    const DisplayQuery query;
    flash.show(picked);
}

void Ability::ShowUnclaimedFlashes() {
    const DisplayQuery query;
    for (const PendingFlash& flash : std::exchange(pendingFlashes, {})) {
        // No pick came for these, so they show the one they brought along.
        flash.show(flash.ownPick);
    }
}

}  // namespace tsr
