#include "services/analytics/analytics_events.h"
#include "services/attribution_manager.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void AnalyticsEvents::OnGameEnded() {
    TSR_UNBUILT();
}

void AttributionManager::AttributionSessionEnd() {
    TSR_UNBUILT();
}

}  // namespace tsr
