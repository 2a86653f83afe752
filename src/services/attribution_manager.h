#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/components/singleton_behaviour.h"
#include "engine/base/ordered_map.h"
#include "services/attribution_service.h"

namespace tsr {

// Wraps the service that tells which campaign or link brought the player. It starts once the player has accepted the
// data-protection consent and the player's id is known, sends the attribution events, and passes the links that the
// service finds to the deep link manager.
class AttributionManager : public SingletonBehaviour<AttributionManager> {
public:
    static constexpr std::string_view ksEventLaunch = "attr_app_open";
    static constexpr std::string_view ksEventSessionStart = "attr_session_start";
    static constexpr std::string_view ksEventSessionEnd = "attr_session_end";
    static constexpr std::string_view ksAttributeNameCampaign = "campaign";
    static constexpr std::string_view ksAttributeNameMediaSource = "media_source";
    static constexpr std::string_view eventParamIsDevBuild = "attr_is_dev_build";
    static constexpr std::string_view kLinkPrefix = "tessoran://";

    // The values of an event that has none.
    static inline const OrderedMap<std::string, std::string> emptyEventValues;

    // The live manager's own device id from the service, or empty.
    static std::string AttributionUID();

    bool initialized() const { return isInitialized; }
    void initialized(bool value) { isInitialized = value; }
    bool isDebug() const { return false; }
    bool HasFinishedStart() const { return hasFinishedStart; }

    void SetCustomerId(const std::string& id);
    const std::string& GetCustomerID() const { return currentUserId; }
    // Dropped, not kept, until the service has started.
    void SendEvent(std::string_view name, const OrderedMap<std::string, std::string>* values = nullptr);
    void AttributionSessionStart();
    void AttributionSessionEnd();

    // The service's answers.
    void onConversionDataSuccess(std::string_view json);
    void onAppOpenAttribution(std::string_view json);
    void onConversionDataFail(std::string_view error);
    void onAppOpenAttributionFailure(std::string_view error);
    void AttributionOnRequestResponse(int statusCode);
    void OnDeepLink(const AttributionDeepLink* link);

    // A setting: the key of the attribution setting "attributionDevKey".
    std::string devKey;
    std::string iosAppId = "1554371091";
    std::string deepLinkCampaignScheme = "tessoran";

    std::string currentUserId;
    std::string AdvertisementID;  // Empty until known.
    std::string campaignName = "NONE";
    std::string mediaSource = "UNKNOWN";

private:
    void OnCreate() override;
    void OnStart() override;
    Routine StartListening();
    Routine Initialize();
    Task<void> StartAttribution();
    Task<void> SetAttributionUId();
    Routine Send(std::string name, OrderedMap<std::string, std::string> values);
    void OnInstallData(std::string_view json, std::string_view tag);
    void OnSessionReady();

    std::string _AttributionUID;
    bool hasFinishedStart = false;
    bool initializing = false;
    bool isInitialized = false;
    bool sessionReady = false;
    std::optional<double> sessionStopwatch;  // The real time at which the attribution session opened.
};

}  // namespace tsr
