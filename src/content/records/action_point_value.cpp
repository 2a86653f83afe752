/*
 * Describes an AP amount for reflection, with converters for its colour and team.
 */
#include "content/records/action_point_value.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(ActionPointValue) {
    TSR_FIELD(colorType).With(EnumConverter());
    TSR_FIELD(colorAmount);
    TSR_FIELD(team).With(EnumConverter());
}

}  // namespace tsr
