#pragma once

#include <functional>
#include <list>
#include <vector>

#include "engine/ui/input/events.h"

namespace tsr::engine {

// Turns each frame's input into calls on the handlers of what is on screen, and keeps the selection.
class EventSystem {
public:
    // In world units: how far a pointer moves before a press becomes a drag.
    static constexpr float kDragThreshold = 20;

    static EventSystem& Current();

    // While off, nothing on screen hears of input. Polling still works.
    bool enabled = true;
    // Takes the selection when an arrow key is pressed while nothing has it.
    Ref<SceneObject> firstSelected;
    // Whether the keys may move or press the selected object, besides that nothing covers it; without it they may. A
    // window that has just opened may not cover its opener yet, in the first frame of its fade.
    std::function<bool(const SceneObject&)> keysReach;

    SceneObject* Selected() const { return selected; }
    // Ignored from inside another change of selection.
    void SetSelected(SceneObject* object);
    // Whether the arrows, Return, Space and Escape move and press the selection. They do when the keys or the code
    // chose it; a pointer's press leaves its control selected, but the keys then belong to the window, which may read
    // them as its own. A control that takes typing hears the keys either way.
    bool KeysFollowSelection() const { return selected && !selectedByPress; }
    bool IsChangingSelection() const { return changingSelection; }
    // The player last moved the selection with the keys, so it should show.
    bool IsNavigating() const { return navigating; }

    // Whether the mouse, or that finger, is over anything that takes hits.
    bool IsPointerOverObject(int pointerId = kMousePointer) const;

    // Sends a whole press, release and click straight to an object, whatever covers it.
    static void SimulateClick(SceneObject& object);

    void ProcessFrame();

private:
    struct Pointer {
        PointerEvent event;
        bool down = false;
        std::vector<Ref<SceneObject>> hovered;  // From the object hit upward.
        Ref<SceneObject> clickable;
        Ref<SceneObject> lastPressed;
        float lastPressTime = 0;
        // Set from a press or a release until the pointer moves: what that press closed or opened must not count
        // as touched, so nothing newly under the pointer hears of it until then.
        bool stillSinceButton = false;
    };

    Pointer& PointerFor(int id, PointerButton button);
    void ProcessPointer(const InputEvent& input);
    void ProcessWheel(const InputEvent& input);
    void ProcessKeyboard(const InputEvent& input);
    // Whether the selection took the move.
    bool Navigate(MoveDirection direction);

    void MoveTo(int pointerId, Vec2 position);
    static void Hover(Pointer& pointer, SceneObject* object);
    void Press(Pointer& pointer);
    static void Drag(Pointer& pointer);
    static void Release(Pointer& pointer, bool mayClick);

    std::list<Pointer> pointers;
    Ref<SceneObject> selected;
    bool selectedByPress = false;
    bool pressing = false;
    bool changingSelection = false;
    bool navigating = false;
};

}  // namespace tsr::engine
