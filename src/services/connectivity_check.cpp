/*
 * Runs one repeating check, either of the connection or of server maintenance, and passes the
 * outcome to the UI as a condition. A routine compares the clock with timeforNextQuery in each
 * frame and submits a request once that time has come and no other request is under way. The
 * request's callback updates the state and then calls OnCheckSuccess, which frees the slot for the
 * next check. The setters called by the callback may also move timeforNextQuery, so it has to be
 * set before the request is submitted.
 */
#include "services/connectivity_check.h"

#include "app/ui/ui_manager.h"
#include "content/records/ui_names.h"
#include "core/json/json_utility_custom.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "engine/routines/wait.h"
#include "engine/scene/clock.h"
#include "net/game_client.h"
#include "net/requests/aws_request_factory.h"

namespace tsr {

TSR_ENUM(CheckNetworkConnectivity::ConnectivityCheckType, Invalid, Network, Maintenance, Count);

TSR_TYPE(CheckNetworkConnectivity, Component) {
    TSR_FIELD(CheckType);
    TSR_FIELD(queryTimeout);
    TSR_FIELD(queryIntervalTime);
    TSR_FIELD(queryIntervalTimeWhenDisconnected);
}

void CheckNetworkConnectivity::OnEnable() {
    // Forced, because the value passed is the current one and an unforced call would return before
    // setting queryTime and the UI condition.
    SetNetworkAvailable(isNetworkAvailable, true);
    // Due at once, so the routine's first step after enabling already starts a check.
    timeforNextQuery = Clock::PreciseRealTime();
    CheckUpdateHandle.Stop();
    CheckUpdateHandle = StartRoutine(PollEachFrame());
}

void CheckNetworkConnectivity::OnDisable() {
    // The member is emptied before the cancel, so a callback run from inside Cancel finds no
    // request in flight. The local pointer keeps the request alive during the call.
    if (const std::shared_ptr<AwsWebRequest> request = std::exchange(networkRequest, nullptr)) {
        request->Cancel();
    }
    CheckUpdateHandle.Stop();
}

Routine CheckNetworkConnectivity::PollEachFrame() {
    while (true) {
        RunCheckIfTimeElapsed();
        co_await NextFrame();
    }
}

void CheckNetworkConnectivity::RunCheckIfTimeElapsed() {
    const double now = Clock::PreciseRealTime();
    // A request in flight holds back the next one even when its time has passed, so a slow answer
    // delays the schedule and requests do not pile up.
    if (now < timeforNextQuery || networkRequest) {
        return;
    }
    // Counted from the start of the check: one begun at 100 s with a queryTime of 30 makes the
    // next due at 130 s. Set after Submit, this could overwrite a time chosen by the callback.
    timeforNextQuery = now + queryTime;
    networkRequest = CreateRequest();
    networkRequest->Submit();
}

std::shared_ptr<AwsWebRequest> CheckNetworkConnectivity::CreateRequest() {
    switch (CheckType) {
        case ConnectivityCheckType::Network: return CreateNetworkConnectivityRequest();
        case ConnectivityCheckType::Maintenance: return CreateServerMaintenanceRequest();
        // Invalid and Count end here too, so a component left on either of them throws when its
        // first check falls due.
        default: throw Misuse(fmt::format("Invalid check type: {0}", EnumName(CheckType)));
    }
}

namespace {

// One attempt, no retry popup: a check is repeated on its own schedule.
std::shared_ptr<AwsWebRequest> SetUp(std::shared_ptr<AwsWebRequest> request, int timeout) {
    request->maxAttemptCount = 1;
    request->timeoutSec = timeout;
    request->resendOnFailure = true;
    request->shouldShowFullScreenRetryPopup = false;
    return request;
}

}  // namespace

std::shared_ptr<AwsWebRequest> CheckNetworkConnectivity::CreateNetworkConnectivityRequest() {
    std::shared_ptr<AwsWebRequest> request = SetUp(AWSRequestFactory::CreateNetworkTestRequest(), queryTimeout);
    // The component may be gone when the answer comes. The callback therefore holds a Ref and
    // tests it, and does not capture the bare pointer.
    request->callback = [self = Ref<CheckNetworkConnectivity>(this)](WebRequestResult result, HttpExchange&) {
        if (CheckNetworkConnectivity* check = self.Get()) {
            // A request that was called off says nothing of the connection.
            if (result != WebRequestResult::Canceled) {
                check->SetNetworkAvailable(result != WebRequestResult::Failure, false);
            }
            check->OnCheckSuccess();
        }
        return HttpCallbackResult::Success;
    };
    return request;
}

std::shared_ptr<AwsWebRequest> CheckNetworkConnectivity::CreateServerMaintenanceRequest() {
    std::shared_ptr<AwsWebRequest> request = SetUp(AWSRequestFactory::CreateMaintenanceStatusRequest(), queryTimeout);
    request->callback = [self = Ref<CheckNetworkConnectivity>(this)](WebRequestResult result, HttpExchange& exchange) {
        if (CheckNetworkConnectivity* check = self.Get()) {
            if (result != WebRequestResult::Canceled) {
                // Stays empty when the request failed or its answer cannot be read.
                // SetMaintenanceStatus takes that as no maintenance and clears the condition.
                std::optional<KelmMaintenanceStatus> status;
                if (result != WebRequestResult::Failure) {
                    try {
                        status = JsonUtilityCustom::Deserialize<KelmMaintenanceStatus>(exchange);
                    } catch (const std::exception& failure) {
                        Log::Warning("The maintenance status cannot be read: {}", failure.what());
                    }
                }
                check->SetMaintenanceStatus(status);
            }
            check->OnCheckSuccess();
        }
        return HttpCallbackResult::Success;
    };
    return request;
}

void CheckNetworkConnectivity::SetNetworkAvailable(bool available, bool forced) {
    // An unchanged result does no work, so the UI condition is written on a change or when forced.
    if (available == isNetworkAvailable && !forced) {
        return;
    }
    queryTime = available ? queryIntervalTime : queryIntervalTimeWhenDisconnected;
    isNetworkAvailable = available;
    if (UIManager::GetInstance()) {
        UIManager::SetCondition(UICondition::kIsConnectedToNetwork, available);
    }
}

void CheckNetworkConnectivity::SetMaintenanceStatus(const std::optional<KelmMaintenanceStatus>& status) {
    bool active = false;
    if (status && !status->Message.empty()) {
        // The notice's times are compared with the server's clock, so a wrong device clock does
        // not shift the window. The waiting itself is measured on the local real-time clock.
        const DateTime serverNow = GameClient::GetCurrentServerTime();
        const double now = Clock::PreciseRealTime();
        // The start belongs to the window and the end does not: at exactly EndTime the maintenance
        // is over.
        if (status->StartTime <= serverNow && serverNow < status->EndTime) {
            timeforNextQuery = now + (status->EndTime - serverNow).TotalSeconds();
            LastMaintenanceStatus.SetValue(status);
            active = true;
        } else if (serverNow < status->StartTime) {
            // Checks again at the start if that comes sooner than the usual interval: with an
            // interval of 30, a start 10 s away gives now + 10, and one 100 s away gives now + 30.
            timeforNextQuery = std::min(now + (status->StartTime - serverNow).TotalSeconds(), now + queryIntervalTime);
        }
    }
    if (UIManager::GetInstance()) {
        UIManager::SetCondition(UICondition::kHasMaintenance, active);
    }
}

void CheckNetworkConnectivity::OnCheckSuccess() {
    // Runs after failed and cancelled requests as well. Without this reset RunCheckIfTimeElapsed
    // would not start another check.
    networkRequest = nullptr;
    if (isNetworkAvailable) {
        // The minimum can bring the next check forward but not put it off. With a time set 600 s
        // ahead and a queryTime of 30, the next check comes 30 s after this answer.
        timeforNextQuery = std::min(timeforNextQuery, Clock::PreciseRealTime() + queryTime);
    }
}

}  // namespace tsr
