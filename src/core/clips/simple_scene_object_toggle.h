#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/templates/template_component.h"

namespace tsr {

// An object, and the label under which it is shown.
struct SceneObjectToggleState {
    std::string name;
    Ref<SceneObject> sceneObject;
};

// An element whose frames are objects, shown one label at a time. A template that lists no states gets one for each
// child, under the child's name.
class SimpleSceneObjectToggle : public Component, public ITemplateComponent {
public:
    std::vector<SceneObjectToggleState> animStates;

    // Frames count from 0.
    void GotoAndStop(int frame);
    // An unknown label changes nothing.
    void GotoAndStopByLabel(std::string_view state);
    void GotoAndPlay(int frame) { GotoAndStop(frame); }
    void GotoAndPlayByLabel(std::string_view name) { GotoAndStopByLabel(name); }

    void OnTemplateBuilt() override;
};

}  // namespace tsr
