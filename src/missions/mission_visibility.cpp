/*
 * Works out a mission's state for the player: whether it shows, whether it can be started, whether
 * win and loss limits shut it, how it scores against others, and what kind of battle and place it
 * has. The answers are computed on demand from the mission's fields, the loaded player data, the
 * chapter and its event. CanBeVisible and CanBeStarted are separate questions, and the win and
 * loss locks are separate again, so a caller must ask each one it cares about. As the program
 * starts, the file also registers GetEnvironment as the app's source for where a mission is
 * fought.
 */
#include <algorithm>
#include <climits>

#include "app/settings/mission_environment.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/battle_type.h"
#include "engine/base/checked.h"
#include "engine/scene/random.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_detail.h"
#include "missions/mission_manager.h"
#include "missions/mission_task.h"
#include "missions/pvp_battle.h"
#include "net/game_client.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

// --- Visibility, start and locks ---

bool Mission::CanBeVisible(MissionManager& manager) {
    // A chapter that the manager does not know hides nothing; only a known chapter can veto the
    // mission here.
    const Chapter* owner = manager.GetChapter(chapter.ToString());
    if (owner && !owner->IsVisibleForArc(owner->arc)) {
        return false;
    }
    if (pvp && (!pvpData || pvpData->enemyCharData.empty())) {
        return false;
    }
    // A prerequisite id that names no mission counts as not completed, so it keeps this mission
    // hidden.
    const auto completedOrPaired = [&manager](HString id) {
        const Mission* prerequisite = manager.GetMission(id.ToString());
        return prerequisite && prerequisite->IsCompletedOrPairedMissionIsCompleted(false);
    };
    if (!std::ranges::all_of(visibilityPrereqMissions, completedOrPaired)) {
        return false;
    }
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    for (const KelmFeature feature : visibilityPrereqFeatures) {
        if (!player || !player->IsFeatureUnlocked(feature)) {
            return false;
        }
    }
    if (!visibilityPrereqMissionsOneOf.empty() &&
        !std::ranges::any_of(visibilityPrereqMissionsOneOf, completedOrPaired)) {
        return false;
    }
    for (const HString flag : serverVisibilityPrereqMissions) {
        if (!manager.IsServerVisibilityFlagActive(flag.ToString())) {
            return false;
        }
    }
    if (!visibilityParent.IsEmpty()) {
        const Mission* parent = manager.GetMission(visibilityParent.ToString());
        // Reads the parent's stored flag and does not work it out anew, so the parent has to be
        // updated first for the answer to be current.
        if (!parent || !parent->visible) {
            return false;
        }
    }
    if (!chapter.IsEmpty() && player) {
        // This test also changes the player data: once the checks above have passed, the chapter
        // is recorded as unlocked, even if a later check still hides the mission. Moving it up
        // would unlock chapters too early.
        player->AddUnlockedChapter(chapter.ToString());
        if (!player->chapterName.empty() && player->chapterName != chapter.ToString()) {
            return false;
        }
    }
    if (tier < 1) {
        return true;
    }
    const EventsManager* events = EventsManager::GetInstance();
    const std::shared_ptr<Leaderboard> event = events ? events->GetChapterLeaderboard(chapter.ToString()) : nullptr;
    // Mission tiers count from 1 and the event's from 0, so an event of tier 1 shows missions of
    // tier 2. A negative event tier, or no valid event, shows every tier.
    return !(event && event->isValid && event->tier >= 0 && tier - 1 != event->tier);
}

// An unfinished task that can relock shuts the mission even after it was completed. Other
// unfinished tasks hold it shut only until its first completion. Exclusion by another mission
// overrides both.
bool Mission::CanBeStarted() const {
    bool open = false;
    for (const std::shared_ptr<MissionTask>& task : tasks) {
        if (task && !task->IsCompleted()) {
            if (task->CanRelockMission()) {
                return false;
            }
            open = true;
        }
    }
    if (IsLockedByExclusion()) {
        return false;
    }
    return !open || IsCompleted(false);
}

bool Mission::IsLockedByExclusion() const {
    return std::ranges::any_of(excludedByMissions, [](HString id) {
        const Mission* other = mission_detail::FindMission(id);
        return other && other->IsCompletedOrPairedMissionIsCompleted(false);
    });
}

namespace {

MissionWinLossCount CountsOf(const Mission& mission) {
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    return player ? player->GetMissionWinLossCount(mission.identifier.ToString()) : MissionWinLossCount();
}

// A limit below 1 means no lock. A limit of 3 locks as soon as the count reaches 3.
bool ReachesLock(int limit, int count) {
    return limit >= 1 && count >= limit;
}

}  // namespace

bool Mission::IsLockedFromTotalWinLossCount() const {
    const MissionWinLossCount counts = CountsOf(*this);
    return ReachesLock(numberOfWinsToLock, counts.wins) || ReachesLock(numberOfLossesToLock, counts.losses) ||
           ReachesLock(numberOfPlaysToLock, counts.wins + counts.losses);
}

// Counts only what came after the last event replay. With 7 wins in total and 5 at that replay, 2
// are counted, which reaches a limit of 2. The floor of 0 keeps a stored count above the total
// from going negative.
bool Mission::IsLockedFromEventReplayWinLossCount() const {
    const MissionWinLossCount counts = CountsOf(*this);
    const int wins = std::max(counts.wins - counts.winsAtLastEventReplay, 0);
    const int losses = std::max(counts.losses - counts.lossesAtLastEventReplay, 0);
    return ReachesLock(numberOfWinsToLockPerEventReplay, wins) ||
           ReachesLock(numberOfLossesToLockPerEventReplay, losses) ||
           ReachesLock(numberOfPlaysToLockPerEventReplay, wins + losses);
}

void Mission::UpdateWinLossCountsOnEventReplay() {
    const DateTime now = GameClient::GetCurrentServerTime();
    const EventsManager* events = EventsManager::GetInstance();
    const std::shared_ptr<Leaderboard> event = events ? events->GetChapterLeaderboard(chapter.ToString()) : nullptr;
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    if (!event || !event->isValid || event->endTime < now || !player) {
        return;
    }
    const MissionWinLossCount counts = CountsOf(*this);
    const int losses = numberOfLossesToLockPerEventReplay > 0 || numberOfPlaysToLockPerEventReplay > 0
                           ? counts.lossesAtLastEventReplay + counts.losses
                           : 0;
    const int wins = numberOfWinsToLockPerEventReplay > 0 || numberOfPlaysToLockPerEventReplay > 0
                         ? counts.winsAtLastEventReplay + counts.wins
                         : 0;
    if (wins != 0 || losses != 0) {
        player->SetMissionWinLossCountAtEventReplay(identifier.ToString(), wins, losses, event->endTime);
    }
}

// Plays are wins plus losses, so a limit on plays needs both saved; that is why it appears here
// and in SavesMissionLosses.
bool Mission::SavesMissionWins() const {
    return useDifficultyAdjustment || numberOfWinsToLock > 0 || numberOfPlaysToLock > 0 ||
           numberOfWinsToLockPerEventReplay > 0 || numberOfPlaysToLockPerEventReplay > 0;
}

bool Mission::SavesMissionLosses() const {
    return numberOfLossesToLock > 0 || numberOfPlaysToLock > 0 || numberOfLossesToLockPerEventReplay > 0 ||
           numberOfPlaysToLockPerEventReplay > 0;
}

// Adds one weight from the game settings for each condition that holds. Completion of the paired
// mission counts as done, so a finished mission earns the playable weight only if it is
// repeatable.
float Mission::CalcVisibleScore() const {
    const GameSettingsData& settings = GameSettingsManager::settings();
    const bool done = IsCompletedOrPairedMissionIsCompleted(false);
    float score = 0;
    if (pvp && pvpData) {
        score += settings.missionVisibleScoreIsPVP;
    }
    if (CanBeStarted() && (!done || repeatable)) {
        score += settings.missionVisibleScoreIsPlayable;
    }
    if (repeatable) {
        score += settings.missionVisibleScoreIsRepeatable;
    }
    if (makeAvailableFirst) {
        score += settings.missionVisibleScoreMakeAvailableFirst;
    }
    if (visible) {
        score += settings.missionVisibleScoreIsVisible;
    }
    if (!done) {
        score += settings.missionVisibleScoreIsNotCompleted;
    }
    if (GetLastCompletedMission() != identifier.ToString()) {
        score += settings.missionVisibleScoreIsNotLastCompleted;
    }
    return score;
}

// The order decides: AVA is tested before PVP, and the prologue only matters for what is left.
BattleType Mission::GetBattleType() const {
    if (IsAVA()) {
        return BattleType::AVA;
    }
    if (pvp) {
        return BattleType::PVP;
    }
    return IsInPrologue() ? BattleType::Prologue : BattleType::PVE;
}

// A mission without a chapter counts as prologue, so GetBattleType reports it as Prologue unless
// it is AVA or PVP.
bool Mission::IsInPrologue() const {
    const Chapter* owner = GetChapter();
    return !owner || owner->IsPrologueChapter();
}

bool Mission::IsBossPin() const {
    return bossPin == Ternary::Unset ? largePin : bossPin == Ternary::TernaryTrue;
}

// A mission set to RandomEnvironment may give a different place on each call, so a caller that
// needs one place for a whole battle must keep the result. The remainder gives 0 to 11, which
// relies on the real places holding those values in the enum.
EnvironmentType Mission::GetEnvironment() const {
    if (environment != EnvironmentType::RandomEnvironment) {
        return environment;
    }
    // Any of the twelve real places, drawn anew each time.
    return static_cast<EnvironmentType>(engine::Random::Rules().Range(0, INT_MAX) % 12);
}

namespace {

// The environments' manager asks where a mission is fought through the interface that the app owns.
const bool kEnvironmentAnsweredForTheApp = [] {
    // Registered during static initialization, before main. The mission manager is looked up
    // inside the lambda, when the question is asked, because it need not exist yet at this point.
    mission_environment::SetAnswer([](std::string_view missionId) {
        return Deref(Deref(MissionManager::GetInstance()).GetMission(missionId)).GetEnvironment();
    });
    return true;
}();

}  // namespace
}  // namespace tsr
