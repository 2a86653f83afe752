#pragma once

#include <string>

#include "engine/base/ordered_map.h"
#include "net/replies/activity_result.h"
#include "net/replies/campaign_claim_result_type.h"

namespace tsr {

struct CampaignPerEachResult {
    CampaignClaimResultType status = CampaignClaimResultType::Failure;
    std::string displayName;  // The campaign's name as the player knows it.
};

// The reply to claiming the campaigns that brought the player in.
struct CampaignClaimResult {
    OrderedMap<std::string, CampaignPerEachResult> claimResults;  // By campaign name, in the reply's order.
    ActivityResult activityResult;
};

}  // namespace tsr
