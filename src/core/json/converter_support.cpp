/*
 * Shared steps for converters: unwrapping list types, filling lists, resetting nested options and
 * refusing to write.
 */
#include "core/json/converter_support.h"

#include "engine/base/checked.h"

namespace tsr {

ListShape::ListShape(const ValueType& type) : item(&type) {
    // For a list of lists of Vec2, the loop ends with item at Vec2 and depth at 2.
    for (; item->Kind() == TypeKind::List; ++depth) {
        item = &item->To<ListType>()->Item();
    }
}

void ReadItems(const std::vector<const Json*>& items, const ListType& type, void* list,
               Callback<const Json&, void*> readItem) {
    // The full count goes in first, so a refused size throws before an item is read.
    if (!type.Reset(list, items.size())) {
        throw JsonError("Too many items for a " + ReadableName(type.Id()) + ".");
    }
    for (size_t i = 0; i < items.size(); ++i) {
        type.Append(list, i, [&](void* slot) { readItem(*items[i], slot); });
    }
}

ReadOptions NestedOptions(const ReadOptions& options) {
    ReadOptions nested = options;
    nested.skipNulls = false;
    return nested;
}

void FailWriting(const ValueType& type) {
    throw JsonError("Writing a " + ReadableName(type.Id()) + " is not implemented.");
}

}  // namespace tsr
