/*
 * Plays the part of an attribution service with answers that come a frame later and errors chosen
 * through its fields. Initialize() and Start() go first: Start() sets the flag without which
 * LogEvent() fails. Only the device id is written to disk; the calls, events and log lines stay in
 * memory for inspection.
 */
#include "services/local/local_attribution_service.h"

#include "engine/device/device.h"
#include "engine/json/json.h"
#include "engine/routines/wait.h"
#include "platform/local/local_service.h"

namespace tsr {
namespace {

constexpr std::string_view kAttributionStateFile = "attribution.json";

// Answers a frame later, failing with `error` when it is set.
Task<void> Answer(std::string error) {
    // The frame passes before the error is thrown, so a failure arrives as late as a success
    // would.
    co_await NextFrame();
    if (!error.empty()) {
        throw std::runtime_error(error);
    }
}

}  // namespace

IAttributionService& IAttributionService::Get() {
    return LocalAttributionService::Get();
}

LocalAttributionService& LocalAttributionService::Get() {
    static LocalAttributionService& service = *new LocalAttributionService;  // Outlives the managers.
    return service;
}

Task<void> LocalAttributionService::Initialize(std::string devKey, std::string, AttributionManager* manager) {
    // Noted before the wait, so requests that fail are listed too. An empty developer key takes
    // precedence over initializeError.
    calls.push_back("Initialize");
    receiver = manager;
    co_await Answer(devKey.empty() ? "The attribution service has no developer key." : initializeError);
}

Task<void> LocalAttributionService::SetDebugLogging(bool) {
    calls.push_back("SetDebugLogging");
    co_await Answer({});
}

Task<void> LocalAttributionService::RegisterSessionReadyListener() {
    calls.push_back("RegisterSessionReadyListener");
    co_await Answer({});
    // The session is ready as soon as the listener is there.
    LocalService::AnswerLater([this] { onSessionReady(); });
}

void LocalAttributionService::CollectAndroidId() {
    calls.push_back("CollectAndroidId");
}

void LocalAttributionService::SetCustomerUserId(const std::string& id) {
    calls.push_back("SetCustomerUserId");
    customerUserId = id;
}

Task<void> LocalAttributionService::Start() {
    calls.push_back("Start");
    co_await Answer(startError);
    // Reached only if the answer did not throw; after a failed start, events are still refused.
    started = true;
}

Task<std::string> LocalAttributionService::GetDeviceId() {
    calls.push_back("GetDeviceId");
    co_await Answer(deviceIdError);
    Json state = LocalService::ReadState(kAttributionStateFile);
    // The id is made once and then read from the file, so it stays the same between runs while
    // that file exists. A set deviceIdError throws before the file is touched.
    if (!state.Has("deviceId")) {
        state.Set("deviceId", Json("attr-" + Device::Get().UniqueId()));
        LocalService::WriteState(kAttributionStateFile, state);
    }
    co_return state.At("deviceId").AsText();
}

Task<void> LocalAttributionService::LogEvent(std::string name, OrderedMap<std::string, std::string> values) {
    // Whether the session has started is decided at this point, before the frame passes, and takes
    // precedence over eventError. A refused event is not stored. An accepted one with the value
    // level = "3" is kept with the text {"level":"3"}.
    co_await Answer(started ? eventError : "The attribution session has not started.");
    std::vector<JsonMember> members;
    for (const auto& [key, value] : values) {
        members.push_back({key, Json(value)});
    }
    events.emplace_back(std::move(name), Json::Object(std::move(members)).Dump());
}

Task<void> LocalAttributionService::RegisterDeepLinkListener(AttributionManager* manager) {
    receiver = manager;
    co_await Answer(deepLinkListenerError);
}

void LocalAttributionService::Log(std::string_view tag, std::string_view text) {
    logLines.emplace_back(std::string(tag), std::string(text));
}

Task<std::string> LocalAttributionService::RequestAdvertisingId() {
    co_await NextFrame();
    // Read after the frame, so a value set in the meantime is the one returned.
    co_return advertisingId;
}

// Assigning a new object also clears the events, the log lines, the customer id, the receiver and
// the started flag. The device id on disk remains.
void LocalAttributionService::Reset() {
    *this = LocalAttributionService();
}

}  // namespace tsr
