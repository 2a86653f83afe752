/*
 * Carries an ability from the player's tap to its activation, including the wait for an answer
 * that it may need. `InternalActivateAbility` tries the ability; if the rules want input, the
 * ability is remembered in `inputPendingAbility`. Each `Selected...` operation then closes its
 * prompt, and either stores the answer in `playerInput` and tries the same ability again, or
 * cancels and ends the wait. Two flags guard the board meanwhile: `tileInputWaiting` for the tile
 * prompt and `gameBoardBlockingInputWaiting` for the other panels.
 */
#include "battle/abilities/ability.h"
#include "battle/characters/battle_missions.h"
#include "battle/characters/character.h"
#include "battle/flow/queue/draw_commands.h"
#include "battle/rules/game_mode_game_board.h"
#include "comics/old_tutorial_state.h"

namespace tsr {
namespace {

using Type = UIInteractionType;

// What the ability menus give as the colour of a team-up.
constexpr int kTeamUpMenuColor = 6;

// True only while the old tutorial is unfinished, the missions are available and this mission asks
// for it. Missing missions count as no.
bool ShouldCloseAbilityHint(const std::string& missionId) {
    const BattleMissions* missions = BattleMissions::Find();
    return !old_tutorial_state::IsFinished() && missions &&
           missions->DoesMissionAutoCloseAbilityListHoverHint(missionId);
}

}  // namespace

// An `ownerIndex` of -1 means a team-up, and then `abilityIndex` picks the team-up and not a slot.
// So (-1, 2) is slot 0 of team-up 2, while (1, 2) is slot 2 of character 1. Bad indices and
// passive abilities are ignored quietly.
void BattleFlow::TryActivateHeroAbility(int ownerIndex, int abilityIndex) {
    if (!AcceptingInput() || tileInputWaiting || gameBoardBlockingInputWaiting) {
        return;
    }
    const bool isTeamUp = ownerIndex == -1;
    const Character* owner = Rules().GetCharacter(kPlayerTeam, isTeamUp ? abilityIndex : ownerIndex, isTeamUp);
    const int slot = isTeamUp ? 0 : abilityIndex;
    if (!owner || slot < 0 || slot >= owner->GetNumAbilities()) {
        return;
    }
    if (Ability* ability = owner->GetAbility(slot); ability && !ability->IsPassivelyActivated()) {
        InternalActivateAbility(*ability);
    }
}

// Dereferences the owner and the ability without the checks of `TryActivateHeroAbility`, so the
// menu must name ones that exist.
void BattleFlow::TileInfoPanelAbilityActivated(int color, int ownerTeam, int ownerChar, int abilitySlot) {
    if (AcceptingInput()) {
        const Character& owner = Deref(Rules().GetCharacter(ownerTeam, ownerChar, color == kTeamUpMenuColor));
        InternalActivateAbility(Deref(owner.GetAbility(abilitySlot)));
    }
}

void BattleFlow::InternalActivateAbility(Ability& ability) {
    GameModeGameBoard& rules = Rules();
    rules.DoUpkeepForProtectingForAllTeams();
    // A local share of the input keeps it alive through the activation, even if the member is
    // replaced on the way.
    const std::shared_ptr<PlayerInputData> input = playerInput;
    const ActivationResult result = rules.ActivateAbility(ability.GetOwner(), ability.ownerCharAbilitySlot, input);
    if (result.code == AbilityActivationResult::NeedsInput) {
        // Neither flag is set: a retry after an ordinary tap still pays its AP and fires no
        // expiration effects.
        SetPendingInputAbility(&ability, false, false);
    }
    // A lone selected tile is the first half of a swap, which the ability interrupts.
    if (selectedTiles.size() == 1) {
        ClearSelection();
    }
    if (view && ShouldCloseAbilityHint(rules.missionIdentifier)) {
        view->HideAbilityListHoverHint();
    }
}

// Replaces whatever was pending. The pointer is stored as it is, so the ability must outlive the
// wait.
void BattleFlow::SetPendingInputAbility(Ability* ability, bool ignoreAPCost, bool activateStatusExpirationEffects) {
    inputPendingAbility = {ability, ignoreAPCost, activateStatusExpirationEffects};
}

void BattleFlow::RetryAbilityAfterInput() {
    const Ability* ability = inputPendingAbility.ability;
    // Nothing may be pending, or the ability may have lost its owner during the wait; the answer
    // is then dropped.
    if (!ability || !ability->HasOwner()) {
        return;
    }
    const std::shared_ptr<PlayerInputData> input = playerInput;
    if (inputPendingAbility.ignoreAPCost) {
        Rules().ActivateAbilityIgnoringAP(ability->GetOwner(), ability->ownerCharAbilitySlot, input);
    } else {
        Rules().ActivateAbility(ability->GetOwner(), ability->ownerCharAbilitySlot, input);
    }
}

void BattleFlow::OnFinishedPendingAbility() {
    const Ability* ability = inputPendingAbility.ability;
    // The flags are read before the reset below wipes them.
    if (ability && ability->HasOwner() && inputPendingAbility.activateStatusExpirationEffects) {
        Deref(ability->GetOwner()).ActivateStatusExpirationDelegate(&Rules());
    }
    // Cleared before the rules are told, so that an ability which becomes pending during that call
    // is not erased.
    inputPendingAbility = {};
    Rules().HandleInputAbilityFinished();
}

// False, with nothing done, while no input is accepted.
bool BattleFlow::CloseTilePrompt() {
    if (!AcceptingInput()) {
        return false;
    }
    QueueDraw(Phase::None, Type::UIIHideTilePromptPanel, [](BattleView& ui) { ui.HideTilePromptPanel(); });
    // Must come before `ClearSelection`: that recomputes the blast marks, and they come out empty
    // only when no tile input is waiting or no tile is selected.
    tileInputWaiting = false;
    ClearSelection();
    return true;
}

void BattleFlow::SelectedConfirmTilePrompt() {
    // Copied first, because `CloseTilePrompt` empties the selection.
    const Locations tiles = selectedTiles;
    if (CloseTilePrompt()) {
        playerInput->CopyTileList(tiles);
        RetryAbilityAfterInput();
    }
}

void BattleFlow::SelectedCancelTilePrompt() {
    if (CloseTilePrompt()) {
        OnFinishedPendingAbility();
    }
}

// False, with nothing done, while no input is accepted.
bool BattleFlow::ClosePanel(UIInteractionType hideCommand, void (BattleView::*hide)()) {
    if (!AcceptingInput()) {
        return false;
    }
    // The pointer to member is captured by value, and the panel disappears when the queue reaches
    // the command. The flag below drops at once, so the rules can go on before that.
    QueueDraw(Phase::None, hideCommand, [hide](BattleView& ui) { (ui.*hide)(); });
    gameBoardBlockingInputWaiting = false;
    return true;
}

void BattleFlow::SelectedCharacterChoiceInput(std::string choice) {
    if (ClosePanel(Type::UIIHideCharacterChoiceInput, &BattleView::HideCharacterChoiceInput)) {
        // The choice is moved only after the panel has closed; a refused call leaves the pending
        // input untouched.
        playerInput->SetChoiceForCharacterChoiceInput(std::move(choice));
        RetryAbilityAfterInput();
    }
}

void BattleFlow::SelectedCharacterChoiceInputCancel() {
    if (ClosePanel(Type::UIIHideCharacterChoiceInput, &BattleView::HideCharacterChoiceInput)) {
        OnFinishedPendingAbility();
    }
}

void BattleFlow::SelectedEffectSetChoiceInput(std::string choice) {
    if (ClosePanel(Type::UIIHideEffectSetChoiceInput, &BattleView::HideEffectSetChoiceInput)) {
        playerInput->SetChoiceForEffectSetChoiceInput(std::move(choice));
        RetryAbilityAfterInput();
    }
}

void BattleFlow::SelectedEffectSetChoiceInputCancel() {
    if (ClosePanel(Type::UIIHideEffectSetChoiceInput, &BattleView::HideEffectSetChoiceInput)) {
        OnFinishedPendingAbility();
    }
}

void BattleFlow::SelectedPatternInput() {
    if (ClosePanel(Type::UIIHidePatternInput, &BattleView::HidePatternInput)) {
        // The exchange hands over the pattern and leaves the list empty for the next prompt.
        playerInput->SetChoiceForPatternInput(std::exchange(patternInputChoices, {}));
        RetryAbilityAfterInput();
    }
}

void BattleFlow::SelectedPatternInputCancel() {
    if (ClosePanel(Type::UIIHidePatternInput, &BattleView::HidePatternInput)) {
        // A cancelled pattern must not leak into the next prompt.
        patternInputChoices.clear();
        OnFinishedPendingAbility();
    }
}

void BattleFlow::HandleRuckusInput(bool choice) {
    if (ClosePanel(Type::UIIHideRuckusInputPanel, &BattleView::HideRuckusInput)) {
        // A no never reaches the payment, and a yes whose payment fails counts as a no. Either way
        // the ability is retried; only the cancel below ends it.
        const bool isPaid = choice && Rules().PayRuckusMetaCost();
        playerInput->SetToggleChoice(isPaid);
        RetryAbilityAfterInput();
    }
}

void BattleFlow::SelectedRuckusInputCancel() {
    if (ClosePanel(Type::UIIHideRuckusInputPanel, &BattleView::HideRuckusInput)) {
        OnFinishedPendingAbility();
    }
}

}  // namespace tsr
