#pragma once

#include <string>

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace tsr::engine {
class Button;
class Label;
}  // namespace tsr::engine

namespace tsr {

class DebugConsoleParameter;
struct CommandParameterInfo;

// Opens a page of the console, or runs a command.
class DebugConsoleButton : public Component {
public:
    Event<>& OnClick() const;

    Ref<Button> button;
    Ref<Label> label;
    // Asked each time that the button is enabled.
    Delegate<bool()> isInteractableGetter;

private:
    void OnEnable() override;
};

// One page of the console: buttons, or the inputs of a command.
class DebugConsolePage : public Component {
public:
    DebugConsoleButton& AddButton(const std::string& label, bool orderAlphabetically = false);
    // Null for a type that cannot be entered.
    DebugConsoleParameter* AddParameter(const CommandParameterInfo& parameterInfo);

    Ref<DebugConsoleButton> buttonTemplate;
    Ref<DebugConsoleParameter> parameterTemplate;
    Ref<Transform> content;
};

}  // namespace tsr
