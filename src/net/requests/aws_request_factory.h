#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/date_time.h"
#include "net/requests/aws_web_request.h"

namespace tsr {
enum class AlliancePurchaseType;
enum class AllianceType;
struct NotificationPreferences;
struct TeamUpDescription;
}  // namespace tsr

// Every endpoint that the client knows. A builder answers the request unsent, with the default options.
namespace tsr::AWSRequestFactory {

// Frames a call to the alliance-war server, and submits it. An operation id that is not empty ends the path.
AwsWebRequestPtr MakeAvARequest(std::string_view url, std::string_view operationID, WebRequestCallback callback,
                                bool post, std::shared_ptr<IAwsRequestData> data, bool showFullScreenRetryPopup);

// Start-up, activity and saves.
AwsWebRequestPtr CreateNetworkTestRequest();
AwsWebRequestPtr CreateMaintenanceStatusRequest();
AwsWebRequestPtr CreateContentVersionRequest();
AwsWebRequestPtr CreateOnLoadingRequest();
AwsWebRequestPtr CreateGameLoadingRequest();
AwsWebRequestPtr CreateDoActivityRefreshRequest();
AwsWebRequestPtr CreateActivityRefreshRequest();
// `playerGuid`, the player of the device's record, when it has one.
AwsWebRequestPtr CreateLoadPlayerDataRequest(int64_t saveCounter, const std::optional<std::string>& lastSessionId,
                                             std::string_view saveSlot, std::string_view playerGuid = {});
AwsWebRequestPtr CreateSavePlayerDataRequest(std::string_view saveIdentifier, int64_t saveCounter, Bytes saveData);
AwsWebRequestPtr CreateInstallTrackingRequest();
AwsWebRequestPtr CreateSRRequest();

// Alliances and team-ups.
AwsWebRequestPtr CreateSearchAlliancesRequest(std::string_view q, bool excludeFull, bool excludePrivate);
AwsWebRequestPtr CreateSearchForRandomAlliancesRequest();
AwsWebRequestPtr CreateGetPlayerAllianceRequest();
AwsWebRequestPtr CreateGetAllianceInfoRequest(std::string_view allianceGuid);
AwsWebRequestPtr CreateCreateAllianceRequest(std::string_view name, AllianceType type);
AwsWebRequestPtr CreateJoinAllianceRequest(std::string_view allianceGuid);
AwsWebRequestPtr CreateLeaveAllianceRequest(std::string_view allianceGuid);
AwsWebRequestPtr CreateChangeAllianceTypeRequest(std::string_view allianceGuid, AllianceType newType);
AwsWebRequestPtr CreateAllianceChangePurchaseTypeRequest(std::string_view allianceGuid, AlliancePurchaseType type);
AwsWebRequestPtr CreateUpgradeAllianceRequest(std::string_view allianceGuid, int newMaxSize);
AwsWebRequestPtr CreateApprovePlayerJoinRequest(std::string_view allianceGuid, std::string_view playerGuid,
                                                bool approved);
AwsWebRequestPtr CreatePromotePlayerRequest(std::string_view allianceGuid, std::string_view playerGuid);
AwsWebRequestPtr CreateKickPlayerRequest(std::string_view allianceGuid, std::string_view playerGuid);
AwsWebRequestPtr CreatePlayerScoresAllianceRequest(std::string_view allianceGuid, std::string_view leaderboardGuid);
AwsWebRequestPtr CreateGetRemotePlayerDataRequest(std::string_view playerGuid);
AwsWebRequestPtr CreateRequestTeamUpRequest();
AwsWebRequestPtr CreateRequestSendUpRequest(std::string_view giftForGuid,
                                            const std::vector<TeamUpDescription>& teamUps);

// Accounts.
AwsWebRequestPtr CreateRegisterRequest(std::string_view name);
AwsWebRequestPtr CreateAppleAuthorizeRequest(std::string_view credentials, bool acceptRemoteSave,
                                             bool updateExistingAuth);
AwsWebRequestPtr CreateAppleDisconnectRequest();
AwsWebRequestPtr CreateGoogleAuthorizeRequest(std::string_view idToken, bool acceptRemoteSave, bool updateExistingAuth);
AwsWebRequestPtr CreateGoogleDisconnectRequest();
AwsWebRequestPtr CreateFacebookAuthorizeRequest(std::string_view token, bool acceptRemoteSave, bool updateExistingAuth);
AwsWebRequestPtr CreateFacebookDisableRequest();
AwsWebRequestPtr CreateFacebookGiftRequest();
AwsWebRequestPtr CreateEmailVerifyBeginRequest(std::string_view email);
AwsWebRequestPtr CreateEmailVerifyCompleteRequest(std::string_view email, std::string_view otpValue,
                                                  std::string_view cognitoSessionId);
AwsWebRequestPtr CreateEmailAuthorizeRequest(std::string_view authToken, bool acceptRemoteSave,
                                             bool updateExistingAuth);
AwsWebRequestPtr CreateEmailDisableRequest();

// Missions and versus battles.
AwsWebRequestPtr CreateMissionCompletedRequest(std::string_view leaderboardGuid, std::string_view requestGuid,
                                               std::string_view chapter, std::string_view identifier);
AwsWebRequestPtr CreateBattlePvpRequest(std::string_view leaderboardGuid, int limit, int difficultyAdjust);
AwsWebRequestPtr CreateBuyShieldPvpRequest(std::string_view leaderboardGuid, std::string_view offerGuid);
AwsWebRequestPtr CreateBreakShieldPvpRequest(std::string_view leaderboardGuid);
AwsWebRequestPtr CreateListResultRequest();
AwsWebRequestPtr CreateAdvertisePvpRequest(std::string_view leaderboardGuid);
AwsWebRequestPtr CreateResultPvpRequest(std::string_view defenderGuid, bool attackerWon, int numAttackerLosses,
                                        std::string_view battleId, std::string_view leaderboardGuid, bool wasRetreat,
                                        std::string_view team, int teamRating);

// Leaderboards.
AwsWebRequestPtr CreateLeaderboardGetRequest(std::string_view leaderboardGuid);
AwsWebRequestPtr CreateLeaderboardSelfRequest(std::string_view leaderboardGuid);
AwsWebRequestPtr CreateLeaderboardTotalScoreRequest(std::string_view leaderboardGuid);
AwsWebRequestPtr CreateLeaderboardPlayersRequest(std::string_view leaderboardGuid, int offset, int limit);
AwsWebRequestPtr CreateLeaderboardAlliancesRequest(std::string_view leaderboardGuid, int offset, int limit);
AwsWebRequestPtr CreateLeaderboardNeighborsRequest(std::string_view leaderboardGuid, int limit);
AwsWebRequestPtr CreateGetLeaderboardAlliancesNeighborsRequest(std::string_view leaderboardGuid, int limit);
AwsWebRequestPtr CreateLeaderboardBatchRequest(const std::vector<std::string>& ids);
AwsWebRequestPtr CreateLeaderboardChoseOffsetRequest(std::string_view leaderboardGuid, std::string_view offsetGuid,
                                                     int tier, int difficultyAdjustRating);
AwsWebRequestPtr CreateLeaderboardChoseTierRequest(std::string_view leaderboardGuid, int tier);
AwsWebRequestPtr CreateLeaderboardJoinEventRequest(std::string_view leaderboardGuid);
AwsWebRequestPtr CreateLeaderboardAllianceAlertRequest(std::string_view leaderboardGuid);

// Rewards and inventory.
AwsWebRequestPtr CreateClaimRewardRequest(const std::vector<std::string>& ids);
AwsWebRequestPtr CreateClaimCampaignsRewardRequest(const std::vector<std::string>& ids);
AwsWebRequestPtr CreateRewardListPlayerRequest();
AwsWebRequestPtr CreateVIPRewardRequest(std::string_view itemId);
AwsWebRequestPtr CreateVIPStatusRequest(bool isVIP, int rewardsRemaining, DateTime dayEndsAt);
AwsWebRequestPtr CreateInventoryAcquireRequest(std::string_view itemId);
AwsWebRequestPtr CreateInventoryCheckRequest(std::string_view itemId);

// Remote notifications.
AwsWebRequestPtr CreateNotificationPreferencesRequest(bool enabled, const NotificationPreferences& prefs);
AwsWebRequestPtr CreateFirebaseRegisterRequest(std::string_view deviceToken, std::string_view language);
AwsWebRequestPtr CreateNotificationPreferencesIOSRequest(std::string_view deviceToken, std::string_view language,
                                                         std::string_view bundleId, bool isSandbox);
AwsWebRequestPtr CreateNotificationPreferencesAPNSRequest(std::string_view deviceToken, std::string_view language,
                                                          std::string_view bundleId);
AwsWebRequestPtr CreateNotificationPreferencesADMRequest(std::string_view deviceToken, std::string_view language);

// The desktop store. A `language` is an ISO 639 code; a URL is absolute.
AwsWebRequestPtr CreateSteamGetProductInfoRequest(std::string_view steamUserId, std::string_view language);
AwsWebRequestPtr CreateSteamInitRequest(std::string_view transactionUrl, std::string_view appId,
                                        std::string_view steamId, std::string_view language, std::string_view itemId,
                                        int quantity);
AwsWebRequestPtr CreateSteamInitializeTransactionRequest(std::string_view transactionUrl, std::string_view appId,
                                                         std::string_view steamId, std::string_view language,
                                                         std::string_view itemId, int quantity);
AwsWebRequestPtr CreateSteamSubmitRequest(std::string_view url, std::string_view appId, std::string_view orderId);
AwsWebRequestPtr CreateSteamFinalizeTransactionRequest(std::string_view appId, std::string_view orderId);

// The chat service. A `message` comes packed, and is not encoded here.
AwsWebRequestPtr CreateChatHistoryRequest(std::string_view serverURL, std::string_view subscriberKey,
                                          std::string_view channelID, int maxNumMessages, std::string_view guid);
AwsWebRequestPtr CreateChatSubscribeRequest(std::string_view serverURL, std::string_view subscriberKey,
                                            std::string_view channelID, std::string_view timeToken,
                                            std::string_view guid);
AwsWebRequestPtr CreateChatPublishRequest(std::string_view serverURL, std::string_view publishKey,
                                          std::string_view subscriberKey, std::string_view channelID,
                                          std::string_view message, std::string_view guid);

// Developer aids.
AwsWebRequestPtr CreateResetFtueEventRequest();
AwsWebRequestPtr CreateLeaveEventRequest(std::string_view guid);

}  // namespace tsr::AWSRequestFactory
