#pragma once

#include <optional>
#include <string>

#include "engine/routines/task.h"
#include "platform/age/age_verification_result.h"

namespace tsr {

// Why the player cannot go on, for the dialog to show.
struct AgeVerificationError {
    std::string messageToken;
    std::string errorCode;
};

// One platform's way to learn the player's age.
class IAgeVerificationBridge : public Trackable {
public:
    virtual ~IAgeVerificationBridge() = default;

    virtual Task<AgeVerificationResult> RequestAsync() = 0;
    // None lets the player continue.
    virtual std::optional<AgeVerificationError> HandleAgeVerificationError(
        const AgeVerificationResult& result) const = 0;
};

// Asks the store, again if need be.
class AndroidAgeSignalsBridge final : public IAgeVerificationBridge {
public:
    // `maxRetries` counts every attempt, the first too.
    AndroidAgeSignalsBridge(int maxRetries, float retryDelay);

    Task<AgeVerificationResult> RequestAsync() override;
    std::optional<AgeVerificationError> HandleAgeVerificationError(const AgeVerificationResult& result) const override;

private:
    int maxRetries;
    float retryDelay;
};

// For a platform with no age signal: always the same category.
class UnsupportedStubBridge final : public IAgeVerificationBridge {
public:
    explicit UnsupportedStubBridge(AgeCategory category)
        : defaultResult{.success = true, .category = category, .method = AgeVerificationMethod::SelfDeclared} {}

    Task<AgeVerificationResult> RequestAsync() override { co_return defaultResult; }
    std::optional<AgeVerificationError> HandleAgeVerificationError(const AgeVerificationResult&) const override {
        return std::nullopt;
    }

private:
    AgeVerificationResult defaultResult;
};

}  // namespace tsr
