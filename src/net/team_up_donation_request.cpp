#include <algorithm>

#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "core/json/json_utility_custom.h"
#include "core/json/list_json_parser.h"
#include "engine/reflect/describe.h"
#include "heroes/progress/character_progress_data.h"
#include "net/alliance_screens.h"
#include "net/game_client.h"
#include "net/mission_replies.h"
#include "net/pending_request.h"
#include "net/replies/team_up_records.h"
#include "net/requests/aws_request_factory.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

TSR_TYPE(TeamUpDonationRequest, PendingRequest) {
    type.Alias("TeamUpDonationRequest");
    TSR_FIELD(recipient).Key("Recipient");
    TSR_FIELD(recipientName).Key("RecipientName");
    TSR_FIELD(heroes).Key("Heroes");
}

TeamUpDonationRequest::TeamUpDonationRequest() {
    type = "TeamUpDonationRequest";
}

TeamUpDonationRequest::TeamUpDonationRequest(std::string_view recipientGuid, std::string_view recipientName,
                                             const std::vector<TeamUpDescription>& teamUps, std::vector<int64_t> heroes)
    : TeamUpDonationRequest() {
    url = AWSRequestFactory::CreateRequestSendUpRequest(recipientGuid, teamUps)->url;
    resendOnFailure = true;
    postData.Add("gift_for_guid", std::string(recipientGuid));
    postData.Add("team_up_data", ListJsonParser::ToJson(teamUps));
    recipient = recipientGuid;
    this->recipientName = recipientName;
    this->heroes = std::move(heroes);
    waited = false;
}

bool TeamUpDonationRequest::HandleResponse(WebRequestResult result, HttpExchange& exchange) {
    if (result != WebRequestResult::Success || exchange.StatusCode() != 200) {
        return false;
    }
    TeamUpGiftResult reply;
    try {
        reply = JsonUtilityCustom::DeserializeResponseAs<TeamUpGiftResult>(exchange);
    } catch (const std::exception&) {
        reply.error = TeamUpGiftError::Failed;
    }
    Settle(reply.error, reply);
    return true;
}

void TeamUpDonationRequest::OnRefused() {
    Settle(TeamUpGiftError::Failed, {});
}

void TeamUpDonationRequest::OnUnanswered() {
    Settle(TeamUpGiftError::Failed, {});
    if (PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
        player->MarkRequestCompleted(id);
    }
}

void TeamUpDonationRequest::Settle(TeamUpGiftError error, const TeamUpGiftResult& result) {
    GameClient* client = GameClient::GetInstance();
    // The window that lent them hears the first answer, and frees what was not lent.
    if (ITeamUpDonateView* view = client ? client->GetTeamUpDonateView() : nullptr; view && !waited) {
        view->OnTeamUpGiftResult(error, result);
        return;
    }
    if (error == TeamUpGiftError::None) {
        MissionReplies::Get().OnReceiveTeamUpRequests(result.teamUpRequests);
        return;
    }
    const ComicManager* comics = ComicManager::GetInstance();
    bool freed = false;
    for (const int64_t instance : heroes) {
        const std::shared_ptr<ComicCharacter> comic = comics ? comics->GetCharacterComic(instance) : nullptr;
        const std::shared_ptr<CharacterProgressData> progress = comic ? comic->GetCharacterProgressData() : nullptr;
        // A hero that the request holds already stays on its patrol.
        if (progress && progress->IsRosterPatrolled() &&
            std::ranges::find(result.lentAlready, comic->GetCharacterIdentifier()) == result.lentAlready.end()) {
            progress->MarkRosterPatrolled(false);
            freed = true;
        }
    }
    if (!freed) {
        return;
    }
    if (PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
        player->SaveToSaveGame(0, true);
    }
    GameClient::KeepUntoldRefusal({.spentOn = kSpentOn, .subject = recipientName});
}

}  // namespace tsr
