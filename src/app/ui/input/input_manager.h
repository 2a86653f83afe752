#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/ordered_set.h"
#include "engine/reflect/fwd.h"
#include "engine/scene/component.h"
#include "engine/ui/input/key_code.h"

namespace tsr {

// Turns keys and the navigation buttons into named bindings such as "UI.Cancel". Windows never read keys themselves.
class InputManager : public Component {
public:
    enum class KeyBindingModifier { None = 0, Alt = 1, Shift = 2, Ctrl = 4 };

    // A key that raises bindings while exactly these modifiers are held.
    struct KeyBinding {
        KeyBindingModifier modifier = KeyBindingModifier::None;
        KeyCode key = KeyCode::None;
        std::vector<std::string> bindings;
        bool isPressed = false;
    };

    using BindingEvent = Event<std::string_view>;

    // Each binding is raised at most once a frame; the downs come first.
    static inline BindingEvent OnBindingDown;
    static inline BindingEvent OnBindingUp;

    static Ref<InputManager> GetInstance();
    // From a word such as "CTRL" or "7" to the name of its key.
    static std::string ConvertKeys(std::string_view word);

    // In this frame.
    bool WasBindingPressed(std::string_view binding) const { return pressedBindingsThisFrame.Contains(binding); }

    std::vector<KeyBinding> bindings;

protected:
    void OnCreate() override;
    void Update() override;

private:
    void ReadKeys();
    void ReadNavigationButtons();

    OrderedSet<std::string> pressedBindingsThisFrame;
    OrderedSet<std::string> releasedBindingsThisFrame;
};

}  // namespace tsr
