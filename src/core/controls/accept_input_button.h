#pragma once

#include "core/controls/tsr_button.h"
#include "engine/scene/scene_object.h"

namespace tsr::engine {
class Graphic;
}  // namespace tsr::engine

namespace tsr {

// A button, and the picture by which it takes touches.
struct AcceptInputButton {
    SceneObject& sceneObject() const { return btn->Object(); }
    bool IsActive() const { return sceneObject().ActiveSelf(); }
    void SetDisabled(bool disabled) const { btn->SetInteractable(!disabled); }
    void SetAcceptInput(bool accept) const;

    Ref<TSRButton> btn;
    Ref<Graphic> img;
};

}  // namespace tsr
