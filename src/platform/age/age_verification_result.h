#pragma once

#include <string>

namespace tsr {

enum class AgeCategory {
    NotApplicable,
    Under13,
    Teen13to15,
    Teen16to17,
    Adult18Plus,
    SupervisedDenied,
    DeclinedSharing,
    Unknown
};
enum class AgeVerificationMethod { SelfDeclared, GuardianDeclared, CreditCard, GovernmentId, Other, Unknown };

// How far the store has verified the player. Null: it has no age signal for this player or region.
namespace AgeSignalsStatus {
inline constexpr int kVerified = 0;
inline constexpr int kSupervised = 1;
inline constexpr int kSupervisedApprovalPending = 2;
inline constexpr int kSupervisedApprovalDenied = 3;
inline constexpr int kUnknown = 4;
inline constexpr int kDeclared = 5;
inline constexpr int kNull = 99;
}  // namespace AgeSignalsStatus

// What the store says about the player's age.
struct AgeVerificationResult {
    // Its code is the last piece of the message, between colons, that is a number.
    static AgeVerificationResult FromError(std::string message);

    bool IsAdult() const { return category == AgeCategory::Adult18Plus; }
    bool IsMinor() const { return MinimumAge() >= 0 && !IsAdult(); }
    // -1 for a category that is no age range.
    int MinimumAge() const;
    std::string ToString() const;

    bool success = false;
    AgeCategory category = AgeCategory::Unknown;
    AgeVerificationMethod method = AgeVerificationMethod::Unknown;
    bool isInRegulatedRegion = false;
    std::string androidInstallId = {};
    int androidStatus = AgeSignalsStatus::kNull;
    bool consentRequiredForSignificantUpdate = false;
    int errorCode = 0;
    std::string errorMessage = {};
};

}  // namespace tsr
