#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "alliance/alliance.h"
#include "content/records/leaderboard_types.h"
#include "content/records/untold_refusal.h"
#include "engine/base/bytes.h"
#include "engine/base/delegate.h"
#include "engine/base/ordered_set.h"
#include "engine/scene/component.h"
#include "engine/time/date_time.h"
#include "net/replies/activity_result.h"
#include "net/replies/alliance_replies.h"
#include "net/requests/aws_web_request.h"
#include "net/war/ava_request_result.h"
#include "save/player_server.h"
#include "save/save_result.h"

namespace tsr {

struct ResolveAttackResponse;
struct ResolveAttackRequestBody;
struct AttackRequestBody;
struct NotificationPreferences;
struct PVPBattleResult;
struct LeaderboardShieldOfferInfo;
class PlayerData;
struct PVPRemoteBattleResult;
struct CampaignClaimResult;
struct ChangeOptInResult;
struct ScoreResponseData;
struct FrontData;
struct CombatState;
struct ObjectiveData;
struct LeaderboardData;
struct RewardsData;
struct CurrentBuffData;
struct BuffSelectionResult;
struct PlayerStaminaResult;
struct CharacterStaminaResult;
struct CharacterStaminaMultipleResult;
class ObjectivesCollection;
class OperationSchedule;
class OffensiveActivity;
class ObjectiveAssignedCharacterData;
class PendingRequest;
class IAllianceView;
class AllianceCreateRequest;
class AllianceUpgradeRequest;
class IAllianceMemberScoresView;
class ITeamUpDonateView;
struct LeaderboardPlayersResult;
enum class AuthConnectType;

// The game's one way to its server.
class GameClient : public Component, public PlayerServer {
public:
    static constexpr double kfMinimumConfidenceIntervalInSeconds = 0.1;
    static constexpr float MaximumTimeBeforeRequiredCloudSaveInSeconds = 300;
    static constexpr const char* SaveCounter = "save_counter";
    static constexpr const char* SaveSize = "save_size";
    static constexpr const char* MetagameMapBlockingCondition = "MetagameMapBlock";
    static constexpr const char* OnAllianceRoleChanged = "OnAllianceRoleChanged";
    static constexpr const char* UIRemotePlayerData = "UIRemotePlayerData";
    static constexpr const char* conditionAllianceGUID = "AllianceGUID";
    static constexpr const char* GLOBAL_AVA_OPERATION_ID = "global";
    static constexpr const char* DEFAULT_AVA_OPERATION_ID = "";
    // Events and triggers that the account and alliance screens hear.
    static constexpr const char* OnKickedFromAlliance = "OnKickedFromAlliance";
    static constexpr const char* kGetRemotePlayerDataFailed = "GetRemotePlayerDataFailed";
    static constexpr const char* kGetRemotePlayerDataSucceeded = "GetRemotePlayerDataSucceeded";
    static constexpr const char* kUIRemotePlayerData = "UIRemotePlayerData";
    static constexpr const char* kOnAdminKickCallback = "OnAdminKickCallback";
    static constexpr const char* kOnAdminPromoteCallback = "OnAdminPromoteCallback";

    GameClient();

    // Null while the scene has none.
    static GameClient* GetInstance();

    // Seconds of real time since the game started, as of this frame.
    static float ClientUptime;

    // --- The clock, the session and the record's replies.

    // In UTC; the device's time until the server has told its own.
    static DateTime GetCurrentServerTime();
    // The server's time as the device's calendar runs: the device's time plus the offset that the accepted stamp gave,
    // so that it moves with the device's clock between answers. Countdowns to the server's times read it; the device's
    // time until the server has told its own.
    static DateTime GetServerTimeOnDeviceClock();
    bool HasCurrentServerTime() const { return serverTimeStamp.has_value(); }
    // An uptime of 0 means now. The stamp is taken only when it is more certain than the last.
    void UpdateCurrentServerTime(DateTime newTimeStamp, double serverFunctionTimeInSeconds,
                                 double roundTripTimeInSeconds, float uptimeAtReceipt);
    // The same for the whole launch. Without `create` it is empty until someone else has asked.
    static const std::string& GetSessionID(bool create = true);
    // "Development", "Live" or "Unknown".
    static std::string GetHumanReadableServerName();

    int GetStatistic(std::string_view key) const;
    bool IsConnected() const { return connected; }
    bool GetBlockOnMetagameMap() const { return blockOnMetagameMap; }
    bool CharacterReleaseOffsetIsSet() const { return characterReleaseOffsetIsSet; }
    int64_t GetCharacterReleaseOffset() const { return characterReleaseOffsetHours; }
    // The versions come with every activity and save reply: there is nothing to ask.
    void GetRecommendedAndRequiredVersions() {}

    // The callback of calls that answer a plain activity result.
    HttpCallbackResult OnActivityResult(WebRequestResult result, HttpExchange& exchange);
    // Applies the reply to the record and the managers; before the record has loaded it waits.
    void HandleActivityResult(const ActivityResult& result);

    // --- Results that must reach the server.

    void CompletedPVEMission(std::string_view leaderboardGuid, std::string_view chapter, std::string_view missionId,
                             int damage, int turns, int enemyMaxHealth, bool success);
    // Sends a request of the record. One that gets no answer (or cannot go yet) is told so once, and sent again every
    // few seconds within the session, quietly, until the server answers it: a spend that waits settles with no restart.
    void AttemptSendRequest(const std::shared_ptr<PendingRequest>& request);
    // Whether the request is on its way to the server now.
    bool IsRequestInFlight(std::string_view requestId) const { return requestsInFlight.contains(requestId); }
    // Writes the record, and calls `then` once the file holds what it holds now: with true once it is written, false
    // when it is not saved (saving is off, as in a tutorial that saves nothing yet, or the write failed). What the
    // server then does for something the record paid can never be had without the payment, whatever ends the game.
    void OnceSaved(PlayerData& player, std::function<void(bool saved)> then);
    // What the record pays for, or takes from the server once, names the record's line of saves: the server carries out
    // none for a record that another device of the account has left behind, and answers so (`TellIfPlayedElsewhere`).
    static void NameSaveLineage(AwsWebRequest& request);
    // A refusal that tells of a record left behind: the device takes the account's copy at once, as on a refused save.
    static void TellIfPlayedElsewhere(const HttpExchange& exchange);
    static bool ShouldAttemptResendRequestOnServerFailure(const HttpExchange* exchange);
    static std::string CheckRequestForDownTimeString(const HttpExchange* exchange);
    HttpCallbackResult SendPendingRequestCallback(bool success, const std::string& requestId);
    // A spend that the server refused after its wait, its price given back, or while no screen of it waited: the
    // player's record keeps it until the player has been told of it, over whatever screen stands.
    static void KeepUntoldRefusal(UntoldRefusal refusal);

    // --- Start-up and the cloud save.

    void Setup();
    void LoadPlayerData(std::string_view saveIdentifier, std::string_view playerID, std::string_view lastSessionID,
                        int64_t saveCounter, std::string_view playerGuid, const SaveLineage& lineage) override;
    void GameLoading() override;
    void GameLoadingAfterUpload() override;
    void OnPlayerDataLoaded() override;
    void SavePlayerData(std::string_view saveIdentifier, Bytes data, int64_t saveCounter) override;
    void AdjustTimeSinceSuccessfulSaveInSeconds(float seconds) override { timeSinceSuccessfulSaveInSeconds += seconds; }
    // Developer builds only: the next upload counts as failed, or as a sign-in elsewhere.
    void CheatFailNextSave(bool remoteLogin);

    // --- Accounts.

    void AuthorizeSignIn(AuthConnectType type, bool acceptRemoteSave, bool updateExistingAuth) override;
    void AuthorizeFacebook(bool acceptRemoteSave, bool updateExistingAuth);
    void AuthorizePlatformSignIn(AuthConnectType type, bool acceptRemoteSave, bool updateExistingAuth);
    void AuthorizePlatformSignInFromCurrentState(AuthConnectType type);
    void AuthorizeEmailSignIn(std::string_view email, bool acceptRemoteSave, bool updateExistingAuth,
                              AuthConnectType type);
    // Null when nothing was sent: the address has no "@". A refusal tells a token of the texts, never a raw status:
    // the server's reason, or "UI_EmailLink_Error_SendFailed".
    AwsWebRequestPtr BeginLinkEmailAddress(std::string_view address, Delegate<void(bool, const std::string&)> callback);
    // When the server takes a request for a code again, on `GetServerTimeOnDeviceClock`, after it refused one for the
    // codes' pace ("UI_EmailLink_Error_TooManyCodes"). The earliest date before such a refusal.
    DateTime EmailCodesAskableAt() const { return emailCodesAskableAt; }
    void AuthorizeEmailLoginOTP(std::string_view otp, bool acceptRemoteSave, bool updateAuth,
                                std::string_view triggerTransitionOnSuccess,
                                Delegate<void(const std::string&, bool)> onErrorRetryCallback);
    // Each unlinks that way to sign in on the server. `answered` hears whether the server took it: the e-mail's stored
    // address is forgotten only then. Until the answer `IsUnlinking` says so, and no second unlink of it is sent.
    void DisconnectFacebookId();
    void DisconnectGoogleSignIn(Delegate<void(bool)> answered = {});
    void DisconnectAppleSignIn();
    void DisconnectLinkedEmail(Delegate<void(bool)> answered = {});
    bool IsUnlinking(AuthConnectType type) const { return unlinking.contains(type); }
    // Tells (true, the name taken) or (false, the server's reason); (false, no text) when the name could not be sent,
    // or the reply holds neither a name nor a reason, or cannot be read: never an empty reason, which would read as
    // a refusal.
    void Register(std::string_view name, Delegate<void(bool, const std::optional<std::string>&)> onRegistered);

    // --- Leaderboards. The answers go to the events manager.

    void GetLeaderboardPlayers(std::string_view guid, int offset, int count);
    void GetLeaderboardAlliances(std::string_view guid, int offset, int count);
    void GetLeaderboardNeighbors(std::string_view guid, int count);
    void GetLeaderboardAlliancesNeighbors(std::string_view guid, int count);
    void GetLeaderboardTotalScore(std::string_view guid);
    void GetLeaderboardRank(std::string_view guid);
    void GetExpiredLeaderboardByGuid(std::string_view guid) override;
    void GetExpiredLeaderboardRank(std::string_view guid);
    void GetFullLeaderboards(const std::vector<std::string>& guids);
    void ChooseLeaderboardTier(std::string_view guid, int tier);
    void ChooseLeaderboardOffset(std::string_view guid, std::string_view offsetGuid, int tier,
                                 int difficultyAdjustRating);
    void JoinLeaderboard(std::string_view guid);
    void GetLeaderboardAllianceMembers(std::string_view leaderboardGuid, std::string_view allianceGuid);
    // "league", "alliance", "tier" or "UNKNOWN".
    static std::string GetInstanceTypeForAnalytics(LeaderboardInstanceType type);

    // --- Versus battles and shields.

    void GetPVPBattlesFromServer(std::string_view leaderboardGuid, int difficultyAdjustRating, int numBattles);
    // Buys the shield once the record holds its price paid, and until the server answers; see `ShieldPurchaseRequest`.
    void BuyPVPShield(std::string_view leaderboardGuid, DateTime leaderboardEnd,
                      const LeaderboardShieldOfferInfo& offer);
    void CancelPVPShield(std::string_view leaderboardGuid, bool resendOnFailure);
    // Reads the opponents off the main thread, and hands them to the versus missions on it.
    void NotifyReceivedPVPBattles(std::vector<PVPBattleServer> battles);
    static void FillRemoteBattleResultQueue(const std::vector<RemoteMatch>& matches,
                                            std::vector<PVPRemoteBattleResult>& results);
    // Saves the result in the record and sends it.
    void SendPVPBattleResult(const PVPBattleResult& result);

    // --- Rewards and other calls.

    // `onReply` gets `taken` only for status 200, after the retries, and `refused` when the server answered that it
    // takes none of them (a status of 400 to 499), where an error or no answer at all leaves them to be claimed again;
    // it answers this request alone.
    void ClaimRewards(const std::vector<std::string>& rewardGuids, Delegate<void(bool taken, bool refused)> onReply);
    void ClaimPendingDeepLinkCampaigns();
    void ClaimDeepLinkCampaigns(const OrderedSet<std::string>& campaignNames);
    void GetRemotePlayerData(std::string_view playerGuid);
    DateTime GetLastRemotePlayerDataRequestTime() const { return lastRemotePlayerDataRequestTime; }
    void SetRemoteNotificationPreferences(bool enabled, const NotificationPreferences& prefs) override;
    // Whether it was sent: not before the loading call has been answered.
    bool DoRefresh(bool resendOnFailure, bool checkingFromLeavingBackground);
    // Developer builds only.
    void CheatResetFtueEvent(bool resetPlayer);
    void CheatLeaveEvent(std::string_view guid);

    // --- Alliances and team-ups. The answers go to the alliance screen while it is open.

    // An empty alliance while the player has none; never absent.
    const Alliance& GetCurrentAlliance() const;
    AllianceRole GetCurrentAllianceRole() const { return currentAllianceRole; }
    std::optional<std::string> GetCurrentAllianceGuid() const;
    std::optional<std::string> GetCurrentAllianceName() const;
    bool IsPlayerInAlliance() const;
    void OnRefreshPlayerAlliance(const Alliance& alliance);
    // Adopts the player's alliance as a reply of the server holds it, and tells the screens what changed: a removal, a
    // move to another alliance, a promotion, and the alliance as it now stands to the alliance screen, which shows it
    // when it shows the player's own (members who joined, left or were promoted, its size). With `onlyIfChanged`, as
    // the activity replies carry it, an alliance that holds what the game holds already tells the screen nothing.
    void AdoptPlayerAlliance(const Alliance& alliance, bool onlyIfChanged = false);
    // The screens learn that the player is out of that alliance from whichever reply shows it first: a refresh of
    // the player's alliance, or an activity reply that came in before it.
    void OnRemovedFromAlliance(const std::string& previousGuid);

    // Founds an alliance once the record holds its price paid, and until the server answers; see
    // `AllianceCreateRequest`.
    void TryCreateAlliance(std::string_view name, AllianceType type, int64_t price = 0);
    // The server's answer to a founding, or that none has come yet: the player's alliance, and the window's. A refusal
    // after the wait, or while no window waits for it, is kept for the player to be told of wherever they are.
    void FinishAllianceCreate(const AllianceCreateResult& reply, const AllianceCreateRequest& request);
    void TryJoinAlliance(std::string_view allianceGuid);
    void TryLeaveAlliance(std::string_view allianceGuid);
    void TryKickPlayerFromAlliance(std::string_view allianceGuid, std::string_view playerGuid);
    void TryPromotePlayerInAlliance(std::string_view allianceGuid, std::string_view playerGuid);
    void TryApproveAllianceMember(std::string_view allianceGuid, std::string_view playerGuid, bool approve);
    void SearchForAlliancesByName(std::string_view text, bool excludeFull, bool excludePrivate);
    void SearchForRandomAlliances();
    void RefreshCurrentPlayerAlliance();
    // Also when a fetch is in flight: then the callback hears how that one ended. Failure when no alliance record came.
    void RefreshCurrentPlayerAlliance(Delegate<void(WebRequestResult)> onComplete);
    void GetAllianceData(std::string_view allianceGuid);
    void TryChangeAllianceType(std::string_view allianceGuid, AllianceType newType);
    void TryChangeAlliancePurchaseType(std::string_view allianceGuid, AlliancePurchaseType newType);
    // Pays nothing: the screen has spent the price, and gives it back when the server refuses.
    // Enlarges the alliance once the record holds the price paid, and until the server answers; see
    // `AllianceUpgradeRequest`.
    void TryUpgradeAlliance(std::string_view allianceGuid, int newMaxSize, int64_t price, bool priceInHeroPoints);
    // The server's answer to an enlargement, or that none has come yet: the alliance's size, and the window's.
    // `maxSize` is the alliance's size as the server answered it, or 0 when it did not.
    // A refusal is kept to be told as a founding's is.
    void FinishAllianceUpgrade(const AllianceUpgradeRequest& request, bool enlarged, int maxSize, bool answered = true);
    // The size that an enlargement of that alliance which waits in the record for the server's answer asks for, the
    // largest when several do; 0 when none waits.
    int WaitingAllianceUpgrade(std::string_view allianceGuid) const;
    // Whether a founding waits in the record for the server's answer, paid.
    bool WaitingAllianceFounding() const;
    void AlertAlliance(std::string_view leaderboardGuid);
    void RequestAllianceTeamUps();
    // When the server takes the player's next request for team-ups, as its last answer to one said: whatever the
    // alliance, none sooner. The earliest date before any answer.
    DateTime TeamUpsAskableAt() const { return teamUpsAskableAt; }
    // Once the save that holds the lent heroes' patrol marks and the donation is written; see `TeamUpDonationRequest`.
    // `heroes` are the comic instances lent.
    void SendAllianceTeamUp(std::string_view recipientGuid, std::string_view recipientName,
                            const std::vector<TeamUpDescription>& teamUps, std::vector<int64_t> heroes);
    void GrantAllianceVIPStreakRewardWithoutIAP(std::string_view itemId);

    // The windows that hear the replies while they are open; each hands itself over on opening and null on closing.
    void SetAllianceView(IAllianceView* view) { allianceView = view; }
    void SetAllianceMemberScoresView(IAllianceMemberScoresView* view) { allianceMemberScoresView = view; }
    void SetTeamUpDonateView(ITeamUpDonateView* view) { teamUpDonateView = view; }
    ITeamUpDonateView* GetTeamUpDonateView() const { return teamUpDonateView; }

    // --- The alliance war. Every callback may be empty; data is null when none came.

    template <class T>
    using AvACallback = Delegate<void(bool, const T*, const std::string&)>;
    template <class T>
    using AvAStatusCallback = Delegate<void(bool, const T*, const std::string&, int64_t)>;
    using AvAMessageCallback = Delegate<void(bool, const std::string&)>;

    static std::string GetAvAOperationName();
    void GetAvAIsAllianceOptedIn(std::string_view playerGuid, AvACallback<OptInState> callback);
    void AvAOptIn(std::string_view playerGuid, Delegate<void(bool, const ChangeOptInResult*, int64_t)> callback);
    void AvAOptOut(std::string_view playerGuid, Delegate<void(bool, const ChangeOptInResult*, int64_t)> callback);
    void GetAvAPlayerOperationData(std::string_view playerGuid, AvAStatusCallback<OperationSchedule> callback,
                                   std::string_view operationId = DEFAULT_AVA_OPERATION_ID);
    void GetAvAAllianceScore(std::string_view playerGuid, AvACallback<ScoreResponseData> callback,
                             std::string_view operationId = DEFAULT_AVA_OPERATION_ID);
    void GetAvADomainID(std::string_view playerGuid, AvAStatusCallback<std::string> callback,
                        std::string_view operationId = DEFAULT_AVA_OPERATION_ID);
    void GetAllAvAFronts(std::string_view playerGuid, AvAStatusCallback<std::vector<FrontData>> callback,
                         std::string_view operationId = DEFAULT_AVA_OPERATION_ID);
    void GetAvAFront(std::string_view playerGuid, int front, AvAStatusCallback<FrontData> callback,
                     std::string_view operationId = DEFAULT_AVA_OPERATION_ID);
    void GetAllObjectivesForFront(std::string_view playerGuid, int front,
                                  Delegate<void(bool, const ObjectivesCollection*)> callback,
                                  std::string_view operationId = DEFAULT_AVA_OPERATION_ID);
    void GetObjectiveForFront(std::string_view playerGuid, int front, int objective,
                              AvACallback<ObjectiveData> callback,
                              std::string_view operationId = DEFAULT_AVA_OPERATION_ID);
    void AssignCharacterToObjective(std::string_view playerGuid, int front, int objective, AvAMessageCallback callback,
                                    const ObjectiveAssignedCharacterData& defender,
                                    std::string_view operationId = DEFAULT_AVA_OPERATION_ID, bool debug = false);
    // Places a defender with a resolve that the record has paid `heroPoints` for, once the record holds the price, and
    // until the war server answers; see `ResolvePurchaseRequest`. `callback` hears the answer, and first that none came
    // yet if so.
    void PlaceDefenderWithResolve(std::string_view playerGuid, int front, int objective,
                                  const ObjectiveAssignedCharacterData& defender, int64_t heroPoints,
                                  std::function<void(ResolvePlacementAnswer, const std::string&)> callback,
                                  std::string_view operationId = DEFAULT_AVA_OPERATION_ID);
    void RemoveCharacterFromObjective(std::string_view playerGuid, int front, int objective,
                                      std::string_view characterId, int slotId, AvAMessageCallback callback,
                                      std::string_view operationId = DEFAULT_AVA_OPERATION_ID,
                                      bool removePurchasedResolve = false);
    void TryAttackObjective(std::string_view playerGuid, int front, int objective, AvACallback<CombatState> callback,
                            std::string_view operationId = DEFAULT_AVA_OPERATION_ID);
    void AttackObjectiveOld(std::string_view playerGuid, int front, int objective, const AttackRequestBody& body,
                            AvACallback<CombatState> callback, std::string_view operationId = DEFAULT_AVA_OPERATION_ID);
    void AttackObjective(std::string_view playerGuid, const AttackRequestBody& body, AvACallback<CombatState> callback,
                         std::string_view operationId = DEFAULT_AVA_OPERATION_ID);
    void ResolveAttack(std::string_view playerGuid, const ResolveAttackRequestBody& body,
                       AvACallback<ResolveAttackResponse> callback,
                       std::string_view operationId = DEFAULT_AVA_OPERATION_ID);
    void InterruptAttack(std::string_view playerGuid, std::string_view battleId, AvAMessageCallback callback,
                         std::string_view operationId = DEFAULT_AVA_OPERATION_ID);
    void ClearReservations(std::string_view playerGuid, AvAMessageCallback callback,
                           std::string_view operationId = DEFAULT_AVA_OPERATION_ID);
    void GetAvAOperationLeaderboards(std::string_view playerGuid, AvACallback<LeaderboardData> callback,
                                     std::string_view operationId = DEFAULT_AVA_OPERATION_ID);
    void GetAvAOffensiveLeaderboards(std::string_view playerGuid, AvACallback<LeaderboardData> callback,
                                     std::string_view operationId = DEFAULT_AVA_OPERATION_ID);
    void GetAvARewards(Delegate<void(bool, const RewardsData*)> callback,
                       std::string_view operationId = DEFAULT_AVA_OPERATION_ID);
    void GetAvAActivityLogs(std::string_view playerGuid, DateTime from,
                            AvACallback<std::vector<std::shared_ptr<OffensiveActivity>>> callback,
                            std::string_view operationId = DEFAULT_AVA_OPERATION_ID);
    // The whole history.
    void GetAvAActivityLogs(std::string_view playerGuid,
                            AvACallback<std::vector<std::shared_ptr<OffensiveActivity>>> callback);
    void GetAllCharactersRemainingStamina(std::string_view playerGuid,
                                          Delegate<void(bool, const CharacterStaminaMultipleResult*)> callback,
                                          std::string_view operationId = DEFAULT_AVA_OPERATION_ID);
    void GetCharactersRemainingStamina(std::string_view playerGuid, std::string_view characterId,
                                       Delegate<void(bool, const CharacterStaminaResult*)> callback,
                                       std::string_view operationId = DEFAULT_AVA_OPERATION_ID);
    void GetAvAPlayerMorale(std::string_view playerGuid, AvAStatusCallback<PlayerStaminaResult> callback,
                            std::string_view operationId = DEFAULT_AVA_OPERATION_ID);
    void AddPlayerAttackStamina(std::string_view playerGuid, int amount, Delegate<void(bool)> callback,
                                std::string_view operationId = DEFAULT_AVA_OPERATION_ID);
    void GetCurrentAvABuff(AvACallback<CurrentBuffData> callback,
                           std::string_view operationId = DEFAULT_AVA_OPERATION_ID);
    void GetAvABuffOptions(std::string_view playerGuid, AvACallback<BuffSelectionResult> callback,
                           std::string_view operationId = DEFAULT_AVA_OPERATION_ID);
    void SelectAvABuffOption(std::string_view playerGuid, std::string_view buffId, std::string_view affiliationId,
                             AvAMessageCallback callback, std::string_view operationId = DEFAULT_AVA_OPERATION_ID);

    // --- State that others read.

    std::shared_ptr<Alliance> currentPlayerAlliance;  // Its guid is empty while the player has none.
    AllianceRole currentAllianceRole = AllianceRole::Applicant;
    bool characterReleaseOffsetIsSet = false;  // From the first reply on.
    bool pendingAllianceMembershipChanged = false;

private:
    DateTime teamUpsAskableAt;
    std::set<AuthConnectType> unlinking;
    void SendUnlink(const AwsWebRequestPtr& request, AuthConnectType type, bool resend, Delegate<void(bool)> answered);
    DateTime emailCodesAskableAt;
    std::string EmailCodeRefusal(const HttpExchange& exchange);
    void OnCreate() override;
    void Update() override;

    HttpCallbackResult OnPendingRequestComplete(const std::string& requestId, WebRequestResult result,
                                                HttpExchange& exchange);
    void SendRequest(const std::shared_ptr<PendingRequest>& request, bool quietly);
    // No answer came: the request's owner hears so once in the session, and it is sent again later.
    void KeepUnanswered(PendingRequest& request);
    // Adds the team-ups of gifts that the record does not hold yet, and tells the server once the record is saved.
    void TakeTeamUpGifts(const std::vector<TeamUpGift>& gifts, PlayerData& player);
    HttpCallbackResult OnLoadPlayerData(WebRequestResult result, HttpExchange& exchange);
    void CompletePlayerDataLoad(bool loaded, const SaveResult& result, const std::vector<AuthConnectType>& auth);
    HttpCallbackResult OnActivityOnLoading(WebRequestResult result, HttpExchange& exchange);
    HttpCallbackResult OnSavePlayerData(WebRequestResult result, HttpExchange& exchange);
    HttpCallbackResult TakeSaveAnswer(WebRequestResult result, HttpExchange& exchange);
    void ReportCloudSaveFailed(bool remoteLogin);
    void AuthorizePlatformSignInInternal(AuthConnectType type, const std::string& token, bool success,
                                         bool acceptRemoteSave, bool updateExistingAuth);
    HttpCallbackResult OnAuthorize(AuthConnectType type, WebRequestResult result, HttpExchange& exchange);
    HttpCallbackResult OnTryClaimCampaigns(WebRequestResult result, HttpExchange& exchange);
    void OnGetLeaderboardAllianceMembers(bool ok, const LeaderboardPlayersResult& result);
    void AdoptCreatedAlliance(const AllianceCreateResult& reply);
    // Tells the alliance's channel of a message that the server wrote for it.
    void PublishAllianceNotice(const std::string& message, const std::string& fromPlayerName,
                               const std::map<std::string, std::string>& locReplacements);
    void GiveBackName(const std::string& name);

    std::map<std::string, int, std::less<>> stats;  // Nothing fills it.
    bool blockOnMetagameMap = false;
    bool onLoadingComplete = false;
    // The start's activity, and what the loaded record sends, wait for the answer to the upload that fills the server.
    bool loadingAwaitsUpload = false;
    bool playerDataLoadedAwaitsUpload = false;
    int onLoadingAsks = 0;                                // Only the answer to the latest is taken.
    bool givingBackName = false;                          // A registration of the record's name is on its way.
    std::vector<ActivityResult> deferredActivityResults;  // In arrival order.
    std::optional<DateTime> serverTimeStamp;
    double lastConfidenceIntervalInSeconds = 0;
    float clientUptimeAtLastServerTimeStampUpdate = 0;
    TimeSpan serverClockOffset;  // The accepted stamp less the device's time when it arrived.
    int characterReleaseOffsetHours = 0;
    float timeSinceSuccessfulSaveInSeconds = 0;
    bool connected = true;
    bool cheatPretendNextSaveFailed = false;
    bool cheatPretendNextSaveRemoteLogin = false;
    bool playerAllianceRefreshInProgress = false;
    // The gifts taken in this run: the server sends a gift again until it has heard so.
    std::set<std::string, std::less<>> takenTeamUpGifts;
    // The record's requests on their way, those that wait to be sent again within the session, and those whose owners
    // have heard that no answer came.
    std::set<std::string, std::less<>> requestsInFlight;
    std::set<std::string, std::less<>> requestsToSendAgain;
    std::set<std::string, std::less<>> requestsToldUnanswered;
    bool sendingAgain = false;
    bool lastPlayerAllianceFetchFailed = false;
    DateTime lastRemotePlayerDataRequestTime;
    IAllianceView* allianceView = nullptr;
    IAllianceMemberScoresView* allianceMemberScoresView = nullptr;
    ITeamUpDonateView* teamUpDonateView = nullptr;
};

}  // namespace tsr
