/*
 * Asks the store for the player's age up to a set number of times, and decides which failures stop
 * the player. Each attempt registers a promise, sends the question and awaits the future. An
 * exception from the call ends that same promise with an error, so both kinds of failure reach the
 * retry loop as a result. The code in the final result then selects the dialog's error.
 */
#include "platform/age/age_verification_bridge.h"

#include "engine/base/log.h"
#include "platform/age/age_signals_receiver.h"

namespace tsr {
namespace {

// The store's error codes, by the names that the player is shown.
constexpr std::pair<int, std::string_view> kStoreErrors[] = {
    {-1, "API_NOT_AVAILBLE"},
    {-2, "PLAY_STORE_NOT_FOUND"},
    {-3, "NETWORK_ERROR"},
    {-4, "PLAY_SERVICES_NOT_FOUND"},
    {-5, "CANNOT_BIND_TO_SERVICE"},
    {-6, "PLAY_STORE_VERSION_OUT_OF_DATE"},
    {-7, "PLAY_SERVICES_VERSION_OUTDATED"},
    {-8, "CLIENT_TRANSIENT_ERROR"},
    {-9, "APP_NOT_OWNED"},
    {-10, "SDK_VERSION_OUTDATED"},
    {-100, "INTERNAL_ERROR"},
};

Future<AgeVerificationResult> AskStore() {
    const std::string key = AndroidAgeSignalsReceiver::EnsureExists();
    // Registered before the store is asked, because an answer that finds no promise under the key
    // is dropped.
    const Future<AgeVerificationResult> pending = AndroidAgeSignalsReceiver::RegisterPending(key);
    try {
        IAgeSignalsService::Get().CheckAgeSignals(key);
    } catch (const std::exception& error) {
        // FromError also looks for a code in the exception's text: "JNI error: -3" gives -3.
        AndroidAgeSignalsReceiver::ResolvePending(
            key, AgeVerificationResult::FromError(std::string("JNI error: ") + error.what()));
    }
    return pending;
}

}  // namespace

AndroidAgeSignalsBridge::AndroidAgeSignalsBridge(int maxRetries, float retryDelay)
    : maxRetries(maxRetries), retryDelay(retryDelay) {
    AndroidAgeSignalsReceiver::EnsureExists();
}

Task<AgeVerificationResult> AndroidAgeSignalsBridge::RequestAsync() {
    // This message is returned only when maxRetries is below 1, since each attempt overwrites the
    // result.
    AgeVerificationResult result{
        .errorMessage = fmt::format("Play Age Signals API failed after {} attempts. Errors:\n", maxRetries)};
    for (int attempt = 1; attempt <= maxRetries; ++attempt) {
        if (attempt > 1) {
            // The wait falls only between attempts: three attempts have two waits.
            co_await WaitRealSeconds(retryDelay);
        }
        result = co_await AskStore();
        if (result.success || result.category != AgeCategory::Unknown) {
            break;
        }
        Log::Warning("[AgeVerification] Android attempt {}/{} failed: {}: {}", attempt, maxRetries, result.errorCode,
                     result.errorMessage);
    }
    co_return result;
}

std::optional<AgeVerificationError> AndroidAgeSignalsBridge::HandleAgeVerificationError(
    const AgeVerificationResult& result) const {
    // A listed code stops the player: -3 gives "ERROR_NETWORK_ERROR". Any other code, and 0, is at
    // most logged.
    for (const auto& [code, name] : kStoreErrors) {
        if (code == result.errorCode) {
            return AgeVerificationError{"UI_AgeVerification_Error", fmt::format("ERROR_{}", name)};
        }
    }
    if (result.errorCode != 0) {
        Log::Error("Continuing with age verification after Unknown error code: {}", result.errorCode);
    } else if (!result.success) {
        Log::Error("[AgeVerification] Got a return result of 0/NO_ERROR, yet we didn't succeed?");
    }
    return std::nullopt;
}

}  // namespace tsr
