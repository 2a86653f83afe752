/*
 * Ties the fields of a damage modifier to their keys in the data; modifierValue has no key,
 * because it is filled in at look-up and not written in a file.
 */
#include "heroes/abilities/target_damage_modifier.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(TargetDamageModifier) {
    TSR_FIELD(includeTargetTypes).Key("IncludeTargetTypes");
    TSR_FIELD(excludeTargetTypes).Key("ExcludeTargetTypes");
    TSR_FIELD(onlyApplyToNonHazardDamage).Key("OnlyApplyToNonHazardDamage");
    TSR_FIELD(modifierValueName).Key("ModifierValueName");
    TSR_FIELD(minDamageOverride).Key("MinDamageOverride");
    TSR_FIELD(actAsShield).Key("ActAsShield");
    TSR_FIELD(actAsBlade).Key("ActAsBlade");
}

}  // namespace tsr
