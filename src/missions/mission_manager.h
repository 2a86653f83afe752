#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "missions/mission.h"

namespace tsr {

struct MissionEvent;
class Chapter;

// The chapters and missions, and the player's way through them.
class MissionManager : public Component {
public:
    // What the server has awarded for a mission in an event, and the totals that this makes.
    struct ReceivedScore {
        int scoreDelta = 0;
        int score = 0;
        int parentScore = 0;
        int winsDelta = 0;
        int wins = 0;
        int parentWins = 0;
    };

    static MissionManager* GetInstance();
    Chapter* GetChapter(std::string_view chapterId) const;
    void NotifyMissionCompleted(std::string_view missionId, int damage, int turns, int enemyMaxHealth,
                                bool bBaseMissionOnly);
    void NotifyMissionEvent(const MissionEvent& event);
    void ExpectTrackMission(std::string_view missionId);
    void ResetMissionUIManagerState();
    HString GetMissionIdentifierForTeamScoreTutorial() const;
    bool IsMissionIdentifierValid(std::string_view missionId) const;
    bool IsValidChapter(std::string_view chapterId) const;
    Mission* GetMission(std::string_view missionId) const;
    int GetHordeWaveCount(std::string_view missionId) const;
    bool DoesMissionAutoCloseAbilityListHoverHint(std::string_view missionId) const;
    // False until the server has answered.
    bool GetReceivedScoreAndDelta(std::string_view missionId, ReceivedScore& received) const;
    void ResetMissionScoreTracking(std::string_view missionOrLeaderboard);
    bool IsDisabledSupportSlot(std::string_view missionId, int slot) const;
    bool IsAllowedSupport(std::string_view missionId, std::string_view recruitmentGroup) const;
    bool IsLockedSupport(std::string_view missionId, std::string_view recruitmentGroup) const;

    bool IsLoaded() const;
    void ReadFromProgress();
    void ResolveCompletedMissionTree();
    std::vector<std::string> GetChapterIdentifiers() const;
    bool IsMissionCompleted(std::string_view missionId) const;
    void ForceCompleteMission(std::string_view missionId, bool bBaseMissionOnly, bool alsoProvideRewards);
    void RecursivelyCompleteMission(std::string_view missionId, bool alsoProvideRewards);
    std::string GetChapterSelectUnlockMissionIdentifier() const;
    std::string GetChapterOneFinishedMissionIdentifier() const;
    bool IsOldFTUEEnableComicInfoNavigationButtonsMissionComplete() const;
    bool IsOldFTUEEnableComicInfoRaiseXPButtonMissionComplete() const;
    bool IsOldFTUEEnableComicInfoJumpXPButtonMissionComplete() const;
    bool IsOldFTUEEnableUpgradeManagementRaiseXPButtonMissionComplete() const;
};

}  // namespace tsr
