/*
 * Binds the members of RuleModifier to the keys they are read by; the restricted tiles go through
 * an enum converter, as tile type names.
 */
#include "content/records/rule_modifier.h"

#include "content/records/tile_type.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(RuleModifier) {
    TSR_FIELD(behaviorContainerID).Key("HazardBehaviorContainer");
    TSR_FIELD(descriptionToken).Key("DescriptionToken");
    TSR_FIELD(descriptionBoardToken).Key("DescriptionBoardToken");
    TSR_FIELD(restrictedTiles).Key("RestrictedTiles").With(EnumConverter());
}

}  // namespace tsr
