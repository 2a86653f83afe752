#include "missions/team_up_manager.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(TeamUpManager, Component) {
    TSR_FIELD(sellPrices);
}

}  // namespace tsr
