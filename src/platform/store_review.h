#pragma once

#include "engine/routines/task.h"

namespace tsr {

enum class ReviewErrorCode { NoError, ErrorRequestingFlow, ErrorLaunchingFlow, PlayStoreNotFound };

// The store's prompt to rate the game. Whether it really showed is never told.
class IStoreReviewService {
public:
    static IStoreReviewService& Get();

    virtual Task<ReviewErrorCode> RequestReviewFlow() = 0;
    virtual Task<ReviewErrorCode> LaunchReviewFlow() = 0;

protected:
    ~IStoreReviewService() = default;
};

}  // namespace tsr
