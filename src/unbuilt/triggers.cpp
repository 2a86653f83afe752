#include "triggers/global_event_static_subscriber.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void GlobalEventStaticSubscriber::Init() {
    TSR_UNBUILT();
}

}  // namespace tsr
