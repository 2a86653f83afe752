/*
 * Keeps requests in a queue and drives the one at the front, starting it when needed and removing
 * it once it has finished.
 */
#include "platform/sdk/async_request_scheduler.h"

namespace tsr::sdk {

void AsyncRequestScheduler::Enqueue(const RequestPtr& request) {
    if (request) {
        requestQueue.push_back(request);
        onRequestScheduled(*request);
    }
}

void AsyncRequestScheduler::StartIfIdle(AsyncRequest& request) {
    // A request that was started or refused before it was queued is not started again and raises
    // no start event.
    if (request.IsWaiting()) {
        request.Start();
        onRequestStarted(request);
    }
}

void AsyncRequestScheduler::Update() {
    if (requestQueue.empty()) {
        return;
    }
    while (!requestQueue.empty()) {
        const RequestPtr request = requestQueue.front();
        StartIfIdle(*request);
        if (request->StepOnce()) {
            return;
        }
        // A completion handler may have emptied the queue meanwhile.
        if (!requestQueue.empty() && requestQueue.front() == request) {
            requestQueue.pop_front();
            onRequestCompleted(*request);
        }
    }
    onQueueCompleted();
}

void AsyncRequestScheduler::AbortAll() {
    while (!requestQueue.empty()) {
        // Taken off the queue before its handlers run, so they see a queue without it.
        const RequestPtr request = std::move(requestQueue.front());
        requestQueue.pop_front();
        StartIfIdle(*request);
        request->Abort();
        onRequestCompleted(*request);
    }
    onQueueCompleted();
}

}  // namespace tsr::sdk
