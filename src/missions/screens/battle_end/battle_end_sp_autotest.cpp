// The results as the automated play-tester drives them: it waits out the loading cover, prefers the window's Back and
// shuns the comic, and presses what it finds until the window goes.

#include "app/ui/auto_game_test.h"
#include "core/controls/tsr_button.h"
#include "engine/routines/wait.h"
#include "engine/scene/scene_object.h"
#include "missions/screens/battle_end/battle_end_sp.h"

namespace tsr {

namespace {

// The sign carries the meaning: the comic's button gets a negative weight and Back a positive one,
// and a button without an entry has no weight of its own here.
constexpr float kComicWeight = -1.5f;
constexpr float kBackWeight = 1.5f;

}  // namespace

void BattleEndSP::OnPreAutoGameTest(const AutoGameTestInitData* /*initData*/) {
    _recordData = std::make_unique<AutoGameTestRecordData_Empty>();
}

// The map is built on the first call and kept, so a button that appears later does not enter it.
// Either button may be missing and is then left out.
const IAutoGameTestController::Weights& BattleEndSP::GetMenuWeightingDictionary() {
    if (!_cachedWeightingItems) {
        _cachedWeightingItems.emplace();
        if (btnComic) {
            _cachedWeightingItems->emplace(btnComic.Get(), kComicWeight);
        }
        if (const TSRButton* back = GetBackButton(*this)) {
            _cachedWeightingItems->emplace(back, kBackWeight);
        }
    }
    return *_cachedWeightingItems;
}

Routine BattleEndSP::AutoGameTestLoop() {
    int passesLeft = MAX_LOOPS_BEFORE_NO_BUTTON_BAIL_OUT;
    co_await WaitSeconds(AutoGameTestManager::TIME_BETWEEN_ACTIONS);
    const Ref<BattleEndSP> self = this;
    while (self && Object().ActiveInHierarchy()) {
        // Waiting for the cover to go uses up no pass.
        if (loadingScreen && loadingScreen->ActiveInHierarchy()) {
            co_await NextFrame();
            continue;
        }
        co_await WaitSeconds(AutoGameTestManager::TIME_BETWEEN_SELECT_AND_SUBMIT);
        if (!self) {
            co_return;
        }
        std::vector<TSRButton*> actions = GetSortedPossibleActionsForSceneObject(
            &Object(), nullptr, nullptr, GetMenuWeightingDictionary(), DEFAULT_MIN_PRIORITY_RANDOMIZE,
            DEFAULT_MAX_PRIORITY_RANDOMIZE, nullptr);
        const Ref<TSRButton> button = AutoGameTestManager::GetFirstValidSelectableFromList(actions);
        if (!button) {
            // The passes are not refilled after a press, so they count empty searches over the
            // whole run. With 2 left, two searches may find nothing and the third ends the loop;
            // it ends at once when the window is not the top one.
            if (passesLeft <= 0 || !IsTop()) {
                co_return;
            }
            --passesLeft;
            co_await NextFrame();
            continue;
        }
        co_await AutoGameTestManager::FocusAndSubmit(button);
        co_await NextFrame();
    }
}

}  // namespace tsr
