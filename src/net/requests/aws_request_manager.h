#pragma once

#include <array>
#include <deque>

#include "core/components/singleton_behaviour.h"
#include "net/requests/aws_web_request.h"

namespace tsr {

// Runs the submitted requests in their order, four at a time.
class AwsRequestManager : public SingletonBehaviour<AwsRequestManager> {
public:
    static constexpr int kMaxConcurrentWebRequests = 4;

    // It starts with the next frame that has a free slot.
    void Submit(AwsWebRequestPtr request);

private:
    struct Slot {
        AwsWebRequestPtr request;  // Stays until the next one takes its place.
        RoutineHandle task;
    };

    void Update() override;
    void OnDisable() override;

    std::array<Slot, kMaxConcurrentWebRequests> activeRequests;
    std::deque<AwsWebRequestPtr> submittedRequests;
};

}  // namespace tsr
