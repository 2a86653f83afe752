/*
 * Drives the view in which a player picks heroes to send to an ally. The limits and the roster are
 * passed in; clicks then move heroes in and out of selectedForPatrol, and the donate button hands
 * over to Donate. Heroes already out are held in onPatrolChars, and both lists count towards the
 * patrol limit. UpdateCountsDisplay derives the totals, the bar and the status line from these
 * lists and the limits, so it has to run after a change for the screen to follow.
 */
#include <algorithm>
#include <string>

#include "app/common/kelm_constants.h"
#include "app/ui/ui_manager.h"
#include "assets/audio/audio_manager.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/text/scripts.h"
#include "engine/typography/rich_text.h"
#include "engine/ui/graphics/label.h"
#include "net/game_client.h"
#include "screens/comics/roster/portrait_panel.h"
#include "screens/comics/teamups/team_up_donate_popup.h"

namespace tsr {

TSR_TYPE(TeamUpDonatePopup, UITeamUpDonatePopup) {
    TSR_FIELDS(btnDismiss, btnLeftScrollButton, btnRightScrollButton, btnDonate, portraitPanel, txtErrorMessage,
               txtPlayerName, txtOnPatrolCount, txtDonateButton, txtDonationCount, txtStatusOrPrompt);
    TSR_FIELD(pips);
    TSR_FIELD(top).Clips("Open Close");
    TSR_FIELD(errorMessage).Clips("animIn");
    TSR_FIELD(mcStatusOrPromptBG).Clips("Default Highlight");
    TSR_FIELD(statusOrPromptBG).Clips("Default Highlight");
    TSR_FIELD(fillBar);
}

namespace {

std::string Replace(std::string_view text, std::string_view variable, std::string_view value) {
    return LocalizationManager::Replace(text, variable, value);
}

bool Holds(const std::vector<std::string>& ids, std::string_view id) {
    return std::ranges::find(ids, id) != ids.end();
}

// Keeps the button's state and its click sound in step, so a disabled button also sounds disabled.
// A null button is ignored.
void SetDonateEnabled(TSRButton* button, bool enabled) {
    if (!button) {
        return;
    }
    button->SetInteractable(enabled);
    button->SetAudioType(enabled ? UIAudioData::ButtonType::Confirm : UIAudioData::ButtonType::Disabled);
}

}  // namespace

void TeamUpDonatePopup::OnCreate() {
    UITeamUpDonatePopup::OnCreate();
    patrolCountLoc = LocalizationManager::Localize("UI_TeamUpDonatePopup_PatrolCount");
    donateButtonLoc = LocalizationManager::Localize("UI_TeamUpDonatePopup_DonateBtn");
    donateCountTotalLoc = LocalizationManager::Localize("UI_TeamUpDonatePopup_DonationCount");
    maxCharOnPatrolLocMessage = LocalizationManager::Localize("UI_TeamUpDonatePopup_MaxOnPatrolMessage");
    requestFullMessage = LocalizationManager::Localize("UI_TeamUpDonatePopup_RequestFullMessage");
    promptToSelectCharacters = LocalizationManager::Localize("UI_TeamUpDonatePopup_PromptToSelectCharacters");
    statusCharactersSelected = LocalizationManager::Localize("UI_TeamUpDonatePopup_StatusCharactersSelected");
    statusCharactersSelectedPlural =
        LocalizationManager::Localize("UI_TeamUpDonatePopup_StatusCharactersSelectedPlural");
    promptToWaitOrRecallCharacters =
        LocalizationManager::Localize("UI_TeamUpDonatePopup_PromptToWaitOrRecallCharacters");
    btnDismiss->AddListener(Action(this, &TeamUpDonatePopup::StartClosing));
    // Turning a page can reach or leave either end of the roster, so the arrows are refreshed
    // right after it.
    btnLeftScrollButton->AddListener(Action(this, [this] {
        portraitPanel->PageIconsBackwards();
        UpdatePageNumber();
    }));
    btnRightScrollButton->AddListener(Action(this, [this] {
        portraitPanel->PageIconsForward();
        UpdatePageNumber();
    }));
    btnDonate->AddListener(Action(this, &TeamUpDonatePopup::OnDonateClicked));
    portraitPanel->selectedCharCallback = {this, &TeamUpDonatePopup::OnCharacterSelected};
    // The comparator checks its captured panel on each call; 0 means equal, so without a panel it
    // prefers neither hero.
    portraitPanel->SetSortingComparator(
        [panel = portraitPanel](int a, int b) { return panel ? panel->CompareByLevelForPatrol(a, b) : 0; });
}

void TeamUpDonatePopup::OnLoad() {
    const SimpleAnimator::EventCallback done{this, &TeamUpDonatePopup::OnCloseComplete};
    // Removed before it is added again: the popup can load more than once, and a second listener
    // would trigger the closing transition twice.
    top->RemoveEventListener("Close", done);
    top->AddAnimationEvent("Close", done, 0.9f);
    top->GotoAndPlayByLabel("Open");
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(UIAudioData::SpecialType::Open);
    }
    // The panel forgets its name whenever its window goes back to the pool.
    portraitPanel->SetPanelID("Center");
    portraitPanel->SetPageIndicatorMC(pips);
    portraitPanel->SetPatrolHighlighted(true);
    // Whatever the last request left goes before the base class loads, so that nothing set during
    // that load is wiped. Until SetRequestData brings the real limits, both are zero and no hero
    // can be chosen, because 0 + 0 >= 0 already counts as a full patrol.
    alreadyDonatedCount = 0;
    maxDonationCount = 0;
    maxCharOnPatrol = 0;
    onPatrolChars.clear();
    selectedForPatrol.clear();
    closing = false;
    SetDonateEnabled(btnDonate.Get(), false);
    UITeamUpDonatePopup::OnLoad();
}

void TeamUpDonatePopup::OnReleasedToPool() {
    // Takes the view back from the client before the window is pooled, so that a late reply does
    // not reach a popup that is no longer shown.
    if (GameClient* client = GameClient::GetInstance()) {
        client->SetTeamUpDonateView(nullptr);
    }
    UITeamUpDonatePopup::OnReleasedToPool();
}

void TeamUpDonatePopup::OnBindingDown(std::string_view bindingName) {
    UITeamUpDonatePopup::OnBindingDown(bindingName);
    if (bindingName == KelmConstants::InputBinding::kCancel) {
        if (AudioManager* audio = AudioManager::Inst()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        StartClosing();
    }
}

void TeamUpDonatePopup::StartClosing() {
    // A second dismiss or cancel during the closing clip must not restart it. The flag stays set
    // until the next OnLoad, and also blocks donating and choosing meanwhile.
    if (closing) {
        return;
    }
    closing = true;
    top->GotoAndPlayByLabel("Close");
}

// The transition waits for the clip's event instead of following StartClosing directly, so the
// closing animation is seen.
void TeamUpDonatePopup::OnCloseComplete() {
    UIManager::TriggerTransition("Done");
}

void TeamUpDonatePopup::OnDonateClicked() {
    if (!closing) {
        Donate();
    }
}

// --- What the logic tells.

void TeamUpDonatePopup::SetRequestData(std::string_view name, int maxDonations, int maxOnPatrol) {
    // Kept unescaped, because the message for a full request escapes it when it is built; storing
    // the escaped form would escape it twice.
    playerName = name;
    // Another player's name: shown as written, never as markup.
    txtPlayerName->SetText(RichText::Escape(name));
    maxDonationCount = maxDonations;
    maxCharOnPatrol = maxOnPatrol;
    donateCountTotalLoc = Replace(donateCountTotalLoc, "${MaxDonateCount}", std::to_string(maxDonations));
    patrolCountLoc = Replace(patrolCountLoc, ksMaxPatrolCountVarName, std::to_string(maxOnPatrol));
    UpdateCountsDisplay();
}

void TeamUpDonatePopup::SetRosterCharInfo(int index, std::string_view id, std::string_view name,
                                          std::string_view subtitle, int level, bool locked, bool downed, bool inTeam,
                                          bool onPatrol) {
    portraitPanel->SetCharInfo(index, id, name, subtitle, level, locked, downed, inTeam, onPatrol, false);
    // Remembered so that the hero counts towards the patrol limit and a click on it goes to
    // OnSelectedPatrolChar. The counts on screen are not redrawn here.
    if (onPatrol) {
        onPatrolChars.emplace_back(id);
    }
}

void TeamUpDonatePopup::SetRosterCharInfo2(int index, bool maxLevel, int health, int maxHealth, bool healthSupported,
                                           std::string_view statusText, int rarity, bool specialEdition, bool champion,
                                           bool ascended) {
    portraitPanel->SetCharInfo2(index, maxLevel, health, maxHealth, healthSupported, statusText, rarity, specialEdition,
                                champion, ascended, 0, false);
}

void TeamUpDonatePopup::UpdateRosterCharStatus(std::string_view id, std::string_view statusText, bool downed,
                                               bool injured, int health, int maxHealth, bool onPatrol, bool champion,
                                               float downedRecoverySeconds, float maxDownedRecoverySeconds,
                                               bool ascended) {
    // The recovery times lose their fraction on the way to the panel: 59.9 seconds become 59.
    portraitPanel->UpdateStatusForIdentifier(id, statusText, downed, injured, health, maxHealth,
                                             static_cast<int>(downedRecoverySeconds),
                                             static_cast<int>(maxDownedRecoverySeconds), onPatrol, champion, ascended);
    // A patrol that ended frees a place.
    if (!onPatrol && Holds(onPatrolChars, id)) {
        std::erase(onPatrolChars, std::string(id));
        // Clears the mark as well, so that the hero looks free and can be chosen like the others.
        portraitPanel->SetCharInTeam(id, false);
        UpdateCountsDisplay();
    }
}

// Ends the current choice and takes a new total: the count replaces the old one and is not added
// to it. Passing the count already held, as OnDonationRefused does, just drops the choice.
void TeamUpDonatePopup::UpdateDonationCount(int count) {
    // Walks a copy, so the loop stays valid even if a call into the panel leads back to a change
    // of the list.
    for (const std::string& id : std::vector(selectedForPatrol)) {
        portraitPanel->SetCharInTeam(id, false);
    }
    selectedForPatrol.clear();
    SetDonateEnabled(btnDonate.Get(), false);
    alreadyDonatedCount = count;
    UpdateCountsDisplay();
}

void TeamUpDonatePopup::OnDonationRefused(const std::vector<std::string>& keptOnPatrol) {
    for (const std::string& id : keptOnPatrol) {
        // An id listed twice would count one hero as two against the patrol limit.
        if (!Holds(onPatrolChars, id)) {
            onPatrolChars.push_back(id);
        }
    }
    // Comes after the kept heroes are listed, so that the redraw inside it counts them.
    UpdateDonationCount(alreadyDonatedCount);
}

void TeamUpDonatePopup::UpdatePageNumber() {
    const int page = portraitPanel->GetCurrentPage();
    // Pages count from zero. With three pages, page 0 turns the left arrow off, and page 2 turns
    // the right one off since 2 + 1 < 3 is false; a single page turns both off.
    btnLeftScrollButton->SetInteractable(page > 0);
    btnRightScrollButton->SetInteractable(page + 1 < portraitPanel->GetMaxPages());
}

void TeamUpDonatePopup::SetRosterCharMaxPatrolTime(int index, std::string_view text) {
    portraitPanel->SetPatrolMaxTime(index, text);
}

void TeamUpDonatePopup::SetAllCharComplete() {
    // The arrows are set after the panel has been told that its data is complete, since they
    // depend on its number of pages.
    portraitPanel->OnFinishedSettingInitialCharData();
    UpdatePageNumber();
}

// --- Choosing.

void TeamUpDonatePopup::OnCharacterSelected(std::string_view rosterId) {
    if (closing) {
        return;
    }
    const std::string id(rosterId);
    // The order of these tests matters. A chosen hero is looked up before the locked and downed
    // checks, so one that went down after being chosen can still be put back.
    if (Holds(onPatrolChars, id)) {
        OnSelectedPatrolChar(id);
    } else if (Holds(selectedForPatrol, id)) {
        std::erase(selectedForPatrol, id);
        portraitPanel->SetCharInTeam(id, false);
        if (selectedForPatrol.empty()) {
            SetDonateEnabled(btnDonate.Get(), false);
        }
    } else if (portraitPanel->GetCharLockedStatusById(id)) {
        OnSelectedLockedChar(id);
    } else if (portraitPanel->GetDownedStatusForIdentifier(id) || portraitPanel->GetHealthForIdentifier(id) == 0) {
        // Zero health is handled like a downed hero even where the panel's downed status does not
        // say so.
        OnSelectedDownedChar(id);
    } else {
        const int selected = static_cast<int>(selectedForPatrol.size());
        // Both limits are tested before this hero is added, hence >=. With a patrol limit of 5,
        // three out and two chosen give 5 >= 5, so a sixth is turned away. With 2 of 4 donated and
        // one chosen, 1 + 2 >= 4 is false and another still fits.
        const bool patrolFull = static_cast<int>(onPatrolChars.size()) + selected >= maxCharOnPatrol;
        const bool requestFull = selected + alreadyDonatedCount >= maxDonationCount;
        if (!patrolFull && !requestFull) {
            selectedForPatrol.push_back(id);
            portraitPanel->SetCharInTeam(id, true);
            SetDonateEnabled(btnDonate.Get(), true);
        } else {
            // When both limits are reached at once, the patrol message is the one shown.
            txtErrorMessage->SetText(
                patrolFull
                    ? Replace(maxCharOnPatrolLocMessage, ksMaxPatrolCountVarName, std::to_string(maxCharOnPatrol))
                    : Replace(requestFullMessage, ksPlayerNameVarName, engine::Isolate(RichText::Escape(playerName))));
            errorMessage->GotoAndPlayByLabel("animIn");
        }
    }
    UpdateCountsDisplay();
}

void TeamUpDonatePopup::UpdateCountsDisplay() {
    const int selected = static_cast<int>(selectedForPatrol.size());
    // Chosen heroes count as if they were already out, so the player sees the effect of a donation
    // before sending it.
    const int patrolling = static_cast<int>(onPatrolChars.size()) + selected;
    txtOnPatrolCount->SetText(Replace(patrolCountLoc, ksPatrolCountVarName, std::to_string(patrolling)));
    txtDonateButton->SetText(
        selected > 0 ? Replace(donateButtonLoc, ksDonateButtonCountVarName, std::to_string(selected)) : "");
    // Two given earlier and one chosen make 3; with a maximum of 4 the bar stands at 0.75.
    const int given = alreadyDonatedCount + selected;
    txtDonationCount->SetText(Replace(donateCountTotalLoc, ksDonateCountTotalVarName, std::to_string(given)));
    // A request that allows nothing shows an empty bar rather than a division by zero.
    fillBar->GotoAndStop(maxDonationCount > 0 ? static_cast<float>(given) / static_cast<float>(maxDonationCount)
                                              : 0.0f);
    // Tested before the choice itself: with a limit of 5, four out and one chosen, the line shows
    // this prompt and not the number chosen.
    if (patrolling >= maxCharOnPatrol) {
        txtStatusOrPrompt->SetText(promptToWaitOrRecallCharacters);
        mcStatusOrPromptBG->GotoAndPlayByLabel(knStatusOrPromptBGFrame_Highlight);
    } else if (selected == 0) {
        txtStatusOrPrompt->SetText(promptToSelectCharacters);
        mcStatusOrPromptBG->GotoAndPlayByLabel(knStatusOrPromptBGFrame_Highlight);
    } else {
        // Zero was handled above, so the plural text stands for two or more.
        txtStatusOrPrompt->SetText(Replace(selected == 1 ? statusCharactersSelected : statusCharactersSelectedPlural,
                                           ksNumCharactersSelectedVarName, std::to_string(selected)));
        statusOrPromptBG->GotoAndPlayByLabel(knStatusOrPromptBGFrame_Default);
    }
}

}  // namespace tsr
