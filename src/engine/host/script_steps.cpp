#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/host/host.h"
#include "engine/host/script.h"
#include "engine/render/sprite.h"
#include "engine/routines/wait.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/strings.h"
#include "engine/text/utf16.h"
#include "engine/typography/rich_text.h"
#include "engine/ui/canvas/canvas_system.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/input/input.h"

// The steps that need no game. docs/scripts.md describes them.
namespace tsr::engine {
namespace {

using namespace Script;

// The calendar moves by a hundred years at most, either way, in seconds.
constexpr double kLongestAdvance = 100 * 366 * 86'400.0;

float Patience(const ScriptLine& line, int index) {
    return line.ArgumentCount() > index ? static_cast<float>(line.Number(index, 0, kLongestWait)) : kPatience;
}

Routine AwaitVisible(std::string path, float seconds) {
    co_await Await([&] { return VisibleNodes(path).empty() ? fmt::format("No \"{}\" can be seen.", path) : ""; },
                   seconds);
}

// Without its tags, and on one line.
std::string ShownText(const Label& label) {
    std::string text;
    for (const StyledText::Character& character : RichText::Parse(label.Text(), label.Style()).characters) {
        // The marks that keep a name in its own direction show nothing.
        constexpr char32_t kFirstIsolate = 0x2066, kLastIsolate = 0x2069;
        if (character.code >= kFirstIsolate && character.code <= kLastIsolate) {
            continue;
        }
        AppendCodePoint(text, character.code == '\n' ? ' ' : character.code);
    }
    return text;
}

// Empty when a label on or below one of the nodes shows the text.
std::string TextObstacle(const std::string& path, const std::string& wanted) {
    std::vector<std::string> seen;
    for (const SceneObject* node : VisibleNodes(path)) {
        for (const Label* label : node->GetComponentsInChildren<Label>()) {
            const std::string text = ShownText(*label);
            if (text == wanted) {
                return "";
            }
            seen.push_back('"' + text + '"');
        }
    }
    return seen.empty() ? fmt::format("No text can be seen in \"{}\".", path)
                        : fmt::format("\"{}\" shows {}.", path, Join(seen, ", "));
}

// Empty when an image on or below one of the nodes shows the picture of that name.
std::string PictureObstacle(const std::string& path, const std::string& wanted) {
    std::vector<std::string> seen;
    for (const SceneObject* node : VisibleNodes(path)) {
        for (const Image* image : node->GetComponentsInChildren<Image>()) {
            if (!image->ShownSprite() || !image->ShowsAnything()) {
                continue;
            }
            const std::string& name = image->ShownSprite()->Name();
            if (name == wanted) {
                return "";
            }
            seen.push_back('"' + name + '"');
        }
    }
    return seen.empty() ? fmt::format("No picture can be seen in \"{}\".", path)
                        : fmt::format("\"{}\" shows {}.", path, Join(seen, ", "));
}

const ScriptStep kWait("wait", [](ScriptLine line) -> Routine {
    co_await WaitRealSeconds(static_cast<float>(line.Number(0, 0, kLongestWait)));
});

const ScriptStep kWaitFor("wait-for", [](ScriptLine line) { return AwaitVisible(line.Word(0), Patience(line, 1)); });

const ScriptStep kWaitGone("wait-gone", [](ScriptLine line) -> Routine {
    co_await Await([&] { return VisibleNodes(line.Word(0)).empty() ? "" : "It can still be seen."; },
                   Patience(line, 1));
});

// A note that fades in and out again, or slides in and out, is shot at its fullest, which a wait for stillness would
// outlast: drawn whole, and come to rest for a few frames.
const ScriptStep kWaitOpaque("wait-opaque", [](ScriptLine line) -> Routine {
    constexpr float kOpaque = 0.99f;
    constexpr float kStill = 0.5f;  // Pixels a frame.
    constexpr int kFramesAtRest = 3;
    std::optional<Vec2> point;
    int framesAtRest = 0;
    co_await Await(
        [&]() -> std::string {
            const std::vector<SceneObject*> nodes = VisibleNodes(line.Word(0));
            const auto opaque = std::ranges::find_if(
                nodes, [&](const SceneObject* node) { return CanvasSystem::ShownAlpha(*node) >= kOpaque; });
            const std::optional<Vec2> before =
                std::exchange(point, opaque == nodes.end() ? std::nullopt : std::optional(ScreenCentre(**opaque)));
            if (!point) {
                framesAtRest = 0;
                return nodes.empty() ? fmt::format("No \"{}\" can be seen.", line.Word(0))
                                     : fmt::format("\"{}\" is drawn at {:.0f}% opacity.", line.Word(0),
                                                   CanvasSystem::ShownAlpha(*nodes.front()) * 100);
            }
            framesAtRest = before && Length(*point - *before) < kStill ? framesAtRest + 1 : 0;
            return framesAtRest >= kFramesAtRest ? "" : fmt::format("\"{}\" is moving.", line.Word(0));
        },
        Patience(line, 1));
});

const ScriptStep kWaitStill("wait-still", [](ScriptLine line) { return AwaitStill(line.Word(0), Patience(line, 1)); });

bool CanBePressed(const SceneObject* node) {
    const Selectable* control = node->GetComponent<Selectable>();
    return control && control->IsEnabled() && control->IsInteractable();
}

// A tap on a control that cannot be pressed does nothing, as for the player; this waits until one of the matches can.
const ScriptStep kWaitEnabled("wait-enabled", [](ScriptLine line) -> Routine {
    co_await Await(
        [&] {
            return std::ranges::any_of(VisibleNodes(line.Word(0)), CanBePressed)
                       ? std::string()
                       : fmt::format("No \"{}\" can be pressed.", line.Word(0));
        },
        Patience(line, 1));
});

// The other way round: a control is seen, and none of the matches can be pressed, as a button that waits for a choice.
const ScriptStep kWaitDisabled("wait-disabled", [](ScriptLine line) -> Routine {
    co_await Await(
        [&] {
            const std::vector<SceneObject*> nodes = VisibleNodes(line.Word(0));
            if (std::ranges::none_of(
                    nodes, [](const SceneObject* node) { return node->GetComponent<Selectable>() != nullptr; })) {
                return fmt::format("No control \"{}\" can be seen.", line.Word(0));
            }
            return std::ranges::any_of(nodes, CanBePressed) ? fmt::format("\"{}\" can be pressed.", line.Word(0))
                                                            : std::string();
        },
        Patience(line, 1));
});

const ScriptStep kTap("tap", [](ScriptLine line) -> Routine { co_await TapAt(co_await ReachablePoint(line.Word(0))); });

// A finger that lands at once where a control stands, drawn or not, as on a button that is going out: whatever is on
// top there takes the touch.
const ScriptStep kTapSpot("tap-spot", [](ScriptLine line) -> Routine {
    const std::vector<SceneObject*> nodes = ActiveNodes(line.Word(0));
    if (nodes.empty()) {
        Fail(fmt::format("No \"{}\" is active.", line.Word(0)));
    }
    co_await TapAt(ScreenCentre(*nodes.front()));
});

const ScriptStep kHover("hover",
                        [](ScriptLine line) -> Routine { co_await HoverAt(co_await ReachablePoint(line.Word(0))); });

const ScriptStep kDrag("drag", [](ScriptLine line) -> Routine {
    const Vec2 from = co_await ReachablePoint(line.Word(0));
    co_await AwaitVisible(line.Word(1), kPatience);
    co_await DragBetween(from, ScreenCentre(*VisibleNodes(line.Word(1)).front()));
});

const ScriptStep kKey("key", [](ScriptLine line) -> Routine {
    std::vector<KeyCode> keys;
    for (const std::string& name : Split(line.Word(0), '+')) {
        const std::optional<KeyCode> key = ParseKeyCode(name);
        if (!key) {
            Fail(fmt::format("There is no key \"{}\".", name));
        }
        keys.push_back(*key);
    }
    std::ranges::for_each(keys, Input::PostKeyDown);
    co_await NextFrame();
    std::ranges::for_each(keys, Input::PostKeyUp);
    co_await WaitFrames(2);
});

const ScriptStep kType("type", [](ScriptLine line) -> Routine {
    Input::PostText(line.Rest(0));
    co_await WaitFrames(2);
});

const ScriptStep kExpectText("expect-text", [](ScriptLine line) -> Routine {
    co_await Await([&] { return TextObstacle(line.Word(0), line.Rest(1)); });
});

const ScriptStep kExpectPicture("expect-picture", [](ScriptLine line) -> Routine {
    co_await Await([&] { return PictureObstacle(line.Word(0), line.Word(1)); });
});

// Empty when the animator on one of the nodes stands in that state.
std::string StateObstacle(const std::string& path, const std::string& wanted) {
    std::vector<std::string> seen;
    for (const SceneObject* node : VisibleNodes(path)) {
        if (const Animator* animator = node->GetComponent<Animator>()) {
            const std::string shown = animator->CurrentState() ? animator->CurrentState()->name : std::string();
            if (shown == wanted) {
                return "";
            }
            seen.push_back('"' + shown + '"');
        }
    }
    return seen.empty() ? fmt::format("No state can be seen in \"{}\".", path)
                        : fmt::format("\"{}\" stands in {}.", path, Join(seen, ", "));
}

const ScriptStep kExpectState("expect-state", [](ScriptLine line) -> Routine {
    co_await Await([&] { return StateObstacle(line.Word(0), line.Word(1)); });
});

const ScriptStep kAdvance("advance", [](ScriptLine line) -> Routine {
    Clock::SetUtcNow(Clock::UtcNow().AddSeconds(line.Number(0, -kLongestAdvance, kLongestAdvance)));
    co_await NextFrame();
});

const ScriptStep kShot("shot", [](ScriptLine line) -> Routine {
    co_await EndOfFrame();
    if (const Result<> saved = Host::SaveScreenshot(line.Rest(0)); !saved) {
        Fail(saved.Error());
    }
});

const ScriptStep kTree("tree", [](ScriptLine) -> Routine {
    co_await EndOfFrame();
    fmt::print("{}", DescribeScreen());
    std::fflush(stdout);
});

#if TSR_DEVELOPER

const ScriptStep kOpen("open", [](ScriptLine line) -> Routine {
    Host::OpenTemplate(line.Word(0));
    co_await NextFrame();
});

const ScriptStep kPlay("play", [](ScriptLine line) -> Routine {
    co_await AwaitVisible(line.Word(0), kPatience);
    Animator* animator = VisibleNodes(line.Word(0)).front()->GetComponent<Animator>();
    if (!animator || !animator->Play(line.Word(1))) {
        Fail("The node has no such state.");
    }
    co_await NextFrame();
});

#endif

}  // namespace
}  // namespace tsr::engine
