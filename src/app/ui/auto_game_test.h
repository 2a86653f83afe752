#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/build.h"
#include "engine/base/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/fwd.h"

namespace tsr {

class TSRButton;
class Window;

// What a controller's test run starts from.
class AutoGameTestInitData {
public:
    virtual ~AutoGameTestInitData() = default;
};

// What a controller records of its run.
class AutoGameTestRecordData {
public:
    virtual ~AutoGameTestRecordData() = default;

    std::string RunningScreen;
    int64_t UTCRecordTime = 0;
};

// A record with nothing more: what every window of the game records.
class AutoGameTestRecordData_Empty : public AutoGameTestRecordData {};

// A window that the automated play-tester drives by its own loop, pressing its buttons by weight. Developer builds
// only start such a run.
class IAutoGameTestController {
public:
    // A higher weight is preferred.
    using Weights = std::unordered_map<const TSRButton*, float>;

    static constexpr float DEFAULT_MIN_PRIORITY_RANDOMIZE = -2.5f;
    static constexpr float DEFAULT_MAX_PRIORITY_RANDOMIZE = 2.5f;
    static constexpr int MAX_LOOPS_BEFORE_NO_BUTTON_BAIL_OUT = 10;

    virtual const AutoGameTestRecordData& AutoGameTestRecordingData() const = 0;
    virtual void OnPreAutoGameTest(const AutoGameTestInitData* initData) = 0;
    virtual const AutoGameTestRecordData& OnPostAutoGameTest() = 0;
    // Yields its waits; ends when the window is gone or nothing is left to press.
    virtual Routine AutoGameTestLoop() = 0;

    // Null when the window has none.
    static TSRButton* GetBackButton(const Window& window);
    static bool IsShowingLoadingScreen();
    // The interactable buttons under the target (else under the fallback), best first: each weighs its weight plus a
    // random amount between the bounds.
    static std::vector<TSRButton*> GetSortedPossibleActionsForSceneObject(
        SceneObject* target, SceneObject* fallback, std::vector<TSRButton*>* foundItems, const Weights& weights,
        float minPriorityRandomize, float maxPriorityRandomize,
        const std::function<float(const TSRButton&)>& overrideWeight);

protected:
    ~IAutoGameTestController() = default;
};

// The play-tester's shared helpers and timings.
class AutoGameTestManager {
public:
    static constexpr float TIME_BETWEEN_ACTIONS = 1;
    static constexpr float TIME_BETWEEN_SELECT_AND_SUBMIT = 0.33f;
    static constexpr float NO_BUTTON_TIMEOUT_TIME = 2;

    // Drops from the front of the list what cannot be selected; null when nothing is left.
    static TSRButton* GetFirstValidSelectableFromList(std::vector<TSRButton*>& list);
    // A controller's press: focuses the button, waits, submits it while it is still there, and waits for the press to
    // take effect.
    static Routine FocusAndSubmit(Ref<TSRButton> button);
};

}  // namespace tsr
