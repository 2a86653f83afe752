#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/scene/fwd.h"

namespace tsr::engine {

// Gives the node what the property changes; false when it cannot be given. Only then do the two below work on it.
bool PreparePose(SceneObject& node, PoseProperty property);
PoseValue ReadPose(const SceneObject& node, PoseProperty property);
void WritePose(SceneObject& node, PoseProperty property, const PoseValue& value);

// Whether the property moves smoothly between two keys.
bool IsBlended(PoseProperty property);

}  // namespace tsr::engine
