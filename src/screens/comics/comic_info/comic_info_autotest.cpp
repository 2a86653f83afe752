// The comic information screen as the automated play-tester drives it: it waits out the loading cover and prefers what
// goes on, the continue button while it shows and the recruit button for a new hero.

#include "app/ui/auto_game_test.h"
#include "core/controls/tsr_button.h"
#include "engine/scene/scene_object.h"
#include "screens/comics/comic_info/comic_info.h"

namespace tsr {

namespace {

constexpr float kPreferred = 1.875f;
constexpr float kPlain = 1.25f;

}  // namespace

void ComicInfo::OnPreAutoGameTest(const AutoGameTestInitData* /*initData*/) {
    _recordData = std::make_unique<AutoGameTestRecordData_Empty>();
}

const IAutoGameTestController::Weights& ComicInfo::GetMenuWeightingDictionary() {
    if (!_cachedWeightingItems) {
        _cachedWeightingItems.emplace();
        _cachedWeightingItems->emplace(btnContinue.Get(), showContinueButton ? kPreferred : kPlain);
        _cachedWeightingItems->emplace(btnRecruit.Get(), mustRecruit ? kPreferred : kPlain);
        _cachedWeightingItems->emplace(btnBack.Get(), kPlain);
    }
    return *_cachedWeightingItems;
}

Routine ComicInfo::AutoGameTestLoop() {
    return RunControllerLoop(
        this, [this]() -> const Weights& { return GetMenuWeightingDictionary(); },
        {.busy = [this] { return IsShowingLoadingScreen() || (loadingScreen && loadingScreen->ActiveInHierarchy()); }});
}

}  // namespace tsr
