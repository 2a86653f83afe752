/*
 * Lets the player's saved record ask about missions, chapters and team-ups without holding the
 * managers that know them. Two stateless adapters implement the interfaces from the save code and
 * forward each call to the manager that exists at that moment. A static initializer registers a
 * finder for each interface; the finder returns the adapter while its manager exists and null
 * otherwise. Callers therefore go through the finder first, and a null answer means the question
 * can't be put right now.
 */
#include "engine/base/checked.h"
#include "missions/chapter.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "missions/team_up_manager.h"
#include "save/player_missions.h"

namespace tsr {
namespace {

// Looks the manager up on each call and keeps no pointer to it, so a manager replaced between two
// calls is picked up by the second.
MissionManager& ManagerThePlayerAsks() {
    return Deref(MissionManager::GetInstance());
}

// For questions that need the mission itself. The id must name a known mission, because the
// lookup's result is dereferenced here; HasMission is the test to make first when the id is in
// doubt.
const Mission& MissionThePlayerAsksOf(std::string_view missionId) {
    return Deref(ManagerThePlayerAsks().GetMission(missionId));
}

// Like the mission lookup, this needs a known id; HasChapter is the matching test.
const Chapter& ChapterThePlayerAsksOf(std::string_view chapterId) {
    return Deref(ManagerThePlayerAsks().GetChapter(chapterId));
}

// Answers the player's record from the missions' manager of the moment, which is found only while it is in the scenes.
class MissionsForThePlayer final : public PlayerMissions {
public:
    bool IsLoaded() const override { return ManagerThePlayerAsks().IsLoaded(); }
    void ReadFromProgress() override { ManagerThePlayerAsks().ReadFromProgress(); }
    void ResolveCompletedMissionTree() override { ManagerThePlayerAsks().ResolveCompletedMissionTree(); }

    // Compares the pointer with null instead of dereferencing it, so an unknown id gives false
    // here.
    bool HasMission(std::string_view missionId) const override {
        return ManagerThePlayerAsks().GetMission(missionId) != nullptr;
    }
    bool IsMissionIdentifierValid(std::string_view missionId) const override {
        return ManagerThePlayerAsks().IsMissionIdentifierValid(missionId);
    }
    bool IsMissionCompleted(std::string_view missionId) const override {
        return ManagerThePlayerAsks().IsMissionCompleted(missionId);
    }
    // Both completion calls change the manager's state, not the adapter's, which has no fields to
    // keep in step.
    void RecursivelyCompleteMission(std::string_view missionId, bool provideRewards) override {
        ManagerThePlayerAsks().RecursivelyCompleteMission(missionId, provideRewards);
    }
    void ForceCompleteMission(std::string_view missionId, bool bBaseMissionOnly, bool alsoProvideRewards) override {
        ManagerThePlayerAsks().ForceCompleteMission(missionId, bBaseMissionOnly, alsoProvideRewards);
    }
    std::string GetMissionChapterId(std::string_view missionId) const override {
        return MissionThePlayerAsksOf(missionId).GetChapterId();
    }
    bool IsMissionInPrologue(std::string_view missionId) const override {
        return MissionThePlayerAsksOf(missionId).IsInPrologue();
    }
    std::string GetChapterSelectUnlockMissionIdentifier() const override {
        return ManagerThePlayerAsks().GetChapterSelectUnlockMissionIdentifier();
    }
    std::string GetChapterOneFinishedMissionIdentifier() const override {
        return ManagerThePlayerAsks().GetChapterOneFinishedMissionIdentifier();
    }

    std::vector<std::string> GetChapterIdentifiers() const override {
        return ManagerThePlayerAsks().GetChapterIdentifiers();
    }
    // Tests the raw pointer for the same reason as HasMission: an unknown chapter is an ordinary
    // answer here.
    bool HasChapter(std::string_view chapterId) const override {
        return ManagerThePlayerAsks().GetChapter(chapterId) != nullptr;
    }
    std::string GetChapterContext(std::string_view chapterId) const override {
        return ChapterThePlayerAsksOf(chapterId).GetChapterContext();
    }
    bool IsAllianceVsAllianceChapter(std::string_view chapterId) const override {
        return ChapterThePlayerAsksOf(chapterId).isAllianceVsAlliance;
    }
    bool IsNewPlayerEventChapter(std::string_view chapterId) const override {
        return ChapterThePlayerAsksOf(chapterId).IsNewPlayerEventChapter();
    }
    // Not const in the interface, unlike most of the questions around it, so it can't be asked
    // through a const PlayerMissions.
    int GetBestTeamScoreForChapter(std::string_view chapterId,
                                   const std::vector<std::shared_ptr<CharacterProgressData>>& roster) override {
        return ManagerThePlayerAsks().GetBestTeamScoreForChapter(chapterId, roster);
    }

    bool IsOldFTUEEnableComicInfoNavigationButtonsMissionComplete() const override {
        return ManagerThePlayerAsks().IsOldFTUEEnableComicInfoNavigationButtonsMissionComplete();
    }
    bool IsOldFTUEEnableComicInfoRaiseXPButtonMissionComplete() const override {
        return ManagerThePlayerAsks().IsOldFTUEEnableComicInfoRaiseXPButtonMissionComplete();
    }
    bool IsOldFTUEEnableComicInfoJumpXPButtonMissionComplete() const override {
        return ManagerThePlayerAsks().IsOldFTUEEnableComicInfoJumpXPButtonMissionComplete();
    }
    bool IsOldFTUEEnableComicInfoCurrencyBoostAbilityButtonsMissionComplete() const override {
        return ManagerThePlayerAsks().IsOldFTUEEnableComicInfoCurrencyBoostAbilityButtonsMissionComplete();
    }
    bool IsOldFTUEEnableUpgradeManagementRaiseXPButtonMissionComplete() const override {
        return ManagerThePlayerAsks().IsOldFTUEEnableUpgradeManagementRaiseXPButtonMissionComplete();
    }
};

// Answers the player's record from the team-ups' manager of the moment, found the same way.
class TeamUpsForThePlayer final : public PlayerTeamUps {
public:
    void SellTeamUp(std::string_view characterId) override {
        Deref(TeamUpManager::GetInstance()).SellTeamUp(characterId);
    }
    // Takes the last request's creation time, which is the newest as long as the manager appends
    // requests in order of creation; nothing is compared here. With no requests the answer is
    // nullopt, which also keeps back() from being called on an empty vector.
    std::optional<DateTime> GetNewestTeamUpRequestTime() const override {
        const std::vector<TeamUpRequest>& requests = Deref(TeamUpManager::GetInstance()).GetTeamUpRequests();
        return requests.empty() ? std::nullopt : std::optional(requests.back().createdAtTimeStamp);
    }
};

// Exists for its initializer: the lambda registers both finders during static initialization, and
// the value itself carries no information. No manager is looked up at that point, only later when
// a finder is called.
const bool kAnswersThePlayerRecord = [] {
    PlayerMissions::SetFinder([]() -> PlayerMissions* {
        // One adapter serves every call and lives until the program ends, so a pointer from the
        // finder never dangles. The manager behind it can still go away, so ask the finder again
        // instead of storing the pointer.
        static MissionsForThePlayer answer;
        return MissionManager::GetInstance() ? &answer : nullptr;
    });
    PlayerTeamUps::SetFinder([]() -> PlayerTeamUps* {
        static TeamUpsForThePlayer answer;
        return TeamUpManager::GetInstance() ? &answer : nullptr;
    });
    return true;
}();

}  // namespace
}  // namespace tsr
