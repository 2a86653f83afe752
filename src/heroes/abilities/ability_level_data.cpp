/*
 * Reads the named values of an ability and keeps them ordered from the longest name to the
 * shortest, both after reading and after copying.
 */
#include "heroes/abilities/ability_level_data.h"

#include <utility>
#include <vector>

#include "core/reflection/copyable_extensions.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/registered_type.h"
#include "engine/text/utf16.h"

namespace tsr {

TSR_TYPE(AbilityLevelData) {
    TSR_FIELD(namedValues).Key("NamedValues");
    TSR_FIELD(namedValueModifiers).Key("NamedValueModifiers");
    TSR_FIELD(namedValueTemplates).Key("NamedValueTemplates");
    type.AfterRead(&AbilityLevelData::PostLoad);
}
// For the hero catalogue's table of them, which only declares the class.
TSR_REGISTER_TYPE(SerializableDictionary<HString, AbilityLevelData*>);

void AbilityLevelData::PostLoad() {
    std::vector<HString> names = namedValues.Keys().ToList();
    // Stable, so names of equal length keep their order from the file.
    StableSortByDescending(names, [](HString name) { return Utf16Length(name.ToString()); });
    // A new table is filled in sorted order, since its order follows insertion: "heal",
    // "damageBonus" and "dmg" become "damageBonus", "heal", "dmg".
    decltype(namedValues) ordered;
    for (const HString name : names) {
        ordered.Overwrite(name, namedValues[name]);
    }
    namedValues = std::move(ordered);
}

void AbilityLevelData::CopyFrom(const AbilityLevelData& other) {
    loaded = other.loaded;
    ICopyableExtensions::PolymorphicCopyFrom(namedValues, other.namedValues);
    ICopyableExtensions::PolymorphicCopyFrom(namedValueModifiers, other.namedValueModifiers);
    namedValueTemplates = other.namedValueTemplates;
    // The copied values may arrive in another order, so they are sorted again.
    PostLoad();
}

}  // namespace tsr
