#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/push/online_services.h"

namespace tsr {

// A parameter value as the analytics service takes it.
using AnalyticsValue = std::variant<std::string, bool, int, int64_t, float>;

// An event as the analytics service records it: a name and its parameters, in the order they were added.
struct AnalyticsServiceEvent {
    std::string name;
    std::vector<std::pair<std::string, AnalyticsValue>> parameters;

    void Add(std::string key, AnalyticsValue value) { parameters.emplace_back(std::move(key), std::move(value)); }
};

// The analytics service. Its user id, consent state and start-up are those of the device's online services.
class IAnalyticsService {
public:
    static IAnalyticsService& Get();

    // Kept back while the player's consent is unspecified, dropped once it is refused.
    virtual void RecordEvent(const AnalyticsServiceEvent& event) = 0;
    virtual void RequestDataDeletion() = 0;
    virtual void SetConsent(ConsentState consent) = 0;
    virtual ConsentState Consent() const = 0;

    static std::string& ExternalUserId() { return IOnlineServices::Get().externalUserId; }

protected:
    ~IAnalyticsService() = default;
};

}  // namespace tsr
