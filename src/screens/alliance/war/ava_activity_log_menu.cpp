/*
 * Shows the alliance-versus-alliance activity log in a window with a portrait and a landscape
 * view. The window asks EventsManager for the log and hands it to the view that fits the window
 * mode; the view adds a list item for each activity the filter accepts, and the item fills in its
 * own texts, icons, scores and portraits. Both views use one static filter, and a change to its
 * ticks or search text rebuilds the list from the log EventsManager holds. A view needs Initialize
 * before UpdateLogData, because without the filter it adds no rows. An entry's location button
 * leads back through the window to the map.
 */
#include "screens/alliance/war/ava_activity_log_menu.h"

#include <algorithm>
#include <limits>

#include "alliance/offensive_activity.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "assets/sprites/sprite_loader.h"
#include "content/localization/localization_manager.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "core/controls/scroll_routing.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/text/unicode.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/text_input.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "missions/events_manager.h"
#include "net/game_client.h"
#include "net/war/ava_activity_log.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "screens/alliance/war/ava_map_segment.h"
#include "screens/alliance/war/ava_maps.h"

namespace tsr {

TSR_TYPE(AVAActivityLogMenu, Window) {
    TSR_FIELDS(portraitUI, landscapeUI);
    TSR_METHOD(ExitMenu);
}

TSR_TYPE(AVAActivityLogUI, OssaBehaviour) {
    TSR_FIELDS(filterSearch, filterList, recyclingScrollingListRecycle, entryTemplate, LoadingGroup, EmptyLogGroup,
               EmptyLogText, newLogPadding);
    TSR_METHOD(OnApplyEditingSearch);
}

TSR_TYPE(AVAEventLogItem, ScrollableElement) {
    TSR_FIELDS(LogText, AdditionalLogText, friendlyScoreText, enemyScoreText, TextSpacer, LocationButton,
               updatingIndicator, NewIndicator, scoreGroup, CharacterPortraitGroup, activityIconImage,
               activityIconFrameImage, activityColorableElements, updatedIndicatorCanvasGroup, NewIndicatorCanvasGroup,
               inputPassthrough, recyclingScrollingListRecycle, portraitTemplate, friendlyActivityColor,
               enemyActivityColor, _rectSize);
    TSR_METHOD(OnLocationButtonPressed);
}

TSR_TYPE(AVAActivityLogPortraitItem, ScrollableElement) {
    TSR_FIELDS(backgroundPortrait, characterPortrait, characterPortraitLoader, defaultBackground, downedBackground,
               defaultPortraitColor, downedPortraitColor, _rectSize);
}

namespace {

// Indexed by the integer value of ActivityIcon, so the order here must follow that enum. Each
// label has room for 15 characters and the terminator.
constexpr char kActivityIconStates[][16] = {"None", "DefenderPlaced", "Attack", "FrontCaptured"};
// Indexed by the integer value of ActivityFrameIcon in the same way, with room for 23 characters.
constexpr char kFrameIconStates[][24] = {"None", "Friendly", "FriendlyFrontCaptured", "Enemy", "EnemyFrontCaptured"};

// Null when there is no loader, so callers must check before they read or write the seen date.
PlayerData* MutablePlayer() {
    const PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
    return loader ? loader->GetPlayerData() : nullptr;
}

// Empty when there is no client or no current alliance. Any activity that carries an alliance id
// then counts as the enemy's in MatchesFilter.
std::string OwnAllianceGuid() {
    const GameClient* client = GameClient::GetInstance();
    return client ? client->GetCurrentAllianceGuid().value_or("") : "";
}

std::string Token(std::string_view token) {
    return LocalizationManager::GetString(token);
}

// A missing name arrives here as empty text and is never a match. Letter case is ignored.
bool Found(std::string_view text, std::string_view search) {
    return !text.empty() && engine::ContainsIgnoreCase(text, search);
}

}  // namespace

// --- The filter

void ActivityFilter::PopulateFilterList(DropDownListMultiple& menu, engine::TextInput* search, int frontId,
                                        int objectiveId) {
    using Menu = DropDownListMultiple;
    // The filter outlives the view, so the search box gets the text still in force, without the
    // change event that would start another refresh.
    if (search) {
        search->SetTextWithoutNotify(searchText);
    }
    menu.Clear();
    // The group with the clear entry takes index 0, which is why the two groups below are 1 and 2.
    // UpdateFilterSettings reads the ticks back by these group numbers and by the order of the
    // AddItem calls, so a change of order here must be made there too.
    menu.AddGroup("", Menu::SelectionType::Multiple, Menu::HeadingVisibility::Hidden, 0);
    menu.AddItem(Token("UI_ComicManagement_ComicFilter_Clear"), Menu::SpecialFunction::Clear,
                 Menu::SpecialScope::Global, 0);

    mainFilterGroup = 1;
    menu.AddGroup(Token("UI_ActivityFiltering_Group_ActivitiesHeader"), Menu::SelectionType::Multiple,
                  Menu::HeadingVisibility::Shown, 0);
    menu.AddItem(Token("UI_ActivityFiltering_FilterOption_FriendlyActivities"), showFriendlyActivities, 1);
    menu.AddItem(Token("UI_ActivityFiltering_FilterOption_EnemyAttacks"), showEnemyAttacks, 1);
    // The location option is offered only when the map has a front selected, and its wording
    // depends on whether an objective is selected as well. It comes last in its group, so leaving
    // it out doesn't shift the two items before it.
    if (frontId >= 0 && objectiveId >= 0) {
        menu.AddItem(Token("UI_ActivityFiltering_FilterOption_ContextualLocation_Objective"), contextualLocation, 1);
    } else if (frontId >= 0) {
        menu.AddItem(Token("UI_ActivityFiltering_FilterOption_ContextualLocation_Front"), contextualLocation, 1);
    }

    textSearchGroup = 2;
    menu.AddGroup(Token("UI_ActivityFiltering_Group_SearchHeader"), Menu::SelectionType::Multiple,
                  Menu::HeadingVisibility::Shown, 0);
    menu.AddItem(Token("UI_ActivityFiltering_FilterOption_PlayerName"), searchByPlayerName, 1);
    menu.AddItem(Token("UI_ActivityFiltering_FilterOption_ObjectiveName"), searchByObjectiveName, 1);
    menu.AddItem(Token("UI_ActivityFiltering_FilterOption_CharacterName"), searchByCharacterName, 1);
}

// Tells the caller whether a refresh is needed. Going from "hero" to "Hero" returns false and
// keeps the old spelling.
bool ActivityFilter::UpdateSearchText(std::string_view text) {
    if (engine::EqualsIgnoreCase(text, searchText)) {
        return false;
    }
    searchText = text;
    return true;
}

// Copies the ticks of the menu into the flags that MatchesFilter reads. False means nothing
// changed and the list can stay as it is; with no stored state to compare, the ticks are always
// taken over.
bool ActivityFilter::UpdateFilterSettings(const DropDownListMultiple::Selections& state) {
    if (currentFilterState && DropDownListMultiple::AreItemStatesEqual(currentFilterState, state)) {
        return false;
    }
    currentFilterState = state;
    // A group or item that isn't in the menu reads as unticked. With no front selected the main
    // group has only items 0 and 1, so index 2 gives false and the location filter is off.
    const auto item = [&state](int group, int index) {
        return group >= 0 && group < static_cast<int>(state.size()) && index >= 0 &&
               index < static_cast<int>(state[static_cast<size_t>(group)].size()) &&
               state[static_cast<size_t>(group)][static_cast<size_t>(index)];
    };
    showFriendlyActivities = item(mainFilterGroup, 0);
    showEnemyAttacks = item(mainFilterGroup, 1);
    contextualLocation = item(mainFilterGroup, 2);
    searchByPlayerName = item(textSearchGroup, 0);
    searchByObjectiveName = item(textSearchGroup, 1);
    searchByCharacterName = item(textSearchGroup, 2);
    return true;
}

// An entry must first pass the side and location ticks. Search text then narrows the result
// further: one hit in any ticked search field is enough, and with text but no ticked field nothing
// passes.
bool ActivityFilter::MatchesFilter(const OffensiveActivity& activity, std::string_view ownAllianceGuid, int frontId,
                                   int objectiveId) const {
    const bool friendly = activity.allianceGuid == ownAllianceGuid;
    if ((friendly && !showFriendlyActivities) || (!friendly && !showEnemyAttacks) ||
        (contextualLocation && !activity.IsAtLocation(frontId, objectiveId))) {
        return false;
    }
    if (searchText.empty()) {
        return true;
    }
    if (searchByPlayerName) {
        // For the other side the search looks at the name of the enemy alliance, not of a player.
        // Without a map context that name is empty and can't match.
        const IAvAActivityMapContext* map = IAvAActivityMapContext::current;
        const std::string_view name =
            friendly ? std::string_view(activity.playersName) : (map ? std::string_view(map->EnemyAllianceName()) : "");
        if (Found(name, searchText)) {
            return true;
        }
    }
    if (searchByObjectiveName && Found(activity.GetObjectiveName().value_or(""), searchText)) {
        return true;
    }
    if (searchByCharacterName) {
        for (const std::string& id : activity.GetCharacterIds().value_or(std::vector<std::string>())) {
            if (const CharacterBaseData* character = CharacterManager::TryGetData(id);
                character && character->MatchesNameSearch(searchText)) {
                return true;
            }
        }
    }
    return false;
}

// --- The window

ActivityFilter& AVAActivityLogMenu::activityFilter() {
    // Lives until the program ends, so ticks and search text are kept when the window is closed
    // and opened again.
    static ActivityFilter filter;
    return filter;
}

AVAActivityLogUI* AVAActivityLogMenu::currentUI() const {
    switch (WindowManager::Mode().Value()) {
        case WindowMode::Landscape: return landscapeUI.Get();
        case WindowMode::Portrait: return portraitUI.Get();
        case WindowMode::Both: break;
    }
    // When the mode allows both layouts, the shape of the window decides. A square window gets the
    // portrait view.
    const Vec2 size = GetTransform().Size();
    return size.x > size.y ? landscapeUI.Get() : portraitUI.Get();
}

void AVAActivityLogMenu::OnLoad() {
    Window::OnLoad();
    // Called by hand so that the view is active and has its filter before any data arrives.
    // Initialize also turns the loading group on, so running it after UpdateLogData would cover
    // rows already shown.
    OnWindowModeChanged(WindowManager::Mode().Value());
    const EventsManager* events = EventsManager::GetInstance();
    const std::shared_ptr<AvAActivityLog> log = events ? events->GetAllianceVsAllianceActivityEventLog() : nullptr;
    // A log that is already held is shown at once, and the request below replaces it when the
    // answer comes. An empty one is passed over here, so the loading group stays up instead of the
    // empty message.
    if (AVAActivityLogUI* ui = currentUI(); ui && log && !log->activities.empty()) {
        ui->UpdateLogData(log.get(), true);
    }
    RequestUpdatedLogData(true);
}

// Ignores its argument and asks currentUI, which reads the mode itself and also settles the case
// where both layouts are allowed. Either view may be unset.
void AVAActivityLogMenu::OnWindowModeChanged(WindowMode) {
    AVAActivityLogUI* current = currentUI();
    for (const Ref<AVAActivityLogUI>& ui : {portraitUI, landscapeUI}) {
        if (ui) {
            ui->Object().SetActive(ui.Get() == current);
        }
    }
    if (current) {
        current->Initialize(*this);
    }
}

void AVAActivityLogMenu::OnBindingDown(std::string_view bindingName) {
    // Cancel first closes an open menu; only when there was none to close does it leave the
    // window.
    if (bindingName == "UI.Cancel" && !CloseOpenMenus()) {
        ExitMenu();
    }
}

void AVAActivityLogMenu::RequestUpdatedLogData(bool initialLoad) {
    if (EventsManager* events = EventsManager::GetInstance()) {
        events->UpdateAllianceVsAllianceActivityLog({this, &AVAActivityLogMenu::OnLogUpdated}, !initialLoad);
    }
}

void AVAActivityLogMenu::OnLogUpdated(std::shared_ptr<AvAActivityLog> log) {
    if (AVAActivityLogUI* ui = currentUI()) {
        ui->UpdateLogData(log.get(), false);
    }
}

void AVAActivityLogMenu::ExitMenu() {
    UIManager::TriggerTransition(UITrigger::kBack);
}

void AVAActivityLogMenu::CloseMenuAndNavigateToFront(int frontId, int objectiveId) {
    AVAMaps* maps = AVAMaps::Instance;
    // Looked up before anything is closed, so an unknown front leaves the window open and the map
    // untouched.
    AVAMapSegment* segment = maps ? maps->FindMapSegment(frontId) : nullptr;
    if (!segment) {
        return;
    }
    ExitMenu();
    // Set before the segment is pressed, so the objective to restore is already in place when the
    // map handles the press.
    maps->nodeIDToRestore = std::to_string(objectiveId);
    maps->OnMapSegmentPressed(*segment);
}

// --- One view

void AVAActivityLogUI::Initialize(AVAActivityLogMenu& menu) {
    // OnWindowModeChanged calls this on every change of mode. The guard keeps the menu from being
    // filled twice and the loading group from coming back over a filled list.
    if (initialized) {
        return;
    }
    initialized = true;
    _parentMenu = &menu;
    if (LoadingGroup) {
        LoadingGroup->SetActive(true);
    }
    if (EmptyLogGroup) {
        EmptyLogGroup->SetActive(false);
    }
    const AVAMaps* maps = AVAMaps::Instance;
    // -1 stands for no selection, and PopulateFilterList leaves out the location option for it.
    const int frontId = maps ? maps->currFrontId() : -1;
    const int objectiveId = maps ? maps->currObjectiveId() : -1;
    currentFilter = &AVAActivityLogMenu::activityFilter();
    if (filterList) {
        currentFilter->PopulateFilterList(*filterList, filterSearch.Get(), frontId, objectiveId);
        filterList->SetTitleText(Token("UI_ComicManagement_FilterTitle"));
        // Attached after the list is filled, so adding the items can't reach OnFilterMenuChanged
        // and start a refresh halfway through.
        filterList->onSelectedItemsChangedListener = {this, &AVAActivityLogUI::OnFilterMenuChanged};
    }
}

void AVAActivityLogUI::OnFilterMenuChanged(DropDownListMultiple*, int, int) {
    OnFilterChanged();
}

void AVAActivityLogUI::OnFilterChanged() {
    if (!filterList || !currentFilter) {
        return;
    }
    if (currentFilter->UpdateFilterSettings(filterList->GetSelectedItems())) {
        RefreshLog(true);
    }
}

void AVAActivityLogUI::OnApplyEditingSearch(std::string_view text) {
    if (currentFilter && currentFilter->UpdateSearchText(text)) {
        RefreshLog(true);
    }
}

void AVAActivityLogUI::RefreshLog(bool scrollToNew) {
    const EventsManager* events = EventsManager::GetInstance();
    // The shared pointer is held here for the whole call, because UpdateLogData gets only a raw
    // pointer. That pointer is null when there is no log, which shows the empty message.
    const std::shared_ptr<AvAActivityLog> log = events ? events->GetAllianceVsAllianceActivityEventLog() : nullptr;
    UpdateLogData(log.get(), scrollToNew);
}

engine::ScrollView* AVAActivityLogUI::GetScrollRect() const {
    return recyclingScrollingListRecycle ? recyclingScrollingListRecycle->scroller.Get() : nullptr;
}

// Rebuilds the whole list from the log and then decides where to scroll. A missing or empty log
// and a log whose entries were all filtered out show different messages. The scroll position is
// set only when the caller forces it, when the list had no rows before, or when the player was
// already at the bottom.
void AVAActivityLogUI::UpdateLogData(const AvAActivityLog* log, bool forceScrollToNew) {
    if (!IsCreated()) {
        return;
    }
    if (LoadingGroup) {
        LoadingGroup->SetActive(false);
    }
    ReRecycleScrollingList* list = recyclingScrollingListRecycle.Get();
    // Read before Restart, as it tells a first fill from an update of rows already on show.
    const int previousCount = list ? list->Count() : 0;
    if (!log || log->activities.empty()) {
        if (EmptyLogGroup) {
            EmptyLogGroup->SetActive(true);
        }
        if (EmptyLogText) {
            EmptyLogText->SetText(Token("UI_AVA_ActivityLog_Empty"));
        }
        if (list) {
            list->Restart();
        }
        return;
    }
    engine::ScrollView* scroller = GetScrollRect();
    if (previousCount == 0) {
        forceScrollToNew = true;
    } else {
        // While this is set, AVAEventLogItem::Setup also flashes the updating indicator on new
        // entries. A first fill leaves it unset, and the exits below this point must clear it.
        _isProcessingLogUpdate = true;
        // Less than the smallest positive float means zero or below, which is the bottom of the
        // list. A player who was reading there is moved on to the new entries.
        if (scroller && scroller->NormalizedPosition().y < std::numeric_limits<float>::denorm_min()) {
            forceScrollToNew = true;
        }
    }
    if (!list || !currentFilter) {
        _isProcessingLogUpdate = false;
        return;
    }
    list->Restart(false);
    const std::string ownAlliance = OwnAllianceGuid();
    const AVAMaps* maps = AVAMaps::Instance;
    const int frontId = maps ? maps->currFrontId() : -1;
    const int objectiveId = maps ? maps->currObjectiveId() : -1;
    const int firstNew = log->GetFirstNewIndex();
    auto* element = entryTemplate ? entryTemplate->GetComponent<AVAEventLogItem>() : nullptr;
    int target = -1;
    for (int index = 0; index < static_cast<int>(log->activities.size()); ++index) {
        const std::shared_ptr<OffensiveActivity>& activity = log->activities[static_cast<size_t>(index)];
        if (!activity || !currentFilter->MatchesFilter(*activity, ownAlliance, frontId, objectiveId)) {
            continue;
        }
        // Remembers the row, not the log index, of the first new entry that passes the filter. If
        // entries from index 5 on are new and the filter accepts 1, 3, 6 and 7, then entry 6 finds
        // two rows already added and the target is 2.
        if (target < 0 && index >= firstNew) {
            target = list->Count();
        }
        list->AddItem(Arg(AVAEventLogItem::Data{activity, Ref<AVAActivityLogUI>(this)}), element);
    }
    if (list->Count() == 0) {
        if (EmptyLogGroup) {
            EmptyLogGroup->SetActive(true);
        }
        if (EmptyLogText) {
            EmptyLogText->SetText(Token("UI_AVA_ActivityLog_FilteredEmpty"));
        }
    } else {
        if (EmptyLogGroup) {
            EmptyLogGroup->SetActive(false);
        }
        if (forceScrollToNew && scroller) {
            // The row position and content height read below must include the rows just added.
            list->RecalculateLayout();
            // When no new entry passed the filter, the last row is the target.
            if (target < 0 || target >= list->Count()) {
                target = list->Count() - 1;
            }
            const float contentHeight = list->container ? list->container->Size().y : 0;
            const float viewportHeight = scroller->Viewport().Size().y;
            const float range = contentHeight - viewportHeight;
            // Puts the target newLogPadding below the top edge, held within the scrollable range.
            // With content 1000 high, a viewport of 400, a row at 350, top padding 10 and
            // newLogPadding 60, the offset is 300 of 600 and the position 0.5. Content that fits
            // the viewport has no range, so the position is 1, the top.
            const float fromTop = std::max(
                0.0f,
                std::min(range, list->PositionAt(target).y + static_cast<float>(list->padding.top) - newLogPadding));
            // The normalised position counts from the bottom.
            scroller->SetVerticalNormalizedPosition(range > 0 ? 1 - fromTop / range : 1);
            list->RecalculateLayout();
        }
    }
    _isProcessingLogUpdate = false;
}

// --- One entry

void AVAEventLogItem::Setup(const Arg& data) {
    if (!data.Is<Data>()) {
        return;
    }
    const Data entry = data.Get<Data>();
    activityData = entry.activity;
    parentUI = entry.view;
    // Gives the entry's input passthrough the scroll view of the log, since the entry has a
    // scrolling list of its own inside it.
    if (inputPassthrough && parentUI) {
        inputPassthrough->SetParentScrollRect(parentUI->GetScrollRect());
    }
    if (!activityData) {
        return;
    }
    const OffensiveActivity& activity = *activityData;
    const bool friendly = activity.IsFriendlyActivity(OwnAllianceGuid());

    if (LogText) {
        LogText->SetText(activity.GetLocalisedText(friendly));
    }
    const std::string extra = activity.GetAdditionalDetailsLocalisedText().value_or("");
    if (AdditionalLogText) {
        AdditionalLogText->SetText(extra);
        // Hidden as well as emptied when there are no details.
        AdditionalLogText->Object().SetActive(!extra.empty());
    }

    ActivityIcon icon = ActivityIcon::None;
    ActivityFrameIcon frame = ActivityFrameIcon::None;
    // Fills both icons through reference parameters; the None values above are the starting point.
    activity.GetActivityIcons(friendly, icon, frame);
    if (activityIconImage) {
        activityIconImage->GotoAndPlayByLabel(kActivityIconStates[static_cast<int>(icon)]);
    }
    if (activityIconFrameImage) {
        activityIconFrameImage->GotoAndPlayByLabel(kFrameIconStates[static_cast<int>(frame)]);
    }
    const Color color = friendly ? friendlyActivityColor : enemyActivityColor;
    for (const Ref<engine::FilledGraphic>& image : activityColorableElements) {
        if (image) {
            image->SetColor(color);
        }
    }

    int attackers = 0;
    int defenders = 0;
    const bool scored = activity.GetScoreChanges(attackers, defenders);
    if (scoreGroup) {
        scoreGroup->SetActive(scored);
    }
    if (scored) {
        // The scores come as attackers and defenders, but the texts show own and other. For an
        // enemy attack with 30 for the attackers and 10 for the defenders, the friendly text reads
        // +10 and the enemy text +30.
        const int own = friendly ? attackers : defenders;
        const int other = friendly ? defenders : attackers;
        if (friendlyScoreText) {
            friendlyScoreText->SetColor(friendlyActivityColor);
            friendlyScoreText->SetText("+" + LocalizationManager::FormatNumber(own));
        }
        if (enemyScoreText) {
            enemyScoreText->SetColor(enemyActivityColor);
            enemyScoreText->SetText("+" + LocalizationManager::FormatNumber(other));
        }
    }
    if (LocationButton) {
        LocationButton->SetActive(activity.HasFrontData());
    }

    // A missing list hides the portrait group, whereas a list that is present but empty still
    // shows it.
    const std::optional<std::vector<std::string>> characters = activity.GetCharacterIds();
    if (CharacterPortraitGroup) {
        CharacterPortraitGroup->SetActive(characters.has_value());
    }
    if (characters && recyclingScrollingListRecycle) {
        recyclingScrollingListRecycle->Restart();
        auto* portrait = portraitTemplate ? portraitTemplate->GetComponent<AVAActivityLogPortraitItem>() : nullptr;
        // Decided by the type of the activity, so all portraits of one entry get the same look.
        const bool downed = activity.eventType == OffensiveActivityType::AttackResolved;
        for (const std::string& id : *characters) {
            recyclingScrollingListRecycle->AddItem(Arg(AVAActivityLogItemCharacterData{id, downed}), portrait);
        }
    }
    // The spacer appears only when there are extra details and no scores beside them.
    if (TextSpacer) {
        TextSpacer->SetActive(!extra.empty() && !scored);
    }

    // An item can be set up again for another entry while a fade from the last one is still
    // running. That fade would go on writing the alpha of the same indicators.
    StopAllRoutines();
    PlayerData* player = MutablePlayer();
    // Strictly later, so an entry with exactly the saved time doesn't count as new. Without player
    // data nothing is marked as new.
    if (player && activity.timeUTC > player->latestAVAActivityLog) {
        player->SetLatestAvALogSeenDate(activity.timeUTC);
        if (NewIndicator) {
            NewIndicator->SetActive(true);
        }
        // The new mark stays full for two seconds and then fades out in half a second.
        StartRoutine(Fade(NewIndicatorCanvasGroup, 1, 0, 2, 0.5f));
        if (parentUI && parentUI->isProcessingLogUpdate()) {
            if (updatingIndicator) {
                updatingIndicator->SetActive(true);
            }
            StartRoutine(Fade(updatedIndicatorCanvasGroup, 0.25f, 0, 0.5f, 0.5f));
            // Leaves before the code at the end that would hide the updating indicator just
            // switched on.
            return;
        }
    } else if (NewIndicator) {
        NewIndicator->SetActive(false);
    }
    if (updatingIndicator) {
        updatingIndicator->SetActive(false);
    }
}

// Sets the starting alpha at once, waits out the delay, then moves to the end value in a straight
// line over the duration. From 0.25 to 0 in 0.5 seconds, the alpha is 0.125 after 0.25 seconds.
// The group is taken by value so that the coroutine keeps its own reference between frames.
Routine AVAEventLogItem::Fade(Ref<engine::CanvasGroup> group, float from, float to, float delay, float duration) {
    if (!group) {
        co_return;
    }
    group->alpha = from;
    if (delay > 0) {
        co_await WaitSeconds(delay);
    }
    float elapsed = 0;
    // The group may be gone after any wait, so it is tested again before each use.
    while (group && elapsed < duration) {
        elapsed += Clock::DeltaTime();
        // The last frame usually runs past the duration; the clamp keeps the alpha from going
        // beyond the end value.
        group->alpha = from + (to - from) * std::clamp(elapsed / duration, 0.0f, 1.0f);
        co_await NextFrame();
    }
    // Lands on the exact end value, also when the duration is zero and the loop never runs.
    if (group) {
        group->alpha = to;
    }
}

void AVAEventLogItem::OnLocationButtonPressed() {
    // Details, view and window are each needed to reach the map; if one is missing, the press does
    // nothing.
    if (!activityData || !activityData->details || !parentUI || !parentUI->parentMenu()) {
        return;
    }
    parentUI->parentMenu()->CloseMenuAndNavigateToFront(activityData->details->front, activityData->details->objective);
}

// --- One portrait

void AVAActivityLogPortraitItem::Setup(const Arg& data) {
    if (!data.Is<AVAActivityLogItemCharacterData>()) {
        return;
    }
    const auto character = data.Get<AVAActivityLogItemCharacterData>();
    // An unknown character loads no portrait, but the background and tint below are still set.
    if (const CharacterBaseData* hero = CharacterManager::TryGetData(character.characterId);
        hero && characterPortraitLoader) {
        characterPortraitLoader->SetSpriteReference(hero->GetCharacterSelectPortraitFilePath(HString()));
    }
    if (backgroundPortrait) {
        backgroundPortrait->SetSprite(character.downed ? downedBackground : defaultBackground);
    }
    if (characterPortrait) {
        characterPortrait->SetColor(character.downed ? downedPortraitColor : defaultPortraitColor);
    }
}

}  // namespace tsr
