/*
 * Gives the age enums their names, finds the error code inside a store message, and maps a
 * category to its lowest age.
 */
#include "platform/age/age_verification_result.h"

#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"

namespace tsr {

TSR_ENUM(AgeCategory, NotApplicable, Under13, Teen13to15, Teen16to17, Adult18Plus, SupervisedDenied, DeclinedSharing,
         Unknown);
TSR_ENUM(AgeVerificationMethod, SelfDeclared, GuardianDeclared, CreditCard, GovernmentId, Other, Unknown);

AgeVerificationResult AgeVerificationResult::FromError(std::string message) {
    AgeVerificationResult result{.errorMessage = std::move(message)};
    // Searches from the last piece backwards and stops at the first number: in "JNI error: -3:
    // timeout" the piece "timeout" is passed over and -3 becomes the code. Without a number the
    // code stays 0.
    for (std::vector pieces = Split(result.errorMessage, ':', EmptyPieces::Drop); !pieces.empty(); pieces.pop_back()) {
        const std::string_view piece = Trim(pieces.back());
        Log::Info("Attempting to parse {}", piece);
        if (const std::optional<int> code = ParseInt(piece)) {
            Log::Info("Got error code [{}] from \"{}\"", *code, piece);
            result.errorCode = *code;
            break;
        }
    }
    return result;
}

int AgeVerificationResult::MinimumAge() const {
    switch (category) {
        case AgeCategory::Under13: return 0;
        case AgeCategory::Teen13to15: return 13;
        case AgeCategory::Teen16to17: return 16;
        case AgeCategory::Adult18Plus: return 18;
        // With -1 these categories are not minors in IsMinor, and they fail any minimum age of 0
        // or more.
        default: return -1;
    }
}

std::string AgeVerificationResult::ToString() const {
    return Format("[AgeVerification] Success={0} Category={1} Method={2} Regulated={3} Error={4}: {5}", success,
                  EnumName(category), EnumName(method), isInRegulatedRegion, errorCode, errorMessage);
}

}  // namespace tsr
