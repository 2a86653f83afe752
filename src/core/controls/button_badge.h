#pragma once

#include <string>
#include <string_view>

#include "engine/ui/controls/selectable.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

// A button that can be locked, with a small counter on it.
class ButtonBadge : public Button {
public:
    bool unlocked = false;
    Ref<SceneObject> enabledComponent, disabledComponent;
    Ref<SceneObject> badge;
    // The badge hides while its value is this, or empty.
    std::string nullValue;
    std::string badgeValue;
    // Raised in place of `onClick`, with whether it is unlocked.
    Event<bool> onButtonClick;

    void Unlock(bool value) { unlocked = value; }
    // Shows until the next frame writes `badgeValue` again.
    void UpdateBadge(std::string_view value);
    void Press();

    void OnPointerClick(PointerEvent& event) override;
    void OnSubmit() override;

protected:
    void OnStart() override;
    void Update() override;

private:
    Ref<Label> badgeText;
};

}  // namespace tsr
