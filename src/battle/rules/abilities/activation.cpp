/*
 * Fires abilities and carries out what follows on the board and in the UI. A player's activation
 * builds an event and an ActivationResultHandling, lets the character fire, then goes through
 * HandlePlayerAbilityActivation, which branches on the result. Activations by the AI, by events,
 * as secondary answers and as follow-ups have handlers of their own, which differ mainly in how
 * much of the board they resolve and whether they may end the turn. The handling names the owner
 * by absolute index, and handlers look the character up again after the firing. The remaining
 * methods pass input requests to the UI, build its lists of choices and deal with Ruckus points.
 */
#include <climits>

#include "app/ui/ui_manager.h"
#include "battle/abilities/ability.h"
#include "battle/abilities/activation_records.h"
#include "battle/board/events/game_board_events.h"
#include "battle/board/grid/match_records.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_flow.h"
#include "battle/flow/battle_help.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/game_settings/game_settings_manager.h"
#include "engine/base/block_pool.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr {
namespace {

bool Succeeded(const ActivationResult& result) {
    return result.code == AbilityActivationResult::Success;
}

// Reads the colour before the ability fires, so the handlers later see the colour it had at that
// moment.
ActivationResultHandling HandlingFor(const Character& owner, int slot, const std::shared_ptr<PlayerInputData>& input,
                                     GameBoardEventPtr event, bool handleErrors) {
    return {.ability = slot,
            .abilityColor = owner.GetAbilityColor(slot),
            .characterAbsoluteIndex = owner.GetAbsoluteIndex(),
            .inputData = input,
            .gameBoardEvent = std::move(event),
            .handleErrors = handleErrors};
}

// True when the ability leaves the player nothing more to do, and has ended the turn.
bool EndPlayerTurnIfSpent(GameModeGameBoard& battle, const ActivationResultHandling& handling,
                          const GameBoardEventPtr& event) {
    // Gives false as well when the turn is already ending, so the end is not started again and the
    // callers go on with their ordinary reaction.
    if (battle.IsPlayerTurnAlreadyEnding() || !battle.ShouldEndPlayerTurn(&handling)) {
        return false;
    }
    const TileMatchSettings settings;
    battle.HandleEndPlayerTurn(&settings, event);
    return true;
}

// Ending the turn takes the place of the reaction and the end-of-battle check here; only when the
// turn goes on do both run.
void HandleBaseAbilityActivationSuccessEndGameCheck(GameModeGameBoard& battle, const ActivationResultHandling& handling,
                                                    const GameBoardEventPtr& event) {
    if (!EndPlayerTurnIfSpent(battle, handling, event)) {
        battle.DoAbilityAndMatchReaction(TileMatchSettings(), event);
        battle.CheckForAndHandleEndGame();
    }
}

void HandleBaseAbilityActivationSuccessActionAllowedCheck(GameModeGameBoard& battle,
                                                          const ActivationResultHandling& handling,
                                                          const GameBoardEventPtr& event) {
    // The events that offer further actions are raised only if the turn has not just been ended.
    if (!EndPlayerTurnIfSpent(battle, handling, event)) {
        battle.ActivateTurnEvents(GameBoardEventType::ActionAllowed, GameBoardEventType::EnemyActionAllowed);
    }
}

// After an ability that someone chose to fire.
void HandleBaseAbilityActivationSuccess(GameModeGameBoard& battle, const ActivationResultHandling& handling,
                                        const GameBoardEventPtr& event) {
    const Character* owner = battle.GetAbsoluteCharacter(handling.characterAbsoluteIndex);
    if (!owner) {
        return;
    }
    // Pending modifications are settled before the post-fire activations and random fires are
    // added, so those start from the ability's finished effects.
    battle.ResolveModifications();
    battle.AddPostAbilityFireActivation(*owner, handling.ability, AbilityEffectSetType::Base);
    battle.DoRandomAbilityFires(owner->IsAICharacter());
    // The same check stands on both sides of the action-allowed events: the first pass deals with
    // the ability itself, the second with whatever those events set off, including a turn that
    // should now end.
    HandleBaseAbilityActivationSuccessEndGameCheck(battle, handling, event);
    HandleBaseAbilityActivationSuccessActionAllowedCheck(battle, handling, event);
    HandleBaseAbilityActivationSuccessEndGameCheck(battle, handling, event);
    battle.QueueAdvanceCountdownTiles(battle.totalTurnsSinceInit, battle.curTeam);
    battle.DoUpkeepForProtectingForAllTeams();
    // Comes last, so that the costs, colours and texts shown reflect the steps above.
    battle.RefreshAbilities();
}

void HandlePlayerAbilityActivationSuccess(GameModeGameBoard& battle, const ActivationResultHandling& handling,
                                          const GameBoardEventPtr& event) {
    if (battle.UI->IsWaitingForAbilityInput()) {
        battle.UI->OnFinishedPendingAbility();
    }
    HandleBaseAbilityActivationSuccess(battle, handling, event);
}

void HandlePlayerAbilityActivationFailure(GameModeGameBoard& battle, const ActivationResult& result,
                                          const ActivationResultHandling& handling) {
    // Done for a failure as for a success; otherwise the UI would go on waiting for input to an
    // ability that is already over.
    if (battle.UI->IsWaitingForAbilityInput()) {
        battle.UI->OnFinishedPendingAbility();
    }
    const Character* owner = battle.GetAbsoluteCharacter(handling.characterAbsoluteIndex);
    // ActivateAbilityIgnoringAP clears handleErrors, so its failures end here without a message.
    if (!owner || !handling.handleErrors || !owner->GetAbility(handling.ability)) {
        return;
    }
    std::string title, body;
    owner->GetAbilityLocErrorMessage(&battle, title, body, handling.ability, result);
    // Either text alone is enough to open the error screen.
    if (!title.empty() || !body.empty()) {
        GameStateData& state = Deref(GameStateData::GetInstance());
        // The transition is triggered by name only, so the texts must be in the shared game state
        // before it starts.
        state.abilityActivationErrorMessageTitleText = std::move(title);
        state.abilityActivationErrorMessageBodyText = std::move(body);
        UIManager::TriggerTransition("AbilityActivationError");
    } else if (result.code == AbilityActivationResult::StatusChangeImmuneCharacter) {
        // The refused status is shown on the immune character only if the ability supplied no
        // error text of its own.
        const StatusChange refused = result.context.GetStatusChange();
        if (const Character* immune = battle.GetAbsoluteCharacter(refused.targetCharacterAbsoluteIndex)) {
            battle.UI->QueueStatusImmunityMessage(immune->GetTeamIndex(), immune->GetCharIndex(), refused.newStatus);
        }
    }
}

// The board's usual reaction, but for the post-fire activations: an answer to an ability is not answered in its turn.
void DoSecondaryAbilityReaction(GameModeGameBoard& battle, const GameBoardEventPtr& event) {
    const TileMatchSettings settings;
    battle.ResolveModifications(settings, event);
    battle.ResolveModifications(settings, event);
    battle.ResolveBoard(settings, event);
    // Abilities are brought up to date after the board has been resolved and before the follow-ups
    // run.
    battle.UpdateAbilitiesFromBoardState(-1, -1, false);
    battle.DoAbilityFollowUps();
    battle.SendDelayedEvents();
    battle.RetryRemoveSpecialTiles();
    battle.ActivateExpiredCountdownTiles();
    // Stays at the end, so that the gained and lost abilities are still on record during the steps
    // above.
    battle.ClearGainedOrLostAbilityRecords();
}

// These are raised in the middle of a hit, and whoever dealt it resolves the board.
bool IsRaisedByHit(const GameBoardEventPtr& event) {
    using enum GameBoardEventType;
    constexpr EnumSet<GameBoardEventType> kHitEvents = {AboutToBeDamaged, Damaged, AboutToBeDowned, Downed};
    // No event at all counts as not raised by a hit.
    return event && kHitEvents.Contains(event->type);
}

// With absolute ids, the enemy's count on from the player's three.
void GetCharacterInputChoicesForTeam(GameModeGameBoard& battle, int team, bool useAbsoluteCharIndex, Ability& ability,
                                     std::vector<InputChoice>& choices) {
    // For slot 2 of team 1 the id is "5" with absolute ids (3 * 1 + 2) and "2" without. Characters
    // that the ability may not choose are listed too, with their validity given in the last field.
    for (int slot = 0; slot < battle.GetNumCharactersInTeam(team); ++slot) {
        const Character& character = Deref(battle.GetCharacter(team, slot));
        choices.push_back({std::to_string(slot + (useAbsoluteCharIndex ? kMaxTeamSize * team : 0)), character.GetIcon(),
                           ability.IsCharacterValidForCharacterInput(&battle, character)});
    }
}

}  // namespace

ActivationResult GameModeGameBoard::ActivateAbility(Character* character, int nAbility,
                                                    const std::shared_ptr<PlayerInputData>& inputData) {
    Character& owner = Deref(character);
    auto facts = GameBoardEventParameters::Make();
    facts->color = owner.GetAbilityColor(nAbility);
    facts->effectSet = {HString(), AbilityEffectSetType::Base};
    facts->team = owner.GetTeamIndex();
    facts->character = owner.GetCharIndex();
    facts->charAbsoluteIndex = owner.GetAbsoluteIndex();
    // Has to be read before the ability fires, since firing may change which character is active.
    facts->activeCharBeforeAbilityTrigger = GetActiveCharIndex(owner.GetTeamIndex());
    facts->isTeamUp = owner.IsTeamUpCharacter();
    facts->isHazard = owner.IsHazardCharacter();
    const GameBoardEventPtr event = GameBoardEvent::MakeEvent(GameBoardEventType::AbilityTriggered, std::move(facts));

    const ActivationResultHandling handling = HandlingFor(owner, nAbility, inputData, event, true);
    // The character gets the same event as the handling, so its effects and the reaction
    // afterwards refer to one cause.
    ActivationResult result = owner.ActivateAbility(nAbility, inputData.get(), this, event);
    HandlePlayerAbilityActivation(result, handling, event);
    return result;
}

// Differs from ActivateAbility in three ways: the character fires through its AP-ignoring path,
// the event is made without the facts about the owner, and a failure shows no error.
ActivationResult GameModeGameBoard::ActivateAbilityIgnoringAP(Character* character, int nAbility,
                                                              const std::shared_ptr<PlayerInputData>& inputData) {
    const GameBoardEventPtr event = MakePooled<GameBoardEventAbilityTriggered>();
    const ActivationResultHandling handling = HandlingFor(Deref(character), nAbility, inputData, event, false);
    ActivationResult result = character->ActivateAbilityIgnoringAP(nAbility, inputData.get(), this, event);
    HandlePlayerAbilityActivation(result, handling, event);
    return result;
}

void GameModeGameBoard::HandlePlayerAbilityActivation(const ActivationResult& result,
                                                      const ActivationResultHandling& handling,
                                                      const GameBoardEventPtr& event) {
    if (Succeeded(result)) {
        HandlePlayerAbilityActivationSuccess(*this, handling, event);
    } else {
        HandlePlayerAbilityActivationFailure(*this, result, handling);
    }

    // The owner is looked up afresh, because the reaction above may have changed the battle. Help
    // is told after either outcome, as long as the character and the ability can be found.
    const Character* owner = GetAbsoluteCharacter(handling.characterAbsoluteIndex);
    const Ability* ability = owner ? owner->GetAbility(handling.ability) : nullptr;
    if (const auto help = BattleHelp::Find(); help && ability) {
        help->NotifyPlayerActivatedAbility(owner->GetName(), ability->GetName(), handling.abilityColor);
    }
}

// A failed activation is dropped without a message and changes nothing here.
void GameModeGameBoard::HandleAIAbilityActivation(const ActivationResult& result,
                                                  const ActivationResultHandling& handling,
                                                  const GameBoardEventPtr& event) {
    if (Succeeded(result)) {
        HandleBaseAbilityActivationSuccess(*this, handling, event);
    }
}

void GameModeGameBoard::HandleEventAbilityActivation(const ActivationResult& result,
                                                     const ActivationResultHandling& handling,
                                                     const GameBoardEventPtr& event) {
    if (Succeeded(result)) {
        HandleEventAbilityActivationSuccess(handling, event);
    }
}

void GameModeGameBoard::HandleEventAbilityActivationSuccess(const ActivationResultHandling& handling,
                                                            const GameBoardEventPtr& event) {
    // The hit test looks at the event stored in the handling. In both cases the caller resolves
    // the board later, so only the displayed abilities are refreshed; resolving now would move the
    // board in the middle of the caller's work.
    if (handling.skipBoardResolve || IsRaisedByHit(handling.gameBoardEvent)) {
        RefreshAbilities();
        return;
    }
    const Character* owner = GetAbsoluteCharacter(handling.characterAbsoluteIndex);
    if (!owner) {
        return;
    }
    // Recorded under the Passive effect set, where an ability that someone chose to fire is
    // recorded under Base.
    AddPostAbilityFireActivation(*owner, handling.ability, AbilityEffectSetType::Passive);
    DoAbilityAndMatchReaction(false, event);
    // Applies only during the player's turn. The turn is not ended on the spot as in
    // EndPlayerTurnIfSpent: the flags are set and the UI is asked to finish the phase.
    if (curTeam == kPlayerTeam && !IsPlayerTurnAlreadyEnding() && ShouldEndPlayerTurn(&handling)) {
        endSwappingAfterResolvingSwap = true;
        endTurnAfterAbility = false;
        TryToSendUIForFinishPlayerPhase(UIInteractionPhase::PreEndOfBattle);
    }
}

void GameModeGameBoard::HandleSecondaryAbilityActivation(const ActivationResult& result,
                                                         const ActivationResultHandling&,
                                                         const GameBoardEventPtr& event) {
    if (Succeeded(result)) {
        DoSecondaryAbilityReaction(*this, event);
    }
}

void GameModeGameBoard::HandleFollowUpAbilityActivation(const ActivationResult& result,
                                                        const ActivationResultHandling& handling) {
    if (Succeeded(result)) {
        HandleFollowUpAbilityActivationSuccess(handling);
    }
}

// Settles modifications first and then the board. Unlike the other success handlers, it adds no
// post-fire activations and calls no follow-ups itself, and it does not check whether the turn
// should end.
void GameModeGameBoard::HandleFollowUpAbilityActivationSuccess(const ActivationResultHandling&) {
    ResolveModifications();
    ResolveBoard(false);
}

void GameModeGameBoard::NotifyAbilityActivated(Character* character, int slot) {
    Deref(character).NotifyAbilityActivated(slot);
    // Asked after the character has been notified, so the answer takes in whatever the
    // notification changed. Only a used-up team-up has its button disabled.
    if (character->IsTeamUpCharacter() && character->IsUsedUp()) {
        UI->QueueSetAuxiliaryAbilityDisabled(character->GetTeamIndex(), character->GetCharIndex());
    }
}

// Like the request methods after it, hands its arguments to the UI unchanged and returns no answer
// to the caller.
void GameModeGameBoard::RequestPlayerInputTileList(const std::vector<TilePrompt>& prompts, int totalTiles, int tiles,
                                                   bool specifyValidLocs, const std::vector<TileLocation>& validLocs) {
    UI->RequestPlayerInputTileList(prompts, totalTiles, tiles, specifyValidLocs, validLocs);
}

void GameModeGameBoard::RequestRuckusInput(int cost, int64_t ruckusPoints, HString costumeID) {
    UI->RequestRuckusInput(cost, ruckusPoints, costumeID);
}

void GameModeGameBoard::RequestPlayerInputCharacterChoiceInput(CharacterChoiceInputType choiceType,
                                                               const std::vector<InputChoice>& choices, int nTeam) {
    UI->RequestCharacterChoiceInput(choiceType, choices, nTeam);
}

void GameModeGameBoard::RequestPlayerInputEffectSetChoiceInput(EffectSetChoiceInputType choiceType,
                                                               const std::vector<InputChoice>& choices,
                                                               const std::string& headerText,
                                                               const SpriteReference& background, bool isShowcase) {
    UI->RequestEffectSetChoiceInput(choiceType, choices, headerText, background, isShowcase);
}

void GameModeGameBoard::RequestPlayerInputPatternInput(PatternInputType choiceType,
                                                       const std::vector<InputChoice>& choices,
                                                       const std::string& headerText, int patternLength) {
    UI->RequestPatternInput(choiceType, choices, headerText, patternLength);
}

void GameModeGameBoard::AllInputConsumed() {
    UI->AllInputConsumed();
}

void GameModeGameBoard::HandleInputAbilityFinished() {
    HandleStatusExpirations();
    // Reads the flag and clears it in one step. If the input belonged to a random fire, no new
    // round of random fires starts now, but the next finished input starts one again.
    if (!std::exchange(randomFireWasWaitingForInput, false)) {
        DoRandomAbilityFires(false);
    }
    // Runs in both cases, since the expired statuses or the fires may have decided the battle.
    CheckForAndHandleEndGame();
}

std::vector<InputChoice> GameModeGameBoard::GetCharacterInputChoices(CharacterChoiceInputType type, Ability* ability) {
    std::vector<InputChoice> choices;
    if (type == CharacterChoiceInputType::AnyCharacter) {
        // Both teams share one list here, so the ids must be absolute; with plain slots, the first
        // character of each team would have the id "0".
        GetCharacterInputChoicesForTeam(*this, kPlayerTeam, true, Deref(ability), choices);
        GetCharacterInputChoicesForTeam(*this, kEnemyTeam, true, *ability, choices);
    } else if (type != CharacterChoiceInputType::None) {
        const int own = Deref(Deref(ability).GetOwner()).GetTeamIndex();
        // Sides are seen from the ability's owner: for an ability of the enemy team, the enemy
        // choice lists the player's characters. Any type other than None, AnyCharacter and
        // AllyCharacter takes the opposing team.
        const int team = type == CharacterChoiceInputType::AllyCharacter ? own : GetOpposingTeam(own);
        GetCharacterInputChoicesForTeam(*this, team, false, *ability, choices);
    }
    return choices;
}

bool GameModeGameBoard::PayRuckusMetaCost() {
    const auto player = CurrentPlayerOrNull();
    // Without a player nothing is counted, saved or redrawn, and the cost counts as unpaid.
    if (!player) {
        return false;
    }
    // Attempts count too.
    if (player->spentRuckusPointsOnMetaAbility < INT_MAX) {
        ++player->spentRuckusPointsOnMetaAbility;
    }
    const bool paid = player->SpendRuckusPoints(GameSettingsManager::settings().GetRuckusMetaCost());
    // Saved even if the payment failed, since the count of attempts has changed.
    player->SaveToSaveGame();
    UpdateRuckusPoints();
    return paid;
}

void GameModeGameBoard::UpdateRuckusPoints() {
    const auto player = CurrentPlayerOrNull();
    // Without a player the cost is still shown, against zero points.
    UI->UpdateRuckusPointDisplay(GameSettingsManager::settings().GetRuckusMetaCost(),
                                 player ? player->ruckusPoints : 0);
}

void GameModeGameBoard::SendUIForAbilityActivatedMessage(const std::string& characterID, const std::string& abilityName,
                                                         ColorType color, const std::string& playOverride,
                                                         TileLocation loc, int nTeam, int nChar, bool teamUp,
                                                         bool passive, bool countdown, bool support,
                                                         UIInteractionPhase phase, UIInteractionPhase postPhase,
                                                         float preBannerDelay, float postBannerDelay) {
    UI->QueueAbilityActivatedMessage(characterID, abilityName, color, playOverride, loc, nTeam, nChar, teamUp, passive,
                                     countdown, support, phase, postPhase, preBannerDelay, postBannerDelay);
}

// Compares with one stored record, and both name and team must match. Once another banner has been
// stored, the earlier name gives false again, and the same name from the other team does not
// match.
bool GameModeGameBoard::IsLastAbilityBannerShownThisTurn(std::string_view name, int nTeam) const {
    return lastAbilityBannerShown.team == nTeam && lastAbilityBannerShown.abilityName == name;
}

// Has a record separate from the banner's, so an effect and a banner of the same name do not count
// as repeats of each other.
bool GameModeGameBoard::IsLastEffectShownThisTurn(std::string_view name, int nTeam) const {
    return lastEffectShown.team == nTeam && lastEffectShown.abilityName == name;
}

}  // namespace tsr
