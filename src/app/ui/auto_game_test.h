#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/build.h"
#include "engine/base/checked.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/fwd.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas_system.h"

namespace tsr::engine {
class Canvas;
class Selectable;
}  // namespace tsr::engine

namespace tsr {

class TSRButton;
class Window;

// What a controller's test run starts from.
class AutoGameTestInitData {
public:
    virtual ~AutoGameTestInitData() = default;

    // This record as a T; throws naming the record's own type when it is not one.
    template <class T>
    const T& As() const {
        if (const T* typed = dynamic_cast<const T*>(this)) {
            return *typed;
        }
        throw std::invalid_argument("[AutoGameTestInitData] Invalid Auto Test Init Data type " +
                                    ReadableName(typeid(*this)));
    }
};

// What a controller records of its run.
class AutoGameTestRecordData {
public:
    virtual ~AutoGameTestRecordData() = default;

    template <class T>
    const T& As() const {
        if (const T* typed = dynamic_cast<const T*>(this)) {
            return *typed;
        }
        throw std::invalid_argument("[AutoGameTestRecordData] Invalid Auto Test Record Data type " +
                                    ReadableName(typeid(*this)));
    }

    // The screen that was being tested.
    std::string RunningScreen;
    // When the record was made, in UTC ticks.
    int64_t UTCRecordTime = 0;
};

// A record with nothing more: what every window of the game records.
class AutoGameTestRecordData_Empty : public AutoGameTestRecordData {};

// A weight for each button, walked in the order the buttons were first given one. A higher weight is preferred.
class AutoGameTestWeights {
public:
    using Entry = std::pair<const TSRButton*, float>;

    // The button's weight, made 0 when it has none.
    float& operator[](const TSRButton* button);
    // False, with nothing changed, when the button has a weight already.
    bool emplace(const TSRButton* button, float weight);
    bool try_emplace(const TSRButton* button, float weight) { return emplace(button, weight); }
    // Null when the button has none.
    const float* Find(const TSRButton* button) const;
    bool contains(const TSRButton* button) const { return Find(button) != nullptr; }
    void clear();

    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
    std::unordered_map<const TSRButton*, size_t> positions;
};

// A window that the automated play-tester drives by its own loop, pressing its buttons by weight. Developer builds
// only start such a run.
class IAutoGameTestController {
public:
    using Weights = AutoGameTestWeights;
    // A weight for a button that the window's table leaves out.
    using OverrideWeight = std::function<float(const TSRButton&)>;

    static constexpr float DEFAULT_MIN_PRIORITY_RANDOMIZE = -2.5f;
    static constexpr float DEFAULT_MAX_PRIORITY_RANDOMIZE = 2.5f;
    static constexpr int MAX_LOOPS_BEFORE_NO_BUTTON_BAIL_OUT = 10;

    virtual const AutoGameTestRecordData& AutoGameTestRecordingData() const = 0;
    // Replaces the record with a new one.
    virtual void OnPreAutoGameTest(const AutoGameTestInitData* initData) = 0;
    virtual const AutoGameTestRecordData& OnPostAutoGameTest() = 0;
    // Yields its waits; ends when the window is gone or nothing is left to press.
    virtual Routine AutoGameTestLoop() = 0;

    // Null when the window has none: the one named "BackBackButton", else the last whose name holds "Back" but not
    // "Background".
    static TSRButton* GetBackButton(const Window* window);
    static TSRButton* GetBackButton(const Window& window) { return GetBackButton(&window); }
    // While the loading screen or the window manager's input blocker shows.
    static bool IsShowingLoadingScreen();

    // The pressable buttons under the target (else under the fallback), best first. Each weighs its table weight (or
    // the override's, for a button that the table leaves out; 0 without a table) plus a random amount between the
    // bounds. The entries are added to `currentlyFoundItems` when it is given.
    static std::vector<TSRButton*> GetSortedPossibleActionsForSceneObject(
        SceneObject* target, SceneObject* fallback = nullptr, Weights* currentlyFoundItems = nullptr,
        const Weights* expectedWeightingData = nullptr, float minPriorityRandomize = DEFAULT_MIN_PRIORITY_RANDOMIZE,
        float maxPriorityRandomize = DEFAULT_MAX_PRIORITY_RANDOMIZE,
        const OverrideWeight& overrideWeightingValueFunc = {});
    static std::vector<TSRButton*> GetSortedPossibleActionsForSceneObject(
        SceneObject* target, SceneObject* fallback, Weights* currentlyFoundItems, const Weights& expectedWeightingData,
        float minPriorityRandomize, float maxPriorityRandomize, const OverrideWeight& overrideWeightingValueFunc) {
        return GetSortedPossibleActionsForSceneObject(target, fallback, currentlyFoundItems, &expectedWeightingData,
                                                      minPriorityRandomize, maxPriorityRandomize,
                                                      overrideWeightingValueFunc);
    }
    // The group's active buttons, and the input whitelist's, weighted into the table (a new one when none is given).
    static Weights GetPossibleActionsForSceneObject(SceneObject* group, Weights* currentlyFoundItems = nullptr,
                                                    const Weights* expectedWeightingData = nullptr,
                                                    float minPriorityRandomize = DEFAULT_MIN_PRIORITY_RANDOMIZE,
                                                    float maxPriorityRandomize = DEFAULT_MAX_PRIORITY_RANDOMIZE,
                                                    const OverrideWeight& overrideWeightingValueFunc = {});
    static std::vector<TSRButton*> GetSortedPossibleActionsForItems(
        const std::vector<TSRButton*>* items, Weights* currentlyFoundItems = nullptr,
        const Weights* expectedWeightingData = nullptr, float minPriorityRandomize = DEFAULT_MIN_PRIORITY_RANDOMIZE,
        float maxPriorityRandomize = DEFAULT_MAX_PRIORITY_RANDOMIZE,
        const OverrideWeight& overrideWeightingValueFunc = {});
    // Skips what is gone or cannot be pressed; a button met again takes its new weight.
    static Weights GetPossibleActionsForItems(const std::vector<TSRButton*>* items,
                                              Weights* currentlyFoundItems = nullptr,
                                              const Weights* expectedWeightingData = nullptr,
                                              float minPriorityRandomize = DEFAULT_MIN_PRIORITY_RANDOMIZE,
                                              float maxPriorityRandomize = DEFAULT_MAX_PRIORITY_RANDOMIZE,
                                              const OverrideWeight& overrideWeightingValueFunc = {});
    // By descending weight; equal weights keep the table's order. Empty without a table.
    static std::vector<TSRButton*> ConvertWeightedDictionaryIntoSortedList(const Weights* weights);

protected:
    ~IAutoGameTestController() = default;

    // A window's own steps inside the controller loop.
    struct LoopSteps {
        // While it holds, the loop waits a frame at a time; without it, while the loading screen shows.
        std::function<bool()> busy;
        // Runs after the pause before each choice: reading a line to its end, scrolling a list.
        std::function<Routine()> beforeChoice;
    };

    // The loop that every controller follows: while the window is active, it presses the best pressable button of
    // the window by its weights, and it ends after its tenth pass without one, or on a pass without one while another
    // window is on top.
    static Routine RunControllerLoop(Ref<Window> window, std::function<const Weights&()> weights, LoopSteps steps = {});

private:
    // Reused by every call, so that a test run allocates nothing for them once they have grown.
    static std::vector<TSRButton*>& CACHED_TSR_BUTTON_HOLDER();
    static std::vector<TSRButton*>& CachedTSRButtons();
};

// The play-tester's shared helpers, timings and scratch lists. Everything runs on the main thread, and a list that a
// helper hands back in scratch storage holds only until the next call.
class AutoGameTestManager {
public:
    static constexpr std::string_view AUTO_TEST_RUNNING_TEXT = "Auto Test Running...\n";
    // Seconds.
    static constexpr float AUTO_TEST_END_TIME = 1800;
    static constexpr float TIME_OUT_TIME = 60;
    static constexpr float TIME_BETWEEN_ACTIONS = 1;
    static constexpr float TIME_BETWEEN_SELECT_AND_SUBMIT = 0.33f;
    static constexpr float NO_BUTTON_TIMEOUT_TIME = 2;
    static constexpr float BATTERY_SAVER_ENABLE_PERCENT = 0.5f;
    static constexpr float TIME_BETWEEN_BATTERY_SAVER_EVENTS = 300;
    static constexpr float TIME_BEFORE_FORCE_30_FPS = 900;
    static constexpr std::string_view VALID_RANDOM_STRING_CHARACTERS =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";

    // Presses random pressable controls of a window that has no controller of its own, until the window goes or the
    // time without anything to press (`bailOutNoValidButtonTime`, less `timeBetweenActions` each empty pass) runs out.
    static Routine UnknownMenuPressButtons(Window* currenScreenMenu, float timeBetweenActions = TIME_BETWEEN_ACTIONS,
                                           float timeBetweenSelectAndSubmit = TIME_BETWEEN_SELECT_AND_SUBMIT,
                                           float initialDelay = 1,
                                           float bailOutNoValidButtonTime = NO_BUTTON_TIMEOUT_TIME);

    // Whether a press on the control would reach it: at its pivot, or (when that fails and the expensive tests are
    // wanted) at its centre or one of its corners.
    static bool CanSelectableBeSelected(const Selectable* control, bool useExpensiveCalculations = true);
    // Whether a press at that world position reaches the control, as the canvas's hit test finds it. The hit list is
    // reused when given; the canvas (else the control's outermost one) decides what is hit.
    static bool CanSelectableBeSelectedFromPosition(const Selectable* control, Vec3 worldPosition,
                                                    std::vector<Hit>* hits = nullptr, const Canvas* hitTester = nullptr,
                                                    const SceneObject* controlObject = nullptr);

    // Both drop what they test and find unreachable from the list; null when nothing is left.
    static Selectable* GetFirstValidSelectableFromList(std::vector<Selectable*>* list);
    static TSRButton* GetFirstValidSelectableFromList(std::vector<TSRButton*>* list);
    static TSRButton* GetFirstValidSelectableFromList(std::vector<TSRButton*>& list) {
        return GetFirstValidSelectableFromList(&list);
    }
    static Selectable* GetRandomValidSelectableFromList(std::vector<Selectable*>* list);
    static TSRButton* GetRandomValidSelectableFromList(std::vector<TSRButton*>* list);

    // Append the controls of the tutorials' input whitelist that the list lacks, inactive ones too.
    static void AddCurrentWhiteListToSelectedVariables(std::vector<Selectable*>& list);
    static void AddCurrentWhiteListToTSRButtonVariables(std::vector<TSRButton*>& list);
    // Remove what is gone or cannot be pressed, from the last entry back.
    static void FilterNonInteractableSelectables(std::vector<Selectable*>& list);
    static void FilterNonInteractableTSRButtons(std::vector<TSRButton*>& list);

    // Bottom-left, top-left, top-right, bottom-right, in world space: into the shared array, or into `corners` (left
    // alone when the rect is absent).
    static const std::array<Vec3, 4>& GetWorldCornersForRectTransformUsingCache(const Transform* rect);
    static std::array<Vec3, 4>& GetWorldCornersForRectTransform(const Transform* rect, std::array<Vec3, 4>& corners);

    static bool IsScreenPointInView(Vec2 screenPoint);
    // The nearest window above the first thing hit at the point that lies in a window; null when none does.
    static Window* GetTopWindowAtScreenPosition(Vec2 screenPoint, const Canvas* hitTester = nullptr);
    static Window* GetTopWindowAtCenterScreenPosition(const Canvas* hitTester = nullptr);

    // The outermost T on the object or above it.
    template <class T>
    static T* GetTopMostComponent(const SceneObject* object, bool allowInactive = false) {
        if (!object) {
            return nullptr;
        }
        const Inactive inactive = allowInactive ? Inactive::Include : Inactive::Skip;
        T* found = object->GetComponentInParent<T>(inactive);
        while (found) {
            const Transform* parent = found->GetTransform().Parent();
            T* above = parent ? parent->Object().GetComponentInParent<T>(inactive) : nullptr;
            if (!above) {
                break;
            }
            found = above;
        }
        return found;
    }

    // So many characters drawn from the set; empty for a length of 0 or less.
    static std::string GenerateRandomString(int length, std::string_view characterSet = VALID_RANDOM_STRING_CHARACTERS);

    // A controller's press: focuses the button, waits, submits it while it is still there, and waits for the press to
    // take effect.
    static Routine FocusAndSubmit(Ref<TSRButton> button);

private:
    static std::vector<Selectable*>& CachedSelectableButtons();
    static std::vector<Selectable*>& CACHED_FOUND_SELECTABLES();
    static std::vector<TSRButton*>& CACHED_FOUND_TSR_BUTTONS();
    static std::array<Vec3, 4>& CachedCornersObject();
    static std::string& RandomStringStringBuilder();
};

}  // namespace tsr
