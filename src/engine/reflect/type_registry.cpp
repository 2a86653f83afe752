#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/base/checked.h"
#include "engine/reflect/record_type.h"
#include "engine/reflect/value_type.h"

namespace tsr::engine {
namespace {

// Announced but not yet indexed, newest first.
constinit const TypeRegistration* announced = nullptr;

}  // namespace

// Every declared type, indexed when the first one is asked for. The program is one image, so the address of a
// type_info tells types apart, also those of equal name in different unnamed namespaces.
class TypeRegistry {
public:
    template <class Query>
    static auto Ask(Query query) {
        TypeRegistry& registry = Shared();
        const std::scoped_lock lock(registry.mutex);
        registry.IndexAnnounced();
        return query(registry);
    }

    std::unordered_map<const std::type_info*, const ValueType*> byId;
    std::unordered_map<std::string_view, const RecordType*> byName;
    std::vector<const RecordType*> records;

private:
    // Never destroyed: a worker may still be reading a record while the program ends.
    static TypeRegistry& Shared() {
        static TypeRegistry& registry = *new TypeRegistry;
        return registry;
    }

    void IndexAnnounced() {
        std::vector<const ValueType*> types;
        for (; announced; announced = announced->next) {
            types.push_back(&announced->type);
        }
        for (; !types.empty(); types.pop_back()) {
            const bool isNew = byId.emplace(&types.back()->Id(), types.back()).second;
            if (const RecordType* record = types.back()->To<RecordType>(); record && isNew) {
                byName.emplace(record->Name(), record);
                records.push_back(record);
            }
        }
    }

    std::mutex mutex;
};

TypeRegistration::TypeRegistration(const ValueType& type) : type(type), next(announced) {
    announced = this;
}

const ValueType* FindType(const std::type_info& id) {
    return TypeRegistry::Ask([&](const TypeRegistry& registry) {
        const auto found = registry.byId.find(&id);
        return found == registry.byId.end() ? nullptr : found->second;
    });
}

const ValueType& RequireType(const std::type_info& id) {
    const ValueType* type = FindType(id);
    if (!type) {
        throw Misuse("The type " + ReadableName(id) + " has no TSR_TYPE or TSR_SCALAR");
    }
    return *type;
}

const RecordType* RecordType::Find(const std::type_info& id) {
    const ValueType* type = FindType(id);
    return type ? type->To<RecordType>() : nullptr;
}

const RecordType* RecordType::Find(std::string_view name) {
    return TypeRegistry::Ask([&](const TypeRegistry& registry) {
        const auto found = registry.byName.find(name);
        return found == registry.byName.end() ? nullptr : found->second;
    });
}

std::vector<const RecordType*> RecordType::All() {
    return TypeRegistry::Ask([](const TypeRegistry& registry) { return registry.records; });
}

}  // namespace tsr::engine
