#pragma once

#include <optional>

#include "core/events/reactive.h"
#include "engine/scene/component.h"

namespace tsr::engine {
class Button;
class ScrollView;
}  // namespace tsr::engine

namespace tsr {

// Switches off the button or scroll view beside it while the input whitelist leaves its object out, and reports the
// button's clicks to the tutorials. Templates give one to every button and scroll view.
class ButtonEvents : public Component {
public:
    using Objects = OrderedSet<Ref<SceneObject>>;

    // Changed through the UI manager.
    static ReactiveHashSet<Ref<SceneObject>>& WhiteList();
    // The whitelist is empty, or holds the object.
    static bool Allowed(SceneObject* object);
    // Reports a click on an object, if it is allowed.
    static void OnPointerUp(SceneObject* object);

    // The object of the last click that was reported.
    static inline constinit Ref<SceneObject> selected;

    void OnWhiteListChanged(const Objects& whiteList);
    void DisableInteraction();
    void RestoreInteraction();
    void OnPointerUpButton() { OnPointerUp(&Object()); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Button> button;
    Ref<ScrollView> scrollRect;
    // What to go back to.
    std::optional<bool> cachedInteractable;
};

}  // namespace tsr
