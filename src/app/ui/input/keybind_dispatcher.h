#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace tsr {

// Hands key bindings to the handlers on and below its object that have the focus. A tutorial step that blocks input
// stops those that go down, but not those that come up.
class KeybindDispatcher : public Component {
public:
    // It is in the top window, or in none.
    static bool IsFocused(const Component& component);

    void OnBindingDown(std::string_view bindingName);
    void OnBindingUp(std::string_view bindingName);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tsr
