// The deep-link campaigns that brought the player into the game: claiming their rewards, and telling the player of
// those that could not be had.
#include "app/ui/async_player_message_manager.h"
#include "content/localization/localization_manager.h"
#include "core/json/json_utility_custom.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "net/game_client.h"
#include "net/net_reports.h"
#include "net/replies/campaign_records.h"
#include "net/requests/aws_request_factory.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

// Sends the names of pending campaigns to the server in one request and turns the answer for each
// into a decision. The reply is read through the keys registered here, OutcomeOf maps a status to
// what must follow from it, and OnTryClaimCampaigns carries that out on the loaded player record.
// Nothing is marked as claimed before the server has answered, so a failed call leaves the set as
// it was for a later claim.
TSR_TYPE(CampaignPerEachResult) {
    // A status that the game does not know is taken as a failure: the campaign stays pending.
    TSR_FIELD(status).With(EnumConverter("", "", CampaignClaimResultType::Failure));
    TSR_FIELD(displayName).Key("display_name");
}

TSR_TYPE(CampaignClaimResult) {
    TSR_FIELD(claimResults).Key("claim_results");
    TSR_FIELD(activityResult).Key("activity_result");
}

namespace {

// What one status leads to: whether the record marks the campaign, which text token the player is
// shown (null for none), and whether the result goes to the reports. The defaults are those of a
// failure.
struct Outcome {
    bool claimed = false;
    const char* messageToken = nullptr;
    bool reported = true;
};

// Claimed means settled here, not rewarded: an expired campaign is marked in the record as well,
// with a message and a report, while Success is marked with neither.
Outcome OutcomeOf(CampaignClaimResultType status) {
    switch (status) {
        case CampaignClaimResultType::Success: return {true, nullptr, false};
        case CampaignClaimResultType::AlreadyClaimed: return {true, nullptr, true};
        case CampaignClaimResultType::NoCampaign: return {true, "UI_MessagePopup_Campaign_Expired_No_Name", true};
        case CampaignClaimResultType::Expired: return {true, "UI_MessagePopup_Campaign_Expired", true};
        case CampaignClaimResultType::AllClaimed: return {true, "UI_MessagePopup_Campaign_All_Claimed", true};
        case CampaignClaimResultType::NewPlayersOnly: return {true, "UI_MessagePopup_Campaign_New_Players_Only", true};
        case CampaignClaimResultType::NotInWhitelist: return {true, "UI_MessagePopup_Campaign_Not_In_Whitelist", true};
        case CampaignClaimResultType::Failure: break;
    }
    // Left pending, to be tried again at the next claim.
    return {false, nullptr, true};
}

void TellPlayer(const char* token, const std::string& displayName) {
    PlayerMessage message;
    message.title = LocalizationManager::Localize("UI_MessagePopup_Campaign_Error_Title");
    message.message = LocalizationManager::Localize(token);
    if (!displayName.empty()) {
        // Filled in after localization, because the placeholder is part of the translated text.
        message.message = LocalizationManager::Replace(message.message, "${CampaignName}", displayName);
    }
    // With no message manager the message is dropped, and the claim goes on.
    if (AsyncPlayerMessageManager* messages = AsyncPlayerMessageManager::GetInstance()) {
        messages->EnqueueMessage(std::move(message));
    }
}

}  // namespace

void GameClient::ClaimPendingDeepLinkCampaigns() {
    if (const PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
        // A copy: the reply changes the record's set.
        ClaimDeepLinkCampaigns(OrderedSet<std::string>(player->GetPendingCampaigns()));
    }
}

void GameClient::ClaimDeepLinkCampaigns(const OrderedSet<std::string>& campaignNames) {
    if (campaignNames.empty()) {
        return;
    }
    const AwsWebRequestPtr request = AWSRequestFactory::CreateClaimCampaignsRewardRequest(campaignNames.Items());
    NameSaveLineage(*request);
    // No resend is needed, since the names stay pending in the record until a reply settles them.
    request->resendOnFailure = false;
    request->callback = {this, &GameClient::OnTryClaimCampaigns};
    request->Submit();
}

HttpCallbackResult GameClient::OnTryClaimCampaigns(WebRequestResult result, HttpExchange& exchange) {
    // A failed exchange leaves every campaign pending for the next claim.
    if (result != WebRequestResult::Success || exchange.StatusCode() != 200) {
        TellIfPlayedElsewhere(exchange);
        // Success tells the request layer that the reply has been taken, not that the campaigns
        // were claimed.
        return HttpCallbackResult::Success;
    }
    try {
        const auto reply = JsonUtilityCustom::DeserializeResponseAs<CampaignClaimResult>(exchange);
        PlayerData* player = PlayerDataLoader::LoadedPlayerData();
        for (const auto& [name, each] : reply.claimResults) {
            // A campaign that the record already holds as claimed gets no second message or
            // report. With no player loaded nothing can be marked, yet messages and reports still
            // go out.
            if (player && player->GetClaimedCampaigns().Contains(name)) {
                continue;
            }
            const Outcome outcome = OutcomeOf(each.status);
            if (outcome.claimed && player) {
                player->ClaimCampaign(name);
            }
            if (outcome.messageToken) {
                TellPlayer(outcome.messageToken, each.displayName);
            }
            if (outcome.reported) {
                NetReports::Get().OnDeepLinkRewardClaimed(name, EnumName(each.status));
            }
        }
        // Applied after the campaigns and even when all of them were skipped, but not if one of
        // them threw.
        HandleActivityResult(reply.activityResult);
    } catch (const std::exception& error) {
        Log::Error("The campaign claim reply cannot be applied: {}", error.what());
    }
    return HttpCallbackResult::Success;
}

}  // namespace tsr
