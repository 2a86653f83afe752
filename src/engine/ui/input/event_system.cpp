/*
 * Takes the frame's input events in order and turns them into handler calls for hovering,
 * pressing, clicking, dragging, scrolling and keys. There is one Pointer per pointer id and
 * button; MoveTo refreshes position and hit for all those of an id before Press or Release acts on
 * them, and the primary one alone carries hovering. Handlers are looked up from the object hit
 * towards its ancestors, and Send then calls those on the object found. Selection is shared state:
 * a press may clear it, handlers set it through SetSelected, and the keys go to it. Since handlers
 * can change the scene, objects kept across calls are held as Ref.
 */
#include "engine/ui/input/event_system.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/rectangles.h"
#include "engine/ui/controls/selectable.h"

namespace tsr::engine {
namespace {

// Measured from press to press in unscaled time, so slowing the game's clock does not stretch it.
constexpr float kDoubleClickSeconds = 0.3f;

SceneObject* ParentOf(const SceneObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    return parent ? &parent->Object() : nullptr;
}

// Null for a missing component, one that is not active and enabled, or one that does not implement
// the interface.
template <class Handler>
Handler* AsHandler(Component* component) {
    return component && component->IsActiveAndEnabled() ? dynamic_cast<Handler*>(component) : nullptr;
}

// The nearest object, from `object` upward, with a handler that `accepts`.
template <class Handler, class Test>
SceneObject* FindHandler(SceneObject* object, Test accepts) {
    for (; object; object = ParentOf(*object)) {
        for (const auto& component : object->Components()) {
            if (const Handler* handler = AsHandler<Handler>(component.get()); handler && accepts(*handler)) {
                return object;
            }
        }
    }
    return nullptr;
}

template <class Handler>
SceneObject* FindHandler(SceneObject* object) {
    return FindHandler<Handler>(object, [](const Handler&) { return true; });
}

template <class Handler, class Call>
void ForEachHandler(SceneObject* object, Call call) {
    if (!object) {
        return;
    }
    // A handler may add, switch off or destroy its neighbours.
    std::vector<Ref<Component>> listeners;
    // The listeners are collected first, so that changes to the component list cannot upset this
    // loop, and each is tested again just before its call, so that one switched off meanwhile is
    // skipped.
    for (const auto& component : object->Components()) {
        if (AsHandler<Handler>(component.get())) {
            listeners.emplace_back(component.get());
        }
    }
    for (const Ref<Component>& listener : listeners) {
        if (Handler* handler = AsHandler<Handler>(listener)) {
            Guarded("an input handler", [&] { call(*handler); });
        }
    }
}

template <class Handler, class... Parameters, class... Args>
void Send(SceneObject* object, void (Handler::*method)(Parameters...), Args&... args) {
    // The arguments go by reference, so every handler on the object is given the same event rather
    // than a copy made here.
    ForEachHandler<Handler>(object, [&](Handler& handler) { (handler.*method)(args...); });
}

MoveDirection DirectionOf(KeyCode key) {
    switch (key) {
        case KeyCode::LeftArrow: return MoveDirection::Left;
        case KeyCode::UpArrow: return MoveDirection::Up;
        case KeyCode::RightArrow: return MoveDirection::Right;
        case KeyCode::DownArrow: return MoveDirection::Down;
        default: return MoveDirection::None;
    }
}

}  // namespace

EventSystem& EventSystem::Current() {
    static EventSystem system;
    return system;
}

// The old selection hears OnDeselect while Selected still returns it, and the new one hears
// OnSelect once it is in place. A call made by a handler during either is ignored.
void EventSystem::SetSelected(SceneObject* object) {
    if (changingSelection) {
        return;
    }
    if (selected == object) {
        // Choosing the same object again sends nothing but can change who owns the keys: done by
        // code outside a press, it hands them to a control that a press had selected.
        selectedByPress = selected && pressing;
        return;
    }
    changingSelection = true;
    // Held as a Ref, because OnDeselect runs before it is used and may destroy the object.
    const Ref<SceneObject> next = object;
    Send(selected, &ISelectionHandler::OnDeselect);
    selected = next;
    selectedByPress = selected && pressing;
    Send(selected, &ISelectionHandler::OnSelect);
    changingSelection = false;
}

bool EventSystem::IsPointerOverObject(int pointerId) const {
    return std::ranges::any_of(pointers, [&](const Pointer& pointer) {
        return pointer.event.pointerId == pointerId && !pointer.hovered.empty();
    });
}

// The calls go to the object's own handlers, not to its ancestors, and no Pointer is involved, so
// hovering, dragging and double-click state stay untouched. Outside a real press, a handler that
// selects the object here counts as code choosing it, and the keys follow.
void EventSystem::SimulateClick(SceneObject& object) {
    const Vec2 center = ScreenCenter(object.GetTransform());
    const Hit hit{&object, center, Camera::Main().ScreenToWorldPoint(center)};
    PointerEvent event{.position = center,
                       .pressPosition = center,
                       .currentHit = hit,
                       .pressHit = hit,
                       .pressed = &object,
                       .eligibleForClick = true,
                       .clickCount = 1};
    Send(hit.object, &IPressHandler::OnPointerDown, event);
    Send(hit.object, &IPressHandler::OnPointerUp, event);
    Send(hit.object, &IClickHandler::OnPointerClick, event);
}

void EventSystem::ProcessFrame() {
    if (!enabled) {
        for (Pointer& pointer : pointers) {
            // Whatever is held or hovered is ended properly before the pointers go, so a control
            // gets its OnPointerUp, OnEndDrag and OnPointerExit but no click.
            Release(pointer, false);
            Hover(pointer, nullptr);
        }
        pointers.clear();
        return;
    }
    for (const InputEvent& input : Input::FrameEvents()) {
        using enum InputEvent::Kind;
        if (input.kind == Wheel) {
            ProcessWheel(input);
        } else if (input.kind == KeyDown || input.kind == Text) {
            ProcessKeyboard(input);
        } else if (input.kind != KeyUp) {
            ProcessPointer(input);
        }
    }
    // Things also move under a pointer that keeps still. A panel that a press or a release has just closed only
    // leaves the pointer, or the mouse would rest on whatever lay under it.
    for (Pointer& pointer : pointers) {
        if (pointer.event.IsPrimary()) {
            pointer.event.currentHit = CanvasSystem::TopHitAt(pointer.event.position);
            SceneObject* under = pointer.event.currentHit.object;
            const bool same = !pointer.hovered.empty() && pointer.hovered.front() == under;
            // After a button event the pointer may stay on the object it was on or leave it, but
            // it enters nothing new until it moves or presses again.
            Hover(pointer, pointer.stillSinceButton && !same ? nullptr : under);
        }
    }
}

// Finds the pointer or adds it. The list never moves its elements, so a reference stays good when
// another pointer is added.
EventSystem::Pointer& EventSystem::PointerFor(int id, PointerButton button) {
    for (Pointer& pointer : pointers) {
        if (pointer.event.pointerId == id && pointer.event.button == button) {
            return pointer;
        }
    }
    Pointer& pointer = pointers.emplace_back();
    pointer.event.pointerId = id;
    pointer.event.button = button;
    return pointer;
}

void EventSystem::ProcessPointer(const InputEvent& input) {
    using enum InputEvent::Kind;
    // Made even when another button is meant, because hovering is tracked on the primary pointer
    // alone.
    PointerFor(input.pointerId, PointerButton::Primary);
    Pointer& pointer = PointerFor(input.pointerId, input.button);
    MoveTo(input.pointerId, input.position);
    if (input.kind == PointerDown) {
        // If the button still counts as down, its release never arrived; that press is closed
        // without a click before the new one starts.
        Release(pointer, false);
        Press(pointer);
    } else if (input.kind != PointerMove) {
        // An event that is neither down, move nor up ends the press too, but cannot click.
        Release(pointer, input.kind == PointerUp);
    }
    // A finger that is not pressing is no longer there, unlike the mouse, so it leaves what it
    // hovered and its pointers are dropped.
    if (input.pointerId != kMousePointer && !pointer.down) {
        Hover(pointer, nullptr);
        pointers.remove_if([&](const Pointer& other) { return other.event.pointerId == input.pointerId; });
    }
}

void EventSystem::ProcessWheel(const InputEvent& input) {
    PointerEvent& event = PointerFor(kMousePointer, PointerButton::Primary).event;
    MoveTo(kMousePointer, input.position);
    // Set before the search, since WantsScroll is shown this event, and cleared after sending, so
    // that later events of the same pointer carry no scroll.
    event.scrollDelta = input.wheel;
    const auto wants = [&](const IScrollHandler& handler) { return handler.WantsScroll(event); };
    Send(FindHandler<IScrollHandler>(event.currentHit.object, wants), &IScrollHandler::OnScroll, event);
    event.scrollDelta = {};
}

void EventSystem::ProcessKeyboard(const InputEvent& input) {
    bool taken = false;
    // The selection hears the key even if a press chose it, so a text field that was clicked can
    // be typed into. All its handlers are called, even after one has taken the key.
    ForEachHandler<ISelectionHandler>(selected,
                                      [&](ISelectionHandler& handler) { taken |= handler.OnKeyboard(input); });
    if (taken) {
        Input::ClaimKeys();
    }
    if (taken || input.kind != InputEvent::Kind::KeyDown) {
        return;
    }
    // A key is one handler's: the arrow that moves the selection is not the window's too.
    if (const MoveDirection direction = DirectionOf(input.key); direction != MoveDirection::None) {
        if (Navigate(direction)) {
            Input::ClaimKeys();
        }
        return;
    }
    // A button that opened a popup keeps the selection, but must not be pressed through it.
    const bool submits =
        input.key == KeyCode::Return || input.key == KeyCode::KeypadEnter || input.key == KeyCode::Space;
    // Nor is a control pressed that no touch could reach, as one on a panel going out.
    if ((submits || input.key == KeyCode::Escape) && !input.repeat && KeysFollowSelection() &&
        CanvasSystem::IsTouchable(*selected) && !CanvasSystem::IsCovered(*selected) &&
        (!keysReach || keysReach(*selected))) {
        // A key that presses the selected control is that control's alone: a window that reads Return as its own
        // action, or as back, must not act on the same key as well.
        const Selectable* control = selected->GetComponent<Selectable>();
        if (submits && control && control->IsActiveAndEnabled() && control->IsInteractable()) {
            Input::ClaimKeys();
        }
        Send(selected, submits ? &ISelectionHandler::OnSubmit : &ISelectionHandler::OnCancel);
    }
}

// If the keys own a reachable selection, it gets OnMove and the key counts as used, whether or not
// the selection then changes. Otherwise firstSelected is selected, so after a press has chosen a
// control the first arrow goes there and the next one moves on from it.
bool EventSystem::Navigate(MoveDirection direction) {
    const auto reached = [&](const SceneObject& object) {
        return object.ActiveInHierarchy() && CanvasSystem::IsTouchable(object) && !CanvasSystem::IsCovered(object) &&
               (!keysReach || keysReach(object));
    };
    if (KeysFollowSelection() && reached(*selected)) {
        // Set before the call, so that a control selected during it already sees IsNavigating as
        // true.
        navigating = true;
        Send(selected, &ISelectionHandler::OnMove, direction);
        return true;
    }
    if (firstSelected && reached(*firstSelected)) {
        navigating = true;
        SetSelected(firstSelected);
        return true;
    }
    return false;
}

void EventSystem::MoveTo(int pointerId, Vec2 position) {
    const Hit hit = CanvasSystem::TopHitAt(position);
    for (Pointer& pointer : pointers) {
        PointerEvent& event = pointer.event;
        if (event.pointerId != pointerId) {
            continue;
        }
        // Movement counts only while the button is down; otherwise delta is zero and Drag is not
        // reached.
        event.delta = pointer.down ? position - event.position : Vec2(0);
        if (position != event.position) {
            // Real movement lifts the hold on hovering, so the test below can enter new objects
            // again.
            pointer.stillSinceButton = false;
        }
        event.position = position;
        event.currentHit = hit;
        if (event.IsPrimary() && !pointer.stillSinceButton) {
            Hover(pointer, hit.object);
        }
        if (event.delta != Vec2(0)) {
            Drag(pointer);
        }
    }
}

void EventSystem::Hover(Pointer& pointer, SceneObject* object) {
    // Nothing is sent while the front of the list is still the object hit, which makes calling
    // this every frame cheap.
    if (pointer.hovered.empty() ? !object : object && pointer.hovered.front() == object) {
        return;
    }
    std::vector<Ref<SceneObject>> now;
    for (; object; object = ParentOf(*object)) {
        now.emplace_back(object);
    }
    // The new chain is stored before any handler runs. Objects in both chains hear nothing: moving
    // between two buttons of one panel sends an exit and an enter to the buttons and none to the
    // panel.
    const std::vector<Ref<SceneObject>> before = std::exchange(pointer.hovered, now);
    for (const Ref<SceneObject>& left : before) {
        if (std::ranges::count(now, left) == 0) {
            Send(left, &IHoverHandler::OnPointerExit, pointer.event);
        }
    }
    for (const Ref<SceneObject>& entered : now) {
        if (std::ranges::count(before, entered) == 0) {
            Send(entered, &IHoverHandler::OnPointerEnter, pointer.event);
        }
    }
}

// Records the targets of the press, click and drag separately, since they may be different
// ancestors of the object hit, then clears a selection that was not pressed and sends the calls.
// MoveTo must have run first, as the hit and position are taken from the event.
void EventSystem::Press(Pointer& pointer) {
    PointerEvent& event = pointer.event;
    const Ref<SceneObject> hit = event.currentHit.object;
    navigating = false;
    pointer.down = true;
    // A press goes to what is under it now, whatever the last one closed.
    if (event.IsPrimary()) {
        Hover(pointer, hit);
    }
    pointer.stillSinceButton = true;
    pointer.clickable = FindHandler<IClickHandler>(hit);
    event.pressPosition = event.position;
    event.pressHit = event.currentHit;
    event.eligibleForClick = true;
    event.pressed = FindHandler<IPressHandler>(hit);
    event.dragged = FindHandler<IDragHandler>(hit);
    if (!event.pressed) {
        // An object that only handles clicks still counts as pressed, so repeated presses on it
        // can be counted.
        event.pressed = pointer.clickable;
    }

    // With the mouse, presses on one target at 1.0, 1.2 and 1.4 seconds count 1, 2 and 3; one at
    // 1.8 starts again at 1.
    const bool again = event.pressed && event.pressed == pointer.lastPressed &&
                       Clock::UnscaledTime() - pointer.lastPressTime < kDoubleClickSeconds;
    event.clickCount = again ? event.clickCount + 1 : 1;
    pointer.lastPressed = event.pressed;
    pointer.lastPressTime = Clock::UnscaledTime();

    // Pressing anything but the selected object clears the selection. This comes before
    // OnPointerDown, in which the pressed control may select itself.
    if (selected != FindHandler<ISelectionHandler>(hit)) {
        SetSelected(nullptr);
    }
    // A selection made during this call is marked as made by a press, which leaves the arrows and
    // Return to the window.
    pressing = true;
    Send(event.pressed, &IPressHandler::OnPointerDown, event);
    pressing = false;
    Send(event.dragged, &IDragHandler::OnPotentialDrag, event);
}

void EventSystem::Drag(Pointer& pointer) {
    PointerEvent& event = pointer.event;
    if (!event.dragging) {
        // Positions are in pixels, so the distance is converted: at 2 pixels per unit the pointer
        // must travel 40.
        const float threshold = kDragThreshold * Camera::Main().PixelsPerUnit();
        if (!event.dragged || Length(event.position - event.pressPosition) < threshold) {
            return;
        }
        const auto wants = [&](const IDragHandler& handler) { return handler.WantsDrag(event); };
        // The nearest handler that wants this movement takes the drag, so a list inside another
        // can pass it on to the outer one. If none wants it, the nearest keeps it.
        if (SceneObject* willing = FindHandler<IDragHandler>(event.dragged, wants)) {
            event.dragged = willing;
        }
        event.dragging = true;
        Send(event.dragged, &IDragHandler::OnBeginDrag, event);
        // Scrolling a list by one of its buttons must not press that button.
        if (event.pressed != event.dragged) {
            event.eligibleForClick = false;
            Send(event.pressed, &IPressHandler::OnPointerUp, event);
            // Cleared so that Release does not send OnPointerUp a second time. A control that is
            // itself dragged stays pressed and may still be clicked.
            event.pressed = nullptr;
        }
    }
    Send(event.dragged, &IDragHandler::OnDrag, event);
}

void EventSystem::Release(Pointer& pointer, bool mayClick) {
    // Cleared before any handler runs, so a second release of the same press does nothing.
    if (!std::exchange(pointer.down, false)) {
        return;
    }
    pointer.stillSinceButton = true;
    PointerEvent& event = pointer.event;
    Send(event.pressed, &IPressHandler::OnPointerUp, event);
    // The click needs the release to lie over the same click handler, not the same object:
    // pressing a button's icon and letting go on its label still clicks.
    if (mayClick && event.eligibleForClick &&
        pointer.clickable == FindHandler<IClickHandler>(event.currentHit.object)) {
        Send(pointer.clickable, &IClickHandler::OnPointerClick, event);
    }
    if (event.dragging) {
        Send(event.dragged, &IDragHandler::OnEndDrag, event);
    }
    // The press time, last target and click count are left alone, as the next press compares
    // itself with them.
    event.pressed = nullptr;
    event.dragged = nullptr;
    event.dragging = false;
    event.eligibleForClick = false;
}

}  // namespace tsr::engine
