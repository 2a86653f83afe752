#pragma once

namespace tsr {

// How the claim of one deep-link campaign went.
enum class CampaignClaimResultType {
    Success,
    AlreadyClaimed,
    NoCampaign,
    Expired,
    AllClaimed,
    NewPlayersOnly,
    NotInWhitelist,
    Failure,
};

}  // namespace tsr
