#pragma once

#include <string>
#include <vector>

#include "alliance/alliance_role.h"
#include "engine/time/date_time.h"

namespace tsr {

// Whether anyone may join, or must apply.
enum class AllianceType { Public, Private };

// Whether the members hear of each other's purchases.
enum class AlliancePurchaseType { PurchasesPublic, PurchasesPrivate };

// A member of an alliance, or one who has applied.
class AllianceMember {
public:
    std::string name;
    std::string guid;  // The player's public id.
    AllianceRole role = AllianceRole::Applicant;
    DateTime lastPlayedAt;
};

// An alliance as the server describes it. A player who has none has one with an empty guid.
struct Alliance {
    std::string name;
    std::string guid;
    int maxSize = 0;
    std::vector<AllianceMember> members;
    std::vector<AllianceMember> applicants;
    AllianceType type = AllianceType::Public;
    AlliancePurchaseType purchaseType = AlliancePurchaseType::PurchasesPrivate;
};

// A member's call to play an event.
struct AllianceAlert {
    std::string targetChapter;
    std::string message;
};

}  // namespace tsr
