#pragma once

#include <string>
#include <string_view>

#include "core/components/singleton_behaviour.h"

namespace tsr {

// Owns the user id that attribution and the support desk know the player by, and forwards attribution milestones
// once it is known.
class TrackingManager : public SingletonBehaviour<TrackingManager> {
public:
    static constexpr std::string_view kSupportDeskScheme = "support://";

    // Ignored for an empty id.
    void SetTrackingUserID(std::string_view name, std::string_view id);
    // Dropped while the id is unknown.
    void TrackEvent(std::string_view eventId);
    static std::string GetExternalTrackingUserID();
    // The developer command "Send Test Events".
    void SendTestEvents(std::string eventName) { TrackEvent(eventName); }
    // Shows the help article that an address of the support desk names.
    bool OpenThirdPartyURL(std::string_view url);
    // Only iOS asks the player.
    void RequestTrackingAuthorization() {}

    bool IsInitialized() const { return !userId.empty(); }
    const std::string& UserId() const { return userId; }

private:
    std::string userId;
};

}  // namespace tsr
