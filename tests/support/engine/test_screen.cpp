/*
 * Converts world points to screen points, posts them as input events and steps the engine so that
 * it handles them. Each action steps after posting, so the next one starts in a later frame. Tap
 * and Drag are built from Press, Release and MoveTo.
 */
#include "support/engine/test_screen.h"

#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas.h"

namespace tsr {
namespace {

// The world's centre (0, 0) lands on pixel (270, 480).
Vec2 OnScreen(Vec2 world) {
    return Camera::Main().WorldToScreenPoint(world);
}

}  // namespace

Transform& TestScreen::CreateCanvas() {
    return SceneObject::Create("canvas").AddComponent<Canvas>().GetTransform();
}

Transform& TestScreen::Box(std::string name, Vec2 size, Vec2 position, Transform* parent) const {
    Transform& transform = SceneObject::Create(std::move(name), parent ? parent : root.Get()).GetTransform();
    transform.SetSizeDelta(size);
    transform.SetAnchoredPosition(position);
    return transform;
}

void TestScreen::MoveTo(Vec2 point) {
    Input::PostPointerMove(OnScreen(point), pointerId);
    Step();
}

void TestScreen::Press(Vec2 point) {
    Input::PostPointerDown(OnScreen(point), pointerId);
    Step();
}

void TestScreen::Release(Vec2 point) {
    Input::PostPointerUp(OnScreen(point), pointerId);
    Step();
}

void TestScreen::Tap(Vec2 point) {
    // Down and up fall in separate frames, so a tap takes two.
    Press(point);
    Release(point);
}

void TestScreen::Drag(Vec2 from, Vec2 to, int frames) {
    Press(from);
    // Starts at 1 because the press was already at `from`. With 10 frames the moves are at 0.1,
    // 0.2 and so on to 1.0, which is `to`. With 0 frames it just presses, and nothing is divided
    // by zero.
    for (int frame = 1; frame <= frames; ++frame) {
        MoveTo(Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
    }
}

void TestScreen::Wheel(Vec2 point, Vec2 notches) {
    Input::PostWheel(OnScreen(point), notches);
    Step();
}

void TestScreen::Key(KeyCode key, KeyCode modifier) {
    // The modifier goes down before the key and comes up after it, so it is held for the whole
    // stroke.
    if (modifier != KeyCode::None) {
        Input::PostKeyDown(modifier);
    }
    Input::PostKeyDown(key);
    Step();
    Input::PostKeyUp(key);
    Input::PostKeyUp(modifier);
    Step();
}

void TestScreen::Type(std::string text) {
    Input::PostText(std::move(text));
    Step();
}

}  // namespace tsr
