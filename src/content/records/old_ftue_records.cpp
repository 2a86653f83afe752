/*
 * Maps the older tutorial's records to their keys and answers the few queries on them that need
 * more than a getter. Turns and outside tasks both build on the popup script's description and add
 * their own fields to it. The queries convert a turn's stored cells to TileLocation, or pick the
 * arrow override for the current aspect ratio through one shared search. They read the records
 * without changing them, and hand back copies.
 */
#include "content/records/old_ftue_records.h"

#include <ranges>

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(MissionFTUE) {
    TSR_FIELD(missionID).Key("MissionID");
    TSR_FIELD(numberOfTimesToShowAbilityPopupWhenCharged).Key("NumberOfTimesToShowAbilityPopupWhenCharged");
    TSR_FIELD(abilityPopupTakesPrecedence).Key("AbilityPopupTakesPrecedence");
    TSR_FIELD(useOptimalMatchHint).Key("UseOptimalMatchHint");
    TSR_FIELD(numSecondsToWaitForSwapReminder).Key("NumSecondsToWaitForSwapReminder");
    TSR_FIELD(numBattlesCompletedToStopShowingSwapTimeout).Key("NumBattlesCompletedToStopShowingSwapTimeout");
    // The list holds ColorType values, and the converter is named here for its elements, as it is
    // for popupTileColors below.
    TSR_FIELD(haventMadeAnySwapsPopupTileColors).Key("HaventMadeAnySwapsPopupTileColors").With(EnumConverter());
}

// This is a running count rather than tutorial content: Reset copies the mission's number into it,
// so a later change to the MissionFTUE does not reach it until Reset is called again.
TSR_TYPE(MissionFTUEInfo) {
    TSR_FIELD(numberOfTimesLeftToShowAbilityPopupWhenCharged);
}

TSR_TYPE(HelpPopupOverride) {
    // This text is the search key of FirstOverrideFor, so it has to be spelled exactly as callers
    // pass it, such as "9:16".
    TSR_FIELD(aspectRatio).Key("AspectRatio");
    TSR_FIELD(charDialogueArrowHorzOffset).Key("DialogueArrowHorzOffset");
    TSR_FIELD(charDialogueArrowVertOffset).Key("DialogueArrowVertOffset");
    TSR_FIELD(charDialogueArrowDirectionType).Key("DialogueArrowDirectionType");
}

TSR_TYPE(OldFTUEPopupScript) {
    TSR_FIELD(movieClipName).Key("MovieClipName");
    TSR_FIELD(helpPopupType).Key("HelpPopupType");
    TSR_FIELD(helpPopupLayoutType).Key("HelpPopupLayoutType");
    TSR_FIELD(popupHideDone).Key("PopupHideDone");
    TSR_FIELD(popupHideDialogue).Key("PopupHideDialogue");
    TSR_FIELD(validInputBindings).Key("ValidInputBindings");
    TSR_FIELD(validInputVerticalButtonMCName).Key("ValidInputVerticalButtonMCName");
    TSR_FIELD(validInputWidescreenButtonMCName).Key("ValidInputWidescreenButtonMCName");
    TSR_FIELD(validInputButtonType).Key("ValidInputButtonType");
    TSR_FIELD(validInputWaitUntilVisible).Key("ValidInputWaitUntilVisible");
    TSR_FIELD(validInputRefreshLockedArea).Key("ValidInputRefreshLockedArea");
    TSR_FIELD(validInputDisableAfterwards).Key("ValidInputDisableAfterwards");
    TSR_FIELD(blockBackgroundInput).Key("BlockBackgroundInput");
    // From here on the keys drop the "charDialogue" or "char" that the members start with, so a
    // key cannot be derived from its member's name.
    TSR_FIELD(charDialoguePortraitType).Key("PortraitType");
    TSR_FIELD(charDialoguePortraitLayoutType).Key("PortraitLayoutType");
    TSR_FIELD(charDialogueDialogueLayoutType).Key("DialogueLayoutType");
    TSR_FIELD(charDialogueArrowType).Key("DialogueArrowType");
    TSR_FIELD(charDialogueArrowDirectionType).Key("DialogueArrowDirectionType");
    TSR_FIELD(charDialogueLines).Key("DialogueLines");
    TSR_FIELD(helpPopupOverrides).Key("HelpPopupOverrides");
    TSR_FIELD(analyticsMessage).Key("AnalyticsMessage");
    TSR_FIELD(enableInputAtThisPoint).Key("EnableInputAtThisPoint");
    TSR_FIELD(disableInputAtThisPoint).Key("DisableInputAtThisPoint");
    TSR_FIELD(verticalLayoutOnly).Key("VerticalLayoutOnly");
}

// Naming the base brings in the popup script's fields, so a turn also has keys such as
// "DialogueLines" and "HelpPopupOverrides". Only what a turn adds is listed here, and a key added
// to either list must not clash with the other.
TSR_TYPE(MissionFTUETurn, OldFTUEPopupScript) {
    TSR_FIELD(turn).Key("Turn");
    TSR_FIELD(extraTurn).Key("ExtraTurn");
    TSR_FIELD(blockNonGameboardInput).Key("BlockNonGameboardInput");
    TSR_FIELD(advanceExtraTurnOnPopupDone).Key("AdvanceExtraTurnOnPopupDone");
    TSR_FIELD(disableTileInfoPanel).Key("DisableTileInfoPanel");
    TSR_FIELD(popupTileColors).Key("PopupTileColors").With(EnumConverter());
    TSR_FIELD(validLocs).Key("ValidLocs");
    TSR_FIELD(charDialogueArrowTileLoc).Key("DialogueArrowTileLoc");
    // The keys of this group leave out the "Action" of the member names:
    // closePopupOnActionSwapMade is "ClosePopupOnSwapMade".
    TSR_FIELD(closePopupOnActionOpenedTileInfoPanel).Key("ClosePopupOnOpenedTileInfoPanel");
    TSR_FIELD(closePopupOnActionClosedTileInfoPanel).Key("ClosePopupOnClosedTileInfoPanel");
    TSR_FIELD(closePopupOnActionOpenedAbilityMenu).Key("ClosePopupOnOpenedAbilityMenu");
    TSR_FIELD(closePopupOnActionClosedAbilityMenu).Key("ClosePopupOnClosedAbilityMenu");
    TSR_FIELD(closePopupOnActionAbilityFire).Key("ClosePopupOnAbilityFire");
    TSR_FIELD(closePopupOnActionSwapMade).Key("ClosePopupOnSwapMade");
    TSR_FIELD(closePopupOnActionIllegalSwapMade).Key("ClosePopupOnIllegalSwapMade");
    TSR_FIELD(closePopupOnActionSelectedTile).Key("ClosePopupOnSelectedTile");
    TSR_FIELD(startingAPValues).Key("StartingAPValues");
    TSR_FIELD(useImages).Key("UseImages");
    TSR_FIELD(moveHintOverride).Key("MoveHintOverride");
    TSR_FIELD(enableCharacterInfoPanelInputAtThisPoint).Key("EnableCharacterInfoPanelInputAtThisPoint");
    TSR_FIELD(disableCharacterInfoPanelInputAtThisPoint).Key("DisableCharacterInfoPanelInputAtThisPoint");
}

TSR_TYPE(OutsideFTUEEvent) {
    TSR_FIELD(taskID).Key("Task");
    TSR_FIELD(flagsShowIfSet).Key("FlagsShowIfSet");
    TSR_FIELD(flagsShowIfNotSet).Key("FlagsShowIfNotSet");
    TSR_FIELD(missionsShowIfCompleted).Key("MissionsShowIfCompleted");
    TSR_FIELD(missionsShowIfNotCompleted).Key("MissionsShowIfNotCompleted");
    TSR_FIELD(requireEligibleForSupportTutorial).Key("RequireEligibleForSupportTutorial");
}

// Shares the popup script's fields with MissionFTUETurn through the same base, so a change to that
// base's keys affects both kinds of record.
TSR_TYPE(OutsideFTUETask, OldFTUEPopupScript) {
    // The ID and the event type are no part of the stored task; they have to be filled in after it
    // is loaded, and until then eventType is None.
    TSR_FIELD(ID).NotStored();
    TSR_FIELD(eventType).NotStored();
    TSR_FIELD(validInputForceTrigger).Key("ValidInputForceTrigger");
    TSR_FIELD(nextTask).Key("NextTask");
    TSR_FIELD(flagsToSet).Key("SetFlags");
    TSR_FIELD(saveStateAtThisPoint).Key("SaveStateAtThisPoint");
    TSR_FIELD(finishFTUEAtThisPoint).Key("FinishFTUEAtThisPoint");
    TSR_FIELD(enableBackButtonAtThisPoint).Key("EnableBackButtonAtThisPoint");
    TSR_FIELD(disableBackButtonAtThisPoint).Key("DisableBackButtonAtThisPoint");
    TSR_FIELD(enableManualScrollingAtThisPoint).Key("EnableManualScrollingAtThisPoint");
    TSR_FIELD(disableManualScrollingAtThisPoint).Key("DisableManualScrollingAtThisPoint");
    TSR_FIELD(ignoreFinishedFTUE).Key("IgnoreFinishedFTUE");
    TSR_FIELD(optionsButtonState).Key("OptionsButtonState");
    TSR_FIELD(sortUnrestrictedUnequippedSupportToFront).Key("SortUnrestrictedUnequippedSupportToFront");
    TSR_FIELD(startRosterWithThreeStarFilter).Key("StartRosterWithThreeStarFilter");
    TSR_FIELD(setSupportTutorialStarted).Key("SetSupportTutorialStarted");
    TSR_FIELD(supportTutorialGiveFirstBatchOfSupports).Key("SupportTutorialGiveFirstBatchOfSupports");
    TSR_FIELD(supportTutorialGiveSecondBatchOfSupports).Key("SupportTutorialGiveSecondBatchOfSupports");
    TSR_FIELD(setSupportTutorialFinished).Key("SetSupportTutorialFinished");
    TSR_FIELD(supportToCompleteCooldownFor).Key("SupportToCompleteCooldownFor");
}

namespace {

// Returns the first entry whose aspect ratio equals the text exactly, or null when none does or
// the list is empty. With two entries for "16:9" the earlier one wins, so order matters. The
// pointer leads into the caller's vector and lasts only while that vector is left unchanged; both
// callers copy the entry at once.
const HelpPopupOverride* FirstOverrideFor(const std::vector<HelpPopupOverride>& overrides,
                                          std::string_view aspectRatio) {
    for (const HelpPopupOverride& candidate : overrides) {
        if (candidate.aspectRatio.ToString() == aspectRatio) {
            return &candidate;
        }
    }
    return nullptr;
}

}  // namespace

// Keeps the order and any duplicates of validLocs, and does not check the cells against the
// board's size. Changing the returned list leaves the turn as it was.
std::vector<TileLocation> MissionFTUETurn::GetOldFTUEValidLocs() const {
    std::vector<TileLocation> cells;
    cells.reserve(validLocs.size());
    for (const Vec2i cell : validLocs) {
        cells.emplace_back(cell);
    }
    return cells;
}

// Because it appends, a list of 2 cells and a hint of 3 give 5, and a second call with the same
// list gives 8. Callers that reuse a list must clear it first.
void MissionFTUETurn::GetOldFTUEMoveHintOverride(std::vector<TileLocation>& convLocations) const {
    for (const Vec2i cell : moveHintOverride) {
        convLocations.emplace_back(cell);
    }
}

std::vector<TileLocation> MissionFTUETurn::GetOldFTUEMoveHintOverride() const {
    std::vector<TileLocation> cells;
    // Starting from an empty list makes the appending overload yield exactly the hint's cells, or
    // none when the turn has no hint.
    GetOldFTUEMoveHintOverride(cells);
    return cells;
}

bool MissionFTUETurn::FindMatchingHelpPopupOverride(std::string_view sAspectRatio,
                                                    HelpPopupOverride& popupOverride) const {
    // Cleared before the search, so that a miss leaves zero offsets and direction None instead of
    // what an earlier popup put in a reused record.
    popupOverride = {};
    const HelpPopupOverride* found = FirstOverrideFor(helpPopupOverrides, sAspectRatio);
    if (found) {
        popupOverride = *found;
    }
    return found != nullptr;
}

// Unlike the turn's version, this does not clear the record first. If it arrives with a horizontal
// offset of 12 and nothing matches, it still holds 12, so the result must be checked before the
// record is used.
bool OutsideFTUETask::FindMatchingHelpPopupOverride(std::string_view sAspectRatio,
                                                    HelpPopupOverride& popupOverride) const {
    const HelpPopupOverride* found = FirstOverrideFor(helpPopupOverrides, sAspectRatio);
    if (found) {
        popupOverride = *found;
    }
    return found != nullptr;
}

}  // namespace tsr
