/*
 * Builds the main menu's snapshots of chapters from the managers and the current player.
 * ChooseLeaderboard picks the event, then two templates shared by both layouts copy its figures
 * and the mission counts into the record. The list constructor goes on to settle the dates, from
 * which it works out whether the chapter has expired, and gathers the missions that lock it.
 * Managers and player may be missing, and the figures that hang on them then stay at their empty
 * values.
 */
#include "missions/main_menu_list_chapter_data.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/localization/localization_manager.h"
#include "missions/main_menu_shared_helpers.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "net/war/operation_schedule.h"
#include "save/current_player.h"
#include "save/leaderboard.h"
#include "save/player_data.h"

namespace tsr {
namespace {

// The minimum date is the mark for "no date", so it must be tested before a date is compared with
// the clock.
bool IsSet(DateTime time) {
    return time != DateTime::MinValue();
}

// The chapter's own event, or the timer event that holds it back. `pending` tells that it has not begun.
struct ChosenLeaderboard {
    std::shared_ptr<Leaderboard> leaderboard;  // Null or not valid for none.
    bool pending = false;
};

// The chapter's own valid event wins, and the clock alone decides whether it is pending: with a
// start at 12:00 it is pending at 11:59 and no longer at 12:00. Otherwise a timer event is looked
// for. An own event that is not valid is handed back as it is when there is no timer, so callers
// must test IsValid again.
ChosenLeaderboard ChooseLeaderboard(const EventsManager* events, const Chapter& chapter, DateTime now) {
    ChosenLeaderboard chosen;
    if (!events) {
        return chosen;
    }
    chosen.leaderboard = events->GetChapterLeaderboard(&chapter);
    if (chosen.leaderboard && chosen.leaderboard->IsValid()) {
        chosen.pending = now < chosen.leaderboard->startTime;
        return chosen;
    }
    const std::string timerGuid = events->GetTimerLeaderboardGuidForChapter(chapter.GetIdentifier());
    if (!timerGuid.empty()) {
        // The timer's guid alone makes the chapter pending. Its leaderboard may still be missing
        // or not valid, so a pending result can come with a null leaderboard.
        chosen.pending = true;
        std::shared_ptr<Leaderboard> timer = events->GetTimerLeaderboardInfo(timerGuid);
        chosen.leaderboard = timer && timer->IsValid() ? timer : nullptr;
    }
    return chosen;
}

// What a chapter's missions hold: horde waves count only through their horde.
struct MissionTotals {
    int total = 0;
    int completed = 0;
    int totalRewards = 0;
    int remainingRewards = 0;
};

MissionTotals CountMissions(const Chapter& chapter) {
    MissionTotals totals;
    const MissionManager* missions = MissionManager::GetInstance();
    const std::vector<Mission*>* list = missions ? missions->GetChapterMissions(chapter) : nullptr;
    if (!list) {
        return totals;
    }
    for (const Mission* mission : *list) {
        // Counting a wave beside its horde would count the same progress twice. A list of three
        // plain missions, one horde and its four waves gives a total of 4, not 8.
        if (!mission || !mission->GetOwningHordeMission().IsEmpty()) {
            continue;
        }
        ++totals.total;
        if (mission->IsCompleted(false)) {
            ++totals.completed;
        }
        // Both start from zero for each mission, so no figure is carried over from the mission
        // before.
        int total = 0;
        int remaining = 0;
        mission->GetShownRewardsProgress(total, remaining);
        totals.totalRewards += total;
        totals.remainingRewards += remaining;
    }
    return totals;
}

// A missing client, a missing guid and an empty guid all mean that there is no alliance.
bool PlayerHasAlliance() {
    const GameClient* client = GameClient::GetInstance();
    const std::optional<std::string> alliance = client ? client->GetCurrentAllianceGuid() : std::nullopt;
    return alliance && !alliance->empty();
}

// The figures that a valid event gives both layouts. Returns the tier chosen.
template <class Record>
int FillFromLeaderboard(Record& record, const Leaderboard& leaderboard, const Chapter& chapter, bool pending) {
    // Record may be either layout's struct because the fields written here have the same names in
    // both. A field added here must exist in both structs.
    EventsManager* events = EventsManager::GetInstance();
    PlayerData* player = CurrentPlayerOrNull();
    record.leaderboardGuid = leaderboard.guid;
    record.hasJoined = player && player->GetAccumulatedEventInfo(leaderboard.guid) != nullptr;
    record.hasOffsets = !leaderboard.leaderboardOffsets.empty();
    // When this test fails, numPlayers keeps what the constructor gave it: -1 in the list data, 0
    // in the active data.
    if (!leaderboard.isPvp && !pending && chapter.AreLeaderboardButtonPrereqsSatisfied(leaderboard.guid)) {
        // With entrants at -1 and 500 total players the count is 500, or 0 if the event uses
        // entrants. With entrants at 20 it is 20, whatever the total.
        if (leaderboard.entrants == -1) {
            record.numPlayers =
                events && events->DoesLeaderboardUseEntrants(leaderboard.guid) ? 0 : leaderboard.totalPlayers;
        } else {
            record.numPlayers = std::max(0, leaderboard.entrants);
        }
    }
    // The event's own start is the gate even when offsets exist: without it the record's start
    // stays unset. The offset list is read only when it is not empty, as front() requires.
    if (IsSet(leaderboard.startTime)) {
        record.startTime = record.hasOffsets ? leaderboard.leaderboardOffsets.front().startTime : leaderboard.startTime;
    }
    // A PvP event gives no end here, which leaves the list constructor to find one from the
    // preview times or the visibility flag.
    if (IsSet(leaderboard.endTime) && !leaderboard.isPvp) {
        record.endTime = record.hasOffsets ? leaderboard.allOffsetsOverTime : leaderboard.endTime;
    }
    record.leaderboardType = leaderboard.type;
    const LeaderboardPlayer rank = events ? events->GetCachedLeaderboardRank(leaderboard.guid) : LeaderboardPlayer();
    // A standing with a score proves that the player takes part, so it sets hasJoined even when
    // the player's own data holds nothing about the event.
    if (rank.IsInitialized() && rank.HasStandingAndScore()) {
        record.hasJoined = true;
        record.playerStanding = rank.standing;
        record.playerScore = rank.score;
    }
    if (leaderboard.anteInfo.heroPointAnte > 0 || leaderboard.anteInfo.orixAnte > 0) {
        // Called for its bookkeeping: a ranked row may prove a paid entry, which it then records.
        MainMenuSharedHelpers::HasBoughtIntoTournament(leaderboard);
    }
    record.showAlliance = leaderboard.showAllianceScores;
    // Needs only an initialised row, not a standing of the player's own, so the alliance's rank
    // can show while the player has none.
    record.allianceStanding = rank.IsInitialized() ? rank.allianceStanding : 0;
    record.shieldExpirationTime = player ? player->GetShieldExpirationTime(leaderboard.guid) : DateTime();
    // Anything below -1 becomes -1, the value that the list constructor also uses when there is no
    // event.
    return std::max(leaderboard.tier, -1);
}

template <class Record>
void FillMissionsAndScores(Record& record, const Chapter& chapter, int64_t targetScore, int64_t totalScore,
                           bool hasLeaderboard) {
    const MissionTotals totals = CountMissions(chapter);
    record.totalMissions = totals.total;
    record.completedMissions = totals.completed;
    record.totalMissionRewards = totals.totalRewards;
    record.remainingMissionRewards = totals.remainingRewards;
    if (hasLeaderboard) {
        record.targetScore = targetScore;
        record.totalScoreString = LocalizationManager::FormatNumber(totalScore);
        record.targetScoreString = MainMenuSharedHelpers::ConvertChapterButtonScoreValue(targetScore);
    } else {
        record.targetScore = 0;
        record.totalScoreString = "0";
        record.targetScoreString = "0";
    }
    // Must come after FillFromLeaderboard, which sets showAlliance from the event alone. In the
    // other order the event's setting would overwrite the check for an alliance.
    record.showAlliance = record.showAlliance && PlayerHasAlliance();
}

}  // namespace

// Later steps overrule earlier ones, so their order counts: the ended event's figures, the chosen
// event's, the preview dates, the fallback dates and then the expiry test. The flags locked and
// expired are only ever raised in the body, so no later step can undo an earlier reason.
MainMenuListChapterData::MainMenuListChapterData(const Chapter& chapter, const Chapter& parent, DateTime now,
                                                 const EventsManager::ExpiredLeaderboardInfo* expiredInfo, bool dummy)
    : chapterId(chapter.GetIdentifier()),
      indexInGameData(chapter.GetIndexInGameData()),
      parentChapterId(chapter.GetParentId()),
      nameLocToken(chapter.GetNameLocToken()),
      chapterTexturePath(chapter.GetButtonImagePath()),
      titleBackgroundType(chapter.GetChapterTitleBackgroundType()),
      seasonId(chapter.GetSeasonId()),
      overlays(chapter.GetOverlays()),
      arc(chapter.GetArc()),
      tags(chapter.chapterTags),
      chapterListIdentifier(chapter.GetChapterListIdentifier()),
      dummyChapter(dummy),
      fallbackVisibilitySecondsRelativeToParentStart(chapter.GetFallbackVisibilitySecondsRelativeToParentStart()),
      fallbackVisibilitySecondsRelativeToParentEnd(chapter.GetFallbackVisibilitySecondsRelativeToParentEnd()),
      isAllianceVsAlliance(chapter.isAllianceVsAlliance) {
    MissionManager* missions = MissionManager::GetInstance();
    EventsManager* events = EventsManager::GetInstance();
    const Chapter* ancestor = missions ? missions->GetChaptersFurthestAncestor(chapterId) : nullptr;
    furthestAncestorChapterId = ancestor ? ancestor->GetIdentifier() : std::string();

    // These figures go in first. A valid event chosen below then replaces the guid, the type and
    // the alliance standing, and also the player's standing and score if there is a ranked row.
    // The totals, the alliance score and the reward flag stay as set here.
    if (expiredInfo) {
        const MainMenuExpiredChapterData ended(*expiredInfo);
        expired = true;
        locked = true;
        leaderboardGuid = ended.leaderboardGuid;
        leaderboardType = ended.leaderboardType;
        totalPlayers = ended.totalPlayers;
        totalAlliances = ended.totalAlliances;
        playerStanding = ended.playerStanding;
        playerScore = ended.playerScore;
        allianceStanding = ended.allianceStanding;
        allianceScore = ended.allianceScore;
        receivedPlacementReward = ended.receivedPlacementReward;
    }

    const ChosenLeaderboard chosen = ChooseLeaderboard(events, chapter, now);
    const bool hasLeaderboard = chosen.leaderboard && chosen.leaderboard->IsValid();
    // Tested apart from hasLeaderboard, because a timer event locks the chapter even when its
    // leaderboard cannot be had.
    if (chosen.pending) {
        locked = true;
    }
    visibleWithoutList = chapter.IsVisible();
    if (!visibleWithoutList) {
        locked = true;
    }

    int chosenTier = -1;
    int64_t targetScore = 0;
    int64_t totalScore = 0;
    if (hasLeaderboard) {
        const Leaderboard& board = *chosen.leaderboard;
        chosenTier = FillFromLeaderboard(*this, board, chapter, chosen.pending);
        targetScore = board.targetScore;
        totalScore = board.GetClampedTotalScore();
    } else if (isAllianceVsAlliance) {
        // The conditional makes a temporary shared pointer, which the const reference keeps alive
        // to the end of this block. Only the type and the end come from the schedule, so the start
        // is left to the steps below.
        const std::shared_ptr<OperationSchedule>& schedule = events ? events->GetAllianceVsAllianceInfo() : nullptr;
        if (schedule) {
            leaderboardType = schedule->leaderboardType;
            if (schedule->currentOffensive) {
                endTime = schedule->currentOffensive->endsAtUTC;
            }
        }
    } else if (ancestor && events) {
        const std::shared_ptr<Leaderboard> ancestorBoard = events->GetChapterLeaderboard(ancestor);
        if (ancestorBoard && ancestorBoard->IsValid()) {
            // The chapter's own window lies inside its ancestor's event, stretched as the parent's window is.
            const double eventSeconds = std::trunc((ancestorBoard->endTime - ancestorBoard->startTime).TotalSeconds());
            // The child's window is scaled by the event's length over the parent's span. With a
            // parent window of 0 to 1000 seconds and an event of 2000, the scale is 2, and a child
            // at 250 to 500 runs from 500 to 1000 seconds after the event's start.
            const int parentSpan = parent.GetFallbackVisibilitySecondsRelativeToParentEnd() -
                                   parent.GetFallbackVisibilitySecondsRelativeToParentStart();
            // The division is done in floating point, so a span of zero gives infinity or NaN
            // instead of an integer division by zero, and the next test catches both. With a scale
            // of 0, start and end both fall on the event's start.
            float scale = static_cast<float>(eventSeconds) / static_cast<float>(parentSpan);
            if (!std::isfinite(scale)) {
                scale = 0;  // A parent without a window of its own, or an event as empty as its window.
            }
            startTime = ancestorBoard->startTime.AddSeconds(scale * fallbackVisibilitySecondsRelativeToParentStart);
            endTime = ancestorBoard->startTime.AddSeconds(scale * fallbackVisibilitySecondsRelativeToParentEnd);
        }
    }

    // Preview times outrank the dates found so far, and each end is replaced by itself, so a
    // preview with only an end keeps the event's start.
    if (events) {
        const EventsManager::LeaderboardTimes preview = events->GetPreviewStartAndEndTimes(chapterId);
        if (IsSet(preview.startTime)) {
            startTime = preview.startTime;
        }
        if (IsSet(preview.endTime)) {
            endTime = preview.endTime;
        }
    }
    // The visibility flag's times are the last resort, used only for an end of the window that
    // neither event nor preview has set.
    if (!IsSet(startTime)) {
        startTime = chapter.GetVisibilityFlagUnlockTime();
    }
    if (!IsSet(endTime)) {
        endTime = chapter.GetVisibilityFlagLockTime();
    }
    // Without the IsSet test, a chapter with no end would expire at once, since the minimum date
    // lies in the past. The end itself still belongs to the window: expiry begins just after it.
    // An expired chapter becomes visible even if IsVisible said no above.
    if (IsSet(endTime) && now > endTime) {
        expired = true;
        locked = true;
        visibleWithoutList = true;
    }

    // An expired chapter is locked by time, so no missions are listed as the way to unlock it.
    if (!expired) {
        std::vector<std::string> lockingMissions;
        chapter.GetMissionsWhichStillNeedToBeCompletedToUnlockChapter(lockingMissions, chosenTier);
        for (const std::string& missionId : lockingMissions) {
            const Mission* mission = missions ? missions->GetMission(missionId) : nullptr;
            if (!mission) {
                continue;
            }
            // The first mission found settles which chapter is named, and missions of other
            // chapters are left out. For missions from chapters A, B and A, the list holds the two
            // names from A.
            if (chapterIdForMissionsLockingChapter.empty()) {
                chapterIdForMissionsLockingChapter = mission->GetChapterId();
            }
            if (mission->GetChapterId() == chapterIdForMissionsLockingChapter) {
                missionsLockingChapter.push_back(mission->GetLocalizedName());
            }
        }
    }
    FillMissionsAndScores(*this, chapter, targetScore, totalScore, hasLeaderboard);
}

// Copies only the chapter's looks and asks no manager, so nothing here depends on the time or the
// player.
MainMenuChapterData::MainMenuChapterData(const Chapter& chapter)
    : chapterId(chapter.GetIdentifier()),
      nameLocToken(chapter.GetNameLocToken()),
      chapterTexturePath(chapter.GetButtonImagePath()),
      titleBackgroundType(chapter.GetChapterTitleBackgroundType()),
      seasonId(chapter.GetSeasonId()),
      overlays(chapter.GetOverlays()),
      arc(chapter.GetArc()),
      tags(chapter.chapterTags) {
    // Turns an unset sprite into an empty optional, so a reader can tell "no overlay" by the
    // optional alone.
    const auto optional = [](const SpriteReference& sprite) -> std::optional<SpriteReference> {
        return sprite.IsSet() ? std::optional(sprite) : std::nullopt;
    };
    enabledOverlayTexturePath = optional(chapter.GetEnabledButtonOverlayImagePath());
    disabledOverlayTexturePath = optional(chapter.GetDisabledButtonOverlayImagePath());
    additionalOverlayTexturePath = optional(chapter.GetAdditionalButtonOverlayImagePath());
}

// These zeros replace the struct's defaults of -1, which mark the empty form. A record built from
// a chapter thus shows 0 where it finds no rank.
MainMenuActiveChapterData::MainMenuActiveChapterData(const Chapter& chapter, DateTime now)
    : playerStanding(0), playerScore(0), allianceStanding(0), numPlayers(0) {
    // This record has no locked flag, so here a pending event only keeps the number of players
    // from being filled in.
    const ChosenLeaderboard chosen = ChooseLeaderboard(EventsManager::GetInstance(), chapter, now);
    const bool hasLeaderboard = chosen.leaderboard && chosen.leaderboard->IsValid();
    int64_t targetScore = 0;
    int64_t totalScore = 0;
    if (hasLeaderboard) {
        const Leaderboard& board = *chosen.leaderboard;
        FillFromLeaderboard(*this, board, chapter, chosen.pending);
        parentChapterId = TryFindParentChapterId(board);
        targetScore = board.targetScore;
        totalScore = board.GetClampedTotalScore();
    }
    FillMissionsAndScores(*this, chapter, targetScore, totalScore, hasLeaderboard);
}

// Clears the id on failure, so that the result is empty whatever the search may have written to it
// before giving up.
std::string MainMenuActiveChapterData::TryFindParentChapterId(const Leaderboard& leaderboard) {
    std::string chapterId;
    const EventsManager* events = EventsManager::GetInstance();
    if (!events || !events->TryFindParentChapter(leaderboard, chapterId)) {
        chapterId.clear();
    }
    return chapterId;
}

MainMenuExpiredChapterData::MainMenuExpiredChapterData(const EventsManager::ExpiredLeaderboardInfo& info) {
    const PlayerData* player = CurrentPlayerOrNull();
    // Without a leaderboard the guid, type and totals keep their defaults, while the ranks below
    // are still copied, since they come from the row stored beside it.
    if (const std::shared_ptr<Leaderboard>& board = info.leaderboard) {
        parentChapterId = MainMenuActiveChapterData::TryFindParentChapterId(*board);
        leaderboardGuid = board->guid;
        totalPlayers = board->totalPlayers;
        totalAlliances = board->totalAlliances;
        leaderboardType = board->type;
    }
    playerStanding = info.leaderboardPlayer.standing;
    playerScore = info.leaderboardPlayer.score;
    allianceStanding = info.leaderboardPlayer.allianceStanding;
    allianceScore = info.leaderboardPlayer.allianceScore;
    // Reads the guid set above, so it must stay after that block. Without a current player the
    // answer is false.
    receivedPlacementReward = player && player->HasReceivedEventPlacementReward(leaderboardGuid);
}

}  // namespace tsr
