#include "app/ui/input/keybind_dispatcher.h"

#include <vector>

#include "app/app_tutorials.h"
#include "app/ui/input/binding_handlers.h"
#include "app/ui/input/input_manager.h"
#include "app/ui/window.h"
#include "app/ui/window_manager.h"
#include "core/clips/simple_animator.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/input/event_system.h"

namespace tsr {
namespace {

template <class Handler>
void Dispatch(const Component& root, void (Handler::*method)(std::string_view), std::string_view bindingName) {
    const std::vector<Handler*> found = root.GetComponentsInChildren<Handler>();
    // A handler may destroy those after it.
    for (Handler* handler : std::vector<Ref<Handler>>(found.begin(), found.end())) {
        if (handler && KeybindDispatcher::IsFocused(CheckedCast<Component>(handler)) &&
            !SimpleAnimator::IsGoingOut(CheckedCast<Component>(handler).Object())) {
            (handler->*method)(bindingName);
        }
    }
}

}  // namespace

TSR_TYPE(KeybindDispatcher, Component) {}

bool KeybindDispatcher::IsFocused(const Component& component) {
    const Window* window = component.GetComponentInParent<Window>();
    return !window || WindowManager::GetInstance()->IsTop(window);
}

void KeybindDispatcher::OnBindingDown(std::string_view bindingName) {
    // A lesson's panel that waits for a tap may block the screen below, but not its own continue.
    const std::vector<IOverlayBindingHandler*> overlays = GetComponentsInChildren<IOverlayBindingHandler>();
    for (IOverlayBindingHandler* overlay : std::vector<Ref<IOverlayBindingHandler>>(overlays.begin(), overlays.end())) {
        if (overlay && overlay->TakeOverlayBinding(bindingName)) {
            return;
        }
    }
    if (!app_tutorials::IsStepBlockingInput()) {
        Dispatch(*this, &IBindingDownHandler::OnBindingDown, bindingName);
    }
}

void KeybindDispatcher::OnBindingUp(std::string_view bindingName) {
    Dispatch(*this, &IBindingUpHandler::OnBindingUp, bindingName);
}

void KeybindDispatcher::OnEnable() {
    InputManager::OnBindingDown += {this, &KeybindDispatcher::OnBindingDown};
    InputManager::OnBindingUp += {this, &KeybindDispatcher::OnBindingUp};
    // The keys press and move a selected control only in the top window, as they reach the bindings only there: a popup
    // opens on top at once, also while its fade has not yet drawn it over the control that opened it.
    EventSystem::Current().keysReach = [](const SceneObject& object) {
        const Window* window = object.GetComponentInParent<Window>();
        const Ref<WindowManager> windows = WindowManager::GetInstance();
        return !window || !windows || windows->IsTop(window);
    };
}

void KeybindDispatcher::OnDisable() {
    InputManager::OnBindingDown.RemoveTarget(this);
    InputManager::OnBindingUp.RemoveTarget(this);
    EventSystem::Current().keysReach = nullptr;
}

}  // namespace tsr
