#pragma once

#include <memory>
#include <optional>

#include "app/common/kelm_maintenance_status.h"
#include "core/events/reactive.h"
#include "engine/scene/component.h"

namespace tsr {

class AwsWebRequest;
enum class WebRequestResult;

// Polls the game server while it is enabled, and turns the answers into the UI conditions "IsConnectedToNetwork" or
// "HasMaintenance", as its check type says.
class CheckNetworkConnectivity : public Component {
public:
    enum class ConnectivityCheckType { Invalid = -1, Network, Maintenance, Count };

    // The last maintenance that was active, for the maintenance window; kept once it is over. Its listeners hear each
    // new notice.
    static inline ReactiveVar<std::optional<KelmMaintenanceStatus>> LastMaintenanceStatus;

    ConnectivityCheckType CheckType = ConnectivityCheckType::Network;
    int queryTimeout = 15;                         // Seconds.
    float queryIntervalTime = 30;                  // Seconds between checks while connected.
    float queryIntervalTimeWhenDisconnected = 15;  // And while not.

    void RunCheckIfTimeElapsed();
    std::shared_ptr<AwsWebRequest> CreateRequest();
    std::shared_ptr<AwsWebRequest> CreateNetworkConnectivityRequest();
    std::shared_ptr<AwsWebRequest> CreateServerMaintenanceRequest();
    void SetNetworkAvailable(bool available, bool forced);
    void SetMaintenanceStatus(const std::optional<KelmMaintenanceStatus>& status);
    void OnCheckSuccess();

    bool IsNetworkAvailable() const { return isNetworkAvailable; }
    bool IsRequestInFlight() const { return networkRequest != nullptr; }
    // Real seconds since the start at which the next check may begin.
    double TimeForNextQuery() const { return timeforNextQuery; }

private:
    void OnEnable() override;
    void OnDisable() override;
    Routine PollEachFrame();

    float queryTime = 30;
    double timeforNextQuery = 0;
    std::shared_ptr<AwsWebRequest> networkRequest;
    RoutineHandle CheckUpdateHandle;
    bool isNetworkAvailable = true;
};

}  // namespace tsr
