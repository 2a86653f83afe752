// The overlay as the automated play-tester drives it: it presses what the step offers until the overlay closes.

#include "app/ui/auto_game_test.h"
#include "app/ui/ui_manager.h"
#include "content/records/ui_names.h"
#include "core/controls/tsr_button.h"
#include "engine/routines/wait.h"
#include "engine/scene/scene_object.h"
#include "screens/triggers/ui_ftue_overlay.h"
#include "triggers/ftue_settings_manager.h"
#include "triggers/sequence.h"

namespace tsr {

namespace {

constexpr float kBackButtonWeight = 2;

}  // namespace

void UIFTUEOverlay::OnPreAutoGameTest(const AutoGameTestInitData*) {
    _recordData = {};
}

const IAutoGameTestController::Weights& UIFTUEOverlay::GetMenuWeightingDictionary() {
    if (!_cachedWeightingItems) {
        _cachedWeightingItems.emplace();
        if (const TSRButton* back = GetBackButton(*this)) {
            _cachedWeightingItems->emplace(back, kBackButtonWeight);
        }
    }
    return *_cachedWeightingItems;
}

Routine UIFTUEOverlay::AutoGameTestLoop() {
    co_await WaitSeconds(AutoGameTestManager::TIME_BETWEEN_ACTIONS);
    const Ref<UIFTUEOverlay> self = this;
    while (self && Object().ActiveInHierarchy()) {
        while (IsShowingLoadingScreen()) {
            co_await NextFrame();
        }
        co_await WaitSeconds(AutoGameTestManager::TIME_BETWEEN_ACTIONS);
        if (!self) {
            co_return;
        }
        std::vector<TSRButton*> actions = GetSortedPossibleActionsForSceneObject(
            &Object(), nullptr, nullptr, GetMenuWeightingDictionary(), DEFAULT_MIN_PRIORITY_RANDOMIZE,
            DEFAULT_MAX_PRIORITY_RANDOMIZE, nullptr);
        const Ref<TSRButton> button = AutoGameTestManager::GetFirstValidSelectableFromList(actions);
        if (!button) {
            // Nothing left to press: a tutorial that may come back is left to do so, one that may not is ended.
            const Sequence* active = FTUESettingsManager::GetActiveSequence();
            if (active && !active->CouldActivateAgain(FTUESettingsManager::FTUEPlayerDataController)) {
                FTUESettingsManager::ForceExitCurrentFTUESequence(false);
                co_await WaitSeconds(AutoGameTestManager::TIME_BETWEEN_SELECT_AND_SUBMIT);
            }
            // Closed through its state machine, which would otherwise stand on the overlay's state with no overlay,
            // and the next step that needs the overlay could not show it again: a running sequence would wait for
            // ever on a step that nobody sees.
            if (self) {
                UIManager::TriggerTransition(UITrigger::kHideFTUEOverlay);
            }
            co_await WaitSeconds(AutoGameTestManager::TIME_BETWEEN_ACTIONS);
            co_return;
        }
        co_await AutoGameTestManager::FocusAndSubmit(button);
    }
}

}  // namespace tsr
