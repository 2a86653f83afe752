#pragma once

#include "app/commands/command_info.h"
#include "engine/scene/component.h"

namespace tsr::engine {
class Dropdown;
class Label;
class TextInput;
class Toggle;
}  // namespace tsr::engine

namespace tsr {

// The input of one parameter of a command: a text or number field, a check box or a list of choices.
class DebugConsoleParameter : public Component {
public:
    // Once: shows the input that fits, with the parameter's default.
    void Setup(CommandParameterInfo info);
    // A number that does not read is 0.
    CommandValue GetValue() const;
    // Why the typed text cannot be given to the command (a number that does not read, or lies outside what the
    // parameter holds); empty when it can.
    std::string InputError() const;
    // Hides the choices of the open list that do not contain the query.
    void SearchDropdownOptions(const std::string& query);

    Ref<Label> label;
    // These three start inactive.
    Ref<TextInput> inputField;
    Ref<Dropdown> dropdown;
    Ref<Toggle> toggle;

private:
    std::optional<std::vector<CommandValue>> ListChoices() const;
    void ShowChoices(std::vector<CommandValue> choices);
    void ShowTextField();

    CommandParameterInfo parameterInfo;
    std::vector<CommandValue> dropdownOptionValues;
};

}  // namespace tsr
