/*
 * Runs the attribution service through its start-up, sends events to it and takes in its answers.
 * OnStart registers the deep link listener, and the first SetCustomerId starts Initialize, which
 * waits for that listener, for consent and for the service's session before it sets isInitialized.
 * Until then SendEvent drops what it is given. Install data fills in the campaign and media
 * source, and found deep links go on to PlayerData, DeepLinkManager and the analytics events.
 */
#include "services/attribution_manager.h"

#include "engine/base/log.h"
#include "engine/files/settings.h"
#include "engine/json/json.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "engine/routines/wait.h"
#include "engine/scene/clock.h"
#include "net/game_client.h"
#include "platform/platform_manager.h"
#include "save/player_data.h"
#include "services/analytics/analytics_events.h"
#include "services/deep_links/deep_link_manager.h"

namespace tsr {

// devKey is not among the described fields; OnCreate reads it from the settings.
TSR_TYPE(AttributionManager, Component) {
    TSR_FIELD(iosAppId);
    TSR_FIELD(deepLinkCampaignScheme);
}

namespace {

// Makes the text for SendEvent's log line. A null pointer gives "null", while an empty map gives
// an empty JSON object.
std::string CompactJson(const OrderedMap<std::string, std::string>* values) {
    if (!values) {
        return "null";
    }
    std::vector<JsonMember> members;
    for (const auto& [key, value] : *values) {
        members.emplace_back(key, Json(value));
    }
    return Json::Object(std::move(members)).Dump();
}

}  // namespace

std::string AttributionManager::AttributionUID() {
    const Ref<AttributionManager> manager = Inst();
    return manager ? manager->_AttributionUID : std::string();
}

void AttributionManager::OnCreate() {
    _inst = this;
    // The developer key is a setting, not a part of the source.
    devKey = Settings::GetString("attributionDevKey");
}

void AttributionManager::OnStart() {
    StartRoutine(StartListening());
}

Routine AttributionManager::StartListening() {
    co_await IAttributionService::Get().RegisterDeepLinkListener(this);
    // Set only after the listener is registered, because Initialize waits for this flag before it
    // touches the service.
    hasFinishedStart = true;
}

// The id is stored first, since Initialize reads it from currentUserId. A running service is told
// at once; if nothing has begun, the start-up begins; and while Initialize is under way the id is
// only stored, and the routine hands over the one it finds once the session is ready.
void AttributionManager::SetCustomerId(const std::string& id) {
    IAttributionService::Get().Log("SetCustomerId", id);
    currentUserId = id;
    if (isInitialized) {
        IAttributionService::Get().SetCustomerUserId(id);
    } else if (!initializing) {
        StartRoutine(Initialize());
    }
}

Routine AttributionManager::Initialize() {
    if (initializing || isInitialized) {
        co_return;
    }
    _AttributionUID.clear();
    // Set before the first wait, so a second call that comes while this one is suspended ends at
    // the check above.
    initializing = true;
    co_await WaitUntil([this] { return hasFinishedStart; });
    IAttributionService& service = IAttributionService::Get();
    // Cleared before the handler is added, so that a signal arriving right after is not wiped out.
    sessionReady = false;
    service.onSessionReady.Add({this, &AttributionManager::OnSessionReady});
    // Holds the service back until the player has accepted the consent and an id is known. The
    // platform manager is looked up anew on each check, so it may also appear late.
    co_await WaitUntil([this] {
        const Ref<PlatformManager> platform = PlatformManager::Inst();
        return platform && platform->GetGDPRAccepted() && !currentUserId.empty();
    });
    co_await service.Initialize(devKey, iosAppId, this);
    co_await service.SetDebugLogging(false);
    co_await service.RegisterSessionReadyListener();
    co_await WaitUntil([this] { return sessionReady; });
    service.CollectAndroidId();
    service.SetCustomerUserId(currentUserId);
    co_await StartAttribution();
    co_await SetAttributionUId();
    // Must come before the launch event, which SendEvent would otherwise drop.
    isInitialized = true;
    SendEvent(ksEventLaunch);
    // Asked for last, so that a slow answer does not hold up the launch event.
    const std::string advertisingId = co_await service.RequestAdvertisingId();
    AdvertisementID = advertisingId;
}

// A failure is logged and does not leave this task, so Initialize carries on with its next step.
Task<void> AttributionManager::StartAttribution() {
    try {
        co_await IAttributionService::Get().Start();
    } catch (const std::exception& failure) {
        Log::Error("Attribution Session Failed: {}", failure.what());
    }
}

Task<void> AttributionManager::SetAttributionUId() {
    try {
        // If this throws, the id stays empty, as Initialize left it.
        _AttributionUID = co_await IAttributionService::Get().GetDeviceId();
    } catch (const std::exception& failure) {
        Log::Error("Unable to get Attribution UID: {}", failure.what());
    }
}

void AttributionManager::OnSessionReady() {
    sessionReady = true;
    // The handler removes itself, so it serves one signal. The object and method given here must
    // match those that Initialize added.
    IAttributionService::Get().onSessionReady.Remove({this, &AttributionManager::OnSessionReady});
}

void AttributionManager::SendEvent(std::string_view name, const OrderedMap<std::string, std::string>* values) {
    if (!isInitialized) {
        return;
    }
    Log::Info("[Attribution.SendEvent][{}] {}", name, CompactJson(values));
    // Send takes the name and the values by value, since the routine may outlive the caller's
    // string view and local map, such as those of AttributionSessionStart.
    StartRoutine(Send(std::string(name), values ? *values : emptyEventValues));
}

Routine AttributionManager::Send(std::string name, OrderedMap<std::string, std::string> values) {
    try {
        co_await IAttributionService::Get().LogEvent(std::move(name), std::move(values));
    } catch (const std::exception& failure) {
        Log::Error("[Attribution] Error logging event: {}", failure.what());
    }
}

void AttributionManager::AttributionSessionStart() {
    sessionStopwatch = Clock::PreciseRealTime();
    const OrderedMap<std::string, std::string> values{{"attr_session_id", GameClient::GetSessionID()}};
    SendEvent(ksEventSessionStart, &values);
}

// Does nothing without a start before it. Clearing the stopwatch at the end means a second call
// sends no second event. A session of 1.5 seconds is reported as "1500000".
void AttributionManager::AttributionSessionEnd() {
    if (!sessionStopwatch) {
        return;
    }
    // Whole microseconds, truncated.
    const auto microseconds = static_cast<int64_t>((Clock::PreciseRealTime() - *sessionStopwatch) * 1'000'000.0);
    const OrderedMap<std::string, std::string> values{{"attr_session_id", GameClient::GetSessionID()},
                                                      {"attr_session_duration", std::to_string(microseconds)}};
    SendEvent(ksEventSessionEnd, &values);
    sessionStopwatch.reset();
}

void AttributionManager::onConversionDataSuccess(std::string_view json) {
    OnInstallData(json, "didReceiveConversionData");
}

void AttributionManager::onAppOpenAttribution(std::string_view json) {
    OnInstallData(json, "onAppOpenAttribution");
}

// Shared by both kinds of install data; the tag only marks the log lines. Text that is no JSON
// object is ignored, and a missing key leaves the earlier campaign or source in place.
void AttributionManager::OnInstallData(std::string_view json, std::string_view tag) {
    IAttributionService& service = IAttributionService::Get();
    service.Log(tag, json);
    const std::optional<Json> data = Json::TryParse(json);
    if (!data || !data->IsObject()) {
        return;
    }
    if (const Json* campaign = data->Find(ksAttributeNameCampaign)) {
        campaignName = campaign->AsText();
        service.Log(tag, "Campaign Name: " + campaignName);
    }
    if (const Json* source = data->Find(ksAttributeNameMediaSource)) {
        mediaSource = source->AsText();
        service.Log(tag, "Media Source: " + mediaSource);
    }
}

void AttributionManager::onConversionDataFail(std::string_view error) {
    IAttributionService::Get().Log("didReceiveConversionDataWithError", error);
}

void AttributionManager::onAppOpenAttributionFailure(std::string_view error) {
    IAttributionService::Get().Log("onAppOpenAttributionFailure", error);
}

void AttributionManager::AttributionOnRequestResponse(int statusCode) {
    IAttributionService::Get().Log("AttributionOnRequestResponse", " status code " + std::to_string(statusCode));
}

// Only a link with the status FOUND goes further; NOT_FOUND and the other statuses are logged and
// end here.
void AttributionManager::OnDeepLink(const AttributionDeepLink* link) {
    if (!link) {
        return;
    }
    IAttributionService& service = IAttributionService::Get();
    if (link->status == AttributionDeepLink::Status::NOT_FOUND) {
        service.Log("OnDeepLink",
                    fmt::format("Deep Link returned NOT_FOUND status. Error: \"{}\"", EnumName(link->error)));
        return;
    }
    if (link->status != AttributionDeepLink::Status::FOUND) {
        service.Log("OnDeepLink", fmt::format("Deep Link Error: {0}", EnumName(link->error)));
        return;
    }
    service.Log("OnDeepLink", fmt::format("Deffered Deep Link: {0}", link->deferred ? "True" : "False"));
    OrderedMap<std::string, Arg> parameters = link->parameters;
    const std::string& campaign = link->deepLinkValue;
    // The link's value may itself be a whole link. Its parameters then replace those that came
    // with the deep link; a plain campaign name keeps them.
    if (!campaign.empty() && campaign.starts_with(kLinkPrefix)) {
        try {
            parameters = AttributionDeepLink::FromJson(DeepLinkManager::SanitiseDeepLinkString(campaign)).parameters;
        } catch (const std::exception& failure) {
            Log::Warning("The deep link {} cannot be read: {}", campaign, failure.what());
            // The campaign is recorded even if its link cannot be read, but no pending link is set
            // and no event is sent.
            PlayerData::RecordAnalyticsCampaign(campaign);
            return;
        }
    }
    PlayerData::RecordAnalyticsCampaign(campaign);
    // A link without parameters leads nowhere, so it leaves only its campaign behind.
    if (!parameters.empty()) {
        DeepLinkManager::RecordPendingDeepLinkParams(parameters);
        AnalyticsEvents::OnDeepLinkOpened(&parameters);
    }
}

}  // namespace tsr
