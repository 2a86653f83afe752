#pragma once

#include <deque>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/base/event.h"
#include "engine/scene/fwd.h"
#include "platform/sdk/identifiers.h"

namespace tsr::sdk {

class AsyncRequest;
class AsyncRequestChain;
template <class T>
class AsyncRequestOf;

using RequestPtr = std::shared_ptr<AsyncRequest>;
template <class T>
using RequestPtrOf = std::shared_ptr<AsyncRequestOf<T>>;

using AsyncRequestCallback = Delegate<void(AsyncRequest&)>;

enum class AsyncRequestState { Idle = 0, Running = 1, Success = 2, Fail = 4 };

// The error of a request that ran longer than its time limit.
struct AsyncRequestTimedOutException : std::runtime_error {
    AsyncRequestTimedOutException() : runtime_error("Request timed out") {}
};

// The error of a request that was given up while it ran.
struct AsyncRequestAbortException : std::runtime_error {
    AsyncRequestAbortException() : runtime_error("Request manualy aborted") {}
};

// The error of an operation that the back end does not have.
struct PlatformFeatureNotSupportedException : std::runtime_error {
    explicit PlatformFeatureNotSupportedException(PlatformFeature feature);

    PlatformFeature unsupportedFeature;
};

// One platform operation: started once, stepped each frame until it succeeds or fails, and never restarted. As it
// stands it runs until somebody completes it. Always held by a shared pointer.
class AsyncRequest : public Trackable, public std::enable_shared_from_this<AsyncRequest> {
public:
    virtual ~AsyncRequest() = default;

    // Raised once. A request that is refused outright has failed before anyone can listen: see WhenCompleted.
    Event<> onComplete;
    // Real seconds from the start; no limit unless positive.
    float timeout = 0;

    AsyncRequestState State() const { return state; }
    bool IsWaiting() const { return state == AsyncRequestState::Idle; }
    bool Succeeded() const { return state == AsyncRequestState::Success; }
    bool Failed() const { return state == AsyncRequestState::Fail; }
    bool IsCompleted() const { return Succeeded() || Failed(); }
    const std::exception_ptr& Error() const { return error; }
    std::string ErrorMessage() const;

    // Calls the handler on completion, or now if that is past.
    void WhenCompleted(Action handler);

    void Start();
    // True while it is not finished. It never starts the request, and may be called several times in a frame.
    bool StepOnce();

    // Only the first outcome counts.
    void Success();
    void Fail(std::exception_ptr reason);
    void Fail(const std::string& message);
    // Affects a running request only.
    virtual void Abort();

    // A chain of this request and what follows, for the caller to schedule. A callback runs whatever the outcome.
    virtual std::shared_ptr<AsyncRequestChain> Continue(RequestPtr next);
    virtual std::shared_ptr<AsyncRequestChain> ContinueWith(AsyncRequestCallback callback);
    virtual bool ExecuteIfPreviousFailed() const { return false; }

protected:
    // What the first two throw becomes the request's error.
    virtual void OnStarted() {}
    virtual void OnUpdate() {}
    virtual void OnCompleted() {}

private:
    void Complete(AsyncRequestState outcome);

    AsyncRequestState state = AsyncRequestState::Idle;
    std::exception_ptr error;
    double timeStarted = 0;
};

// A request with a result.
template <class T>
class AsyncRequestOf : public AsyncRequest {
public:
    const T& Result() const { return result; }

    using AsyncRequest::Success;
    void Success(T value) {
        result = std::move(value);
        Success();
    }

private:
    T result{};
};

// Runs requests one after another, at most one to a step. After a failure only the callbacks run, and the chain ends
// with the first error.
class AsyncRequestChain final : public AsyncRequest {
public:
    std::shared_ptr<AsyncRequestChain> Continue(RequestPtr next) override;
    // The callback is given the request that is last in the chain now.
    std::shared_ptr<AsyncRequestChain> ContinueWith(AsyncRequestCallback callback) override;

private:
    void OnUpdate() override;

    std::deque<RequestPtr> childRequests;
    bool failed = false;
    std::exception_ptr firstError;
};

// Succeeds as soon as it is started.
class CompletedAsyncRequest final : public AsyncRequest {
    void OnStarted() override { Success(); }
};

// A request of any kind that has failed from the outset.
template <class Request = AsyncRequest>
class NoopAsyncRequest final : public Request {
public:
    explicit NoopAsyncRequest(PlatformFeature feature) {
        this->Fail(std::make_exception_ptr(PlatformFeatureNotSupportedException(feature)));
    }
    explicit NoopAsyncRequest(const std::string& message) { this->Fail(message); }
};

// `co_await WaitFor(request);` steps a scheduled request each frame until it is finished.
Routine WaitFor(RequestPtr request);

}  // namespace tsr::sdk
