#pragma once

#include <vector>

#include "core/ids/hstring.h"

namespace tsr {

// A number of an ability, by XP level. One that lists no levels follows a template curve, scaled by its base value.
class AbilityValue {
public:
    virtual ~AbilityValue() = default;

    virtual bool IsIntValue() const { return false; }
    virtual bool IsFloatValue() const { return false; }
    // Levels count from 1, and those past the list read its last entry. A list of one entry is never scaled.
    virtual bool GetValueAsIntAtLevel(int /*level*/, int& /*value*/, float /*downLevelScale*/) const { return false; }
    virtual bool GetValueAsFloatAtLevel(int /*level*/, float& /*value*/, float /*downLevelScale*/) const {
        return false;
    }
    virtual bool HasDefinedValues() const { return false; }
    virtual bool PolymorphicCopyFrom(const AbilityValue& other);

    float GetBaseValue() const { return baseValue; }

    HString type;
    float baseValue = 1;
};

// A whole number. Its entries are truncated as they are read.
class AbilityValueInt final : public AbilityValue {
public:
    bool IsIntValue() const override { return true; }
    bool GetValueAsIntAtLevel(int level, int& value, float downLevelScale) const override;
    bool HasDefinedValues() const override { return !valueAtLevel.empty(); }
    bool PolymorphicCopyFrom(const AbilityValue& other) override;

    int GetDisplayMultiplier() const { return displayMultiplier; }
    int GetDisplayDivisor() const { return displayDivisor; }

    std::vector<float> valueAtLevel;
    int displayMultiplier = 1;
    int displayDivisor = 1;
};

// A fraction.
class AbilityValueFloat final : public AbilityValue {
public:
    bool IsFloatValue() const override { return true; }
    bool GetValueAsFloatAtLevel(int level, float& value, float downLevelScale) const override;
    bool HasDefinedValues() const override { return !valueAtLevel.empty(); }
    bool PolymorphicCopyFrom(const AbilityValue& other) override;

    int GetDisplayDecimalPlaces() const { return displayDecimalPlaces; }
    float GetDisplayMultiplier() const { return displayMultiplier; }

    std::vector<float> valueAtLevel;
    int displayDecimalPlaces = 0;
    float displayMultiplier = 1;
};

// What an ability's upgrade level does to one of its numbers.
class AbilityValueModifier {
public:
    virtual ~AbilityValueModifier() = default;

    // The index counts from 0; one past the list reads its last entry.
    virtual bool ModifyValueAtLevel(int /*upgradeIndex*/, float /*value*/, float& /*modified*/) const { return false; }
    virtual bool PolymorphicCopyFrom(const AbilityValueModifier& other) { return type == other.type; }

    HString type;
};

// Adds to the number.
class AbilityValueModifierInt final : public AbilityValueModifier {
public:
    bool ModifyValueAtLevel(int upgradeIndex, float value, float& modified) const override;
    bool PolymorphicCopyFrom(const AbilityValueModifier& other) override;

    std::vector<int> valueAtLevel;
};

// Multiplies the number.
class AbilityValueModifierMultiplier final : public AbilityValueModifier {
public:
    bool ModifyValueAtLevel(int upgradeIndex, float value, float& modified) const override;
    bool PolymorphicCopyFrom(const AbilityValueModifier& other) override;

    std::vector<float> valueAtLevel;
};

}  // namespace tsr
