#pragma once

#include <string_view>
#include <vector>

#include "engine/reflect/fwd.h"

// Searches among all classes that have a type table, in the order of their declaration.
namespace tsr::Objects {

// Those whose direct base it is.
std::vector<const RecordType*> FindSubClasses(const RecordType& type);
// The class itself and all that derive from it.
std::vector<const RecordType*> FindImplementingClasses(const RecordType& type);
// Those that declare a JSON alias, or whose base does.
std::vector<const RecordType*> FindClassesWithAlias();

// The first class with this alias, in whichever family; null when there is none.
const RecordType* FindTypeFromAlias(std::string_view alias);
// By simple class name; null when there is none.
const RecordType* FindType(std::string_view name);

}  // namespace tsr::Objects
