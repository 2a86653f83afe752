#include "missions/team_select_item_context.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(TeamSelectItemContext, Component) {}

}  // namespace tsr
