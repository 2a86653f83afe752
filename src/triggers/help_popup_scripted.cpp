// The help popups that the older tutorial scripts: those of a mission's turns, the characters' dialogue of its tasks
// outside battle, and the explanation of the heal button.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "comics/comic.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/old_ftue_records.h"
#include "content/services/forced_buttons.h"
#include "core/display/aspect_ratio_util.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "triggers/help_popup_manager.h"
#include "triggers/old_ftue_manager.h"

namespace tsr {

namespace {

// What a scripted turn and a task fill alike: the layout, the speaker and the lines, the one button allowed.
void FillFromScript(HelpPopupInfo& popup, const OldFTUEPopupScript& script, const HelpPopupOverride& arrow,
                    bool allowWaiting) {
    // Read once for the whole popup; it decides below which of the script's two button names is
    // used, so a popup filled in one layout keeps that layout's button.
    const bool wide = AspectRatioUtil::CurrentAspectRatioIsWidescreen();
    popup.restrictTiles = false;
    popup.hideDone = script.DoesPopupHideDone();
    popup.hideDialogue = script.DoesPopupHideDialogue();
    popup.movieClipName = script.GetPopupMovieClipName();
    popup.layout = script.GetHelpPopupLayoutType();
    popup.charDialoguePortraitType = script.GetCharDialoguePortraitType();
    popup.charDialoguePortraitLayoutType = script.GetCharDialoguePortraitLayoutType();
    popup.charDialogueDialogueLayoutType = script.GetCharDialogueDialogueLayoutType();
    popup.charDialogueArrowType = script.GetCharDialogueArrowType();
    popup.charDialogueArrowDirectionType = script.GetCharDialogueArrowDirectionType();
    // The offsets come from the override alone, while the direction set just above comes from the
    // script and gives way only when the override names one. An override of None therefore keeps
    // the script's direction but still supplies the offsets.
    popup.charDialogueArrowHorzOffset = arrow.charDialogueArrowHorzOffset;
    popup.charDialogueArrowVertOffset = arrow.charDialogueArrowVertOffset;
    if (arrow.charDialogueArrowDirectionType != CharacterDialogueArrowDirection::None) {
        popup.charDialogueArrowDirectionType = arrow.charDialogueArrowDirectionType;
    }
    const std::vector<HString>& lines = script.GetCharDialogueLines();
    // Bounded by both sizes, so neither container is read or written past its end. With five
    // script lines and room for three, the last two are dropped; with fewer lines than room, the
    // remaining slots keep what the popup already held.
    for (size_t line = 0; line < std::min(lines.size(), popup.charDialogueLines.size()); ++line) {
        popup.charDialogueLines[line] = lines[line].ToString();
    }
    popup.validButtonInputForPopup = script.GetValidInputBindings();
    popup.validButtonMCName =
        wide ? script.GetValidInputWidescreenButtonMCName() : script.GetValidInputVerticalButtonMCName();
    popup.waitUntilVisible = script.GetDoesValidInputWaitUntilVisible();
    popup.refreshLockedArea = script.GetDoesValidInputRefreshLockedArea();
    popup.disableInputAfterwards = script.GetDoesValidInputDisableAfterwards();
    popup.blockBackgroundInput = script.GetDoesBlockBackgroundInput();
    popup.waitForOpportunityToLaunch = allowWaiting;
}

}  // namespace

// Only queues popups, in the order in which the tutorial lists the turns; opening them is left to
// ShowQueuedPopupHelp. Without a tutorial manager, or when the lookup finds nothing for this turn
// and extra turn, the queue stays as it was.
void HelpPopupManager::NotifyPlayerTurnStarted(int turn, int extraTurn) {
    const OldFTUEManager* tutorial = OldFTUEManager::GetInstance();
    std::vector<const MissionFTUETurn*> turns;
    if (!tutorial || !tutorial->GetMissionFTUETurns(tutorial->GetCurrentMission(), turn, extraTurn, turns)) {
        return;
    }
    const bool wide = AspectRatioUtil::CurrentAspectRatioIsWidescreen();
    for (const MissionFTUETurn* scripted : turns) {
        const HelpPopupType type = scripted->GetHelpPopupType();
        // The two forced ability types are passed over here even though the script lists them for
        // this turn. A turn meant for the vertical layout is skipped on a wide screen and queued
        // otherwise. Skipping one entry does not stop the later ones.
        if (type == HelpPopupType::None || type == HelpPopupType::AbilityUseForced ||
            type == HelpPopupType::AbilityActivateForced || (wide && scripted->OnlyApplyInVerticalLayout())) {
            continue;
        }
        QueueFTUETurnInfoPopup(*scripted, false);
    }
}

void HelpPopupManager::QueueFTUETurnInfoPopup(const MissionFTUETurn& turnInfo, bool allowWaiting) {
    HelpPopupInfo popup(turnInfo.GetHelpPopupType());
    InitPopupInfoFromFTUETurnInfo(popup, turnInfo, allowWaiting);
    QueuePopup(std::move(popup));
}

// Changes only the popup passed in and leaves the queue alone. The shared script fields are filled
// first, then those that only a mission turn has.
void HelpPopupManager::InitPopupInfoFromFTUETurnInfo(HelpPopupInfo& popup, const MissionFTUETurn& turnInfo,
                                                     bool allowWaiting) const {
    HelpPopupOverride arrow;
    turnInfo.FindMatchingHelpPopupOverride(AspectRatioUtil::GetCurrentAspectRatioAsString(), arrow);
    FillFromScript(popup, turnInfo, arrow, allowWaiting);
    const std::vector<ColorType>& colors = turnInfo.GetPopupTileColors();
    // The smaller of the two sizes limits the copy, so surplus colors are dropped and unfilled
    // slots keep their initial value.
    std::copy_n(colors.begin(), std::min(colors.size(), popup.swapPopupColors.size()), popup.swapPopupColors.begin());
    popup.advanceExtraTurnOnDone = turnInfo.DoesAdvanceExtraTurnOnPopupDone();
    popup.blockNonGameboardInput = turnInfo.BlockNonGameboardInput();
    popup.charDialogueArrowPresetType = CharacterDialogueArrowPreset::GameBoard;
    popup.charDialogueArrowTileLoc = turnInfo.GetCharDialogueArrowTileLocation();
    // These eight flags match the values of HelpPopupActionType one for one, leaving out None. An
    // action added there needs its flag copied here too, or scripted turns cannot set it.
    popup.closeOnActionOpenedTileInfoPanel = turnInfo.WillClosePopupOnActionOpenedTileInfoPanel();
    popup.closeOnActionClosedTileInfoPanel = turnInfo.WillClosePopupOnActionClosedTileInfoPanel();
    popup.closeOnActionOpenedAbilityMenu = turnInfo.WillClosePopupOnActionOpenedAbilityMenu();
    popup.closeOnActionClosedAbilityMenu = turnInfo.WillClosePopupOnActionClosedAbilityMenu();
    popup.closeOnActionAbilityFire = turnInfo.WillClosePopupOnActionAbilityFire();
    popup.closeOnActionSwapMade = turnInfo.WillClosePopupOnActionSwapMade();
    popup.closeOnActionIllegalSwapMade = turnInfo.WillClosePopupOnActionIllegalSwapMade();
    popup.closeOnActionSelectedTile = turnInfo.WillClosePopupOnActionSelectedTile();
}

void HelpPopupManager::QueueCharacterDialoguePopup(const OutsideFTUETask& task, bool allowWaiting) {
    HelpPopupInfo popup(HelpPopupType::CharacterDialogue);
    HelpPopupOverride arrow;
    task.FindMatchingHelpPopupOverride(AspectRatioUtil::GetCurrentAspectRatioAsString(), arrow);
    FillFromScript(popup, task, arrow, allowWaiting);
    popup.taskToSpawnOnDone = task.GetNextTask();
    popup.taskSpawningEventType = task.GetEventType();
    popup.charDialogueArrowPresetType = CharacterDialogueArrowPreset::None;
    popup.optionsButtonState = task.GetDesiredOptionsButtonState();
    // Has to follow FillFromScript, which has already set the button name by screen shape. A
    // forced button replaces that name in both layouts; None keeps it.
    if (task.GetValidInputButtonType() != ForcedButtonType::None) {
        popup.validButtonMCName = ForcedButtons::GetForcedButtonName(task.GetValidInputButtonType());
    }
    popup.validButtonForceTrigger = task.GetValidInputForceTrigger();
    QueuePopup(std::move(popup));
}

// All checks come before the first change to the player, so an early return gives no pack, counts
// nothing and queues nothing.
void HelpPopupManager::OnDisplayedHealButton(int64_t comicId, bool downed) {
    const OldFTUEManager* tutorial = OldFTUEManager::GetInstance();
    const ComicManager* comics = ComicManager::GetInstance();
    PlayerData* player = CurrentPlayerOrNull();
    if (!tutorial || !tutorial->ShouldShowDisplayedHealButtonTutorial() || !comics || !player ||
        !comics->IsInstanceIDValid(comicId)) {
        return;
    }
    if (const MissionManager* missions = MissionManager::GetInstance()) {
        const std::string lastMission = missions->GetLastHealingTutorialMissionIdentifier();
        // Stops the tutorial only if the mission is both known and completed. An unknown
        // identifier, or no mission manager at all, lets it go on.
        if (missions->GetMission(lastMission) && missions->IsMissionCompleted(lastMission)) {
            return;
        }
    }
    // With a limit of 3, stored counts of 0, 1 and 2 pass and 3 returns, which makes three
    // showings.
    if (player->GetNumTimesShownHealTutorial() >= GameSettingsManager::GetNumTimesShowHealTutorial()) {
        return;
    }
    // Something to try the button with.
    if (player->GetNumHealthPacks() == 0) {
        player->AddHealthPacks(1, true);
    }
    // Counted when the popup is queued, not when the player closes it. The save comes after both
    // the pack and the count, so one call covers both changes.
    player->SetNumTimesShownHealTutorial(player->GetNumTimesShownHealTutorial() + 1);
    player->SaveToSaveGame(-1, true);

    HelpPopupInfo popup(HelpPopupType::Healing);
    popup.layout = HelpPopupLayout::CharacterDialogueTop;
    popup.validButtonInputForPopup = {HString("UI.Action")};
    popup.charDialogueArrowType = CharacterDialogueArrow::ForcedMC;
    // The local pointer keeps the comic alive while its name is read. A missing comic or missing
    // base data gives an empty name instead of a null access.
    const std::shared_ptr<Comic> comic = comics->GetComic(comicId);
    const std::string name = comic && comic->GetBaseData() ? comic->GetBaseData()->GetLocalizedName() : "";
    popup.charDialogueLines[0] = LocalizationManager::LocalizeAndReplace(
        downed ? "UI_TutorialHeal_Body_Revive" : "UI_TutorialHeal_Body", "${CharName}", name);
    popup.hideDone = true;
    QueuePopup(std::move(popup));
    // Opening is requested at once, unlike the other methods here, which stop after queueing. It
    // must follow QueuePopup, since it works from the queue.
    ShowQueuedPopupHelp();
}

}  // namespace tsr
