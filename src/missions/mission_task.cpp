#include "missions/mission_task.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(MissionTask) {
    TSR_FIELD(taskID).Key("ID");
    TSR_FIELD(desc).Key("Desc");
    TSR_FIELD(hideableWhenCompleted).Key("HideableWhenCompleted");
}

}  // namespace tsr
