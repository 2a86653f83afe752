/*
 * Pans and zooms a content that hangs under a pivot inside a viewport: the pivot's local position
 * is the pan, and its scale is two to the power of the zoom level. Wheel, button, drag and touch
 * input only move the target position and level; LateUpdate then eases the damped values towards
 * them and writes those to the pivot. To zoom about a point, the pivot is first moved under it
 * while the content stays where it is. An automatic movement drives the transforms itself, and
 * Update and LateUpdate stand back until its end time. Positions are kept in the preferences under
 * a key that the content may supply, and PanZoomPointerReceiver passes pointer events on to the
 * view.
 */
#include "app/widgets/pan_zoom_view.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/files/preferences.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/templates.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/input/input.h"

namespace tsr {

TSR_TYPE(PanZoomView, OssaBehaviour) {
    TSR_FIELD(viewport);
    TSR_FIELD(pivotTf);
    TSR_FIELD(content).Optional();
    TSR_FIELD(locked);
    TSR_FIELD(defaultMaxZoomScale);
    TSR_FIELD(scrollwheelZoomSensitivity);
    TSR_FIELD(buttonZoomAmount);
    TSR_FIELD(scrollwheelZoomDamping);
    TSR_FIELD(pinchZoomDamping);
    TSR_FIELD(mousePanDamping);
    TSR_FIELD(touchPanDamping);
    TSR_FIELD(autoMovementCurve);
    TSR_FIELD(defaultAutoMovementDuration);
    TSR_FIELD(defaultSavedPositionKey);
    TSR_FIELD(autoSavePosition);
    TSR_FIELD(debug);
    TSR_FIELD(pinchZoomSimDuration);
    TSR_FIELD(pinchZoomMinWidth);
    TSR_FIELD(touchSimIndicatorTexture);
    TSR_FIELD(centroidIndicatorTexture);
}

TSR_TYPE(PanZoomPointerReceiver, OssaBehaviour) {
    TSR_FIELD(canDrag);
}

namespace {

// Keeps 2 / smoothTime finite when a damping time of zero comes in.
constexpr float kMinSmoothTime = 0.0001f;

Vec2 XY(Vec3 v) {
    return {v.x, v.y};
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

float SquaredLength(Vec2 v) {
    return v.x * v.x + v.y * v.y;
}

// Below the minimum it becomes the minimum, else above the maximum the maximum: when the bounds cross, the maximum
// wins unless the value lies below the minimum.
float ClampOrdered(float value, float min, float max) {
    // With crossed bounds, min 5 and max -5, a value of 0 gives 5 and a value of 7 gives -5.
    if (value < min) {
        return min;
    }
    return value > max ? max : value;
}

// The preference keys of one saved place, in the order in which they are written.
struct PositionKeys {
    explicit PositionKeys(const std::string& key) : prefix(PanZoomView::kSavedPositionPrefix + key) {}

    // Loading and storing must name the same parts, or a stored value is not found again.
    std::string Key(std::string_view part) const { return prefix + ":" + std::string(part); }

    std::string prefix;
};

// One step of a critically damped spring from current towards target, leaving the overshoot to the caller.
template <class T>
T DampTowards(T current, T target, T& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const T change = current - target;
    const T temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * e;
    return target + (change + temp) * e;
}

}  // namespace

std::string PanZoomView::Positioning::ToString() const {
    return fmt::format("{{ pivot: ({:.2f}, {:.2f}), content: ({:.2f}, {:.2f}), zoom: {:.2f} }}", pivotPosition.x,
                       pivotPosition.y, contentPosition.x, contentPosition.y, zoomLevel);
}

float PanZoomView::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    float output = DampTowards(current, target, velocity, smoothTime, deltaTime);
    // True once the step has reached or passed the target. Rising from 0 to 10 and landing on 10.3
    // compares true with true; falling from 10 to 0 and landing on -0.2 compares false with false.
    // Stopping dead there keeps the value from swinging back.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

Vec2 PanZoomView::SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime) {
    Vec2 output = DampTowards(current, target, velocity, smoothTime, deltaTime);
    const Vec2 toTarget = target - current;
    const Vec2 past = output - target;
    // The dot product is positive when the output lies beyond the target in the direction of
    // travel. A deviation purely to the side gives 0 and is left to the damping.
    if (toTarget.x * past.x + toTarget.y * past.y > 0) {
        output = target;
        velocity = {0, 0};
    }
    return output;
}

// --- Bounds

Vec2 PanZoomView::contentSize() const {
    if (!content) {
        return {0, 0};
    }
    // Level 0 is scale 1, level 1 is 2 and level -1 is 0.5. The larger of the two levels counts,
    // so while zooming out the bounds stay wide until the damped level has come down.
    const float s = std::exp2(std::max(_targetZoomLevel, _dampedZoomLevel));
    return content->Size() * s;
}

// The lowest pivot position at which the content still reaches the viewport's far edge. With
// content 1000 wide, a viewport of 400, scale 1 and the content at local x 100, the excess is 300
// and the offset 100, so x may run from -400 to 200. The offset is scaled because the content's
// local position lies under the scaled pivot.
Vec2 PanZoomView::minOffset() const {
    const Vec2 excess = viewport ? (contentSize() - viewport->Size()) * 0.5f : Vec2{0, 0};
    const float s = std::exp2(std::max(_targetZoomLevel, _dampedZoomLevel));
    const Vec2 offset = content ? XY(content->LocalPosition()) * s : Vec2{0, 0};
    return Vec2{0, 0} - excess - offset;
}

// The counterpart of minOffset. When the content is smaller than the viewport the excess is
// negative and the bounds cross: 300 in 400 gives a minimum of 50 and a maximum of -50 at offset
// 0, a case that ClampOrdered settles.
Vec2 PanZoomView::maxOffset() const {
    const Vec2 excess = viewport ? (contentSize() - viewport->Size()) * 0.5f : Vec2{0, 0};
    const float s = std::exp2(std::max(_targetZoomLevel, _dampedZoomLevel));
    const Vec2 offset = content ? XY(content->LocalPosition()) * s : Vec2{0, 0};
    return excess - offset;
}

float PanZoomView::minZoomScale() const {
    float scale = 0.5f;
    if (viewport && content) {
        const Vec2 view = viewport->Size();
        const Vec2 map = content->Size();
        // The larger ratio makes the content cover the viewport on both axes: a view of 400 by 300
        // over a content of 1000 by 500 gives 0.4 and 0.6, so 0.6.
        scale = std::max(view.x / map.x, view.y / map.y);
    }
    if (const IPanZoomViewContent* info = ContentInfo()) {
        // The content can raise the minimum but not lower it below the scale that fills the
        // viewport.
        scale = std::max(scale, info->MinZoomScale());
    }
    return scale;
}

float PanZoomView::maxZoomScale() const {
    const IPanZoomViewContent* info = ContentInfo();
    // The content's own maximum replaces the default outright; it is not compared with the minimum
    // here.
    return info ? info->MaxZoomScale() : defaultMaxZoomScale;
}

float PanZoomView::minZoomLevel() const {
    return std::log2(minZoomScale());
}

float PanZoomView::maxZoomLevel() const {
    return std::log2(maxZoomScale());
}

// The bounds depend on both zoom levels and on the content's local position, so callers that
// change those do it before they set the target.
void PanZoomView::SetTargetPosition(Vec2 value) {
    if (!Finite(value)) {
        value = {0, 0};
    }
    const Vec2 min = minOffset();
    const Vec2 max = maxOffset();
    value = {ClampOrdered(value.x, min.x, max.x), ClampOrdered(value.y, min.y, max.y)};
    // Moves shorter than 0.00001 are dropped.
    if (SquaredLength(value - _targetPosition) >= 1e-10f) {
        _targetPosition = value;
    }
}

void PanZoomView::SetTargetZoomLevel(float value) {
    if (!std::isfinite(value)) {
        // Level 0 is scale 1; the limits below still apply to it.
        value = 0;
    }
    _targetZoomLevel = ClampOrdered(value, minZoomLevel(), maxZoomLevel());
}

// --- Input

void PanZoomView::ReanchorPivot(Vec2 viewPoint) {
    // The content leaves the pivot, keeping its world place, so that moving the pivot does not
    // carry it along. Back under the pivot it gets a new local position for the same picture: with
    // the pivot at scale 2 moved by 100, the content's local x drops by 50. Scaling then leaves
    // the chosen point still. The viewport, pivot and content must all be set.
    content->SetParent(viewport.Get(), Keep::World);
    Vec3 world = viewport->TransformPoint({viewPoint.x, viewPoint.y, 0});
    world.z = 0;
    pivotTf->SetPosition(world);
    content->SetParent(pivotTf.Get(), Keep::World);
    Vec3 local = content->LocalPosition();
    local.z = 0;
    content->SetLocalPosition(local);
}

void PanZoomView::Zoom(float zoomInput, ZoomInputType inputType, Vec2 fixedPointInView) {
    if (locked || !viewport || !content || !pivotTf) {
        return;
    }
    float factor = 0;
    switch (inputType) {
        case ZoomInputType::Pinch: factor = 1; break;
        case ZoomInputType::Scrollwheel: factor = scrollwheelZoomSensitivity; break;
        case ZoomInputType::Button: factor = buttonZoomAmount; break;
        default: throw std::out_of_range("inputType");
    }
    _viewSpaceInputPoint = fixedPointInView;
    // Buttons and wheel share this damping; a pinch by touch sets its own in Update.
    currZoomDamping = scrollwheelZoomDamping;
    ReanchorPivot(fixedPointInView);
    // The input counts in levels, so a product of 1 doubles the scale. The level goes in before
    // the position, whose bounds depend on it.
    SetTargetZoomLevel(_targetZoomLevel + factor * zoomInput);
    // The pivot has just jumped under the fixed point. Without taking over its new place, the next
    // damping step would pull it back and the content with it.
    _dampedPosition = XY(pivotTf->LocalPosition());
    SetTargetPosition(_dampedPosition);
}

void PanZoomView::Drag(Vec2 delta) {
    // With two or more fingers down Update pans by the movement of their centroid, and a drag on
    // top would count the same movement twice.
    if (locked || _touchCount >= 2) {
        return;
    }
    // With one finger down the touch damping that Update chose stays in force; no finger means the
    // mouse.
    if (_touchCount == 0) {
        currPanDamping = mousePanDamping;
    }
    SetTargetPosition(_targetPosition + delta);
}

void PanZoomView::Press(const PointerEvent&) {
    onPress();
}

Vec2 PanZoomView::ScreenToViewSpace(Vec2 screenPoint) const {
    if (!viewport) {
        return {0, 0};
    }
    // Goes from screen to world, then into the viewport's local units, the same space that
    // ReanchorPivot expects.
    return XY(viewport->InverseTransformPoint({Camera::Main().ScreenToWorldPoint(screenPoint), 0}));
}

bool PanZoomView::AutoMoving() const {
    // The time is tested as well as the routine, so damping and input resume at the end time even
    // if the routine has its last step still to make.
    return autoMovementRoutine.IsRunning() && Clock::Time() < autoMovementEndTime;
}

void PanZoomView::Update() {
    if (locked || !viewport || !pivotTf || !content || AutoMoving()) {
        return;
    }
    std::vector<Vec2> points;
    // Simulated touches replace the real ones and take the same path, so a simulated pinch
    // exercises the code that real fingers do.
    if (simulatedTouches) {
        points.assign(simulatedTouches->begin(), simulatedTouches->end());
    } else {
        for (const Touch& touch : Input::Touches()) {
            points.push_back(touch.position);
        }
    }
    const int n = static_cast<int>(points.size());
    float distance = 0;
    if (n >= 1) {
        currPanDamping = touchPanDamping;
        Vec2 sum{0, 0};
        for (const Vec2 point : points) {
            sum = sum + point;
        }
        _multitouchInputPoint = sum / static_cast<float>(n);
    }
    if (n >= 2) {
        for (const Vec2 point : points) {
            // The mean distance from the centroid, which for two fingers is half the gap between
            // them.
            distance += Length(point - _multitouchInputPoint);
        }
        distance /= static_cast<float>(n);
        _viewSpaceInputPoint = ScreenToViewSpace(_multitouchInputPoint);
        // A pinch begins: the pivot goes under the centroid once, and the damped position follows
        // it for the same reason as in Zoom.
        if (_touchCount <= 1) {
            ReanchorPivot(_viewSpaceInputPoint);
            _dampedPosition = XY(pivotTf->LocalPosition());
            SetTargetPosition(_dampedPosition);
        }
        // Distances and centroids compare only between frames with the same number of fingers.
        // When a third one lands both jump, so that frame only records the new values.
        if (n == _touchCount) {
            // Two fingers at one point the frame before give a level that is not finite, which the setter makes 0.
            SetTargetZoomLevel(_targetZoomLevel + std::log2(distance / lastTouchDist));
            currZoomDamping = pinchZoomDamping;
            SetTargetPosition(_targetPosition + (_viewSpaceInputPoint - lastViewSpaceInputPoint));
        }
        lastViewSpaceInputPoint = _viewSpaceInputPoint;
    }
    // Stored last, since the code above compares with the frame before. Below two fingers the
    // distance is stored as 0.
    _touchCount = n;
    lastTouchDist = distance;
}

// --- Damping

void PanZoomView::LateUpdate() {
    // A lock is not tested here, so a movement under way when the view is locked still runs out.
    if (!content || !pivotTf || AutoMoving()) {
        return;
    }
    // Zoom comes first: it can pull the target position back inside the bounds, and the pan then
    // heads for the corrected one.
    DampZoom();
    DampPan();
}

void PanZoomView::DampZoom() {
    if (currZoomDamping > 0) {
        _dampedZoomLevel =
            SmoothDamp(_dampedZoomLevel, _targetZoomLevel, zoomVelocity, currZoomDamping, Clock::DeltaTime());
        // Slower than 0.001 levels a second, the zoom lands on its target, so the easing ends
        // instead of creeping on.
        if (std::abs(zoomVelocity) < 0.001f) {
            _dampedZoomLevel = _targetZoomLevel;
            zoomVelocity = 0;
        }
    } else {
        _dampedZoomLevel = _targetZoomLevel;
    }
    const float s = std::exp2(_dampedZoomLevel);
    // A scale that is not finite is kept away from the transform.
    if (!std::isfinite(s)) {
        return;
    }
    if (pivotTf->LocalScale().x != s) {
        pivotTf->SetLocalScale({s, s, s});
    }
    if (zoomVelocity != 0) {
        // While the zoom moves the bounds move too: pull a target that they have left back inside.
        const Vec2 min = minOffset();
        const Vec2 max = maxOffset();
        const Vec2 t = _targetPosition;
        // The slack of 0.1 ignores small overruns while the bounds are moving.
        if (t.x < min.x - 0.1f || t.y < min.y - 0.1f || t.x > max.x + 0.1f || t.y > max.y + 0.1f) {
            SetTargetPosition(t);
        }
    }
}

void PanZoomView::DampPan() {
    if (currPanDamping > 0) {
        _dampedPosition = SmoothDamp(_dampedPosition, _targetPosition, panVelocity, currPanDamping, Clock::DeltaTime());
        // This is a squared speed, so the limit is 0.001 units a second.
        if (SquaredLength(panVelocity) < 1e-6f) {
            panVelocity = {0, 0};
            _dampedPosition = _targetPosition;
        }
    } else {
        _dampedPosition = _targetPosition;
    }
    // The pivot is written only when it is more than about 0.00001 off.
    if (SquaredLength(XY(pivotTf->LocalPosition()) - _dampedPosition) >= 1e-10f) {
        pivotTf->SetLocalPosition({_dampedPosition.x, _dampedPosition.y, 0});
    }
}

// --- Saved positions

IPanZoomViewContent* PanZoomView::ContentInfo() const {
    return content ? panZoomViewContent : nullptr;
}

// The content itself is asked first, then everything below it, inactive objects included. The
// result is cached by the callers, so it has to be looked up again whenever the content changes.
IPanZoomViewContent* PanZoomView::FindContentInfo() const {
    if (!content) {
        return nullptr;
    }
    if (auto* own = content->GetComponent<IPanZoomViewContent>()) {
        return own;
    }
    return content->GetComponentInChildren<IPanZoomViewContent>(Inactive::Include);
}

// The key can belong to the present content, so a position must be stored before that content is
// replaced.
std::string PanZoomView::SavedPositionKey() const {
    const IPanZoomViewContent* info = ContentInfo();
    return info ? info->SavedPositionID() : defaultSavedPositionKey;
}

PanZoomView::Positioning PanZoomView::LoadPosition(const std::string& key) const {
    const PositionKeys keys(key);
    return {
        .pivotPosition = {Preferences::GetFloat(keys.Key("pivotPositionX")),
                          Preferences::GetFloat(keys.Key("pivotPositionY"))},
        .contentPosition = {Preferences::GetFloat(keys.Key("contentPositionX")),
                            Preferences::GetFloat(keys.Key("contentPositionY"))},
        .zoomLevel = Preferences::GetFloat(keys.Key("zoomLevel")),
    };
}

void PanZoomView::StorePosition(const std::string& key) const {
    const PositionKeys keys(key);
    const Positioning position = GetCurrentPosition();
    Preferences::SetFloat(keys.Key("pivotPositionX"), position.pivotPosition.x);
    Preferences::SetFloat(keys.Key("pivotPositionY"), position.pivotPosition.y);
    Preferences::SetFloat(keys.Key("contentPositionX"), position.contentPosition.x);
    Preferences::SetFloat(keys.Key("contentPositionY"), position.contentPosition.y);
    Preferences::SetFloat(keys.Key("zoomLevel"), position.zoomLevel);
}

PanZoomView::Positioning PanZoomView::GetCurrentPosition() const {
    // These are the damped values, so a position saved in mid-movement is the one on screen and
    // not the one aimed at.
    return {
        .pivotPosition = _dampedPosition,
        .contentPosition = content ? XY(content->LocalPosition()) : Vec2{0, 0},
        .zoomLevel = _dampedZoomLevel,
    };
}

void PanZoomView::SavePosition() {
    if (content && pivotTf) {
        StorePosition(SavedPositionKey());
    }
}

void PanZoomView::JumpToPosition(const Positioning& position) {
    if (content) {
        // The content's place goes in first and both zoom levels next, because the bounds that
        // limit the pan target are worked out from them.
        content->SetLocalPosition({position.contentPosition.x, position.contentPosition.y, 0});
    }
    SetTargetZoomLevel(position.zoomLevel);
    _dampedZoomLevel = position.zoomLevel;
    SetTargetPosition(position.pivotPosition);
    _dampedPosition = position.pivotPosition;
    // Speed left over from an earlier movement would carry the view away from the place it has
    // just jumped to.
    zoomVelocity = 0;
    panVelocity = {0, 0};
    if (content && pivotTf) {
        // Writes the transforms at once instead of waiting for LateUpdate.
        DampZoom();
        DampPan();
    }
}

void PanZoomView::JumpToSavedPosition() {
    JumpToPosition(LoadPosition(SavedPositionKey()));
    // Tells OnStart that a position is already in place.
    loaded = true;
}

void PanZoomView::TransitionToSavedPosition(std::optional<float> duration) {
    StartAutoMovement(LoadPosition(SavedPositionKey()), duration);
}

// --- Automatic movement

void PanZoomView::StopAutoMovement() {
    if (autoMovementRoutine.IsRunning()) {
        autoMovementRoutine.Stop();
    }
    autoMovementRoutine = {};
    autoMovementEndTime = 0;
}

void PanZoomView::StartAutoMovement(const Positioning& target, std::optional<float> duration) {
    // Stopped before the checks, so an earlier movement ends even when no new one can start.
    StopAutoMovement();
    if (!viewport || !pivotTf || !content) {
        return;
    }
    const float now = Clock::Time();
    autoMovementEndTime = now + duration.value_or(defaultAutoMovementDuration);
    // The same detour as in ReanchorPivot: the pivot goes straight to its final place while the
    // content stays put on screen. Only the content's local position and the zoom are left for the
    // routine to animate.
    content->SetParent(viewport.Get(), Keep::World);
    pivotTf->SetLocalPosition({target.pivotPosition.x, target.pivotPosition.y, 0});
    _dampedPosition = target.pivotPosition;
    // Target and damped pan both hold the final place, so the damping has no distance to cover
    // when it takes over again.
    _targetPosition = target.pivotPosition;
    content->SetParent(pivotTf.Get(), Keep::World);
    Vec3 local = content->LocalPosition();
    local.z = 0;
    content->SetLocalPosition(local);
    autoMovementRoutine = StartRoutine(AutoMovementRoutine(target, now));
}

Routine PanZoomView::AutoMovementRoutine(Positioning target, float startTime) {
    const float startZoom = _dampedZoomLevel;
    float lastZoom = _dampedZoomLevel;
    const Vec3 startPosition = content->LocalPosition();
    float lastTime = startTime;
    for (;;) {
        co_await NextFrame();
        // The content can be destroyed while the routine waits for the next frame.
        if (!content || !pivotTf) {
            break;
        }
        const float now = Clock::Time();
        const float span = autoMovementEndTime - startTime;
        const float t = span == 0 ? 0 : std::clamp((now - startTime) / span, 0.0f, 1.0f);
        // The curve's result is held to 0 to 1, so a curve that swings beyond its ends does not
        // carry the view past them.
        const float e = std::clamp(autoMovementCurve.Evaluate(t), 0.0f, 1.0f);
        const Vec3 end{target.contentPosition.x, target.contentPosition.y, 0};
        content->SetLocalPosition(startPosition + (end - startPosition) * e);
        // Levels are blended, not scales, which makes the zoom look even: from level 0 to 2, a
        // quarter of the way is level 0.5, a scale of about 1.41.
        _dampedZoomLevel = startZoom + (target.zoomLevel - startZoom) * e;
        // The target follows along, within its limits, so that damping resumes from the level
        // reached here and not from an old one.
        SetTargetZoomLevel(_dampedZoomLevel);
        const float s = std::exp2(_dampedZoomLevel);
        if (std::isfinite(s)) {
            pivotTf->SetLocalScale({s, s, s});
        }
        // Two passes at the same clock time would divide by zero. The speed is kept up to date so
        // that DampZoom can carry on from it.
        if (now != lastTime) {
            zoomVelocity = (_dampedZoomLevel - lastZoom) / (now - lastTime);
        }
        lastZoom = _dampedZoomLevel;
        lastTime = now;
        if (t >= 1) {
            break;
        }
    }
    autoMovementRoutine = {};
}

// --- Content

Transform* PanZoomView::ReplaceContent(const Transform* sourceToClone, bool resetPosition) {
    if (!sourceToClone) {
        Log::Error("Given content source was null!");
        return nullptr;
    }
    // Stored while the old content is still there, since both the key and the position are read
    // from it.
    if (ContentInfo() && autoSavePosition) {
        StorePosition(SavedPositionKey());
    }
    Vec3 kept{0, 0, 0};
    if (content) {
        if (!resetPosition) {
            kept = content->LocalPosition();
        }
        Destroy(&content->Object());
        content = nullptr;
        panZoomViewContent = nullptr;
    }
    Transform* parent = pivotTf ? pivotTf.Get() : &GetTransform();
    SceneObject& copy = InstantiateChild(sourceToClone->Object(), parent);
    content = &copy.GetTransform();
    // Must come before the position is loaded, because the saved key is taken from the new
    // content's info.
    panZoomViewContent = FindContentInfo();
    content->SetLocalScale({1, 1, 1});
    if (!panZoomViewContent) {
        content->SetLocalPosition(kept);
        if (resetPosition && pivotTf) {
            pivotTf->SetLocalPosition({0, 0, 0});
            pivotTf->SetLocalScale({1, 1, 1});
        }
    } else if (resetPosition) {
        JumpToPosition(LoadPosition(SavedPositionKey()));
        // Content put in before the start has its position now, and OnStart leaves it alone.
        loaded = true;
    }
    return content.Get();
}

void PanZoomView::DestroyContent() {
    if (!content) {
        return;
    }
    if (autoSavePosition) {
        // Saved before the content goes: SavePosition does nothing without it.
        SavePosition();
    }
    Destroy(&content->Object());
    content = nullptr;
    panZoomViewContent = nullptr;
}

void PanZoomView::ResetState() {
    // Targets and damped values are zeroed together, past the setters and their limits. Level 0
    // matches the scale of 1 written below, and the saved position is not touched.
    _targetPosition = _dampedPosition = {0, 0};
    _targetZoomLevel = _dampedZoomLevel = 0;
    zoomVelocity = 0;
    panVelocity = {0, 0};
    if (pivotTf && content) {
        pivotTf->SetLocalPosition({0, 0, 0});
        pivotTf->SetLocalScale({1, 1, 1});
        content->SetLocalPosition({0, 0, 0});
    }
}

// --- Life

void PanZoomView::OnStart() {
    OssaBehaviour::OnStart();
    if (!viewport || !pivotTf || !content) {
        return;
    }
    // Looked up before the jump below, which takes its key from it.
    panZoomViewContent = FindContentInfo();
    StopAutoMovement();
    if (!loaded) {
        JumpToSavedPosition();
    }
}

void PanZoomView::OnDestroy() {
    // Without a content or a pivot nothing is written, so an earlier saved position stays.
    if (autoSavePosition) {
        SavePosition();
    }
    OssaBehaviour::OnDestroy();
}

// --- The simulated pinch

void PanZoomView::SimulatePinchZoom(Vec2 screenPoint, bool inwards) {
    if (locked) {
        return;
    }
    // One simulation runs at a time. Marks left by a stopped run are still referenced, and the
    // next run uses them again.
    if (pinchZoomSimRoutine.IsRunning()) {
        pinchZoomSimRoutine.Stop();
    }
    pinchZoomSimRoutine = StartRoutine(PinchZoomSimRoutine(screenPoint, inwards));
}

Routine PanZoomView::PinchZoomSimRoutine(Vec2 screenPoint, bool inwards) {
    const float start = Clock::Time();
    const float screenWidth = Camera::Main().ScreenSize().x;
    if (!simulatedTouchMarks && viewport) {
        // Three small marks, for the two fingers and their centroid, 10 pixels across.
        const float size = 10 / Camera::Main().PixelsPerUnit();
        const auto mark = [&](const std::string& sprite, std::string_view color) {
            // Without a sprite the mark is a round box in the given colour; with one, the colour
            // is not used.
            return sprite.empty()
                       ? fmt::format("{{size: {}, hit: false, box: {{color: {}, radius: full}}}}", size, color)
                       : fmt::format("{{size: {}, hit: false, image: {}}}", size, sprite);
        };
        const std::string yaml = fmt::format(
            "{{anchor: fill, hit: false, children: [{}, {}, {}]}}", mark(touchSimIndicatorTexture, "danger"),
            mark(touchSimIndicatorTexture, "danger"), mark(centroidIndicatorTexture, "accent"));
        simulatedTouchMarks = &Instantiate(Templates::FromText(yaml, "simulated pinch"), viewport.Get());
    }
    for (;;) {
        // A duration of zero or less counts as finished, so no touch is simulated.
        const float elapsed = pinchZoomSimDuration > 0 ? (Clock::Time() - start) / pinchZoomSimDuration : 1;
        if (elapsed >= 1) {
            break;
        }
        const float f = inwards ? 1 - elapsed : elapsed;
        // This is the distance of each finger from the centre. With a minimum width of 0.2 on a
        // screen 1000 wide, spreading runs from 100 to 200, a doubling and so nearly one zoom
        // level; inwards runs the other way.
        const float w = pinchZoomMinWidth * screenWidth * (f + 1) * 0.5f;
        simulatedTouches = std::array<Vec2, 2>{screenPoint - Vec2{w, 0}, screenPoint + Vec2{w, 0}};
        if (SceneObject* marks = simulatedTouchMarks.Get()) {
            const Vec2 points[] = {(*simulatedTouches)[0], (*simulatedTouches)[1], screenPoint};
            for (int i = 0; i < 3 && i < marks->GetTransform().ChildCount(); ++i) {
                marks->GetTransform().Child(i).SetPosition({Camera::Main().ScreenToWorldPoint(points[i]), 0});
            }
        }
        co_await NextFrame();
    }
    // From here Update reads the real touches again.
    simulatedTouches.reset();
    if (simulatedTouchMarks) {
        Destroy(simulatedTouchMarks.Get());
        simulatedTouchMarks = nullptr;
    }
    pinchZoomSimRoutine = {};
}

// --- The pointer receiver

PanZoomView* PanZoomPointerReceiver::View() {
    if (!_mapView) {
        // Looked up on first use and remembered; while no view is found above, each call searches
        // again.
        _mapView = GetComponentInParent<PanZoomView>(Inactive::Include);
    }
    return _mapView.Get();
}

Vec2 PanZoomPointerReceiver::LocalPoint(const PointerEvent& event) const {
    const Vec2 world = Camera::Main().ScreenToWorldPoint(event.position);
    const Vec3 scale = GetTransform().WorldScale();
    // The offset from this object's origin in its own units, with rotation left out. Zoom takes
    // the result for a point in the viewport, so this object should share the viewport's origin
    // and scale.
    return (world - XY(GetTransform().Position())) / Vec2{scale.x, scale.y};
}

void PanZoomPointerReceiver::OnPointerDown(PointerEvent& event) {
    lastDragWorldPosition = LocalPoint(event);
}

void PanZoomPointerReceiver::OnBeginDrag(PointerEvent& event) {
    // Starting afresh here leaves out the way the pointer went between the press and the start of
    // the drag.
    lastDragWorldPosition = LocalPoint(event);
}

void PanZoomPointerReceiver::OnDrag(PointerEvent& event) {
    if (!canDrag) {
        return;
    }
    const Vec2 point = LocalPoint(event);
    if (PanZoomView* view = View()) {
        view->Drag(point - lastDragWorldPosition);
    }
    // Each event passes on only the step since the last one, which the view adds to its target.
    lastDragWorldPosition = point;
}

void PanZoomPointerReceiver::OnScroll(PointerEvent& event) {
    if (PanZoomView* view = View()) {
        view->Zoom(event.scrollDelta.y, PanZoomView::ZoomInputType::Scrollwheel, LocalPoint(event));
    }
}

void PanZoomPointerReceiver::OnPointerClick(PointerEvent& event) {
    PanZoomView* view = View();
    if (!view) {
        return;
    }
    if constexpr (kDeveloperBuild) {
        // On a desktop a developer pinches with the other buttons: the middle one closes, the right one spreads.
        if (event.pointerId == kMousePointer && event.button != PointerButton::Primary) {
            view->SimulatePinchZoom(event.position, event.button == PointerButton::Middle);
        }
    }
    // A click that starts a simulated pinch is reported as a press too.
    view->Press(event);
}

void PanZoomPointerReceiver::OnPointerEnter(PointerEvent& event) {
    if constexpr (kDeveloperBuild) {
        if (event.pointerId == kMousePointer) {
            // In developer builds the mouse drags only from the time it enters until it leaves; in
            // others canDrag keeps its set value.
            canDrag = true;
        }
    }
}

void PanZoomPointerReceiver::OnPointerExit(PointerEvent& event) {
    if constexpr (kDeveloperBuild) {
        if (event.pointerId == kMousePointer) {
            canDrag = false;
        }
    }
}

}  // namespace tsr
