/*
 * Carries a request from idle through running to one final outcome, and builds chains in which
 * requests take turns. Start and StepOnce call the hooks of the concrete request and turn what
 * they throw into its error. Success, Fail and Abort all end in Complete, which sets the state
 * before any handler runs. A chain is itself a request, so whoever steps it also starts and steps
 * its children.
 */
#include "platform/sdk/async_request.h"

#include "engine/reflect/describe.h"
#include "engine/routines/routine.h"
#include "engine/scene/clock.h"

namespace tsr::sdk {

TSR_ENUM(AsyncRequestState, Idle, Running, Success, Fail);

namespace {

// The step of a chain that shows an earlier request to a callback, and then ends as that request did.
class CallbackAsyncRequest final : public AsyncRequest {
public:
    CallbackAsyncRequest(AsyncRequestCallback callback, RequestPtr parent)
        : callback(std::move(callback)), parent(std::move(parent)) {}

    // Keeps the chain from skipping this step after a failure, so the callback sees failed
    // requests too.
    bool ExecuteIfPreviousFailed() const override { return true; }

private:
    void OnStarted() override {
        callback(*parent);
        parent->Succeeded() ? Success() : Fail(parent->Error());
    }

    AsyncRequestCallback callback;
    RequestPtr parent;
};

}  // namespace

PlatformFeatureNotSupportedException::PlatformFeatureNotSupportedException(PlatformFeature feature)
    : runtime_error(fmt::format("Feature {} is not supported", EnumName(feature))), unsupportedFeature(feature) {}

std::string AsyncRequest::ErrorMessage() const {
    try {
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const std::exception& exception) {
        return exception.what();
    }
    return {};
}

void AsyncRequest::WhenCompleted(Action handler) {
    IsCompleted() ? handler() : onComplete.Add(std::move(handler));
}

void AsyncRequest::Start() {
    // A second call does nothing, which lets a chain call Start on its front child at every step.
    if (!IsWaiting()) {
        return;
    }
    state = AsyncRequestState::Running;
    timeStarted = Clock::PreciseRealTime();
    try {
        OnStarted();
    } catch (...) {
        Fail(std::current_exception());
    }
}

bool AsyncRequest::StepOnce() {
    if (state != AsyncRequestState::Running) {
        // An idle request reports that it is unfinished, so a caller that waits on one nobody
        // starts waits on.
        return IsWaiting();
    }
    try {
        // The limit must be exceeded: with a timeout of 5, a step at 5.0 seconds still updates and
        // one at 5.1 fails without updating.
        if (timeout > 0 && Clock::PreciseRealTime() - timeStarted > timeout) {
            throw AsyncRequestTimedOutException();
        }
        OnUpdate();
    } catch (...) {
        Fail(std::current_exception());
    }
    return !IsCompleted();
}

void AsyncRequest::Success() {
    if (!IsCompleted()) {
        Complete(AsyncRequestState::Success);
    }
}

void AsyncRequest::Fail(std::exception_ptr reason) {
    if (!IsCompleted()) {
        error = std::move(reason);
        Complete(AsyncRequestState::Fail);
    }
}

void AsyncRequest::Fail(const std::string& message) {
    Fail(std::make_exception_ptr(std::runtime_error(message)));
}

void AsyncRequest::Abort() {
    if (state == AsyncRequestState::Running) {
        Fail(std::make_exception_ptr(AsyncRequestAbortException()));
    }
}

void AsyncRequest::Complete(AsyncRequestState outcome) {
    // A handler may drop the last pointer to this request. The weak pointer is used because a
    // request may fail in its own constructor, before any shared pointer exists, and
    // shared_from_this would throw there.
    const RequestPtr keepAlive = weak_from_this().lock();
    state = outcome;
    OnCompleted();
    // Handlers often hold the request itself, so they are let go.
    std::exchange(onComplete, {})();
}

std::shared_ptr<AsyncRequestChain> AsyncRequest::Continue(RequestPtr next) {
    return std::make_shared<AsyncRequestChain>()->Continue(shared_from_this())->Continue(std::move(next));
}

std::shared_ptr<AsyncRequestChain> AsyncRequest::ContinueWith(AsyncRequestCallback callback) {
    return Continue(std::make_shared<CallbackAsyncRequest>(std::move(callback), shared_from_this()));
}

std::shared_ptr<AsyncRequestChain> AsyncRequestChain::Continue(RequestPtr next) {
    childRequests.push_back(std::move(next));
    return std::static_pointer_cast<AsyncRequestChain>(shared_from_this());
}

std::shared_ptr<AsyncRequestChain> AsyncRequestChain::ContinueWith(AsyncRequestCallback callback) {
    return Continue(
        std::make_shared<CallbackAsyncRequest>(std::move(callback), At(childRequests, Count(childRequests) - 1)));
}

void AsyncRequestChain::OnUpdate() {
    // With children A, B and a callback, a failure of A ends the first step. The next step drops B
    // unstarted and runs the callback, and the chain then fails with A's error.
    while (failed && !childRequests.empty() && !childRequests.front()->ExecuteIfPreviousFailed()) {
        childRequests.pop_front();
    }
    if (!childRequests.empty()) {
        const RequestPtr child = childRequests.front();
        child->Start();
        if (child->StepOnce()) {
            return;
        }
        childRequests.pop_front();
        // The exchange returns the old flag, so a later failure cannot replace the first error.
        if (child->Failed() && !std::exchange(failed, true)) {
            firstError = child->Error();
        }
    }
    // Checked in the same step that removed the last child, so the chain needs no extra frame to
    // end.
    if (childRequests.empty()) {
        failed ? Fail(firstError) : Success();
    }
}

Routine WaitFor(RequestPtr request) {
    while (request->StepOnce()) {
        co_await NextFrame();
    }
}

}  // namespace tsr::sdk
