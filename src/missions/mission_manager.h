#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/latches/latch.h"
#include "content/content_preloader.h"
#include "content/records/mission_replies.h"
#include "content/records/visibility_flag.h"
#include "core/components/manager_behaviour.h"
#include "core/dictionary/serializable_dictionary.h"
#include "engine/base/ordered_set.h"
#include "engine/content/asset_reference.h"
#include "engine/time/date_time.h"
#include "missions/mission.h"
#include "missions/mission_holders.h"

namespace tsr {

struct MissionEvent;
struct ServerCharacterData;
class Chapter;
class Leaderboard;
class MinimalTeamDescription;
enum class TileType;

// The chapters and missions, and the player's way through them. It loads them in the loading stage, restores and
// saves the player's state of each, places missions on the chapter map, and grants and reports won battles.
class MissionManager : public ManagerBehaviour<MissionManager>, public IContentPreloader {
public:
    // What the server has awarded for a mission in an event, and the totals that this makes.
    struct ReceivedScore {
        int scoreDelta = 0;
        int score = 0;
        int parentScore = 0;
        int winsDelta = 0;
        int wins = 0;
        int parentWins = 0;
        // The server refused the battle's result: it counted nothing, and the totals are those from before.
        bool refused = false;
        // The server answered with the battle's result counted, rather than the wait for it timing out.
        bool counted = false;
    };

    // A mission that may be shown, and how strongly.
    struct SearchResult {
        std::string identifier;
        float score = 0;
    };

    static constexpr const char* kDataKey = "missions/missions";

    static MissionManager* GetInstance();

    // The chapter that the developer's open-chapter command forced open: it and all its missions are offered for the
    // map even while hidden. Set only in a developer build, never cleared, and kept across soft reboots.
    static inline std::string ChapterForceID;

    // --- Loading ---
    float LoadingProgress() const override;
    float LoadingProgressWeight() const override { return 1; }
    bool RequiresContentAsset() const override { return true; }
    bool RequiresAddressableAsset() const { return true; }
    bool IsLoaded() const override { return isLoaded; }
    void StartLoading() override;
    // Forgets the completions held by the missions, so that the next load prepares everything again.
    void ResetProgress() override;
    void OnDataLoaded(MissionManagerData* result);
    // Null before loading.
    MissionManagerData* Data() const { return data; }

    // --- Look-ups; an id that names nothing gives null or false ---
    Mission* GetMission(std::string_view missionId) const;
    Mission* GetMissionPointer(std::string_view missionId) const { return GetMission(missionId); }
    Chapter* GetChapter(std::string_view chapterId) const;
    bool IsMissionIdentifierValid(std::string_view missionId) const;
    bool IsChapterIdentifierValid(std::string_view chapterId) const { return GetChapter(chapterId) != nullptr; }
    void GetMissionsMatchingCriteria(std::vector<Mission*>& list,
                                     const std::function<bool(const Mission&)>& predicate) const;
    // In the order of the mission table.
    const std::vector<Mission*>* GetChapterMissions(const Chapter& chapter) const;

    // --- The player's state ---
    void ReadFromProgress();
    void WriteToProgress();
    bool HasReadFromProgress() const { return loadedFromProgress; }
    // Completes the prerequisites of every completed mission.
    void ResolveCompletedMissionTree();
    void RecursivelyCompleteMission(std::string_view missionId, bool provideRewards);

    // --- The chapter map ---
    // Re-reads the missions, settles abandoned battles, fills versus slots and places missions on pins.
    void _Update();
    void FindPossibleVisibleMissions(std::vector<SearchResult>& results);
    static int SearchResultComparator(const SearchResult& x, const SearchResult& y);
    void NotifyMissionEvent(const MissionEvent& event);
    bool IsMissionVisible(std::string_view missionId) const;
    const std::vector<Mission*>& GetVisibleMissions() const { return visibleMissions; }
    // Called by the scene each frame.
    void Update() override;

    // --- A battle ---
    void SetMissionGameStateData(Mission& mission);
    void ForceStartMission(std::string_view missionId);
    void ResetMissionUIManagerState();
    void NotifyMissionCompleted(std::string_view missionId, int playerDamageDealt, int uPlayerTurns, int uEnemyMaxHP,
                                bool bBaseMissionOnly);
    void ForceCompleteMission(Mission& mission, bool bBaseMissionOnly, bool alsoProvideRewards);
    void ForceCompleteMission(std::string_view missionId, bool bBaseMissionOnly, bool alsoProvideRewards);
    void CheckForAndLoseAbandonedMissions();

    // --- Versus ---
    void UpdatePVPMissions();
    bool HasSimilarPvpMission(const PVPBattle& battle) const;
    void ClearPVPMissionsForLeaderboard(std::string_view leaderboardGuid);
    // A battle against the opponent has moved their rating: every battle held or queued against them in the event
    // offers them at the new one, and forecasts from it.
    void UpdatePVPOpponentRating(std::string_view leaderboardGuid, std::string_view opponentGuid, int rating);
    std::string GetMissionPVPLeaderboardGuid(std::string_view missionId) const;
    // The rating of the player's best team for the event; fills `output` with it when given.
    int FillPvpEventBestServerCharacterData(std::string_view leaderboardGuid, std::vector<ServerCharacterData>* output);
    static void FillServerCharacterData(const std::vector<std::shared_ptr<CharacterProgressData>>& characters,
                                        const std::vector<std::shared_ptr<SupportProgressData>>& supports,
                                        std::vector<ServerCharacterData>& output);
    int GetBestTeamScoreForChapter(std::string_view chapterId,
                                   const std::vector<std::shared_ptr<CharacterProgressData>>& roster);

    // --- Content queries ---
    Mission* GetHeroicVariantOfNormalMission(const Mission& normal) const;
    int GetHordeWaveCount(std::string_view missionId) const;
    bool IsMissionCompleted(std::string_view missionId) const;
    bool IsMissionCompleteInContext(std::string_view missionId, std::string_view context) const;
    bool IsMissionPVP(std::string_view missionId) const;
    bool IsMissionAVA(std::string_view missionId) const;
    bool MissionEnabledSupports(std::string_view missionId) const;
    bool IsDisabledSupportSlot(std::string_view missionId, int slot) const;
    bool IsAllowedSupport(std::string_view missionId, std::string_view recruitmentGroup) const;
    bool IsLockedSupport(std::string_view missionId, std::string_view recruitmentGroup) const;
    bool IsTileTypeRestricted(std::string_view missionId, TileType type) const;
    static bool IsPuzzleModeMission(std::string_view missionId);
    bool DoesMissionAutoCloseAbilityListHoverHint(std::string_view missionId) const;
    int GetNumOfCompletedMissions() const { return numCompletedMissions; }
    int GetNumOfCompletedPrologueMissions() const { return numCompletedPrologueMissions; }

    const SerializableDictionary<HString, std::shared_ptr<Chapter>>* GetChapterTable() const;
    const SerializableDictionary<HString, std::vector<HString>>* GetChapterListTable() const;
    int GetNumArcs() const;
    std::string GetChapterOneID() const;
    const MissionManagerData::ChapterEventReplayConfig* GetTemplatedEventReplayChapterConfig(
        std::string_view templateName) const;
    static bool IsChapterLeaderboardPreview(std::string_view chapterId);
    static std::string GetChapterNameLocToken(std::string_view chapterId);
    std::vector<Chapter*> GetVisibleChaptersForArc(int arc) const;
    Chapter* GetChaptersFurthestAncestor(std::string_view chapterId) const;
    static std::string GetChapterName(const Chapter* chapter);
    std::vector<std::string> GetChapterNames() const;
    Chapter* GetChapterByName(std::string_view name) const;
    std::vector<std::string> GetChapterIDs() const;
    std::vector<std::string> GetChapterIdentifiers() const { return GetChapterIDs(); }
    static std::vector<std::string> GetAllChapterNames();
    static std::vector<std::string> GetAllChapterIDs();
    // Non-teasers first, then previews, then by position in the content.
    static bool ChapterListByTypeSorter(const Chapter& a, const Chapter& b);
    // True when it was not in the set yet.
    bool AddValidChapter(std::string_view chapterId);
    bool IsValidChapter(std::string_view chapterId) const;
    void ResetValidChapters() { validChapterNamesMap.Clear(); }

    std::string GetChapterSelectUnlockMissionIdentifier() const;
    std::string GetChapterOneFinishedMissionIdentifier() const;
    std::string GetChapterTwoFirstMissionIdentifier() const;
    std::string GetChapterThreeFirstMissionIdentifier() const;
    std::vector<HString> GetSkipOldFTUEMissionIdentifierList() const;
    std::vector<HString> GetOldFTUEFinishedMissionIdentifierList() const;
    std::string GetChapterIdentifierForTeamScoreTutorial() const;
    HString GetMissionIdentifierForTeamScoreTutorial() const;
    std::string GetOldFTUEEnableMapRecruitHeroesButtonMissionIdentifier() const;
    std::string GetOldFTUEEnableMapRosterButtonMissionIdentifier() const;
    std::string GetLastHealingTutorialMissionIdentifier() const;
    std::string GetOldFTUEPushNotificationRequestMissionIdentifier() const;
    bool IsOldFTUERetentionNotificationMissionComplete() const;
    bool IsOldFTUEComicInfoSellingMissionComplete() const;
    bool IsOldFTUENoDamageAchievementUnlockMissionComplete() const;
    bool IsOldFTUEDailyRewardMissionComplete() const;
    bool IsOldFTUEEnableComicInfoNavigationButtonsMissionComplete() const;
    bool IsOldFTUEEnableComicInfoRaiseXPButtonMissionComplete() const;
    bool IsOldFTUEEnableComicInfoJumpXPButtonMissionComplete() const;
    bool IsOldFTUEEnableComicInfoCurrencyBoostAbilityButtonsMissionComplete() const;
    bool IsOldFTUEEnableUpgradeManagementRaiseXPButtonMissionComplete() const;
    bool IsOldFTUEEnableMapRecruitHeroesButtonMissionComplete() const;
    bool IsOldFTUEEnableMapRosterButtonMissionComplete() const;

    // --- Server flags, score tags and cooldowns ---
    void OnReceiveServerVisibilityFlags(const std::vector<VisibilityFlag>& flags);
    bool IsServerVisibilityFlagActive(std::string_view name) const;
    // The window of that name that best describes the present.
    std::optional<VisibilityFlag> GetVisibilityFlag(std::string_view name) const;
    void UpdateSinglePlayerScoreVisFlagsAndTargets(const CompleteMissionScore& score);
    void ResetMissionCooldowns(const std::vector<MissionCooldown>& cooldowns);
    void UpdateMissionCooldowns(const std::vector<MissionCooldown>& cooldowns);
    // Forgets the cooldowns that are over; the earliest time when the group is free.
    DateTime GetMissionCooldownEnd(std::string_view cooldownGroup);
    // True when a flag or a cooldown changed.
    bool UpdateClockBasedTasks(DateTime now);
    void OnReceiveLeaderboards(const std::vector<std::shared_ptr<Leaderboard>>&) {}

    // --- The score of the last battle ---
    void ResetMissionScoreTracking(std::string_view missionOrLeaderboard);
    void ExpectTrackMission(std::string_view key);
    void InitializeHordeWaveEventPoints(std::string_view waveId);
    void TrackLastCompletedMissionPoints(std::string_view missionId, int points, int scoreAfterMission,
                                         int parentScoreAfterMission, int winsAfterMission, int parentWinsAfterMission,
                                         bool won);
    // The server refused the result reported for the key: nothing more comes for it, and nothing counted.
    void RefuseTrackedMissionPoints(std::string_view missionId);
    void StartWaitingForScore();
    bool HasReceivedScoreAndDelta();
    // False until the server has answered.
    bool GetReceivedScoreAndDelta(std::string_view missionId, ReceivedScore& received);
    void OnReceiveCompleteMissionScores(const std::vector<CompleteMissionScore>& scores);

    AssetReferenceOf<MissionManagerData> dataAddressable{kDataKey};

private:
    void PrepareLoadedData();
    void WriteMission(Mission& mission) const;
    void DismissWithPair(Mission& mission);
    bool FlagTask(DateTime now);
    bool CooldownTask(DateTime now);
    bool IsMetByContent(HString missionId) const;
    bool IsCompletedById(HString missionId) const;

    MissionManagerData* data = nullptr;
    AssetHandle<MissionManagerData> dataAddressableOp;
    bool isLoaded = false;
    float loadingDataProgress = 0;
    // By chapter id, in the order the chapters were first met.
    SerializableDictionary<HString, std::vector<Mission*>> chapterToMissionLink;
    std::vector<Mission*> visibleMissions;
    int numCompletedMissions = 0;
    int numCompletedPrologueMissions = 0;
    bool loadedFromProgress = false;
    OrderedSet<std::string> validChapterNamesMap;

    SerializableDictionary<std::string, std::vector<VisibilityFlag>> serverVisibilityFlags;
    SerializableDictionary<std::string, OrderedSet<std::string>> activeScoreBasedVisibilityTags;
    std::vector<MissionCooldown> missionCooldowns;
    SerializableDictionary<std::string, bool> lastVisFlagTaskStatus;
    SerializableDictionary<std::string, bool> lastCooldownTaskStatus;
    DateTime nextClockBasedTasksUpdate;

    SerializableDictionary<std::string, int> hordeWaveCompletionEventPoints;
    NoOpLatch missionPointsReceived;
    DateTime stopWaitingForPointsAfter;
    std::string trackingMissionIdentifier;
    int missionScoreDelta = 0;
    int missionScoreFinal = -1;
    int parentScoreFinal = -1;
    int missionWinsDelta = 0;
    int missionWinsFinal = -1;
    int parentWinsFinal = -1;
    bool missionPointsRefused = false;
};

}  // namespace tsr
