/*
 * Copies and compares values of any described type by recursion over its table. CopyValue and
 * ValuesEqual switch on the kind and pass compound values to helpers, which reach the parts
 * through the table's virtual calls and come back through the same two functions. Scalars,
 * enumerations and references end the descent. Parts travel as addresses handed to callbacks, so a
 * new item is filled while its container is adding it.
 */
#include "engine/reflect/walk.h"

#include "engine/base/checked.h"
#include "engine/reflect/record_type.h"

namespace tsr::engine {
namespace {

void CopyRecord(const RecordType& type, void* to, const void* from, const CopyOptions& options) {
    for (const Member& member : type.Members()) {
        // A member that can be read but not set keeps the target's own value, though RecordsEqual
        // still compares it.
        if (member.CanGet() && member.CanSet()) {
            member.Inspect(from, [&](const void* source) {
                member.Modify(to, [&](void* target) { CopyValue(member.Type(), target, source, options); });
            });
        }
    }
}

void CopyList(const ListType& type, void* to, const void* from, const CopyOptions& options) {
    type.Reset(to, type.Size(from));
    std::size_t index = 0;
    type.ForEach(from, [&](const void* source) {
        type.Append(to, index++, [&](void* target) { CopyValue(type.Item(), target, source, options); });
    });
}

void CopyMapEntries(const MapType& type, void* to, const void* from, const CopyOptions& options) {
    type.Clear(to);
    type.ForEach(from, [&](const void* key, const void* value) {
        type.Add(
            to, [&](void* target) { CopyValue(type.Key(), target, key, options); },
            [&](void* target) { CopyValue(type.Value(), target, value, options); });
    });
}

void CopyBox(const BoxType& type, void* to, const void* from, const CopyOptions& options) {
    // What has no table cannot be copied: it is a resource, such as a sprite, and is shared.
    const Instance held = type.Get(from);
    // Share refuses unless the box is a shared pointer, so even with shareRecords an optional or a
    // unique_ptr goes on to the deep copy below.
    if ((options.shareRecords || (held && !FindType(*held.type))) && type.Share(to, from)) {
        return;
    }
    if (const BoxType::Content content = type.Open(from); content.address) {
        // Open gives the run-time type, so a pointer to a base gets a new object of the source's
        // subclass, and the subclass's members are copied too.
        CopyValue(*content.type, type.EmplaceAs(to, *content.type), content.address, options);
    } else {
        type.Clear(to);
    }
}

void CopyReference(const ReferenceType& type, void* to, const void* from, const CopyOptions& options) {
    const Instance target = type.Get(from);
    // `remap` is not asked about a null reference. If it returns an empty instance, the copy is
    // cleared.
    if (!type.Set(to, target && options.remap ? options.remap(target) : target)) {
        throw Misuse("A reference was remapped to something that is no " + ReadableName(type.Target()));
    }
}

bool RecordsEqual(const RecordType& type, const void* a, const void* b) {
    bool equal = true;
    for (const Member& member : type.Members()) {
        // Without the test of `equal`, a later match would hide an earlier difference: {1, 2}
        // against {3, 2} would end as true.
        if (equal && member.CanGet()) {
            member.Inspect(a, [&](const void* left) {
                member.Inspect(b, [&](const void* right) { equal = ValuesEqual(member.Type(), left, right); });
            });
        }
    }
    return equal;
}

bool ListsEqual(const ListType& type, const void* a, const void* b) {
    if (type.Size(a) != type.Size(b)) {
        return false;
    }
    // The items of a packed list of flags have no address that outlasts the visit.
    if (type.Is<std::vector<bool>>()) {
        return *static_cast<const std::vector<bool>*>(a) == *static_cast<const std::vector<bool>*>(b);
    }
    // ForEach walks one list at a time, so the addresses from `a` are gathered first and paired up
    // during the visit of `b`. The sizes checked above keep `next` inside `left`.
    std::vector<const void*> left;
    type.ForEach(a, [&](const void* item) { left.push_back(item); });
    bool equal = true;
    auto next = left.begin();
    type.ForEach(b, [&](const void* item) { equal = equal && ValuesEqual(type.Item(), *next++, item); });
    return equal;
}

bool MapsEqual(const MapType& type, const void* a, const void* b) {
    if (type.Size(a) != type.Size(b)) {
        return false;
    }
    std::vector<std::pair<const void*, const void*>> left;
    type.ForEach(a, [&](const void* key, const void* value) { left.emplace_back(key, value); });
    bool equal = true;
    auto next = left.begin();
    type.ForEach(b, [&](const void* key, const void* value) {
        equal = equal && ValuesEqual(type.Key(), next->first, key) && ValuesEqual(type.Value(), next->second, value);
        ++next;
    });
    return equal;
}

bool BoxesEqual(const BoxType& type, const void* a, const void* b) {
    const BoxType::Content left = type.Open(a);
    const BoxType::Content right = type.Open(b);
    // Each type has a single table, so comparing the pointers compares the types. Two empty boxes
    // both have a null type and are equal; an empty and a full one differ before any address is
    // used.
    return left.type == right.type && (!left.type || ValuesEqual(*left.type, left.address, right.address));
}

}  // namespace

void CopyValue(const ValueType& type, void* to, const void* from, const CopyOptions& options) {
    // Lists and maps are emptied before the source is read, so a growing list copied onto itself
    // would lose its items.
    if (to == from) {
        return;
    }
    switch (type.Kind()) {
        case TypeKind::Scalar: return type.To<ScalarType>()->Copy(to, from);
        case TypeKind::Enum: return type.To<EnumType>()->Set(to, type.To<EnumType>()->Get(from));
        case TypeKind::Record: return CopyRecord(*type.To<RecordType>(), to, from, options);
        case TypeKind::List: return CopyList(*type.To<ListType>(), to, from, options);
        case TypeKind::Map: return CopyMapEntries(*type.To<MapType>(), to, from, options);
        case TypeKind::Box: return CopyBox(*type.To<BoxType>(), to, from, options);
        case TypeKind::Reference: return CopyReference(*type.To<ReferenceType>(), to, from, options);
    }
}

bool ValuesEqual(const ValueType& type, const void* a, const void* b) {
    switch (type.Kind()) {
        case TypeKind::Scalar: return type.To<ScalarType>()->Equal(a, b);
        case TypeKind::Enum: return type.To<EnumType>()->Get(a) == type.To<EnumType>()->Get(b);
        case TypeKind::Record: return RecordsEqual(*type.To<RecordType>(), a, b);
        case TypeKind::List: return ListsEqual(*type.To<ListType>(), a, b);
        case TypeKind::Map: return MapsEqual(*type.To<MapType>(), a, b);
        case TypeKind::Box: return BoxesEqual(*type.To<BoxType>(), a, b);
        case TypeKind::Reference: break;
    }
    // Targets are compared by address and not walked, so objects that refer to each other through
    // references do not make the comparison run in circles.
    const ReferenceType& reference = *type.To<ReferenceType>();
    return reference.Get(a).address == reference.Get(b).address;
}

}  // namespace tsr::engine
