/*
 * Groups chapter lists by arc and shows one arc at a time behind three tabs. Data arrives through
 * ClearChapterLists, then BeginChapterList and AddChapterToList for each list, then
 * DoneAddingChapterLists, which sorts the lists, refills a visible panel and updates the tab
 * markers. ShowArc puts the indices of the matching lists into the recycling scroller, and
 * SetUpItem and SizePlaceholder turn an index back into its data, so the indices must stay in step
 * with the vector. A tab's position in tabs is its arc number, and the player's stored arc decides
 * which one opens.
 */
#include "screens/menus/main_menu/main_menu_chapter_select_container.h"

#include <algorithm>

#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/localization/localize_text.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout.h"
#include "missions/chapter_util.h"
#include "missions/main_menu_list_chapter_data.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/menus/main_menu/chapter_list_widget.h"
#include "triggers/feature_unlock_manager.h"

namespace tsr {

TSR_TYPE(TabObject, OssaBehaviour) {
    TSR_FIELD(CTA);
    TSR_FIELD(disableButton);
    TSR_FIELD(button);
    TSR_FIELD(txtLabel);
}

TSR_TYPE(MainMenuChapterSelectContainer, OssaBehaviour) {
    TSR_FIELD(dynamicScrollingListRecycle);
    TSR_FIELD(exampleItem);
    TSR_FIELD(arcLockedTxtLockedMessage);
    TSR_FIELD(arcLocked);
    TSR_FIELD(aspectRatio).OnlyWhenGiven();
    TSR_FIELD(mcPrologueTabButton);
    TSR_FIELD(storyTabButton);
    TSR_FIELD(versusTabButton);
    TSR_FIELD(normalChapterSize).OnlyWhenGiven();
    TSR_FIELD(listChapterSize).OnlyWhenGiven();
    TSR_METHOD(OnPrologueTabClicked);
    TSR_METHOD(OnStoryTabClicked);
    TSR_METHOD(OnVersusTabClicked);
}

namespace {

// At most this many chapter lists have a view at once.
constexpr int kMaxLiveLists = 5;

// No player counts as locked, so gated tabs and tagged events stay closed until there is player
// data.
bool FeatureLocked(KelmFeature feature) {
    const PlayerData* player = CurrentPlayerOrNull();
    return !player || !player->IsFeatureUnlocked(feature);
}

// A template, because both chapter data types carry tags. An entry tagged EventType_PVEDaily is
// hidden while PVEDailyEventsParticipation is locked; one with neither tag is not hidden.
template <class Entry>
bool IsHidden(const Entry& entry) {
    return (ChapterUtil::HasTag(entry.tags, ChapterTags::EventSubType_NewPlayer) &&
            FeatureLocked(KelmFeature::NewPlayerPVEEventParticipation)) ||
           (ChapterUtil::HasTag(entry.tags, ChapterTags::EventType_PVEDaily) &&
            FeatureLocked(KelmFeature::PVEDailyEventsParticipation));
}

bool IsChapterSelectFlagSet() {
    return GameSettingsManager::settings().ShouldUseChapterSelectUIRefresh2022();
}

int StoredArc() {
    const PlayerData* player = CurrentPlayerOrNull();
    return player ? player->GetCurrentArc() : 0;
}

}  // namespace

// Starts without a marker, unselected and unlocked; ShowArc and RefreshTabCTAs set the real state
// later. normalState is the button's own object, so SetLocked, SetSelected and SetHidden switch
// the same object and the last call wins.
MainMenuChapterSelectContainer::TabData::TabData(TabObject& holder, std::optional<KelmFeature> feature,
                                                 std::string_view labelToken)
    : tabObj(&holder),
      CTA(holder.CTA),
      lockedState(holder.disableButton),
      normalState(holder.button ? &holder.button->Object() : nullptr),
      button(holder.button),
      txtLabel(holder.txtLabel),
      feature(feature),
      labelToken(labelToken) {
    ShowCTA(false);
    SetSelected(false);
    SetLocked(false);
}

bool MainMenuChapterSelectContainer::TabData::IsUnlocked() const {
    return !feature || !FeatureLocked(*feature);
}

std::optional<std::string> MainMenuChapterSelectContainer::TabData::GetLockedMessage() const {
    return LockedMessage(feature);
}

// No feature gives nullopt, meaning there is nothing to unlock. A feature without a manager or a
// generated message gives an empty string. Whether the feature is locked is not tested here.
std::optional<std::string> MainMenuChapterSelectContainer::LockedMessage(std::optional<KelmFeature> feature) {
    if (!feature) {
        return std::nullopt;
    }
    const FeatureUnlockManager* unlocks = FeatureUnlockManager::GetInstance();
    const auto message = unlocks ? unlocks->GenerateLockedMessageHeaderAndBody(*feature) : std::nullopt;
    return message ? message->second : std::string();
}

void MainMenuChapterSelectContainer::TabData::SetSelected(bool selected) {
    if (button) {
        // Prevents a repeated press on the tab already selected.
        button->SetInteractable(!selected);
        button->Object().SetActive(true);
        // The tab shown stands out by its look as well as by its label.
        if (auto* look = button->GetComponent<SimpleAnimator>()) {
            look->GotoAndStopByLabel(selected ? "selected" : "normal");
        }
    }
    if (txtLabel) {
        // Built from the language's texts, and built again when the language changes.
        LocalizeText::Compose(*txtLabel, [selected, token = labelToken] {
            return LocalizationManager::LocalizeAndReplace(
                selected ? "UI_QuestManagement_Tab_Selected" : "UI_QuestManagement_Tab_Idle", "${TabName}",
                LocalizationManager::Localize(token));
        });
    }
}

void MainMenuChapterSelectContainer::TabData::SetLocked(bool locked) {
    if (lockedState) {
        lockedState->SetActive(locked);
    }
    if (normalState) {
        normalState->SetActive(!locked);
    }
}

void MainMenuChapterSelectContainer::TabData::SetHidden(bool hidden) {
    if (button) {
        button->Object().SetActive(!hidden);
    }
}

void MainMenuChapterSelectContainer::TabData::ShowCTA(bool show) {
    if (CTA) {
        CTA->SetActive(show);
    }
}

void MainMenuChapterSelectContainer::OnCreate() {
    OssaBehaviour::OnCreate();
    mcPrologueTabButton->button->AddListener(Action(this, &MainMenuChapterSelectContainer::OnPrologueTabClicked));
    storyTabButton->button->AddListener(Action(this, &MainMenuChapterSelectContainer::OnStoryTabClicked));
    versusTabButton->button->AddListener(Action(this, &MainMenuChapterSelectContainer::OnVersusTabClicked));
}

// The list is set up and filled before the object becomes active. An active panel returns early,
// so new data reaches it through the two Done methods instead.
void MainMenuChapterSelectContainer::Show() {
    if (Object().ActiveSelf()) {
        return;
    }
    Init();
    ShowArc(StoredArc());
    Object().SetActive(true);
}

void MainMenuChapterSelectContainer::Hide() {
    Object().SetActive(false);
    dynamicScrollingListRecycle->Restart();
}

void MainMenuChapterSelectContainer::Init() {
    if (initialized) {
        return;
    }
    initialized = true;
    InitTabs();
    arcLocked->SetActive(false);
    // Items are ints, indices into chapterListWidgets, and both callbacks read them with
    // Get<int>().
    dynamicScrollingListRecycle->Setup<int>(&exampleItem->Object(), kMaxLiveLists, {},
                                            {this, &MainMenuChapterSelectContainer::SetUpItem},
                                            {this, &MainMenuChapterSelectContainer::SizePlaceholder});
}

// Several methods call this because data can arrive before the first Show; the check keeps the
// tabs from being added twice. The order must stay prologue, story, versus, since the click
// handlers and RefreshTabCTAs use 0, 1 and 2.
void MainMenuChapterSelectContainer::InitTabs() {
    if (!tabs.empty()) {
        return;
    }
    tabs.emplace_back(*mcPrologueTabButton, std::nullopt, "UI_MetagameMap_TopTab0");
    tabs.emplace_back(*storyTabButton, KelmFeature::PVEEventsTab, "UI_MetagameMap_TopTab1");
    tabs.emplace_back(*versusTabButton, KelmFeature::PVPEventsParticipation, "UI_MetagameMap_TopTab2");
}

void MainMenuChapterSelectContainer::OnPrologueTabClicked() {
    TryChangeArc(0);
}

void MainMenuChapterSelectContainer::OnStoryTabClicked() {
    TryChangeArc(1);
}

void MainMenuChapterSelectContainer::OnVersusTabClicked() {
    TryChangeArc(2);
}

// A request for the arc already on display is ignored. After a locked arc currentScrollerArc is
// -1, so that arc can be tried again.
void MainMenuChapterSelectContainer::TryChangeArc(int arc) {
    InitTabs();
    if (arc >= 0 && arc < Count(tabs) && arc != currentScrollerArc) {
        ShowArc(arc);
    }
}

void MainMenuChapterSelectContainer::ShowArc(int arc) {
    currentScrollerArc = -1;
    dynamicScrollingListRecycle->Restart();
    InitTabs();
    // A stored arc out of range, which the game never writes, shows the prologue.
    if (arc < 0 || arc >= Count(tabs)) {
        arc = 0;
    }
    TabData& shown = tabs[arc];
    // A locked arc shows its message over an empty list and returns before SetCurrentArc, so the
    // stored arc is left alone and currentScrollerArc stays -1.
    if (!shown.IsUnlocked()) {
        LocalizeText::Compose(*arcLockedTxtLockedMessage,
                              [feature = shown.feature] { return LockedMessage(feature).value_or(""); });
        arcLocked->SetActive(true);
        for (int i = 0; i < Count(tabs); ++i) {
            tabs[i].SetSelected(i == arc);
        }
        return;
    }
    arcLocked->SetActive(false);
    // Without the flag no list is added and the tabs are hidden, yet the arc is still stored.
    const bool flag = IsChapterSelectFlagSet();
    if (flag) {
        for (int i = 0; i < Count(chapterListWidgets); ++i) {
            ChapterListWidgetData& item = chapterListWidgets[i];
            // Set before AddItem, since SetUpItem hands matchesArc to the widget to control its
            // time-based updates.
            item.matchesArc = item.arc == arc;
            if (item.matchesArc) {
                dynamicScrollingListRecycle->AddItem(i);
            }
        }
    }
    for (int i = 0; i < Count(tabs); ++i) {
        if (flag) {
            tabs[i].SetHidden(false);
            tabs[i].SetLocked(!tabs[i].IsUnlocked());
            tabs[i].SetSelected(i == arc);
        } else {
            tabs[i].SetHidden(true);
        }
    }
    currentScrollerArc = arc;
    if (PlayerData* player = CurrentPlayerOrNull()) {
        player->SetCurrentArc(arc);
    }
}

void MainMenuChapterSelectContainer::ClearChapterLists() {
    // Comes before the clear, or live items would hold indices into a vector that is now empty.
    dynamicScrollingListRecycle->Restart();
    chapterListWidgets.clear();
    versusChapterData.clear();
    storyChapterData.clear();
}

void MainMenuChapterSelectContainer::BeginChapterList() {
    chapterListWidgets.emplace_back();
}

void MainMenuChapterSelectContainer::AddChapterToList(const Entry& entry) {
    // Needs a BeginChapterList first: with no list, size() - 1 wraps to a huge index, which at()
    // rejects.
    ChapterListWidgetData& item = chapterListWidgets.at(chapterListWidgets.size() - 1);
    // The last entry added sets the arc of the whole list, so the entries of one list should share
    // an arc.
    item.arc = entry->arc;
    item.chapterData.push_back(entry);
    // The rest collects entries for the tab markers. One without a leaderboard id, or a hidden
    // story event, remains in the list but raises no marker.
    if (entry->leaderboardGuid.empty()) {
        return;
    }
    if (entry->arc == 1) {
        if (!IsStoryChapterHidden(*entry)) {
            storyChapterData.push_back(entry);
        }
    } else if (entry->arc == 2) {
        versusChapterData.push_back(entry);
    }
}

void MainMenuChapterSelectContainer::DoneAddingChapterLists() {
    // Stable, so lists that compare as equal keep the order in which they were added. Sorting
    // changes what an index refers to, which is why a visible panel is refilled afterwards.
    StableSort(chapterListWidgets, [](const ChapterListWidgetData& left, const ChapterListWidgetData& right) {
        return ChapterListWidget::Compare(left, right);
    });
    if (Object().ActiveSelf()) {
        ShowArc(StoredArc());
    }
    RefreshTabCTAs();
}

void MainMenuChapterSelectContainer::DoneAddingChapters() {
    if (Object().ActiveSelf()) {
        ShowArc(StoredArc());
    }
}

// Tab 0 gets no marker; the other two show theirs when at least one collected entry has a CTA, so
// an empty vector gives none.
void MainMenuChapterSelectContainer::RefreshTabCTAs() {
    InitTabs();
    const auto anyCTA = [](const std::vector<Entry>& entries) {
        return std::ranges::any_of(entries, [](const Entry& entry) { return ChapterUtil::HasCTA(entry.get()); });
    };
    tabs[0].ShowCTA(false);
    tabs[2].ShowCTA(false);
    tabs[2].ShowCTA(anyCTA(versusChapterData));
    tabs[1].ShowCTA(false);
    tabs[1].ShowCTA(anyCTA(storyChapterData));
}

// A list is identified by its first entry. If it remembers a chapter that is in the list but no
// longer valid, the memory is removed; a remembered chapter that is not found in the list is kept.
// One refresh at the end covers all removals.
void MainMenuChapterSelectContainer::ClearExpiredLastSelectedChapterSelections() {
    PlayerData* player = CurrentPlayerOrNull();
    if (!player) {
        return;
    }
    bool removed = false;
    for (const ChapterListWidgetData& item : chapterListWidgets) {
        const std::string listId =
            item.chapterData.empty() ? std::string() : item.chapterData[0]->chapterListIdentifier;
        if (listId.empty()) {
            continue;
        }
        const std::optional<std::string> selected = player->GetLastSelectedChapter(listId);
        if (!selected) {
            continue;
        }
        const auto entry =
            std::ranges::find_if(item.chapterData, [&](const Entry& e) { return e->chapterId == *selected; });
        if (entry != item.chapterData.end() && !ChapterUtil::IsValid(entry->get())) {
            player->RemoveLastSelectedChapterForListIdentifier(listId);
            removed = true;
        }
    }
    if (removed) {
        dynamicScrollingListRecycle->Refresh();
    }
}

bool MainMenuChapterSelectContainer::IsStoryChapterHidden(const MainMenuListChapterData& entry) {
    return IsHidden(entry);
}

bool MainMenuChapterSelectContainer::IsStoryChapterHidden(const MainMenuChapterData& entry) {
    return IsHidden(entry);
}

ScrollerV2::ScrollDirection MainMenuChapterSelectContainer::GetScrollDirection() const {
    if (!IsChapterSelectFlagSet()) {
        return ScrollerV2::ScrollDirection::Horizontal;
    }
    // The comparison is exact: a ratio given as 1.78 already yields Vertical.
    return aspectRatio == 1.7777777777777777 ? ScrollerV2::ScrollDirection::Horizontal
                                             : ScrollerV2::ScrollDirection::Vertical;
}

void MainMenuChapterSelectContainer::SetUpItem(SceneObject& spawned, const Arg& item) {
    const ChapterListWidgetData& data = chapterListWidgets.at(item.Get<int>());
    ChapterListWidget* widget = spawned.GetComponent<ChapterListWidget>();
    if (!widget) {
        return;
    }
    // Views are recycled, so this one may still hold the chapters of another list.
    widget->Clear();
    widget->performTimeBasedUpdates = data.matchesArc;
    for (const Entry& entry : data.chapterData) {
        widget->AddChapter(entry);
    }
    widget->DoneAddingChapters();
}

// One chapter takes normalChapterSize, two or more take listChapterSize, and an empty list leaves
// the placeholder as it is. Preferred and minimum size are equal, so the layout has no smaller
// size to fall back to.
void MainMenuChapterSelectContainer::SizePlaceholder(const Arg& item, engine::LayoutElement& placeholder) {
    const ChapterListWidgetData& data = chapterListWidgets.at(item.Get<int>());
    if (data.chapterData.empty()) {
        return;
    }
    const Vec2 size = data.chapterData.size() == 1 ? normalChapterSize : listChapterSize;
    placeholder.SetPreferredSize(size);
    placeholder.SetMinSize(size);
    placeholder.Object().GetTransform().SetSizeDelta(size);
}

}  // namespace tsr
