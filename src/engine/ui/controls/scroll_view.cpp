/*
 * Moves the content by changing its anchored position. A drag, a turn of the wheel and Reveal each
 * propose a step, ask Correction how far that step would leave an edge showing, and hand the sum
 * to MoveContent, which drops an axis that is not scrolled. During a drag LateUpdate measures the
 * speed into velocity; afterwards Coast spends it and springs back from the edges. AfterLayout
 * sets the bars without notice and tells the listeners when the bounds or the view have changed.
 */
#include "engine/ui/controls/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas_tree.h"
#include "engine/ui/canvas/rectangles.h"
#include "engine/ui/controls/slider.h"

namespace tsr::engine {
namespace {

// Less than this of a content that overhangs its view, or of a correction, is rounding and scrolls nothing.
constexpr float kScrollSlack = 0.01f;
// Units a second. Decay only halves and halves a speed again, so Coast needs a point at which to
// call it zero.
constexpr float kRestingSpeed = 2;
// Above this speed a press only stops the list, and clicks nothing in it.
constexpr float kFlingSpeed = 400;
// How quickly, per second, the measured speed follows the finger's.
constexpr float kSpeedTracking = 20;
// A share of the bar: a view of 1000 on a content of 50000 would give 0.02, which ShowOnBar raises
// to this.
constexpr float kSmallestHandle = 0.08f;

// How far an edge gives when it is pulled by `pull`: less and less, and never the whole view.
float Rubber(float pull, float viewLength) {
    // In a view of 1000, a pull of 100 gives about 52 and a pull of 1000 about 355. The result
    // keeps the sign of the pull.
    return viewLength > 0 ? std::copysign((1 - 1 / (std::abs(pull) * 0.55f / viewLength + 1)) * viewLength, pull) : 0;
}

// One step of a critically damped spring towards a point `distance` away. Answers how far it moved.
float Spring(float distance, float& speed, float smoothTime, float seconds) {
    // The floor keeps an elasticity of 0 from dividing by zero.
    const float omega = 2 / std::max(smoothTime, 0.001f);
    const float decay = std::exp(-omega * seconds);
    const float pull = (speed - omega * distance) * seconds;
    speed = (speed - omega * pull) * decay;
    return distance + (pull - distance) * decay;
}

}  // namespace

Vec2 ScrollView::NormalizedPosition() const {
    if (!content) {
        return {};
    }
    const Rect view = Viewport().LocalRect();
    const Rect bounds = ContentBounds();
    Vec2 position = content->Pivot();
    for (const int axis : {0, 1}) {
        // With 3000 of content in a view of 1000, 2000 are hidden; a view that starts 500 above
        // the content's lower edge is at 0.25. With nothing hidden there is no such share, and the
        // pivot stands in.
        if (const float hidden = (bounds.Size() - view.Size())[axis]; hidden > kScrollSlack) {
            position[axis] = (view.Min() - bounds.Min())[axis] / hidden;
        }
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Vec2 value) {
    SetHorizontalNormalizedPosition(value.x);
    // The horizontal setter has already settled the layout, for both axes.
    SetPositionOnAxis(1, value.y);
}

void ScrollView::SetHorizontalNormalizedPosition(float value) {
    CanvasSystem::RebuildLayout(GetTransform());
    SetPositionOnAxis(0, value);
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    CanvasSystem::RebuildLayout(GetTransform());
    SetPositionOnAxis(1, value);
}

void ScrollView::Reveal(const Transform& item) {
    // A recycling list's views stand beside the content, over the places that it keeps for them, and move with it.
    if (!content || &item == content || !(item.IsChildOf(content) || item.IsChildOf(&Viewport()))) {
        return;
    }
    const Rect view = Viewport().LocalRect();
    const Rect bounds = BoundsIn(item, Viewport());
    // One term lifts an item that sticks out below or to the left, the other lowers one that
    // sticks out on the far side. An item from -80 to 20 in a view from 0 to 1000 gives a step of
    // 80; one in full view gives 0.
    const Vec2 step = glm::max(view.Min() - bounds.Min(), Vec2(0)) + glm::min(view.Max() - bounds.Max(), Vec2(0));
    StopMovement();
    MoveContent(step + Correction(step));
}

void ScrollView::OnPotentialDrag(PointerEvent& event) {
    if (event.IsPrimary()) {
        // Read the speed before StopMovement clears it. A click can be taken away here but not
        // given back.
        event.eligibleForClick = event.eligibleForClick && Length(velocity) < kFlingSpeed;
        StopMovement();
    }
}

bool ScrollView::WantsDrag(const PointerEvent& event) const {
    const Vec2 way = glm::abs(event.position - event.pressPosition);
    return way.x > way.y ? horizontal : vertical;
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
    if (event.IsPrimary() && content && IsActiveAndEnabled()) {
        dragging = true;
        dragPointer = event.pointerId;
        // The pointer's place before this event's movement, so that the distance which began the
        // drag is not lost.
        dragStartPointer = ScreenToLocalPoint(Viewport(), event.position - event.delta);
        dragStartContent = lastPosition = content->AnchoredPosition();
    }
}

void ScrollView::OnDrag(PointerEvent& event) {
    if (!dragging || event.pointerId != dragPointer || !event.IsPrimary() || !content) {
        return;
    }
    // Measured from the start of the drag and not from the last event, so that the give at an edge
    // does not add up from one event to the next.
    const Vec2 wanted = dragStartContent + ScreenToLocalPoint(Viewport(), event.position) - dragStartPointer;
    const Vec2 step = wanted - content->AnchoredPosition();
    const Vec2 correction = Correction(step);
    Vec2 give{};
    if (movementType == ScrollMovement::Elastic) {
        const Vec2 view = Viewport().Size();
        // The step and its correction together end exactly at the edge; the give goes past it
        // again, but less. Pulled 100 too far in a view of 1000, the content shows a gap of about
        // 52. Other movement types give nothing.
        give = {Rubber(-correction.x, view.x), Rubber(-correction.y, view.y)};
    }
    MoveContent(step + correction + give);
}

void ScrollView::OnEndDrag(PointerEvent& event) {
    if (event.IsPrimary() && event.pointerId == dragPointer) {
        dragging = false;
    }
}

bool ScrollView::WantsScroll(const PointerEvent& event) const {
    // A strip inside a list leaves the ordinary wheel to the list.
    const Transform* parent = GetTransform().Parent();
    return vertical || event.scrollDelta.x != 0 || !parent || !parent->GetComponentInParent<ScrollView>();
}

void ScrollView::OnScroll(PointerEvent& event) {
    if (!content) {
        return;
    }
    Vec2 step = -event.scrollDelta * scrollSensitivity;
    if (!vertical && step.x == 0) {
        // A sideways strip follows the ordinary wheel: a delta of -1 in y makes a step of -120 in
        // x, which brings in what lies to the right.
        step.x = -step.y;
    }
    StopMovement();
    MoveContent(step + Correction(step));
}

float ScrollView::PreferredWidth() {
    return content && horizontal ? content->Size().x : 0;
}

float ScrollView::PreferredHeightAt(float) {
    // Adds what the control needs around its viewport: content of 600 in a viewport of 460, inside
    // a control of 500, asks for 640.
    return content ? content->Size().y + (GetTransform().Size().y - Viewport().Size().y) : 0;
}

void ScrollView::OnEnable() {
    if (horizontalScrollbar) {
        horizontalScrollbar->onValueChanged += {this, &ScrollView::OnHorizontalBar};
    }
    if (verticalScrollbar) {
        verticalScrollbar->onValueChanged += {this, &ScrollView::OnVerticalBar};
    }
}

void ScrollView::OnDisable() {
    for (ScrollBar* bar : {horizontalScrollbar.Get(), verticalScrollbar.Get()}) {
        if (bar) {
            bar->onValueChanged.RemoveTarget(this);
        }
    }
    dragging = false;
    StopMovement();
}

void ScrollView::LateUpdate() {
    const float seconds = std::min(Clock::UnscaledDeltaTime(), Clock::kMaxDeltaTime);
    // Without time passed there is no speed to measure, and the division below would fail.
    if (!content || seconds <= 0) {
        return;
    }
    if (!dragging) {
        Coast(seconds);
    } else if (inertia) {
        // Blends over several frames, so that one uneven frame does not decide the fling; at 60
        // frames a second a third of the difference is taken up each time. Without inertia the
        // speed is not measured.
        velocity = Lerp(velocity, (content->AnchoredPosition() - lastPosition) / seconds, seconds * kSpeedTracking);
    }
    lastPosition = content->AnchoredPosition();
}

void ScrollView::Join(CanvasNode& node) {
    node.content = this;
    node.follower = this;
    node.takesHits = true;
    node.scrolls = vertical;
}

void ScrollView::AfterLayout() {
    if (!content) {
        return;
    }
    AssignForLayout(reportedContentSize, content->Size());
    if (movementType == ScrollMovement::Clamped) {
        MoveContent(Correction());
    }
    const Rect bounds = ContentBounds();
    if (horizontalScrollbar) {
        ShowOnBar(*horizontalScrollbar, 0, bounds);
    }
    if (verticalScrollbar) {
        ShowOnBar(*verticalScrollbar, 1, bounds);
    }
    // Kept in a variable because the || below would skip this Assign when the bounds have changed
    // too, and the same resize would be reported again later.
    const bool resized = Assign(reportedView, Viewport().LocalRect());
    if (Assign(reportedBounds, bounds) || resized) {
        onValueChanged(NormalizedPosition());
    }
}

Rect ScrollView::ContentBounds() const {
    Rect bounds;
    if (content->Parent() == &Viewport()) {
        // Not by way of the world, so that it holds while a popup is scaled to nothing.
        const Vec2 scale = content->LocalScale();
        const Vec2 origin = content->LocalPosition();
        bounds =
            Rect::FromCorners(origin + content->LocalRect().Min() * scale, origin + content->LocalRect().Max() * scale);
    } else {
        bounds = BoundsIn(*content, Viewport());
    }
    // Pads a small content to the size of the view, split by its pivot. With 400 in a view of 1000
    // and a pivot of 1, all 600 go below, so that it rests at the top. The content must be set;
    // callers check that.
    const Vec2 lack = glm::max(Viewport().Size() - bounds.Size(), Vec2(0));
    const Vec2 min = bounds.Min() - lack * content->Pivot();
    return Rect::FromCorners(min, min + bounds.Size() + lack);
}

Vec2 ScrollView::Correction(Vec2 step) const {
    if (movementType == ScrollMovement::Unrestricted) {
        return {};
    }
    const Rect view = Viewport().LocalRect();
    const Rect bounds = ContentBounds();
    // As the bounds are no smaller than the view, at most one of the two terms counts on an axis.
    // With a view up to 100 and content up to 90 the answer is 10, and after a step of 20 it is 0.
    const Vec2 correction =
        glm::min(view.Min() - bounds.Min() - step, Vec2(0)) + glm::max(view.Max() - bounds.Max() - step, Vec2(0));
    return Axes() * correction * glm::step(Vec2(kScrollSlack), glm::abs(correction));
}

void ScrollView::MoveContent(Vec2 step) {
    content->SetAnchoredPosition(content->AnchoredPosition() + step * Axes());
}

void ScrollView::SetPositionOnAxis(int axis, float value) {
    if (!content || !std::isfinite(value)) {
        return;
    }
    const Rect view = Viewport().LocalRect();
    const Rect bounds = ContentBounds();
    Vec2 position = content->AnchoredPosition();
    // The inverse of NormalizedPosition: with 2000 hidden, 0.25 puts the content's lower edge 500
    // below the view's. It does not go through MoveContent, so it also works on an axis that the
    // player cannot scroll.
    position[axis] += (view.Min() - value * (bounds.Size() - view.Size()) - bounds.Min())[axis];
    content->SetAnchoredPosition(position);
    velocity[axis] = 0;
}

void ScrollView::Coast(float seconds) {
    const Vec2 correction = Correction();
    Vec2 step{};
    for (const int axis : {0, 1}) {
        float& speed = velocity[axis];
        if (movementType == ScrollMovement::Elastic && correction[axis] != 0) {
            // Starts from the speed of the fling, so that content which crossed an edge slows down
            // and returns without a jolt. This works without inertia too.
            step[axis] = Spring(correction[axis], speed, elasticity, seconds);
            if (std::abs(correction[axis] - step[axis]) < 0.25f) {
                step[axis] = correction[axis];
                speed = 0;
            }
        } else {
            // A power of the time, so that the frame rate does not matter: at 0.135, a speed of
            // 1000 is 135 after a second.
            speed *= std::pow(decelerationRate, seconds);
            if (!inertia || std::abs(speed) < kRestingSpeed) {
                speed = 0;
            }
            step[axis] = speed * seconds;
        }
    }
    if (movementType == ScrollMovement::Clamped) {
        // Ends the step at the edge and drops the speed on that axis alone; the other goes on.
        const Vec2 overshoot = Correction(step);
        step += overshoot;
        velocity *= Vec2(overshoot.x == 0, overshoot.y == 0);
    }
    MoveContent(step);
}

void ScrollView::ShowOnBar(ScrollBar& bar, int axis, const Rect& bounds) const {
    const float view = Viewport().Size()[axis];
    const float whole = bounds.Size()[axis];
    // With notice, the bar would call SetPositionOnAxis, which moves the content and clears its
    // speed.
    bar.SetValueWithoutNotify(NormalizedPosition()[axis]);
    // The handle shrinks while an edge is pulled: a view of 1000 on 4000 shows 0.25, and 0.2 when
    // pulled 200 too far.
    bar.SetHandleSize(whole > 0 ? std::max((view - std::abs(Correction()[axis])) / whole, kSmallestHandle) : 1);
    bar.Object().SetActive(whole > view + 1);
}

}  // namespace tsr::engine
