#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/components/ossa_behaviour.h"
#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/routines/routine.h"
#include "engine/scene/curve.h"
#include "engine/ui/input/events.h"

namespace tsr {

// A map shown in a pan-and-zoom view may give its own zoom limits and the key under which its place is remembered.
// The view looks for it among the content's components and those of its children.
class IPanZoomViewContent {
public:
    virtual float MinZoomScale() const = 0;
    virtual float MaxZoomScale() const = 0;
    virtual std::string SavedPositionID() const = 0;

protected:
    ~IPanZoomViewContent() = default;
};

// A viewport over a map that the player drags, pinches and zooms with the wheel or buttons. Three rectangles make it:
// the fixed `viewport`; the `pivotTf` below it, whose local position is the pan and whose uniform scale is the zoom;
// and the `content` below that, the map itself. Every change eases in on a critically damped spring, the map is kept
// inside the viewport, and the last place and zoom of each map are kept in the device's preferences.
//
// A zoom level is the base-2 logarithm of a zoom scale: level 1 is twice the size, level -1 half.
class PanZoomView : public OssaBehaviour {
public:
    enum class ZoomInputType { Button = 0, Scrollwheel = 1, Pinch = 2 };

    // A place in the view: the pan, where the map lies under the pivot, and the zoom.
    struct Positioning {
        Vec2 pivotPosition{};
        Vec2 contentPosition{};
        float zoomLevel = 0;

        // For logs: "{ pivot: (x, y), content: (x, y), zoom: z }", with two decimals.
        std::string ToString() const;
    };

    static constexpr char kSavedPositionPrefix[] = "PanZoomView:";

    // While set, drags, the wheel, pinches and zoom buttons are ignored; a spring that is moving still settles.
    bool locked = false;
    // Store the place when the content is replaced or destroyed, and when the view goes.
    bool autoSavePosition = true;

    // Raised when the view is clicked or tapped.
    Event<> onPress;

    // Zooms by `zoomInput` steps about a point in viewport space. Zoom buttons pass +1 or -1, `Button` and (0, 0).
    void Zoom(float zoomInput, ZoomInputType inputType, Vec2 fixedPointInView);
    // Pans by a delta in viewport space. A mouse drag eases with the mouse's smooth time, a finger with the touch one.
    void Drag(Vec2 delta);
    void Press(const PointerEvent& event);

    // Shows a new copy of a map under the pivot and answers it, or null without a template (the old map stays).
    // With `resetPosition`, the view jumps to the place stored for the new map.
    Transform* ReplaceContent(const Transform* sourceToClone, bool resetPosition);
    void DestroyContent();
    void ResetState();

    Positioning GetCurrentPosition() const;
    // Jumps at once: the springs stop, and the place shown may lie outside the limits for a moment.
    void JumpToPosition(const Positioning& position);
    void JumpToSavedPosition();
    void SavePosition();
    // Glides to the stored place over `duration`, or `defaultAutoMovementDuration`.
    void TransitionToSavedPosition(std::optional<float> duration = std::nullopt);
    // A pinch made from a click, for a desktop in developer builds: two made-up fingers spread from the point, or
    // close on it when `inwards`.
    void SimulatePinchZoom(Vec2 screenPoint, bool inwards);

    float dampedZoomLevel() const { return _dampedZoomLevel; }
    Vec2 dampedPosition() const { return _dampedPosition; }
    Vec2 multitouchInputPoint() const { return _multitouchInputPoint; }
    Vec2 viewSpaceInputPoint() const { return _viewSpaceInputPoint; }
    int touchCount() const { return _touchCount; }
    Vec2 TargetPosition() const { return _targetPosition; }
    float TargetZoomLevel() const { return _targetZoomLevel; }
    float minZoomScale() const;
    float maxZoomScale() const;
    float minZoomLevel() const;
    float maxZoomLevel() const;
    // The content's size at the larger of the target and shown zooms, and the pan limits that follow from it.
    Vec2 contentSize() const;
    Vec2 minOffset() const;
    Vec2 maxOffset() const;

    Transform* Viewport() const { return viewport.Get(); }
    Transform* Pivot() const { return pivotTf.Get(); }
    Transform* Content() const { return content.Get(); }
    IPanZoomViewContent* ContentInfo() const;
    // The preference key of the current content, without the prefix.
    std::string SavedPositionKey() const;
    // Screen pixels to the viewport's own space.
    Vec2 ScreenToViewSpace(Vec2 screenPoint) const;

    // The critically damped smoothing step that both springs take. `velocity` is updated.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
    static Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    TSR_REFLECTED(PanZoomView);

    void Update() override;
    void LateUpdate() override;

    // Both setters clamp, and turn what is not finite into 0.
    void SetTargetPosition(Vec2 value);
    void SetTargetZoomLevel(float value);
    // Moves the pivot to a viewport point without moving the map on screen, so that scaling centres there.
    void ReanchorPivot(Vec2 viewPoint);
    void UpdateTouches();
    void DampZoom();
    void DampPan();
    bool AutoMoving() const;
    void StopAutoMovement();
    void StartAutoMovement(const Positioning& target, std::optional<float> duration);
    Routine AutoMovementRoutine(Positioning target, float startTime);
    Routine PinchZoomSimRoutine(Vec2 screenPoint, bool inwards);
    Positioning LoadPosition(const std::string& key) const;
    void StorePosition(const std::string& key) const;
    // The content's interface, looked up again.
    IPanZoomViewContent* FindContentInfo() const;

    Ref<Transform> viewport;
    Ref<Transform> pivotTf;
    Ref<Transform> content;
    float defaultMaxZoomScale = 2;
    float scrollwheelZoomSensitivity = 0.25f;
    float buttonZoomAmount = 0.5f;
    float scrollwheelZoomDamping = 0.15f;
    float pinchZoomDamping = 0.05f;
    float mousePanDamping = 0.08f;
    float touchPanDamping = 0.05f;
    Curve autoMovementCurve = Curve::EaseInOut(0, 0, 1, 1);
    float defaultAutoMovementDuration = 0.5f;
    std::string defaultSavedPositionKey = "Default";
    bool debug = false;
    float pinchZoomSimDuration = 0.75f;
    float pinchZoomMinWidth = 0.1f;
    std::string touchSimIndicatorTexture;
    std::string centroidIndicatorTexture;

    float _dampedZoomLevel = 0;
    Vec2 _dampedPosition{};
    float _targetZoomLevel = 0;
    Vec2 _targetPosition{};
    float zoomVelocity = 0;
    Vec2 panVelocity{};
    float currZoomDamping = 0;
    float currPanDamping = 0;
    int _touchCount = 0;
    Vec2 _multitouchInputPoint{};
    Vec2 _viewSpaceInputPoint{};
    Vec2 lastViewSpaceInputPoint{};
    float lastTouchDist = 0;
    IPanZoomViewContent* panZoomViewContent = nullptr;
    bool loaded = false;
    RoutineHandle autoMovementRoutine;
    float autoMovementEndTime = 0;
    std::optional<std::array<Vec2, 2>> simulatedTouches;
    RoutineHandle pinchZoomSimRoutine;
    // Marks drawn at the made-up fingers and their centroid while a pinch is simulated.
    Ref<SceneObject> simulatedTouchMarks;
};

// Turns pointer events over the viewport into calls on the nearest view at or above it. It covers the viewport with
// the viewport's placement and scale, so its local points serve as viewport points.
class PanZoomPointerReceiver : public OssaBehaviour,
                               public IScrollHandler,
                               public IDragHandler,
                               public IHoverHandler,
                               public IPressHandler,
                               public IClickHandler {
public:
    void OnScroll(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;

    PanZoomView* View();

private:
    TSR_REFLECTED(PanZoomPointerReceiver);

    Vec2 LocalPoint(const PointerEvent& event) const;

    Ref<PanZoomView> _mapView;
    Vec2 lastDragWorldPosition{};
    bool canDrag = true;
};

}  // namespace tsr
