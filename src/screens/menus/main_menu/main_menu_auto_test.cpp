// The main menu as the automated play-tester drives it: it scrolls the chapter select and prefers chapters with
// missions left to play.

#include <vector>

#include "app/ui/auto_game_test.h"
#include "app/widgets/lists/dynamic_scrolling_list_recycle.h"
#include "core/controls/tsr_button.h"
#include "core/random/rn_goddess.h"
#include "engine/routines/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/scroll_view.h"
#include "missions/main_menu_list_chapter_data.h"
#include "screens/menus/main_menu/chapter_list_widget.h"
#include "screens/menus/main_menu/main_menu.h"
#include "screens/menus/main_menu/main_menu_chapter_select_container.h"
#include "screens/menus/main_menu/main_menu_feature_unlock_button.h"
#include "screens/menus/main_menu/main_menu_featured_chapter.h"

namespace tsr {
namespace {

// A tile's unlocked state sets the sign of its weight, and a multiplier scales it. In the kept
// table an unlocked tile's button gets 2.5 * 0.8 = 2.0.
constexpr float kUnlocked = 2.5f;
constexpr float kTableUnlockedMultiplier = 0.8f;
constexpr float kLoopUnlockedMultiplier = 0.2f;
constexpr float kLockedMultiplier = 0.4f;
constexpr float kFeaturedChapterWeight = 1.875f;
constexpr float kTabWeight = 0.825f;
constexpr float kBackChoiceWeight = 0.66f;
constexpr float kUnfinishedChapter = 2.5f;
constexpr float kFinishedChapter = -1.25f;
constexpr float kNoUnlockedChapter = -2.5f;
constexpr float kListButton = 1.25f;
constexpr float kPause = AutoGameTestManager::TIME_BETWEEN_SELECT_AND_SUBMIT;

// Reads the marker's own active flag, so a hidden parent does not count against it. A tab without
// a marker counts as not shown.
bool CTAShown(const TabObject& tab) {
    return tab.CTA && tab.CTA->ActiveSelf();
}

// What a chapter list is worth: its first unlocked chapter decides.
float ListWeight(const MainMenuChapterSelectContainer::ChapterListWidgetData& item) {
    // Locked entries are passed over, and the first unlocked one settles the answer, even if a
    // later one has missions left. With a locked entry first and then one at 3 of 10 missions, the
    // list is worth 2.5; at 10 of 10 it is worth -1.25.
    for (const auto& entry : item.chapterData) {
        if (!entry->locked) {
            return entry->completedMissions < entry->totalMissions ? kUnfinishedChapter : kFinishedChapter;
        }
    }
    // Reached for an empty list too, which so ranks as low as one that is wholly locked.
    return kNoUnlockedChapter;
}

}  // namespace

void MainMenu::OnPreAutoGameTest(const AutoGameTestInitData*) {
    // The old record is destroyed here, so a reference taken from AutoGameTestRecordingData before
    // this call must not be used after it.
    _recordData = std::make_unique<AutoGameTestRecordData_Empty>();
}

void MainMenu::UpdateFeatureUnlockButtonValues(Weights* weights, float unlockedMultiplier, float lockedMultiplier) {
    if (!weights) {
        return;
    }
    // A tile can carry two buttons, and they get opposite signs, so the one that fits the tile's
    // state is preferred. With the table's multipliers a locked tile gives -2.0 to its normal
    // button and 1.0 to its locked one. Assignment replaces any weight already there, which lets
    // the loop call this again on its copy.
    for (const MainMenuFeatureUnlockButton* tile : Object().GetComponentsInChildren<MainMenuFeatureUnlockButton>()) {
        if (tile->button) {
            (*weights)[tile->button.Get()] = (tile->unlocked ? kUnlocked : -kUnlocked) * unlockedMultiplier;
        }
        if (tile->buttonLocked) {
            (*weights)[tile->buttonLocked.Get()] = (tile->unlocked ? -kUnlocked : kUnlocked) * lockedMultiplier;
        }
    }
}

const IAutoGameTestController::Weights& MainMenu::GetMenuWeightingDictionary() {
    // Later calls return the table as first built, so tiles unlocked and tab markers shown since
    // then are not reflected in it.
    if (_cachedWeightingItems) {
        return *_cachedWeightingItems;
    }
    Weights& weights = _cachedWeightingItems.emplace();
    {
        // Goes first because the later steps use try_emplace, which leaves an existing entry
        // alone: a feature button that is also found below keeps its feature weight.
        UpdateFeatureUnlockButtonValues(&weights, kTableUnlockedMultiplier, kLockedMultiplier);
        if (const MainMenuFeaturedChapter* featured = Object().GetComponentInChildren<MainMenuFeaturedChapter>()) {
            // Inactive buttons are included because the table is built once, and a button hidden
            // now may be showing on a later pass.
            for (const TSRButton* button :
                 featured->Object().GetComponentsInChildren<TSRButton>(engine::Inactive::Include)) {
                weights.try_emplace(button, kFeaturedChapterWeight);
            }
        }
        if (const MainMenuChapterSelectContainer* select = chapterSelectContainer.Get()) {
            for (const TabObject* tab : {select->StoryTab(), select->VersusTab()}) {
                if (tab && tab->button) {
                    // A shown marker doubles the tab's weight, from 0.825 to 1.65.
                    weights.try_emplace(tab->button.Get(), kTabWeight * (CTAShown(*tab) ? 2 : 1));
                }
            }
            if (const TabObject* prologue = select->PrologueTab(); prologue && prologue->button) {
                weights.try_emplace(prologue->button.Get(), CTAShown(*prologue) ? 2 * kTabWeight : kTabWeight);
            }
        }
    }
    if (const TSRButton* back = GetBackButton(*this)) {
        weights.try_emplace(back, kBackChoiceWeight);
    }
    return weights;
}

Routine MainMenu::AutoGameTestLoop() {
    // Spent only on passes that find no button, and not refilled by a successful click, so it
    // limits the empty passes of the whole run.
    int budget = MAX_LOOPS_BEFORE_NO_BUTTON_BAIL_OUT;
    co_await WaitSeconds(AutoGameTestManager::TIME_BETWEEN_ACTIONS);
    // The window can go away during any wait. This reference then tests false, which is why it is
    // checked again before members are touched.
    const Ref<MainMenu> self = this;
    RNGoddess& random = RNGoddess::RNG();
    while (self && Object().ActiveInHierarchy()) {
        while (IsShowingLoadingScreen()) {
            co_await NextFrame();
        }
        co_await WaitSeconds(kPause);
        if (!self) {
            co_return;
        }
        const Weights* weights = &GetMenuWeightingDictionary();
        // Declared outside the chapter select block because weights may point into it until the
        // actions are sorted. It starts empty on each pass, so list weights do not carry over.
        std::optional<Weights> weighted;
        MainMenuChapterSelectContainer* select = chapterSelectContainer.Get();
        if (select && select->Object().ActiveInHierarchy()) {
            DynamicScrollingListRecycle* list = select->ScrollingList();
            const int count = list ? list->GetItemCount() : 0;
            const int index = count > 0 ? random.Range(0, count) : 0;
            if (list && list->scrollRect) {
                const Ref<engine::ScrollView> scroll = list->scrollRect;
                // The movement type is borrowed for the programmed scroll and put back after a
                // pause, provided the view still exists by then.
                const engine::ScrollMovement movement = scroll->movementType;
                scroll->movementType = engine::ScrollMovement::Clamped;
                const Transform* item = count > 0 ? &list->GetChildOfContainer(index) : nullptr;
                // The offset is half the item's width, so an item 300 wide is scrolled to with an
                // offset of 150. An empty list scrolls to index 0 with no offset.
                list->ScrollToChildIndex(index, {item ? item->SizeDelta().x / 2 : 0, 0});
                co_await WaitSeconds(kPause);
                if (scroll) {
                    scroll->movementType = movement;
                }
                co_await WaitSeconds(kPause);
                if (!self || !list) {
                    co_return;
                }
            }
            for (int i = 0; list && i < list->GetItemCount(); ++i) {
                const Arg data = list->GetItemAt(i);
                const auto& lists = select->ChapterListWidgets();
                // An item stands for a chapter list only if it holds an integer, which is an index
                // into the widgets' data. Other items, and indices past the end, are skipped.
                if (!data.Is<int>() || data.Get<int>() >= Count(lists)) {
                    continue;
                }
                const float x = ListWeight(lists.at(data.Get<int>()));
                const Transform* view = list->GetSpawnedObjectAtIndex(i);
                // An item without a spawned object has no buttons to weight, so which lists count
                // depends on where the scroll above came to rest.
                if (!view) {
                    continue;
                }
                if (!weighted) {
                    weighted = *weights;  // The cached table keeps its own weights.
                    // Lowers the feature buttons on the copy, so that an unlocked one falls from
                    // 2.0 to 0.5 and chapters with missions left outrank it. The tiles' unlocked
                    // state is also read afresh here.
                    UpdateFeatureUnlockButtonValues(&*weighted, kLoopUnlockedMultiplier, kLockedMultiplier);
                    weights = &*weighted;
                }
                // The random factor varies the choice between lists of equal worth: an unfinished
                // list's buttons land between about 1.88 and 2.63.
                for (const TSRButton* button : view->Object().GetComponentsInChildren<TSRButton>()) {
                    (*weighted)[button] = x * random.Range(0.75f, 1.05f);
                }
                // Must follow the loop above, whose weights it overwrites: the first button under
                // each chapter entry ends at 1.25 or -1.25, whatever its list is worth.
                for (const MainMenuChapterListButton* chapterButton :
                     view->Object().GetComponentsInChildren<MainMenuChapterListButton>()) {
                    if (const TSRButton* button = chapterButton->Object().GetComponentInChildren<TSRButton>()) {
                        (*weighted)[button] =
                            chapterButton->buttonState == MainMenuChapterListButton::ButtonState::Disabled
                                ? -kListButton
                                : kListButton;
                    }
                }
            }
        }
        std::vector<TSRButton*> actions = GetSortedPossibleActionsForSceneObject(
            &Object(), nullptr, nullptr, *weights, DEFAULT_MIN_PRIORITY_RANDOMIZE, DEFAULT_MAX_PRIORITY_RANDOMIZE,
            nullptr);
        // Held by reference because the button may vanish in the pause between being selected and
        // being submitted.
        const Ref<TSRButton> button = AutoGameTestManager::GetFirstValidSelectableFromList(actions);
        if (button) {
            button->Select();
            co_await WaitSeconds(kPause);
            if (button) {
                button->OnSubmit();
            }
            co_await WaitSeconds(AutoGameTestManager::TIME_BETWEEN_ACTIONS);
            co_await NextFrame();
        } else {
            // An empty pass is retried on the next frame, as buttons may still be on their way.
            // The loop gives up once the budget is spent or another window is on top.
            if (budget < 1 || !IsTop()) {
                co_return;
            }
            --budget;
            co_await NextFrame();
        }
        if (!self || !Object().ActiveInHierarchy()) {
            co_return;
        }
    }
}

}  // namespace tsr
