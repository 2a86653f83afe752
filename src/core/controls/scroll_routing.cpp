/*
 * Splits a drag between a vertical scroll view and the horizontal rows inside it. A
 * PassiveScrollRect with a router above it hands its drag events up, and the router calls the
 * ProcessOn methods of the view that should move. It has to use those and not the On methods,
 * which would lead straight back to the router. ScrollerInputPassthrough feeds drags from another
 * element into the same path.
 */
#include "core/controls/scroll_routing.h"

#include <cmath>

#include "core/values/current_window_mode.h"
#include "engine/reflect/describe.h"

namespace tsr {
namespace {

PassiveScrollRect* HorizontalScrollAt(Vec2 screenPoint) {
    for (const Hit& hit : CanvasSystem::HitsAt(screenPoint)) {
        if (auto* view = hit.object->GetComponentInParent<PassiveScrollRect>(); view && view->IsHorizontalOnly()) {
            return view;
        }
    }
    return nullptr;
}

}  // namespace

TSR_TYPE(PassiveScrollRect, ScrollView) {}

TSR_TYPE(DirectionalScrollRouter, OssaBehaviour) {
    TSR_FIELD(verticalScrollPortrait);
    TSR_FIELD(verticalScrollLandscape).Optional();
}

TSR_TYPE(ScrollerInputPassthrough, OssaBehaviour) {
    TSR_FIELD(parentScrollRect).Optional();
}

void PassiveScrollRect::ProcessOnBeginDrag(PointerEvent& event) {
    // The router calls this on every step that moves the view, so the state check lets only the
    // first one start the ScrollView drag.
    if (state == DragStates::None) {
        state = DragStates::Dragging;
        ScrollView::OnBeginDrag(event);
    }
}

void PassiveScrollRect::ProcessOnDrag(PointerEvent& event) {
    if (state == DragStates::Dragging) {
        ScrollView::OnDrag(event);
    }
}

void PassiveScrollRect::ProcessOnEndDrag(PointerEvent& event, bool force) {
    if (state == DragStates::Dragging || force) {
        state = DragStates::None;
        ScrollView::OnEndDrag(event);
    }
}

bool PassiveScrollRect::WantsDrag(const PointerEvent& event) const {
    return Router() || ScrollView::WantsDrag(event);
}

void PassiveScrollRect::OnBeginDrag(PointerEvent& event) {
    DirectionalScrollRouter* router = Router();
    router ? router->OnBeginDrag(event) : ProcessOnBeginDrag(event);
}

void PassiveScrollRect::OnDrag(PointerEvent& event) {
    DirectionalScrollRouter* router = Router();
    router ? router->OnDrag(event) : ProcessOnDrag(event);
}

void PassiveScrollRect::OnEndDrag(PointerEvent& event) {
    DirectionalScrollRouter* router = Router();
    router ? router->OnEndDrag(event) : ProcessOnEndDrag(event, false);
}

void PassiveScrollRect::OnDisable() {
    // A state left at Dragging would keep the next drag from beginning after the view is enabled
    // again.
    state = DragStates::None;
    ScrollView::OnDisable();
}

DirectionalScrollRouter* PassiveScrollRect::Router() const {
    return GetComponentInParent<DirectionalScrollRouter>();
}

PassiveScrollRect& DirectionalScrollRouter::VerticalScroll() const {
    // The portrait view must be set, as it is dereferenced whenever the landscape one is not used.
    const bool landscape = CurrentWindowMode().Value() == WindowMode::Landscape && verticalScrollLandscape;
    return landscape ? *verticalScrollLandscape : *verticalScrollPortrait;
}

void DirectionalScrollRouter::OnBeginDrag(PointerEvent& event) {
    isHorizontal = false;
    // Only the row is noted here; no view starts to drag until a step shows the direction.
    activeHorizontalScroll = HorizontalScrollAt(event.position);
}

void DirectionalScrollRouter::OnDrag(PointerEvent& event) {
    if (event.delta == Vec2(0)) {
        return;
    }
    // A delta of (6, 2) moves the row and (3, -5) the vertical view, as does a tie such as (4, 4).
    // With no row under the pointer, (6, 2) sets isHorizontal but still moves the vertical view.
    isHorizontal = std::abs(event.delta.x) > std::abs(event.delta.y);
    PassiveScrollRect* moved = &VerticalScroll();
    PassiveScrollRect* stopped = activeHorizontalScroll;
    if (isHorizontal && stopped) {
        std::swap(moved, stopped);
    }
    // After a change of direction this view was ended by an earlier step, so it begins afresh from
    // the current event.
    moved->ProcessOnBeginDrag(event);
    moved->ProcessOnDrag(event);
    if (stopped) {
        stopped->ProcessOnEndDrag(event, true);
    }
}

void DirectionalScrollRouter::OnEndDrag(PointerEvent& event) {
    if (activeHorizontalScroll) {
        activeHorizontalScroll->ProcessOnEndDrag(event, false);
    }
    VerticalScroll().ProcessOnEndDrag(event, false);
}

void ScrollerInputPassthrough::OnBeginDrag(PointerEvent& event) {
    if (parentScrollRect) {
        parentScrollRect->OnBeginDrag(event);
    }
}

void ScrollerInputPassthrough::OnDrag(PointerEvent& event) {
    if (parentScrollRect) {
        parentScrollRect->OnDrag(event);
    }
}

void ScrollerInputPassthrough::OnEndDrag(PointerEvent& event) {
    if (parentScrollRect) {
        parentScrollRect->OnEndDrag(event);
    }
}

}  // namespace tsr
