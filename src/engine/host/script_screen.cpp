#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/host/script.h"
#include "engine/routines/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/text/strings.h"
#include "engine/ui/canvas/canvas_system.h"
#include "engine/ui/canvas/rectangles.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphics/label.h"

namespace tsr::engine {
namespace {

constexpr int kFinger = 0;

void CollectNamed(SceneObject& object, std::string_view name, std::vector<SceneObject*>& found) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (object.Name() == name && std::ranges::count(found, &object) == 0) {
        found.push_back(&object);
    }
    for (const Transform* child : object.GetTransform().Children()) {
        CollectNamed(child->Object(), name, found);
    }
}

// As a player would scroll to what is out of view.
void BringIntoView(SceneObject& node) {
    const Vec2 centre = Script::ScreenCentre(node);
    for (ScrollView* view : node.GetComponentsInParent<ScrollView>()) {
        if (view->content && node.GetTransform().IsChildOf(&view->Viewport()) &&
            view->content != &node.GetTransform() && !ContainsScreenPoint(view->Viewport(), centre)) {
            view->Reveal(node.GetTransform());
        }
    }
}

// Of several that can be touched, the first.
SceneObject* FindReachable(std::string_view path, std::string& obstacle) {
    obstacle = fmt::format("No \"{}\" can be seen.", path);
    for (SceneObject* node : Script::ActiveNodes(path)) {
        if (CanvasSystem::IsCovered(*node)) {
            const SceneObject* cover = CanvasSystem::TopHitAt(Script::ScreenCentre(*node)).object;
            obstacle = fmt::format("\"{}\" is covered by {}.", path, cover ? cover->Path() : "something");
            continue;
        }
        BringIntoView(*node);
        if (CanvasSystem::IsShown(*node)) {
            return node;
        }
    }
    return nullptr;
}

std::string Describe(const SceneObject& node) {
    std::string text;
    if (const Label* label = node.GetComponent<Label>(); label && label->IsEnabled() && !label->Text().empty()) {
        text += fmt::format(" \"{}\"", ReplaceAll(label->Text(), "\n", "\\n"));
    }
    if (const Selectable* control = node.GetComponent<Selectable>(); control && control->IsEnabled()) {
        text += !control->IsInteractable() ? " [disabled]" : CanvasSystem::IsCovered(node) ? " [covered]" : " [press]";
    }
    return text;
}

// A node with no name and nothing to say takes no line.
void DescribeTree(const SceneObject& node, size_t depth, std::string& lines) {
    if (!node.ActiveInHierarchy()) {
        return;
    }
    const bool shown = CanvasSystem::IsShown(node);
    const std::string details = shown ? Describe(node) : "";
    const bool takesLine = !node.Name().empty() || !details.empty();
    std::string below;
    for (const Transform* child : node.GetTransform().Children()) {
        DescribeTree(child->Object(), depth + takesLine, below);
    }
    if (takesLine && (shown || !below.empty())) {
        lines += fmt::format("{:{}}{}\n", "", depth * 2, Trim(node.Name() + details));
    }
    lines += below;
}

}  // namespace

std::vector<SceneObject*> Script::ActiveNodes(std::string_view path) {
    std::vector<SceneObject*> scopes = SceneObject::Roots();
    std::vector<SceneObject*> found;
    for (const std::string& step : Split(path, '/', EmptyPieces::Drop)) {
        const size_t bracket = step.ends_with(']') ? step.rfind('[') : std::string::npos;
        found.clear();
        for (SceneObject* scope : scopes) {
            CollectNamed(*scope, step.substr(0, bracket), found);
        }
        if (bracket != std::string::npos) {
            const int index = ParseInt(step.substr(bracket + 1, step.size() - bracket - 2)).value_or(-1);
            found = IsValidIndex(found, index) ? std::vector{found[index]} : std::vector<SceneObject*>();
        }
        scopes.clear();
        for (const SceneObject* match : found) {
            for (const Transform* child : match->GetTransform().Children()) {
                scopes.push_back(&child->Object());
            }
        }
    }
    return found;
}

std::vector<SceneObject*> Script::VisibleNodes(std::string_view path) {
    std::vector<SceneObject*> nodes = ActiveNodes(path);
    std::erase_if(nodes, [](const SceneObject* node) { return !CanvasSystem::IsShown(*node); });
    return nodes;
}

Vec2 Script::ScreenCentre(const SceneObject& node) {
    return ScreenCenter(node.GetTransform());
}

namespace {

// In pixels a frame: slower than this, and a tap lands where it was aimed.
constexpr float kStill = 0.5f;
// A window that has just opened may start its entrance only once it has loaded, a few frames after it shows.
constexpr int kFramesToStart = 5;
// Something that never rests, such as a bobbing marker, counts as still all the same after so many frames.
constexpr int kFramesToSettle = 60;

// Clips elsewhere on the screen are waited out for so many frames at most.
constexpr int kFramesForOthers = 180;

bool IsSettling(const SceneObject& node, bool withChildren = false) {
    return std::ranges::any_of(node.GetComponentsInParent<Animator>(), &Animator::IsSettling) ||
           (withChildren && std::ranges::any_of(node.GetComponentsInChildren<Animator>(), &Animator::IsSettling));
}

// Null when no clip that ends plays anywhere in the scene.
const SceneObject* SettlingAnywhere() {
    for (const SceneObject* root : SceneObject::Roots()) {
        for (const Animator* animator : root->GetComponentsInChildren<Animator>()) {
            if (animator->IsSettling()) {
                return &animator->Object();
            }
        }
    }
    return nullptr;
}

}  // namespace

Task<Vec2> Script::ReachablePoint(std::string path) {
    std::optional<Vec2> point;
    int framesReachable = 0;
    int framesAtRest = 0;
    co_await Await([&]() -> std::string {
        std::string obstacle;
        const SceneObject* node = FindReachable(path, obstacle);
        const std::optional<Vec2> before =
            std::exchange(point, node ? std::optional(ScreenCentre(*node)) : std::nullopt);
        if (!node) {
            framesReachable = framesAtRest = 0;
            return obstacle;
        }
        // An entrance or an exit played on the node or on what holds it, which moves it at no speed at its turns.
        const bool still = before && Length(*point - *before) < kStill && !IsSettling(*node);
        framesAtRest = still ? framesAtRest + 1 : 0;
        return framesAtRest >= kFramesToStart || ++framesReachable > kFramesToSettle
                   ? ""
                   : fmt::format("\"{}\" is moving.", path);
    });
    co_return *point;
}

Routine Script::AwaitStill(std::string path, float seconds) {
    std::optional<Vec2> point;
    int framesShown = 0;
    int framesOnOthers = 0;
    int framesAtRest = 0;
    co_await Await(
        [&]() -> std::string {
            // A node out of its list's view still tells by what holds it whether its window has come to rest.
            const std::vector<SceneObject*> nodes = Script::ActiveNodes(path);
            const std::optional<Vec2> before =
                std::exchange(point, nodes.empty() ? std::nullopt : std::optional(ScreenCentre(*nodes.front())));
            if (nodes.empty()) {
                framesShown = framesAtRest = 0;
                return fmt::format("No \"{}\" is active.", path);
            }
            // A burst or a flash beside the node belongs to the same moment as the node's own entrance; a control
            // elsewhere that its screen plays again and again is let be after a while.
            const SceneObject* playing = IsSettling(*nodes.front(), true)    ? nodes.front()
                                         : framesOnOthers < kFramesForOthers ? SettlingAnywhere()
                                                                             : nullptr;
            if (playing) {
                framesAtRest = 0;
                framesOnOthers += playing != nodes.front();
                return fmt::format("A clip that ends still plays on {}.", playing->Path());
            }
            const bool still = before && Length(*point - *before) < kStill;
            framesAtRest = still ? framesAtRest + 1 : 0;
            return framesAtRest >= kFramesToStart || ++framesShown > kFramesToSettle
                       ? ""
                       : fmt::format("\"{}\" is moving.", path);
        },
        seconds);
}

Routine Script::TapAt(Vec2 point) {
    Input::PostPointerDown(point, kFinger);
    co_await WaitFrames(2);
    Input::PostPointerUp(point, kFinger);
    co_await WaitFrames(2);
}

Routine Script::HoverAt(Vec2 point) {
    Input::PostPointerMove(point, kMousePointer);
    co_await WaitFrames(2);
}

Routine Script::DragBetween(Vec2 from, Vec2 to, int frames) {
    Input::PostPointerDown(from, kFinger);
    for (int frame = 1; frame <= frames; ++frame) {
        co_await NextFrame();
        Input::PostPointerMove(Lerp(from, to, static_cast<float>(frame) / frames), kFinger);
    }
    co_await NextFrame();
    Input::PostPointerUp(to, kFinger);
    co_await WaitFrames(2);
}

std::string Script::DescribeScreen() {
    std::string lines;
    for (const SceneObject* root : SceneObject::Roots()) {
        DescribeTree(*root, 0, lines);
    }
    return lines;
}

}  // namespace tsr::engine
