#pragma once

#include <string>

#include "platform/age/age_signals_receiver.h"
#include "platform/store_review.h"

namespace tsr {

// An app store that gives the age signal and takes review prompts as its fields say.
class LocalAppStore final : public IAgeSignalsService, public IStoreReviewService {
public:
    static LocalAppStore& Get();

    std::string ageAnswer = R"({"success": true, "status": 0, "ageLower": 18})";
    // When not empty, asking for the age signal throws it.
    std::string ageCallError;
    ReviewErrorCode reviewRequestError = ReviewErrorCode::NoError;
    ReviewErrorCode reviewLaunchError = ReviewErrorCode::NoError;

    int ageChecks = 0;
    int reviewsShown = 0;

    void CheckAgeSignals(const std::string& receiverName) override;
    Task<ReviewErrorCode> RequestReviewFlow() override;
    Task<ReviewErrorCode> LaunchReviewFlow() override;
};

}  // namespace tsr
