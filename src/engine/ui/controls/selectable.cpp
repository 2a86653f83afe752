/*
 * Keeps three flags, hovered, held and selected, which the pointer and selection events set, and
 * turns them into one state that fades the control's tint, glow and scale. Each event changes its
 * flag first and then calls RefreshState, which works the state out anew. Arrow keys go through
 * OnMove, which follows a set link or searches the canvas tree for a near control. Button and
 * Toggle add what a click or a submit does, and do it only while they are usable.
 */
#include "engine/ui/controls/selectable.h"

#include <glm/geometric.hpp>

#include "engine/base/sort.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_tree.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/input/event_system.h"

namespace tsr::engine {

void Selectable::SetInteractable(bool value) {
    if (!Assign(interactable, value)) {
        return;
    }
    if (!interactable && selected) {
        // A control that no longer answers must not stay the one that the keys press.
        EventSystem::Current().SetSelected(nullptr);
    }
    RefreshState();
}

bool Selectable::IsInteractable() const {
    // Walks from the control upwards, and the nearest enabled group that decides ends the walk:
    // one that is off answers no, and one that ignores its parents answers yes even under a group
    // that is off. The control's own flag, when off, ends it at once.
    for (const Transform* above = &GetTransform(); interactable && above; above = above->Parent()) {
        if (const auto* group = above->GetComponent<CanvasGroup>(); group && group->IsEnabled()) {
            if (!group->Interactable() || group->ignoreParentGroups) {
                return group->Interactable();
            }
        }
    }
    return interactable;
}

SelectionState Selectable::CurrentState() const {
    // The order is the rule: disabled hides a press, a press hides the selection, and the
    // selection hides the hover.
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (held) {
        return SelectionState::Pressed;
    }
    if (selected) {
        return SelectionState::Selected;
    }
    return hovered ? SelectionState::Highlighted : SelectionState::Normal;
}

const Selectable* Selectable::KeyFocus() {
    const EventSystem& events = EventSystem::Current();
    const SceneObject* object = events.KeysFollowSelection() ? events.Selected() : nullptr;
    const Selectable* control = object ? object->GetComponent<Selectable>() : nullptr;
    return control && control->navigable && control->IsUsable() ? control : nullptr;
}

void Selectable::Select() {
    EventSystem::Current().SetSelected(&Object());
}

Selectable* Selectable::FindNeighbour(MoveDirection direction) const {
    switch (direction) {
        // A set link is returned as it is, even to an inactive control; OnMove checks that.
        case MoveDirection::Left: return selectOnLeft ? selectOnLeft.Get() : FindNearest({-1, 0});
        case MoveDirection::Up: return selectOnUp ? selectOnUp.Get() : FindNearest({0, 1});
        case MoveDirection::Right: return selectOnRight ? selectOnRight.Get() : FindNearest({1, 0});
        case MoveDirection::Down: return selectOnDown ? selectOnDown.Get() : FindNearest({0, -1});
        case MoveDirection::None: break;
    }
    return nullptr;
}

void Selectable::RefreshState(bool instant) {
    // An inactive control only keeps its flags; OnEnable shows the state later.
    if (IsActiveAndEnabled()) {
        DoStateTransition(CurrentState(), instant);
    }
}

void Selectable::OnPointerEnter(PointerEvent&) {
    hovered = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEvent&) {
    hovered = false;
    RefreshState();
}

void Selectable::OnPointerDown(PointerEvent& event) {
    if (!event.IsPrimary()) {
        return;
    }
    // Noted even when the control is not interactable, since CurrentState puts Disabled first.
    // Made interactable under the finger, it then shows as pressed.
    held = true;
    if (navigable && IsInteractable()) {
        Select();
    }
    RefreshState();
}

void Selectable::OnPointerUp(PointerEvent& event) {
    if (event.IsPrimary()) {
        held = false;
        RefreshState();
    }
}

void Selectable::OnSelect() {
    selected = true;
    RefreshState();
}

void Selectable::OnDeselect() {
    selected = false;
    RefreshState();
}

void Selectable::OnMove(MoveDirection direction) {
    // A handler that takes the move ends it here, before any link or search.
    if (onMove && onMove(direction)) {
        return;
    }
    Selectable* next = FindNeighbour(direction);
    if (next && next->IsActiveAndEnabled()) {
        if (auto* list = next->GetComponentInParent<ScrollView>()) {
            // The neighbour may be scrolled out of sight, so its nearest list brings it into view.
            list->Reveal(next->GetTransform());
        }
        next->Select();
    }
}

void Selectable::OnEnable() {
    // OnDisable cleared the flag, while the event system may still have this object selected, so
    // it is asked again.
    selected = EventSystem::Current().Selected() == &Object();
    RefreshState(true);
}

void Selectable::OnDisable() {
    InstantClearState();
}

void Selectable::OnParentChanged() {
    // Other groups may now stand above the control, and with them its interactable state may
    // differ.
    RefreshState(true);
}

void Selectable::Join(CanvasNode& node) {
    node.selectable = this;
    node.takesHits = true;
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    const bool pressed = state == SelectionState::Pressed;
    // A tap leaves a control selected, which should not show.
    const bool lit = state == SelectionState::Highlighted ||
                     (state == SelectionState::Selected && (hovered || EventSystem::Current().IsNavigating()));
    // A press tints at once, so that even a short tap shows, while the release fades. The scale
    // below fades both ways unless instant.
    const float seconds = instant || pressed ? 0 : fadeDuration;
    tint.Start(pressed ? pressedTint : state == SelectionState::Disabled ? disabledTint : Color::White(), seconds);
    glow.Start(lit ? highlightGlow : 0, seconds);
    scale.Start(pressed ? pressedScale : 1, instant ? 0 : fadeDuration);
}

void Selectable::InstantClearState() {
    hovered = held = selected = false;
    // Named with its class, so that an override in a derived class does not run. RefreshState
    // would not do, as it passes over an inactive control.
    Selectable::DoStateTransition(SelectionState::Normal, true);
}

void Selectable::FlashPressed() {
    if (IsUsable()) {
        // The order makes the flash: the look jumps to pressed, then RefreshState fades it back to
        // the real state. With the default values the scale goes to 0.96 and returns to 1 within
        // 0.08 seconds.
        DoStateTransition(SelectionState::Pressed, true);
        RefreshState();
    }
}

// Near counts for more than straight.
Selectable* Selectable::FindNearest(Vec2 direction) const {
    const Rect own = GetTransform().WorldRect();
    // The middle of the side that faces the way of the move.
    const Vec2 edge = own.Center() + direction * own.Size() / 2.0f;
    std::vector<std::pair<float, Selectable*>> candidates;
    for (const CanvasNode& node : CanvasTree::Current().Nodes()) {
        if (node.selectable && node.selectable != this && node.selectable->navigable) {
            const Vec2 way = node.transform->WorldRect().Center() - edge;
            // Leaves out what lies behind or level with that side, which also keeps the division
            // below from meeting zero.
            if (const float ahead = glm::dot(way, direction); ahead > 0) {
                // The squared distance over the part that lies ahead. A control 200 straight ahead
                // scores 200; one 100 ahead and 50 aside scores 125 and wins; one 100 ahead and
                // 100 aside ties at 200.
                candidates.emplace_back(glm::dot(way, way) / ahead, node.selectable);
            }
        }
    }
    // Sorted first, so that the checks for touch and cover run only until one control passes.
    // Equal scores keep the order of the tree.
    StableSortBy(candidates, &std::pair<float, Selectable*>::first);
    for (const auto& [distance, control] : candidates) {
        if (control->IsInteractable() && CanvasSystem::IsTouchable(control->Object()) &&
            !CanvasSystem::IsCovered(control->Object())) {
            return control;
        }
    }
    return nullptr;
}

void Button::OnPointerClick(PointerEvent& event) {
    if (event.IsPrimary() && IsUsable()) {
        onClick();
    }
}

void Button::OnSubmit() {
    if (IsUsable()) {
        // The flash goes before the handlers, which may disable or change this control.
        FlashPressed();
        onClick();
    }
}

void Toggle::SetOn(bool value) {
    if (isOn != value) {
        SetOnWithoutNotify(value);
        // Told last, so that a listener finds the new value and the marks already in place.
        onValueChanged(value);
    }
}

void Toggle::SetOnWithoutNotify(bool value) {
    if (Assign(isOn, value)) {
        ShowValue();
    }
}

void Toggle::OnPointerClick(PointerEvent& event) {
    if (event.IsPrimary() && IsUsable()) {
        SetOn(!isOn);
    }
}

void Toggle::OnSubmit() {
    if (IsUsable()) {
        FlashPressed();
        SetOn(!isOn);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // The setters skip a value that has not changed, so the marks are first matched to it here.
    ShowValue();
}

void Toggle::ShowValue() {
    if (onMark) {
        onMark->SetActive(isOn);
    }
    if (offMark) {
        offMark->SetActive(!isOn);
    }
}

}  // namespace tsr::engine
