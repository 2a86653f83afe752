/*
 * Holds the outcomes of alliance actions and of a reported purchase as plain records, mostly an
 * outcome code with the data that goes with it. The outcome codes start as failures, so a record
 * that nothing has filled never reads as a success. The other members have ordinary first values,
 * such as a public type or a size of 0, that look like real data; read the outcome before them.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "alliance/alliance.h"
#include "engine/time/date_time.h"

namespace tsr {

// Success comes first in each of these enums and so has the value 0. A result member without its
// FailedError initialiser would turn into a success when value-initialised.
enum class AllianceJoinResultType {
    Success,
    FailedError,
    FailedNotFound,
    FailedAlreadyInAlliance,
    FailedAllianceFull,
    FailedIsCheater,
    FailedCooldown,
    FailedCooldownKicked,
    FailedLevelTooLow,
};
// ConnectionFailedError takes the value 1 here and moves FailedError to 2, while the other enums
// have FailedError at 1. Numbers therefore cannot be carried from one enum to another.
enum class AllianceCreateResultType {
    Success,
    ConnectionFailedError,
    FailedError,
    FailedAlreadyInAlliance,
    FailedNameFilter,
    FailedNameTaken,
    FailedIsCheater,
};
enum class AllianceLeaveResultType { Success, FailedError, FailedNotFound, FailedNotInAlliance, FailedNoAdmins };
enum class AllianceKickResultType { Success, FailedError, FailedNotFound, FailedPermissionDenied };
enum class AlliancePromoteResultType { Success, FailedError, FailedNotFound, FailedPermissionDenied };
enum class AllianceApproveResultType { Success, FailedError, FailedNotFound, FailedPermissionDenied };
enum class AllianceChangeTypeResultType { Success, FailedError, FailedNotFound, FailedPermissionDenied };
enum class AllianceChangePurchaseTypeResultType { Success, FailedError, FailedNotFound, FailedPermissionDenied };

struct AllianceJoinResult {
    AllianceJoinResultType result = AllianceJoinResultType::FailedError;
    Alliance joinedAlliance;
};

// Until a reply fills it, the type reads Public and the size 0, the same as if they had been sent.
struct AllianceCreateResult {
    std::string name;
    std::string guid;
    int maxSize = 0;
    AllianceCreateResultType result = AllianceCreateResultType::FailedError;
    AllianceType type = AllianceType::Public;
};

struct AllianceKickResult {
    AllianceKickResultType result = AllianceKickResultType::FailedError;
    Alliance updatedAlliance;
};

struct AlliancePromoteResult {
    AlliancePromoteResultType result = AlliancePromoteResultType::FailedError;
    Alliance updatedAlliance;
};

struct AllianceLeaveResult {
    AllianceLeaveResultType result = AllianceLeaveResultType::FailedError;
};

// Its result travels as text: an empty one is a failure.
struct AllianceApproveResult {
    // Worked out from resultType instead of being stored, so the text and the outcome cannot drift
    // apart.
    AllianceApproveResultType result() const;

    std::string resultType;
    Alliance updatedAlliance;
};

struct AllianceChangeTypeResult {
    AllianceChangeTypeResultType result = AllianceChangeTypeResultType::FailedError;
    // Public is only the starting value: after a failure it does not show what type the alliance
    // has.
    AllianceType newType = AllianceType::Public;
};

// A change of purchase type, and the chat notice that tells the members.
struct AllianceChangePurchaseTypeResult {
    AllianceChangePurchaseTypeResultType result = AllianceChangePurchaseTypeResultType::FailedError;
    AlliancePurchaseType newPurchaseType = AlliancePurchaseType::PurchasesPrivate;
    std::string allianceMessage;
    std::string fromPlayerName;
    // A std::map holds one text per key and is walked in key order, not in the order of the reply.
    std::map<std::string, std::string> locReplacements;
};

// Until when an event's call to the alliance cannot be made again.
struct AllianceAlertResult {
    std::string leaderboardGuid;
    DateTime buttonDisabledTillTime;
};

// The answer to a reported purchase; a message in it is one that the members hear of in the chat.
struct ReportPurchaseResult {
    std::string allianceMessage;
    std::string fromPlayerName;
    std::map<std::string, std::string> locReplacements;
    bool valid = false;
    // Both totals start at 0 here, not at the -1 of ActivityResult. Copied there unfilled, a 0
    // would make IsTotalSpendUSDCentsSet answer true.
    int64_t totalSpendUSDCents = 0;
    int64_t totalSpendUSDCentsUnverified = 0;
    DateTime lastMicrotransactionAt;
    bool isInvalidGroupAPurchase = false;
};

}  // namespace tsr
