/*
 * Answers the battle's questions about missions and events by looking up the managers afresh on
 * each call, so no manager pointer is kept between calls. A missing manager or mission gives an
 * empty, null, false or zero answer, or makes the call do nothing. One static object serves the
 * whole program, and its address reaches the battle through the finder that is set during static
 * initialisation.
 */
#include "battle/characters/battle_missions.h"
#include "content/records/mission_records.h"
#include "engine/base/checked.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/leaderboard.h"
#include "save/player_data.h"

namespace tsr {

namespace {

// Answers the battle from the mission and events managers of the moment, each of which may be missing.
class MissionsForTheBattle final : public BattleMissions {
public:
    std::optional<MissionInfo> FindMissionInfo(std::string_view missionId) const override {
        // An empty identifier is treated like a missing manager, so the validity check below never
        // sees one.
        const MissionManager* missions = missionId.empty() ? nullptr : MissionManager::GetInstance();
        // The identifier is checked before the look-up, a step that the other queries leave out;
        // they test only the pointer that GetMission returns.
        const Mission* mission =
            missions && missions->IsMissionIdentifierValid(missionId) ? missions->GetMission(missionId) : nullptr;
        if (!mission) {
            return std::nullopt;
        }
        // Copies the rules into a value of its own, so later changes to the mission do not show in
        // an answer already given.
        return MissionInfo{.chapter = mission->chapter,
                           .versus = mission->pvp,
                           .abilitiesEnabledPlayer = mission->abilitiesEnabledPlayer,
                           .abilitiesEnabledEnemy = mission->abilitiesEnabledEnemy,
                           .canLose = mission->canLoseMission,
                           .canRetreat = mission->canRetreatFromMission,
                           .earnsPointsForDamage = mission->earnPointsForDamage};
    }

    // The span borrows the mission's own list, so it must not be kept beyond the mission or across
    // a change to that list.
    std::span<const TileType> GetMissionRestrictedTiles(std::string_view missionId) const override {
        const MissionManager* missions = MissionManager::GetInstance();
        const Mission* mission = missions ? missions->GetMission(missionId) : nullptr;
        return mission ? std::span<const TileType>(mission->restrictedTiles) : std::span<const TileType>();
    }

    const StaticBoard* FindMissionStaticBoard(std::string_view missionId) const override {
        const MissionManager* missions = MissionManager::GetInstance();
        const Mission* mission = missions ? missions->GetMission(missionId) : nullptr;
        // The pointer leads to the board that the mission holds; the caller must neither delete it
        // nor keep it longer than the mission.
        return mission && mission->staticBoardSetupFile ? &*mission->staticBoardSetupFile : nullptr;
    }

    // Borrowed from the mission in the same way as the restricted tiles.
    std::span<const TileModifier> GetMissionTileDropRateModifiers(std::string_view missionId) const override {
        const MissionManager* missions = MissionManager::GetInstance();
        const Mission* mission = missions ? missions->GetMission(missionId) : nullptr;
        return mission ? std::span<const TileModifier>(mission->tileDropRateModifiers)
                       : std::span<const TileModifier>();
    }

    bool DoesMissionAutoCloseAbilityListHoverHint(std::string_view missionId) const override {
        const MissionManager* missions = MissionManager::GetInstance();
        return missions && missions->DoesMissionAutoCloseAbilityListHoverHint(missionId);
    }

    std::vector<std::string> GetChapterLeaderboardChain(std::string_view chapter) const override {
        const EventsManager* events = EventsManager::GetInstance();
        const auto leaderboard = events ? events->GetChapterLeaderboard(chapter) : nullptr;
        // A leaderboard that exists but is not valid counts as none. The chain is then looked up
        // by the leaderboard's guid, not by the chapter.
        return leaderboard && leaderboard->isValid ? events->GetLeaderboardChain(leaderboard->guid)
                                                   : std::vector<std::string>();
    }

    std::string GetCurrentChapterLeaderboardType() const override {
        const EventsManager* events = EventsManager::GetInstance();
        const auto leaderboard = events ? events->GetCurrentChapterLeaderboard() : nullptr;
        return leaderboard && leaderboard->isValid ? leaderboard->type : std::string();
    }

    // The manager fills in the local record; without a manager it keeps its initial values, which
    // gives the 0.
    int GetReceivedScoreDelta(std::string_view missionId) override {
        MissionManager::ReceivedScore received;
        if (MissionManager* missions = MissionManager::GetInstance()) {
            missions->GetReceivedScoreAndDelta(missionId, received);
        }
        return received.scoreDelta;
    }

    void MarkAttemptAtFirstDamage(std::string_view missionId) override {
        const MissionManager* missions = MissionManager::GetInstance();
        Mission* mission = missions ? missions->GetMission(missionId) : nullptr;
        // All three conditions must hold: the mission pays for damage, is waiting for its attempt
        // to start and has none in progress. This runs as damage is dealt, so the last test keeps
        // later blows from writing the mission data again.
        if (mission && mission->earnPointsForDamage && mission->waitingToSetAttemptInProgress &&
            !mission->attemptInProgress) {
            mission->SetAttemptInProgress(true);
            // Written after the flag is set, so that the stored data includes the attempt.
            mission->WriteToMissionData(Deref(CurrentPlayer().AcquireMissionData(mission->identifier)));
        }
    }

    void ForceRankRefresh() override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->ForceRankRefresh();
        }
    }

    void ResetMissionUIManagerState() override {
        if (MissionManager* missions = MissionManager::GetInstance()) {
            missions->ResetMissionUIManagerState();
        }
    }
};

// The battle asks its questions of the missions through the interface that it owns, and finds them by it.
const bool kFoundByTheBattle = [] {
    // Being static, the object outlives this initialiser, and the lambda below can name it without
    // a capture, which is what lets that lambda convert to a plain function pointer.
    static MissionsForTheBattle answers;
    // The finder is constant-initialised to null, so no later start-up step can overwrite what is
    // set here, whatever order the source files initialise in.
    BattleMissions::SetFinder([]() -> BattleMissions* { return &answers; });
    // The value carries no information; it gives the constant an initialiser, which is what makes
    // the registration run.
    return true;
}();

}  // namespace

}  // namespace tsr
