// The information popup of the chapter map's pins.

#include <string>

#include "app/ui/ui_manager.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "comics/widget_configs.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/tile_type.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/base/log.h"
#include "engine/text/utf16.h"
#include "engine/typography/rich_text.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "missions/mission.h"
#include "screens/battle/hud/character_info_panel.h"
#include "screens/battle/hud/team_up_selection_widget.h"
#include "screens/comics/comic_cover_widget.h"
#include "screens/comics/teamups/team_ups_util.h"
#include "screens/menus/main_menu/main_menu_nav_bar.h"
#include "screens/missions/enemy_portrait.h"
#include "screens/missions/map/metagame_map.h"
#include "screens/missions/map/mission_pin.h"
#include "screens/missions/map/pin_information_popup.h"

namespace tsr {
namespace {

using SceneObjects::Show;

std::string Number(int64_t value) {
    return LocalizationManager::FormatNumber(value);
}

}  // namespace

// Puts the popup into its blank state between missions: the parts are hidden, the start button has
// its default text and look, and no mission is chosen. Each half of the popup is tested on its
// own, so a map that has just one of pip and oPip still gets the rest of the setup.
// SelectMission(-1) comes last, after the parts are hidden and the team-up setting is read.
// Negative numbers stand for no mission, which is why OpenPIP, DismissClicked and the record
// setters turn them away.
void MetagameMap::SetupPIP() {
    if (pip) {
        Show(pip->animator, false);
    }
    if (oPip) {
        Show(oPip->baseObject, false);
    }
    bIsPIPOpen = false;
    if (pip) {
        // The loop ends at the shorter of the portrait list and the symbol table, so a layout with
        // more portraits than symbols leaves the extra ones without a symbol. The support symbols
        // are read with the same index and no test of their own, so that table must be at least as
        // long as the portrait table.
        for (size_t i = 0; i < pip->missionEnemy.size() && i < kasEnemyPortraitSym.size(); ++i) {
            if (EnemyPortrait* portrait = pip->missionEnemy[i].Get()) {
                portrait->SetPortraitSymbol(kasEnemyPortraitSym[i]);
                portrait->SetSupportSymbol(kasEnemySupportPortraitSym[i]);
            }
        }
        Show(pip->pvpDismissBonus, false);
        pip->startMissionPointerButtonLabel->SetText(
            LocalizationManager::Localize("UI_MetagameMap_StartMission_REFRESH"));
        // The start button has one clip for the pointer and one for the controller, and both use
        // the same state labels. SetStartButton moves them together as well; changing just one
        // would make the button look different depending on the input device.
        const char* look = bShieldActive ? "Shielded" : "Fight";
        pip->startMissionPointerButtonStates->GotoAndStopByLabel(look);
        pip->startMissionControllerButtonStates->GotoAndStopByLabel(look);
    }
    if (bmpPIPEnvironmentBG) {
        UIManager::WaitForTexture(ksEOMissionInfoBGSym, bmpPIPEnvironmentBG.Get());
    }
    Show(btnPIPSubchapterRulesManager, false);
    // The setting is read once here and kept. The frame choice in UpdatePinInfoPopupFrame and the
    // panel in ShowEnemyTeamUpInfoPanel go by the kept flag, so a changed setting takes effect at
    // the next SetupPIP.
    bShowEnemyTeamUp = GameSettingsManager::settings().ShowEnemyTeamUpOnMetagameMap();
    if (bShowEnemyTeamUp) {
        Show(mcTeamUpWidget, false);
        Show(mcTeamUpInfoPanel, false);
    }
    SelectMission(-1);
}

void MetagameMap::OpenPIP(bool instant) {
    // Opening needs a selected pin as well as both halves of the popup. If one of them is missing
    // nothing changes, and shouldOpenPIPInstantly keeps its value for a later try.
    if (!oSelectedPin || !pip || !oPip) {
        return;
    }
    // At a hundred times the normal speed the opening clip is over practically at once. The same
    // speed goes on to FillPopup, so that the wave banner, the enemy row and the task list keep
    // pace with the popup instead of still animating after it has appeared.
    const float speed = instant ? 100.0f : 1.0f;
    // The request for an instant opening holds for one opening. ToggleHeroicMode raises it when it
    // swaps one mission for its partner; without this reset, later openings would still find it
    // set.
    shouldOpenPIPInstantly = false;
    Show(pip->animator, true);
    pip->animator->GotoAndPlayByLabel("AnimIn", speed);
    Show(oPip->baseObject, true);
    bIsPIPOpen = true;
    if (nSelectedMission < 0) {
        Log::Error("[MetagameMap] OpenPIP nSelectedMission is out of bounds! {0} / {1}", nSelectedMission,
                   missionDisplays.size());
        return;
    }
    // Valid numbers run from 0 to one less than the size: with 5 records, 4 passes and 5 is
    // refused. FillPopup indexes missionDisplays without a test of its own and relies on both
    // checks above it.
    if (nSelectedMission >= static_cast<int>(missionDisplays.size())) {
        Log::Error("[MetagameMap] OpenPIP missionDisplays[{0}] is null!", nSelectedMission);
        return;
    }
    FillPopup(speed);
}

// A rest that runs tells its time left, as the pin does, where a share done would stand at 0% until it ends.
void MetagameMap::WriteTaskStatus(const MissionDisplayInfoHolder& record, size_t task) {
    const PIPMissionTask* container = mcRequiredTaskContainer.Get();
    // The cooldown update can call this at a time when the popup's rows do not match the record,
    // so the task must exist both as a row and in the record. The percentage list needs no test of
    // its own, because SetMissionInfo gives the task lists one common length.
    if (!container || task >= container->elements.size() || task >= record.aabMissionTaskComplete.size()) {
        return;
    }
    const PIPMissionTask::PIPMissionElements& row = container->elements[task];
    const bool done = record.aabMissionTaskComplete[task];
    // A finished task keeps its done text even while the mission rests. For an unfinished one the
    // rest time replaces the percentage, but just when the task is marked to show it and there is
    // a text to show. With an empty text the row falls back to the percentage and the not-done
    // word.
    if (!done && task < record.aabMissionTaskShowsRest.size() && record.aabMissionTaskShowsRest[task] &&
        !record.missionRestTimeLeft.empty()) {
        row.txtPercentComplete->SetText("");
        row.txtCompleted->SetText(record.missionRestTimeLeft);
        return;
    }
    // The stored value is already a percentage and not a fraction, so 45 is written as "45%" and 1
    // as "1%". The cast drops the decimals that the float would otherwise print.
    row.txtPercentComplete->SetText(std::to_string(static_cast<int>(record.aafMissionTaskPercentComplete[task])) + "%");
    row.txtCompleted->SetText(LocalizationManager::Localize(done ? "UI_MetagameMap_Done" : "UI_MetagameMap_NotDone"));
}

void MetagameMap::FillPopup(float speed) {
    // The reference stays good through the whole method even if missionDisplays grows, because the
    // vector holds pointers and growing moves those and not the records. The method runs from the
    // header through enemies and tasks to the start button; later parts use counts gathered
    // earlier, so the order matters.
    const MissionDisplayInfoHolder& record = *missionDisplays[static_cast<size_t>(nSelectedMission)];
    popupMissionID = record.missionID;
    const bool pvp = record.abMissionIsPVP;

    Show(txtPIPMissionName, !pvp);
    Show(pip->missionNameMC, pvp);
    Show(pip->tabs, record.abMissionPuzzleMode);
    Show(txtPIPPuzzleMode, record.abMissionPuzzleMode);
    if (record.abMissionPuzzleMode) {
        // The puzzle tab is chosen on each filling, so a popup left on the story tab does not
        // carry that choice over to the next puzzle mission.
        SelectPIPPuzzleTab();
    }
    // The normal and heroic descriptions are two separate labels. The one that fits gets the text
    // and the other is switched off, since the label used for the mission before may be the
    // opposite one. In puzzle mode both are off, because txtPIPPuzzleMode then carries the text of
    // either tab.
    Label& story = record.isHeroic ? *txtPIPMissionDescHeroic : *txtPIPMissionDesc;
    Label& other = record.isHeroic ? *txtPIPMissionDesc : *txtPIPMissionDescHeroic;
    story.SetText(record.asMissionDesc);
    story.Object().SetActive(!record.abMissionPuzzleMode);
    other.Object().SetActive(false);

    // The score starts hidden and is shown again further down, by the PVP branch or by
    // UpdateEventScore. A mission that meets neither case therefore does not keep the score of the
    // mission shown before.
    Show(oPip->eventScore, false);
    Show(oPip->pvpInfoPanel, pvp);
    Show(mcRemotePlayerDataPipInfo, pvp);
    Show(mcRemotePlayerDataPipInfoHitShape, pvp);
    // Dismissing is offered when the mission is PVP and the player's present roster can play it.
    // The click area follows the same flag as the visible part, and DismissClicked tests whether
    // that area is active before it acts.
    const bool dismissable = pvp && record.abMissionPVPIsPlayableWithCurrentRoster;
    Show(pip->pvpDismiss, dismissable);
    Show(btnPIPPVPDismissManager, dismissable);

    if (pvp) {
        txtPIPPVPRatingNumber->SetText(LocalizationManager::FormatNumber(record.afMissionPVPRating));
        Show(oPip->pvpInfoPanelNumberOfTries, false);
        txtPIPPVPYieldRatingChange->SetText(LocalizationManager::FormatNumber(record.afMissionPVPRatingChangeOnYield));
        // Names that other players chose are shown as they typed them.
        pip->missionNameMCPlayerNameTxtLabel->SetText(RichText::Escape(record.asMissionPVPOpponentName));
        // An opponent without an alliance gets the layout with the player's name alone. The
        // alliance label is still written, with an empty text, so no earlier opponent's alliance
        // remains in it.
        const bool alliance = !record.asMissionPVPOpponentAllianceName.empty();
        pip->missionNameMC->GotoAndStopByLabel(alliance ? "PlayerAlliance" : "PlayerOnly");
        Show(pip->missionNameMCAllianceNameTxt, alliance);
        pip->missionNameMCAllianceNameTxtLabel->SetText(RichText::Escape(record.asMissionPVPOpponentAllianceName));
        oPip->eventScoreScoreLabel->SetText(LocalizationManager::LocalizeAndReplace(
            "UI_MetagameMap_PVPEventScoreWrapper", "${Score}", Number(record.afMissionPVPRatingChangeOnWin)));
        Show(oPip->eventScore, true);
        if (record.abMissionPVPIsPlayableWithCurrentRoster) {
            // The sign of nPVPSkipOrixCost picks the case: below zero skipping costs, above zero
            // it pays a bonus, and zero does neither. At -25 the button shows a cost of 25, at 25
            // the bonus clip shows 25, and at 0 the plain dismiss button stands alone.
            if (nPVPSkipOrixCost < 0) {
                Show(pip->pvpDismissBonus, false);
                // A retaliation keeps the plain dismiss button even when skipping has a cost, so
                // no cost is shown for it.
                if (record.abMissionPVPRetaliation) {
                    pip->pvpDismissButtonStates->GotoAndStopByLabel("Dismiss");
                } else {
                    pip->pvpDismissButtonStates->GotoAndStopByLabel("SkipCost");
                    pip->pvpDismissButtonStatesSkipCostSkipCost->SetText(
                        LocalizationManager::FormatNumber(-nPVPSkipOrixCost));
                }
            } else {
                Show(pip->pvpDismissBonus, nPVPSkipOrixCost > 0);
                if (nPVPSkipOrixCost > 0) {
                    pip->pvpDismissBonus->GotoAndPlay(0, 1);
                    pip->pvpDismissBonusAmountLabel->SetText(
                        LocalizationManager::LocalizeAndReplace("UI_MetagameMap_PVP_Dismiss_Bonus_Amount", "${AMOUNT}",
                                                                LocalizationManager::FormatNumber(nPVPSkipOrixCost)));
                }
                pip->pvpDismissButtonStates->GotoAndStopByLabel("Dismiss");
            }
        } else {
            Show(pip->pvpDismissBonus, false);
        }
    } else {
        Show(pip->pvpDismissBonus, false);
        txtPIPMissionName->SetText(LocalizationManager::LocalizeAndReplace("UI_MissionInfo_MissionNameWrapper",
                                                                           "${Name}", record.asMissionName));
    }

    if (record.abMissionIsHorde) {
        const std::string waves = LocalizationManager::LocalizeAndReplace(
            "UI_MetagameMap_PipWaveProgress", "${WaveCount}", std::to_string(record.anMissionMaxHordeWave));
        // Each of these texts is drawn twice, once as the text and once as its shadow behind it.
        // Both labels need the same string, or the shadow would show the words of an earlier
        // mission.
        oPip->waveInfoContainerWaveBannerContentsWaveBannerTxtLabel->SetText(waves);
        oPip->waveInfoContainerWaveBannerContentsWaveBannerTxtShadowLabel->SetText(waves);
        const std::string levels = LocalizationManager::LocalizeAndReplace(
            "UI_MetagameMap_PipWaveLevels", "${MinLevel}", std::to_string(record.anMissionMinEnemyLevel), "${MaxLevel}",
            std::to_string(record.anMissionMaxEnemyLevel));
        oPip->waveInfoContainerWaveLevelWaveLevelTxtLabel->SetText(levels);
        oPip->waveInfoContainerWaveLevelWaveBannerTxtShadowLabel->SetText(levels);
        // The next reward's wave is counted from zero and -1 means there is none. A value of 0 is
        // therefore a real reward, shown as wave 1, and 4 is shown as wave 5.
        const bool reward = record.anMissionNextHordeWaveReward >= 0;
        if (reward) {
            const std::string next =
                LocalizationManager::LocalizeAndReplace("UI_MetagameMap_PipNextWaveReward_REFRESH", "${WaveNum}",
                                                        std::to_string(record.anMissionNextHordeWaveReward + 1));
            oPip->waveInfoContainerWaveNewRewardNewRewardsTxtLabel->SetText(next);
            oPip->waveInfoContainerWaveNewRewardLabel->SetText(next);
        }
        Show(oPip->waveInfoContainerWaveNewRewards, reward);
        Show(oPip->waveInfoContainer, true);
        oPip->waveInfoContainer->GotoAndPlayByLabel("animIn", speed);
        // The wave banner takes the place of the enemy row, so exactly one of the two is shown.
        // The portraits are filled in below for either kind of mission.
        Show(pip->missionEnemiesTop, false);
    } else {
        Show(oPip->waveInfoContainer, false);
        Show(pip->missionEnemiesTop, true);
    }

    if (ShouldDisplayPointsForMission(record.anMissionEventScore, record)) {
        UpdateEventScore();
        SetupDimReturnsInfo();
    }
    // The frame depends on the team-up and the points of the selected mission, so it is chosen on
    // every filling and not just when there are points to show.
    UpdatePinInfoPopupFrame();

    const int enemies = record.acMissionEnemies;
    // One and two enemies have layouts of their own and every other count uses the one for three,
    // a count of 0 included. In that case the loop below switches all portraits off.
    pip->missionEnemiesTop->GotoAndPlayByLabel(enemies == 1 ? "One" : enemies == 2 ? "Two" : "Three", speed);
    for (int i = 0; i < static_cast<int>(pip->missionEnemy.size()); ++i) {
        EnemyPortrait* portrait = pip->missionEnemy[static_cast<size_t>(i)].Get();
        if (!portrait) {
            continue;
        }
        // Portraits past the enemy count are switched off and skipped before the record is read.
        // The record's enemy lists are just as long as acMissionEnemies, so reading on for them
        // would run past the end.
        portrait->Object().SetActive(i < enemies);
        if (i >= enemies) {
            continue;
        }
        const size_t at = static_cast<size_t>(i);
        // The portraits are used again from mission to mission. After the reset each trait is
        // written, and where there is nothing to show, as with abilities or health, it is hidden
        // outright. A new trait needs the same care, or it would linger from the enemy shown
        // before.
        portrait->Reset();
        portrait->SetPortraitSymbol(kasEnemyPortraitSym[at]);
        portrait->SetText(LocalizationManager::LocalizeAndReplace("UI_EnemyPortrait_TitleWrapper", "${Name}",
                                                                  record.aasMissionEnemyName[at]));
        portrait->SetXPLevel(record.aaMissionEnemyLevel[at]);
        portrait->SetRarityValue(record.aaMissionEnemyRarityValue[at]);
        portrait->SetSpecialEdition(record.abMissionEnemySpecialEdition[at]);
        portrait->SetChampion(record.abMissionEnemyChampion[at]);
        portrait->SetAscended(record.missionEnemyAscended[at]);
        portrait->SetMissionBonusDisplay(record.abMissionEnemyHasBonus[at], record.asMissionEnemyBonusFrameName[at]);
        portrait->SetSupportSymbol(kasEnemySupportPortraitSym[at]);
        // A support level of 0 means that the enemy has no support, so no separate flag is kept in
        // the record.
        portrait->SetHasSupport(record.missionEnemySupportLevel[at] > 0);
        portrait->SetSupportLevel(record.missionEnemySupportLevel[at]);
        portrait->SetSupportRarity(record.missionEnemySupportRarityValue[at]);
        // The value is absent until AddMissionEnemyAbilityLevelInfo is called for this enemy.
        // Absent means that no abilities are known, and then the flags are hidden instead of being
        // drawn empty.
        if (const std::optional<EnemyAbilityLevelInfo>& abilities = record.aacMissionAbilityLevels[at]) {
            portrait->SetAbilityLevelInfo(abilities->abilityLevels, abilities->abilityColors);
        } else {
            portrait->HideAbilityFlags();
        }
        if (pvp) {
            portrait->SetHealth(record.asMissionPVPCurrentHealth[at], record.asMissionPVPMaxHealth[at]);
        } else {
            portrait->HideHealth();
        }
    }
    // This comes after the loop, when the portraits have been switched on or off for this mission.
    pip->RecalculateActivePageCount();

    PIPMissionTask& taskContainer = *mcRequiredTaskContainer;
    bool containerShown = record.acMissionTasks > 0;
    int completedTasks = 0, hideableTasks = 0;
    for (int i = 0; i < static_cast<int>(taskContainer.elements.size()); ++i) {
        const PIPMissionTask::PIPMissionElements& row = taskContainer.elements[static_cast<size_t>(i)];
        const bool shown = i < record.acMissionTasks;
        Show(row.anima, shown);
        if (!shown) {
            continue;
        }
        const size_t at = static_cast<size_t>(i);
        row.txtDesc->SetText(record.aasMissionTaskDesc[at]);
        WriteTaskStatus(record, at);
        // The finished tasks are counted among the visible rows and compared with acMissionTasks
        // below, where the start button is decided. The popup therefore needs at least as many
        // rows as a mission can have tasks; a finished task without a row would count as
        // unfinished.
        completedTasks += record.aabMissionTaskComplete[at] ? 1 : 0;
        hideableTasks += record.aabMissionTaskHideable[at] ? 1 : 0;
    }
    SetPIPTasksSelectedState(false);
    if (containerShown && record.abMissionCanStart && hideableTasks < record.acMissionTasks) {
        containerShown = false;
    }

    UpdateHeroicModeButtons();
    if (pip->allowedCategoriesText) {
        Show(pip->allowedCategoriesText, record.isHeroic);
        pip->allowedCategoriesText->SetText(record.localizedAllowedCategories);
    }

    // The first state that fits decides the start button.
    if (record.abMissionIsCompleted && !record.abMissionIsRepeatable) {
        // A mission that is done for good wins over everything else, even over an exclusion or
        // open tasks, and its task list is hidden.
        SetStartButton("Completed", "UI_MetagameMap_MissionCompleted_REFRESH", false);
        containerShown = false;
    } else if (completedTasks < record.acMissionTasks && !record.abMissionCanStart) {
        // Open tasks lock the mission just when it cannot be started. With 1 of 2 tasks done and
        // no right to start it is locked, even if it was completed before; with the right to
        // start, the same count lets the later cases decide.
        SetStartButton("Locked", "UI_MetagameMap_MissionLocked_REFRESH", false);
    } else if (record.abMissionIsCompleted && record.abMissionIsRepeatable && pvp) {
        // A PVP mission that can be fought again is presented as a new fight and not as a replay.
        // The shield changes the look of the button and leaves it playable.
        SetStartButton(bShieldActive ? "Shielded" : "Fight", "UI_MetagameMap_StartMission_REFRESH", true);
    } else if (record.abMissionIsCompleted && record.abMissionIsRepeatable) {
        SetStartButton("Replayable", "UI_MetagameMap_ReplayMission_REFRESH", true);
    } else if (record.abMissionIsLockedByExclusion) {
        // The exclusion is tested after the replay cases, so a repeatable mission that was
        // completed earlier stays playable even when an exclusion is set on it.
        SetStartButton("Excluded", "UI_MetagameMap_MissionExcluded_REFRESH", false);
    } else if (record.abMissionCanStart) {
        SetStartButton(bShieldActive ? "Shielded" : "Fight", "UI_MetagameMap_StartMission_REFRESH", true);
    } else {
        // What is left here is a mission that was never completed, is not excluded and has no open
        // tasks, but still cannot be started.
        SetStartButton("Locked", "UI_MetagameMap_MissionLocked_REFRESH", false);
    }
    if (record.abMissionIsLockedByExclusion && !containerShown &&
        !record.asMissionIsLockedByExclusionMessageOverride.empty() && !taskContainer.elements.empty()) {
        // The reason for the exclusion borrows the first task row when the list would otherwise be
        // hidden. Its percentage and status are blanked because they belong to a task, and the
        // second row is hidden so that no task stands below the message. A list that is already on
        // show is left alone.
        const PIPMissionTask::PIPMissionElements& first = taskContainer.elements[0];
        Show(first.anima, true);
        first.txtDesc->SetText(LocalizationManager::Localize(record.asMissionIsLockedByExclusionMessageOverride));
        first.txtPercentComplete->SetText("");
        first.txtCompleted->SetText("");
        if (taskContainer.elements.size() > 1) {
            Show(taskContainer.elements[1].anima, false);
        }
        containerShown = true;
    }
    Show(taskContainer.anim, containerShown);
    if (containerShown) {
        // A visible list plays its clip from the start. A hidden one is put back on the first
        // frame, so that it does not resume halfway when it is next shown.
        taskContainer.anim->GotoAndPlayByLabel("Start", speed);
    } else {
        taskContainer.anim->GotoAndStopByLabel("Start");
    }

    Show(btnPIPSubchapterRulesManager, record.abMissionHasChildLeaderboard);
    ClearBottomMissionText();
    Show(oPip->teamUpAnim, false);
    Show(oPip->factionAnim, false);
    Show(oPip->deployedAnim, false);
    // The navigation bar and the feedback button are hidden while the popup is filled and open;
    // ClosePIP brings both back. Anything else hidden here needs its counterpart there.
    Show(mainMenuNavBar, false);
    Show(btnFeedback, false);
    // With the popup open the back button is available in every case. ClosePIP ties it to
    // bChapterSelectUnlocked again, since on the bare map it depends on whether the chapter
    // selection is unlocked.
    EnableBackButton(true);
    UpdateLeaderboardButtonVisibility();
    OpenedPIP();
    // The event goes out after the popup is complete, so listeners that look at the map find the
    // new state and not a half-filled one.
    UIManager::BroadcastEvent("SCRIPT_OnMetagameMapStateChanged");
}

void MetagameMap::SetStartButton(std::string_view look, std::string_view labelToken, bool playable) {
    pip->startMissionPointerButtonStates->GotoAndStopByLabel(look);
    pip->startMissionControllerButtonStates->GotoAndStopByLabel(look);
    pip->startMissionPointerButtonLabel->SetText(LocalizationManager::Localize(labelToken));
    btnPIPStartMission->SetInteractable(playable);
    if (!playable) {
        btnPIPStartMission->SetAudioType(UIAudioData::ButtonType::Disabled, UIAudioData::ResourceType::None,
                                         TileType::None);
    }
}

void MetagameMap::ClosePIP() {
    // The first close may be spent on the character info that lies over the popup. If there was
    // one to hide, the popup itself stays open and bIsPIPOpen stays true; the next close then
    // reaches the popup.
    if (oPip && oPip->HideCharacterInfo()) {
        return;
    }
    bIsPIPOpen = false;
    if (pip) {
        pip->animator->GotoAndPlayByLabel("AnimOut", 1);
    }
    if (oPip) {
        Show(oPip->baseObject, false);
    }
    // The selection returns to the pin that is still marked, or to no mission when there is none.
    // ToggleHeroicMode reads what it needs from nSelectedMission before it closes the popup for
    // this reason.
    SelectMission(oSelectedPin ? oSelectedPin->missionIndex : -1);
    Show(btnFeedback, true);
    if (mainMenuNavBar) {
        mainMenuNavBar->Refresh();
        mainMenuNavBar->Object().SetActive(true);
    }
    EnableBackButton(bChapterSelectUnlocked);
    UpdateLeaderboardButtonVisibility();
    ClosedPIP();
    UIManager::BroadcastEvent("SCRIPT_OnMetagameMapStateChanged");
}

// The tab in use cannot be pressed, which also marks it as the chosen one; SelectPIPStoryTab is
// the mirror image. Both tabs write into the same label, so switching replaces the text and shows
// or hides nothing. With no selected record the buttons change and the text stays.
void MetagameMap::SelectPIPPuzzleTab() {
    btnPIPPuzzleTab->SetInteractable(false);
    btnPIPStoryTab->SetInteractable(true);
    if (const MissionDisplayInfoHolder* record = SelectedRecord()) {
        txtPIPPuzzleMode->SetText(record->asPuzzleModeDesc);
    }
}

void MetagameMap::SelectPIPStoryTab() {
    btnPIPPuzzleTab->SetInteractable(true);
    btnPIPStoryTab->SetInteractable(false);
    if (const MissionDisplayInfoHolder* record = SelectedRecord()) {
        txtPIPPuzzleMode->SetText(record->asMissionDesc);
    }
}

// Switches the open popup to the other mission of its pair. The new preference is stored first,
// the popup is closed, the pins are switched over to match, and then the partner's pin is opened
// as if it had been chosen. A mission without a pair is left as it is.
void MetagameMap::ToggleHeroicMode() {
    const std::shared_ptr<NormalHeroicMissionPair>* found = pairedMissionsByIndex.Find(nSelectedMission);
    if (!found) {
        return;
    }
    if (!*found) {
        Log::Error("Null normal/heroic mission pair for mission num {0}", nSelectedMission);
        return;
    }
    // The pair is held by a shared pointer of its own, so it stays alive even if the map of pairs
    // changes during the closing and reopening below.
    const std::shared_ptr<NormalHeroicMissionPair> pair = *found;
    using MissionType = NormalHeroicMissionPair::MissionType;
    const bool onHeroic = pair->heroic.index == nSelectedMission;
    preferredMissionType(onHeroic ? MissionType::Normal : MissionType::Heroic);
    ClosePIP();
    // This is raised after the closing and before the pin opens, so that the partner appears in
    // place without the opening animation.
    shouldOpenPIPInstantly = true;
    UpdatePinVisibility(preferredMissionType());
    // The pair is asked again instead of taking the other mission outright, because a completed
    // mission overrides the preference. The pin that is opened is then the one UpdatePinVisibility
    // has just made visible.
    const NormalHeroicMissionPair::PairedMission& shown =
        pair->MissionToShow(preferredMissionType()) == MissionType::Heroic ? pair->heroic : pair->normal;
    if (shown.pin) {
        shown.pin->HandleOpen(false);
    }
}

void MetagameMap::UpdateHeroicModeButtons() {
    if (!pip) {
        return;
    }
    const std::shared_ptr<NormalHeroicMissionPair>* found = pairedMissionsByIndex.Find(nSelectedMission);
    if (found && !*found) {
        Log::Error("Null normal/heroic mission pair for mission num {0}", nSelectedMission);
    }
    if (!found || !*found) {
        Show(pip->heroicModeOffButton, false);
        Show(pip->heroicModeOnButton, false);
        return;
    }
    const NormalHeroicMissionPair& pair = **found;
    // The pair is filed under both of its numbers, so the heroic number tells which side is open.
    // For a pair of 3 and 7, the off button shows on mission 3 and the on button on mission 7.
    const bool heroic = pair.heroic.index == nSelectedMission;
    Show(pip->heroicModeOffButton, !heroic);
    Show(pip->heroicModeOnButton, heroic);
    // Once one mission of the pair is completed the choice is settled, since MissionToShow then
    // ignores the preference. The buttons stay visible but are dimmed to half and cannot be
    // pressed.
    const bool interactable = pair.completedMission == NormalHeroicMissionPair::MissionType::None;
    for (const auto& [button, group] : {std::pair{pip->heroicModeOffButton, pip->heroicModeOffCanvasGroup},
                                        std::pair{pip->heroicModeOnButton, pip->heroicModeOnCanvasGroup}}) {
        if (button) {
            button->SetInteractable(interactable);
        }
        if (group) {
            group->alpha = interactable ? 1.0f : 0.5f;
        }
    }
}

void MetagameMap::SetPIPTasksSelectedState(bool selected) {
    const MissionDisplayInfoHolder* record = SelectedRecord();
    const int count = record ? record->acMissionTasks : 0;
    for (int i = 0; i < count && i < static_cast<int>(mcRequiredTaskContainer->elements.size()); ++i) {
        mcRequiredTaskContainer->elements[static_cast<size_t>(i)].anima->GotoAndStopByLabel(selected ? "Selected"
                                                                                                     : "Unselected");
    }
}

void MetagameMap::UpdatePinInfoPopupFrame() {
    const MissionDisplayInfoHolder* record = SelectedRecord();
    if (!record || !oPip) {
        return;
    }
    const bool teamUp = record->aoMissionEnemyTeamUp.has_value() && bShowEnemyTeamUp;
    const bool points = ShouldDisplayPointsForMission(record->anMissionEventScore, *record);
    // The two conditions give four frames. A team-up without points uses "Default_TeamUp", points
    // without a team-up use "PVE", and a mission with neither uses "Default".
    oPip->baseAnimator->GotoAndStopByLabel(teamUp && points ? "PVE_TeamUp"
                                           : teamUp         ? "Default_TeamUp"
                                           : points         ? "PVE"
                                                            : "Default");
    Show(mcTeamUpInfoPanel, false);
    if (mcTeamUpWidget) {
        Show(mcTeamUpWidget, teamUp);
        if (teamUp) {
            mcTeamUpWidget->Init([this](const std::string& text) { ShowEnemyTeamUpInfoPanel(text); }, {}, {}, {});
            TeamUpsUtil::ConfigureTeamUpsWidget(mcTeamUpWidget.Get(), &*record->aoMissionEnemyTeamUp, false);
            mcTeamUpWidget->ShowInfoButton(false);
            mcTeamUpWidget->ShowDeleteButton(false);
        }
    }
}

bool MetagameMap::ShouldDisplayPointsForMission(int points, const MissionDisplayInfoHolder& mission) const {
    // Positive points are shown for any mission. Zero is shown for a mission that is not PVP and
    // has a maximum to reach, so 0 of 500 appears and 0 of 0 does not. Negative points are never
    // shown.
    return points > 0 || (points == 0 && !mission.abMissionIsPVP && mission.anMissionEventMaxScore > 0);
}

void MetagameMap::UpdateEventScore() {
    const MissionDisplayInfoHolder* record = SelectedRecord();
    if (!record || !oPip) {
        return;
    }
    oPip->eventScoreScoreLabel->SetText(LocalizationManager::LocalizeAndReplace(
        "UI_MetagameMap_StoryEventScoreWrapper", "${Score}", Number(record->anMissionEventScore)));
    Show(oPip->eventScore, true);
}

void MetagameMap::SetupDimReturnsInfo() {
    const MissionDisplayInfoHolder* record = SelectedRecord();
    if (!record || !oPip) {
        return;
    }
    if (!record->abMissionShowRecharge) {
        // Without recharging, the full frame needs a mission that is not PVP and a score of at
        // least 1; the others get the default frame.
        oPip->scoreRecharge->GotoAndStopByLabel(record->abMissionIsPVP || record->anMissionEventScore < 1 ? "Default"
                                                                                                          : "Full");
        return;
    }
    oPip->scoreRecharge->GotoAndStopByLabel("Recharging");
    // A span of a day or more does not fit the timer.
    const bool fits = Utf16Length(record->asMissionEventDimReturnsTimeUntilCharged) <= 7;
    // The length is counted in UTF-16 units: seven fit and eight do not. Past that the timer, its
    // caption and the bar are hidden together and not written, while the recharging frame itself
    // stays.
    Show(oPip->scoreRechargeRechargeTimerMC, fits);
    Show(oPip->scoreRechargeScoreRechargeTxt, fits);
    Show(oPip->scoreRechargeFillBar, fits);
    if (fits) {
        oPip->scoreRechargeRechargeTimerMCLabel->SetText(record->asMissionEventDimReturnsTimeUntilCharged);
        oPip->scoreRechargeFillBar->GotoAndStop(record->anMissionEventDimReturnPercent);
    }
}

// The widget's text is not used; the panel takes its content from the selected mission's record.
// If that record has no team-up, an open panel is hidden so it cannot go on showing another
// mission's.
void MetagameMap::ShowEnemyTeamUpInfoPanel(const std::string&) {
    if (!mcTeamUpInfoPanel || !bShowEnemyTeamUp) {
        return;
    }
    const MissionDisplayInfoHolder* record = SelectedRecord();
    if (!record || !record->aoMissionEnemyTeamUp) {
        mcTeamUpInfoPanel->Hide();
        return;
    }
    TeamUpsUtil::ConfigureTeamUpCharacterInfo(*mcTeamUpInfoPanel, *record->aoMissionEnemyTeamUp);
    mcTeamUpInfoPanel->Show();
    mcTeamUpInfoPanel->fnCloseCallback = {this, &MetagameMap::OnTeamUpInfoPanelClose};
}

void MetagameMap::OnTeamUpInfoPanelClose() {
    if (mcTeamUpInfoPanel) {
        mcTeamUpInfoPanel->Hide();
    }
}

void MetagameMap::SetSelectedMissionRewards(const Mission* mission,
                                            const std::vector<ComicWidgetSmallConfig>* rewardConfigs) {
    // Without a list of rewards the scroller keeps what it has, whereas an empty list clears it.
    if (!rewardConfigs || !pip) {
        return;
    }
    CleanUpPIPScrollerWidgets();
    ReRecycleScrollingList* list = pip->dynamicScroller.Get();
    ScrollableElement* item =
        pip->missionRewardsExampleItem ? pip->missionRewardsExampleItem->GetComponent<ScrollableElement>() : nullptr;
    if (!list || !item) {
        return;
    }
    const bool giveAll = mission && mission->MissionShouldGiveAllComicAwards();
    for (size_t i = 0; i < rewardConfigs->size(); ++i) {
        const ComicWidgetSmallConfig& config = (*rewardConfigs)[i];
        // Each entry gets its own copy of the config, so the caller's vector need not outlive this
        // call.
        auto entry =
            std::make_shared<ComicCoverWidget::Configuration>(std::make_shared<ComicWidgetSmallConfig>(config));
        entry->shardFrame = "MediumNoProgress";
        entry->showEarnedUI = true;
        entry->showAbilityNumber = false;
        entry->displayCurrencyAsIcon = true;
        entry->displayItemAsIcon = true;
        entry->nameVisible = false;
        // Marks a reward that comes on top of the one before it. With three rewards, all given
        // together and the second already earned, the flags are false, false and true: the first
        // has nothing before it and the earned one is not counted as an addition.
        entry->additionToPreviousReward = i > 0 && giveAll && !config.earned;
        list->AddItem(Arg(entry), item);
    }
    list->Refresh();
}

void MetagameMap::CleanUpPIPScrollerWidgets() {
    if (pip && pip->dynamicScroller) {
        pip->dynamicScroller->Restart(true);
    }
}

void MetagameMap::ComicSelected(ComicCoverWidget* cover) {
    if (cover) {
        OnInfo(cover->comicID);
    }
}

void MetagameMap::DismissClicked() {
    // The active state of the click area doubles as a lock. The first click hides it before the
    // mission is dismissed, so a second one finds it inactive and does nothing; FillPopup shows it
    // again for a mission that may be dismissed.
    if (!btnPIPPVPDismissManager || !btnPIPPVPDismissManager->Object().ActiveSelf() || nSelectedMission < 0) {
        return;
    }
    Show(btnPIPPVPDismissManager, false);
    DismissMission(nSelectedMission);
    disableDismissTimer.reset();
    disableDismissTimer.start();
}

void MetagameMap::OnDismissTimerCompleted() {
    Show(btnPIPPVPDismissManager, false);
}

void MetagameMap::OpenPIPWithOpponent(const std::string& name, const std::string& id) {
    MissionDisplayInfoHolder* record = SelectedRecord();
    if (name.empty() || id.empty() || !record || !record->abMissionIsPVP) {
        return;
    }
    // The opponent goes into the record first because FillPopup reads the name from there. Opening
    // again redraws the whole popup, and it still needs a selected pin, which OpenPIP checks.
    record->asMissionPVPOpponentName = name;
    record->asMissionPVPOpponentGuid = id;
    OpenPIP(false);
}

}  // namespace tsr
