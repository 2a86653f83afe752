/*
 * Holds one user id and hands it to attribution and the support desk, each only if an instance
 * exists. SetTrackingUserID opens the gate: until it has stored a non-empty id, events are dropped
 * and support addresses are refused.
 */
#include "services/tracking_manager.h"

#include <cctype>
#include "app/commands/debug_command.h"
#include "engine/reflect/describe.h"
#include "services/attribution_manager.h"
#include "services/support_desk_manager.h"

namespace tsr {

TSR_TYPE(TrackingManager, Component) {}

TSR_COMMAND(TrackingManager, SendTestEvents, {DebugCategory::Misc}, Param("eventName"));

void TrackingManager::SetTrackingUserID(std::string_view name, std::string_view id) {
    if (id.empty()) {
        return;
    }
    userId = id;
    if (const Ref<AttributionManager> attribution = AttributionManager::Inst()) {
        attribution->SetCustomerId(userId);
    }
    if (const Ref<SupportDeskManager> desk = SupportDeskManager::Inst()) {
        // The suffix is added for the desk only; attribution gets the plain id.
        desk->SupportDeskSetUserID(name, userId + desk->UserSuffix());
    }
}

void TrackingManager::TrackEvent(std::string_view eventId) {
    if (userId.empty()) {
        return;
    }
    if (const Ref<AttributionManager> attribution = AttributionManager::Inst()) {
        attribution->SendEvent(eventId);
    }
}

std::string TrackingManager::GetExternalTrackingUserID() {
    return AttributionManager::AttributionUID();
}

bool TrackingManager::OpenThirdPartyURL(std::string_view url) {
    if (userId.empty() || !url.starts_with(kSupportDeskScheme)) {
        return false;
    }
    std::string_view faq = url.substr(kSupportDeskScheme.size());
    // Whitespace around the article id is cut off: " 12 " after the scheme becomes "12".
    while (!faq.empty() && std::isspace(static_cast<unsigned char>(faq.front()))) {
        faq.remove_prefix(1);
    }
    while (!faq.empty() && std::isspace(static_cast<unsigned char>(faq.back()))) {
        faq.remove_suffix(1);
    }
    if (const Ref<SupportDeskManager> desk = SupportDeskManager::Inst()) {
        desk->ShowFAQ(faq);
    }
    // True means the address was recognised, even when there is no desk to show it.
    return true;
}

}  // namespace tsr
