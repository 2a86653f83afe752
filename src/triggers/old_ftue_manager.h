#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/components/manager_behaviour.h"
#include "triggers/old_ftue_records.h"

namespace tsr {

struct OldFTUESettingsData;
enum class ColorType;

// Runs the older tutorial, which scripts the turns of the first missions and paces the battle's help popups.
class OldFTUEManager : public ManagerBehaviour<OldFTUEManager> {
public:
    // Slots of a battle team.
    static constexpr int kcMaxTeamChars = 3;

    // Null while the scene has none.
    static OldFTUEManager* GetInstance();

    // Null for a mission without a tutorial.
    const MissionFTUE* GetMissionFTUEPointer(std::string_view missionId) const;
    // Null for a mission without a counter.
    MissionFTUEInfo* GetMissionFTUEInfoPointer(std::string_view missionId) const;
    // Appends, and answers whether the list holds anything.
    bool GetMissionFTUETurns(std::string_view missionId, int turn, int extraTurn,
                             std::vector<const MissionFTUETurn*>& turns) const;
    void OnPlayerTurnStarted(int turn, int extraTurn);
    bool IsFTUEFinished() const;
    void OnMissionStarted(std::string_view missionId);
    void OnMissionCompleted();
    const std::string& GetCurrentMission() const { return currentMission; }
    void ClearLockedButton();
    bool IsTeamUpSelectionEnabled() const { return IsFTUEFinished(); }
    bool IsCharacterInfoPanelInputEnabled() const { return characterInfoPanelInputEnabled; }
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

    void OnPlayerDataLoaded();
    void OnChapterOneCompleted();
    bool HasCompleted2014FTUEMissions() const;
    bool HasCompletedFirstMission() const;
    void SaveMigrationFrom2014SkipFTUE();

private:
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
