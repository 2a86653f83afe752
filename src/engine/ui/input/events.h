#pragma once

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/scene/fwd.h"
#include "engine/ui/canvas/canvas_system.h"
#include "engine/ui/input/input.h"

namespace tsr::engine {

// One finger, or one button of the mouse, as a handler sees it. Positions are screen pixels from the lower left.
struct PointerEvent {
    int pointerId = kMousePointer;
    PointerButton button = PointerButton::Primary;
    Vec2 position{};
    Vec2 delta{};  // Since the last event.
    Vec2 pressPosition{};
    Vec2 scrollDelta{};
    Hit currentHit{};
    Hit pressHit{};
    Ref<SceneObject> pressed{};  // Hears of the release.
    Ref<SceneObject> dragged{};  // Hears of the drag, once the pointer has moved far enough.
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;  // 2 on a double click.

    bool IsPrimary() const { return button == PointerButton::Primary; }
};

enum class MoveDirection { Left, Up, Right, Down, None };

// A component hears of input by deriving from these. An event goes to the enabled handlers on the object that was hit,
// or else on the nearest object above it that has any.

// The exception: these reach the object and all those above it. Moving between its children is no exit.
class IHoverHandler {
public:
    virtual void OnPointerEnter(PointerEvent&) {}
    virtual void OnPointerExit(PointerEvent&) {}

protected:
    ~IHoverHandler() = default;
};

// The release goes to whoever took the press, wherever the pointer is by then, or as soon as another object's drag
// takes the pointer over.
class IPressHandler {
public:
    virtual void OnPointerDown(PointerEvent&) {}
    virtual void OnPointerUp(PointerEvent&) {}

protected:
    ~IPressHandler() = default;
};

// A press and a release on the same object.
class IClickHandler {
public:
    virtual void OnPointerClick(PointerEvent& event) = 0;

protected:
    ~IClickHandler() = default;
};

class IDragHandler {
public:
    // On the press, before it is known whether a drag will follow.
    virtual void OnPotentialDrag(PointerEvent&) {}
    // False leaves the drag that is about to begin to the next handler above.
    virtual bool WantsDrag(const PointerEvent&) const { return true; }
    virtual void OnBeginDrag(PointerEvent&) {}
    virtual void OnDrag(PointerEvent& event) = 0;
    virtual void OnEndDrag(PointerEvent&) {}

protected:
    ~IDragHandler() = default;
};

class IScrollHandler {
public:
    // False leaves the wheel to the next handler above.
    virtual bool WantsScroll(const PointerEvent&) const { return true; }
    virtual void OnScroll(PointerEvent& event) = 0;

protected:
    ~IScrollHandler() = default;
};

// What the selected object hears.
class ISelectionHandler {
public:
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnMove(MoveDirection) {}
    virtual void OnSubmit() {}
    virtual void OnCancel() {}
    // A key going down or a typed text. True keeps it from being read as a move, a submit or a cancel.
    virtual bool OnKeyboard(const InputEvent&) { return false; }

protected:
    ~ISelectionHandler() = default;
};

}  // namespace tsr::engine
