/*
 * Reduces a value to one int by walking it along its type description. `AddValue` calls itself for
 * members, items, keys and boxed content, and all of them feed the same `HashCode` in the order
 * they are visited.
 */
#include "core/reflection/fast_state_hasher.h"

#include "core/ids/hash_code.h"
#include "core/json/json_utility_custom.h"
#include "engine/reflect/record_type.h"

namespace tsr {
namespace {

// In two halves: folded into one, -1 would pass for 0.
void AddBits(HashCode& hash, uint64_t bits) {
    hash.Add(static_cast<uint32_t>(bits));
    hash.Add(static_cast<uint32_t>(bits >> 32));
}

void AddAddress(HashCode& hash, const void* address) {
    AddBits(hash, reinterpret_cast<uintptr_t>(address));
}

void AddValue(HashCode& hash, const ValueType& type, const void* value) {
    if (const ScalarType* scalar = type.To<ScalarType>()) {
        AddBits(hash, scalar->Hash(value));
    } else if (const EnumType* names = type.To<EnumType>()) {
        AddBits(hash, static_cast<uint64_t>(names->Get(value)));
    } else if (const RecordType* record = type.To<RecordType>()) {
        for (const Member& member : record->Members()) {
            // A member that cannot be read is passed over, as is one not marked as hashed.
            if (member.isHashed && member.CanGet()) {
                member.Inspect(value, [&](const void* field) { AddValue(hash, member.Type(), field); });
            }
        }
    } else if (const ListType* list = type.To<ListType>()) {
        // The length goes first to mark where a list ends. Without it, the neighbours [1], [2, 3]
        // and [1, 2], [3] would both feed 1, 2, 3.
        hash.Add(list->Size(value));
        list->ForEach(value, [&](const void* item) { AddValue(hash, list->Item(), item); });
    } else if (const MapType* map = type.To<MapType>()) {
        hash.Add(map->Size(value));
        // Entries are fed in the order the map yields them, so the hash can depend on that order.
        map->ForEach(value, [&](const void* key, const void* item) {
            AddValue(hash, map->Key(), key);
            AddValue(hash, map->Value(), item);
        });
    } else if (const BoxType* box = type.To<BoxType>()) {
        // The class counts too: two subclasses may have the same members.
        const BoxType::Content content = box->Open(value);
        AddAddress(hash, content.type);
        // An empty box adds its type's address and stops there.
        if (content.address) {
            AddValue(hash, *content.type, content.address);
        }
    } else {
        // Whatever gets here is taken for a reference, so a new kind of type needs a branch above.
        // The target is not entered, so changes inside it leave this hash alone.
        AddAddress(hash, type.To<ReferenceType>()->Get(value).address);
    }
}

}  // namespace

int FastStateHasher::GetStateHash(const ValueType& type, const void* value) {
    HashCode hash;
    AddValue(hash, type, value);
    return hash.ToHashCode();
}

void FastStateHasher::Preload(const ValueType& type) {
    JsonUtilityCustom::PrewarmClass(type);
}

}  // namespace tsr
