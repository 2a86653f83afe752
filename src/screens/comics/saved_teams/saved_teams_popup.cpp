/*
 * Saves the current team and lets the player choose, rename or delete saved ones. The buttons
 * widget checks and stores a team, or opens the popup, which builds a row for each saved team and
 * empty rows up to the slot limit. Rows call back into the popup to select, remove or check a
 * name. Removal passes through the confirmation dialog and comes back as the OnSavedTeamRemoved
 * event, on which the list is rebuilt. Popup and rows share the same SavedTeamView objects, so a
 * name set by a row is at once seen by the popup's check for duplicates.
 */
#include "screens/comics/saved_teams/saved_teams_popup.h"

#include "app/common/kelm_constants.h"
#include "app/settings/word_filter_manager.h"
#include "app/ui/ui_manager.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "assets/audio/audio_manager.h"
#include "comics/roster/character_portrait_widget_item_info.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/kelm_feature.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "core/text/input_field_utils.h"
#include "engine/reflect/describe.h"
#include "engine/text/strings.h"
#include "engine/text/utf16.h"
#include "engine/ui/controls/text_input.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/input/events.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/views/saved_teams_manager.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "screens/comics/roster/character_portrait_widget.h"

namespace tsr {

TSR_TYPE(SavedTeamsButtonsWidget, Component) {
    TSR_FIELDS(btnOpen, btnSave);
    // Optional, which is why OnClickedSave tests it before playing the notice.
    TSR_OPTIONAL_FIELDS(teamRemovedPopup);
}

TSR_TYPE(SavedTeamsPopup, Window) {
    TSR_FIELDS(invalidTeamName, scrollingList, rowTemplate, topContentSlotCountTxtSlotCount, btnDismiss,
               topContentTeamRemovedPopup);
    // These are the labels OnLoad and StartClosing play on top; a renamed clip has to change in
    // all of these places.
    TSR_FIELD(top).Clips("AnimIn AnimOut");
    TSR_METHOD(OnClickedDismiss);
}

TSR_TYPE(SavedTeamRowWidget, ScrollableElement) {
    TSR_FIELDS(characterPortraits, btnSelect, btnRemove, btnEditName, btnSaveName,
               teamNameTextInputSubmitTeamNameOverlay, teamNameTextInput, txtTeamNameTextInput,
               txtTeamNameCharacterRefused, teamNameLabelTeamName);
    // UpdateFrame picks between the first two labels, and InitEmpty uses the third.
    TSR_FIELD(thisAnimator).Clips("Default Disabled Empty");
    TSR_FIELD(_rectSize);
}

namespace {

// Null while there is no settings manager. The getters that use it then fall back to 0, false or
// an empty string, which also turns renaming off.
const SavedTeamsSettings* Settings() {
    return GameSettingsManager::GetInstance() ? GameSettingsManager::GetSavedTeamsSettings() : nullptr;
}

void PlaySound(UIAudioData::SpecialType type) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(type);
    }
}

}  // namespace

// --- The buttons on the team selection.

void SavedTeamsButtonsWidget::OnCreate() {
    Component::OnCreate();
    currentTeam = std::make_shared<SavedTeamView>();
    EnableIfFeatureSupported();
}

void SavedTeamsButtonsWidget::EnableIfFeatureSupported() {
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    // Without loaded player data the feature counts as unsupported, and the buttons go away.
    const bool supported = player && player->IsFeatureUnlocked(KelmFeature::SavedTeams);
    if (supported == IsEnabled()) {
        // The buttons follow the switch only when it moves; say it again for a widget that was made switched on.
        SetButtonsActive(supported);
    }
    SetEnabled(supported);
}

void SavedTeamsButtonsWidget::OnEnable() {
    Component::OnEnable();
    // The widget may be enabled before the player's data is loaded. The buttons are then left as
    // they are, and EnableIfFeatureSupported has to run again later.
    if (!PlayerDataLoader::LoadedPlayerData()) {
        return;
    }
    SavedTeamsManager::Initialize();
    SetButtonsActive(true);
}

void SavedTeamsButtonsWidget::OnDisable() {
    SetButtonsActive(false);
    Component::OnDisable();
}

// Can run twice with the same value, from EnableIfFeatureSupported and from OnEnable. Each
// listener is removed before it is added, so one click still opens or saves once.
void SavedTeamsButtonsWidget::SetButtonsActive(bool enable) {
    SceneObjects::Show(btnOpen.Get(), enable);
    SceneObjects::Show(btnSave.Get(), enable);
    for (TSRButton* button : {btnOpen.Get(), btnSave.Get()}) {
        if (!button) {
            continue;
        }
        const Action action = button == btnOpen.Get() ? Action(this, &SavedTeamsButtonsWidget::OnClickedOpen)
                                                      : Action(this, &SavedTeamsButtonsWidget::OnClickedSave);
        // Listeners are told apart by target and method, so adding again replaces nothing twice.
        button->RemoveListener(action);
        if (enable) {
            button->AddListener(action);
        }
    }
}

void SavedTeamsButtonsWidget::OnClickedOpen() {
    UIManager::TriggerTransition(UITrigger::kSavedTeamsPopup);
}

// The first check that fails shows its notice and ends the attempt: no free slot, then loaned
// heroes, then an empty team. As the limit is tested first, a full list leaves currentTeam as it
// was.
void SavedTeamsButtonsWidget::OnClickedSave() {
    if (SavedTeamsManager::IsFull()) {
        UIManager::TriggerTransition(UITrigger::kNoFreeSlotForSavedTeamNotification);
        return;
    }
    // Refills the one view made in OnCreate; the two checks below read this fresh content, so they
    // can't be moved above it.
    SavedTeamsManager::CreateTeamFromGameStateData(*currentTeam);
    if (currentTeam->HasLoanedCharacters()) {
        UIManager::TriggerTransition(UITrigger::kCannotSaveTeamWithLoanedHeroNotification);
        return;
    }
    if (currentTeam->IsEmpty()) {
        UIManager::TriggerTransition(UITrigger::kCannotSaveEmptyTeamNotification);
        return;
    }
    SavedTeamsManager::AddTeam(*currentTeam);
    if (teamRemovedPopup) {
        teamRemovedPopup->GotoAndPlayByLabel("AnimIn");
    }
}

// --- The popup.

void SavedTeamsPopup::OnCreate() {
    Window::OnCreate();
    if (PlayerDataLoader::LoadedPlayerData()) {
        SavedTeamsManager::Initialize();
    }
    btnDismiss->AddListener(Action(this, &SavedTeamsPopup::OnClickedDismiss));
}

// Can run again on the same window after a return to the pool, so it resets closing and registers
// its listeners in a way that doesn't double them.
void SavedTeamsPopup::OnLoad() {
    Window::OnLoad();
    closing = false;
    const SimpleAnimator::EventCallback out{this, &SavedTeamsPopup::OnAnimOutComplete};
    // Removing first leaves a single OnAnimOutComplete on the clip. With two, one closing would
    // trigger the Back transition twice.
    top->RemoveEventListener("AnimOut", out);
    top->AddAnimationEvent("AnimOut", out, 0.9f);
    top->GotoAndPlayByLabel("AnimIn");
    PlaySound(UIAudioData::SpecialType::Open);
    // The flag pairs this with OnReleasedToPool, so a removed team rebuilds the list once however
    // often the window was loaded.
    if (!subscribed) {
        EventDispatcher::Subscribe("OnSavedTeamRemoved", {this, &SavedTeamsPopup::OnSavedTeamRemovedEvent});
        subscribed = true;
    }
    BuildTeamList();
}

void SavedTeamsPopup::OnReleasedToPool() {
    Window::OnReleasedToPool();
    if (subscribed) {
        EventDispatcher::UnSubscribe("OnSavedTeamRemoved", {this, &SavedTeamsPopup::OnSavedTeamRemovedEvent});
        subscribed = false;
    }
}

// Rebuilds everything from the manager, in two passes. All the views are collected before any team
// is named, because GenerateUniqueTeamName compares a candidate with the whole list.
void SavedTeamsPopup::BuildTeamList() {
    scrollingList->Restart(true);
    teamViews.clear();
    const int count = SavedTeamsManager::NumTeams();
    for (int index = 0; index < count; ++index) {
        teamViews.push_back(std::make_shared<SavedTeamView>(SavedTeamsManager::GetTeamByIndex(index)));
    }
    // Work from a copy: naming a team saves the game, which may run code that reads the list.
    for (const std::shared_ptr<SavedTeamView>& view : std::vector(teamViews)) {
        if (view->GetName().empty()) {
            // The copied list points to the same views as teamViews, so the name given here
            // already counts as taken for the next unnamed team.
            view->SetName(GenerateUniqueTeamName());
        }
        SavedTeamRowWidget::SavedTeamRowWidgetData data;
        data.team = view;
        // The callbacks hold the popup itself, so a row must not call them after the popup is
        // gone.
        data.onTeamRowSelectButtonPressed = [this](SavedTeamRowWidget& row) { OnTeamRowSelectButtonPressed(row); };
        data.onTeamRowRemoveButtonPressed = [this](SavedTeamRowWidget& row) { OnTeamRowRemoveButtonPressed(row); };
        data.validateTeamName = [this](std::string_view name) { return ValidateTeamName(name); };
        scrollingList->AddItem(Arg(std::move(data)), rowTemplate.Get());
    }
    const int slots = SavedTeamsManager::MaxNumTeams();
    // With 3 teams and 5 slots, free runs over 3 and 4 and adds two empty rows. If the teams
    // already reach the limit, none is added. An Arg without data is what makes Setup call
    // InitEmpty.
    for (int free = static_cast<int>(teamViews.size()); free < slots; ++free) {
        scrollingList->AddItem(Arg(), rowTemplate.Get());
    }
    std::string text =
        LocalizationManager::Replace(LocalizationManager::Localize("UI_SavedTeamsPopup_SlotCountText"), "${Used}",
                                     LocalizationManager::FormatNumber(static_cast<int>(teamViews.size())));
    topContentSlotCountTxtSlotCount->SetText(
        LocalizationManager::Replace(text, "${Total}", LocalizationManager::FormatNumber(slots)));
}

// Tries one number more than there are teams, so at least one candidate is free as long as each
// number gives a different text. With two teams named for 1 and 3, last is 3; 1 is taken and 2 is
// returned.
std::string SavedTeamsPopup::GenerateUniqueTeamName() const {
    const int last = static_cast<int>(teamViews.size()) + 1;
    for (int i = 1; i <= last; ++i) {
        const std::string candidate =
            LocalizationManager::Replace(LocalizationManager::Localize("UI_SavedTeamsPopup_GeneratedTeamName"),
                                         "${TeamID}", LocalizationManager::FormatNumber(i));
        const bool taken = std::ranges::any_of(teamViews, [&candidate](const std::shared_ptr<SavedTeamView>& view) {
            return view->GetName() == candidate;
        });
        if (!taken) {
            return candidate;
        }
    }
    // Reached only if different numbers give the same text, for example when the localized pattern
    // has no "${TeamID}" in it.
    return {};
}

// Not a pure query: a refused name also plays the invalid-name notice. The check for duplicates
// covers the edited team's own name too, so callers should leave out a name that hasn't changed.
bool SavedTeamsPopup::ValidateTeamName(std::string_view sNewTeamName) {
    // Length is counted in UTF-16 units, not bytes: "é" counts as 1, and an emoji outside the
    // basic plane as 2.
    const int length = Utf16Length(sNewTeamName);
    const std::string name(sNewTeamName);
    const bool taken = std::ranges::any_of(
        teamViews, [&name](const std::shared_ptr<SavedTeamView>& view) { return view->GetName() == name; });
    // The word filter accepts a name only by returning it unchanged; a single replaced character
    // is enough to refuse it.
    const bool valid = length >= MinimumNameLength() && length <= MaximumNameLength() && !taken &&
                       WordFilterManager::FilterString(name) == name;
    if (!valid && invalidTeamName) {
        invalidTeamName->GotoAndPlayByLabel("animIn");
    }
    return valid;
}

int SavedTeamsPopup::MinimumNameLength() {
    const SavedTeamsSettings* settings = Settings();
    return settings ? settings->minimumNameLength : 0;
}

int SavedTeamsPopup::MaximumNameLength() {
    const SavedTeamsSettings* settings = Settings();
    return settings ? settings->maximumNameLength : 0;
}

bool SavedTeamsPopup::AllowCustomNames() {
    const SavedTeamsSettings* settings = Settings();
    return settings && settings->AllowCustomNames();
}

std::string SavedTeamsPopup::NameRestrictedCharacterSet() {
    const SavedTeamsSettings* settings = Settings();
    return settings ? settings->nameRestrictedCharacterSet : std::string();
}

// The team is made active before the closing animation begins. A row without a team merely closes
// the popup.
void SavedTeamsPopup::OnTeamRowSelectButtonPressed(SavedTeamRowWidget& row) {
    if (row.team) {
        SavedTeamsManager::SetActiveTeam(row.team->ID());
    }
    StartClosing();
}

// Deletes nothing itself: the popup stays as it is until the dialog's event arrives.
void SavedTeamsPopup::OnTeamRowRemoveButtonPressed(SavedTeamRowWidget& row) {
    if (row.team) {
        SavedTeamRemovalConfirmation::ConfirmTeamRemoval(row.team->ID(), row.team->GetName());
    }
}

void SavedTeamsPopup::OnSavedTeamRemovedEvent(EventArgs /*args*/) {
    OnSavedTeamRemoved();
}

void SavedTeamsPopup::OnSavedTeamRemoved() {
    if (topContentTeamRemovedPopup) {
        topContentTeamRemovedPopup->GotoAndPlayByLabel("AnimIn");
    }
    BuildTeamList();
}

void SavedTeamsPopup::OnClickedDismiss() {
    StartClosing();
}

// The flag stops a second click or Cancel from restarting the animation halfway. Only OnLoad
// clears it.
void SavedTeamsPopup::StartClosing() {
    if (closing) {
        return;
    }
    closing = true;
    top->GotoAndPlayByLabel("AnimOut");
}

// The popup is left here and not in StartClosing, so that the closing animation can be seen first.
void SavedTeamsPopup::OnAnimOutComplete() {
    UIManager::TriggerTransition(UITrigger::kBack);
}

// Finds the first row whose name field is open. The cast gives null for a missing element or one
// of another type, and such indexes are passed over.
SavedTeamRowWidget* SavedTeamsPopup::RenamingRow() const {
    for (int index = 0; index < scrollingList->Count(); ++index) {
        auto* row = dynamic_cast<SavedTeamRowWidget*>(scrollingList->GetElementAt(index));
        if (row && row->teamNameTextInput && row->teamNameTextInput->ActiveSelf()) {
            return row;
        }
    }
    return nullptr;
}

void SavedTeamsPopup::OnBindingDown(std::string_view bindingName) {
    Window::OnBindingDown(bindingName);
    if (bindingName != KelmConstants::InputBinding::kCancel) {
        return;
    }
    // Cancel works in two steps: while a name is being edited it closes only the field, without
    // the Back sound, and the next press closes the popup.
    if (SavedTeamRowWidget* row = RenamingRow(); row && row->TryCancel()) {
        return;
    }
    PlaySound(UIAudioData::SpecialType::Back);
    StartClosing();
}

// --- A row.

void SavedTeamRowWidget::OnCreate() {
    ScrollableElement::OnCreate();
    btnSelect->AddListener(Action(this, &SavedTeamRowWidget::OnClickedSelect));
    btnRemove->AddListener(Action(this, &SavedTeamRowWidget::OnClickedRemove));
    // The rename controls get their listeners only if custom names are allowed when the row is
    // created. The handlers ask again, since the settings are read anew on each call.
    if (SavedTeamsPopup::AllowCustomNames()) {
        txtTeamNameTextInput->characterLimit = SavedTeamsPopup::MaximumNameLength();
        WatchNameField(*txtTeamNameTextInput, nameNotice, {this, &SavedTeamRowWidget::SayNameNotice});
        btnEditName->AddListener(Action(this, &SavedTeamRowWidget::OnClickedEditName));
        btnSaveName->AddListener(Action(this, &SavedTeamRowWidget::OnClickedSubmitName));
        teamNameTextInputSubmitTeamNameOverlay->AddListener(Action(this, &SavedTeamRowWidget::OnClickedCancelRename));
    }
}

// Data of another type and data without a team both end in an empty row.
void SavedTeamRowWidget::Setup(const Arg& data) {
    if (data.Is<SavedTeamRowWidgetData>()) {
        const auto rowData = data.Get<SavedTeamRowWidgetData>();
        if (rowData.team) {
            Init(rowData);
            return;
        }
    }
    InitEmpty();
}

// The common starting point of Init and InitEmpty. A row being set up again may still have its
// name field or refusal notice open, so these are closed and the label is brought back first.
void SavedTeamRowWidget::InitShared() {
    SceneObjects::Show(btnSelect.Get(), false);
    SceneObjects::Show(btnRemove.Get(), false);
    SceneObjects::Show(btnEditName.Get(), false);
    SceneObjects::Show(teamNameTextInput.Get(), false);
    SceneObjects::Show(txtTeamNameCharacterRefused.Get(), false);
    SceneObjects::Show(teamNameLabelTeamName.Get(), true);
}

void SavedTeamRowWidget::InitEmpty() {
    InitShared();
    team = nullptr;
    // The callbacks go together with the team, so an empty row can't act on the team it showed
    // before.
    onSelectCallback = nullptr;
    onRemoveCallback = nullptr;
    validateNameCallback = nullptr;
    isAvailable = false;
    thisAnimator->GotoAndStopByLabel("Empty");
    teamNameLabelTeamName->SetText(LocalizationManager::Localize("UI_SavedTeamsPopup_EmptySlot"));
    for (const Ref<CharacterPortraitWidget>& portrait : characterPortraits) {
        SceneObjects::Show(portrait.Get(), false);
    }
}

void SavedTeamRowWidget::Init(const SavedTeamRowWidgetData& data) {
    InitShared();
    team = data.team;
    onSelectCallback = data.onTeamRowSelectButtonPressed;
    onRemoveCallback = data.onTeamRowRemoveButtonPressed;
    validateNameCallback = data.validateTeamName;
    // Assumed true until the loop finds a locked member.
    isAvailable = true;
    // The player's own text: the label shows it literally.
    teamNameLabelTeamName->SetText(team->GetName());
    // No answer becomes an empty list, which locks every portrait and so disables the row.
    const std::vector<bool> usable = team->CanUseMembersForCurrentMission().value_or(std::vector<bool>());
    for (size_t i = 0; i < characterPortraits.size(); ++i) {
        CharacterPortraitWidget* portrait = characterPortraits[i].Get();
        if (!portrait) {
            continue;
        }
        portrait->SetButtonAcceptInput(false);
        // A member is usable only if the list has an entry for it and that entry is true. With
        // three portraits and {true, false}, index 1 is locked by its value and index 2 by the
        // missing entry; either is enough to disable the row.
        const bool locked = i >= usable.size() || !usable[i];
        if (locked) {
            isAvailable = false;
        }
        const int member = static_cast<int>(i);
        // Without progress data the portrait is only hidden; the lock found above still counts
        // towards the row's availability.
        if (const std::shared_ptr<CharacterProgressData> progress = team->GetMemberProgressData(member)) {
            const auto info = CharacterPortraitWidgetItemInfo::CreateForOwnedCharacter(
                team->GetMemberComicInstanceIDString(member), progress, locked, false);
            info->UpdateStatus(false);
            portrait->UpdateDisplay(info);
            SceneObjects::Show(portrait, true);
        } else {
            SceneObjects::Show(portrait, false);
        }
    }
    // Has to follow the loop, which is where isAvailable gets its final value.
    UpdateFrame();
    SceneObjects::Show(btnEditName.Get(), true);
}

void SavedTeamRowWidget::UpdateFrame() {
    thisAnimator->GotoAndStopByLabel(isAvailable ? "Default" : "Disabled");
}

void SavedTeamRowWidget::OnClickedSelect() {
    // A row with a locked member explains itself with a notification, and the popup stays open.
    if (!isAvailable) {
        UIManager::TriggerTransition(UITrigger::kSavedTeamNotAllowedNotification);
        return;
    }
    // The popup closes from inside the call: keep the callback alive past it.
    if (const auto callback = onSelectCallback) {
        callback(*this);
    }
}

void SavedTeamRowWidget::OnClickedRemove() {
    if (const auto callback = onRemoveCallback) {
        callback(*this);
    }
}

bool SavedTeamRowWidget::IsRenaming() const {
    return teamNameTextInput && teamNameTextInput->ActiveSelf();
}

void SavedTeamRowWidget::OnClickedEditName() {
    if (!SavedTeamsPopup::AllowCustomNames() || !teamNameTextInput || !team) {
        return;
    }
    // The edit button is a toggle: pressed while the field is open, it submits the name just as
    // the save button does.
    if (IsRenaming()) {
        DoneEditingName();
        return;
    }
    SceneObjects::Show(teamNameTextInput.Get(), true);
    // The field is not opaque: the name it replaces would show through it.
    SceneObjects::Show(teamNameLabelTeamName.Get(), false);
    SceneObjects::Show(txtTeamNameCharacterRefused.Get(), false);
    // Cleared at each opening, so refusals from an earlier edit don't show up again.
    nameNotice.Clear();
    // Reporting wraps the validator from the settings and passes what was typed to
    // OnNameCharacterTyped, which is how a refused character reaches the notice.
    txtTeamNameTextInput->validator = InputFieldUtils::SingleSpaced(InputFieldUtils::Reporting(
        GameSettingsManager::MakeSavedTeamInputCharValidator(), {this, &SavedTeamRowWidget::OnNameCharacterTyped}));
    // Always starts from the stored name, so text left over from a cancelled edit is lost.
    txtTeamNameTextInput->SetText(team->GetName());
    txtTeamNameTextInput->Activate();
}

// What the field refused stays said, every character of it, until the field opens again or is emptied; that a name
// did not fit, until the next change.
void SavedTeamRowWidget::OnNameCharacterTyped(char32_t character, bool refused) {
    if (refused && nameNotice.Refuse(character)) {
        SayNameNotice();
    }
}

// Reached from a refused character and from the watcher set in OnCreate. It also hides the line
// once the notice is empty, so neither caller has to.
void SavedTeamRowWidget::SayNameNotice() {
    if (!txtTeamNameCharacterRefused) {
        return;
    }
    txtTeamNameCharacterRefused->SetText(nameNotice.Text(
        LocalizationManager::Localize("UI_SavedTeamsPopup_CharacterRefused"),
        LocalizationManager::Localize("UI_Names_QuotedCharacter"), LocalizationManager::Localize("UI_Names_Full")));
    SceneObjects::Show(txtTeamNameCharacterRefused.Get(), !nameNotice.Empty());
}

void SavedTeamRowWidget::OnClickedSubmitName() {
    // Does nothing while the field is closed, unlike the edit button, which would open it.
    if (SavedTeamsPopup::AllowCustomNames() && IsRenaming()) {
        DoneEditingName();
    }
}

void SavedTeamRowWidget::OnClickedCancelRename() {
    TryCancel();
}

// Ends the edit whether or not the name is accepted. After a refusal the label still holds the old
// name, which shows again.
void SavedTeamRowWidget::DoneEditingName() {
    // A name cut at its limit may end in a space, which is no part of it.
    const std::string entered(txtTeamNameTextInput ? engine::Trim(txtTeamNameTextInput->Text()) : "");
    // The order matters: an unchanged name must not reach the validator, which would find it taken
    // by this very team and play the notice. If the team is "Alpha", entering "Alpha " trims to
    // the same name and closes quietly.
    if (team && entered != team->GetName() && validateNameCallback && validateNameCallback(entered)) {
        teamNameLabelTeamName->SetText(entered);
        team->SetName(entered);
    }
    if (txtTeamNameTextInput) {
        txtTeamNameTextInput->Deactivate();
    }
    SceneObjects::Show(teamNameTextInput.Get(), false);
    SceneObjects::Show(txtTeamNameCharacterRefused.Get(), false);
    SceneObjects::Show(teamNameLabelTeamName.Get(), true);
}

// Closes the field without storing its text. The result tells OnBindingDown whether the Cancel
// press was used up here; on false it goes on to close the popup.
bool SavedTeamRowWidget::TryCancel() {
    if (!SavedTeamsPopup::AllowCustomNames() || !IsRenaming()) {
        return false;
    }
    if (txtTeamNameTextInput) {
        txtTeamNameTextInput->Deactivate();
    }
    SceneObjects::Show(teamNameTextInput.Get(), false);
    SceneObjects::Show(txtTeamNameCharacterRefused.Get(), false);
    SceneObjects::Show(teamNameLabelTeamName.Get(), true);
    return true;
}

// Unlike the popup's method of the same name, this goes straight to the Back transition and plays
// no animation.
void SavedTeamRowWidget::StartClosing() {
    OnAnimOutComplete();
}

void SavedTeamRowWidget::OnAnimOutComplete() {
    UIManager::TriggerTransition(UITrigger::kBack);
}

}  // namespace tsr
