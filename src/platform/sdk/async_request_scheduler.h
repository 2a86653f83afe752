#pragma once

#include "platform/sdk/async_request.h"

namespace tsr::sdk {

// Runs requests strictly one at a time, in the order in which they were scheduled.
class AsyncRequestScheduler {
public:
    Event<AsyncRequest&> onRequestScheduled;
    Event<AsyncRequest&> onRequestStarted;
    Event<AsyncRequest&> onRequestCompleted;
    Event<> onQueueCompleted;

    // Queues the request without starting it, and hands it back.
    template <class Request>
    std::shared_ptr<Request> Schedule(std::shared_ptr<Request> request) {
        Enqueue(request);
        return request;
    }

    // Once a frame. Requests that end at their start cost no frame of their own.
    void Update();
    // Idle requests are started before they are aborted.
    void AbortAll();

private:
    void Enqueue(const RequestPtr& request);
    void StartIfIdle(AsyncRequest& request);

    std::deque<RequestPtr> requestQueue;
};

}  // namespace tsr::sdk
