/*
 * Keeps a table of components by instance id and applies one shared switch to them.
 * SetCheatsEnabled stores the switch first, because RefreshState reads it to choose between
 * showing and hiding. Creating a component does not enter it in the table: that takes a call to
 * AddToCheatComponent.
 */
#include "core/components/cheat_component.h"

#include <map>

#include "engine/reflect/describe.h"

namespace tsr {
namespace {

std::map<int, Ref<CheatComponent>>& AllCheatComponents() {
    static std::map<int, Ref<CheatComponent>> components;
    return components;
}

}  // namespace

TSR_TYPE(CheatComponent, OssaBehaviour) {}

void CheatComponent::SetCheatsEnabled(bool enabled) {
    CheatsEnabled = enabled;
    // Showing an object runs hooks, which may register more.
    for (const auto& [id, component] : std::map(AllCheatComponents())) {
        if (component) {
            // False hides the object instead of destroying it, so enabling cheats later can show
            // it again.
            component->RefreshState(false);
        }
    }
}

void CheatComponent::AddToCheatComponent(CheatComponent& component) {
    AllCheatComponents()[component.InstanceId()] = &component;
}

void CheatComponent::RemoveCheatComponent(const CheatComponent& component) {
    AllCheatComponents().erase(component.InstanceId());
}

void CheatComponent::RefreshState(bool canDestroy) {
    if (CheatsEnabled) {
        Show();
    } else {
        Hide(canDestroy);
    }
}

void CheatComponent::Show() {
    Object().SetActive(true);
}

void CheatComponent::Hide(bool canDestroy) {
    if (canDestroy) {
        Destroy(&Object());
    } else {
        Object().SetActive(false);
    }
}

}  // namespace tsr
