/*
 * Simulates an app store within the process: one shared object serves both the age signal and the
 * review interface, its fields set the answers, and its counters record what was asked.
 */
#include "platform/local/local_app_store.h"

#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "platform/local/local_service.h"

namespace tsr {

TSR_ENUM(ReviewErrorCode, NoError, ErrorRequestingFlow, ErrorLaunchingFlow, PlayStoreNotFound);

IAgeSignalsService& IAgeSignalsService::Get() {
    return LocalAppStore::Get();
}

IStoreReviewService& IStoreReviewService::Get() {
    return LocalAppStore::Get();
}

LocalAppStore& LocalAppStore::Get() {
    static LocalAppStore store;
    return store;
}

void LocalAppStore::CheckAgeSignals(const std::string& receiverName) {
    // Counted before the throw, so failed checks are included.
    ++ageChecks;
    if (!ageCallError.empty()) {
        throw std::runtime_error(ageCallError);
    }
    // The answer is copied now, so changing ageAnswer afterwards does not affect a check under
    // way. The receiver is looked up only on delivery, and if it is gone by then the answer is
    // dropped.
    LocalService::AnswerLater([receiverName, answer = ageAnswer] {
        if (const SceneObject* object = SceneObject::Find(receiverName)) {
            Deref(object->GetComponent<AndroidAgeSignalsReceiver>()).OnAgeSignalsResult(answer);
        }
    });
}

Task<ReviewErrorCode> LocalAppStore::RequestReviewFlow() {
    co_await NextFrame();
    co_return reviewRequestError;
}

Task<ReviewErrorCode> LocalAppStore::LaunchReviewFlow() {
    co_await NextFrame();
    // Adds 1 only when the launch succeeds.
    reviewsShown += reviewLaunchError == ReviewErrorCode::NoError;
    co_return reviewLaunchError;
}

}  // namespace tsr
