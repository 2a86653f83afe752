#include "services/analytics/analytics.h"
#include "services/analytics/analytics_events.h"
#include "services/attribution_manager.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void Analytics::OnTeamAPCharge(int, ColorType, int) {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnGameEnded() {
    TSR_UNBUILT();
}

void AttributionManager::AttributionSessionEnd() {
    TSR_UNBUILT();
}

}  // namespace tsr
