#pragma once

#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"
#include "core/values/ref_pointer.h"
#include "heroes/abilities/ability_value.h"

namespace tsr {

// The named values of an ability.
class AbilityLevelData {
public:
    const auto& GetNamedValuesTable() const { return namedValues; }
    const auto& GetNamedValueModifiersTable() const { return namedValueModifiers; }
    const auto& GetNamedValueTemplatesTable() const { return namedValueTemplates; }

    // Puts the longest names first, so that in a text "%damage" cannot break "%damageBonus".
    void PostLoad();
    void CopyFrom(const AbilityLevelData& other);

    bool loaded = false;
    SerializableDictionary<HString, RefPointer<AbilityValue>> namedValues;
    SerializableDictionary<HString, RefPointer<AbilityValueModifier>> namedValueModifiers;
    SerializableDictionary<HString, HString> namedValueTemplates;
};

}  // namespace tsr
