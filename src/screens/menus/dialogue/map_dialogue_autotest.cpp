// The dialogue as the automated play-tester drives it: it reads each line to its end before it chooses, and prefers
// Next to Skip.

#include "app/ui/auto_game_test.h"
#include "app/ui/window_manager.h"
#include "core/controls/tsr_button.h"
#include "engine/routines/wait.h"
#include "engine/scene/scene_object.h"
#include "screens/menus/dialogue/animating_text.h"
#include "screens/menus/dialogue/map_dialogue.h"

namespace tsr {

namespace {

constexpr float kSkipWeight = -2;
constexpr float kNextWeight = 2;
constexpr float kFullscreenNextWeight = 2;

}  // namespace

void MapDialogue::OnPreAutoGameTest(const AutoGameTestInitData* /*initData*/) {
    _recordData = std::make_unique<AutoGameTestRecordData_Empty>();
}

const IAutoGameTestController::Weights& MapDialogue::GetMenuWeightingDictionary() {
    if (!_cachedWeightingItems) {
        _cachedWeightingItems.emplace();
        _cachedWeightingItems->emplace(btnSkip.Get(), kSkipWeight);
        _cachedWeightingItems->emplace(btnNext.Get(), kNextWeight);
        _cachedWeightingItems->emplace(btnNextFullscreen.Get(), kFullscreenNextWeight);
    }
    return *_cachedWeightingItems;
}

// A line is read to its end before anything is chosen.
Routine MapDialogue::AutoGameTestLoop() {
    return RunControllerLoop(this, [this]() -> const Weights& { return GetMenuWeightingDictionary(); },
                             {.beforeChoice = [this]() -> Routine {
                                 const Ref<MapDialogue> self = this;
                                 while (self && SideOf(currentSideIsLeft).text->animating()) {
                                     co_await WaitSeconds(AutoGameTestManager::TIME_BETWEEN_SELECT_AND_SUBMIT);
                                 }
                                 co_await WaitSeconds(AutoGameTestManager::TIME_BETWEEN_SELECT_AND_SUBMIT);
                             }});
}

}  // namespace tsr
