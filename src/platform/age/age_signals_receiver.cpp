/*
 * Turns the store's JSON answer into an AgeVerificationResult and gives it to the request that
 * waits for it. A request first takes the receiver's name from EnsureExists and registers a
 * promise under it. The answer comes in through OnAgeSignalsResult, is decoded on a worker, and
 * ends the promise found under the receiver's own name, so both sides must use the same key. The
 * map of waiting promises is the state they share.
 */
#include "platform/age/age_signals_receiver.h"

#include <map>

#include "engine/json/serializer.h"
#include "engine/reflect/describe.h"
#include "engine/routines/workers.h"
#include "engine/scene/scene_object.h"

namespace tsr {

// The store's answer. A negative age is no bound.
struct AgeSignalsDto {
    bool success = false;
    std::string installId;
    int ageLower = -1;
    int ageUpper = -1;
    int status = AgeSignalsStatus::kNull;
    std::string error;
};

TSR_TYPE(AgeSignalsDto) {
    TSR_FIELD(success);
    TSR_FIELD(installId);
    TSR_FIELD(ageLower);
    TSR_FIELD(ageUpper);
    TSR_FIELD(status);
    TSR_FIELD(error);
}

namespace {

using namespace AgeSignalsStatus;

constinit Ref<AndroidAgeSignalsReceiver> receiver;

std::map<std::string, Promise<AgeVerificationResult>>& Pending() {
    static auto& pending = *new std::map<std::string, Promise<AgeVerificationResult>>;  // Outlives the scheduler.
    return pending;
}

AgeCategory CategoryOfAge(int age) {
    using enum AgeCategory;
    // The upper ends are inclusive: 12 is Under13, 13 and 15 are Teen13to15, 17 is Teen16to17, and
    // 18 is Adult18Plus.
    return age <= 12 ? Under13 : age <= 15 ? Teen13to15 : age <= 17 ? Teen16to17 : Adult18Plus;
}

AgeCategory CategoryOf(const AgeSignalsDto& answer) {
    // Tested before the ages, so a pending approval with bounds 13 to 15 gives SupervisedDenied
    // and not Teen13to15.
    if (answer.status == kSupervisedApprovalDenied || answer.status == kSupervisedApprovalPending) {
        return AgeCategory::SupervisedDenied;
    }
    if (answer.status == kNull) {
        return AgeCategory::NotApplicable;
    }
    if (answer.ageLower < 0) {
        return answer.status == kVerified ? AgeCategory::Adult18Plus : AgeCategory::Unknown;
    }
    return CategoryOfAgeRange(answer.ageLower, answer.ageUpper);
}

AgeVerificationMethod MethodOf(int status) {
    if (status == kVerified || status == kSupervised) {
        return AgeVerificationMethod::GuardianDeclared;
    }
    return status == kDeclared ? AgeVerificationMethod::SelfDeclared : AgeVerificationMethod::Unknown;
}

AgeVerificationResult ResultOf(const std::string& json) {
    try {
        const auto answer = FromJsonText<AgeSignalsDto>(json);
        if (!answer.success) {
            return AgeVerificationResult::FromError(answer.error);
        }
        return {.success = true,
                .category = CategoryOf(answer),
                .method = MethodOf(answer.status),
                .isInRegulatedRegion = answer.status != kNull,
                .androidInstallId = answer.installId,
                .androidStatus = answer.status};
    } catch (const JsonError& error) {
        // Built without FromError, so the code stays 0 and no number in the raw text is taken for
        // one. The category stays Unknown, which the bridge counts as a failed attempt.
        return {.errorMessage = std::string("JSON parse error: ") + error.what() + " | raw: " + json};
    }
}

}  // namespace

AgeCategory CategoryOfAgeRange(int ageLower, int ageUpper) {
    if (ageUpper < 0) {
        return CategoryOfAge(ageLower);
    }
    // 13 to 15 gives Teen13to15, and 16 to 20 gives Adult18Plus. The minimum covers bounds in the
    // wrong order: 17 and 12 are judged as 12.
    return ageUpper >= 18 ? AgeCategory::Adult18Plus : CategoryOfAge(std::min(ageLower, ageUpper));
}

std::string AndroidAgeSignalsReceiver::EnsureExists() {
    if (!receiver) {
        SceneObject& object = SceneObject::Create("[AgeSignalsReceiver]");
        object.KeepAcrossScenes();
        receiver = &object.AddComponent<AndroidAgeSignalsReceiver>();
    }
    return receiver->Name();
}

Future<AgeVerificationResult> AndroidAgeSignalsReceiver::RegisterPending(const std::string& key) {
    // The old entry must leave the map first, or the lookup below would find the cancelled promise
    // instead of making a new one.
    if (const auto earlier = Pending().extract(key)) {
        earlier.mapped().Cancel();
    }
    return Pending()[key].GetFuture();
}

void AndroidAgeSignalsReceiver::ResolvePending(const std::string& key, AgeVerificationResult result) {
    // Extracting the entry means that a second answer under the same key finds nothing and is
    // dropped.
    if (const auto waiting = Pending().extract(key)) {
        waiting.mapped().SetResult(std::move(result));
    }
}

void AndroidAgeSignalsReceiver::OnAgeSignalsResult(std::string json) {
    StartRoutine(Decode(std::move(json)));
}

Routine AndroidAgeSignalsReceiver::Decode(std::string json) {
    AgeVerificationResult result = co_await RunOnWorker([json] { return ResultOf(json); });
    ResolvePending(Name(), std::move(result));
}

}  // namespace tsr
