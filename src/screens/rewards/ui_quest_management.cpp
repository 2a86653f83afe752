/*
 * Shows the player's quests on three tabs and rebuilds the visible list whenever the quest data
 * changes. Gather takes a fresh set of quests and groups from QuestManager, and RefreshList sorts
 * it, updates the tab badges and fills the list with headers and quest rows for the selected tab.
 * Dispatcher events lead to the same rebuild, but progress events are held back while claim
 * animations run, and the last animation to finish makes up for them. The screen is pooled, so
 * OnReleasedToPool has to undo what OnLoad and the tab selection set up.
 */
#include "screens/rewards/ui_quest_management.h"

#include <algorithm>
#include <string>

#include "app/commands/debug_command.h"
#include "app/common/kelm_utilities.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "app/widgets/currency_widget.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "assets/audio/audio_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/rewards/quest_list_locked.h"
#include "triggers/quest_manager.h"

namespace tsr {

TSR_TYPE(QuestHeaderDaily, ScrollableElement) {
    TSR_FIELDS(txtResetTimer, _rectSize);
}

TSR_TYPE(QuestHeaderEventMaster, ScrollableElement) {
    TSR_FIELDS(txtEventName, _rectSize);
}

TSR_TYPE(QuestHeaderEventSingle, ScrollableElement) {
    TSR_FIELDS(txtEventName, txtResetTimer, _rectSize);
}

TSR_TYPE(QuestSpacer, ScrollableElement) {
    TSR_FIELDS(_rectSize);
}

TSR_TYPE(UIQuestManagement, Window) {
    TSR_FIELDS(tabToggles, questScrollRect, questScrollListLandscape, questScrollListPortrait, questListLocked,
               eventTab, tabNotifications, txtNotificationAmounts, btnTabs, questHeaderTemplate,
               questHeaderEventMasterTemplate, questHeaderEventSingleTemplate, btnBack, currencyWidget,
               questWidgetTemplate, tabs);
    TSR_METHOD(GoBack);
    TSR_METHOD(SelectDaily);
    TSR_METHOD(SelectEvent);
    TSR_METHOD(SelectPermanent);
}

#if TSR_DEVELOPER
// The commands exist only in developer builds. The method definitions at the end of the file sit
// under the same condition, so a command and its method have to be added or removed together.
TSR_COMMAND(UIQuestManagement, CompleteAllQuests, {DebugCategory::Quests});
TSR_COMMAND(UIQuestManagement, CompleteQuest, {DebugCategory::Quests}, Param("id"));
TSR_COMMAND(UIQuestManagement, ResetAllQuests, {DebugCategory::Quests});
TSR_COMMAND(UIQuestManagement, ResetDailyQuests, {DebugCategory::Quests});
TSR_COMMAND(UIQuestManagement, ResetEventQuests, {DebugCategory::Quests});
TSR_COMMAND(UIQuestManagement, ResetPermanentQuests, {DebugCategory::Quests});
#endif

namespace {

using QuestType = tsr::QuestType;
using Status = QuestSettings::QuestTypeStatus;

// These events rebuild the list at once. Progress has its own constant and handler because it must
// wait while claim animations are running.
constexpr std::string_view kRebuildEvents[] = {"OnQuestTimedReset", "OnQuestCheatUsed", "OnEventQuestUpdate"};
constexpr std::string_view kProgressEvent = "OnQuestProgress";
// The position in this array is the tab index used for the toggles, captions and badges. It has to
// agree with the listener order in OnCreate and with the enum's numeric values, because
// RefreshNotifications counts by the cast value and then reads the counts by position.
constexpr QuestType kTypes[] = {QuestType::Daily, QuestType::Event, QuestType::Permanent};

// Without settings each type counts as Disabled, so the tabs fall back to the locked panel. It
// also means that any other status proves the settings exist, which RefreshList relies on.
Status StatusOf(QuestType type) {
    const QuestSettings* settings = QuestManager::GetQuestSettings();
    return settings ? settings->GetQuestTypeStatus(type) : Status::Disabled;
}

// Whole seconds to `end`, a time that the server gives, from the server's time on the device's calendar; never below 0.
int64_t SecondsUntil(DateTime end) {
    // The division drops the fraction, so 90.9 seconds become 90. A moment that passed 5 seconds
    // ago would give -5 and is raised to 0, which keeps negative durations out of the timer texts.
    return std::max<int64_t>(0, (end - GameClient::GetServerTimeOnDeviceClock()).Ticks() / TimeSpan::kTicksPerSecond);
}

std::string TimeRemaining(std::string_view token, DateTime end) {
    return LocalizationManager::LocalizeAndReplace(token, "${TimeRemaining}",
                                                   KelmUtilities::TimeToString(SecondsUntil(end)));
}

void PlayBackSound() {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(UIAudioData::SpecialType::Back);
    }
}

bool IsClaimable(const QuestData& quest) {
    return quest.IsComplete() && !quest.IsClaimed();
}

}  // namespace

// --- The header rows ---

void QuestHeaderDaily::Setup(const Arg& data) {
    // Rows receive type-erased data. Anything other than this header's own Info is ignored, and
    // the row keeps what it showed before.
    if (data.Is<Info>()) {
        info = data.Get<Info>();
        // Fills the text right away, so that a row taken over from another entry does not show the
        // old time until its next update.
        Update();
    }
}

void QuestHeaderDaily::Update() {
    // Recomputes the remaining time from the stored reset time and does not ask for a new one.
    // Once that time has passed the countdown stays at zero until a rebuild of the list supplies
    // the next reset.
    txtResetTimer->SetText(TimeRemaining("UI_QuestManagement_TimeRemaining", info.resetTime));
}

void QuestHeaderEventMaster::Setup(const Arg& data) {
    if (data.Is<Info>()) {
        info = data.Get<Info>();
        txtEventName->SetText(info.localizedEventName);
    }
}

void QuestHeaderEventSingle::Setup(const Arg& data) {
    if (data.Is<Info>()) {
        info = data.Get<Info>();
        txtEventName->SetText(info.localizedEventName);
        Update();
    }
}

void QuestHeaderEventSingle::Update() {
    // Counts down in two stages. For an event that ends at 12:00 with two hours of grace, the row
    // shows 30 minutes remaining at 11:30 and, under the grace text, 1 hour 30 minutes at 12:30.
    // At exactly 12:00 the comparison is already false, so the grace text applies.
    txtResetTimer->SetText(GameClient::GetServerTimeOnDeviceClock() < info.resetTime
                               ? TimeRemaining("UI_QuestManagement_TimeRemaining", info.resetTime)
                               : TimeRemaining("UI_QuestManagement_GracePeriodRemaining", info.gracePeriodEnd));
}

// --- The screen ---

UIQuestManagement* UIQuestManagement::Inst() {
    // The downcast is valid only while UIQuestManagement is the one class that registers itself
    // through SetLive. A null pointer stays null through the cast, so callers must be ready for no
    // live screen.
    return static_cast<UIQuestManagement*>(QuestManagementConditionScreen::Live());
}

// Builds the key from the type: the event tab in lower case gives
// UI_QuestManagement_Event_Lowercase. The lower-case form is a translation of its own and not a
// converted string, so a new type needs both entries. Any type besides Daily and Event gets the
// Permanent name.
std::string UIQuestManagement::TabName(QuestType type, bool lowerCase) {
    std::string token = "UI_QuestManagement_" + std::string(type == QuestType::Daily   ? "Daily"
                                                            : type == QuestType::Event ? "Event"
                                                                                       : "Permanent");
    return LocalizationManager::Localize(lowerCase ? token + "_Lowercase" : token);
}

void UIQuestManagement::OnCreate() {
    Window::OnCreate();
    // The toggle order must match kTypes, otherwise a press would select one tab and highlight
    // another.
    tabToggles[0]->AddListener(Action(this, &UIQuestManagement::SelectDaily));
    tabToggles[1]->AddListener(Action(this, &UIQuestManagement::SelectEvent));
    tabToggles[2]->AddListener(Action(this, &UIQuestManagement::SelectPermanent));
}

void UIQuestManagement::OnDestroy() {
    // Runs even if the pool release has already unsubscribed, so that the dispatcher never keeps a
    // handler that points to a destroyed screen.
    Subscribe(false);
    QuestManagementConditionScreen::ClearLive(this);
    Window::OnDestroy();
}

// Picks the list for the current window mode on every call, so a rebuild always fills the one that
// fits the layout at that moment. Either list may have been filled during one opening, which is
// why the pool release restarts both.
ReRecycleScrollingList& UIQuestManagement::QuestScrollList() const {
    return WindowManager::Mode().Value() == WindowMode::Landscape ? *questScrollListLandscape
                                                                  : *questScrollListPortrait;
}

void UIQuestManagement::OnLoad() {
    questListLocked->Object().SetActive(false);
    Window::OnLoad();
    QuestManagementConditionScreen::SetLive(this);
    // Must come before the tab selection, since selecting a tab builds the list from the gathered
    // quests.
    Gather();
    SelectInitialTab();
    // This is the only place that can hide the event tab. RefreshList merely turns it on, so the
    // tab does not vanish under the player while the screen is open.
    eventTab->SetActive(AreEventsAvailable());
    currencyWidget->UpdateCurrencies();
    // Guards against a second subscription if the screen is loaded again without a release in
    // between; otherwise each event would be handled twice.
    if (!eventsInitialized) {
        Subscribe(true);
        eventsInitialized = true;
    }
    tabs->GotoAndStopByLabel(AreEventsAvailable() ? "EventsOn" : "EventsOff");
}

void UIQuestManagement::Subscribe(bool on) {
    for (std::string_view event : kRebuildEvents) {
        if (on) {
            EventDispatcher::Subscribe(event, {this, &UIQuestManagement::OnQuestEvent});
        } else {
            EventDispatcher::UnSubscribe(event, {this, &UIQuestManagement::OnQuestEvent});
        }
    }
    if (on) {
        EventDispatcher::Subscribe(kProgressEvent, {this, &UIQuestManagement::OnQuestProgressEvent});
    } else {
        EventDispatcher::UnSubscribe(kProgressEvent, {this, &UIQuestManagement::OnQuestProgressEvent});
    }
}

void UIQuestManagement::OnQuestEvent(EventArgs) {
    RefreshQuests(true);
}

void UIQuestManagement::OnQuestProgressEvent(EventArgs) {
    // A rebuild now would replace rows whose claim animation is still playing. Skipping it loses
    // nothing, because the end of the last animation gathers the quests afresh.
    if (pendingClaimAnimations < 1) {
        RefreshQuests(true);
    }
}

void UIQuestManagement::Gather() {
    timedQuestGroups = QuestManager::GetActiveTimedQuestGroups();
    quests = QuestManager::GatherAllVisibleQuests();
}

void UIQuestManagement::RefreshQuests(bool bSaveScrollPosition) {
    Gather();
    RefreshList(bSaveScrollPosition);
}

// An available status is not enough: at least one event quest must also be visible. Null entries
// in the table are skipped.
bool UIQuestManagement::AreEventsAvailable() const {
    if (StatusOf(QuestType::Event) != Status::Available) {
        return false;
    }
    for (const auto& [id, quest] : QuestManager::GetAllEventQuests()) {
        if (quest && quest->IsVisible()) {
            return true;
        }
    }
    return false;
}

// Chooses the opening tab in falling order of interest: a quest to claim, then an unfinished
// quest, then the first available type, then Daily if none is available. Preferred order decides
// only within a step: if Daily comes first with an unfinished quest and Event has one to claim,
// Event opens.
void UIQuestManagement::SelectInitialTab() {
    std::vector<QuestType> available;
    for (QuestType type : preferredTabOrder) {
        if (StatusOf(type) == Status::Available) {
            available.push_back(type);
        }
    }
    const auto firstWith = [&available](auto wanted) -> std::optional<QuestType> {
        for (QuestType type : available) {
            const QuestTable* table = QuestManager::GetAllQuests(type);
            // A missing table is treated as an empty one. The conditional yields a temporary copy,
            // which the range-based for keeps alive until the loop ends.
            for (const auto& [id, quest] : table ? *table : QuestTable()) {
                if (quest && quest->MeetsUnlockConditions() && wanted(*quest)) {
                    return type;
                }
            }
        }
        return std::nullopt;
    };
    std::optional<QuestType> chosen = firstWith([](const QuestData& quest) { return IsClaimable(quest); });
    if (!chosen) {
        chosen = firstWith([](const QuestData& quest) { return !quest.IsComplete(); });
    }
    if (!chosen) {
        chosen = available.empty() ? QuestType::Daily : available.front();
    }
    SelectTab(*chosen);
}

void UIQuestManagement::SelectTab(QuestType type) {
    if (type == QuestType::Event) {
        // Done before the list refresh further down, so that the badge for unseen groups is
        // already gone when the notifications are worked out again.
        QuestManager::MarkAllTimedQuestGroupsSeen();
    }
    for (int i = 0; i < 3; ++i) {
        const bool selected = kTypes[i] == type;
        tabToggles[i]->SetInteractable(!selected);
        // The tab's own look, beside its caption: highlighted while it is the one shown.
        if (SimpleAnimator* look = tabToggles[i]->GetComponent<SimpleAnimator>()) {
            look->GotoAndStopByLabel(selected ? "selected" : "normal");
        }
        btnTabs[i]->SetText(LocalizationManager::LocalizeAndReplace(
            selected ? "UI_QuestManagement_Tab_Selected" : "UI_QuestManagement_Tab_Idle", "${TabName}",
            TabName(kTypes[i], false)));
    }
    // The toggles and captions above are set even when the tab stays the same, but the list is not
    // rebuilt. The separate flag is needed because selectedTab holds some value before any choice
    // was made, and the first selection must always build the list.
    if (hasSelectedTab && type == selectedTab) {
        return;
    }
    hasSelectedTab = true;
    selectedTab = type;
    RefreshList(false);
}

void UIQuestManagement::RefreshList(bool bRetainScrollPosition) {
    // Read before the list is restarted, since the position belongs to the old rows and would be
    // lost with them.
    const float scroll = questScrollRect->NormalizedPosition().y;
    if (AreEventsAvailable()) {
        eventTab->SetActive(true);
    }
    // Quests that compare equal keep their gathered order, so rows do not swap places between
    // rebuilds. The comparison dereferences both pointers, so the list must hold no null.
    StableSortWith(quests, [](const std::shared_ptr<QuestData>& a, const std::shared_ptr<QuestData>& b) {
        return QuestManager::CompareQuestsForSorting(*a, *b);
    });
    RefreshNotifications();
    ReRecycleScrollingList& list = QuestScrollList();
    list.Restart();

    const Status status = StatusOf(selectedTab);
    if (status != Status::Available) {
        const std::string lower = TabName(selectedTab, true);
        // Disabled gets the coming soon text and every other locked status the level text. The
        // settings pointer can be used there without a test, because StatusOf reports Disabled
        // when it is null.
        questListLocked->SetLockedText(
            status == Status::Disabled
                ? LocalizationManager::LocalizeAndReplace("UIQuestManagement_ComingSoon", "${QuestType}", lower)
                : LocalizationManager::LocalizeAndReplace(
                      "UIQuestManagement_LevelLocked", "${QuestType}", lower, "${RequiredLevel}",
                      std::to_string(QuestManager::GetQuestSettings()->GetOldFTUEQuestLevelRequirement(selectedTab))));
        questListLocked->Object().SetActive(true);
    } else {
        const bool noEvents = selectedTab == QuestType::Event && QuestManager::GetAllEventQuests().IsEmpty();
        if (noEvents) {
            questListLocked->SetLockedText(LocalizationManager::Localize("UIQuestManagement_NoEventQuests"));
        }
        // The locked panel doubles as the message for an event tab without quests, so it has to be
        // switched off explicitly in the ordinary case or it would stay from the tab shown before.
        questListLocked->Object().SetActive(noEvents);
        if (selectedTab == QuestType::Daily) {
            list.AddItem(QuestHeaderDaily::Info{QuestManager::GetNextDailyQuestResetTime()}, questHeaderTemplate.Get());
        }
        // Only the previous group is remembered, so the sort must keep quests of one group
        // together or headers would repeat. Two quests of group 1 and one of group 2 under the
        // same master give six rows: master, group 1, quest, quest, group 2, quest. An empty
        // identifier equals the starting value and gets no header.
        std::string lastMaster, lastGroup;
        for (const std::shared_ptr<QuestData>& quest : quests) {
            if (quest->GetQuestType() != selectedTab) {
                continue;
            }
            if (const std::shared_ptr<TimedQuestGroup>& group = quest->GetTimedQuestGroup();
                group && quest->GetQuestType() == QuestType::Event) {
                if (group->groupIdentifier != lastMaster) {
                    lastMaster = group->groupIdentifier;
                    list.AddItem(QuestHeaderEventMaster::Info{LocalizationManager::LocalizeAndReplace(
                                     "UIQuestManagement_MasterEventWrapper", "${EventDesc}",
                                     LocalizationManager::Localize("SV_Quest_" + lastMaster + "_MasterToken"))},
                                 questHeaderEventMasterTemplate.Get());
                }
                if (group->guid != lastGroup) {
                    lastGroup = group->guid;
                    list.AddItem(
                        QuestHeaderEventSingle::Info{LocalizationManager::LocalizeAndReplace(
                                                         "UIQuestManagement_SubEventWrapper", "${EventDesc}",
                                                         LocalizationManager::Localize(group->descriptionToken)),
                                                     group->endsAt,
                                                     group->endsAt + QuestManager::GetEventQuestClaimGracePeriod()},
                        questHeaderEventSingleTemplate.Get());
                }
            }
            list.AddItem(QuestWidget::Info{quest, this}, questWidgetTemplate.Get());
        }
    }
    // The position is a fraction of the scroll range, not a row. If the list became shorter or
    // longer, the same fraction may show different quests.
    questScrollRect->SetVerticalNormalizedPosition(bRetainScrollPosition ? scroll : 1.0f);
    list.Refresh();
}

// Counts over all gathered quests, not just those of the selected tab, so each badge is right
// whichever tab is open.
void UIQuestManagement::RefreshNotifications() {
    std::array<int, 3> counts{};
    for (const std::shared_ptr<QuestData>& quest : quests) {
        const int index = static_cast<int>(quest->GetQuestType());
        // The range test protects the array from an enum value without a tab. Quests of a locked
        // type are left out, since the player could not open them to claim.
        if (index >= 0 && index < 3 && IsClaimable(*quest) && StatusOf(quest->GetQuestType()) == Status::Available) {
            ++counts[index];
        }
    }
    for (int i = 0; i < 3; ++i) {
        // Up to 99 the badge shows the number, and from 100 on a fixed text, so the badge never
        // has to fit three digits.
        if (counts[i] > 0) {
            tabNotifications[i]->SetActive(true);
            txtNotificationAmounts[i]->SetText(
                counts[i] < 100 ? LocalizationManager::LocalizeAndReplace("UI_QuestManagement_NotificationAmount",
                                                                          "${QuestCount}", std::to_string(counts[i]))
                                : LocalizationManager::Localize("UI_QuestManagement_NotificationAmountMany"));
        } else if (kTypes[i] == QuestType::Event && QuestManager::HasUnseenTimedQuestGroups()) {
            // A badge without a number: there is nothing to claim, but an event group has not been
            // seen yet. A claimable count takes precedence because it is tested first.
            tabNotifications[i]->SetActive(true);
            txtNotificationAmounts[i]->SetText("");
        } else {
            tabNotifications[i]->SetActive(false);
        }
    }
}

void UIQuestManagement::AddPendingWidgetClaimAnimation() {
    ++pendingClaimAnimations;
}

// Acts only when the last running animation ends. With two running, the first call sees 2 and
// returns; the second sees 1, brings the count to 0 and refreshes. A call without a matching start
// also refreshes, and the lower bound keeps the count from going negative, which would throw off
// later claims.
void UIQuestManagement::OnWidgetClaimAnimationComplete(bool bUpdateImmediately) {
    const int before = pendingClaimAnimations;
    pendingClaimAnimations = std::max(0, pendingClaimAnimations - 1);
    if (before >= 2) {
        return;
    }
    if (bUpdateImmediately) {
        RefreshQuests(true);
    } else {
        refreshQuestsNextTick = true;
    }
    const GameStateData* state = GameStateData::GetInstance();
    if (!state) {
        return;
    }
    // At most one unlock screen is opened per call. Characters come before costumes, and costumes
    // also depend on a game setting.
    if (!state->UIUnlockNotificationIds.empty()) {
        UIManager::TriggerTransition(UITrigger::kQuestClaimCharacterUnlock);
    } else if (GameSettingsManager::settings().costumeUnlockNotificationEnabled &&
               !state->UICostumeUnlockNotificationCostumeIds.empty()) {
        UIManager::TriggerTransition("CostumeUnlock");
    }
}

// Updates the badges and the currencies but leaves the rows alone, so an animation in progress is
// not cut off. The counts read the shared quest objects directly and need no new gathering.
void UIQuestManagement::OnClaimFinished() {
    RefreshNotifications();
    currencyWidget->UpdateCurrencies();
}

void UIQuestManagement::Update() {
    // Clears the flag before the refresh, so a request made during the refresh is kept for the
    // next tick. Several requests within one tick lead to a single rebuild.
    if (std::exchange(refreshQuestsNextTick, false)) {
        RefreshQuests(true);
    }
}

void UIQuestManagement::GoBack() {
    if (GameStateData* state = GameStateData::GetInstance()) {
        // Cleared before the transition, so the next screen does not find a support id left over
        // from this one.
        state->supportInfoSupportId.clear();
    }
    UIManager::TriggerTransition(UITrigger::kBack);
}

void UIQuestManagement::OnBindingDown(std::string_view bindingName) {
    Window::OnBindingDown(bindingName);
    // Both the action and the cancel binding leave the screen. The sound is played here because
    // GoBack itself makes none.
    if (bindingName == KelmConstants::InputBinding::kAction || bindingName == KelmConstants::InputBinding::kCancel) {
        PlayBackSound();
        GoBack();
    }
}

void UIQuestManagement::OnReleasedToPool() {
    Subscribe(false);
    // Lets the next OnLoad subscribe again. Resetting the selected-tab flag below likewise makes
    // the next opening build its list even if it lands on the same tab.
    eventsInitialized = false;
    hasSelectedTab = false;
    // An animation cut short by closing the screen may never report its end. A count left above
    // zero would hold back progress refreshes in the next opening.
    pendingClaimAnimations = 0;
    refreshQuestsNextTick = false;
    questScrollListPortrait->Restart();
    questScrollListLandscape->Restart();
    QuestManagementConditionScreen::ClearLive(this);
    Window::OnReleasedToPool();
}

#if TSR_DEVELOPER

void UIQuestManagement::CompleteAllQuests() {
    // Iterates over a copy, because updating progress may raise quest events whose handler gathers
    // anew and replaces the member while the loop is running. The copied shared pointers also keep
    // each quest alive.
    for (const std::shared_ptr<QuestData>& quest : std::vector(quests)) {
        quest->UpdateProgress(quest->GetTargetProgress(), true);
    }
    RefreshQuests(true);
}

// Looks only among the gathered, visible quests. An unknown id completes nothing, but the list is
// still refreshed.
void UIQuestManagement::CompleteQuest(std::string_view id) {
    for (const std::shared_ptr<QuestData>& quest : std::vector(quests)) {
        if (quest->GetID() == id) {
            quest->UpdateProgress(quest->GetTargetProgress(), true);
        }
    }
    RefreshQuests(true);
}

// Returns the ids of all three types, not just the selected tab, in the order of the last sort.
std::vector<std::string> UIQuestManagement::GetActiveQuests() const {
    std::vector<std::string> ids;
    for (const std::shared_ptr<QuestData>& quest : quests) {
        ids.push_back(quest->GetID());
    }
    return ids;
}

namespace {

// Starts the manager's initialisation as a routine, so it may finish after this call returns and
// the screen can hold the old quests until then. Without a manager nothing happens.
void ReinitialiseQuests() {
    if (QuestManager* manager = QuestManager::GetInstance()) {
        manager->StartRoutine(manager->Init(true));
    }
}

}  // namespace

// The player's saved progress is cleared first, so that the initialisation that follows starts
// from the reset state.
void UIQuestManagement::ResetAllQuests() {
    PlayerData& player = CurrentPlayer();
    player.ResetDailyQuests(Clock::UtcNow());
    player.ResetEventQuests();
    player.ResetPermanentQuests();
    ReinitialiseQuests();
}

void UIQuestManagement::ResetDailyQuests() {
    CurrentPlayer().ResetDailyQuests(GameClient::GetCurrentServerTime());
    ReinitialiseQuests();
}

void UIQuestManagement::ResetEventQuests() {
    CurrentPlayer().ResetEventQuests();
    ReinitialiseQuests();
}

void UIQuestManagement::ResetPermanentQuests() {
    CurrentPlayer().ResetPermanentQuests();
    ReinitialiseQuests();
}

#endif

}  // namespace tsr
