/*
 * Applies a comparison that is chosen as data to two values of one type.
 */
#pragma once

#include "engine/base/log.h"

namespace tsr {

// How content compares a value with a threshold.
enum class CompareType { GreaterThan, GreaterThanOrEqualTo, Equals, NotEquals, LessThan, LessThanOrEqualTo };

namespace CompareTypeExtension {

// T needs all six operators, as every case is compiled. The value goes left and the threshold
// right: LessThan with 3 and 5 is true.
template <class T>
bool Compare(CompareType type, const T& left, const T& right) {
    switch (type) {
        case CompareType::GreaterThan: return left > right;
        case CompareType::GreaterThanOrEqualTo: return left >= right;
        case CompareType::Equals: return left == right;
        case CompareType::NotEquals: return left != right;
        case CompareType::LessThan: return left < right;
        case CompareType::LessThanOrEqualTo: return left <= right;
    }
    // Reached only by a number outside the enumeration, which counts as not met.
    Log::Error("CompareTypeUtil: Unknown CompareType");
    return false;
}

}  // namespace CompareTypeExtension

}  // namespace tsr
