#pragma once

#include "engine/base/event.h"
#include "engine/ui/canvas/canvas_component.h"
#include "engine/ui/input/events.h"
#include "engine/ui/layout/layout_style.h"

namespace tsr::engine {

class ScrollBar;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

// Moves a large content behind a small viewport, by drag, wheel or scroll bar. Its whole rectangle takes hits; a Clip
// on the viewport hides the rest. Content that is smaller than the viewport rests where its pivot says.
// In a layout it is as large as its content, and gives way when there is less room.
class ScrollView : public CanvasComponent, public IDragHandler, public IScrollHandler, public LayoutContent {
public:
    Ref<Transform> content;
    // The view's own rectangle when not set.
    Ref<Transform> viewport;
    bool horizontal = false;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    // Seconds that the spring back from an edge roughly takes.
    float elasticity = 0.1f;
    bool inertia = true;
    // The share of the speed that is left after a second.
    float decelerationRate = 0.135f;
    // Units to a notch of the wheel.
    float scrollSensitivity = 120;
    // Their values are the normalised position. They hide while everything is in view.
    Ref<ScrollBar> horizontalScrollbar, verticalScrollbar;
    // Units a second.
    Vec2 velocity{};
    // The normalised position, after any move or change of size.
    Event<Vec2> onValueChanged;

    // (0, 0) shows the content's lower left corner, (1, 1) its upper right.
    Vec2 NormalizedPosition() const;
    // These settle the layout first, so that they work on a list that has just been filled.
    void SetNormalizedPosition(Vec2 value);
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    // Scrolls as little as will bring the whole item into view: an item of the content, or one inside the viewport
    // that moves with it.
    void Reveal(const Transform& item);
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging; }
    Transform& Viewport() const { return viewport ? *viewport : GetTransform(); }

    void OnPotentialDrag(PointerEvent& event) override;
    bool WantsDrag(const PointerEvent& event) const override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    bool WantsScroll(const PointerEvent& event) const override;
    void OnScroll(PointerEvent& event) override;

    float PreferredWidth() override;
    float PreferredHeightAt(float width) override;
    bool FitsOneAxis() const override { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Join(CanvasNode& node) override;

private:
    void AfterLayout() override;

    Vec2 Axes() const { return {horizontal, vertical}; }
    // In the viewport's space, and no smaller than the viewport.
    Rect ContentBounds() const;
    // How far the content would have to move, after moving by `step`, to cover the viewport.
    Vec2 Correction(Vec2 step = {}) const;
    void MoveContent(Vec2 step);
    void SetPositionOnAxis(int axis, float value);
    void Coast(float seconds);
    void OnHorizontalBar(float value) { SetPositionOnAxis(0, value); }
    void OnVerticalBar(float value) { SetPositionOnAxis(1, value); }
    void ShowOnBar(ScrollBar& bar, int axis, const Rect& bounds) const;

    bool dragging = false;
    int dragPointer = 0;
    Vec2 dragStartPointer{};
    Vec2 dragStartContent{};
    Vec2 lastPosition{};
    Rect reportedBounds;
    Rect reportedView;
    Vec2 reportedContentSize{};
};

}  // namespace tsr::engine
