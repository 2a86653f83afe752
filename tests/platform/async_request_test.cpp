/*
 * Queues requests, moves engine time forward by hand and then reads the outcome from the request
 * objects, which the tests keep as shared pointers. The scheduler tests let a request that does
 * not finish by itself hold up one that completes once started. The chain test steps linked
 * requests to their end and checks which of them ran.
 */
#include "platform/sdk/async_request.h"

#include <gtest/gtest.h>

#include "platform/sdk/async_request_scheduler.h"
#include "support/engine/test_engine.h"

namespace tsr::sdk {
namespace {

TEST(AsyncRequestScheduler, RunsOneAtATimeAndTimesOutTheOneThatHoldsUpTheRest) {
    TestEngine engine;
    AsyncRequestScheduler scheduler;
    int drained = 0;
    scheduler.onQueueCompleted += [&] { ++drained; };
    const auto slow = scheduler.Schedule(std::make_shared<AsyncRequest>());
    const auto quick = scheduler.Schedule(std::make_shared<CompletedAsyncRequest>());
    slow->timeout = 10;

    scheduler.Update();
    // 9.9 is short of the timeout of 10, so the second request still waits; 0.2 more makes 10.1,
    // past the limit.
    engine.RunFor(9.9f);
    scheduler.Update();
    EXPECT_TRUE(quick->IsWaiting());

    engine.RunFor(0.2f);
    scheduler.Update();
    scheduler.Update();
    EXPECT_EQ(slow->ErrorMessage(), "Request timed out");
    EXPECT_TRUE(quick->Succeeded());
    EXPECT_EQ(drained, 1);
}

TEST(AsyncRequestScheduler, AbortAllStartsWhatIsIdleFirst) {
    TestEngine engine;
    AsyncRequestScheduler scheduler;
    const auto slow = scheduler.Schedule(std::make_shared<AsyncRequest>());
    const auto quick = scheduler.Schedule(std::make_shared<CompletedAsyncRequest>());
    scheduler.AbortAll();
    EXPECT_EQ(slow->ErrorMessage(), "Request manualy aborted");
    EXPECT_TRUE(quick->Succeeded());
}

TEST(AsyncRequestChain, AfterAFailureRunsOnlyItsCallbacksAndKeepsTheFirstError) {
    TestEngine engine;
    const auto failing = std::make_shared<NoopAsyncRequest<>>(PlatformFeature::ChangeUsers);
    const auto skipped = std::make_shared<CompletedAsyncRequest>();
    std::vector<AsyncRequestState> seen;
    const auto note = [&](AsyncRequest& parent) { seen.push_back(parent.State()); };
    // Each callback receives the request before it: the first sees the failure, the second sees a
    // request still Idle because it was never started.
    const auto chain = failing->ContinueWith(note)->Continue(skipped)->ContinueWith(note);

    int completions = 0;
    chain->WhenCompleted([&] { ++completions; });
    chain->Start();
    while (chain->StepOnce()) {
    }
    // A late success must change nothing: the first error stays and completion is not announced
    // again.
    chain->Success();
    EXPECT_EQ(seen, (std::vector{AsyncRequestState::Fail, AsyncRequestState::Idle}));
    EXPECT_EQ(chain->ErrorMessage(), "Feature ChangeUsers is not supported");
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace tsr::sdk
