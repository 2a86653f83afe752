#pragma once

#include <memory>

#include "engine/base/build.h"
#include "engine/scene/component.h"
#include "platform/age/age_verification_bridge.h"

namespace tsr {

// Learns the player's age category: from the store on a phone, and as a fixed answer on a desktop. Finish one request
// before starting the next.
class AgeVerificationManager : public Component {
public:
    // Made on first use.
    static AgeVerificationManager& Instance();

    Task<AgeVerificationResult> RequestAgeVerificationAsync() { return Deref(bridge).RequestAsync(); }
    // The fallback is the answer when there is no age signal to be had.
    Task<bool> IsAdultAsync(bool fallback);
    Task<bool> MeetsMinimumAgeAsync(int minimumAge, bool fallback);
    // None lets the player continue.
    std::optional<AgeVerificationError> HandleAgeVerificationError(const AgeVerificationResult& result) const {
        return Deref(bridge).HandleAgeVerificationError(result);
    }

#if TSR_DEVELOPER
    // A desktop's fixed answer from now on, as its settings could give it; a phone keeps asking its store.
    void SetDesktopAnswer(AgeCategory category);
#endif

    int androidMaxRetries = 1;
    float androidRetryDelaySeconds = 0.25f;
    AgeCategory unsupportedStubCategory = AgeCategory::Adult18Plus;

private:
    void OnCreate() override;

    std::unique_ptr<IAgeVerificationBridge> bridge;
};

}  // namespace tsr
