/*
 * Runs the battle as a ring of phases: the player's turn is finished, the enemy plays, the enemy's
 * turn is finished and a new player turn opens. The links between phases are queued with the UI
 * rather than called, so each phase starts when its delegate is activated. Control stops wherever
 * CheckForAndHandleEndGame reports the end, since then no further phase is queued. The phases
 * share curTeam and two flags: endTurnAfterAbility closes a turn after an ability, and
 * endSwappingAfterResolvingSwap, when cleared, grants another swap. Both sides open their turns
 * through the same OpenTurn.
 */
#include <algorithm>

#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_flow.h"
#include "battle/flow/battle_help.h"
#include "battle/rules/battle_tutorial.h"
#include "battle/rules/board/tutorial_limits.h"
#include "battle/rules/game_mode_game_board.h"
#include "battle/rules/rules_support.h"
#include "content/records/old_ftue_records.h"
#include "content/records/script_events.h"
#include "core/events/event_dispatcher.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr {
namespace {

const EventDispatcher::EventId kPlayerEndedTurn{ScriptEventComparatorConstants::kOnPlayerEndedTurnScriptEvent};

// The delegate holds the battle's address and the phase to call on it, so the battle must still
// exist when the queue reaches it.
void QueuePhase(GameModeGameBoard& battle, UIInteractionType type, void (GameModeGameBoard::*phase)()) {
    battle.UI->QueueActivateDelegate(UIInteractionPhase::PreEndOfBattle, type, {&battle, phase});
}

void AnnounceActionAllowed(GameModeGameBoard& battle) {
    battle.ActivateTurnEvents(GameBoardEventType::ActionAllowed, GameBoardEventType::EnemyActionAllowed);
}

void AnnounceEndOfTurn(GameModeGameBoard& battle) {
    battle.ActivateTurnEvents(GameBoardEventType::TurnAboutToEnd, GameBoardEventType::EnemyTurnAboutToEnd);
}

// What every turn of either team opens with. True when that ended the battle.
bool OpenTurn(GameModeGameBoard& battle) {
    // Protectors step to the front before statuses are counted down, and that countdown starts
    // from whoever is in front.
    battle.DoUpkeepForProtectingForAllTeams();
    battle.DoUpkeepForStatusForAllTeams();
    battle.DoRandomAbilityFires(false);
    if (battle.CheckForAndHandleEndGame()) {
        return true;
    }
    // Comes after the upkeep, which has just counted the durations down.
    battle.HandleStatusExpirations();
    // Asked a second time, so that fires arising from the expirations do not wait for a later
    // turn.
    battle.DoRandomAbilityFires(false);
    if (battle.CheckForAndHandleEndGame()) {
        return true;
    }
    battle.ActivateTurnEvents(GameBoardEventType::TurnStarted, GameBoardEventType::EnemyTurnStarted);
    battle.AdvanceCountdownTiles(battle.totalTurnsSinceInit, battle.curTeam);
    AnnounceActionAllowed(battle);
    return battle.CheckForAndHandleEndGame();
}

// Each character's passive AP resolves before the next one's.
void DoPassiveTurn(GameModeGameBoard& battle, int team) {
    // The team size and the character are read anew for each slot, because the resolving below can
    // change the battle between two slots.
    for (int slot = 0; slot < battle.GetNumCharactersInTeam(team); ++slot) {
        if (Character* character = battle.GetCharacter(team, slot); character && character->CanDoPassiveTurn()) {
            std::vector<PassiveAPCharge> charges;
            character->DoColorAffinityAPCharging(&battle, charges);
            battle.ResolveModifications();
            battle.ResolveBoard(false);
        }
    }
}

void PutTargetInFront(GameModeGameBoard& battle, int team) {
    battle.SetActiveCharIndexAsTarget(team, battle.GetActiveCharIndex(team), true, SetActiveCharContext::None);
}

void ShuffleIfDead(GameModeGameBoard& battle) {
    if (!battle.AnyPossibleMatchesForSwaps()) {
        battle.ShuffleBoard(false);
    }
}

// The tutorial may have left word to switch the option on.
bool PlayerFiresAutomatically() {
    const auto player = CurrentPlayerOrNull();
    // The exchange clears the request as it reads it, so the option is switched on once and a
    // player who later turns it off is not overruled. Without a current player the request is left
    // untouched.
    if (player && std::exchange(Deref(GameStateData::GetInstance()).enableAutoFireAbilities, false)) {
        player->SetAutoFireAbilities(true);
        player->SaveToSaveGame();
    }
    return player && player->ShouldAutoFireAbilities();
}

// The front hero stays only if able both to act and to be targeted. Otherwise the next valid one
// is sought, and the UI hears of it only if the index really changed.
void BringAbleHeroToFront(GameModeGameBoard& battle) {
    const Character* front = battle.GetActiveCharacter();
    if (front && front->CanTakeAction() && front->CanBeSelectedAsTarget()) {
        return;
    }
    const int former = battle.currentFriendlyChar;
    battle.SetNextValidCharActive(kPlayerTeam, false);
    if (battle.currentFriendlyChar != former) {
        battle.SendUIForActiveCharacter(kPlayerTeam, battle.currentFriendlyChar, former, SetActiveCharContext::None,
                                        true);
    }
}

// Being able to protect is not enough: the character must also own a grant in the list or have a
// granting tile on the board.
bool IsCharacterProtecting(const GameModeGameBoard& battle, const Character& character, const OwnerEffectList& grants) {
    const auto isOwn = [&](const OwnerEffectPtr& grant) { return grant->GetOwner() == &character; };
    return character.CanProtect() &&
           (std::ranges::any_of(grants, isOwn) ||
            battle.CheckBoardForTileCharacterEffect(&character, TileCharacterEffectType::GrantProtector, false));
}

// A status loses a turn when the side that caused it begins one.
void DoUpkeepForStatus(GameModeGameBoard& battle, int nTeam, int nChar) {
    Character* character = battle.GetCharacter(nTeam, nChar);
    if (!character) {
        return;
    }
    // The source is relative to the bearer. A hero whose status came from the enemy is passed over
    // when the player's turn opens, as Friendly is looked for then, and loses a turn when the
    // enemy's opens.
    const bool ownTurn = nTeam == battle.curTeam;
    if (character->CanDecrementStatus() &&
        character->GetStatusSource() == (ownTurn ? TeamType::Friendly : TeamType::Enemy)) {
        character->DecrementStatusDuration(&battle);
    }
    if (!ownTurn) {
        battle.UpdateCharacterInvisibility(character);
    }
}

// Shared by new turns and extra swaps; the second counter tells the two apart, being 0 for a new
// turn.
void OnTurnsHaveChanged(GameModeGameBoard& battle) {
    if (const auto tutorial = BattleTutorial::Find()) {
        tutorial->OnPlayerTurnStarted(battle.playerTurnsSinceInit, battle.extraTurnsSincePlayerTurnStarted);
    }
    if (const auto help = BattleHelp::Find()) {
        help->NotifyPlayerTurnStarted(battle.playerTurnsSinceInit, battle.extraTurnsSincePlayerTurnStarted);
    }
    battle.FindAndSendMoveHint();
    for (const MissionFTUETurn* turn : CurrentTutorialTurns(battle)) {
        if (!turn->startingAPValues.empty()) {
            battle.SetStartingAPValues(turn->startingAPValues);
            // Only the first tutorial turn that carries starting values is applied.
            return;
        }
    }
}

}  // namespace

void GameModeGameBoard::FinishPlayerPhase() {
    // Remembered before the reaction, which may move another character to the front; it is put
    // back below if the turn is over.
    const int front = GetActiveCharIndex(curTeam);
    // Asked twice on purpose, since the reaction between the two calls can change the answer.
    const auto couldSwap = [&] { return !endTurnAfterAbility && CanAnyCharSwapTiles(curTeam); };
    DoAbilityAndMatchReaction(couldSwap());
    if (!couldSwap()) {
        SetActiveCharIndexAsTarget(curTeam, front, true, SetActiveCharContext::None);
    }
    HandleTurnEndCascadeTracking();
    if (CheckForAndHandleEndGame()) {
        return;
    }
    // Another swap has been earned, as by a match of five. The player's phase stays open: no AI
    // phase is queued, and only the extra-turn counter moves.
    if (!endSwappingAfterResolvingSwap && CanAnyCharSwapTiles(curTeam)) {
        AnnounceActionAllowed(*this);
        AdvanceExtraTurnsSincePlayerTurnStarted();
        return;
    }

    DoPassiveTurn(*this, kPlayerTeam);
    PutTargetInFront(*this, kPlayerTeam);
    DoHealthChangeOverTimePhase();
    AnnounceEndOfTurn(*this);
    if (CheckForAndHandleEndGame()) {
        return;
    }
    // Cleared before the AI phase, which tests the same flag after its own abilities and would
    // otherwise skip its swap.
    endTurnAfterAbility = false;
    ClearLastShownThisTurnData();
    EventDispatcher::Invoke(kPlayerEndedTurn);
    QueuePhase(*this, UIInteractionType::UIIBeginAIPhase, &GameModeGameBoard::BeginAIPhase);
}

void GameModeGameBoard::BeginAIPhase() {
    SetActiveTeamIndex(kEnemyTeam);
    // True means the battle has ended, so the finishing phase is queued only on false.
    if (!DoAITurnForActiveTeam()) {
        SendUIForFinishAIPhase(UIInteractionPhase::PreEndOfBattle);
    }
}

// Plays the active team's opening, abilities and swaps. True means the battle ended on the way;
// false leaves it to the caller to finish the turn.
bool GameModeGameBoard::DoAITurnForActiveTeam() {
    if (OpenTurn(*this)) {
        return true;
    }
    const Team& team = Deref(GetTeam(curTeam));
    team.DoAIAbilities(this);
    // So that the swaps are shown after the abilities.
    IncrementResolveCounter();
    if (CheckForAndHandleEndGame()) {
        return true;
    }
    if (endTurnAfterAbility || !CanAnyCharSwapTiles(curTeam)) {
        AnnounceEndOfTurn(*this);
        if (CheckForAndHandleEndGame()) {
            return true;
        }
        // The flag has done its work here and must not carry over into the next side's turn.
        endTurnAfterAbility = false;
        return false;
    }
    if (!team.CanAISwapTiles()) {
        return false;
    }
    do {
        ShuffleIfDead(*this);
        // Raised before each swap, so the loop repeats only if resolving that swap lowers it. One
        // swap that lowers it followed by one that does not makes two swaps.
        endSwappingAfterResolvingSwap = true;
        team.DoAISwap(this);
        AnnounceEndOfTurn(*this);
        if (CheckForAndHandleEndGame()) {
            return true;
        }
    } while (!endSwappingAfterResolvingSwap && CanAnyCharSwapTiles(curTeam));
    return false;
}

// Unlike QueuePhase, lets the caller choose the interaction phase in which the delegate is
// activated.
void GameModeGameBoard::SendUIForFinishAIPhase(UIInteractionPhase phase) {
    UI->QueueActivateDelegate(phase, UIInteractionType::UIIFinishAIPhase, {this, &GameModeGameBoard::FinishAIPhase});
}

void GameModeGameBoard::FinishAIPhase() {
    HandleTurnEndCascadeTracking();
    if (!FinishAITurnForActiveTeam()) {
        ClearLastShownThisTurnData();
        QueuePhase(*this, UIInteractionType::UIIBeginNewPlayerPhase, &GameModeGameBoard::BeginNewPlayerPhase);
    }
}

bool GameModeGameBoard::FinishAITurnForActiveTeam() {
    // The steps down to the end check work on curTeam and so must come before the switch to the
    // player's team.
    DoPassiveTurn(*this, curTeam);
    Deref(GetTeam(curTeam)).FlushCacheUINotifications(true);
    PutTargetInFront(*this, curTeam);
    DoHealthChangeOverTimePhase();
    if (CheckForAndHandleEndGame()) {
        return true;
    }
    // Done before the counter advances, because that step also looks for a move hint on the board.
    ShuffleIfDead(*this);
    AdvancePlayerTurnsSinceInit();
    SetActiveTeamIndex(kPlayerTeam);
    return false;
}

void GameModeGameBoard::BeginNewPlayerPhase() {
    if (OpenTurn(*this)) {
        return;
    }
    // The player's team uses the same ability routine as the AI, but makes no swap here; that
    // stays with the player.
    if (PlayerFiresAutomatically()) {
        Deref(GetTeam(curTeam)).DoAIAbilities(this);
        if (CheckForAndHandleEndGame()) {
            return;
        }
    }
    // An ability fired for the player ends the turn as one fired by touch does.
    if (endTurnAfterAbility || !CanAnyCharSwapTiles(kPlayerTeam)) {
        // Called directly, not queued, so a turn in which nobody can swap runs straight on to its
        // end.
        FinishPlayerPhase();
        return;
    }
    BringAbleHeroToFront(*this);
    RefreshAbilities();
    FindAndSendMoveHint();
}

void GameModeGameBoard::DoUpkeepForProtectingForAllTeams() {
    const OwnerEffectList* inPlay = currentOwnerEffects.Find(TileCharacterEffectType::GrantProtector);
    // With no grant in play nobody can be protecting, so the sorting and searching are spared.
    if (!inPlay || inPlay->empty()) {
        return;
    }
    for (const int team : {kPlayerTeam, kEnemyTeam}) {
        std::vector<Character*> candidates;
        Deref(GetTeam(team)).GetRegularCharacters(candidates);
        // The order decides who protects when several could: the search below takes the first
        // match.
        SortGuardChoiceByTotalHealth(candidates);
        const OwnerEffectList grants = ListOwnerEffects({TileCharacterEffectType::GrantProtector}, nullptr);
        const auto protector = std::ranges::find_if(
            candidates, [&](const Character* candidate) { return IsCharacterProtecting(*this, *candidate, grants); });
        // A protector already in front is left alone, so no needless change is announced.
        if (protector != candidates.end() && (*protector)->GetCharIndex() != GetActiveCharIndex(team)) {
            SetActiveCharIndexAsActive(team, (*protector)->GetCharIndex(), true, SetActiveCharContext::Protect);
        }
    }
}

void GameModeGameBoard::DoUpkeepForStatusForAllTeams() {
    for (const int team : {kPlayerTeam, kEnemyTeam}) {
        const int size = GetNumCharactersInTeam(team);
        // Starts with the front character and wraps round: with four characters and the third in
        // front, the slots go 2, 3, 0, 1. An index outside the team falls back to 0, and an empty
        // team skips the loop, so there is no division by zero.
        const int front = GetActiveCharIndex(team) < size ? GetActiveCharIndex(team) : 0;
        for (int step = 0; step < size; ++step) {
            DoUpkeepForStatus(*this, team, (front + step) % size);
        }
    }
}

bool GameModeGameBoard::CanAnyCharTakeAction(int nTeam) const {
    return Deref(GetTeam(nTeam)).AnyCharCanTakeAction();
}

bool GameModeGameBoard::CanAnyCharSwapTiles(int nTeam) const {
    // A pending character change also counts, which keeps the turn open although nobody present
    // can swap yet.
    return Deref(GetTeam(nTeam)).AnyCharCanSwapTiles() || hasPendingCharacterChange[nTeam];
}

bool GameModeGameBoard::CanAnyCharBeSelectedAsTarget(int nTeam) const {
    return Deref(GetTeam(nTeam)).AnyCharCanBeSelectedAsTarget();
}

void GameModeGameBoard::AdvancePlayerTurnsSinceInit() {
    ++playerTurnsSinceInit;
    // Reset before the listeners are told, so they see the new turn with no extra swaps.
    extraTurnsSincePlayerTurnStarted = 0;
    OnTurnsHaveChanged(*this);
}

void GameModeGameBoard::AdvanceExtraTurnsSincePlayerTurnStarted() {
    // The turn number stays as it is, because an extra swap belongs to the same player turn.
    ++extraTurnsSincePlayerTurnStarted;
    OnTurnsHaveChanged(*this);
}

}  // namespace tsr
