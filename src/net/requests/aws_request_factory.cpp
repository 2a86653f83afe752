/*
 * Builds the game's HTTP calls, turning arguments into a path, form fields or headers of an
 * AwsWebRequest. Most calls go through Get or Post, which let ApplicationController complete the
 * address, while PostTo takes a full address and GetFromChat addresses the chat server. Ids and
 * numbers within a path pass through Path and Segment, which encode them; form values are handed
 * to AwsFormData as texts. The functions keep no state of their own and return the request without
 * submitting it, so the caller can still set it up and has to send it. MakeAvARequest is the
 * exception: it sets the callback and submits as well.
 */
#include "net/requests/aws_request_factory.h"

#include "alliance/alliance.h"
#include "content/records/notification_preferences.h"
#include "core/json/list_json_parser.h"
#include "engine/base/log.h"
#include "engine/reflect/enum.h"
#include "engine/text/encoding.h"
#include "engine/text/format.h"
#include "net/application_controller.h"
#include "net/replies/team_up_records.h"

namespace tsr::AWSRequestFactory {
namespace {

// Ids come from other players and from links, and must not lead the request elsewhere. An ordinary id stays as it is.
std::string Segment(const FormatValue& value) {
    // FormatValue lets Path take texts and numbers alike. Both become text first, so one check and
    // one encoding serve them.
    const std::string text = ToText(value);
    // Dots are ordinary characters to percent-encoding and would pass through unchanged, yet a
    // segment of one or two dots means "here" or "one level up" in a URL. These two texts are
    // therefore refused; an id that merely contains dots, such as "a..b", is accepted.
    if (text == "." || text == "..") {
        ThrowMisuse("'" + text + "' cannot be an id in a request's path");
    }
    // Encoding keeps the value within its one segment: "a/b?c" becomes "a%2Fb%3Fc", so it can
    // neither add a segment nor start a query.
    return PercentEncode(text);
}

// Fills the placeholders of a pattern in order, each with an encoded value. The pattern's own
// slashes, "?" and "=" stay as written, so they belong in the pattern and never in a value:
// "save/{}/{}" with "main" and 7 gives "save/main/7".
template <class... Values>
std::string Path(std::string_view pattern, const Values&... values) {
    // The pattern is a function parameter, so fmt cannot check it while compiling and fmt::runtime
    // is needed. A pattern with more placeholders than values throws when the call is made;
    // surplus values are ignored without notice.
    return fmt::format(fmt::runtime(pattern), Segment(values)...);
}

// Takes the path as it stands, query included, so whatever is variable in it has to be encoded
// before it gets here.
AwsWebRequestPtr Get(std::string_view path) {
    return AwsWebRequest::Create(WebRequestType::GET, ApplicationController::GenerateURL(path));
}

// Unlike Post, expects a complete address and does not pass it through GenerateURL; the Steam
// calls need this.
AwsWebRequestPtr PostTo(std::string_view url, AwsFormData::Values form) {
    // The address is copied into a string, so a view of a temporary is enough for the caller. An
    // empty form gives a request with null data rather than an empty form object.
    return AwsWebRequest::Create(WebRequestType::POST, std::string(url),
                                 form.empty() ? nullptr : std::make_shared<AwsFormData>(std::move(form)));
}

// Without a form the request starts with no data, which leaves room for a caller to attach another
// kind of body, as CreateSavePlayerDataRequest does.
AwsWebRequestPtr Post(std::string_view path, AwsFormData::Values form = {}) {
    return PostTo(ApplicationController::GenerateURL(path), std::move(form));
}

// Common to the Apple, Google, Facebook and e-mail sign-ins, which differ only in the path and in
// the form key that carries their token. The two flags go out under the same keys for all of them,
// so a change here reaches every sign-in.
AwsWebRequestPtr Authorize(std::string_view path, const char* tokenKey, std::string_view token, bool acceptRemoteSave,
                           bool updateExistingAuth) {
    return Post(path, {{tokenKey, ToText(token)},
                       {"accept_remote_save", ToText(acceptRemoteSave)},
                       {"update_existing_auth", ToText(updateExistingAuth)}});
}

// The server's address must come without a closing slash and the path without a leading one, as
// the slash between them is added here. The path must not hold a query either, since "?uuid="
// starts it: "history/k/c/0/50" with guid "g1" ends in "/history/k/c/0/50?uuid=g1".
AwsWebRequestPtr GetFromChat(std::string_view serverURL, std::string_view path, std::string_view guid) {
    return AwsWebRequest::Create(WebRequestType::GET,
                                 fmt::format("{}/{}?uuid={}", serverURL, path, PercentEncode(guid)));
}

}  // namespace

// Builds, authorizes and submits a call to the war server in one go. The callback has to be passed
// in, because the request is already submitted when the caller gets it back.
AwsWebRequestPtr MakeAvARequest(std::string_view url, std::string_view operationID, WebRequestCallback callback,
                                bool post, std::shared_ptr<IAwsRequestData> data, bool showFullScreenRetryPopup) {
    // The operation's id is joined straight onto the url, so the url needs its closing slash:
    // "war/" with "42" gives "war/42/". An empty id adds nothing, not even a slash.
    const std::string path = std::string(url) + (operationID.empty() ? "" : Path("{}/", operationID));
    // The data is handed on for GET as well as POST; only the flag decides the verb.
    AwsWebRequestPtr request = AwsWebRequest::Create(post ? WebRequestType::POST : WebRequestType::GET,
                                                     ApplicationController::GenerateURL(path, true), std::move(data));
    request->shouldShowUrlInError = false;
    request->shouldShowFullScreenRetryPopup = showFullScreenRetryPopup;
    // Set before the request can be cancelled or submitted, so that the callback is in place for
    // either outcome.
    request->callback = std::move(callback);
    ApplicationController::AddAvAAuthToken(*request);
    // A server of its own hands out the token with the player's save: without it the call would only be refused.
    if (ApplicationController::GetCurrentClientSettings().AvAAuthToken().empty()) {
        Log::Warning("The war server's call {} is not sent: the server has not handed out its token.", url);
        // There is no early return after the cancel, so the caller receives a request object in
        // this case too and needs no null check for it.
        request->Cancel();
    }
    request->Submit();
    return request;
}

AwsWebRequestPtr CreateNetworkTestRequest() {
    return Get("ping/");
}

AwsWebRequestPtr CreateMaintenanceStatusRequest() {
    return Get("maintenance_status/");
}

AwsWebRequestPtr CreateContentVersionRequest() {
    return Get("content_version/");
}

AwsWebRequestPtr CreateOnLoadingRequest() {
    return Get("activity/onloading/");
}

// The same call as CreateOnLoadingRequest under a second name; a change to the path there applies
// to both.
AwsWebRequestPtr CreateGameLoadingRequest() {
    return CreateOnLoadingRequest();
}

AwsWebRequestPtr CreateDoActivityRefreshRequest() {
    return Get("activity/refresh/");
}

// Only forwards, so both names yield the same GET.
AwsWebRequestPtr CreateActivityRefreshRequest() {
    return CreateDoActivityRefreshRequest();
}

// Asks for the save in a slot. The counter is part of the path here, while saving sends it as a
// header.
AwsWebRequestPtr CreateLoadPlayerDataRequest(int64_t saveCounter, const std::optional<std::string>& lastSessionId,
                                             std::string_view saveSlot, std::string_view playerGuid) {
    // A null id is logged but does not stop the call; the request is still built, with an empty
    // id. An id that is present but empty gives the same header without the log entry.
    if (!lastSessionId) {
        Log::Error(
            "AWSRequestFactory::CreateLoadPlayerDataRequest - Our Last Session ID was set to null. This causes issues "
            "and does not contact the server! Defaulting this to string.Empty!");
    }
    AwsWebRequestPtr request = Get(Path("save/{}/{}", saveSlot, saveCounter));
    // This header is set in every case, unlike the player's below, which is left out when there is
    // no guid.
    request->AddHeader("X-Halvix-Last-Session-Id", lastSessionId.value_or(""));
    if (!playerGuid.empty()) {
        request->AddHeader("X-Halvix-Save-Player", std::string(playerGuid));
    }
    return request;
}

// The body is the save itself and not a form, so the slot travels in the path and the counter in a
// header.
AwsWebRequestPtr CreateSavePlayerDataRequest(std::string_view saveIdentifier, int64_t saveCounter, Bytes saveData) {
    AwsWebRequestPtr request = Post(Path("save/{}/", saveIdentifier));
    // Post was called without a form and left the data null; the save takes that place. The bytes
    // are moved, not copied, on their way in.
    request->data = std::make_shared<AwsZlibData>(std::move(saveData));
    request->AddHeader("X-Halvix-Save-Counter", ToText(saveCounter));
    return request;
}

AwsWebRequestPtr CreateInstallTrackingRequest() {
    return Post("analytics/install/");
}

AwsWebRequestPtr CreateSRRequest() {
    return Post("analytics/sr/");
}

// The search text is free text and not an id, so this does not use Path: Segment would refuse a
// search for ".". It is encoded by hand instead, which turns "a&b" into "a%26b" and keeps it from
// starting another parameter.
AwsWebRequestPtr CreateSearchAlliancesRequest(std::string_view q, bool excludeFull, bool excludePrivate) {
    return Get(fmt::format("alliance/search/?q={}&ExcludeFull={}&ExcludePrivate={}", PercentEncode(q),
                           ToText(excludeFull), ToText(excludePrivate)));
}

AwsWebRequestPtr CreateSearchForRandomAlliancesRequest() {
    return Get("alliance/random/");
}

AwsWebRequestPtr CreateGetPlayerAllianceRequest() {
    return Get("alliance/player/get/");
}

AwsWebRequestPtr CreateGetAllianceInfoRequest(std::string_view allianceGuid) {
    return Get(Path("alliance/{}/info/", allianceGuid));
}

// The name is a form value and needs no path encoding. The type is sent as its enumerator's name,
// so renaming an AllianceType value changes what the server receives.
AwsWebRequestPtr CreateCreateAllianceRequest(std::string_view name, AllianceType type) {
    return Post("alliance/create/", {{"alliance_name", ToText(name)}, {"alliance_type", EnumName(type)}});
}

AwsWebRequestPtr CreateJoinAllianceRequest(std::string_view allianceGuid) {
    return Post(Path("alliance/{}/join/", allianceGuid));
}

AwsWebRequestPtr CreateLeaveAllianceRequest(std::string_view allianceGuid) {
    return Post(Path("alliance/{}/leave/", allianceGuid));
}

// Sends the enumerator's name as creating an alliance does, but under the key "new_type" instead
// of "alliance_type".
AwsWebRequestPtr CreateChangeAllianceTypeRequest(std::string_view allianceGuid, AllianceType newType) {
    return Post(Path("alliance/{}/type/", allianceGuid), {{"new_type", EnumName(newType)}});
}

AwsWebRequestPtr CreateAllianceChangePurchaseTypeRequest(std::string_view allianceGuid, AlliancePurchaseType type) {
    return Post(Path("alliance/{}/purchase_type/", allianceGuid), {{"new_purchase_type", EnumName(type)}});
}

// The size is sent as the new maximum and not as the number of places to add.
AwsWebRequestPtr CreateUpgradeAllianceRequest(std::string_view allianceGuid, int newMaxSize) {
    return Post(Path("alliance/{}/upgrade/", allianceGuid), {{"new_max_size", std::to_string(newMaxSize)}});
}

// Acceptance and refusal share this path; only the "approved" field tells them apart, so a refusal
// must be sent too and is not the same as sending nothing.
AwsWebRequestPtr CreateApprovePlayerJoinRequest(std::string_view allianceGuid, std::string_view playerGuid,
                                                bool approved) {
    return Post(Path("alliance/{}/player/{}/approve/", allianceGuid, playerGuid), {{"approved", ToText(approved)}});
}

AwsWebRequestPtr CreatePromotePlayerRequest(std::string_view allianceGuid, std::string_view playerGuid) {
    return Post(Path("alliance/{}/player/{}/promote/", allianceGuid, playerGuid));
}

AwsWebRequestPtr CreateKickPlayerRequest(std::string_view allianceGuid, std::string_view playerGuid) {
    return Post(Path("alliance/{}/player/{}/kick/", allianceGuid, playerGuid));
}

// The alliance comes first and the leaderboard second, in the arguments as in the path. Both are
// plain texts, so the compiler will not notice if they are swapped.
AwsWebRequestPtr CreatePlayerScoresAllianceRequest(std::string_view allianceGuid, std::string_view leaderboardGuid) {
    return Get(Path("alliance/{}/leaderboard/{}/players/", allianceGuid, leaderboardGuid));
}

AwsWebRequestPtr CreateGetRemotePlayerDataRequest(std::string_view playerGuid) {
    return Get(Path("remote_player_data/{}/", playerGuid));
}

AwsWebRequestPtr CreateRequestTeamUpRequest() {
    return Post("team_up/request/");
}

// The whole list is written as JSON into a single form field. Its entries use the keys described
// for TeamUpDescription, such as "ability_index", so changing a key there changes this request as
// well.
AwsWebRequestPtr CreateRequestSendUpRequest(std::string_view giftForGuid,
                                            const std::vector<TeamUpDescription>& teamUps) {
    return Post("team_up/send/",
                {{"gift_for_guid", ToText(giftForGuid)}, {"team_up_data", ListJsonParser::ToJson(teamUps)}});
}

AwsWebRequestPtr CreateRegisterRequest(std::string_view name) {
    return Post("register/", {{"name", ToText(name)}});
}

// All the credentials travel as one text in one field, so the caller has to put them into that
// form beforehand.
AwsWebRequestPtr CreateAppleAuthorizeRequest(std::string_view credentials, bool acceptRemoteSave,
                                             bool updateExistingAuth) {
    return Authorize("applesignin/authorize/", "credentials", credentials, acceptRemoteSave, updateExistingAuth);
}

AwsWebRequestPtr CreateAppleDisconnectRequest() {
    return Post("applesignin/disable/");
}

AwsWebRequestPtr CreateGoogleAuthorizeRequest(std::string_view idToken, bool acceptRemoteSave,
                                              bool updateExistingAuth) {
    return Authorize("googlesignin/authorize/", "id_token", idToken, acceptRemoteSave, updateExistingAuth);
}

AwsWebRequestPtr CreateGoogleDisconnectRequest() {
    return Post("googlesignin/disable/");
}

// Uses the key "access_token", as the e-mail sign-in does; the path alone tells the server which
// of the two is meant.
AwsWebRequestPtr CreateFacebookAuthorizeRequest(std::string_view token, bool acceptRemoteSave,
                                                bool updateExistingAuth) {
    return Authorize("fb/authorize/", "access_token", token, acceptRemoteSave, updateExistingAuth);
}

AwsWebRequestPtr CreateFacebookDisableRequest() {
    return Post("fb/disable/");
}

AwsWebRequestPtr CreateFacebookGiftRequest() {
    return Post("fb/gift/");
}

// First step of the e-mail sign-in: it needs nothing but the address.
// CreateEmailVerifyCompleteRequest follows with the one-time code, and CreateEmailAuthorizeRequest
// then signs in with a token.
AwsWebRequestPtr CreateEmailVerifyBeginRequest(std::string_view email) {
    return Post("cognito/verify/begin/", {{"auth_email", ToText(email)}});
}

// The address is sent again beside the code and the session id, so the caller has to keep it from
// the first step.
AwsWebRequestPtr CreateEmailVerifyCompleteRequest(std::string_view email, std::string_view otpValue,
                                                  std::string_view cognitoSessionId) {
    return Post("cognito/verify/complete/", {{"auth_email", ToText(email)},
                                             {"otp_value", ToText(otpValue)},
                                             {"cognito_session_id", ToText(cognitoSessionId)}});
}

AwsWebRequestPtr CreateEmailAuthorizeRequest(std::string_view authToken, bool acceptRemoteSave,
                                             bool updateExistingAuth) {
    return Authorize("cognito/authorize/", "access_token", authToken, acceptRemoteSave, updateExistingAuth);
}

AwsWebRequestPtr CreateEmailDisableRequest() {
    return Post("cognito/disable/");
}

// The chapter and the mission's identifier form the path, while the two guids go in the form. The
// argument order is the reverse of that, guids first.
AwsWebRequestPtr CreateMissionCompletedRequest(std::string_view leaderboardGuid, std::string_view requestGuid,
                                               std::string_view chapter, std::string_view identifier) {
    return Post(Path("mission/{}/{}/completed/", chapter, identifier),
                {{"leaderboard_guid", ToText(leaderboardGuid)}, {"request_guid", ToText(requestGuid)}});
}

// The limit is part of the URL's query although this is a POST, and only the rating adjustment is
// in the body. For guid "g1" and limit 5 the path is "battles/g1/?limit=5".
AwsWebRequestPtr CreateBattlePvpRequest(std::string_view leaderboardGuid, int limit, int difficultyAdjust) {
    return Post(Path("battles/{}/?limit={}", leaderboardGuid, limit),
                {{"difficulty_adjust_rating", ToText(difficultyAdjust)}});
}

// Both guids are form fields here, while breaking a shield puts the leaderboard's guid in the
// path.
AwsWebRequestPtr CreateBuyShieldPvpRequest(std::string_view leaderboardGuid, std::string_view offerGuid) {
    return Post("pvp_shield/buy/", {{"leaderboard_guid", ToText(leaderboardGuid)}, {"offer_guid", ToText(offerGuid)}});
}

AwsWebRequestPtr CreateBreakShieldPvpRequest(std::string_view leaderboardGuid) {
    return Post(Path("pvp_shield/break/{}/", leaderboardGuid));
}

AwsWebRequestPtr CreateListResultRequest() {
    return Get("results/");
}

AwsWebRequestPtr CreateAdvertisePvpRequest(std::string_view leaderboardGuid) {
    return Post(Path("advertise/{}/", leaderboardGuid));
}

// The team arrives as finished text and is sent as one field, so turning the characters into text
// is the caller's work. The other values are converted here.
AwsWebRequestPtr CreateResultPvpRequest(std::string_view defenderGuid, bool attackerWon, int numAttackerLosses,
                                        std::string_view battleId, std::string_view leaderboardGuid, bool wasRetreat,
                                        std::string_view team, int teamRating) {
    return Post("result/", {{"defender_guid", ToText(defenderGuid)},
                            {"attacker_won", ToText(attackerWon)},
                            {"num_attacker_losses", ToText(numAttackerLosses)},
                            {"battle_id", ToText(battleId)},
                            {"leaderboard_guid", ToText(leaderboardGuid)},
                            {"was_retreat", ToText(wasRetreat)},
                            {"team", ToText(team)},
                            {"team_rating", ToText(teamRating)}});
}

AwsWebRequestPtr CreateLeaderboardGetRequest(std::string_view leaderboardGuid) {
    return Get(Path("leaderboard/{}/", leaderboardGuid));
}

AwsWebRequestPtr CreateLeaderboardSelfRequest(std::string_view leaderboardGuid) {
    return Get(Path("leaderboard/{}/self/", leaderboardGuid));
}

AwsWebRequestPtr CreateLeaderboardTotalScoreRequest(std::string_view leaderboardGuid) {
    return Get(Path("leaderboard/{}/total_score/", leaderboardGuid));
}

// Paging is part of the path and not a query: offset 50 and limit 25 for "g1" give
// "leaderboard/g1/players/offset/50/limit/25". The alliance list follows the same scheme.
AwsWebRequestPtr CreateLeaderboardPlayersRequest(std::string_view leaderboardGuid, int offset, int limit) {
    return Get(Path("leaderboard/{}/players/offset/{}/limit/{}", leaderboardGuid, offset, limit));
}

AwsWebRequestPtr CreateLeaderboardAlliancesRequest(std::string_view leaderboardGuid, int offset, int limit) {
    return Get(Path("leaderboard/{}/alliances/offset/{}/limit/{}", leaderboardGuid, offset, limit));
}

// Takes a limit but no offset, unlike the paged lists.
AwsWebRequestPtr CreateLeaderboardNeighborsRequest(std::string_view leaderboardGuid, int limit) {
    return Get(Path("leaderboard/{}/players/neighbors/limit/{}", leaderboardGuid, limit));
}

AwsWebRequestPtr CreateGetLeaderboardAlliancesNeighborsRequest(std::string_view leaderboardGuid, int limit) {
    return Get(Path("leaderboard/{}/alliances/neighbors/limit/{}", leaderboardGuid, limit));
}

// The ids become one query value, so the list is prepared by ToQueryValue and not by ToJson, which
// the claim requests below use for a form field.
AwsWebRequestPtr CreateLeaderboardBatchRequest(const std::vector<std::string>& ids) {
    return Get("leaderboard/batch/?guids=" + ListJsonParser::ToQueryValue(ids));
}

// Here the tier is a form field; in CreateLeaderboardChoseTierRequest it is a segment of the path.
AwsWebRequestPtr CreateLeaderboardChoseOffsetRequest(std::string_view leaderboardGuid, std::string_view offsetGuid,
                                                     int tier, int difficultyAdjustRating) {
    return Post(Path("leaderboard/{}/offset/{}/choose/", leaderboardGuid, offsetGuid),
                {{"tier", ToText(tier)}, {"difficulty_adjust_rating", ToText(difficultyAdjustRating)}});
}

AwsWebRequestPtr CreateLeaderboardChoseTierRequest(std::string_view leaderboardGuid, int tier) {
    return Post(Path("leaderboard/{}/tier/{}/choose/", leaderboardGuid, tier));
}

AwsWebRequestPtr CreateLeaderboardJoinEventRequest(std::string_view leaderboardGuid) {
    return Post(Path("leaderboard/{}/join/", leaderboardGuid));
}

AwsWebRequestPtr CreateLeaderboardAllianceAlertRequest(std::string_view leaderboardGuid) {
    return Post(Path("leaderboard/{}/alliance_alert/", leaderboardGuid));
}

// One request claims any number of rewards, as the list is a single JSON text. An empty list is
// not caught here and still makes a request.
AwsWebRequestPtr CreateClaimRewardRequest(const std::vector<std::string>& ids) {
    return Post("reward/claim/", {{"guids", ListJsonParser::ToJson(ids)}});
}

// Differs from CreateClaimRewardRequest in the form key as well as the path: the ids go under
// "campaigns", not "guids".
AwsWebRequestPtr CreateClaimCampaignsRewardRequest(const std::vector<std::string>& ids) {
    return Post("reward/claim_campaigns/", {{"campaigns", ListJsonParser::ToJson(ids)}});
}

AwsWebRequestPtr CreateRewardListPlayerRequest() {
    return Get("reward/list");
}

AwsWebRequestPtr CreateVIPRewardRequest(std::string_view itemId) {
    return Post("vip/streak_reward_override/", {{"item_id", ToText(itemId)}});
}

// The date is written with an explicit format, so its form on the wire is fixed by this call and
// not by ToText's default.
AwsWebRequestPtr CreateVIPStatusRequest(bool isVIP, int rewardsRemaining, DateTime dayEndsAt) {
    return Post("vip/status/", {{"is_vip", ToText(isVIP)},
                                {"rewards_remaining", ToText(rewardsRemaining)},
                                {"day_ends_at", ToText(dayEndsAt, "s")}});
}

AwsWebRequestPtr CreateInventoryAcquireRequest(std::string_view itemId) {
    return Post(Path("inventory/acquire/{}", itemId));
}

// A check is a POST like the acquisition, and the item's id is in the path of both, so only the
// second segment separates them.
AwsWebRequestPtr CreateInventoryCheckRequest(std::string_view itemId) {
    return Post(Path("inventory/check/{}", itemId));
}

// The three preferences are sent even when enabled is false, so switching notifications off does
// not drop the single choices from the request.
AwsWebRequestPtr CreateNotificationPreferencesRequest(bool enabled, const NotificationPreferences& prefs) {
    return Post("remote_notifications/preferences/", {{"enabled", ToText(enabled)},
                                                      {"events", ToText(prefs.events)},
                                                      {"pvp", ToText(prefs.pvp)},
                                                      {"news_and_updates", ToText(prefs.newsAndUpdates)}});
}

AwsWebRequestPtr CreateFirebaseRegisterRequest(std::string_view deviceToken, std::string_view language) {
    return Post("remote_notifications/fcm/register/",
                {{"device_token", ToText(deviceToken)}, {"lang", ToText(language)}});
}

// Registers a device token and sends no preferences, in spite of the name. The bundle id and the
// sandbox flag are extra fields that the FCM and ADM registrations do not have.
AwsWebRequestPtr CreateNotificationPreferencesIOSRequest(std::string_view deviceToken, std::string_view language,
                                                         std::string_view bundleId, bool isSandbox) {
    return Post("remote_notifications/ios/register/", {{"device_token", ToText(deviceToken)},
                                                       {"lang", ToText(language)},
                                                       {"bundle_id", ToText(bundleId)},
                                                       {"is_sandbox", ToText(isSandbox)}});
}

// Same path and fields as the iOS registration, with the sandbox flag fixed to false; a sandbox
// build has to call the iOS function itself.
AwsWebRequestPtr CreateNotificationPreferencesAPNSRequest(std::string_view deviceToken, std::string_view language,
                                                          std::string_view bundleId) {
    return CreateNotificationPreferencesIOSRequest(deviceToken, language, bundleId, false);
}

AwsWebRequestPtr CreateNotificationPreferencesADMRequest(std::string_view deviceToken, std::string_view language) {
    return Post("remote_notifications/adm/register/",
                {{"device_token", ToText(deviceToken)}, {"lang", ToText(language)}});
}

// The language goes into the standard Accept-Language header, whereas the Steam transaction sends
// it as a form field.
AwsWebRequestPtr CreateSteamGetProductInfoRequest(std::string_view steamUserId, std::string_view language) {
    AwsWebRequestPtr request = Get(Path("steam/product_info/user/{}/", steamUserId));
    request->AddHeader("Accept-Language", std::string(language));
    return request;
}

// The caller supplies the complete address, hence PostTo. The quantity is the only number; the ids
// are texts throughout.
AwsWebRequestPtr CreateSteamInitRequest(std::string_view transactionUrl, std::string_view appId,
                                        std::string_view steamId, std::string_view language, std::string_view itemId,
                                        int quantity) {
    return PostTo(transactionUrl, {{"appid", ToText(appId)},
                                   {"user", ToText(steamId)},
                                   {"lang", ToText(language)},
                                   {"item", ToText(itemId)},
                                   {"quantity", ToText(quantity)}});
}

// Ignores the address it is given and uses the game server's own path, so passing a different
// transactionUrl has no effect. The remaining arguments go on unchanged.
AwsWebRequestPtr CreateSteamInitializeTransactionRequest(std::string_view /*transactionUrl*/, std::string_view appId,
                                                         std::string_view steamId, std::string_view language,
                                                         std::string_view itemId, int quantity) {
    return CreateSteamInitRequest(ApplicationController::GenerateURL("steam/transaction/init/"), appId, steamId,
                                  language, itemId, quantity);
}

AwsWebRequestPtr CreateSteamSubmitRequest(std::string_view url, std::string_view appId, std::string_view orderId) {
    return PostTo(url, {{"appid", ToText(appId)}, {"orderid", ToText(orderId)}});
}

// Supplies the game server's address and leaves the form to CreateSteamSubmitRequest. The address
// is a temporary, which is enough because PostTo copies it before the call returns.
AwsWebRequestPtr CreateSteamFinalizeTransactionRequest(std::string_view appId, std::string_view orderId) {
    return CreateSteamSubmitRequest(ApplicationController::GenerateURL("steam/transaction/finalize/"), appId, orderId);
}

// The subscriber key, channel and message count are encoded by Path; the guid is added as the
// query by GetFromChat.
AwsWebRequestPtr CreateChatHistoryRequest(std::string_view serverURL, std::string_view subscriberKey,
                                          std::string_view channelID, int maxNumMessages, std::string_view guid) {
    return GetFromChat(serverURL, Path("history/{}/{}/0/{}", subscriberKey, channelID, maxNumMessages), guid);
}

AwsWebRequestPtr CreateChatSubscribeRequest(std::string_view serverURL, std::string_view subscriberKey,
                                            std::string_view channelID, std::string_view timeToken,
                                            std::string_view guid) {
    AwsWebRequestPtr request =
        GetFromChat(serverURL, Path("subscribe/{}/{}/0/{}", subscriberKey, channelID, timeToken), guid);
    // A long poll may stay open until the server has something to tell, so the request is marked
    // as one before the caller can send it.
    request->isLongPoll = true;
    return request;
}

// Publishing is a GET as well, so the message is the last part of the path. It is appended after
// Path has done its encoding and must therefore arrive already in the form a URL needs. The
// publish key precedes the subscriber key, in the arguments as in the path.
AwsWebRequestPtr CreateChatPublishRequest(std::string_view serverURL, std::string_view publishKey,
                                          std::string_view subscriberKey, std::string_view channelID,
                                          std::string_view message, std::string_view guid) {
    return GetFromChat(serverURL, Path("publish/{}/{}/0/{}/0/", publishKey, subscriberKey, channelID).append(message),
                       guid);
}

AwsWebRequestPtr CreateResetFtueEventRequest() {
    return Post("cheat/reset_ftue_event/");
}

// The guid is a form field here, so it does not go through Segment.
AwsWebRequestPtr CreateLeaveEventRequest(std::string_view guid) {
    return Post("cheat/leave_event/", {{"guid", ToText(guid)}});
}

}  // namespace tsr::AWSRequestFactory
