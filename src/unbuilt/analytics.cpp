#include "services/analytics/analytics.h"
#include "services/analytics/analytics_events.h"
#include "services/attribution_manager.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void Analytics::ActivateAbility(int, std::string_view, std::string_view) {
    TSR_UNBUILT();
}

void Analytics::ActivateTeamUpAbility(int, bool, std::string_view, std::string_view, int) {
    TSR_UNBUILT();
}

void Analytics::OnTeamAPCharge(int, ColorType, int) {
    TSR_UNBUILT();
}

void Analytics::Start() {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnFirstExperience() {
    TSR_UNBUILT();
}

void AnalyticsEvents::OnGameEnded() {
    TSR_UNBUILT();
}

void AttributionManager::AttributionSessionEnd() {
    TSR_UNBUILT();
}

}  // namespace tsr
