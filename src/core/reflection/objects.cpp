/*
 * Answers questions about classes by filtering the full list of type tables. Each filtered search
 * starts from a fresh list and visits every class; only the search by name goes straight to
 * `RecordType::Find`.
 */
#include "core/reflection/objects.h"

#include <algorithm>

#include "engine/reflect/record_type.h"

namespace tsr::Objects {
namespace {

std::vector<const RecordType*> ClassesWhere(auto passes) {
    std::vector<const RecordType*> classes = RecordType::All();
    // Erasing keeps the order of the rest, which decides the class that `FindTypeFromAlias`
    // returns.
    std::erase_if(classes, [&](const RecordType* type) { return !passes(*type); });
    return classes;
}

bool CarriesAlias(const RecordType& type) {
    // Climbs until a class has an alias or there is no further base.
    return !type.Aliases().empty() || (type.Base() && CarriesAlias(*type.Base()));
}

}  // namespace

std::vector<const RecordType*> FindSubClasses(const RecordType& type) {
    return ClassesWhere([&](const RecordType& each) { return each.Base() == &type; });
}

std::vector<const RecordType*> FindImplementingClasses(const RecordType& type) {
    return ClassesWhere([&](const RecordType& each) { return each.IsA(type); });
}

std::vector<const RecordType*> FindClassesWithAlias() {
    return ClassesWhere(CarriesAlias);
}

const RecordType* FindTypeFromAlias(std::string_view alias) {
    // Looks at each class's own aliases only, so a subclass is not found through its base's alias.
    const auto found =
        ClassesWhere([&](const RecordType& each) { return std::ranges::count(each.Aliases(), alias) > 0; });
    return found.empty() ? nullptr : found.front();
}

const RecordType* FindType(std::string_view name) {
    return RecordType::Find(name);
}

}  // namespace tsr::Objects
