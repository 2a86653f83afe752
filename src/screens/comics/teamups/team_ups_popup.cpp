/*
 * Runs the popup where a player fills battle slots with team-ups and boosts, shown as two tabs
 * that share one recycling scroll list. Owners feed it through Begin, Add and End calls, which
 * fill the config vectors and rebuild the list if its tab is showing. Slots refer to configs by
 * index, so starting a new batch first empties the slots that point into the old one. Presses on
 * rows and slots go to equip, clear or purchase methods, and the results come back through the
 * ShowInSlot methods, which keep slot, stored list entry and live row in step. While the character
 * or boost panel is open, most other presses are ignored.
 */
#include <charconv>
#include <cmath>

#include "app/common/kelm_constants.h"
#include "app/common/kelm_utilities.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/widgets/currency_widget.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "assets/audio/audio_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/confirmation_type.h"
#include "content/records/kelm_feature.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/component_extensions.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/label.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/battle/hud/character_info_panel.h"
#include "screens/battle/hud/team_up_selection_widget.h"
#include "screens/comics/teamups/boost_selection_widget.h"
#include "screens/comics/teamups/team_ups_slots_widget.h"
#include "screens/comics/teamups/team_ups_util.h"
#include "screens/comics/teamups/ui_team_ups_popup.h"
#include "triggers/ftue_settings_manager.h"
#include "triggers/old_ftue_manager.h"

namespace tsr {

// Both widgets are optional because one row type serves both templates; Setup tests which widget
// is bound.
TSR_TYPE(TeamUpsPopupListRow, ScrollableElement) {
    TSR_OPTIONAL_FIELDS(teamUp, boost);
    TSR_FIELD(_rectSize);
}

TSR_TYPE(TeamUpsPopup, UITeamUpsPopup) {
    TSR_FIELDS(m_SlotsWidget, m_btnDismiss, m_mcCharacterInfoPanel, m_mcInfoBuyPanel, m_mcScrollContainer,
               m_btnTeamUpsTab, m_txtTeamUpsTab, m_btnBoostsTab, m_txtBoostsTab, m_mcAllianceButton, m_btnAlliance,
               m_txtAskLater, m_mcCountText, m_txtCount, m_mcNoTeamUpsText, m_mcCurrencyWidget, teamUpswidgetTemplate,
               boostWidgetTemplate);
    TSR_OPTIONAL_FIELDS(m_mcRoot, m_mcDismissButton);
    // Leave plays AnimOut, and the event OnLoad puts on that clip is what finally takes the player
    // back.
    TSR_FIELD(thisAnimator).Clips("AnimIn AnimOut");
    TSR_METHOD(OnClickedDismiss);
    TSR_METHOD(SwitchToTeamUpsTab);
    TSR_METHOD(SwitchToBoostsTab);
    TSR_METHOD(OnAllianceButton);
}

namespace {

// Name of the child whose animator UpdateAllianceButton moves between its join, request and wait
// looks.
constexpr char kAllianceButtonStates[] = "ButtonStates";

void PlayPopupSound(UIAudioData::SpecialType type) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(type);
    }
}

// Builds the label in two steps: the style text for the tab's state is localized first, then its
// ${TabName} mark is replaced by the localized tab name. The style therefore has to keep that mark
// in each language, or the name is lost.
std::string TabLabel(bool selected, std::string_view nameToken) {
    return LocalizationManager::Replace(LocalizationManager::Localize(selected ? "UI_TeamUpsPopup_SelectedTabStyle"
                                                                               : "UI_TeamUpsPopup_UnselectedTabStyle"),
                                        "${TabName}", LocalizationManager::Localize(nameToken));
}

// A press that switched the tab leaves the button looking pressed unless it hears the release.
void ReleasePress(TSRButton* button) {
    if (button) {
        PointerEvent release;
        button->OnPointerUp(release);
    }
}

// The tab counts as locked only when the new tutorial is on and a known player lacks the feature.
// With no tutorial manager or no player it stays open.
bool BoostsTabLocked() {
    const FTUESettingsManager* tutorial = FTUESettingsManager::GetInstance();
    const PlayerData* player = CurrentPlayerOrNull();
    return tutorial && tutorial->IsNewFTUEEnabled() && player && !player->IsFeatureUnlocked(KelmFeature::Boosts);
}

}  // namespace

// --- The list's rows.

void TeamUpsPopupListRow::Setup(const Arg& data) {
    // The item's type and the bound widget must agree, otherwise the row is left as it was. The
    // configs passed on are pointers into the local copy of the item, so they are valid only until
    // Setup returns.
    if (teamUp && data.Is<TeamUpsPopupTeamUpItem>()) {
        const auto item = data.Get<TeamUpsPopupTeamUpItem>();
        teamUp->id = item.id;
        teamUp->Init(item.onSelectTeamUp, item.onShowCharacterInfo, nullptr, item.callbackRemove);
        TeamUpsUtil::ConfigureTeamUpsWidget(teamUp.Get(), &item.teamUpconfig, item.equipped);
    } else if (boost && data.Is<TeamUpsPopupBoostItem>()) {
        const auto item = data.Get<TeamUpsPopupBoostItem>();
        boost->id = item.id;
        boost->Init(item.onSelectBoost, item.onShowBoostInfo, item.onAddBoostStack, nullptr);
        TeamUpsUtil::ConfigureBoostWidget(boost.Get(), &item.boostConfig, item.equipped);
    }
}

// --- Set-up and opening.

void TeamUpsPopup::OnCreate() {
    // Callbacks are wired here, while OnLoad resets what changes from one opening to the next.
    UITeamUpsPopup::OnCreate();
    m_btnDismiss->AddListener(Action(this, &TeamUpsPopup::OnClickedDismiss));
    m_SlotsWidget->Init({this, &TeamUpsPopup::OnSlotWidgetSelected}, {this, &TeamUpsPopup::OnSlotWidgetInfoPressed});
    m_mcCharacterInfoPanel->fnCloseCallback = {this, &TeamUpsPopup::OnCharacterInfoPanelClose};
    m_mcCharacterInfoPanel->SetPortraitFlipped(false);
    m_mcInfoBuyPanel->Init({this, &TeamUpsPopup::OnDismissBoostInfo}, {this, &TeamUpsPopup::OnBoostPurchase}, nullptr);
    m_mcScrollContainer->Restart();
    m_btnTeamUpsTab->AddListener(Action(this, &TeamUpsPopup::SwitchToTeamUpsTab));
    m_btnBoostsTab->AddListener(Action(this, &TeamUpsPopup::SwitchToBoostsTab));
    m_btnAlliance->AddListener(Action(this, &TeamUpsPopup::OnAllianceButton));
}

void TeamUpsPopup::OnLoad() {
    // Undoes the block that Leave puts on the canvas group; without this a popup opened again
    // would take no presses.
    if (CanvasGroup* group = Object().GetComponent<CanvasGroup>()) {
        group->SetInteractable(true);
    }
    const SimpleAnimator::EventCallback out{this, &TeamUpsPopup::OnAnimOutComplete};
    // Removing the listener before adding it keeps a second load from registering it twice, which
    // would fire Back twice on one exit.
    thisAnimator->RemoveEventListener("AnimOut", out);
    thisAnimator->AddAnimationEvent("AnimOut", out, 0.9f);
    // The closing event gets the same treatment. It lets OnBoostPanelClosed switch the panel
    // object off late in the animation rather than at the press.
    if (SimpleAnimator* panelTop = m_mcInfoBuyPanel->top.Get()) {
        const SimpleAnimator::EventCallback closed{this, &TeamUpsPopup::OnBoostPanelClosed};
        panelTop->RemoveEventListener("startClose", closed);
        panelTop->AddAnimationEvent("startClose", closed, 0.9f);
    }
    // Each panel and its flag are reset together. The Cancel handling chooses what to close by the
    // flags, so a flag left set would make it act on a hidden panel.
    m_mcCharacterInfoPanel->Object().SetActive(false);
    m_bShowingCharacterInfoPanel = false;
    m_mcInfoBuyPanel->Object().SetActive(false);
    m_bShowingBoostInfoBuyPanel = false;
    m_mcScrollContainer->Restart();
    // The configs remembered for the slots are dropped, so a later UnequipSlotContent has no boost
    // from an earlier opening to put back.
    slotBoosts = {};
    // These belong to the team-ups tab and stay hidden until ShowTeamUpsList knows the count.
    SceneObjects::Show(m_mcAllianceButton.Get(), false);
    SceneObjects::Show(m_mcCountText.Get(), false);
    SceneObjects::Show(m_mcNoTeamUpsText.Get(), false);
    m_mcCurrencyWidget->UpdateCurrencies();
    const OldFTUEManager* oldTutorial = OldFTUEManager::GetInstance();
    m_mcCurrencyWidget->SetFTUEFinished(!oldTutorial || oldTutorial->IsFTUEFinished());
    const FTUESettingsManager* tutorial = FTUESettingsManager::GetInstance();
    if (tutorial && tutorial->IsNewFTUEEnabled()) {
        // With boosts still locked there is nothing to switch between, so both tab buttons go, not
        // just the boosts one.
        const bool boosts = CurrentPlayer().IsFeatureUnlocked(KelmFeature::Boosts);
        SceneObjects::Show(m_btnTeamUpsTab.Get(), boosts);
        SceneObjects::Show(m_btnBoostsTab.Get(), boosts);
    }
    // Set before UpdateTabButtons, which reads it; the popup opens on team-ups.
    m_bShowingBoosts = false;
    UpdateTabButtons();
    // Until UpdateAllianceFlags reports otherwise, the player is taken to see no alliances, which
    // keeps the alliance button hidden.
    m_bCanSeeAlliances = false;
    m_bInAlliance = false;
    for (int slot = 0; slot < TeamUpsSlotsWidget::knMaxSlots; ++slot) {
        m_SlotsWidget->GetSlot(slot)->SetSelected(slot == m_iSelectedSlotIndex);
    }
    thisAnimator->GotoAndPlayByLabel("AnimIn");
    PlayPopupSound(UIAudioData::SpecialType::Open);
    // The base runs last, so anything it fills in lands on a view that is already reset and is not
    // wiped by the steps above.
    UITeamUpsPopup::OnLoad();
}

void TeamUpsPopup::Update() {
    UITeamUpsPopup::Update();
    CheckSaleConfirmation();
    // The wait for the next request counts down, and the button asks again at its end.
    if (m_bAskingLater && !m_bShowingBoosts && AskLaterText() != m_sAskLaterText) {
        UpdateAllianceButton(static_cast<int>(m_aTeamUpConfigs.size()), GameSettingsManager::settings().GetTeamUpCap());
    }
}

// Cancel closes the innermost thing first: the character panel, then the boost panel, and the
// popup itself only when neither is open.
void TeamUpsPopup::OnBindingDown(std::string_view bindingName) {
    UITeamUpsPopup::OnBindingDown(bindingName);
    if (bindingName != KelmConstants::InputBinding::kCancel) {
        return;
    }
    PlayPopupSound(UIAudioData::SpecialType::Back);
    if (m_bShowingCharacterInfoPanel) {
        OnCharacterInfoPanelClose();
    } else if (m_bShowingBoostInfoBuyPanel) {
        m_mcInfoBuyPanel->Dismiss();
    } else {
        Leave();
    }
}

// Unlike Cancel, the dismiss button does nothing while a panel is open.
void TeamUpsPopup::OnClickedDismiss() {
    if (!IsPanelShowing()) {
        Leave();
    }
}

// On its way out the popup takes no more presses: a store or a panel opened then would take the Back that it fires at
// the end, and leave the team selection under a team-ups state that nothing shows any more.
void TeamUpsPopup::Leave() {
    Object().GetOrAddComponent<CanvasGroup>().SetInteractable(false);
    thisAnimator->GotoAndPlayByLabel("AnimOut");
}

// The transition waits for the exit animation's event, so the popup stays the current screen until
// then.
void TeamUpsPopup::OnAnimOutComplete() {
    UIManager::TriggerTransition("Back");
}

// --- Look-ups.

std::pair<int, std::shared_ptr<TeamUpsPopup::TeamUpWidgetConfig>> TeamUpsPopup::GetTeamUpConfigFromId(
    std::string_view id) const {
    // A team-up id is its list index written as text. The whole text must be a number: "3x" and an
    // empty id give -1. With ten team-ups, "12" gives index 12 but a null config, so callers must
    // test the config, not the index.
    int index = -1;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), index);
    if (error != std::errc() || end != id.data() + id.size()) {
        return {-1, nullptr};
    }
    if (index < 0 || index >= static_cast<int>(m_aTeamUpConfigs.size())) {
        return {index, nullptr};
    }
    return {index, m_aTeamUpConfigs[static_cast<size_t>(index)]};
}

std::pair<int, std::shared_ptr<TeamUpsPopup::BoostWidgetConfig>> TeamUpsPopup::GetBoostConfigFromId(
    std::string_view id) const {
    // Boosts are found by identifier, not position, so an id held by a row still finds its boost
    // after the list is refilled in another order. With duplicates the first match wins.
    for (size_t index = 0; index < m_aBoostConfigs.size(); ++index) {
        if (m_aBoostConfigs[index] && m_aBoostConfigs[index]->identifier == id) {
            return {static_cast<int>(index), m_aBoostConfigs[index]};
        }
    }
    return {-1, nullptr};
}

// The index is the id, so it holds only until the list is next refilled. GetTeamUpConfigFromId
// must be able to parse whatever this returns.
std::string TeamUpsPopup::GetTeamUpIdForConfig(int index, const TeamUpWidgetConfig& /*config*/) {
    return std::to_string(index);
}

std::string TeamUpsPopup::GetBoostIdForConfig(int /*index*/, const BoostWidgetConfig& config) {
    return config.identifier;
}

// Gives the row widget now on screen for an index. The result is null on the other tab, where the
// same index would name a boost, and when the list has no matching row there.
TeamUpSelectionWidget* TeamUpsPopup::LiveTeamUpRow(int index) const {
    if (m_bShowingBoosts) {
        return nullptr;
    }
    const auto* row = dynamic_cast<TeamUpsPopupListRow*>(m_mcScrollContainer->GetElementAt(index));
    return row ? row->teamUp.Get() : nullptr;
}

// The counterpart for boosts, null while the team-ups tab is showing.
BoostSelectionWidget* TeamUpsPopup::LiveBoostRow(int index) const {
    if (!m_bShowingBoosts) {
        return nullptr;
    }
    const auto* row = dynamic_cast<TeamUpsPopupListRow*>(m_mcScrollContainer->GetElementAt(index));
    return row ? row->boost.Get() : nullptr;
}

// Updates a team-up's equipped mark in two places: the stored entry, from which a recycled row is
// set up again when scrolled back, and the row on screen now. Changing just one would let the mark
// flip on scrolling. An index of -1, as an empty slot has, is ignored.
void TeamUpsPopup::ShowTeamUpListed(int index, bool equipped) {
    if (m_bShowingBoosts || index < 0 || index >= static_cast<int>(m_aTeamUpConfigs.size())) {
        return;
    }
    const std::shared_ptr<ReRecycleScrollingList::Entity> entry = m_mcScrollContainer->GetEntity(index);
    if (entry && entry->data.Is<TeamUpsPopupTeamUpItem>()) {
        // The item is copied out, changed and stored back whole, since the entry holds it inside
        // an Arg.
        TeamUpsPopupTeamUpItem item = entry->data.Get<TeamUpsPopupTeamUpItem>();
        item.equipped = equipped;
        entry->data = Arg(std::move(item));
    }
    TeamUpsUtil::ConfigureTeamUpsWidget(LiveTeamUpRow(index), m_aTeamUpConfigs[static_cast<size_t>(index)].get(),
                                        equipped);
}

// Changes just the stored entry; callers configure the live row themselves, because
// ShowBoostInSlot must read the row's old stack size first.
void TeamUpsPopup::KeepBoostListed(int index, const BoostWidgetConfig& config, bool equipped) {
    if (!m_bShowingBoosts) {
        return;
    }
    const std::shared_ptr<ReRecycleScrollingList::Entity> entry = m_mcScrollContainer->GetEntity(index);
    if (entry && entry->data.Is<TeamUpsPopupBoostItem>()) {
        TeamUpsPopupBoostItem item = entry->data.Get<TeamUpsPopupBoostItem>();
        item.boostConfig = config;
        item.equipped = equipped;
        entry->data = Arg(std::move(item));
    }
}

// --- The lists.

void TeamUpsPopup::BeginAddingTeamUps() {
    m_aTeamUpConfigs.clear();
    for (int slot = 0; slot < TeamUpsSlotsWidget::knMaxSlots; ++slot) {
        if (m_SlotsWidget->GetSlot(slot)->TeamUpIndex >= 0) {
            ShowEmptySlot(slot);
        }
    }
}

// The config must not be null: ShowTeamUpsList dereferences each entry.
void TeamUpsPopup::AddTeamUp(std::shared_ptr<TeamUpWidgetConfig> config) {
    m_aTeamUpConfigs.push_back(std::move(config));
}

// If the boosts tab is showing, nothing is drawn; SwitchToTeamUpsTab builds the list from the
// stored configs later.
void TeamUpsPopup::EndAddingTeamUps() {
    if (!m_bShowingBoosts) {
        ShowTeamUpsList();
    }
}

// Works as for team-ups. With the configs gone, UnequipSlotContent skips putting a backup back and
// just forgets the slot's remembered boost.
void TeamUpsPopup::BeginAddingBoosts() {
    m_aBoostConfigs.clear();
    for (int slot = 0; slot < TeamUpsSlotsWidget::knMaxSlots; ++slot) {
        if (m_SlotsWidget->GetSlot(slot)->BoostIndex >= 0) {
            ShowEmptySlot(slot);
        }
    }
}

// Validation happens on entry, before the config can reach a row or slot, and it dereferences the
// pointer, so null is not accepted.
void TeamUpsPopup::AddBoost(std::shared_ptr<BoostWidgetConfig> config) {
    TeamUpsUtil::ValidateBoostWidgetConfig(*config);
    m_aBoostConfigs.push_back(std::move(config));
}

void TeamUpsPopup::EndAddingBoosts() {
    if (m_bShowingBoosts) {
        ShowBoostsList();
    }
}

// Rebuilds the rows from scratch. Each item carries its own copy of the config, so a later change
// to the vector does not reach a row unless the stored entry is updated too, as ShowTeamUpListed
// does for the equipped mark.
void TeamUpsPopup::ShowTeamUpsList() {
    m_mcScrollContainer->Restart();
    const int count = static_cast<int>(m_aTeamUpConfigs.size());
    for (int index = 0; index < count; ++index) {
        TeamUpsPopupTeamUpItem item;
        item.id = GetTeamUpIdForConfig(index, *m_aTeamUpConfigs[static_cast<size_t>(index)]);
        item.onSelectTeamUp = {this, &TeamUpsPopup::OnSelectTeamUp};
        item.onShowCharacterInfo = {this, &TeamUpsPopup::OnShowCharacterInfo};
        item.callbackRemove = {this, &TeamUpsPopup::OnDeleteTeamUp};
        item.teamUpconfig = *m_aTeamUpConfigs[static_cast<size_t>(index)];
        // A row is marked equipped if any slot holds its index, so the marks survive switching
        // tabs and coming back.
        for (int slot = 0; slot < TeamUpsSlotsWidget::knMaxSlots; ++slot) {
            item.equipped = item.equipped || m_SlotsWidget->GetSlot(slot)->TeamUpIndex == index;
        }
        m_mcScrollContainer->AddItem(Arg(std::move(item)), teamUpswidgetTemplate.Get());
    }
    const int cap = GameSettingsManager::settings().GetTeamUpCap();
    // Done here because the count decides whether there is room to ask for more team-ups.
    UpdateAllianceButton(count, cap);
    std::string text = LocalizationManager::Replace(LocalizationManager::Localize("UI_TeamupPopup_NumTeamUps"),
                                                    "${NumTeamUps}", std::to_string(count));
    m_txtCount->SetText(LocalizationManager::Replace(text, "${MaxTeamUps}", std::to_string(cap)));
    SceneObjects::Show(m_mcCountText.Get(), true);
    SceneObjects::Show(m_mcNoTeamUpsText.Get(), count == 0);
}

// Rebuilds the same container with the boost template, then hides the alliance button, the count
// and the empty notice, which speak of team-ups only.
void TeamUpsPopup::ShowBoostsList() {
    m_mcScrollContainer->Restart();
    for (int index = 0; index < static_cast<int>(m_aBoostConfigs.size()); ++index) {
        const BoostWidgetConfig& config = *m_aBoostConfigs[static_cast<size_t>(index)];
        TeamUpsPopupBoostItem item;
        item.id = GetBoostIdForConfig(index, config);
        item.onSelectBoost = {this, &TeamUpsPopup::OnSelectBoost};
        item.onShowBoostInfo = {this, &TeamUpsPopup::OnShowBoostInfo};
        item.onAddBoostStack = {this, &TeamUpsPopup::OnAddBoostStack};
        item.boostConfig = config;
        for (int slot = 0; slot < TeamUpsSlotsWidget::knMaxSlots; ++slot) {
            item.equipped = item.equipped || m_SlotsWidget->GetSlot(slot)->BoostIndex == index;
        }
        m_mcScrollContainer->AddItem(Arg(std::move(item)), boostWidgetTemplate.Get());
    }
    SceneObjects::Show(m_mcAllianceButton.Get(), false);
    SceneObjects::Show(m_mcCountText.Get(), false);
    SceneObjects::Show(m_mcNoTeamUpsText.Get(), false);
    m_mcCurrencyWidget->UpdateCurrencies();
}

// --- Tabs.

void TeamUpsPopup::UpdateTabButtons() {
    // The current tab's button is disabled, so a press can only mean a switch to the other one.
    m_btnTeamUpsTab->SetInteractable(m_bShowingBoosts);
    m_btnBoostsTab->SetInteractable(!m_bShowingBoosts);
    // The current tab stands out by its look as well as by its label.
    for (const auto& [tab, current] :
         {std::pair{m_btnTeamUpsTab.Get(), !m_bShowingBoosts}, std::pair{m_btnBoostsTab.Get(), m_bShowingBoosts}}) {
        if (auto* look = tab->GetComponent<SimpleAnimator>()) {
            look->GotoAndStopByLabel(current ? "selected" : "normal");
        }
    }
    m_txtTeamUpsTab->SetText(TabLabel(!m_bShowingBoosts, "UI_TeamUpsPopup_TabTeamUp"));
    m_txtBoostsTab->SetText(TabLabel(m_bShowingBoosts, "UI_TeamUpsPopup_TabBoost"));
}

// The flag changes before UpdateTabButtons, which takes the buttons' state and labels from it. A
// press on the tab already showing rebuilds nothing and just releases the button.
void TeamUpsPopup::SwitchToTeamUpsTab() {
    if (IsPanelShowing()) {
        return;
    }
    if (m_bShowingBoosts) {
        m_bShowingBoosts = false;
        ShowTeamUpsList();
        UpdateTabButtons();
    }
    ReleasePress(m_btnTeamUpsTab.Get());
}

void TeamUpsPopup::SwitchToBoostsTab() {
    // The lock is checked here as well as in OnLoad, which hides the tab buttons, so other ways of
    // calling this method obey it too.
    if (IsPanelShowing() || BoostsTabLocked()) {
        return;
    }
    if (!m_bShowingBoosts) {
        m_bShowingBoosts = true;
        ShowBoostsList();
        UpdateTabButtons();
    }
    ReleasePress(m_btnBoostsTab.Get());
}

// --- Slots.

void TeamUpsPopup::OnSlotWidgetSelected(TeamUpsPopupSlot& slot) {
    OnSlotSelected(slot.SlotIndex);
}

void TeamUpsPopup::OnSlotWidgetInfoPressed(TeamUpsPopupSlot& slot) {
    OnSlotInfoPressed(slot.SlotIndex);
}

// The first press on a slot selects it as the target for equipping; a second press on the same
// slot empties it. Pressing slot 1 while slot 0 is selected therefore removes nothing, and an
// empty selected slot ignores the press.
void TeamUpsPopup::OnSlotSelected(int slot) {
    TeamUpsPopupSlot* widget = m_SlotsWidget->GetSlot(slot);
    if (!widget || IsPanelShowing()) {
        return;
    }
    if (slot != m_iSelectedSlotIndex) {
        m_iSelectedSlotIndex = slot;
        for (int other = 0; other < TeamUpsSlotsWidget::knMaxSlots; ++other) {
            m_SlotsWidget->GetSlot(other)->SetSelected(other == slot);
        }
        return;
    }
    if (widget->TeamUpIndex < 0 && widget->BoostIndex < 0) {
        return;
    }
    PlayPopupSound(UIAudioData::SpecialType::Equip);
    ClearSlot(slot);
    ShowEmptySlot(slot);
}

void TeamUpsPopup::OnSlotInfoPressed(int slot) {
    const TeamUpsPopupSlot* widget = m_SlotsWidget->GetSlot(slot);
    if (!widget || IsPanelShowing()) {
        return;
    }
    // The team-up index goes through its text id, where GetTeamUpConfigFromId checks the range.
    // The boost index is checked here instead, because OpenBoostPanel reads the vector with at,
    // which throws when out of range.
    if (widget->TeamUpIndex >= 0) {
        OnShowCharacterInfo(std::to_string(widget->TeamUpIndex));
    } else if (widget->BoostIndex >= 0 && widget->BoostIndex < static_cast<int>(m_aBoostConfigs.size())) {
        OpenBoostPanel(widget->BoostIndex, false);
    }
}

// Releases what a slot holds from the list's point of view: the team-up's mark is cleared, or the
// boost's config from before equipping is put back. It reads the indexes still stored in the slot
// widget, so it must run before the widget shows something else. The widget itself is left for the
// caller to change.
void TeamUpsPopup::UnequipSlotContent(int slot) {
    const TeamUpsPopupSlot* widget = m_SlotsWidget->GetSlot(slot);
    if (!widget) {
        return;
    }
    ShowTeamUpListed(widget->TeamUpIndex, false);
    std::optional<BoostWidgetConfig>& shown = slotBoosts.at(static_cast<size_t>(slot));
    const int boostIndex = widget->BoostIndex;
    if (boostIndex >= 0 && boostIndex < static_cast<int>(m_aBoostConfigs.size()) && shown) {
        // The backup was stored by ShowBoostInSlot when this boost went into a slot, under the
        // same identifier.
        const auto backup = m_tBoostConfigBackups.find(shown->identifier);
        if (backup != m_tBoostConfigBackups.end()) {
            m_aBoostConfigs[static_cast<size_t>(boostIndex)] = backup->second;
        }
        KeepBoostListed(boostIndex, *shown, false);
        TeamUpsUtil::ConfigureBoostWidget(LiveBoostRow(boostIndex), &*shown, false);
    }
    // Reset last, because the steps above still read the remembered config through it.
    shown.reset();
}

// Bad indexes are refused before anything is released, so a failed call leaves the slot's present
// content in place.
void TeamUpsPopup::ShowTeamUpInSlot(int slot, int teamUpIndex) {
    TeamUpsPopupSlot* widget = m_SlotsWidget->GetSlot(slot);
    if (!widget || teamUpIndex < 0 || teamUpIndex >= static_cast<int>(m_aTeamUpConfigs.size())) {
        return;
    }
    UnequipSlotContent(slot);
    const TeamUpWidgetConfig& config = *m_aTeamUpConfigs[static_cast<size_t>(teamUpIndex)];
    widget->ShowTeamUp(teamUpIndex, config);
    ShowTeamUpListed(teamUpIndex, true);
}

// Puts a boost in a slot with a config of its own, which then also replaces the listed one, so
// list and slot show the same stack. A negative stack size is refused along with bad indexes,
// before the old content is released.
void TeamUpsPopup::ShowBoostInSlot(int slot, int boostIndex, const BoostWidgetConfig& config) {
    TeamUpsPopupSlot* widget = m_SlotsWidget->GetSlot(slot);
    if (!widget || boostIndex < 0 || boostIndex >= static_cast<int>(m_aBoostConfigs.size()) || config.stackSize < 0) {
        return;
    }
    UnequipSlotContent(slot);
    widget->ShowBoost(boostIndex, config);
    slotBoosts.at(static_cast<size_t>(slot)) = config;
    std::shared_ptr<BoostWidgetConfig>& listed = m_aBoostConfigs[static_cast<size_t>(boostIndex)];
    // The listed config is saved before it is replaced. The new entry is a separate object, so
    // edits to it do not touch the backup that UnequipSlotContent restores.
    m_tBoostConfigBackups[listed->identifier] = listed;
    listed = std::make_shared<BoostWidgetConfig>(config);
    KeepBoostListed(boostIndex, config, true);
    if (BoostSelectionWidget* row = LiveBoostRow(boostIndex)) {
        // Read before the row is configured again, so a change of stack can be noticed. A row
        // going from stack 1 to 2 plays "AnimIn2Stack"; an unchanged stack plays nothing.
        const int previousStack = row->m_cStackSize;
        TeamUpsUtil::ConfigureBoostWidget(row, &config, true);
        if (previousStack != config.stackSize && row->thisAnimator) {
            row->thisAnimator->GotoAndPlayByLabel("AnimIn" + std::to_string(config.stackSize) + "Stack");
        }
    }
}

// Content is released first, while the widget still knows its indexes.
void TeamUpsPopup::ShowEmptySlot(int slot) {
    TeamUpsPopupSlot* widget = m_SlotsWidget->GetSlot(slot);
    if (!widget) {
        return;
    }
    UnequipSlotContent(slot);
    widget->ShowEmpty();
}

// --- Team-ups.

void TeamUpsPopup::OnSelectTeamUp(const std::string& id) {
    if (IsPanelShowing()) {
        return;
    }
    const auto [index, config] = GetTeamUpConfigFromId(id);
    if (!config) {
        return;
    }
    PlayPopupSound(UIAudioData::SpecialType::Equip);
    TryEquipTeamUpToSlot(m_iSelectedSlotIndex, index);
}

// Also reached from a slot's info button, which passes the team-up's index as an id. The panel is
// filled before it is shown.
void TeamUpsPopup::OnShowCharacterInfo(const std::string& id) {
    if (IsPanelShowing()) {
        return;
    }
    const auto [index, config] = GetTeamUpConfigFromId(id);
    if (!config) {
        return;
    }
    TeamUpsUtil::ConfigureTeamUpCharacterInfo(*m_mcCharacterInfoPanel, *config);
    m_mcCharacterInfoPanel->Show();
    m_bShowingCharacterInfoPanel = true;
}

// Serves both the panel's own close callback and Cancel, so the panel and its flag change
// together.
void TeamUpsPopup::OnCharacterInfoPanelClose() {
    m_mcCharacterInfoPanel->Hide();
    m_bShowingCharacterInfoPanel = false;
}

// Asks before deleting. The stored index marks a question as pending, and further delete presses
// are ignored until CheckSaleConfirmation has taken the answer.
void TeamUpsPopup::OnDeleteTeamUp(const std::string& id) {
    if (m_iTeamUpIndexBeingDeleted != -1) {
        return;
    }
    const auto [index, config] = GetTeamUpConfigFromId(id);
    if (!config) {
        return;
    }
    m_iTeamUpIndexBeingDeleted = index;
    UIMovieHelpers::ShowConfirmationPopupNoDelegate(ConfirmationType::DeleteTeamUp, {}, config->localizedAbilityName,
                                                    "");
}

void TeamUpsPopup::CheckSaleConfirmation() {
    GameStateData* state = GameStateData::GetInstance();
    // Only the sale's own answer is taken: the team selection below waits for answers of its own.
    if (!state || m_iTeamUpIndexBeingDeleted == -1 || !state->confirmationPopupConfirmed.has_value()) {
        return;
    }
    const bool yes = *state->confirmationPopupConfirmed;
    state->confirmationPopupConfirmed.reset();
    // The pending index is cleared before acting, so a new question can be asked even if the
    // answer was no. The range is tested again because the list may have been refilled while the
    // question was open.
    const int index = std::exchange(m_iTeamUpIndexBeingDeleted, -1);
    if (yes && index >= 0 && index < static_cast<int>(m_aTeamUpConfigs.size())) {
        DeleteTeamUp(index);
    }
}

// --- Boosts.

void TeamUpsPopup::OpenBoostPanel(int boostIndex, bool forcePurchase) {
    const BoostWidgetConfig& config = *m_aBoostConfigs.at(static_cast<size_t>(boostIndex));
    m_mcInfoBuyPanel->Open(config.identifier, config, forcePurchase);
    m_bShowingBoostInfoBuyPanel = true;
}

// Shows the row's add-stack button again, which OnAddBoostStack hid when the press came in, so the
// player can retry after the panel.
void TeamUpsPopup::OpenForcedPurchase(int boostIndex) {
    OpenBoostPanel(boostIndex, true);
    if (BoostSelectionWidget* row = LiveBoostRow(boostIndex)) {
        row->SetAddStackButtonVisible(true);
    }
}

void TeamUpsPopup::OnSelectBoost(const std::string& id) {
    if (IsPanelShowing()) {
        return;
    }
    const auto [index, config] = GetBoostConfigFromId(id);
    if (!config) {
        return;
    }
    // A boost the player has none of cannot be equipped, so its panel opens for buying instead.
    if (config->count < 1) {
        OpenBoostPanel(index, false);
        return;
    }
    PlayPopupSound(UIAudioData::SpecialType::Equip);
    TryEquipBoostToSlot(m_iSelectedSlotIndex, index);
    UIManager::BroadcastEvent("SCRIPT_OnBoostEquipped");
}

void TeamUpsPopup::OnShowBoostInfo(const std::string& id) {
    if (IsPanelShowing()) {
        return;
    }
    const auto [index, config] = GetBoostConfigFromId(id);
    if (config) {
        OpenBoostPanel(index, false);
    }
}

// Finds the first slot holding this boost by the config remembered for it, since a stack can be
// added only to an equipped boost. If no slot holds it, nothing happens.
void TeamUpsPopup::OnAddBoostStack(const std::string& id) {
    if (IsPanelShowing()) {
        return;
    }
    for (int slot = 0; slot < TeamUpsSlotsWidget::knMaxSlots; ++slot) {
        const int boostIndex = m_SlotsWidget->GetSlot(slot)->BoostIndex;
        const std::optional<BoostWidgetConfig>& shown = slotBoosts.at(static_cast<size_t>(slot));
        if (boostIndex < 0 || !shown || shown->identifier != id) {
            continue;
        }
        // Hidden before OnAddStack, not after, because OpenForcedPurchase shows the button again
        // and a later hide would cancel that.
        if (BoostSelectionWidget* row = LiveBoostRow(boostIndex)) {
            row->SetAddStackButtonVisible(false);
        }
        OnAddStack(slot, boostIndex);
        return;
    }
}

// Fires while the panel animates shut. If the panel was opened again in the meantime, the flag is
// set once more and the object must stay active.
void TeamUpsPopup::OnBoostPanelClosed() {
    if (!m_bShowingBoostInfoBuyPanel) {
        m_mcInfoBuyPanel->Object().SetActive(false);
    }
}

// Clears just the flag, so the popup answers again at once; the object is switched off later by
// OnBoostPanelClosed.
void TeamUpsPopup::OnDismissBoostInfo() {
    m_bShowingBoostInfoBuyPanel = false;
}

void TeamUpsPopup::OnBoostPurchase(const std::string& boostId) {
    const auto [index, config] = GetBoostConfigFromId(boostId);
    if (config) {
        OnPurchaseBoost(index);
    }
}

void TeamUpsPopup::OnBoughtBoostPack(const std::string& boostId, int newCount) {
    m_mcInfoBuyPanel->Close();
    // The panel is gone: the list and the slots answer again.
    m_bShowingBoostInfoBuyPanel = false;
    const auto [index, config] = GetBoostConfigFromId(boostId);
    if (config) {
        // The difference is taken before the count is overwritten: going from 3 to 8 queues an
        // animation for 5.
        const int added = newCount - config->count;
        config->SetCount(newCount);
        if (BoostSelectionWidget* row = LiveBoostRow(index)) {
            row->SetCurrentState("selection");
            row->SetCount(newCount);
            row->QueueAddAnim(added);
        }
    }
    m_mcCurrencyWidget->UpdateCurrencies();
}

// Closes the panel as a successful purchase does, but leaves the boost's count and row alone.
void TeamUpsPopup::OnBoostBuyFailed(const std::string& /*boostId*/) {
    m_mcInfoBuyPanel->Close();
    m_mcCurrencyWidget->UpdateCurrencies();
    m_bShowingBoostInfoBuyPanel = false;
}

// --- The alliance button.

void TeamUpsPopup::UpdateAllianceFlags(bool canSeeAlliances, bool inAlliance) {
    m_bCanSeeAlliances = canSeeAlliances;
    m_bInAlliance = inAlliance;
    if (!m_bShowingBoosts) {
        UpdateAllianceButton(static_cast<int>(m_aTeamUpConfigs.size()), GameSettingsManager::settings().GetTeamUpCap());
    }
}

void TeamUpsPopup::UpdateAllianceButton(int count, int maximum) {
    // At the cap another team-up would not fit: with a cap of 20 the button shows at 19 and
    // disappears at 20.
    if (count >= maximum || !m_bCanSeeAlliances) {
        SceneObjects::Show(m_mcAllianceButton.Get(), false);
        return;
    }
    // Within the server's time since the player's last request, in whichever alliance it was made, the button asks for
    // nothing: it says when it will.
    m_sAskLaterText = AskLaterText();
    const bool later = !m_sAskLaterText.empty();
    if (auto* states = ComponentExtension::GetComponentInChildrenByName<SimpleAnimator>(*m_mcAllianceButton,
                                                                                        {kAllianceButtonStates})) {
        // Not being in an alliance is tested first, so the wait look appears only for members.
        states->GotoAndStopByLabel(!m_bInAlliance ? "JoinAlliance" : later ? "AskLater" : "AllianceRequest");
    }
    if (later && m_txtAskLater) {
        m_txtAskLater->SetText(m_sAskLaterText);
    }
    // Interactable is set only when the wait has begun or ended, or when the button disagrees with
    // it, so a countdown tick does not touch it.
    if (later != m_bAskingLater || later != !m_btnAlliance->Interactable()) {
        m_btnAlliance->SetInteractable(!later);
    }
    m_bAskingLater = later;
    SceneObjects::Show(m_mcAllianceButton.Get(), true);
}

// An empty result means the player may ask now; UpdateAllianceButton and Update both rely on that.
// Without a client or an alliance the wait is zero. Rounding up keeps a remaining 0.4 seconds
// showing as 1 rather than 0.
std::string TeamUpsPopup::AskLaterText() const {
    const GameClient* client = GameClient::GetInstance();
    const double wait =
        client && m_bInAlliance ? (client->TeamUpsAskableAt() - GameClient::GetCurrentServerTime()).TotalSeconds() : 0;
    return wait > 0 ? LocalizationManager::LocalizeAndReplace(
                          "UI_TeamUpsPopup_AskLater", "${Time}",
                          KelmUtilities::TimeToString(static_cast<int64_t>(std::ceil(wait))))
                    : std::string();
}

// Repeats the cap and wait checks at the press. Members get the pending request flag set before
// the transition fires; others are simply taken to the alliance view.
void TeamUpsPopup::OnAllianceButton() {
    if (IsPanelShowing() || m_bAskingLater ||
        static_cast<int>(m_aTeamUpConfigs.size()) >= GameSettingsManager::settings().GetTeamUpCap()) {
        return;
    }
    if (m_bInAlliance) {
        if (GameStateData* state = GameStateData::GetInstance()) {
            state->allianceViewPendingRequestTeamUps = true;
        }
    }
    UIManager::TriggerTransition("AllianceView");
}

}  // namespace tsr
