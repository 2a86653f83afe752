/*
 * Opts the component's whole object out of scene unloading, once, at creation.
 */
#include "core/components/dont_destroy.h"

#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"

namespace tsr {

TSR_TYPE(DontDestroy, Component) {}

void DontDestroy::OnCreate() {
    Object().KeepAcrossScenes();
}

}  // namespace tsr
