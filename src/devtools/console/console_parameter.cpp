/*
 * Turns one command parameter into a control and reads the entered value back. Setup has to come
 * first: it stores the parameter and picks a toggle, a dropdown or a text field. A filled
 * dropdownOptionValues marks the dropdown as the control in use, and the reading, checking and
 * searching methods test it before anything else.
 */
#include "devtools/console/console_parameter.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "app/commands/debug_console_utility.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/text/strings.h"
#include "engine/text/unicode.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/text_input.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(DebugConsoleParameter, Component) {
    TSR_FIELD(label);
    TSR_FIELD(inputField);
    TSR_FIELD(dropdown);
    TSR_FIELD(toggle);
    TSR_METHOD(SearchDropdownOptions);
}

void DebugConsoleParameter::Setup(CommandParameterInfo info) {
    parameterInfo = std::move(info);
    Object().SetName(parameterInfo.name);
    label->SetText(DebugConsoleUtility::NiceifyName(parameterInfo.name));

    if (parameterInfo.type == CommandParameterType::Invalid) {
        return;
    }
    // Tested before the choices, so a data source on a bool parameter is not asked.
    if (parameterInfo.type == CommandParameterType::Bool) {
        toggle->SetOn(parameterInfo.TryGetDefaultValue<bool>().value_or(false));
        toggle->Object().SetActive(true);
    } else if (auto choices = ListChoices()) {
        ShowChoices(std::move(*choices));
    } else {
        ShowTextField();
    }
}

std::optional<std::vector<CommandValue>> DebugConsoleParameter::ListChoices() const {
    auto choices = parameterInfo.HasDataSource() ? parameterInfo.dataSource() : std::nullopt;
    // Enum members are the fallback for a source that is absent or gives no list. An empty list
    // still counts as an answer and keeps them out.
    if (!choices && parameterInfo.enumType) {
        choices.emplace();
        for (const EnumType::Entry& member : parameterInfo.enumType->Entries()) {
            choices->push_back(CommandEnumValue{parameterInfo.enumType, member.value});
        }
    }
    return choices;
}

void DebugConsoleParameter::ShowChoices(std::vector<CommandValue> choices) {
    dropdownOptionValues = std::move(choices);
    std::vector<std::string> texts;
    // The texts keep the order of the values, so the dropdown's index is also the index into
    // dropdownOptionValues.
    std::ranges::transform(dropdownOptionValues, std::back_inserter(texts), CommandValueText);
    const auto preset = std::ranges::find(dropdownOptionValues, parameterInfo.defaultValue);

    dropdown->Object().SetActive(true);
    dropdown->SetOptions(std::move(texts));
    // A default that is not among the choices selects the first one. With choices 10, 20 and 30
    // and a default of 30, the index is 2.
    dropdown->SetValue(preset == dropdownOptionValues.end() ? 0
                                                            : static_cast<int>(preset - dropdownOptionValues.begin()));
}

void DebugConsoleParameter::ShowTextField() {
    std::string text = CommandValueText(parameterInfo.defaultValue);
    if (parameterInfo.type != CommandParameterType::String) {
        const std::u32string_view allowed =
            parameterInfo.type == CommandParameterType::Int ? U"-0123456789" : U"-0123456789.";
        // Sees one character at a time, so "1-2" passes here and the text as a whole is left to
        // InputError. The captured view points at a literal, which outlives this call.
        inputField->validator = [allowed](const std::string&, int, char32_t typed) {
            return allowed.find(typed) == allowed.npos ? U'\0' : typed;
        };
        // A number without a default starts as 0, so that an untouched field does not count as an
        // input error.
        text = text.empty() ? "0" : text;
    }
    inputField->SetText(text);
    inputField->Object().SetActive(true);
}

CommandValue DebugConsoleParameter::GetValue() const {
    if (!dropdownOptionValues.empty() && IsValidIndex(dropdownOptionValues, dropdown->Value())) {
        return dropdownOptionValues[dropdown->Value()];
    }
    switch (parameterInfo.type) {
        case CommandParameterType::String: return inputField->Text();
        case CommandParameterType::Int: return ParseInt(inputField->Text()).value_or(0);
        case CommandParameterType::Float: return ParseFloat(inputField->Text()).value_or(0);
        case CommandParameterType::Bool: return toggle->IsOn();
        // Reached by a type that has no control of its own and no chosen option; the command gets
        // an empty value.
        default: return {};
    }
}

std::string DebugConsoleParameter::InputError() const {
    // A choice from the list is not typed text, so there is nothing to parse.
    if (!dropdownOptionValues.empty() || !inputField) {
        return {};
    }
    const std::string name = DebugConsoleUtility::NiceifyName(parameterInfo.name);
    const std::string text = inputField->Text();
    // Digits alone are not enough: 3000000000 passes the validator but lies above 2147483647, the
    // largest 32-bit int.
    if (parameterInfo.type == CommandParameterType::Int && !ParseInt(text)) {
        return fmt::format("{} must be a whole number from {} to {}", name, std::numeric_limits<int>::min(),
                           std::numeric_limits<int>::max());
    }
    if (parameterInfo.type == CommandParameterType::Float && !ParseFloat(text)) {
        return fmt::format("{} must be a number, such as 1.5", name);
    }
    return {};
}

void DebugConsoleParameter::SearchDropdownOptions(const std::string& query) {
    const TextInput* search = dropdownOptionValues.empty() ? nullptr : dropdown->GetComponentInChildren<TextInput>();
    // The list is looked up from the parent of the search field, so both must sit under the same
    // object.
    const Transform* items = search ? Deref(search->GetTransform().Parent()).Find("Viewport/Content") : nullptr;
    // The first child is the model that the items were copied from.
    for (int i = 0; items && i < Count(dropdownOptionValues) && i + 1 < items->ChildCount(); ++i) {
        // Child i + 1 shows option i. With Red, Green and Blue, the query "re" keeps children 1
        // and 2 and hides 3; a blank query brings them all back.
        items->Child(i + 1).Object().SetActive(IsBlank(query) || ContainsIgnoreCase(dropdown->Options()[i], query));
    }
}

}  // namespace tsr
