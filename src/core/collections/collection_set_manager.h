#pragma once

#include <string>
#include <vector>

#include "core/ids/hstring.h"
#include "engine/base/ordered_set.h"

// Sets for fast tests of membership in content's lists. Each is built at the first request for that very list, and is
// never built again: the list must live as long as the process, and not change.
namespace tsr::CollectionSetManager {

const OrderedSet<std::string>& GoFast(const std::vector<std::string>& list);
const OrderedSet<int>& GoFast(const std::vector<int>& list);
// Of the ids' texts.
const OrderedSet<std::string>& GoFast(const std::vector<HString>& list);

// A temporary's address is soon another list's.
template <class T>
void GoFast(const std::vector<T>&&) = delete;

}  // namespace tsr::CollectionSetManager
