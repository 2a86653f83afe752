#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/records/action_point_value.h"
#include "content/records/color_type.h"
#include "content/records/help_popup_types.h"
#include "content/records/tile_location.h"
#include "content/services/forced_buttons.h"
#include "core/ids/hstring.h"
#include "engine/base/math.h"

namespace tsr {

// The older tutorial of one mission.
class MissionFTUE {
public:
    const std::string& GetMissionID() const { return missionID.ToString(); }
    int GetNumberOfTimesToShowAbilityPopupWhenCharged() const { return numberOfTimesToShowAbilityPopupWhenCharged; }
    bool DoesAbilityPopupTakePrecedence() const { return abilityPopupTakesPrecedence; }
    bool UseOptimalMatchHint() const { return useOptimalMatchHint; }
    int GetNumSecondsToWaitForSwapReminder() const { return numSecondsToWaitForSwapReminder; }
    int GetNumBattlesCompletedToStopShowingSwapTimeout() const { return numBattlesCompletedToStopShowingSwapTimeout; }
    const std::vector<ColorType>& GetHaventMadeAnySwapsPopupTileColors() const {
        return haventMadeAnySwapsPopupTileColors;
    }

    HString missionID;
    int numberOfTimesToShowAbilityPopupWhenCharged = 0;
    bool abilityPopupTakesPrecedence = false;
    bool useOptimalMatchHint = false;
    // Seconds without a match before the swap reminder opens; negative: never.
    int numSecondsToWaitForSwapReminder = -1;
    // The reminder opens only while the player's completed battles do not exceed this.
    int numBattlesCompletedToStopShowingSwapTimeout = -1;
    std::vector<ColorType> haventMadeAnySwapsPopupTileColors;
};

// How often the mission's tutorial still opens the ability popup when an ability is charged.
class MissionFTUEInfo {
public:
    MissionFTUEInfo() = default;
    explicit MissionFTUEInfo(const MissionFTUE& mission) { Reset(mission); }

    void Reset(const MissionFTUE& mission) {
        numberOfTimesLeftToShowAbilityPopupWhenCharged = mission.numberOfTimesToShowAbilityPopupWhenCharged;
    }

    int numberOfTimesLeftToShowAbilityPopupWhenCharged = 0;
};

// Moves a dialogue's arrow on screens of one aspect ratio ("9:16" or "16:9").
struct HelpPopupOverride {
    HString aspectRatio;
    int charDialogueArrowHorzOffset = 0;
    int charDialogueArrowVertOffset = 0;
    CharacterDialogueArrowDirection charDialogueArrowDirectionType = CharacterDialogueArrowDirection::None;
};

// What a popup of the older tutorial shows and what it lets the player press meanwhile: the part that its scripted
// turns and its tasks outside battle share.
class OldFTUEPopupScript {
public:
    const std::string& GetPopupMovieClipName() const { return movieClipName.ToString(); }
    HelpPopupType GetHelpPopupType() const { return helpPopupType; }
    HelpPopupLayout GetHelpPopupLayoutType() const { return helpPopupLayoutType; }
    bool DoesPopupHideDone() const { return popupHideDone; }
    bool DoesPopupHideDialogue() const { return popupHideDialogue; }
    const std::vector<HString>& GetValidInputBindings() const { return validInputBindings; }
    const std::string& GetValidInputVerticalButtonMCName() const { return validInputVerticalButtonMCName.ToString(); }
    const std::string& GetValidInputWidescreenButtonMCName() const {
        return validInputWidescreenButtonMCName.ToString();
    }
    ForcedButtonType GetValidInputButtonType() const { return validInputButtonType; }
    bool GetDoesValidInputWaitUntilVisible() const { return validInputWaitUntilVisible; }
    bool GetDoesValidInputRefreshLockedArea() const { return validInputRefreshLockedArea; }
    bool GetDoesValidInputDisableAfterwards() const { return validInputDisableAfterwards; }
    bool GetDoesBlockBackgroundInput() const { return blockBackgroundInput; }
    CharacterDialoguePortrait GetCharDialoguePortraitType() const { return charDialoguePortraitType; }
    CharacterDialoguePortraitLayouts GetCharDialoguePortraitLayoutType() const {
        return charDialoguePortraitLayoutType;
    }
    CharacterDialogueDialogueLayouts GetCharDialogueDialogueLayoutType() const {
        return charDialogueDialogueLayoutType;
    }
    CharacterDialogueArrow GetCharDialogueArrowType() const { return charDialogueArrowType; }
    CharacterDialogueArrowDirection GetCharDialogueArrowDirectionType() const { return charDialogueArrowDirectionType; }
    const std::vector<HString>& GetCharDialogueLines() const { return charDialogueLines; }
    const std::vector<HelpPopupOverride>& GetHelpPopupOverrides() const { return helpPopupOverrides; }
    const std::string& GetAnalyticsMessage() const { return analyticsMessage.ToString(); }
    bool ShouldEnableInputAtThisPoint() const { return enableInputAtThisPoint; }
    bool ShouldDisableInputAtThisPoint() const { return disableInputAtThisPoint; }
    bool OnlyApplyInVerticalLayout() const { return verticalLayoutOnly; }

    HString movieClipName;
    HelpPopupType helpPopupType = HelpPopupType::None;
    HelpPopupLayout helpPopupLayoutType = HelpPopupLayout::None;
    bool popupHideDone = false;
    bool popupHideDialogue = false;
    std::vector<HString> validInputBindings;
    HString validInputVerticalButtonMCName;
    HString validInputWidescreenButtonMCName;
    ForcedButtonType validInputButtonType = ForcedButtonType::None;
    bool validInputWaitUntilVisible = false;
    bool validInputRefreshLockedArea = false;
    bool validInputDisableAfterwards = false;
    bool blockBackgroundInput = false;
    CharacterDialoguePortrait charDialoguePortraitType = CharacterDialoguePortrait::None;
    CharacterDialoguePortraitLayouts charDialoguePortraitLayoutType = CharacterDialoguePortraitLayouts::None;
    CharacterDialogueDialogueLayouts charDialogueDialogueLayoutType = CharacterDialogueDialogueLayouts::None;
    CharacterDialogueArrow charDialogueArrowType = CharacterDialogueArrow::None;
    CharacterDialogueArrowDirection charDialogueArrowDirectionType = CharacterDialogueArrowDirection::None;
    std::vector<HString> charDialogueLines;
    std::vector<HelpPopupOverride> helpPopupOverrides;
    HString analyticsMessage;
    bool enableInputAtThisPoint = false;
    bool disableInputAtThisPoint = false;
    // Never on a wide screen.
    bool verticalLayoutOnly = false;
};

// One scripted turn of a mission's older tutorial: the cells that a swap must touch, the hint, the AP it starts
// with, and the popup that it opens and what closes that popup.
class MissionFTUETurn : public OldFTUEPopupScript {
public:
    int GetTurn() const { return turn; }
    int GetExtraTurn() const { return extraTurn; }
    bool BlockNonGameboardInput() const { return blockNonGameboardInput; }
    bool DoesAdvanceExtraTurnOnPopupDone() const { return advanceExtraTurnOnPopupDone; }
    bool DoesDisableTileInfoPanel() const { return disableTileInfoPanel; }
    const std::vector<ColorType>& GetPopupTileColors() const { return popupTileColors; }
    Vec2i GetCharDialogueArrowTileLocation() const { return charDialogueArrowTileLoc; }
    bool WillClosePopupOnActionOpenedTileInfoPanel() const { return closePopupOnActionOpenedTileInfoPanel; }
    bool WillClosePopupOnActionClosedTileInfoPanel() const { return closePopupOnActionClosedTileInfoPanel; }
    bool WillClosePopupOnActionOpenedAbilityMenu() const { return closePopupOnActionOpenedAbilityMenu; }
    bool WillClosePopupOnActionClosedAbilityMenu() const { return closePopupOnActionClosedAbilityMenu; }
    bool WillClosePopupOnActionAbilityFire() const { return closePopupOnActionAbilityFire; }
    bool WillClosePopupOnActionSwapMade() const { return closePopupOnActionSwapMade; }
    bool WillClosePopupOnActionIllegalSwapMade() const { return closePopupOnActionIllegalSwapMade; }
    bool WillClosePopupOnActionSelectedTile() const { return closePopupOnActionSelectedTile; }
    const std::vector<ActionPointValue>& GetStartingAPValues() const { return startingAPValues; }
    bool UseImages() const { return useImages; }
    bool ShouldEnableCharacterInfoPanelInputAtThisPoint() const { return enableCharacterInfoPanelInputAtThisPoint; }
    bool ShouldDisableCharacterInfoPanelInputAtThisPoint() const { return disableCharacterInfoPanelInputAtThisPoint; }

    // What the help popups change on a turn that they build themselves.
    void SetHelpPopupType(HelpPopupType eType) { helpPopupType = eType; }
    void SetBlockNonGameboardInput(bool bBlock) { blockNonGameboardInput = bBlock; }
    void SetHelpPopupLayoutType(HelpPopupLayout eLayout) { helpPopupLayoutType = eLayout; }
    void SetDoesPopupHideDone(bool bHideDone) { popupHideDone = bHideDone; }
    void SetPopupTileColors(const std::vector<ColorType>& vColors) { popupTileColors = vColors; }
    void SetDoesValidInputDisableAfterwards(bool bDisable) { validInputDisableAfterwards = bDisable; }

    // A new list, one cell per (column, row) of `validLocs`; empty when the turn restricts nothing.
    std::vector<TileLocation> GetOldFTUEValidLocs() const;
    // Appends the hint's cells to the list, which it does not clear.
    void GetOldFTUEMoveHintOverride(std::vector<TileLocation>& convLocations) const;
    std::vector<TileLocation> GetOldFTUEMoveHintOverride() const;
    // Starts from a record of zeros; true, with the first override of that aspect ratio copied, when there is one.
    bool FindMatchingHelpPopupOverride(std::string_view sAspectRatio, HelpPopupOverride& popupOverride) const;

    int turn = 0;
    int extraTurn = 0;
    bool blockNonGameboardInput = false;
    bool advanceExtraTurnOnPopupDone = false;
    bool disableTileInfoPanel = false;
    std::vector<ColorType> popupTileColors;
    std::vector<Vec2i> validLocs;
    Vec2i charDialogueArrowTileLoc{};
    bool closePopupOnActionOpenedTileInfoPanel = false;
    bool closePopupOnActionClosedTileInfoPanel = false;
    bool closePopupOnActionOpenedAbilityMenu = false;
    bool closePopupOnActionClosedAbilityMenu = false;
    bool closePopupOnActionAbilityFire = false;
    bool closePopupOnActionSwapMade = false;
    bool closePopupOnActionIllegalSwapMade = false;
    bool closePopupOnActionSelectedTile = false;
    std::vector<ActionPointValue> startingAPValues;
    bool useImages = false;
    std::vector<Vec2i> moveHintOverride;
    bool enableCharacterInfoPanelInputAtThisPoint = false;
    bool disableCharacterInfoPanelInputAtThisPoint = false;
};

// One entry of the older tutorial's list for a screen event: the task that it may start, and the saved flags and
// completed missions that it waits for.
class OutsideFTUEEvent {
public:
    const std::string& GetTaskID() const { return taskID.ToString(); }
    const std::vector<HString>& GetFlagsShowIfSet() const { return flagsShowIfSet; }
    const std::vector<HString>& GetFlagsShowIfNotSet() const { return flagsShowIfNotSet; }
    const std::vector<HString>& GetMissionsShowIfCompleted() const { return missionsShowIfCompleted; }
    const std::vector<HString>& GetMissionsShowIfNotCompleted() const { return missionsShowIfNotCompleted; }
    bool GetRequireEligibleForSupportTutorial() const { return requireEligibleForSupportTutorial; }

    HString taskID;
    std::vector<HString> flagsShowIfSet;
    std::vector<HString> flagsShowIfNotSet;
    std::vector<HString> missionsShowIfCompleted;
    std::vector<HString> missionsShowIfNotCompleted;
    bool requireEligibleForSupportTutorial = false;
};

// A moment of the older tutorial outside of battle: the character's dialogue that it opens, the button that it lets
// the player press, the task that follows, and what it changes in the saved progress.
class OutsideFTUETask : public OldFTUEPopupScript {
public:
    const std::string& GetID() const { return ID.ToString(); }
    FTUEEventType GetEventType() const { return eventType; }
    void SetEventType(FTUEEventType eEvent) { eventType = eEvent; }
    const std::string& GetValidInputForceTrigger() const { return validInputForceTrigger.ToString(); }
    const std::string& GetNextTask() const { return nextTask.ToString(); }
    const std::vector<HString>& GetFlagsToSet() const { return flagsToSet; }
    bool ShouldSaveStateAtThisPoint() const { return saveStateAtThisPoint; }
    bool ShouldFinishFTUEAtThisPoint() const { return finishFTUEAtThisPoint; }
    bool ShouldEnableBackButtonAtThisPoint() const { return enableBackButtonAtThisPoint; }
    bool ShouldDisableBackButtonAtThisPoint() const { return disableBackButtonAtThisPoint; }
    bool ShouldEnableManualScrollingAtThisPoint() const { return enableManualScrollingAtThisPoint; }
    bool ShouldDisableManualScrollingAtThisPoint() const { return disableManualScrollingAtThisPoint; }
    bool ShouldIgnoreFinishedFTUE() const { return ignoreFinishedFTUE; }
    HelpPopupOptionsButtonState GetDesiredOptionsButtonState() const { return optionsButtonState; }
    bool ShouldSortUnrestrictedUnequippedSupportToFront() const { return sortUnrestrictedUnequippedSupportToFront; }
    bool ShouldStartRosterWithThreeStarFilter() const { return startRosterWithThreeStarFilter; }
    bool ShouldSetSupportTutorialStarted() const { return setSupportTutorialStarted; }
    bool ShouldSupportTutorialGiveFirstBatchOfSupports() const { return supportTutorialGiveFirstBatchOfSupports; }
    bool ShouldSupportTutorialGiveSecondBatchOfSupports() const { return supportTutorialGiveSecondBatchOfSupports; }
    bool ShouldSetSupportTutorialFinished() const { return setSupportTutorialFinished; }
    const std::string& GetSupportToCompleteCooldownFor() const { return supportToCompleteCooldownFor.ToString(); }
    // True, with the first override of that aspect ratio copied, when there is one; otherwise the record keeps what
    // it held.
    bool FindMatchingHelpPopupOverride(std::string_view sAspectRatio, HelpPopupOverride& popupOverride) const;

    // Derived from its key in the tutorial's table.
    HString ID;
    // Stamped by the screen event that spawns it.
    FTUEEventType eventType = FTUEEventType::None;
    HString validInputForceTrigger;
    HString nextTask;
    std::vector<HString> flagsToSet;
    bool saveStateAtThisPoint = false;
    bool finishFTUEAtThisPoint = false;
    bool enableBackButtonAtThisPoint = false;
    bool disableBackButtonAtThisPoint = false;
    bool enableManualScrollingAtThisPoint = false;
    bool disableManualScrollingAtThisPoint = false;
    bool ignoreFinishedFTUE = false;
    HelpPopupOptionsButtonState optionsButtonState = HelpPopupOptionsButtonState::Derived;
    bool sortUnrestrictedUnequippedSupportToFront = false;
    bool startRosterWithThreeStarFilter = false;
    bool setSupportTutorialStarted = false;
    bool supportTutorialGiveFirstBatchOfSupports = false;
    bool supportTutorialGiveSecondBatchOfSupports = false;
    bool setSupportTutorialFinished = false;
    HString supportToCompleteCooldownFor;
};

}  // namespace tsr
