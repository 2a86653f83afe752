#pragma once

#include <string>

#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "engine/reflect/arg.h"
#include "engine/routines/task.h"

namespace tsr {

class AttributionManager;

// A link that the attribution service found for this install or this opening.
struct AttributionDeepLink {
    enum class Status { FOUND, NOT_FOUND, ERROR };
    enum class Error { TIMEOUT, NETWORK, HTTP_STATUS_CODE, UNEXPECTED };

    Status status = Status::NOT_FOUND;
    Error error = Error::UNEXPECTED;
    bool deferred = false;
    std::string deepLinkValue;
    OrderedMap<std::string, Arg> parameters;

    // From a JSON object; its member "deepLink", when it is a text, is read as the object of the parameters. Throws
    // when the text is no such object.
    static AttributionDeepLink FromJson(std::string_view json);
};

// The attribution and deep-link service. Each request completes later, and may fail with an error.
class IAttributionService {
public:
    static IAttributionService& Get();

    virtual Task<void> Initialize(std::string devKey, std::string appId, AttributionManager* receiver) = 0;
    virtual Task<void> SetDebugLogging(bool enabled) = 0;
    virtual Task<void> RegisterSessionReadyListener() = 0;
    // Raised once the service's session is ready.
    Event<> onSessionReady;
    virtual void CollectAndroidId() = 0;
    virtual void SetCustomerUserId(const std::string& id) = 0;
    virtual Task<void> Start() = 0;
    virtual Task<std::string> GetDeviceId() = 0;
    virtual Task<void> LogEvent(std::string name, OrderedMap<std::string, std::string> values) = 0;
    virtual Task<void> RegisterDeepLinkListener(AttributionManager* receiver) = 0;
    virtual void Log(std::string_view tag, std::string_view text) = 0;
    // The device's advertising id, through the engine.
    virtual Task<std::string> RequestAdvertisingId() = 0;

protected:
    ~IAttributionService() = default;
};

}  // namespace tsr
