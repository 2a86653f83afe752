// What the battle earned in the running event, as the results' tally shows it: the score that the server counted
// (waited for when it has not come), the parent event's or the score target's entry, and the rewards that it reached.

#include <fmt/format.h>
#include <algorithm>

#include "app/ui/ui_manager.h"
#include "comics/comic_manager.h"
#include "comics/widget_configs.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/battle_type.h"
#include "content/records/player_reward_type.h"
#include "engine/base/checked.h"
#include "engine/base/sort.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "missions/pvp_battle.h"
#include "net/game_client.h"
#include "rewards/reward_spec.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "screens/missions/battle_end/battle_end_sp.h"

namespace tsr {

namespace {

// The run's own entry uses the first key and its parent's entry the second, so the two pictures
// can differ on one screen. The score target's entry shares the first key with the run.
constexpr std::string_view kChapterImage0 = "BattleEnd_ChapterImg0";
constexpr std::string_view kChapterImage1 = "BattleEnd_ChapterImg1";

// Takes 64 bits so that callers can subtract before the range is applied. A score of 50 with a
// delta of 80 gives -30, which becomes 0 instead of a negative total.
int ClampScore(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, 0, UIBattleEndSP::kMaxEventScore));
}

// Server values are taken as the 32 bits that the tally shows.
int AsInt(int64_t value) {
    return static_cast<int>(value);
}

// An empty or unknown chapter leaves the key's present replacement as it is.
void ShowChapterImage(std::string_view key, const std::string& chapterId) {
    const MissionManager* missions = MissionManager::GetInstance();
    if (const Chapter* chapter = missions && !chapterId.empty() ? missions->GetChapter(chapterId) : nullptr) {
        UIManager::UpdateTextureReplacement(key, chapter->GetButtonImagePath());
    }
}

}  // namespace

// Fills the tally from the mission just completed and the score held by MissionManager. It can run
// twice for one battle: first with what is known, then from UpdateWaitForScore when the wait ends.
// A refused battle gets a tally without entries, and a versus battle without a valid run gets one
// too. Any other mission without a valid run adds nothing.
void UIBattleEndSP::AddEventInfo(const std::shared_ptr<Leaderboard>& leaderboard, bool setRewards) {
    const GameStateData& state = Deref(GameStateData::GetInstance());
    if (state.battleEndSPCompletedMission.empty()) {
        return;
    }
    MissionManager& missions = Deref(MissionManager::GetInstance());
    Mission* mission = missions.GetMission(state.battleEndSPCompletedMission);
    if (!mission) {
        return;
    }
    EventsManager* events = EventsManager::GetInstance();
    // A versus battle belongs to the run that offered it: one that outlived that run counts in none, as the server
    // answers, and the results tell the event over rather than the next run's progress.
    const PVPBattle* battle = mission->IsPVP() ? mission->GetPVPData().get() : nullptr;
    // A battle that carries no run's guid is never taken as outliving one; it needs two different
    // guids to be told over.
    const bool outlivedItsRun = battle && leaderboard && leaderboard->IsValid() && !battle->leaderboardGuid.empty() &&
                                battle->leaderboardGuid != leaderboard->guid;
    const bool valid = leaderboard && leaderboard->IsValid() && !outlivedItsRun;
    // A versus battle goes on without a valid run, since its tally is still shown; the entries
    // further down are then left out.
    if (!valid && !mission->IsPVP()) {
        return;
    }
    MissionManager::ReceivedScore received;
    const bool scoreReceived = missions.GetReceivedScoreAndDelta(mission->identifier.ToString(), received);
    // Without a valid run nothing below changes this, so the tally is told that the event is over.
    bool eventEnded = true;
    if (valid) {
        // The buffer stands for a battle that ends too close to the run's end for the server to count it: one that the
        // server has counted belongs to its run until the run's end itself.
        const double buffer =
            received.counted ? 0.0 : GameSettingsManager::settings().GetBattleEndSPExpiredEventBufferSeconds();
        // A default end time means that the run has no end. With a buffer of 60 seconds and an end
        // at 12:00:00, a battle not yet counted sees the event as ended from 11:59:00, a counted
        // one from 12:00:00.
        eventEnded = leaderboard->endTime != DateTime() &&
                     GameClient::GetCurrentServerTime().AddSeconds(buffer) >= leaderboard->endTime;
    }
    if (scoreReceived && received.refused) {
        // Nothing came of the battle: the total stays the one from before, which a versus battle's forecast had
        // moved, and no entry or prize moves.
        int before = valid && events ? events->GetPlayerScoreInEvent(leaderboard->guid) : 0;
        // The rating from before the battle replaces the forecast both in this tally and in
        // EventsManager, so other readers of the predicted score go back to it as well.
        if (valid && battle && battle->IsComplete()) {
            before = battle->playerPreCompleteRating;
            if (events) {
                events->SetLocallyPredictedScore(leaderboard->guid, before);
            }
        }
        before = ClampScore(before);
        // The refusal is itself the server's answer, so UpdateWaitForScore has nothing left to
        // wait for.
        waitingForScore = false;
        // The same total goes in as old and new, so the tally has no gain to count up.
        View().SetupEventTallyInfo(before, before, true, mission->IsHorde(), 0, mission->GetHordeWaveCount(), 0,
                                   state.gameBoardBattleResult == BattleResult::Retreat,
                                   state.gameBoardBattleResult == BattleResult::Win, false, false, false);
        View().SetEventTallyNotCounted();
        return;
    }
    if (valid && !mission->IsPVP() && events) {
        events->SetLocallyPredictedScore(leaderboard->guid, received.score);
    }
    // The old values are worked out backwards from the new ones: a score of 1200 with a delta of
    // 200 was 1000. Widening to 64 bits first keeps the subtraction from overflowing.
    const int oldScoreValue = ClampScore(int64_t{received.score} - received.scoreDelta);
    const int oldWins = ClampScore(int64_t{received.wins} - received.winsDelta);
    // Decides for the whole entry whether progress is measured in wins or in score. It is asked
    // with the new values, as SetupEventRewardInfo does, so the entry and its prizes agree.
    const bool wins =
        valid && leaderboard->GetDisplayUsingWinProgressionBasedOnNextReward(received.wins, received.score);
    // While this is set, UpdateWaitForScore runs this method again once the wait is over.
    waitingForScore = !scoreReceived;
    const BattleResult result = state.gameBoardBattleResult;
    // An ended event's tally shows the total from before the battle, unless the server counted the battle in it.
    const int totalBefore = valid && eventEnded && received.counted ? received.score : oldScoreValue;
    View().SetupEventTallyInfo(totalBefore, received.score, eventEnded, mission->IsHorde(),
                               state.battleEndSPHordeWavesCompleted, mission->GetHordeWaveCount(),
                               mission->GetHordeWaveOfNextUnearnedReward() + 1, result == BattleResult::Retreat,
                               result == BattleResult::Win,
                               result != BattleResult::Win && mission->CanEarnPointsForDamage(), !scoreReceived, wins);
    // From here on the entries need a run: a versus battle that belongs to none ends with its
    // tally alone.
    if (!valid) {
        return;
    }

    // A run that names no parent counts as the parent itself, and then no second entry is looked
    // up.
    const bool isParent = leaderboard->parentGuid.empty();
    ShowChapterImage(kChapterImage0, mission->GetChapterId());
    View().AddEventDetails(leaderboard->guid, leaderboard->DisplayName(), oldScoreValue, received.score, isParent,
                           kChapterImage0, AsInt(leaderboard->targetScore), false, wins, oldWins, received.wins);
    if (setRewards) {
        SetupEventRewardInfo(leaderboard, oldScoreValue, received.score, isParent, received.wins);
    }

    const std::shared_ptr<Leaderboard> parent =
        !isParent && events ? events->GetLeaderboardInfo(leaderboard->parentGuid, false) : nullptr;
    if (parent && parent->IsValid()) {
        const bool parentWins =
            parent->GetDisplayUsingWinProgressionBasedOnNextReward(received.parentWins, received.parentScore);
        if (events) {
            events->SetLocallyPredictedScore(parent->guid, received.parentScore);
        }
        // The battle adds the same points to both levels, so the run's delta also gives the
        // parent's old score. A parent score of 5000 with a delta of 200 was 4800.
        const int parentOldScore = ClampScore(int64_t{received.parentScore} - received.scoreDelta);
        const int parentOldWins = ClampScore(int64_t{received.parentWins} - received.winsDelta);
        ShowChapterImage(kChapterImage1, parent->chapter);
        View().AddEventDetails(parent->guid, parent->DisplayName(), parentOldScore, received.parentScore, true,
                               kChapterImage1, AsInt(parent->targetScore), false, parentWins, parentOldWins,
                               received.parentWins);
        if (setRewards) {
            SetupEventRewardInfo(parent, parentOldScore, received.parentScore, true, received.parentWins);
        }
    } else if (leaderboard->targetScore > 0) {
        // The empty entry takes the second place, where a parent's entry would have gone, and the
        // target's entry follows as the third.
        View().AddEventDetails("", "", 0, 0, true, "", 0, false, false, 0, 0);
        // The suffix keeps this entry apart from the run's own, which was added above under the
        // plain guid. The single-player targets below must use the same suffixed guid to reach it.
        const std::string targetGuid = leaderboard->guid + "_target";
        // Unlike the entries above, this one is given the run's total score and the battle's
        // delta, not an old and a new score.
        View().AddEventDetails(targetGuid, leaderboard->DisplayName(), AsInt(leaderboard->totalScore),
                               received.scoreDelta, isParent, kChapterImage0, AsInt(leaderboard->targetScore), true,
                               wins, 0, 0);
        if (!leaderboard->singlePlayerScoreTargetList.empty()) {
            View().AddSinglePlayerScoreTargetDetails(targetGuid, oldScoreValue, received.score);
            for (const SinglePlayerScoreTarget& target : leaderboard->singlePlayerScoreTargetList) {
                View().AddSinglePlayerScoreTarget(targetGuid, AsInt(target.target));
            }
        }
    }
    View().SetEventTallyTitle(leaderboard->DisplayName(), mission->GetLocalizedName());

    // Comes last because everything above still reads the mission. While the score is awaited the
    // mission stays, since the second pass looks it up again by the same name.
    if (scoreReceived && mission->IsPVP() && mission->GetPVPData() && mission->GetPVPData()->IsComplete()) {
        mission->Dismiss(true);
        if (!mission->pairedHeroicMission.IsEmpty()) {
            if (Mission* paired = missions.GetMission(mission->pairedHeroicMission.ToString())) {
                paired->Dismiss(true);
            }
        }
    }
}

// The view drops the rewards that the entry's old values had reached already.
void UIBattleEndSP::SetupEventRewardInfo(const std::shared_ptr<Leaderboard>& leaderboard, int /*oldScore*/,
                                         int newScoreValue, bool isParent, int newWins) {
    if (!leaderboard || !leaderboard->IsValid()) {
        return;
    }
    // Prizes that do not depend on progress are left out here, so the positions used below count
    // progression prizes alone.
    std::vector<std::shared_ptr<RewardSpec>> rewards;
    for (const std::shared_ptr<RewardSpec>& reward : leaderboard->rewards) {
        if (reward && reward->progressionReward) {
            rewards.push_back(reward);
        }
    }
    // The thresholds must run upwards for the loop below, where each prize starts from the one
    // before and the first unreached one ends the list. Prizes that compare equal keep their
    // order.
    StableSort(rewards, [](const std::shared_ptr<RewardSpec>& a, const std::shared_ptr<RewardSpec>& b) {
        return Leaderboard::LeaderboardPrizeComparator::Compare(*a, *b) < 0;
    });
    const bool wins = leaderboard->GetDisplayUsingWinProgressionBasedOnNextReward(newWins, newScoreValue);
    const EventsManager* events = EventsManager::GetInstance();

    // Where the next prize's bar starts, in each of the two measures. With thresholds 100, 250 and
    // 500 and a new score of 300, the loop adds 0 to 100 and 100 to 250 as achieved, then 250 to
    // 500 as not achieved, and stops.
    int previous = 0, previousSecond = 0;
    for (size_t position = 0; position < rewards.size(); ++position) {
        const RewardSpec& reward = *rewards[position];
        // A prize that gives nothing is passed over without moving the start of the next bar.
        if (reward.rewardIDs.empty()) {
            continue;
        }
        // Already earned, so it is not listed again, but the next bar still starts at its
        // threshold.
        if (events && events->HasRecentlyEarnedProgressionReward(leaderboard->guid, reward.guid)) {
            previous = reward.threshold;
            previousSecond = reward.threshold2;
            continue;
        }
        int threshold = reward.threshold, from = previous;
        bool achieved = false;
        if (wins) {
            achieved = threshold <= newWins;
        } else if (reward.rewardType == PlayerRewardType::ProgressWinsOrScore) {
            // This kind of prize has two thresholds: the first counts wins, the second counts
            // score. Measured by score, both ends of the bar must come from the second.
            threshold = reward.threshold2;
            from = previousSecond;
            achieved = threshold <= newScoreValue;
        } else {
            achieved = threshold <= newScoreValue;
        }
        const std::string& comicId = reward.rewardIDs.front();
        const ComicBaseData* comic = comicId.empty() ? nullptr : ComicManager::GetComicBaseData(comicId, true);
        // The name takes in the parent flag and the position, as in BattleEndSP_Prize_True_2, so
        // prizes of the run and of its parent do not share one. A prize whose comic is not found
        // gets an empty configuration.
        auto config = comic ? std::make_shared<ComicWidgetSmallConfig>(
                                  comic, fmt::format("BattleEndSP_Prize_{}_{}", isParent ? "True" : "False", position),
                                  ComicWidgetSmallConfig::kNoAmountOverride)
                            : std::make_shared<ComicWidgetSmallConfig>();
        ComicCoverWidget::Configuration cover(std::move(config));
        cover.shardFrame = "Medium";
        cover.showAbilityNumber = false;
        // Currency, or an item such as a token, shows its own art and its count, as the other prize lists do.
        cover.displayCurrencyAsIcon = true;
        cover.displayItemAsIcon = true;
        View().AddEventRewardInfo(leaderboard->guid, static_cast<int>(position), from, threshold, achieved, !wins,
                                  cover);
        // The first prize not reached is still shown, as the next goal; those after it are not.
        if (!achieved) {
            break;
        }
        // Both are kept, because the next prize may be measured by the other threshold.
        previous = reward.threshold;
        previousSecond = reward.threshold2;
    }
}

// Starts the wait, or reports at once a score that has come already. Without a MissionManager
// neither happens.
void UIBattleEndSP::WaitForScore() {
    MissionManager* manager = MissionManager::GetInstance();
    if (!manager) {
        return;
    }
    MissionManager& missions = *manager;
    if (missions.HasReceivedScoreAndDelta()) {
        // When a wait is running, UpdateWaitForScore refreshes the entries and then reports the
        // score itself, so reporting it here too would tell the view twice.
        if (!waitingForScore) {
            View().GotScore();
        }
        return;
    }
    missions.StartWaitingForScore();
    waitingForScore = true;
}

// Polls for the end of a wait. It ends when the score has come, when the settings do not block for
// it, or when there is no MissionManager.
void UIBattleEndSP::UpdateWaitForScore() {
    if (!waitingForScore) {
        return;
    }
    MissionManager* missions = MissionManager::GetInstance();
    if (missions && !missions->HasReceivedScoreAndDelta() && GameSettingsManager::settings().BlockForScoreAndDelta()) {
        return;
    }
    const EventsManager* events = EventsManager::GetInstance();
    AddEventInfo(events ? events->GetCurrentChapterLeaderboard() : nullptr, true);
    // Must follow AddEventInfo, which sets the flag again when the wait ended without a score;
    // otherwise this would repeat on the next call.
    waitingForScore = false;
    View().GotScore();
}

}  // namespace tsr
