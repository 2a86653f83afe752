/*
 * Defines the button searches and loading check of the automatic game test. Their stated results
 * mean that nothing was found: null buttons, an empty list and no loading screen.
 */
#include <functional>
#include <vector>

#include "app/ui/auto_game_test.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

TSRButton* IAutoGameTestController::GetBackButton(const Window&) {
    TSR_UNBUILT();
    return nullptr;
}

bool IAutoGameTestController::IsShowingLoadingScreen() {
    TSR_UNBUILT();
    return false;
}

// The existing button list is a pointer and may be left out, while GetFirstValidSelectableFromList
// takes a reference and needs a list.
std::vector<TSRButton*> IAutoGameTestController::GetSortedPossibleActionsForSceneObject(
    SceneObject*, SceneObject*, std::vector<TSRButton*>*, const Weights&, float, float,
    const std::function<float(const TSRButton&)>&) {
    TSR_UNBUILT();
    return {};
}

TSRButton* AutoGameTestManager::GetFirstValidSelectableFromList(std::vector<TSRButton*>&) {
    TSR_UNBUILT();
    return nullptr;
}

}  // namespace tsr
