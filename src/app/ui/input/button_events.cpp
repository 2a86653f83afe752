/*
 * Limits input to the whitelisted objects and reports clicks on them. While enabled, each
 * component listens to the one shared whitelist, and a change to it switches its own control off
 * or puts it back. A click goes through OnPointerUp, which checks the list again before it raises
 * the script event.
 */
#include "app/ui/input/button_events.h"

#include "content/records/script_events.h"
#include "core/events/event_dispatcher.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/selectable.h"

namespace tsr {

TSR_TYPE(ButtonEvents, Component) {}

ReactiveHashSet<Ref<SceneObject>>& ButtonEvents::WhiteList() {
    static ReactiveHashSet<Ref<SceneObject>> whiteList;
    return whiteList;
}

bool ButtonEvents::Allowed(SceneObject* object) {
    return WhiteList().IsEmpty() || WhiteList().Contains(object);
}

void ButtonEvents::OnPointerUp(SceneObject* object) {
    if (Allowed(object)) {
        // Set before the event, so that its handlers can read which object was clicked.
        selected = object;
        EventDispatcher::Invoke(ScriptEventComparatorConstants::kOnButtonClickedScriptEvent);
    }
}

void ButtonEvents::OnCreate() {
    button = GetComponent<Button>();
    scrollRect = GetComponent<ScrollView>();
}

void ButtonEvents::OnStart() {
    if (!button) {
        return;
    }
    // After the screen has bound its own handlers, so that a click is reported once it has been acted on.
    Routines::Run(
        [this]() -> Routine {
            co_await EndOfFrame();
            button->onClick += {this, &ButtonEvents::OnPointerUpButton};
        },
        {.cancelWith = this});
}

void ButtonEvents::OnEnable() {
    WhiteList().AddListener({this, &ButtonEvents::OnWhiteListChanged}, true);
}

void ButtonEvents::OnDisable() {
    WhiteList().RemoveListener({this, &ButtonEvents::OnWhiteListChanged});
}

void ButtonEvents::OnWhiteListChanged(const Objects& whiteList) {
    if (whiteList.empty() || whiteList.Contains(&Object())) {
        RestoreInteraction();
    } else {
        DisableInteraction();
    }
}

void ButtonEvents::DisableInteraction() {
    if (button) {
        // When two changes in a row leave the object out, the second finds the button already off.
        // It must not store that: the first stored true, and true is kept.
        if (!cachedInteractable || button->Interactable()) {
            cachedInteractable = button->Interactable();
        }
        button->SetInteractable(false);
    }
    if (scrollRect) {
        // With a button beside it, the button's stored value stands for both.
        cachedInteractable = cachedInteractable.value_or(scrollRect->IsEnabled());
        scrollRect->SetEnabled(false);
    }
}

void ButtonEvents::RestoreInteraction() {
    // Emptied as it is read, so a second restore changes nothing. With nothing stored the control
    // was not switched off here, and it is left as it is.
    const std::optional<bool> stored = std::exchange(cachedInteractable, {});
    if (stored && button) {
        button->SetInteractable(*stored);
    }
    if (stored && scrollRect) {
        scrollRect->SetEnabled(*stored);
    }
}

}  // namespace tsr
