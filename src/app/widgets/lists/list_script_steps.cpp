#include <cmath>

#include "app/widgets/lists/dynamic_scrolling_list_recycle.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "app/widgets/lists/rows_in_sight.h"
#include "engine/host/script.h"
#include "engine/routines/wait.h"
#include "engine/ui/canvas/rectangles.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/input/input.h"

namespace tsr {
namespace {

constexpr int kFinger = 0;
// Each swipe moves the finger over this share of the window, in so many frames.
constexpr float kSwipeShare = 0.7f;
constexpr int kSwipeFrames = 12;
// Past this, a list that has not come to rest after a swipe fails.
constexpr int kMostFramesToRest = 600;
constexpr int kMostSwipes = 400;

// The list that a node holds, or that it is.
struct ListOnNode {
    const DynamicScrollingListRecycle* placeholders = nullptr;
    const ReRecycleScrollingList* flow = nullptr;

    ScrollView* Scroller() const { return placeholders ? placeholders->scrollRect.Get() : flow->scroller.Get(); }
    std::string NotDrawn() const {
        return placeholders ? RowsInSightNotDrawn(*placeholders) : RowsInSightNotDrawn(*flow);
    }
};

ListOnNode FindList(const std::string& path) {
    const std::vector<SceneObject*> nodes = Script::VisibleNodes(path);
    if (nodes.empty()) {
        Script::Fail(fmt::format("No \"{}\" can be seen.", path));
    }
    SceneObject& node = *nodes.back();
    ListOnNode list;
    list.placeholders = node.GetComponent<DynamicScrollingListRecycle>();
    list.flow = list.placeholders ? nullptr : node.GetComponent<ReRecycleScrollingList>();
    if (!list.placeholders && !list.flow) {
        list.placeholders = node.GetComponentInChildren<DynamicScrollingListRecycle>();
        list.flow = list.placeholders ? nullptr : node.GetComponentInChildren<ReRecycleScrollingList>();
    }
    if (!list.placeholders && !list.flow) {
        Script::Fail(fmt::format("\"{}\" holds no list that recycles its views.", path));
    }
    if (!list.Scroller()) {
        Script::Fail(fmt::format("The list on \"{}\" does not scroll.", path));
    }
    return list;
}

void ExpectDrawn(const ListOnNode& list, const std::string& path, const char* when) {
    if (const std::string missing = list.NotDrawn(); !missing.empty()) {
        Script::Fail(fmt::format("\"{}\" {}: {}", path, when, missing));
    }
}

// From the list's start (0) to its end (1) along the way it scrolls.
float Progress(const ScrollView& scroller) {
    const Vec2 position = scroller.NormalizedPosition();
    return scroller.vertical ? 1 - position.y : position.x;
}

// swipe-list NODE foot|top: swipes the list on the node by finger, most of its window at a time, to its end or to its
// start, and fails unless every row in sight is drawn, in its place and once, in every frame drawn on the way.
const ScriptStep kSwipeList("swipe-list", [](ScriptLine line) -> Routine {
    const std::string path = line.Word(0);
    const std::string& way = line.Word(1);
    if (way != "foot" && way != "top") {
        Script::Fail(fmt::format("A list is swiped to its \"foot\" or its \"top\", not to \"{}\".", way));
    }
    const bool toFoot = way == "foot";
    const ListOnNode list = FindList(path);
    ScrollView& scroller = *list.Scroller();
    const Transform& window = scroller.Viewport();
    ExpectDrawn(list, path, "before the swipe");

    // The finger moves with the content: up the screen, or to the left, towards the foot.
    const Vec2 centre = ScreenCenter(window);
    const int along = scroller.vertical ? 1 : 0;
    Vec2 unit(0);
    unit[along] = 1;
    const float perPixel = (ScreenToLocalPoint(window, centre + unit) - ScreenToLocalPoint(window, centre))[along];
    const float length = std::abs(window.Size()[along]);
    if (std::abs(perPixel) < 1e-6f || length <= 0) {
        Script::Fail(fmt::format("The list on \"{}\" has no room on the screen.", path));
    }
    const float towardsFoot = scroller.vertical ? 1.0f : -1.0f;
    const Vec2 stroke = unit * (kSwipeShare * length / perPixel * towardsFoot * (toFoot ? 1.0f : -1.0f));
    // A list that fits its window has nowhere to go.
    if (BoundsIn(*scroller.content, window).Size()[along] <= length + 0.5f) {
        co_return;
    }

    for (int swipe = 0; swipe < kMostSwipes; ++swipe) {
        const float before = Progress(scroller);
        if (toFoot ? before >= 0.999f : before <= 0.001f) {
            co_return;
        }
        const Vec2 from = centre - stroke / 2.0f;
        Input::PostPointerDown(from, kFinger);
        for (int frame = 1; frame <= kSwipeFrames; ++frame) {
            co_await NextFrame();
            co_await EndOfFrame();
            ExpectDrawn(list, path, "during a swipe");
            Input::PostPointerMove(from + stroke * (static_cast<float>(frame) / kSwipeFrames), kFinger);
        }
        co_await NextFrame();
        Input::PostPointerUp(from + stroke, kFinger);
        // It glides on and may spring back from its end.
        Vec2 last = scroller.content->AnchoredPosition();
        int framesAtRest = 0;
        for (int frame = 0; framesAtRest < 3; ++frame) {
            if (frame > kMostFramesToRest) {
                Script::Fail(fmt::format("The list on \"{}\" does not come to rest.", path));
            }
            co_await NextFrame();
            co_await EndOfFrame();
            ExpectDrawn(list, path, "as it glides");
            const Vec2 now = scroller.content->AnchoredPosition();
            framesAtRest = Length(now - last) < 0.01f ? framesAtRest + 1 : 0;
            last = now;
        }
        if (std::abs(Progress(scroller) - before) < 1e-4f) {
            Script::Fail(fmt::format("The list on \"{}\" does not move under the finger.", path));
        }
    }
    Script::Fail(fmt::format("The list on \"{}\" has not reached its {}.", path, way));
});

}  // namespace
}  // namespace tsr
