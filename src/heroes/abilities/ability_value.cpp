/*
 * Reads an ability's numbers from data and works them out by level or upgrade index. Values and
 * modifiers are polymorphic records that share one rule: an index past the end of the list reads
 * its last entry, and an empty list makes the call return false with the output untouched.
 */
#include "heroes/abilities/ability_value.h"

#include <algorithm>
#include <vector>

#include "engine/base/checked.h"
#include "engine/base/math.h"
#include "engine/reflect/describe.h"

namespace tsr {

namespace {

// The last entry stands for all further ones.
template <class T>
T EntryAt(const std::vector<T>& entries, int index) {
    // The list must not be empty, which the callers check first. With entries 5, 8, 12 and index
    // 7, the smaller of 7 and 2 is taken, which gives 12.
    return At(entries, std::min(index, Count(entries) - 1));
}

// Copies only if both the C++ class and the type name agree. Otherwise the record stays as it was
// and the caller has to replace it.
template <class Record, class Base>
bool CopyIfSameType(Record& record, const Base& other) {
    const auto* source = As<Record>(&other);
    if (!source || source->type != record.type) {
        return false;
    }
    record = *source;
    return true;
}

}  // namespace

TSR_TYPE(AbilityValue) {
    type.Polymorphic();
    TSR_FIELD(type).Key("Type");
    TSR_FIELD(baseValue).Key("BaseValue");
}

TSR_TYPE(AbilityValueInt, AbilityValue) {
    TSR_FIELD(valueAtLevel).Key("ValueAtLevel");
    TSR_FIELD(displayMultiplier).Key("DisplayMultiplier");
    TSR_FIELD(displayDivisor).Key("DisplayDivisor");
}

TSR_TYPE(AbilityValueFloat, AbilityValue) {
    TSR_FIELD(valueAtLevel).Key("ValueAtLevel");
    TSR_FIELD(displayDecimalPlaces).Key("DisplayDecimalPlaces");
    TSR_FIELD(displayMultiplier).Key("DisplayMultiplier");
}

TSR_TYPE(AbilityValueModifier) {
    type.Polymorphic();
    TSR_FIELD(type).Key("Type");
}

TSR_TYPE(AbilityValueModifierInt, AbilityValueModifier) {
    TSR_FIELD(valueAtLevel).Key("ValueAtUpgradeLevel");
}

TSR_TYPE(AbilityValueModifierMultiplier, AbilityValueModifier) {
    TSR_FIELD(valueAtLevel).Key("ValueAtUpgradeLevel");
}

bool AbilityValueInt::GetValueAsIntAtLevel(int level, int& value, float downLevelScale) const {
    if (level <= 0 || valueAtLevel.empty()) {
        return false;
    }
    value = TruncateToInt(EntryAt(valueAtLevel, level - 1));
    if (valueAtLevel.size() > 1) {
        // Truncated a second time, after the entry itself: 2.9 at a scale of 0.7 becomes 2, then
        // 1.4, then 1. Scaling before truncating would give 2.
        value = TruncateToInt(static_cast<float>(value) * downLevelScale);
    }
    return true;
}

bool AbilityValueFloat::GetValueAsFloatAtLevel(int level, float& value, float downLevelScale) const {
    if (level <= 0 || valueAtLevel.empty()) {
        return false;
    }
    // No truncation here, so fractions survive the scaling.
    value = EntryAt(valueAtLevel, level - 1) * (valueAtLevel.size() > 1 ? downLevelScale : 1);
    return true;
}

bool AbilityValueModifierInt::ModifyValueAtLevel(int upgradeIndex, float value, float& modified) const {
    if (valueAtLevel.empty()) {
        return false;
    }
    // With entries 0 and 5, index 3 reads 5, so a value of 20 becomes 25.
    modified = static_cast<float>(EntryAt(valueAtLevel, upgradeIndex)) + value;
    return true;
}

bool AbilityValueModifierMultiplier::ModifyValueAtLevel(int upgradeIndex, float value, float& modified) const {
    if (valueAtLevel.empty()) {
        return false;
    }
    modified = EntryAt(valueAtLevel, upgradeIndex) * value;
    return true;
}

bool AbilityValue::PolymorphicCopyFrom(const AbilityValue& other) {
    return CopyIfSameType(*this, other);
}

bool AbilityValueInt::PolymorphicCopyFrom(const AbilityValue& other) {
    return CopyIfSameType(*this, other);
}

bool AbilityValueFloat::PolymorphicCopyFrom(const AbilityValue& other) {
    return CopyIfSameType(*this, other);
}

bool AbilityValueModifierInt::PolymorphicCopyFrom(const AbilityValueModifier& other) {
    return CopyIfSameType(*this, other);
}

bool AbilityValueModifierMultiplier::PolymorphicCopyFrom(const AbilityValueModifier& other) {
    return CopyIfSameType(*this, other);
}

}  // namespace tsr
