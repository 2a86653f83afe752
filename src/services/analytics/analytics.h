#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_reports.h"
#include "engine/base/ordered_map.h"
#include "net/replies/campaign_claim_result_type.h"
#include "save/player_reports.h"
#include "services/analytics/battle_records.h"

namespace tsr {

enum class ColorType;
enum class AuthConnectType;
enum class AuthFlowEntryType;
class GenericAnalyticsSource;
class Leaderboard;
class PurchaseContext;
enum class EPurchaseResult;
struct AnalyticsServiceEvent;

// How a profile update changes the player's properties.
enum class AnalyticsProfileUpdateOp { Unknown, Add, Append, Remove, Set, SetOnce, Union, Unset };

// The front of the analytics module: every event passes here, gets the player's shared properties and goes to the
// analytics manager. Nothing at all is sent for a player whom the server has flagged.
class Analytics {
public:
    // What a currency was spent on, as the spenders name it.
    static constexpr std::string_view kPurchaseDebug = "Debug";
    static constexpr std::string_view kPurchaseUnknown = "UnknownSpentOn";
    static constexpr std::string_view kPurchaseCoverPack = "cover_pack";
    static constexpr std::string_view kPurchaseBoxGacha = "box_gacha";
    static constexpr std::string_view kPurchaseCreateAlliance = "create_alliance";
    static constexpr std::string_view kPurchaseUpgradeAlliance = "upgrade_alliance";
    static constexpr std::string_view kPurchaseBuyInTournament = "buy_in_tournament";
    static constexpr std::string_view kPurchaseChampion = "champion";
    static constexpr std::string_view kPurchaseCharacterLevelUp = "character_level_up";
    static constexpr std::string_view kPurchaseSkipPvPMatch = "skip_pvp_match";
    static constexpr std::string_view kPurchaseShield = "shield";
    static constexpr std::string_view kPurchaseBoosts = AppReports::kPurchaseBoosts;
    static constexpr std::string_view kPurchaseAbilityLevelUp = "ability_level_up";
    static constexpr std::string_view kPurchaseRosterSlot = "roster_slot";
    static constexpr std::string_view kPurchaseHealthPacks = "health_packs";
    static constexpr std::string_view kPurchaseRecallFromPatrol = "recall_from_patrol";
    static constexpr std::string_view kPurchaseIAPWalls = "iap_walls";
    static constexpr std::string_view kPurchaseDailyBundle = "daily_bundle";
    static constexpr std::string_view kPurchaseInterstitial = "interstitial";
    static constexpr std::string_view kPurchaseSupportLevelUp = "support_level_up";
    static constexpr std::string_view kPurchaseSupportRankUp = "support_rank_up";
    static constexpr std::string_view kPurchaseSupportUnequip = "support_unequip";
    static constexpr std::string_view kPurchaseSeasonPassPremium = PlayerReports::kPurchaseSeasonPassPremium;
    static constexpr std::string_view kPurchaseCoverSwap = "cover_swap";
    static constexpr std::string_view kPurchaseAvAResolve = "ava_resolve";

    // Sending. The record may be given back to its pool as soon as the call returns.
    static void TrackEvent(GenericAnalyticsSource& record, bool addGlobalProperties);
    // Straight to the service: no flag test, no shared properties, no queue.
    static void TrackStandardEvent(const AnalyticsServiceEvent& event);
    static bool AddSharedPropertiesToEventAdditionalData(GenericAnalyticsSource& record,
                                                         bool usePrunedAnalyticsPlayerData = false);
    static void AddSharedPropertiesToAdditionalDataString(OrderedMap<std::string, std::string>& data,
                                                          bool usePrunedAnalyticsPlayerData = false);
    // True once per saved player record and flag.
    static bool FirstTimeFiringEvent(uint32_t eventTypeFlag, bool onlyCountAfterFTUE);
    static void TrackingManagerTrackEvent(std::string_view eventId);
    static void FacebookTrackEvent(std::string_view eventId);
    static std::string GetUserID();
    static const std::string& GetUIState() { return currentGameScreensState; }
    static std::string GetPurchaseEventExtraData(const PurchaseContext&, bool) { return {}; }
    // The server's analytics group: above 0 flags the player.
    static void UpdateUserPlatform(int id);
    static void SetUserProperties(std::string_view userId, const OrderedMap<int, std::vector<std::string>>& properties,
                                  AnalyticsProfileUpdateOp op);
    static void SetAnalyticsUserID(std::string_view id);

    // Adds the player's gains to the battle's record.
    static void OnTeamAPCharge(int nTeam, ColorType eColor, int charge);
    static void OnTeamTurnEndWithCascadeData(int nTeam, int cascades);
    static void OnTeamSettleCascadePrevented(int nTeam);
    static void OnMatch(int, std::string_view, ColorType, int) {}
    static void ActivateAbility(int teamIndex, std::string_view characterID, std::string_view abilityID);
    // Counts only for the player.
    static void ActivateTeamUpAbility(int teamIndex, bool isPlayer, std::string_view characterID,
                                      std::string_view abilityID, int totalCount);

    // Events that the front builds itself.
    static void OnFTUEEvent(std::string_view eventType);
    static void OnFirstExperience();
    static void OnAuthFlowEnd(AuthConnectType authType, bool loggedIn, bool recoveringSave, AuthFlowEntryType entryType,
                              bool serverError);
    static void OnSaveGameDiskSizeWarning(int64_t size, int64_t maxSize);
    static void OnRewardsCacheCapExceeded(int cap, int numRewards);
    static void OnClaimDeepLinkCampaignReward(std::string_view campaignName, CampaignClaimResultType result,
                                              const std::vector<std::string>& rewardIDs);
    static void OnEventEnd(const Leaderboard& leaderboard);
    static void AddEventInfoToEventAdditionData(const Leaderboard& leaderboard, GenericAnalyticsSource& record);

    // Milestones for attribution and the social network.
    static void OnJoinAlliance();
    static void OnPurchase(const PurchaseContext& context, int count);
    static void OnPurchaseRosterSlots(int oldNumSlots, int newNumSlots);

    // The store: a paid item that no bundle explains, and a payment that the store holds.
    static void OnUnknownIAPWarning(std::string_view itemId, std::string_view platformId,
                                    std::string_view storeProductId, const std::vector<std::string>& bundleIds,
                                    std::string_view recordedBundleId);
    static void OnPurchasePending(std::string_view itemId, const PurchaseContext& context,
                                  std::string_view transactionId, EPurchaseResult result, bool isFirstPurchase);

    // Kept for the callers; they report nothing.
    static void Start() {}
    static void OnPlayerFirstPVEBattle() {}
    static void OnPlayerFirstPVPBattle() {}
    static void OnClaimRedeemableCode(std::string_view /*codeId*/) {}
    static void OnAuthFlowStart(AuthConnectType /*authType*/, AuthFlowEntryType /*entryType*/) {}

    // Above 0 for a player who is marked as a cheater.
    static inline int ID = -1;
    static inline BattleInfo currentBattleInfo;
    static SessionInfo& CurrentSessionInfo();
    // Nothing sets it.
    static inline std::string currentGameScreensState;
};

}  // namespace tsr
