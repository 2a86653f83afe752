// The results as the automated play-tester drives them: it waits out the loading cover, prefers the window's Back and
// shuns the comic, and presses what it finds until the window goes.

#include "app/ui/auto_game_test.h"
#include "core/controls/tsr_button.h"
#include "engine/routines/wait.h"
#include "engine/scene/scene_object.h"
#include "screens/missions/battle_end/battle_end_sp.h"

namespace tsr {

namespace {

constexpr float kComicWeight = -1.5f;
constexpr float kBackWeight = 1.5f;

}  // namespace

void BattleEndSP::OnPreAutoGameTest(const AutoGameTestInitData* /*initData*/) {
    _recordData = std::make_unique<AutoGameTestRecordData_Empty>();
}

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

// The results' own loading cover holds the loop as the game's loading screen does.
Routine BattleEndSP::AutoGameTestLoop() {
    return RunControllerLoop(
        this, [this]() -> const Weights& { return GetMenuWeightingDictionary(); },
        {.busy = [this] { return IsShowingLoadingScreen() || (loadingScreen && loadingScreen->ActiveInHierarchy()); }});
}

}  // namespace tsr
