#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/sort.h"
#include "engine/reflect/enum.h"

namespace tsr {

// Lists that are built at the first request for an enumeration, which needs its TSR_ENUM.
namespace EnumUtils {

// Ascending, with negative values last, so that a value counted from 0 is its own index.
template <class T>
const std::vector<T>& GetValuesNonAlloc() {
    static const std::vector<T> enumValues = [] {
        std::vector<T> values = EnumValues<T>();
        StableSortBy(values, [](T value) { return static_cast<uint64_t>(value); });
        return values;
    }();
    return enumValues;
}

// The names, in the same order.
template <class T>
const std::vector<std::string>& GetValuesAsStringsNonAlloc() {
    static const std::vector<std::string> enumValuesString = [] {
        std::vector<std::string> names;
        for (const T value : GetValuesNonAlloc<T>()) {
            names.push_back(EnumName(value));
        }
        return names;
    }();
    return enumValuesString;
}

}  // namespace EnumUtils

namespace EnumExtension {

// Every name is followed by ", ", the last one too.
template <class T>
std::string AsString(const std::vector<T>& enums) {
    std::string text;
    for (const T value : enums) {
        text += EnumName(value) + ", ";
    }
    return text;
}

}  // namespace EnumExtension
}  // namespace tsr
