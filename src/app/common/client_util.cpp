/*
 * Ties the fields of the alliance records to their JSON keys, and adds helpers for Base64 text and
 * for progress towards a score.
 */
#include "app/common/client_util.h"

#include "engine/json/converter.h"
#include "engine/reflect/describe.h"
#include "engine/text/encoding.h"

namespace tsr {

TSR_ENUM(ClientUtil::AllianceType, Public, Private);

TSR_TYPE(ClientUtil::MinimalAlliance) {
    TSR_FIELD(name).Key("alliance_name");
    TSR_FIELD(guid).Key("alliance_guid");
    TSR_FIELD(size).Key("alliance_size");
    TSR_FIELD(maxSize).Key("alliance_max_size");
    TSR_FIELD(type).Key("alliance_type").With(EnumConverter());
}

TSR_TYPE(ClientUtil::AllianceSearchResult) {
    TSR_FIELD(searchResults).Key("results");
}

TSR_TYPE(ClientUtil::AllianceUpgradeLevelInfo) {
    TSR_FIELD(maxAllianceSize).Key("MaxSize");
    TSR_FIELD(upgradeCost).Key("Cost");
    TSR_FIELD(costsHP).Key("CostsHP");
}

std::string ClientUtil::Base64Encode(std::string_view text) {
    return ToBase64(AsBytes(text));
}

// The zero test comes first, so the division never meets a zero target. A score of 250 out of 1000
// gives 0.25, and 1500 gives 1. As a float, a target above 2^24 may be rounded.
float ClientUtil::GetScoreTargetProgressRatio(float totalScore, int64_t targetScore) {
    const auto target = static_cast<float>(targetScore);
    return targetScore == 0 ? 0 : totalScore >= target ? 1 : totalScore / target;
}

}  // namespace tsr
