/*
 * Maps the alliance records to their JSON keys for the reflection code. Where a key differs from
 * the member's name, `Key` gives it.
 */
#include "alliance/alliance.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_ENUM(AllianceType, Public, Private);

TSR_ENUM(AlliancePurchaseType, PurchasesPublic, PurchasesPrivate);

TSR_TYPE(AllianceMember) {
    TSR_FIELD(name);
    TSR_FIELD(guid);
    // The member is an enumeration, so it needs the converter; the string roles of the response
    // models go without one.
    TSR_FIELD(role).With(EnumConverter());
    TSR_FIELD(lastPlayedAt).Key("last_played");
}

TSR_TYPE(Alliance) {
    TSR_FIELD(name).Key("alliance_name");
    TSR_FIELD(guid).Key("alliance_guid");
    TSR_FIELD(maxSize).Key("alliance_max_size");
    TSR_FIELD(members).Key("alliance_members");
    TSR_FIELD(applicants).Key("alliance_applicants");
    TSR_FIELD(type).Key("alliance_type").With(EnumConverter());
    TSR_FIELD(purchaseType).Key("alliance_purchase_type").With(EnumConverter());
}

TSR_TYPE(AllianceAlert) {
    TSR_FIELD(targetChapter).Key("target_chapter");
    TSR_FIELD(message);
}

}  // namespace tsr
