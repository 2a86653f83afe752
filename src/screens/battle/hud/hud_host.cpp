/*
 * Walks up from a widget to the screen that holds it, counting inactive objects too.
 */
#include "screens/battle/hud/hud_host.h"

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace tsr {

HudHost* HudHost::Of(const Component& widget) {
    return widget.Object().GetComponentInParent<HudHost>(Inactive::Include);
}

}  // namespace tsr
