/*
 * Shows the objects of one label and hides the others. Frame numbers are turned into labels first,
 * so both ways of choosing end in the same loop.
 */
#include "core/clips/simple_scene_object_toggle.h"

#include <algorithm>

#include "core/hierarchy/component_extensions.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(SceneObjectToggleState) {
    TSR_FIELD(name);
    TSR_FIELD(sceneObject);
}

TSR_TYPE(SimpleSceneObjectToggle, Component) {
    TSR_FIELD(animStates).OnlyWhenGiven();
}

void SimpleSceneObjectToggle::OnTemplateBuilt() {
    if (animStates.empty()) {
        for (const Transform* child : GetTransform().Children()) {
            animStates.push_back({child->Name(), &child->Object()});
        }
    }
}

void SimpleSceneObjectToggle::GotoAndStop(int frame) {
    // Because the frame passes through its label, entries that share that label are shown
    // together.
    GotoAndStopByLabel(At(animStates, frame).name);
}

void SimpleSceneObjectToggle::GotoAndStopByLabel(std::string_view state) {
    // Without this test, the loop below would hide every object for an unknown label.
    if (std::ranges::count(animStates, state, &SceneObjectToggleState::name) == 0) {
        return;
    }
    for (int i = 0; i < Count(animStates); ++i) {
        ComponentExtension::SetActiveSelf(animStates[i].sceneObject, animStates[i].name == state);
    }
}

}  // namespace tsr
