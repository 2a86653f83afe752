/*
 * Finds a widget's host by casting the components from its parent search in turn, giving null if
 * none fits.
 */
#include "battle/screen/hud/hud_host.h"

#include "engine/scene/scene_object.h"

namespace tsr {

HudHost* HudHost::Of(const Component& widget) {
    for (Component* component : widget.Object().GetComponentsInParent<Component>()) {
        if (auto* host = dynamic_cast<HudHost*>(component)) {
            return host;
        }
    }
    return nullptr;
}

}  // namespace tsr
