#include "app/ui/auto_game_test.h"

#include <algorithm>
#include <exception>

#include "app/ui/input/button_events.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window.h"
#include "app/ui/window_manager.h"
#include "content/records/ui_names.h"
#include "core/controls/tsr_button.h"
#include "core/random/rn_goddess.h"
#include "engine/base/log.h"
#include "engine/base/sort.h"
#include "engine/routines/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/text/strings.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/selectable.h"

namespace tsr {
namespace {

bool CanBePressed(const Selectable* control) {
    return control && control->IsActiveAndEnabled() && control->IsInteractable();
}

bool CanBePressed(const TSRButton* button) {
    return button && button->HasLegalInteraction();
}

// Appends the controls of kind T on the whitelisted objects, inactive ones too, that the list lacks.
template <class T>
void AddWhiteListed(std::vector<T*>& list, std::vector<T*>& scratch) {
    const auto& whiteList = ButtonEvents::WhiteList().GetValues();
    if (whiteList.empty()) {
        return;
    }
    for (const Ref<SceneObject>& object : whiteList) {
        if (!object) {
            continue;
        }
        scratch = object->GetTransform().Object().GetComponentsInChildren<T>(Inactive::Include);
        for (T* control : scratch) {
            if (std::ranges::find(list, control) == list.end()) {
                list.push_back(control);
            }
        }
    }
}

template <class T>
void FilterUnpressable(std::vector<T*>& list) {
    for (size_t i = list.size(); i-- > 0;) {
        if (!CanBePressed(list[i])) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

template <class T>
T* FirstReachable(std::vector<T*>* list) {
    while (list && !list->empty()) {
        T* first = list->front();
        if (AutoGameTestManager::CanSelectableBeSelected(first, true)) {
            return first;
        }
        list->erase(list->begin());
    }
    return nullptr;
}

template <class T>
T* RandomReachable(std::vector<T*>* list) {
    RNGoddess& random = RNGoddess::RNG();
    while (list && !list->empty()) {
        const int position = random.Range(0, static_cast<int>(list->size()));
        T* drawn = list->at(static_cast<size_t>(position));
        if (AutoGameTestManager::CanSelectableBeSelected(drawn, true)) {
            return drawn;
        }
        list->erase(list->begin() + position);
    }
    return nullptr;
}

// Weights each pressable button of the list into the table: its table weight, or the override's for one that the
// table lacks, plus a random amount. Without a table every button weighs the random amount alone.
void WeightInto(IAutoGameTestController::Weights& table, const std::vector<TSRButton*>& items,
                const IAutoGameTestController::Weights* expected, float minRandom, float maxRandom,
                const IAutoGameTestController::OverrideWeight& overrideWeightingValueFunc) {
    RNGoddess& random = RNGoddess::RNG();
    for (TSRButton* button : items) {
        if (!CanBePressed(button)) {
            continue;
        }
        float weight = 0;
        if (expected) {
            if (const float* given = expected->Find(button)) {
                weight = *given;
            } else if (overrideWeightingValueFunc) {
                weight = overrideWeightingValueFunc(*button);
            }
        }
        table[button] = weight + random.Range(minRandom, maxRandom);
    }
}

bool NameIs(std::string_view name, std::string_view wanted) {
    return ToLowerAscii(name) == ToLowerAscii(wanted);
}

bool NameHolds(std::string_view name, std::string_view part) {
    return ToLowerAscii(name).find(ToLowerAscii(part)) != std::string::npos;
}

// Only what lies under the canvas counts, when one is given.
bool UnderCanvas(const SceneObject& object, const Canvas* canvas) {
    return !canvas || object.GetTransform().IsChildOf(&canvas->GetTransform());
}

}  // namespace

// --- Weights ---

float& AutoGameTestWeights::operator[](const TSRButton* button) {
    const auto [found, added] = positions.try_emplace(button, entries.size());
    if (added) {
        entries.emplace_back(button, 0.0f);
    }
    return entries[found->second].second;
}

bool AutoGameTestWeights::emplace(const TSRButton* button, float weight) {
    if (positions.contains(button)) {
        return false;
    }
    positions.emplace(button, entries.size());
    entries.emplace_back(button, weight);
    return true;
}

const float* AutoGameTestWeights::Find(const TSRButton* button) const {
    const auto found = positions.find(button);
    return found == positions.end() ? nullptr : &entries[found->second].second;
}

void AutoGameTestWeights::clear() {
    entries.clear();
    positions.clear();
}

// --- The controller's helpers ---

std::vector<TSRButton*>& IAutoGameTestController::CACHED_TSR_BUTTON_HOLDER() {
    static std::vector<TSRButton*> holder;
    return holder;
}

std::vector<TSRButton*>& IAutoGameTestController::CachedTSRButtons() {
    static std::vector<TSRButton*> buttons;
    return buttons;
}

TSRButton* IAutoGameTestController::GetBackButton(const Window* window) {
    if (!window) {
        return nullptr;
    }
    std::vector<TSRButton*>& buttons = CachedTSRButtons();
    buttons = window->GetComponentsInChildren<TSRButton>();
    AutoGameTestManager::FilterNonInteractableTSRButtons(buttons);
    TSRButton* lastBack = nullptr;
    for (TSRButton* button : buttons) {
        const std::string& name = button->Name();
        if (NameIs(name, "BackBackButton")) {
            return button;
        }
        if (NameHolds(name, "Back") && !NameHolds(name, "Background")) {
            lastBack = button;
        }
    }
    return lastBack;
}

bool IAutoGameTestController::IsShowingLoadingScreen() {
    if (UIManager::GetCondition(UICondition::kAtUILoading)) {
        return true;
    }
    const Ref<WindowManager> windows = WindowManager::GetInstance();
    return windows && windows->IsShowingUIBlocker();
}

IAutoGameTestController::Weights IAutoGameTestController::GetPossibleActionsForItems(
    const std::vector<TSRButton*>* items, Weights* currentlyFoundItems, const Weights* expectedWeightingData,
    float minPriorityRandomize, float maxPriorityRandomize, const OverrideWeight& overrideWeightingValueFunc) {
    Weights fresh;
    Weights& table = currentlyFoundItems ? *currentlyFoundItems : fresh;
    if (items) {
        WeightInto(table, *items, expectedWeightingData, minPriorityRandomize, maxPriorityRandomize,
                   overrideWeightingValueFunc);
    }
    return table;
}

std::vector<TSRButton*> IAutoGameTestController::GetSortedPossibleActionsForItems(
    const std::vector<TSRButton*>* items, Weights* currentlyFoundItems, const Weights* expectedWeightingData,
    float minPriorityRandomize, float maxPriorityRandomize, const OverrideWeight& overrideWeightingValueFunc) {
    Weights fresh;
    Weights& table = currentlyFoundItems ? *currentlyFoundItems : fresh;
    if (items) {
        WeightInto(table, *items, expectedWeightingData, minPriorityRandomize, maxPriorityRandomize,
                   overrideWeightingValueFunc);
    }
    return ConvertWeightedDictionaryIntoSortedList(&table);
}

IAutoGameTestController::Weights IAutoGameTestController::GetPossibleActionsForSceneObject(
    SceneObject* group, Weights* currentlyFoundItems, const Weights* expectedWeightingData, float minPriorityRandomize,
    float maxPriorityRandomize, const OverrideWeight& overrideWeightingValueFunc) {
    Weights fresh;
    Weights& table = currentlyFoundItems ? *currentlyFoundItems : fresh;
    if (group) {
        std::vector<TSRButton*>& holder = CACHED_TSR_BUTTON_HOLDER();
        holder = group->GetTransform().Object().GetComponentsInChildren<TSRButton>();
        AutoGameTestManager::AddCurrentWhiteListToTSRButtonVariables(holder);
        WeightInto(table, holder, expectedWeightingData, minPriorityRandomize, maxPriorityRandomize,
                   overrideWeightingValueFunc);
    }
    return table;
}

std::vector<TSRButton*> IAutoGameTestController::GetSortedPossibleActionsForSceneObject(
    SceneObject* target, SceneObject* fallback, Weights* currentlyFoundItems, const Weights* expectedWeightingData,
    float minPriorityRandomize, float maxPriorityRandomize, const OverrideWeight& overrideWeightingValueFunc) {
    Weights fresh;
    Weights& table = currentlyFoundItems ? *currentlyFoundItems : fresh;
    if (target) {
        std::vector<TSRButton*>& holder = CACHED_TSR_BUTTON_HOLDER();
        holder = target->GetTransform().Object().GetComponentsInChildren<TSRButton>();
        AutoGameTestManager::AddCurrentWhiteListToTSRButtonVariables(holder);
        WeightInto(table, holder, expectedWeightingData, minPriorityRandomize, maxPriorityRandomize,
                   overrideWeightingValueFunc);
    }
    if (table.empty() && fallback) {
        std::vector<TSRButton*>& holder = CACHED_TSR_BUTTON_HOLDER();
        holder = fallback->GetTransform().Object().GetComponentsInChildren<TSRButton>();
        AutoGameTestManager::FilterNonInteractableTSRButtons(holder);
        WeightInto(table, holder, expectedWeightingData, minPriorityRandomize, maxPriorityRandomize,
                   overrideWeightingValueFunc);
    }
    return ConvertWeightedDictionaryIntoSortedList(&table);
}

std::vector<TSRButton*> IAutoGameTestController::ConvertWeightedDictionaryIntoSortedList(const Weights* weights) {
    if (!weights) {
        return {};
    }
    std::vector<Weights::Entry> entries(weights->begin(), weights->end());
    StableSortBy(entries, [](const Weights::Entry& entry) { return -entry.second; });
    std::vector<TSRButton*> sorted;
    sorted.reserve(entries.size());
    for (const auto& [button, weight] : entries) {
        sorted.push_back(const_cast<TSRButton*>(button));
    }
    return sorted;
}

Routine IAutoGameTestController::RunControllerLoop(Ref<Window> window, std::function<const Weights&()> weights,
                                                   LoopSteps steps) {
    int passesLeft = MAX_LOOPS_BEFORE_NO_BUTTON_BAIL_OUT;
    co_await WaitSeconds(AutoGameTestManager::TIME_BETWEEN_ACTIONS);
    while (window && window->Object().ActiveInHierarchy()) {
        if (steps.busy ? steps.busy() : IsShowingLoadingScreen()) {
            co_await NextFrame();
            continue;
        }
        co_await WaitSeconds(AutoGameTestManager::TIME_BETWEEN_SELECT_AND_SUBMIT);
        if (window && steps.beforeChoice) {
            co_await steps.beforeChoice();
        }
        if (!window) {
            co_return;
        }
        std::vector<TSRButton*> actions =
            GetSortedPossibleActionsForSceneObject(&window->Object(), nullptr, nullptr, &weights(),
                                                   DEFAULT_MIN_PRIORITY_RANDOMIZE, DEFAULT_MAX_PRIORITY_RANDOMIZE);
        const Ref<TSRButton> button = AutoGameTestManager::GetFirstValidSelectableFromList(&actions);
        if (!button) {
            if (passesLeft <= 0 || !window->IsTop()) {
                co_return;
            }
            --passesLeft;
            co_await NextFrame();
            continue;
        }
        co_await AutoGameTestManager::FocusAndSubmit(button);
    }
}

// --- The manager's helpers ---

std::vector<Selectable*>& AutoGameTestManager::CachedSelectableButtons() {
    static std::vector<Selectable*> list;
    return list;
}

std::vector<Selectable*>& AutoGameTestManager::CACHED_FOUND_SELECTABLES() {
    static std::vector<Selectable*> list;
    return list;
}

std::vector<TSRButton*>& AutoGameTestManager::CACHED_FOUND_TSR_BUTTONS() {
    static std::vector<TSRButton*> list;
    return list;
}

std::array<Vec3, 4>& AutoGameTestManager::CachedCornersObject() {
    static std::array<Vec3, 4> corners{};
    return corners;
}

Routine AutoGameTestManager::UnknownMenuPressButtons(Window* currenScreenMenu, float timeBetweenActions,
                                                     float timeBetweenSelectAndSubmit, float initialDelay,
                                                     float bailOutNoValidButtonTime) {
    const Ref<Window> window = currenScreenMenu;
    if (initialDelay > 0) {
        co_await WaitSeconds(initialDelay);
    }
    std::vector<Selectable*>& controls = CachedSelectableButtons();
    controls.clear();
    while (window) {
        controls = window->GetComponentsInChildren<Selectable>();
        AddCurrentWhiteListToSelectedVariables(controls);
        FilterNonInteractableSelectables(controls);
        const Ref<Selectable> chosen = GetRandomValidSelectableFromList(&controls);
        Ref<SceneObject> chosenObject;
        if (chosen) {
            chosenObject = &chosen->Object();
            chosen->Select();
        } else {
            // The budget is never refilled: a window that keeps offering nothing is left.
            bailOutNoValidButtonTime -= timeBetweenActions;
            if (bailOutNoValidButtonTime < 0) {
                co_return;
            }
        }
        co_await WaitSeconds(timeBetweenSelectAndSubmit);
        // Every control of this engine hears a submit, as a click of its own.
        if (chosen && chosenObject) {
            chosen->OnSubmit();
        }
        co_await WaitSeconds(timeBetweenActions);
    }
}

bool AutoGameTestManager::CanSelectableBeSelected(const Selectable* control, bool useExpensiveCalculations) {
    if (!control) {
        return false;
    }
    const Canvas* canvas = GetTopMostComponent<Canvas>(&control->Object(), false);
    if (!canvas) {
        return false;
    }
    std::vector<Hit> hits;
    const Transform& rect = control->GetTransform();
    const SceneObject* object = &control->Object();
    const bool atPivot = CanSelectableBeSelectedFromPosition(control, rect.Position(), &hits, canvas, object);
    if (atPivot || !useExpensiveCalculations) {
        return atPivot;
    }
    const std::array<Vec3, 4>& corners = GetWorldCornersForRectTransformUsingCache(&rect);
    const std::array<Vec3, 5> points{(corners[0] + corners[2]) / 2.0f, corners[0], corners[1], corners[2], corners[3]};
    return std::ranges::any_of(
        points, [&](Vec3 point) { return CanSelectableBeSelectedFromPosition(control, point, &hits, canvas, object); });
}

bool AutoGameTestManager::CanSelectableBeSelectedFromPosition(const Selectable* control, Vec3 worldPosition,
                                                              std::vector<Hit>* hits, const Canvas* hitTester,
                                                              const SceneObject* controlObject) {
    try {
        std::vector<Hit> own;
        std::vector<Hit>& found = hits ? *hits : own;
        found.clear();
        if (!control) {
            return false;
        }
        const Vec2 screenPoint = Camera::Main().WorldToScreenPoint(Vec2(worldPosition));
        if (!IsScreenPointInView(screenPoint)) {
            return false;
        }
        found = CanvasSystem::HitsAt(screenPoint);
        const SceneObject* target = controlObject ? controlObject : &control->Object();
        for (const Hit& hit : found) {
            if (!hit.object || !UnderCanvas(*hit.object, hitTester)) {
                continue;
            }
            // Only what takes hits is hit: a hit outside every control blocks the point.
            const Selectable* under = hit.object->GetComponentInParent<Selectable>(Inactive::Include);
            if (!under) {
                return false;
            }
            if (under->IsInteractable()) {
                return under == control || &under->Object() == target;
            }
        }
        return false;
    } catch (const std::exception& error) {
        Log::Error("CanSelectableBeSelectedFromPosition - Unable to check Selectable '{0}' due to Exception: {1}",
                   control ? control->Name() : std::string(), error.what());
        return false;
    }
}

Selectable* AutoGameTestManager::GetFirstValidSelectableFromList(std::vector<Selectable*>* list) {
    return FirstReachable(list);
}

TSRButton* AutoGameTestManager::GetFirstValidSelectableFromList(std::vector<TSRButton*>* list) {
    return FirstReachable(list);
}

Selectable* AutoGameTestManager::GetRandomValidSelectableFromList(std::vector<Selectable*>* list) {
    return RandomReachable(list);
}

TSRButton* AutoGameTestManager::GetRandomValidSelectableFromList(std::vector<TSRButton*>* list) {
    return RandomReachable(list);
}

void AutoGameTestManager::AddCurrentWhiteListToSelectedVariables(std::vector<Selectable*>& list) {
    AddWhiteListed(list, CACHED_FOUND_SELECTABLES());
}

void AutoGameTestManager::AddCurrentWhiteListToTSRButtonVariables(std::vector<TSRButton*>& list) {
    AddWhiteListed(list, CACHED_FOUND_TSR_BUTTONS());
}

void AutoGameTestManager::FilterNonInteractableSelectables(std::vector<Selectable*>& list) {
    FilterUnpressable(list);
}

void AutoGameTestManager::FilterNonInteractableTSRButtons(std::vector<TSRButton*>& list) {
    FilterUnpressable(list);
}

const std::array<Vec3, 4>& AutoGameTestManager::GetWorldCornersForRectTransformUsingCache(const Transform* rect) {
    return GetWorldCornersForRectTransform(rect, CachedCornersObject());
}

std::array<Vec3, 4>& AutoGameTestManager::GetWorldCornersForRectTransform(const Transform* rect,
                                                                          std::array<Vec3, 4>& corners) {
    if (!rect) {
        return corners;
    }
    const Rect local = rect->LocalRect();
    const Affine& toWorld = rect->LocalToWorld();
    const Vec2 min = local.Min();
    const Vec2 max = local.Max();
    const Vec2 points[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
    const float depth = rect->Position().z;
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 world = toWorld.Point(points[i]);
        corners[i] = {world.x, world.y, depth};
    }
    return corners;
}

bool AutoGameTestManager::IsScreenPointInView(Vec2 screenPoint) {
    const Vec2 screen = Camera::Main().ScreenSize();
    return screenPoint.x >= 0 && screenPoint.x < screen.x && screenPoint.y >= 0 && screenPoint.y < screen.y;
}

Window* AutoGameTestManager::GetTopWindowAtScreenPosition(Vec2 screenPoint, const Canvas* hitTester) {
    if (!IsScreenPointInView(screenPoint)) {
        return nullptr;
    }
    try {
        if (!hitTester) {
            const Window* first = FindInScene<Window>();
            hitTester = first ? GetTopMostComponent<Canvas>(&first->Object(), false) : nullptr;
        }
        for (const Hit& hit : CanvasSystem::HitsAt(screenPoint)) {
            if (!hit.object || !UnderCanvas(*hit.object, hitTester)) {
                continue;
            }
            if (Window* window = hit.object->GetComponentInParent<Window>()) {
                return window;
            }
        }
    } catch (const std::exception& error) {
        Log::Error("GetTopWindowAtPosition - Unable to find a Top Window  due to Exception: {0}", error.what());
    }
    return nullptr;
}

Window* AutoGameTestManager::GetTopWindowAtCenterScreenPosition(const Canvas* hitTester) {
    const Vec2 screen = Camera::Main().ScreenSize();
    const int width = static_cast<int>(screen.x);
    const int height = static_cast<int>(screen.y);
    return GetTopWindowAtScreenPosition({static_cast<float>(width / 2), static_cast<float>(height / 2)}, hitTester);
}

std::string& AutoGameTestManager::RandomStringStringBuilder() {
    static std::string builder;
    return builder;
}

std::string AutoGameTestManager::GenerateRandomString(int length, std::string_view characterSet) {
    std::string& builder = RandomStringStringBuilder();
    builder.clear();
    if (length <= 0 || characterSet.empty()) {
        return builder;
    }
    builder.reserve(static_cast<size_t>(length));
    RNGoddess& random = RNGoddess::RNG();
    for (int i = 0; i < length; ++i) {
        builder.push_back(characterSet[static_cast<size_t>(random.Range(0, static_cast<int>(characterSet.size())))]);
    }
    return builder;
}

Routine AutoGameTestManager::FocusAndSubmit(Ref<TSRButton> button) {
    if (button) {
        button->Select();
    }
    co_await WaitSeconds(TIME_BETWEEN_SELECT_AND_SUBMIT);
    if (button) {
        button->OnSubmit();
    }
    co_await WaitSeconds(TIME_BETWEEN_ACTIONS);
    co_await NextFrame();
}

}  // namespace tsr
