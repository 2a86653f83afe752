#pragma once

#include <vector>

#include "engine/json/serializer.h"

// What several converters share.
namespace tsr {

// The innermost item of lists nested `depth` deep; a type that is no list is its own, at depth 0.
struct ListShape {
    explicit ListShape(const ValueType& type);

    const ValueType* item;
    int depth = 0;
};

// Fills a list from the items that a converter has picked.
void ReadItems(const std::vector<const Json*>& items, const ListType& type, void* list,
               Callback<const Json&, void*> readItem);

// What a converter reads on its own goes back to the default treatment of null. It is still part of the same
// document, whose references and strictness stay.
ReadOptions NestedOptions(const ReadOptions& options);

// The failure of a converter that only reads.
[[noreturn]] void FailWriting(const ValueType& type);

}  // namespace tsr
