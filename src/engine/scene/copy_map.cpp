/*
 * Builds a deep copy in stages: first the tree of objects, then their components, then the
 * members, so that every possible target of a reference exists before references are copied. The
 * map from original to copy, filled by the first two stages, redirects references inside the tree.
 * The copy grows among the prototypes and moves to its real place once it is complete.
 */
#include "engine/scene/copy_map.h"

#include "engine/base/log.h"
#include "engine/reflect/record_type.h"
#include "engine/reflect/walk.h"
#include "engine/scene/messages.h"
#include "engine/scene/world.h"

namespace tsr::engine {
namespace {

// An object is its own Object(), which tells it from a component. The address of the whole
// instance is the key of the map, so lookups have to go through here.
Instance InstanceOf(const SceneItem& item) {
    return &item == &item.Object() ? Instance::Of(&item.Object()) : Instance::Of(static_cast<const Component*>(&item));
}

}  // namespace

CopyMap::CopyMap(const SceneObject& original, Transform* parent, Keep keep) {
    if (parent && !parent->GetWatch().IsAlive()) {
        ThrowMisuse("a copy cannot be put under a destroyed object");
    }
    // Among the prototypes no hook runs, and a copy that goes inside its own original is not copied again.
    SceneObject& root = CopyTree(original, nullptr);
    try {
        CopyComponents();
        CopyMembers();
    } catch (...) {
        // Takes the half-built tree away, with whatever components were already attached, before
        // the error goes on to the caller.
        DestroyImmediate(&root);
        throw;
    }
    World& world = World::Get();
    world.Move(root.transform, parent, &world.SceneForNewRoots());
    // Has to follow the move, because the same world pose means another local placement under
    // another parent.
    if (keep == Keep::World) {
        root.transform.SetWorldPose(original.transform.WorldPose());
    }
    // Hooks can run from here on, so members, parent and pose must be final by now.
    world.RefreshActive(root);
    world.NotifyChildrenChanged(parent);
}

SceneItem* CopyMap::Find(const SceneItem* item) const {
    const auto place = item ? copies.find(InstanceOf(*item).address) : copies.end();
    return place == copies.end() ? const_cast<SceneItem*>(item) : place->second;
}

SceneObject& CopyMap::CopyTree(const SceneObject& original, Transform* parent) {
    World& world = World::Get();
    SceneObject& copy = world.NewObject(original.name, parent, &world.Prototypes());
    copy.tag = original.tag;
    copy.activeSelf = original.activeSelf;
    copy.transform.CopyPlacement(original.transform);
    objects.emplace_back(&original, &copy);
    copies[&original] = &copy;
    // The transform comes with its object and not from CopyComponents, so it is entered here;
    // otherwise a reference to it would still lead to the original.
    copies[&original.transform] = &copy.transform;
    for (const Transform* child : original.transform.children) {
        CopyTree(child->Object(), &copy.transform);
    }
    return copy;
}

void CopyMap::CopyComponents() {
    for (const auto& [originalObject, object] : objects) {
        for (const auto& original : originalObject->components) {
            const Instance whole = Instance::Of(original.get());
            std::unique_ptr<Component> copy;
            if (original->makeAnother) {
                copy = original->makeAnother();
            } else if (const RecordType* table = whole.Record(); table && table->CanCreate()) {
                copy = table->CreateAs<Component>();
            } else {
                ThrowMisuse(fmt::format("{} has no default constructor to copy it with", ReadableName(*whole.type)));
            }
            copy->enabled = original->enabled;
            copies[whole.address] = copy.get();
            // Noted before the next line moves the pointer away; the object owns the component
            // from then on.
            components.emplace_back(original.get(), copy.get());
            object->Attach(std::move(copy), original->makeAnother);
        }
    }
}

void CopyMap::CopyMembers() const {
    // A reference to a child of the original becomes one to the child's copy, while a reference to
    // something outside the tree is kept as it is.
    const CopyOptions options{.remap = [this](Instance target) {
        const auto place = copies.find(target.address);
        return place == copies.end() ? target : InstanceOf(*place->second);
    }};
    for (const auto& [original, copy] : components) {
        const RecordType& table = NearestTable(*original);
        CopyValue(table, Instance::Of(copy).As(table.Id()), Instance::Of(original).As(table.Id()), options);
    }
    // A separate pass, so that OnCopied finds the members of the other copied components filled in
    // too.
    for (const auto& [original, copy] : components) {
        copy->OnCopied(*original, *this);
    }
}

SceneObject& Instantiate(const SceneObject& original, Transform* parent, Keep keep) {
    return *CopyMap(original, parent, keep).CopyOf(&original);
}

Component& detail::InstantiateComponent(const Component& original, Transform* parent, Keep keep) {
    // Copies the whole object that holds the component, with its children, and answers the
    // component's counterpart.
    return *CopyMap(original.Object(), parent, keep).CopyOf(&original);
}

}  // namespace tsr::engine
