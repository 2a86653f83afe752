/*
 * Passes the replies the game client receives to the manager that deals with them: events,
 * missions, versus battles or team-ups. One object without state is registered as the answer to
 * MissionReplies during static initialisation, before any reply can use it. Each call fetches its
 * manager afresh, and when that manager is not running the reply is dropped, or an empty or false
 * result is returned. Two versus calls go to a second manager when the first is absent.
 */
#include "content/records/mission_replies.h"
#include "content/records/pvp_remote_battle_result.h"
#include "content/records/server_message.h"
#include "content/records/visibility_flag.h"
#include "missions/events_manager.h"
#include "missions/mission_manager.h"
#include "missions/pvp_mission_manager.h"
#include "missions/team_up_manager.h"
#include "net/mission_replies.h"
#include "net/replies/leaderboard_replies.h"
#include "net/replies/versus_records.h"

namespace tsr {
namespace {

// The missions answer what the game client hands on, each manager that runs taking its part as it did before the
// game client owned the interface.
class MissionsNetReplies final : public MissionReplies {
public:
    // The manager is fetched on each call and never stored, so no pointer here can outlive it. A
    // reply that comes while it is not running is lost, not queued.
    void OnRefreshComplete(bool bSuccess) override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->OnRefreshComplete(bSuccess);
        }
    }
    void OnReceiveServerMessage(const std::vector<ServerMessage>& messages) override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->OnReceiveServerMessage(messages);
        }
    }
    // The success flag is passed on and not acted on, so the manager hears of failed requests as
    // well and has to look at the flag before it uses the list.
    void OnReceiveLeaderboardGuids(bool bSuccess, const std::vector<std::string>& vLeaderboardGuids) override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->OnReceiveLeaderboardGuids(bSuccess, vLeaderboardGuids);
        }
    }
    void OnReceiveLeaderboards(bool bSuccess, const std::vector<std::shared_ptr<Leaderboard>>& vLeaderboards) override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->OnReceiveLeaderboards(bSuccess, vLeaderboards);
        }
    }
    void OnGetLeaderboardRank(bool success, std::string_view guid, const LeaderboardPlayer& rank) override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->OnGetLeaderboardRank(success, guid, rank);
        }
    }
    // There is no success flag in this call, unlike the current rank above, so a failure cannot be
    // reported through it.
    void OnGetExpiredLeaderboardRank(std::string_view guid, const LeaderboardPlayer& rank) override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->OnGetExpiredLeaderboardRank(guid, rank);
        }
    }
    // The type of the page picks the overload: players here, alliances in the next one. A change
    // to how pages are passed on has to be made in both.
    void OnReceivedLeaderboardScores(bool success, const LeaderboardPlayersResult& page) override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->OnReceivedLeaderboardScores(success, page);
        }
    }
    void OnReceivedLeaderboardScores(bool success, const LeaderboardAlliancesResult& page) override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->OnReceivedLeaderboardScores(success, page);
        }
    }
    void OnReceivedLeaderboardTotalScore(bool success, const LeaderboardTotalScore& total) override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->OnReceivedLeaderboardTotalScore(success, total);
        }
    }
    void OnReceiveLeaderboardByGuidResult(const LeaderboardByGuidResult& result) override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->OnReceiveLeaderboardByGuidResult(result);
        }
    }
    void OnReceiveChapterContexts(const std::vector<ChapterContext>& vContexts) override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->OnReceiveChapterContexts(vContexts);
        }
    }
    void UpdateTotalScores(const std::vector<LeaderboardTotalScore>& vTotalScores) override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->UpdateTotalScores(vTotalScores);
        }
    }
    void CheckForCompletingFtueEvent() override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->CheckForCompletingFtueEvent();
        }
    }
    // Without an events manager the chain is empty, and the caller cannot tell that from a
    // leaderboard that has no chain.
    std::vector<std::string> GetLeaderboardChain(std::string_view guid) override {
        const EventsManager* events = EventsManager::GetInstance();
        return events ? events->GetLeaderboardChain(guid) : std::vector<std::string>();
    }
    // Answers with a chapter only when the leaderboard is known but the mission manager does not
    // recognise its chapter. A leaderboard whose chapter is recognised gives an empty string, as
    // does one that is not found.
    std::string GetEventChapterToName(std::string_view leaderboardGuid) override {
        const EventsManager* events = EventsManager::GetInstance();
        // The shared pointer keeps the leaderboard alive while its chapter is read below.
        const std::shared_ptr<Leaderboard> shown =
            events ? events->GetLeaderboardInfo(leaderboardGuid, false) : nullptr;
        const MissionManager* missions = MissionManager::GetInstance();
        // The order matters: the null tests come before the calls made through those pointers.
        // Without a mission manager the chapter cannot be checked, so nothing is named.
        if (!shown || !shown->IsValid() || !missions || missions->IsChapterIdentifierValid(shown->chapter)) {
            return {};
        }
        // The chapter is copied into the returned string, so the result stays valid after the
        // leaderboard is released.
        return shown->chapter;
    }
    void OnGetPlayerRewards(const std::vector<std::shared_ptr<PlayerReward>>& rewards, bool bFromServer) override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->OnGetPlayerRewards(rewards, bFromServer);
        }
    }
    void UpdateLeaderboardNameReplacementStrings() override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->UpdateLeaderboardNameReplacementStrings();
        }
    }
    void RefreshEvents() override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->RefreshEvents();
        }
    }
    void UpdateLeaderboardWidget(std::string_view guid, bool bAvALeaderboard) override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->UpdateLeaderboardWidget(guid, bAvALeaderboard);
        }
    }
    void ForceRankRefresh() override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->ForceRankRefresh();
        }
    }
    void SetAlertAllianceCountdown(std::string_view guid, DateTime time) override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->SetAlertAllianceCountdown(guid, time);
        }
    }
    void SetAllianceVsAllianceOptInState(OptInState state) override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->SetAllianceVsAllianceOptInState(state);
        }
    }
    // The schedule comes by value and is moved on, so the manager receives this reference to it
    // without another being counted.
    void SetAllianceVsAllianceInfo(std::shared_ptr<OperationSchedule> schedule) override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->SetAllianceVsAllianceInfo(std::move(schedule));
        }
    }
    // The pointer goes through as it came, neither tested for null nor freed here.
    void CacheAllianceVsAllianceRank(const LeaderboardData* data, bool offensiveRank) override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->CacheAllianceVsAllianceRank(data, offensiveRank);
        }
    }
    // Takes a finished selection object and reports nothing back. The overload below takes two ids
    // and returns a bool, so the arguments decide which is called.
    void SetAllianceVsAllianceBuffSelection(std::shared_ptr<BuffSelectionResult> selection) override {
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->SetAllianceVsAllianceBuffSelection(std::move(selection));
        }
    }
    // True means that an events manager was there to take the choice, not that the choice was
    // accepted: nothing the manager returns is looked at.
    bool SetAllianceVsAllianceBuffSelection(std::string_view buffId, std::string_view affiliationId) override {
        EventsManager* events = EventsManager::GetInstance();
        if (events) {
            events->SetAllianceVsAllianceBuffSelection(buffId, affiliationId);
        }
        // The pointer converts to bool, giving false for null.
        return events;
    }
    // From here on the mission manager takes the replies. It is looked up on its own, so these
    // work even when no events manager is running.
    void OnReceiveServerVisibilityFlags(const std::vector<VisibilityFlag>& flags) override {
        if (MissionManager* missions = MissionManager::GetInstance()) {
            missions->OnReceiveServerVisibilityFlags(flags);
        }
    }
    void OnReceiveCompleteMissionScores(const std::vector<CompleteMissionScore>& scores) override {
        if (MissionManager* missions = MissionManager::GetInstance()) {
            missions->OnReceiveCompleteMissionScores(scores);
        }
    }
    void UpdateSinglePlayerScoreVisFlagsAndTargets(const CompleteMissionScore& score) override {
        if (MissionManager* missions = MissionManager::GetInstance()) {
            missions->UpdateSinglePlayerScoreVisFlagsAndTargets(score);
        }
    }
    // Takes the same list type as UpdateMissionCooldowns below but calls a different method of the
    // manager. The compiler would not notice if the two were swapped.
    void ResetMissionCooldowns(const std::vector<MissionCooldown>& cooldowns) override {
        if (MissionManager* missions = MissionManager::GetInstance()) {
            missions->ResetMissionCooldowns(cooldowns);
        }
    }
    void UpdateMissionCooldowns(const std::vector<MissionCooldown>& cooldowns) override {
        if (MissionManager* missions = MissionManager::GetInstance()) {
            missions->UpdateMissionCooldowns(cooldowns);
        }
    }
    // The four numbers after the points are all plain ints: score, parent score, wins, parent
    // wins. Their order must match the manager's, since a swapped pair would still compile.
    void TrackLastCompletedMissionPoints(std::string_view missionId, int points, int scoreAfterMission,
                                         int parentScoreAfterMission, int winsAfterMission, int parentWinsAfterMission,
                                         bool won) override {
        if (MissionManager* missions = MissionManager::GetInstance()) {
            missions->TrackLastCompletedMissionPoints(missionId, points, scoreAfterMission, parentScoreAfterMission,
                                                      winsAfterMission, parentWinsAfterMission, won);
        }
    }
    void RefuseTrackedMissionPoints(std::string_view missionId) override {
        if (MissionManager* missions = MissionManager::GetInstance()) {
            missions->RefuseTrackedMissionPoints(missionId);
        }
    }
    // The versus manager is asked only when there is no mission manager; the two are never both
    // told of the same rating. A change to one path usually needs a look at the other.
    void UpdatePVPOpponentRating(std::string_view leaderboardGuid, std::string_view opponentGuid, int rating) override {
        if (MissionManager* missions = MissionManager::GetInstance()) {
            missions->UpdatePVPOpponentRating(leaderboardGuid, opponentGuid, rating);
        } else if (PVPMissionManager* versus = PVPMissionManager::GetInstance()) {
            versus->UpdateOpponentRating(leaderboardGuid, opponentGuid, rating);
        }
    }
    // Follows the same choice as the rating above, though the versus manager's method has another
    // name, ClearQueue.
    void ClearPVPMissionsForLeaderboard(std::string_view leaderboardGuid) override {
        if (MissionManager* missions = MissionManager::GetInstance()) {
            missions->ClearPVPMissionsForLeaderboard(leaderboardGuid);
        } else if (PVPMissionManager* versus = PVPMissionManager::GetInstance()) {
            versus->ClearQueue(leaderboardGuid);
        }
    }
    // Goes straight to the versus manager, with no second choice. The list is passed by a
    // reference that is not const, so the manager may change the caller's own list.
    void OnReceivePVPBattles(std::vector<PVPReceiveInfo>& battles) override {
        if (PVPMissionManager* versus = PVPMissionManager::GetInstance()) {
            versus->OnReceivePVPBattles(battles);
        }
    }
    void OnReceivePVPRemoteBattleResults(std::vector<PVPRemoteBattleResult>& results) override {
        if (PVPMissionManager* versus = PVPMissionManager::GetInstance()) {
            versus->OnReceivePVPRemoteBattleResults(results);
        }
    }
    // The list is this method's own copy and is moved to the manager. With no manager running it
    // is simply destroyed on return.
    void OnReceiveTeamUpRequests(std::vector<TeamUpRequest> requests) override {
        if (TeamUpManager* teamUps = TeamUpManager::GetInstance()) {
            teamUps->OnReceiveTeamUpRequests(std::move(requests));
        }
    }
};

// The constant exists to have the function run during static initialisation, and its value carries
// no meaning. Nothing outside can name it, so if this code is linked from a static library, make
// sure that its object file is really pulled in, or the registration never happens.
const bool kAnswersTheGameClient = [] {
    // Static, so that the object outlives the function that registers its address. A plain local
    // would leave MissionReplies with a dangling pointer.
    static MissionsNetReplies answer;
    // No manager is touched at this point, so it does not matter whether they have been created
    // yet.
    MissionReplies::SetAnswer(&answer);
    return true;
}();

}  // namespace
}  // namespace tsr
