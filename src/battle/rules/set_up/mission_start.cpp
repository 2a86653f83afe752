/*
 * Handles what a starting mission writes outside the board: the results left in the game state,
 * the attempt in the player's record, and the messages to other systems. The results must be
 * cleared first, because recording an attempt fills some of the same fields again. Recording also
 * reads the player's characters from the battle, so it needs the teams in place. For an attack on
 * another player it stores the team, ends the shield and works out the rating at stake.
 */
#include "battle/rules/set_up/mission_start.h"

#include <algorithm>

#include "app/ui/ui_manager.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/script_events.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/pvp_battle.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr {
namespace {

constexpr int kMaxShownRating = 9999;

// Expects the mission's PvP data to exist, which RecordMissionAttempt checks. The team goes into
// that data, while the rating and the skip bonus go into the game state.
void PrepareAttackOnPlayer(GameModeGameBoard& battle, const Mission& mission, PlayerData& player,
                           GameStateData& state) {
    PVPBattle& attack = *mission.pvpData;
    std::vector<std::shared_ptr<CharacterProgressData>> heroes;
    std::vector<std::shared_ptr<SupportProgressData>> supports;
    ListVersusTeam(battle, heroes, supports);
    attack.KeepFightingTeam(heroes, supports);
    player.CancelShield(attack.leaderboardGuid);
    Deref(GameClient::GetInstance()).CancelPVPShield(attack.leaderboardGuid, true);

    EventsManager& events = Deref(EventsManager::GetInstance());
    const std::string context = events.GetChapterContext(mission.chapter.ToString());
    // The bonus depends on the number of skips, so it is read before the skips are cleared below.
    // A negative result counts as 0.
    state.skipOrixMissionBonus =
        std::max(GameSettingsManager::settings().GetPVPSkipOrixBonus(player.GetChapterContextSkipCount(context)), 0);
    player.ClearChapterContextMissionSkips(context);

    // Keeps the rating between 0 and 9999: a score of 10250 becomes 9999, and -5 becomes 0. Both
    // predictions below start from this limited value.
    state.preBattlePVPRating = std::clamp(events.GetPlayerScoreInEvent(attack.leaderboardGuid), 0, kMaxShownRating);
    if (const auto event = events.GetLeaderboardInfo(attack.leaderboardGuid, false); event && event->isValid) {
        // Runs the same calculation for a win and for a loss, so the two predictions differ only
        // in the outcome passed in. Without a valid event neither is written, and both stay at the
        // 0 set by ClearLastBattleResults.
        const auto change = [&](bool won) {
            return player.GetPVPRatingChange(true, state.preBattlePVPRating, attack.rating, won, won ? 0 : 1,
                                             mission.heroic, event->eloFlip, event->scoreKValue);
        };
        state.preBattlePredictedPVPRatingChangeWin = change(true);
        state.preBattlePredictedPVPRatingChangeLoss = change(false);
    }
}

}  // namespace

void ClearLastBattleResults() {
    GameStateData& state = Deref(GameStateData::GetInstance());
    state.skipOrixMissionBonus = 0;
    state.rewardSentToRewardsCacheComicID.clear();
    state.battleEndSPHordeWavesCompleted = 0;
    state.preBattlePVPRating = 0;
    state.preBattlePredictedPVPRatingChangeWin = 0;
    state.preBattlePredictedPVPRatingChangeLoss = 0;
    state.metagameMapMissionCompleteFXName.clear();
    state.metagameMapMissionCompleteFXChapter.clear();
    state.metagameMapMissionCompleteEntranceClipName.clear();
    state.metagameMapMissionCompleteEntranceClipChapter.clear();
    state.gameBoardMissionCanShowPostMatchLostTip = false;
    UIManager::SetCondition("CollectionFull", false);
}

// Appends to both lists without clearing them, so callers pass empty ones. A hero without a
// support, or a battle in which PvP supports are off, adds a null to the supports.
void ListVersusTeam(GameModeGameBoard& battle, std::vector<std::shared_ptr<CharacterProgressData>>& heroes,
                    std::vector<std::shared_ptr<SupportProgressData>>& supports) {
    const bool supportsCount = GameSettingsManager::settings().GetSupportsEnabledInPvP();
    for (const Character* hero : battle.playerChars) {
        const auto& stored = hero->GetStoredProgressData();
        // A stored record is the one set aside when the hero was replaced, so it goes before the
        // record in use. The cast yields null for a progress record of another type, and such a
        // hero is not listed.
        if (auto record = stored ? stored : std::dynamic_pointer_cast<CharacterProgressData>(hero->GetProgressData())) {
            heroes.push_back(std::move(record));
        }
        supports.push_back(supportsCount ? hero->GetEquippedSupportProgressData(&battle) : nullptr);
    }
}

void RecordMissionAttempt(GameModeGameBoard& battle, Mission& mission) {
    GameStateData& state = Deref(GameStateData::GetInstance());
    PlayerData& player = CurrentPlayer();
    // For missions that score by damage the attempt is only marked as waiting, and nothing is
    // written to the player's mission data here.
    if (mission.earnPointsForDamage) {
        mission.waitingToSetAttemptInProgress = true;
    } else {
        mission.SetAttemptInProgress(true);
        mission.WriteToMissionData(Deref(player.AcquireMissionData(mission.identifier)));
    }
    if (mission.pvp && mission.pvpData) {
        PrepareAttackOnPlayer(battle, mission, player, state);
    }
    state.gameBoardMissionCanShowPostMatchLostTip =
        !mission.skipMetagameMap && !mission.skipPostMatchLostTip && player.IsFeatureUnlocked(KelmFeature::YouLostTips);
}

void AnnounceMissionStart(const Mission& mission) {
    std::vector<std::string> leaderboardChain;
    const auto events = EventsManager::GetInstance();
    // Without an events manager or a valid leaderboard for the chapter, the event is still
    // broadcast, with an empty chain, and the score round keeps its earlier value.
    if (const auto event = events ? events->GetChapterLeaderboard(mission.chapter.ToString()) : nullptr;
        event && event->isValid) {
        Deref(GameStateData::GetInstance()).preBattleScoreRound = event->targetScoreRound;
        leaderboardChain = events->GetLeaderboardChain(event->guid);
    }
    UIManager::BroadcastEvent(ScriptEventComparatorConstants::kOnMissionStartedScriptEvent,
                              {mission.identifier.ToString(), mission.pvp, leaderboardChain, mission.questTags});
}

}  // namespace tsr
