/*
 * Switches components and objects only when their state differs, and follows a chain of names down
 * the tree.
 */
#include "core/hierarchy/component_extensions.h"

namespace tsr {

void BehaviourExtension::SetEnabled(Component* behaviour, bool value) {
    if (behaviour && behaviour->IsEnabled() != value) {
        behaviour->SetEnabled(value);
    }
}

void ComponentExtension::SetActiveSelf(const SceneItem* item, bool value) {
    if (item && item->Object().ActiveSelf() != value) {
        item->Object().SetActive(value);
    }
}

SceneObject* ComponentExtension::FindByNames(const SceneItem& start, const std::vector<std::string>& names) {
    const Transform* node = &start.GetTransform();
    for (const std::string& name : names) {
        // A name that the node already bears keeps it in place. Once a search fails, the node
        // stays null and the remaining names are passed over.
        if (node && node->Name() != name) {
            node = node->FindDescendant(name);
        }
    }
    return node ? &node->Object() : nullptr;
}

}  // namespace tsr
