#include "net/pending_request.h"

#include "alliance/alliance_response_models.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/earned_from_data.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/json/json_utility_custom.h"
#include "core/json/list_json_parser.h"
#include "engine/base/log.h"
#include "engine/json/json.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "engine/reflect/registered_type.h"
#include "engine/text/format.h"
#include "engine/text/guid.h"
#include "engine/text/strings.h"
#include "net/application_controller.h"
#include "net/game_client.h"
#include "net/mission_replies.h"
#include "net/replies/activity_result.h"
#include "net/replies/alliance_replies.h"
#include "net/replies/versus_records.h"
#include "net/requests/aws_request_factory.h"
#include "net/requests/request_data.h"
#include "net/war/ava_request_result.h"
#include "rewards/player_reward.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {
namespace {

// Gives back a price that the record paid for what the server then refused.
void GiveBackPrice(CurrencyType currency, int64_t price, std::string_view spentOn) {
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    if (!player || price <= 0) {
        return;
    }
    player->GrantCurrency(currency, price, {.earnedFrom = EarnedFromData(EarnedFrom::Unknown)});
    if (currency == CurrencyType::Orix) {
        player->RecordOrixReimbursementToPlayerSave(static_cast<int>(price), spentOn);
    }
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->SetAllCurrencyUpdateValues(true);
    }
}

std::string TrueOrFalse(bool value) {
    return value ? "true" : "false";
}

// The part of a URL after its origin: "/v3/result/" of "http://127.0.0.1:8470/v3/result/".
std::string_view PathOf(std::string_view url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) {
        return {};
    }
    const size_t path = url.find('/', scheme + 3);
    return path == std::string_view::npos ? std::string_view{} : url.substr(path);
}

}  // namespace

TSR_TYPE(PendingRequest) {
    type.Polymorphic();
    TSR_FIELD(version).Key("Version");
    TSR_FIELD(id).Key("ID");
    TSR_FIELD(url).Key("URL");
    TSR_FIELD(resendOnFailure).Key("ResendOnFailure");
    TSR_FIELD(addPlayerData).Key("AddPlayerData");
    TSR_FIELD(headerData).Key("HeaderData");
    TSR_FIELD(postData).Key("PostData");
}

PendingRequest::PendingRequest() : id(Guid::New().ToString()) {}

bool PendingRequest::CarriesItsId() const {
    const std::string* sent = postData.Find("request_guid");
    return sent && *sent == id;
}

bool PendingRequest::HandleResponse(WebRequestResult, HttpExchange&) {
    return false;
}

AwsWebRequestPtr PendingRequest::GetAwsWebRequest() const {
    // A stored URL names a server of an earlier launch, or whatever an edited save says: only its path on the game
    // server is kept, and it goes to the server configured now.
    const std::string base = ApplicationController::GenerateURL("");
    const std::string_view basePath = PathOf(base);
    const std::string_view path = PathOf(url);
    if (basePath.empty() || !path.starts_with(basePath) || path.find("/../") != std::string_view::npos) {
        Log::Error("The pending request {} is not addressed to the game server, and is not sent.", id);
        return nullptr;
    }
    const AwsWebRequestPtr request = AwsWebRequest::Create(
        GetMethodType(), ApplicationController::GenerateURL(path.substr(basePath.size())),
        postData.empty() ? nullptr : std::make_shared<AwsFormData>(AwsFormData::Values(postData)));
    for (const auto& [key, value] : headerData) {
        if (!HttpHeaders::IsWellFormed(key, value) || request->headers.Contains(key)) {
            Log::Error("The pending request {} has a malformed header, which is left out.", id);
            continue;
        }
        request->AddHeader(key, value);
    }
    // Every request that waits names the record's line, one that an older game saved with no id too: the server
    // carries out none for a record that another device of the account has left behind.
    GameClient::NameSaveLineage(*request);
    return request;
}

TSR_TYPE(ShieldPurchaseRequest, PendingRequest) {
    type.Alias("ShieldPurchaseRequest");
    TSR_FIELD(leaderboard).Key("Leaderboard");
    TSR_FIELD(leaderboardEnd).Key("LeaderboardEnd");
    TSR_FIELD(offer).Key("Offer");
}

ShieldPurchaseRequest::ShieldPurchaseRequest() {
    type = "ShieldPurchaseRequest";
}

ShieldPurchaseRequest::ShieldPurchaseRequest(std::string_view leaderboardGuid, DateTime leaderboardEnd,
                                             const LeaderboardShieldOfferInfo& offer)
    : ShieldPurchaseRequest() {
    url = AWSRequestFactory::CreateBuyShieldPvpRequest(leaderboardGuid, offer.guid)->url;
    resendOnFailure = true;
    postData.Add("leaderboard_guid", std::string(leaderboardGuid));
    postData.Add("offer_guid", offer.guid);
    // The purchase's own id, made as it is confirmed: the server answers it again, sent again, with what it did.
    postData.Add("request_guid", id);
    leaderboard = leaderboardGuid;
    this->leaderboardEnd = leaderboardEnd;
    this->offer = offer;
    sentBefore = false;
}

bool ShieldPurchaseRequest::HandleResponse(WebRequestResult result, HttpExchange& exchange) {
    if (result != WebRequestResult::Success || exchange.StatusCode() != 200) {
        return false;
    }
    ShieldOnCooldownResult reply;
    try {
        reply = JsonUtilityCustom::DeserializeResponseAs<ShieldOnCooldownResult>(exchange);
    } catch (const std::exception&) {
        return false;
    }
    // The answer to this purchase's own id tells what it did: an offer cooling down is a refusal, sent first or again,
    // whichever purchase it cools down from. A purchase of an older save carries no id; sent again, the cooldown of its
    // own offer is taken as its own purchase, which the server carried out before its answer was lost.
    const bool carriesId = postData.Contains("request_guid");
    const bool bought = !reply.onCooldown || (sentBefore && !carriesId);
    if (bought) {
        Grant();
    } else {
        GiveBack();
    }
    Tell(bought ? PVPShieldPurchaseResult::Success : PVPShieldPurchaseResult::Failed_Cooldown);
    return true;
}

void ShieldPurchaseRequest::OnRefused() {
    GiveBack();
    Tell(PVPShieldPurchaseResult::Failed_Error);
}

void ShieldPurchaseRequest::OnUnanswered() {
    Tell(PVPShieldPurchaseResult::Unanswered);
    sentBefore = true;
}

void ShieldPurchaseRequest::Tell(PVPShieldPurchaseResult result) const {
    // Only the screen that sent it waits for its first answer. One that waited, once told that no answer came or read
    // from the record at a start, is nobody's outcome: its refusal is kept for the shield screen to tell of, now or as
    // it next opens, and its raised shield shows on its offer.
    if (sentBefore) {
        GameClient* client = GameClient::GetInstance();
        if (client && result != PVPShieldPurchaseResult::Success && result != PVPShieldPurchaseResult::Unanswered) {
            client->KeepUntoldRefusal(GivenBack());
        }
        return;
    }
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->pvpShieldPurchaseResult = result;
    }
}

void ShieldPurchaseRequest::Grant() const {
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    if (!player) {
        return;
    }
    CurrencySpendParameters spend;
    spend.spentOn = kSpentOn;
    spend.description = fmt::format("{}_{:.1f}", offer.name, offer.durationInHours);
    if (offer.costOrix > 0) {
        player->AnalyticsRecordLastCurrencySpent(CurrencyType::Orix, spend);
    }
    if (offer.costHeroPoints > 0) {
        player->AnalyticsRecordLastCurrencySpent(CurrencyType::HeroPoints, spend);
    }
    if (const std::string chapter = MissionReplies::Get().GetEventChapterToName(leaderboard); !chapter.empty()) {
        player->SetChapterName(chapter);
    }
    const DateTime now = GameClient::GetCurrentServerTime();
    player->OnPurchaseShield(leaderboard, leaderboardEnd, offer.guid, now + TimeSpan::FromHours(offer.durationInHours),
                             now + TimeSpan::FromHours(offer.cooldownInHours));
    player->SaveToSaveGame(0, true);
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->metagameMapForceRefresh = true;
        state->SetAllCurrencyUpdateValues(true);
        const GameSettingsData& settings = GameSettingsManager::settings();
        state->onShieldPurchaseFXName = settings.GetFXNameForShieldType(offer.shieldDisplayFrame);
        state->onShieldPurchaseSoundName = settings.GetSoundNameForShieldType(offer.shieldDisplayFrame);
    }
}

UntoldRefusal ShieldPurchaseRequest::GivenBack() const {
    return {.spentOn = kSpentOn, .orix = offer.costOrix, .heroPoints = offer.costHeroPoints};
}

void ShieldPurchaseRequest::GiveBack() const {
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    if (!player) {
        return;
    }
    PlayerData::CurrencyGrantParameters grant;
    grant.earnedFrom = EarnedFromData(EarnedFrom::Unknown);
    grant.bypassAnalytics = true;
    PlayerData::CurrencyAmounts price;
    price.Add(CurrencyType::HeroPoints, offer.costHeroPoints);
    price.Add(CurrencyType::Orix, offer.costOrix);
    player->GrantCurrencies(price, grant);
    if (offer.costOrix > 0) {
        player->RecordOrixReimbursementToPlayerSave(offer.costOrix, kSpentOn);
    }
    player->SaveToSaveGame(0, true);
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->metagameMapForceRefresh = true;
        state->SetAllCurrencyUpdateValues(true);
    }
}

TSR_TYPE(ResolvePurchaseRequest, PendingRequest) {
    type.Alias("ResolvePurchaseRequest");
    TSR_FIELD(path).Key("Path");
    TSR_FIELD(body).Key("Body");
    TSR_FIELD(heroPoints).Key("HeroPoints");
}

ResolvePurchaseRequest::ResolvePurchaseRequest() {
    type = "ResolvePurchaseRequest";
}

ResolvePurchaseRequest::ResolvePurchaseRequest(std::string_view path, std::string_view body, int64_t heroPoints)
    : ResolvePurchaseRequest() {
    url = ApplicationController::GenerateURL(path, true);
    resendOnFailure = true;
    this->path = path;
    this->body = body;
    this->heroPoints = heroPoints;
    waited = false;
}

bool ResolvePurchaseRequest::CanSendNow() const {
    // A server of its own hands out the war's token with the player's save.
    return !ApplicationController::GetCurrentClientSettings().AvAAuthToken().empty();
}

AwsWebRequestPtr ResolvePurchaseRequest::GetAwsWebRequest() const {
    std::optional<Json> placement = Json::TryParse(body);
    if (path.empty() || path.starts_with('/') || path.find("..") != std::string::npos || !placement ||
        !placement->IsObject()) {
        Log::Error("The pending request {} is not a placement on the war server, and is not sent.", id);
        return nullptr;
    }
    // The request's own id, the same at each resend: the server answers it again with what it did.
    placement->Set("request_guid", id);
    const AwsWebRequestPtr request =
        AwsWebRequest::Create(WebRequestType::POST, ApplicationController::GenerateURL(path, true),
                              std::make_shared<AwsJsonData>(*placement));
    request->shouldShowUrlInError = false;
    request->shouldShowFullScreenRetryPopup = false;
    ApplicationController::AddAvAAuthToken(*request);
    GameClient::NameSaveLineage(*request);
    return request;
}

bool ResolvePurchaseRequest::HandleResponse(WebRequestResult result, HttpExchange& exchange) {
    if (result != WebRequestResult::Success || exchange.StatusCode() != 200) {
        return false;
    }
    AvARequestResult reply;
    try {
        reply = JsonUtilityCustom::Deserialize<AvARequestResult>(exchange);
    } catch (const std::exception&) {
        return false;
    }
    // The server answers a request sent again with what it did, by its id: any answer but a success placed nothing of
    // this request's, not even a hero found placed already, which another request placed.
    const bool placed = reply.success;
    if (!placed) {
        Log::Error("The war server did not place the defender: {}", reply.message);
        GiveBackPrice(CurrencyType::HeroPoints, heroPoints, kSpentOn);
    }
    Tell(placed ? Answer::Placed : Answer::Refused, placed ? std::string() : reply.message);
    return true;
}

void ResolvePurchaseRequest::OnRefused() {
    GiveBackPrice(CurrencyType::HeroPoints, heroPoints, kSpentOn);
    Tell(Answer::Refused, {});
}

void ResolvePurchaseRequest::OnUnanswered() {
    if (onAnswer) {
        onAnswer(Answer::Waiting, {});  // The answer that settles it comes later.
    }
}

void ResolvePurchaseRequest::Tell(Answer answer, const std::string& message) {
    if (const auto tell = std::exchange(onAnswer, nullptr)) {
        tell(answer, message);
        return;
    }
    // Sent again after a start, nobody waits for it: the player is told of a refusal wherever they are.
    if (answer == Answer::Refused) {
        GameClient::KeepUntoldRefusal(GivenBack());
    }
}

UntoldRefusal ResolvePurchaseRequest::GivenBack() const {
    const std::optional<Placement> where = Where();
    return {.spentOn = kSpentOn, .instanceId = where ? where->instanceId : 0, .heroPoints = heroPoints};
}

std::optional<ResolvePurchaseRequest::Placement> ResolvePurchaseRequest::Where() const {
    // "operations/objectives/post/GUID/FRONT/OBJECTIVE/", with the operation's id after it or not.
    constexpr std::string_view kPost = "operations/objectives/post/";
    const std::optional<Json> placement = Json::TryParse(body);
    if (!path.starts_with(kPost) || !placement || !placement->IsObject()) {
        return std::nullopt;
    }
    std::vector<std::string_view> segments;
    for (std::string_view rest = std::string_view(path).substr(kPost.size()); !rest.empty();) {
        const size_t end = rest.find('/');
        segments.push_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    const std::optional<int> front = segments.size() >= 3 ? ParseInt(segments[1]) : std::nullopt;
    const std::optional<int> objective = segments.size() >= 3 ? ParseInt(segments[2]) : std::nullopt;
    if (!front || !objective) {
        return std::nullopt;
    }
    Placement where{.front = *front, .objective = *objective};
    const Json& slot = (*placement)["slot_id"];
    const Json& instance = (*placement)["instance_id"];
    if (!slot.IsInteger() || !instance.IsInteger()) {
        return std::nullopt;
    }
    where.slot = slot.AsInt();
    where.instanceId = instance.AsInt64();
    return where;
}

TSR_TYPE(PVECompletedMissionRequest, PendingRequest) {
    type.Alias("PVECompletedMissionRequest");
    TSR_FIELD(mission).Key("Mission");
}

PVECompletedMissionRequest::PVECompletedMissionRequest() {
    type = "PVECompletedMissionRequest";
}

PVECompletedMissionRequest::PVECompletedMissionRequest(std::string_view leaderboardGuid, std::string_view chapter,
                                                       std::string_view missionId, uint32_t damageDealt,
                                                       uint32_t playerTurns, uint32_t enemyMaxHealth,
                                                       int preBattleScoreRound, bool success)
    : PVECompletedMissionRequest() {
    url = AWSRequestFactory::CreateMissionCompletedRequest(leaderboardGuid, id, chapter, missionId)->url;
    resendOnFailure = true;
    postData.Add("leaderboard_guid", std::string(leaderboardGuid));
    postData.Add("request_guid", id);
    postData.Add("player_damage_dealt", std::to_string(damageDealt));
    postData.Add("player_turns", std::to_string(playerTurns));
    postData.Add("enemy_max_hp", std::to_string(enemyMaxHealth));
    postData.Add("pre_battle_score_round", std::to_string(preBattleScoreRound));
    mission = missionId;
    if (!success) {
        postData.Add("success", TrueOrFalse(false));
    }
}

bool PVECompletedMissionRequest::HandleResponse(WebRequestResult result, HttpExchange& exchange) {
    if (result != WebRequestResult::Success || exchange.StatusCode() >= 500) {
        return false;
    }
    ActivityResult reply;
    try {
        reply = JsonUtilityCustom::DeserializeResponseAs<ActivityResult>(exchange);
    } catch (const std::exception&) {
        return false;
    }
    if (GameClient* client = GameClient::GetInstance()) {
        client->HandleActivityResult(reply);
    }
    return true;
}

TSR_TYPE(PVPBattleResultRequest, PendingRequest) {
    type.Alias("PVPBattleResultRequest");
}
// For the player's record, which only declares the requests that it keeps.
TSR_REGISTER_TYPE(SerializableDictionary<std::string, std::shared_ptr<PendingRequest>>);
TSR_REGISTER_TYPE(SerializableDictionary<std::string, std::shared_ptr<PVPBattleResultRequest>>);

PVPBattleResultRequest::PVPBattleResultRequest() {
    type = "PVPBattleResultRequest";
}

PVPBattleResultRequest::PVPBattleResultRequest(const PVPBattleResult& result) : PVPBattleResultRequest() {
    url = ApplicationController::GenerateURL("result/");
    resendOnFailure = true;
    postData.Add("defender_guid", result.opponentGuid);
    postData.Add("attacker_won", TrueOrFalse(result.won));
    postData.Add("num_attacker_losses", std::to_string(result.losses));
    postData.Add("battle_id", result.battleID);
    postData.Add("leaderboard_guid", result.leaderboardGuid);
    postData.Add("client_tag", std::to_string(result.clientTag));
    postData.Add("was_retreat", TrueOrFalse(result.retreat));
    postData.Add("was_heroic", TrueOrFalse(result.heroic));
    postData.Add("health_before", std::to_string(result.teamHealthBefore));
    postData.Add("health_after", std::to_string(result.teamHealthAfter));
    postData.Add("team_rating", std::to_string(result.difficultyAdjustRating));
    postData.Add("team", ListJsonParser::ToJson(result.teamData));
    Json boosts = Json::Array();
    for (const auto& [id, stackSize] : result.boosts) {
        boosts.Add(Json::Object({{"id", id}, {"stack_size", stackSize}}));
    }
    postData.Add("boosts", boosts.Dump());
}

bool PVPBattleResultRequest::HandleResponse(WebRequestResult result, HttpExchange& exchange) {
    if (result != WebRequestResult::Success || exchange.StatusCode() >= 500) {
        return false;
    }
    MatchSummary summary;
    try {
        summary = JsonUtilityCustom::DeserializeResponseAs<MatchSummary>(exchange);
    } catch (const std::exception&) {
        return false;
    }
    if (!summary.playerRewards.empty()) {
        MissionReplies::Get().OnGetPlayerRewards(summary.playerRewards, true);
    }
    if (const std::string* defender = postData.Find("defender_guid")) {
        MissionReplies::Get().UpdatePVPOpponentRating(summary.leaderboardGuid, *defender,
                                                      static_cast<int>(summary.defenderRating));
    }
    MissionReplies::Get().TrackLastCompletedMissionPoints(
        summary.leaderboardGuid, summary.attackerRatingDelta, static_cast<int>(summary.attackerRating),
        static_cast<int>(summary.parentEventAttackerRating), static_cast<int>(summary.attackerWins),
        static_cast<int>(summary.parentEventAttackerWins), summary.attackerWon);
    // A result sent at start, for a battle that the game was closed in, is answered with no screen to show it, after
    // the event's rank was read: the rank shown next is asked for again, so that it holds this result.
    MissionReplies::Get().ForceRankRefresh();
    return true;
}

void PVECompletedMissionRequest::OnRefused() {
    if (!mission.empty()) {
        MissionReplies::Get().RefuseTrackedMissionPoints(mission);
    }
}

void PVPBattleResultRequest::OnRefused() {
    if (const std::string* leaderboard = postData.Find("leaderboard_guid")) {
        MissionReplies::Get().RefuseTrackedMissionPoints(*leaderboard);
    }
    // The rank shown next is asked for again, rather than the forecast that the battle's end made.
    MissionReplies::Get().ForceRankRefresh();
}

TSR_TYPE(AllianceUpgradeRequest, PendingRequest) {
    type.Alias("AllianceUpgradeRequest");
    TSR_FIELD(alliance).Key("Alliance");
    TSR_FIELD(maxSize).Key("MaxSize");
    TSR_FIELD(price).Key("Price");
    TSR_FIELD(priceInHeroPoints).Key("PriceInHeroPoints");
}

AllianceUpgradeRequest::AllianceUpgradeRequest() {
    type = "AllianceUpgradeRequest";
}

AllianceUpgradeRequest::AllianceUpgradeRequest(std::string_view allianceGuid, int newMaxSize, int64_t price,
                                               bool priceInHeroPoints)
    : AllianceUpgradeRequest() {
    url = AWSRequestFactory::CreateUpgradeAllianceRequest(allianceGuid, newMaxSize)->url;
    resendOnFailure = true;
    postData.Add("new_max_size", std::to_string(newMaxSize));
    postData.Add("request_guid", id);
    alliance = allianceGuid;
    maxSize = newMaxSize;
    this->price = price;
    this->priceInHeroPoints = priceInHeroPoints;
    waited = false;
}

bool AllianceUpgradeRequest::HandleResponse(WebRequestResult result, HttpExchange& exchange) {
    if (result != WebRequestResult::Success || exchange.StatusCode() != 200) {
        return false;
    }
    AllianceResponseModels::UpgradeAllianceResponseModel reply;
    try {
        reply =
            JsonUtilityCustom::DeserializeResponseAs<AllianceResponseModels::UpgradeAllianceResponseModel>(exchange);
    } catch (const std::exception&) {
        return false;
    }
    // The server answers this request's own id with what it did. A request of an older game, which carries none, finds
    // a size reached by its own enlargement, whose answer was lost, as well as by another's.
    const bool enlarged = reply.resultType == "Success" || (!CarriesItsId() && reply.newMaxSize >= maxSize);
    if (!enlarged) {
        GiveBack();
    }
    if (GameClient* client = GameClient::GetInstance()) {
        client->FinishAllianceUpgrade(*this, enlarged, reply.newMaxSize);
    }
    return true;
}

void AllianceUpgradeRequest::OnRefused() {
    GiveBack();
    if (GameClient* client = GameClient::GetInstance()) {
        client->FinishAllianceUpgrade(*this, false, 0);
    }
}

void AllianceUpgradeRequest::OnUnanswered() {
    if (GameClient* client = GameClient::GetInstance()) {
        client->FinishAllianceUpgrade(*this, false, 0, false);
    }
}

void AllianceUpgradeRequest::GiveBack() const {
    GiveBackPrice(priceInHeroPoints ? CurrencyType::HeroPoints : CurrencyType::Orix, price, kSpentOn);
}

UntoldRefusal AllianceUpgradeRequest::GivenBack() const {
    return {.spentOn = kSpentOn, .orix = priceInHeroPoints ? 0 : price, .heroPoints = priceInHeroPoints ? price : 0};
}

TSR_TYPE(AllianceCreateRequest, PendingRequest) {
    type.Alias("AllianceCreateRequest");
    TSR_FIELD(name).Key("Name");
    TSR_FIELD(makePrivate).Key("Private");
    TSR_FIELD(price).Key("Price");
}

AllianceCreateRequest::AllianceCreateRequest() {
    type = "AllianceCreateRequest";
}

AllianceCreateRequest::AllianceCreateRequest(std::string_view allianceName, bool makePrivate, int64_t price)
    : AllianceCreateRequest() {
    const AllianceType kind = makePrivate ? AllianceType::Private : AllianceType::Public;
    url = AWSRequestFactory::CreateCreateAllianceRequest(allianceName, kind)->url;
    resendOnFailure = true;
    postData.Add("alliance_name", std::string(allianceName));
    postData.Add("alliance_type", std::string(EnumName(kind)));
    postData.Add("request_guid", id);
    name = allianceName;
    this->makePrivate = makePrivate;
    this->price = price;
    waited = false;
}

bool AllianceCreateRequest::HandleResponse(WebRequestResult result, HttpExchange& exchange) {
    if (result != WebRequestResult::Success || exchange.StatusCode() != 200) {
        return false;
    }
    AllianceCreateResult reply;
    try {
        reply = JsonUtilityCustom::DeserializeResponseAs<AllianceCreateResult>(exchange);
    } catch (const std::exception&) {
        return false;
    }
    // The server answers this request's own id with what it did: a founding that finds its player in an alliance was
    // not this request's, but another's (another device's of the account). A request of an older game carries no id:
    // the alliance that the server names its admin's is the one it founded, when it is of the name asked (names are
    // the server's to keep apart).
    if (!CarriesItsId() && reply.result == AllianceCreateResultType::FailedAlreadyInAlliance && !reply.guid.empty() &&
        reply.name == name) {
        reply.result = AllianceCreateResultType::Success;
    }
    if (reply.result != AllianceCreateResultType::Success) {
        GiveBackPrice(CurrencyType::Orix, price, kSpentOn);
    }
    if (GameClient* client = GameClient::GetInstance()) {
        client->FinishAllianceCreate(reply, *this);
    }
    return true;
}

void AllianceCreateRequest::OnRefused() {
    GiveBackPrice(CurrencyType::Orix, price, kSpentOn);
    if (GameClient* client = GameClient::GetInstance()) {
        client->FinishAllianceCreate({.result = AllianceCreateResultType::FailedError}, *this);
    }
}

void AllianceCreateRequest::OnUnanswered() {
    if (GameClient* client = GameClient::GetInstance()) {
        client->FinishAllianceCreate({.result = AllianceCreateResultType::ConnectionFailedError}, *this);
    }
}

UntoldRefusal AllianceCreateRequest::GivenBack() const {
    return {.spentOn = kSpentOn, .subject = name, .orix = price};
}

TSR_TYPE(TeamUpGiftsReceivedRequest, PendingRequest) {
    type.Alias("TeamUpGiftsReceivedRequest");
}

TeamUpGiftsReceivedRequest::TeamUpGiftsReceivedRequest() {
    type = "TeamUpGiftsReceivedRequest";
}

TeamUpGiftsReceivedRequest::TeamUpGiftsReceivedRequest(const std::vector<std::string>& giftGuids)
    : TeamUpGiftsReceivedRequest() {
    url = ApplicationController::GenerateURL("team_up/received/");
    resendOnFailure = true;
    postData.Add("guids", ListJsonParser::ToJson(giftGuids));
}

bool TeamUpGiftsReceivedRequest::HandleResponse(WebRequestResult result, HttpExchange& exchange) {
    return result == WebRequestResult::Success && exchange.StatusCode() == 200;
}

bool TeamUpGiftsReceivedRequest::Names(std::string_view giftGuid) const {
    const std::string* guids = postData.Find("guids");
    const std::optional<Json> list = guids ? Json::TryParse(*guids) : std::nullopt;
    if (!list || !list->IsArray()) {
        return false;
    }
    return std::ranges::any_of(list->Items(),
                               [giftGuid](const Json& guid) { return guid.IsText() && guid.Text() == giftGuid; });
}

}  // namespace tsr
