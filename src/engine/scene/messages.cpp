/*
 * Calls component methods by name, using the type tables of the reflection system. The senders
 * differ only in the components they collect; Deliver then goes through that list, skips receivers
 * that are dead or inactive by then, and hands the rest to CallMethod. NearestTable decides which
 * table speaks for a component and remembers the answer per class.
 */
#include "engine/scene/messages.h"

#include <typeindex>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/reflect/record_type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace tsr::engine {
namespace {

// The list is complete before the first call, so components added by a receiver are not reached. A
// receiver counts before its method runs, so one that throws is still counted.
int Deliver(const std::vector<Component*>& candidates, std::string_view name, std::span<const Arg> arguments) {
    int received = 0;
    for (Component* component : candidates) {
        // An earlier receiver may have destroyed or hidden this one.
        if (!component->GetWatch().IsAlive() || !component->Object().ActiveInHierarchy()) {
            continue;
        }
        if (NearestTable(*component).FindMethod(name)) {
            ++received;
            Guarded(name, [&] { CallMethod(*component, name, arguments); });
        }
    }
    return received;
}

const RecordType& SearchBases(Instance component) {
    const RecordType* nearest = RecordType::Find(typeid(Component));
    for (const RecordType* table : RecordType::All()) {
        // One pass in any order finds the deepest table of a chain: a table replaces the current
        // one only if it derives from it. Component itself needs a table, as the starting point.
        if (component.As(table->Id()) && table->IsA(*nearest)) {
            nearest = table;
        }
    }
    return *nearest;
}

}  // namespace

int SendMessage(const SceneItem& target, std::string_view method, std::initializer_list<Arg> arguments) {
    return Deliver(target.GetComponents<Component>(), method, arguments);
}

int SendMessageUpward(const SceneItem& target, std::string_view method, std::initializer_list<Arg> arguments) {
    return Deliver(target.GetComponentsInParent<Component>(), method, arguments);
}

int BroadcastMessage(const SceneItem& target, std::string_view method, std::initializer_list<Arg> arguments) {
    return Deliver(target.GetComponentsInChildren<Component>(), method, arguments);
}

Component* FindReceiver(const SceneObject& object, std::string_view method) {
    for (Component* component : object.GetComponentsInParent<Component>(Inactive::Include)) {
        if (NearestTable(*component).FindMethod(method)) {
            return component;
        }
    }
    return nullptr;
}

bool CallMethod(Component& receiver, std::string_view method, std::span<const Arg> arguments) {
    const RecordType& table = NearestTable(receiver);
    const Method* found = table.FindMethod(method);
    if (found) {
        // The table may belong to a base class, so the pointer is first converted to that part of
        // the object.
        found->Invoke(Instance::Of(&receiver).As(table.Id()), arguments);
    }
    return found;
}

void RepeatCreation(SceneObject& object, bool andStart) {
    World::Get().RepeatCreation(object, andStart);
}

const RecordType& NearestTable(const Component& component) {
    static auto& known = *new std::unordered_map<std::type_index, const RecordType*>;
    // A class met for the first time gets a null slot here, filled below through the reference.
    const RecordType*& table = known[typeid(component)];
    if (!table) {
        const Instance whole = Instance::Of(&component);
        table = whole.Record() ? whole.Record() : &SearchBases(whole);
    }
    return *table;
}

}  // namespace tsr::engine
