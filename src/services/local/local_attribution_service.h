#pragma once

#include <string>
#include <vector>

#include "services/attribution_service.h"

namespace tsr {

// An attribution service that keeps its device id under `local_services/` and the events it was given in memory,
// and sends nothing. Its fields let a test steer it.
class LocalAttributionService final : public IAttributionService {
public:
    static LocalAttributionService& Get();

    // Each, when not empty, is the error of that request.
    std::string initializeError;
    std::string startError;
    std::string deviceIdError;
    std::string eventError;
    std::string deepLinkListenerError;
    std::string advertisingId = "00000000-0000-0000-0000-000000000000";

    // What the game asked, in order: "Initialize", "SetDebugLogging", ...
    std::vector<std::string> calls;
    // The events logged, with their values as compact JSON.
    std::vector<std::pair<std::string, std::string>> events;
    std::vector<std::pair<std::string, std::string>> logLines;  // Tag, text.
    std::string customerUserId;
    bool started = false;

    Task<void> Initialize(std::string devKey, std::string appId, AttributionManager* receiver) override;
    Task<void> SetDebugLogging(bool enabled) override;
    Task<void> RegisterSessionReadyListener() override;
    void CollectAndroidId() override;
    void SetCustomerUserId(const std::string& id) override;
    Task<void> Start() override;
    Task<std::string> GetDeviceId() override;
    Task<void> LogEvent(std::string name, OrderedMap<std::string, std::string> values) override;
    Task<void> RegisterDeepLinkListener(AttributionManager* receiver) override;
    void Log(std::string_view tag, std::string_view text) override;
    Task<std::string> RequestAdvertisingId() override;

    // Forgets the calls and the errors.
    void Reset();

private:
    AttributionManager* receiver = nullptr;
};

}  // namespace tsr
