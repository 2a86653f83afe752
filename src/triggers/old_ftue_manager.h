#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/rules/battle_tutorial.h"
#include "content/records/old_ftue_records.h"
#include "content/records/tutorial_records.h"
#include "core/components/manager_behaviour.h"
#include "engine/base/math.h"

namespace tsr {

class Mission;
struct OldFTUESettingsData;
enum class ColorType;

// Runs the older tutorial, which scripts the turns of the first missions and paces the battle's help popups. It answers
// what the battle asks of the tutorial.
class OldFTUEManager : public ManagerBehaviour<OldFTUEManager>, public BattleTutorial {
public:
    // Slots of a battle team.
    static constexpr int kcMaxTeamChars = 3;
    // The starter hero, whom a save migrated from the older scheme receives.
    static constexpr std::string_view ksFirstFTUECharacter = "Brannoch";
    static constexpr std::string_view ksFirstFTUECharacterRG = "Brannoch";

    // Null while the scene has none.
    static OldFTUEManager* GetInstance();

    // Null for a mission without a tutorial.
    const MissionFTUE* GetMissionFTUEPointer(std::string_view missionId) const override;
    const MissionFTUE* GetMissionFTUE(std::string_view missionId) const { return GetMissionFTUEPointer(missionId); }
    // Null for a mission without a counter.
    MissionFTUEInfo* GetMissionFTUEInfoPointer(std::string_view missionId) const;
    // Appends, and answers whether the list holds anything.
    bool GetMissionFTUETurns(std::string_view missionId, int turn, int extraTurn,
                             std::vector<const MissionFTUETurn*>& turns) const override;
    void OnPlayerTurnStarted(int turn, int extraTurn) override;
    bool IsFTUEFinished() const override;
    bool IsBackButtonEnabled() const;
    bool IsManualScrollingEnabled() const;
    // Whether the tutorial's mission goes straight on without the chapter map.
    static bool DoesTutorialMissionSkipMetagameMap(const Mission& mission);
    void OnMissionStarted(std::string_view missionId) override;
    void OnMissionCompleted() override;
    const std::string& GetCurrentMission() const { return currentMission; }
    void ClearLockedButton();
    bool IsTeamUpSelectionEnabled() const { return IsFTUEFinished(); }
    bool IsCharacterInfoPanelInputEnabled() const override { return characterInfoPanelInputEnabled; }
    void UnlockCharacterInfoPanelInput() { characterInfoPanelInputEnabled = true; }
    bool IsFTUEInputBlockingSuppressed() const { return false; }
    void UnlockInputAll() { locksPlaced = 0; }
    void LockInputIncrement();
    void UnlockInputIncrement() { --locksPlaced; }

    // Thresholds of the battle's help; -1 or false while the older tutorial is off.
    int GetHaventUsedTeamUpAbilitiesInThisManyBattlesAndIfChargedTeamUpAbilityThenShowPopup() const;
    int GetHaventMadeAnySwapsAndIfThisManySecondsElapsesThenShowPopup() const;
    int GetNumBattlesCompletedToStopShowingSwapTimeout() const;
    int GetIfIMakeThisManyIllegalSwapsInARowThenShowPopup() const;
    int GetOpenedComicInfoThisManyTimesWithoutViewingDetailsAndIfIOpenAnotherComicThenShowPopup() const;
    bool ShouldShowTIPHelp(int timesShown) const;
    bool CheckIfThisManyCountdownTilesHaveBeenCreatedThenShowPopup(int count) const;
    bool CheckIfThisManyCountdownTilesHaveBeenCreatedThenShowMoreHelpPopup(int count) const;
    bool ShowHeroStrikeTileHelp(int count) const;
    bool ShowHeroProtectTileHelp(int count) const;
    bool ShowHeroWebTileHelp(int count) const;
    bool ShowHeroDamageOverTimeTileHelp(int count) const;
    bool ShowHeroCritTileHelp(int count) const;
    bool ShowEnemyStrikeTileHelp(int count) const;
    bool ShowEnemyProtectTileHelp(int count) const;
    bool ShowEnemyWebTileHelp(int count) const;
    bool ShowEnemyDamageOverTimeTileHelp(int count) const;
    bool ShouldShowDisplayedHealButtonTutorial() const;
    // These answer from the settings whether or not the older tutorial is on.
    int GetMaxNumberOfMissionsToShowAbilityTutorialsSequence() const;
    const std::vector<int>& GetAbilityTutorialsSequence() const;
    const std::vector<HString>& GetMissionsWithForcedAbilityTutorialSequence() const;
    int GetHaventUsedAbilitiesInThisManyBattlesAndIfIChargeAnAbilityThenShowAbilityTutorialsSequence() const;
    const std::vector<ColorType>& GetIllegalSwapsPopupTileColors() const;
    // Answered from the settings' own list of the reminder's colours.
    const std::vector<ColorType>& GetHaventMadeAnySwapsPopupTileColors() const;
    int GetCompletedThisManyBattlesAndWhenBattleStartsThenShowTeamUpTilesPopup() const { return 0; }

    bool characterInfoPanelInputEnabled = false;
    // Input locks placed by the tutorial's tasks and the help popups.
    int locksPlaced = 0;

    // At load, in this order: before the missions read their progress, after the chapters are restored, when
    // chapter one is done, and for a save that finished the older scheme's missions but not the first one.
    void OnPlayerDataLoaded();
    void OnChapterOneCompleted();
    bool HasCompleted2014FTUEMissions() const;
    bool HasCompletedFirstMission() const;
    void SaveMigrationFrom2014SkipFTUE();

    // Screens report their moments; true when a task opened a popup.
    bool OnScreenEvent(FTUEEventType eventType);
    bool SpawnOutsideFTUETask(std::string_view taskId);
    bool SpawnOutsideFTUETask(OutsideFTUETask& task);
    bool SpawnMatchingOutsideFTUETasks(FTUEEventType eventType);
    // Appends the settings' own tasks that the event may start; true when the list holds any.
    bool GetMatchingOutsideFTUETasks(FTUEEventType eventType, std::vector<OutsideFTUETask*>& tasks) const;
    // Null for an id that names no task.
    OutsideFTUETask* GetOutsideFTUETask(std::string_view taskId) const;
    // Gives a player whose team is empty a team member.
    void CheckRosterStatus();
    void FinishFTUE();
    void ResetFTUEToLastCheckpoint();
    void UnlockUI();
    void SaveStateData();
    void CheckFTUEStatus() {}
    std::optional<Rect> GetCachedButtonRectangle() const { return std::nullopt; }
    void ClearCachedButtonRectangle() {}
    void PrintMatchedSpawnedTasks() const {}
    void PrintIndependentlySpawnedTask() const {}

    // The saved progress, shared with the player record; null until the record has loaded.
    mutable std::shared_ptr<OldFTUEProgressSaveData> FTUEProgress;

private:
    // The saved progress, taken from the record when it was not yet.
    OldFTUEProgressSaveData& Progress() const;
    // Stores the progress in the record.
    void StoreProgress() const;

    static bool IsEnabled();
    static const OldFTUESettingsData& data();

    std::string currentMission;
    std::string currentValidInputButtonMCName;
    std::string currentValidInputForceTrigger;
    bool shouldWaitUntilVisible = false;
    bool shouldRefreshLockedButtonArea = false;
    bool shouldDisableInputAfterwards = false;
    bool unlockOnRelease = true;
};

}  // namespace tsr
