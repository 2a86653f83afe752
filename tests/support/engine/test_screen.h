#pragma once

#include <string>

#include "engine/ui/input/input.h"
#include "support/engine/test_engine.h"

namespace tsr {

// A running engine with a full-screen canvas, and a player who acts through the same door as the window system.
// The screen is 540 by 960 pixels, so the world is 1080 by 1920 around its centre. Points here are in the world, and
// each action takes the frames that it needs.
class TestScreen : public TestEngine {
public:
    TestScreen() = default;
    // For a restart test.
    explicit TestScreen(std::filesystem::path dataFolder) : TestEngine(std::move(dataFolder)) {}
    // Takes over the running engine and its canvas.
    TestScreen(TestScreen&& other) noexcept = default;

    Transform& Root() const { return *root; }

    // An object in the middle of `parent` (the canvas when null), moved by `position`.
    Transform& Box(std::string name, Vec2 size, Vec2 position = {}, Transform* parent = nullptr) const;

    template <class T>
    T& Add(std::string name, Vec2 size, Vec2 position = {}, Transform* parent = nullptr) const {
        return Box(std::move(name), size, position, parent).Object().AddComponent<T>();
    }

    int pointerId = kMousePointer;

    void MoveTo(Vec2 point);
    void Press(Vec2 point);
    void Release(Vec2 point);
    void Tap(Vec2 point);
    // Presses and moves evenly, and keeps holding.
    void Drag(Vec2 from, Vec2 to, int frames = 10);
    void Wheel(Vec2 point, Vec2 notches);
    void Key(KeyCode key, KeyCode modifier = KeyCode::None);
    void Type(std::string text);

private:
    static Transform& CreateCanvas();

    Ref<Transform> root = &CreateCanvas();
};

}  // namespace tsr
