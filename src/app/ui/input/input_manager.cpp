/*
 * Polls the input once a frame and raises named bindings. Update first gathers the frame's downs
 * and ups into two sets, then raises the events from them, so WasBindingPressed already knows all
 * of the frame's downs when the first handler runs.
 */
#include "app/ui/input/input_manager.h"

#include "app/ui/input/binding_handlers.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/input/input.h"

namespace tsr {

namespace InputBinding = KelmConstants::InputBinding;

namespace {

constinit Ref<InputManager> inputManager;

InputManager::KeyBindingModifier HeldModifiers() {
    using enum InputManager::KeyBindingModifier;
    const KeyModifiers held = Input::Modifiers();
    // Each held modifier adds its own bit: Alt with Ctrl gives 1 | 4 = 5, and none gives 0.
    return static_cast<InputManager::KeyBindingModifier>(held.alt * static_cast<int>(Alt) |
                                                         held.shift * static_cast<int>(Shift) |
                                                         held.control * static_cast<int>(Ctrl));
}

}  // namespace

TSR_FLAGS(InputManager::KeyBindingModifier, None, Alt, Shift, Ctrl);

TSR_TYPE(InputManager::KeyBinding) {
    TSR_FIELD(modifier);
    TSR_FIELD(key);
    TSR_FIELD(bindings);
}

TSR_TYPE(InputManager, Component) {
    TSR_FIELD(bindings);
}

Ref<InputManager> InputManager::GetInstance() {
    if (!inputManager) {
        // Covers a caller that comes before OnCreate has run.
        inputManager = FindInScene<InputManager>();
    }
    return inputManager;
}

std::string InputManager::ConvertKeys(std::string_view word) {
    constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"ALT", "LeftAlt"}, {"SHIFT", "LeftShift"}, {"CTRL", "LeftControl"}, {"ENTER", "Return"}, {"ESCAPE", "Escape"}};
    // The match is exact, case included. "CTRL" gives "LeftControl", "7" gives "Alpha7", and a
    // word that is neither listed nor a number comes back unchanged.
    for (const auto& [known, name] : kNames) {
        if (word == known) {
            return std::string(name);
        }
    }
    const std::optional<int> number = ParseInt(word);
    return number ? fmt::format("Alpha{}", *number) : std::string(word);
}

void InputManager::OnCreate() {
    if (!inputManager) {
        inputManager = this;
    }
}

void InputManager::Update() {
    // Cleared here and not after the events, so that the frame's presses can be asked for until
    // the next Update.
    pressedBindingsThisFrame.Clear();
    releasedBindingsThisFrame.Clear();
    ReadKeys();
    ReadNavigationButtons();
    for (const std::string& binding : pressedBindingsThisFrame) {
        OnBindingDown(binding);
    }
    for (const std::string& binding : releasedBindingsThisFrame) {
        OnBindingUp(binding);
    }
}

void InputManager::ReadKeys() {
    const KeyBindingModifier held = HeldModifiers();
    for (KeyBinding& binding : bindings) {
        // A tap that is over within one frame still counts as down for that frame.
        const bool isDown =
            binding.modifier == held && (Input::KeyHeld(binding.key) || Input::KeyWentDown(binding.key));
        // Only a change is reported. A key held for three frames raises its down in the first and
        // its up in the frame after the third. The modifiers must match exactly, so pressing Shift
        // during a Ctrl binding turns 4 into 6 and raises the up while the key is still held.
        if (isDown != std::exchange(binding.isPressed, isDown)) {
            (isDown ? pressedBindingsThisFrame : releasedBindingsThisFrame).AddAll(binding.bindings);
        }
    }
}

void InputManager::ReadNavigationButtons() {
    // These add downs only, with no matching up. When a key binding has raised the same name in
    // this frame, the set keeps it once.
    if (Input::SubmitWentDown()) {
        pressedBindingsThisFrame.Add(InputBinding::kAction);
    }
    if (Input::CancelWentDown()) {
        pressedBindingsThisFrame.Add(InputBinding::kCancel);
    }
    if (const int axis = Input::HorizontalWentDown()) {
        pressedBindingsThisFrame.Add(axis > 0 ? InputBinding::kRight : InputBinding::kLeft);
    }
    if (const int axis = Input::VerticalWentDown()) {
        pressedBindingsThisFrame.Add(axis > 0 ? InputBinding::kUp : InputBinding::kDown);
    }
}

}  // namespace tsr
