/*
 * Keeps one age manager across scenes, gives it the bridge that fits the device, and reduces the
 * bridge's result to yes or no. OnCreate chooses the bridge, so it must have run before a request
 * is made. The result's success flag decides between the player's category and the caller's
 * fallback.
 */
#include "platform/age/age_verification_manager.h"

#include "engine/device/device.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"

namespace tsr {
namespace {

constinit Ref<AgeVerificationManager> manager;

}  // namespace

TSR_TYPE(AgeVerificationManager, Component) {
    TSR_FIELD(androidMaxRetries);
    TSR_FIELD(androidRetryDelaySeconds);
    TSR_FIELD(unsupportedStubCategory);
}

AgeVerificationManager& AgeVerificationManager::Instance() {
    return manager ? *manager : SceneObject::Create("[AgeVerificationManager]").AddComponent<AgeVerificationManager>();
}

void AgeVerificationManager::OnCreate() {
    // A second manager destroys its own object and returns before it gets a bridge; the first
    // stays in place.
    if (manager) {
        Destroy(&Object());
        return;
    }
    manager = this;
    Object().KeepAcrossScenes();
    if (Device::Get().IsPhone()) {
        bridge = std::make_unique<AndroidAgeSignalsBridge>(androidMaxRetries, androidRetryDelaySeconds);
    } else {
        bridge = std::make_unique<UnsupportedStubBridge>(unsupportedStubCategory);
    }
}

#if TSR_DEVELOPER
void AgeVerificationManager::SetDesktopAnswer(AgeCategory category) {
    unsupportedStubCategory = category;
    if (!Device::Get().IsPhone()) {
        // The stub copies its category when it is built, so a new answer needs a new bridge.
        bridge = std::make_unique<UnsupportedStubBridge>(unsupportedStubCategory);
    }
}
#endif

Task<bool> AgeVerificationManager::IsAdultAsync(bool fallback) {
    const AgeVerificationResult result = co_await RequestAgeVerificationAsync();
    co_return result.success ? result.IsAdult() : fallback;
}

Task<bool> AgeVerificationManager::MeetsMinimumAgeAsync(int minimumAge, bool fallback) {
    const AgeVerificationResult result = co_await RequestAgeVerificationAsync();
    // NotApplicable is tested by itself because its MinimumAge is -1, which would fail a minimum
    // of 0. Teen13to15 meets 13 but not 16.
    co_return result.success ? result.category == AgeCategory::NotApplicable || minimumAge <= result.MinimumAge()
                             : fallback;
}

}  // namespace tsr
