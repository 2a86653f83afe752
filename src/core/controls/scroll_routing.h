#pragma once

#include "core/components/ossa_behaviour.h"
#include "engine/ui/controls/scroll_view.h"

namespace tsr {

class DirectionalScrollRouter;

// A scroll view that leaves its drags to the router above it, when there is one.
class PassiveScrollRect : public ScrollView {
public:
    enum class DragStates { None, Dragging };

    DragStates State() const { return state; }
    bool IsHorizontalOnly() const { return horizontal && !vertical; }

    // These really move it.
    void ProcessOnBeginDrag(PointerEvent& event);
    void ProcessOnDrag(PointerEvent& event);
    // With `force`, also when it is not being dragged.
    void ProcessOnEndDrag(PointerEvent& event, bool force);

    bool WantsDrag(const PointerEvent& event) const override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    // The wheel over anything but a vertical list goes to the view above.
    bool WantsScroll(const PointerEvent&) const override { return vertical && !horizontal; }

protected:
    void OnDisable() override;

private:
    DirectionalScrollRouter* Router() const;

    DragStates state = DragStates::None;
};

// Sits above a vertical view and the horizontal rows in it, and gives each step of a drag to just one of them: the row
// on which the drag began when the step is more across than along, and otherwise the vertical view.
class DirectionalScrollRouter : public OssaBehaviour, public IDragHandler {
public:
    Ref<PassiveScrollRect> verticalScrollPortrait;
    // The portrait one serves when this is not set.
    Ref<PassiveScrollRect> verticalScrollLandscape;

    PassiveScrollRect& VerticalScroll() const;
    // Whether the last step went across.
    bool IsHorizontal() const { return isHorizontal; }

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

private:
    Ref<PassiveScrollRect> activeHorizontalScroll;
    bool isHorizontal = false;
};

// Lets an element that takes input of its own still be dragged to scroll its list.
class ScrollerInputPassthrough : public OssaBehaviour, public IDragHandler {
public:
    Ref<ScrollView> parentScrollRect;

    void SetParentScrollRect(ScrollView* scrollView) { parentScrollRect = scrollView; }

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
};

}  // namespace tsr
