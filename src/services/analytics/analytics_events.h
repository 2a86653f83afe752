/*
 * Declares the calls through which the game reports what happens in a run, with the value structs
 * that carry the larger reports. The calls are static, so callers need no object, and each hands
 * over what it reports as arguments. The session-end record is the state that outlives a single
 * call: the analytics manager fetches it through UpdateSessionEndDictionary, stores it in a file,
 * and on a later start decodes that file and passes it to SendSessionEndEvent. Several calls take
 * neighbouring arguments of the same type, so their order has to be checked by hand.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "comics/economy_records.h"
#include "content/progression/player_xp_types.h"
#include "content/records/shard_type.h"
#include "core/dictionary/serializable_dictionary.h"
#include "engine/base/ordered_map.h"
#include "engine/reflect/arg.h"
#include "services/analytics/session_end_record.h"

namespace tsr {

// The signatures below use these classes and structs by reference or pointer, so a declaration is
// enough here. A file that builds or reads one must include its real header.
class ComicCharacter;
class GenericAnalyticsSource;
class Leaderboard;
class Mission;
class OperationSchedule;
class PlayerReward;
class PurchaseContext;
struct BattleEndState;
struct BattleStartState;
struct PurchaseableItems;
struct PurchaseReceiptData;
// An enum class declared without an underlying type uses int, which lets it be passed by value
// before its values are known. The full definitions must keep int, or the declarations no longer
// match.
enum class CurrencyType;
enum class KelmLocalNotificationID;

// What a completed quest reports.
struct QuestCompletedAnalyticsData {
    std::string quest_name;
    std::string quest_type;
    int quest_available_times = 0;
    int quest_completed_times = 0;
    // An empty optional is different from 0 here and in the two level conditions below. Leave the
    // field unset when the quest has no such value, since a plain 0 would read as a real slot or
    // level.
    std::optional<int> quest_daily_slot;
    std::optional<int> quest_cond_min_player_level;
    std::optional<int> quest_cond_max_player_level;
    std::string quest_cond_string;  // Left empty.
};

// One or more sold comics, as "sellCovers" reports them.
struct SoldCoversSummary {
    std::string soldFrom;
    std::string comicsSold;
    std::string comicsBelowLevelCapSold;
    std::string comicsChampionLockedSold;
    std::string comicsChampionUsableSold;
    // These three counts pair with the three texts of the same names above. Whoever fills the
    // summary has to update a text and its count together, or one event would contradict itself.
    int numBelowLevelCapSold = 0;
    int numChampionLockedSold = 0;
    int numChampionUsableSold = 0;
    // Six places for rarities 1 to 6 put rarity r at index r - 1: a three-star cover counts in
    // [2], a six-star one in [5]. A rarity outside 1 to 6 has no place and must not be used as an
    // index.
    std::array<int, 6> numStarSold = {};  // By rarity, 1 to 6.
    std::array<int, 6> numStarBankedSold = {};
    // Currency sums are 64-bit, like the amounts of the gain calls below, so adding up a large
    // sale does not overflow an int.
    int64_t orixReceived = 0;
    int64_t hpEarned = 0;
    int64_t redOrixReceived = 0;
    int64_t cpEarned = 0;
    int tokensEarned = 0;
};

// One operation for each event that the game reports. Each takes a pooled record under the event's name, sets its keys
// in a fixed order and sends it with the player's shared properties.
class AnalyticsEvents {
public:
    // The shared machinery.
    static bool FirstTimeFiringEvent(int flag, bool onlyCountAfterFTUE);
    // This call and the next carry a bare milestone name, so amounts or properties cannot travel
    // with them.
    static void TrackingManagerTrackEvent(std::string_view milestone);
    static void FacebookTrackEvent(std::string_view milestone);

    // Session, device and account.
    static void OnFirstExperience();
    static void OnNewPlayer();
    static void OnNewUser();
    // AnalyticsManager::StartUp calls this after the held events have been dealt with and the
    // player's save is loaded, and before it starts the attribution session.
    static void OnGameStarted();
    // The manager asks for this whenever the app loses focus, so it can run many times in one
    // session. Each result is stored under the same file name for that session, so it has to
    // describe the session so far and not just the part since the last call.
    static AnalyticsEventSessionEnd UpdateSessionEndDictionary();
    // Takes the record as an argument because the manager passes one decoded from an earlier
    // session's file, which must not be mixed with sessionEndEvent of the current run. An
    // exception that escapes from here counts as a failed attempt on that file.
    static void SendSessionEndEvent(const AnalyticsEventSessionEnd& record);
    static void OnClientDevice();
    static void OnAnalyticsForgetMe();
    static void OnFacebookConnected(bool loadedExistingSave, bool serverError);
    static void OnGoogleConnected(bool loadedExistingSave, bool serverError);
    static void OnAppleConnected(bool loadedExistingSave, bool serverError);
    static void OnSettings();
    // The two answers are separate: true and false describe a player who accepted the first prompt
    // and then refused the second.
    static void OnPushNotificationPopup(bool acceptFirstPrompt, bool acceptSecondPrompt);
    // Once per kind of notification in a run.
    static void OnNotificationSent(std::string_view communicationState, int notificationId,
                                   std::string_view notificationName, KelmLocalNotificationID kind);
    static void OnFtueTracking(std::string_view ftueType, std::string_view ftueID, int seenTimes);
    static void OnDeepLinkOpened(const OrderedMap<std::string, Arg>* parameters);
    static void OnDeepLinkRewardClaimed(std::string_view campaign, std::string_view result);
    // Unlike the other gain calls, this one takes a first and a last timestamp, so one report can
    // cover a span of time instead of a single moment.
    static void OnOrixGained(int64_t amount, EarnedFrom source, int64_t firstTimestamp, int64_t lastTimestamp);
    static void OnHeroPointsGained(int64_t amount, const EarnedFromData& earnedFrom);
    static void OnCommandPointsGained(int64_t amount, const EarnedFromData& earnedFrom);
    static void OnRedOrixGained(int64_t amount, const EarnedFromData& earnedFrom);
    static void OnSeasonPassXPGained(int64_t amount, const EarnedFromData& earnedFrom);
    // The season pass reports nothing more than its points.
    static void OnSeasonPassTierReached(std::string_view /*passId*/, int /*tiersUnlocked*/) {}
    // The empty body lets callers go on reporting at no cost, and the names inside comments show
    // the argument order without unused-parameter warnings.
    static void OnSeasonPassRewardClaimed(bool /*premium*/, bool /*overflow*/, int /*tier*/, int /*tiersUnlocked*/,
                                          int /*tiersClaimed*/, std::string_view /*reward*/) {}
    static void OnSeasonPassRewardsBulkClaimed(std::string_view /*passId*/, bool /*premium*/, int /*tiersUnlocked*/,
                                               int /*tiersClaimed*/, const std::vector<std::string>& /*rewards*/) {}
    static void OnUnlockSeasonPassPremium(std::string_view /*passId*/, int /*tiersUnlocked*/, int /*tiersClaimed*/) {}
    static void OnOrixSpent(std::string_view spentOn, const CurrencyEvent& spend);
    static void OnCommandPointsSpent(std::string_view spentOn, const CurrencyEvent& spend);
    static void OnRedOrixSpent(std::string_view spentOn, const CurrencyEvent& spend);
    static void OnHeroPointsSpent(std::string_view spentOn, const CurrencyEvent& spend,
                                  const HeroPointsSpentEventExtras& extras);
    static void OnOrixMultiplierExpired(std::string_view id, bool expiredByTime, int contents);
    static void OnGetOrixMultiplier(std::string_view earnedFrom, std::string_view earnedFromDetails);
    static void OnVipExpired();
    static void OnCharacterShardsGained(ShardType type, int count, int lost, ShardOrigin origin,
                                        const EarnedFromData& earnedFrom, std::string_view character,
                                        bool hasCharacter);
    static void OnCharacterShardsSpent(int count, std::string_view character, const SpentOnData& spentOn,
                                       bool isChampioned);
    static void OnSpentSupportShards(int count, std::string_view support, const SpentOnData& spentOn);
    // "consumeBankedCover" for a banked cover.
    static void OnConsumeCover(const ConsumedCoverEvent& cover);
    static void OnConsumeBankedCover(const ConsumedCoverEvent& cover);
    // The three lists share one type, so swapping two of them still compiles. Keep the order:
    // unmaxed champions, level-maxed non-champions, ability-maxed below the cap.
    static void OnSellCover(std::string_view soldFrom, const ComicCharacter& comic,
                            const std::vector<std::string>& unmaxedChampions,
                            const std::vector<std::string>& levelMaxedNonChampions,
                            const std::vector<std::string>& abilityMaxedBelowCap);
    // The summary covers the whole sale, so it must be complete before this call; nothing can be
    // added to the event afterwards.
    static void OnSellCovers(const SoldCoversSummary& sold);
    // The caller has already worked out the memberships here: the three flags stand in the same
    // order as the three lists of OnSellCover.
    static void OnAscensionBindCover(std::string_view recruitGroup, int rarity, int bankedCovers,
                                     bool inUnmaxedChampions, bool inLevelMaxedNonChampions,
                                     bool inAbilityMaxedBelowCap);
    static void OnGetComicPackCharacter(const AwardedComicEvent& comic);
    static void OnGetComicPackSupport(const AwardedComicEvent& comic);
    static void OnGetComicPackToken(const EarnedFromData& earnedFrom, std::string_view packName, int eventTier);
    static void OnGetPickComicPack(const EarnedFromData& earnedFrom, std::string_view packName);
    // Both totals are passed instead of the difference: 30 and 35 tell that five slots were added
    // and also where the player now stands.
    static void OnPurchaseRosterSlots(int oldNumSlots, int newNumSlots);
    static void OnClaimRosterSlotReward();
    static void OnChampionLevel(int rewardEarned, int64_t rewardAmount, std::string_view screenUsed,
                                std::string_view character, std::string_view coverUsed, int levelFinal, bool usedBanked,
                                int xpEarned);
    static void OnChampionXPGained(std::string_view character, int characterRarity, int xpEarned);
    static void OnAscensionXPGained(std::string_view character, int characterRarity, int xpEarned);
    static void OnSupportEquipped(std::string_view support, std::string_view flowType, int supportLevel,
                                  int supportRank, std::string_view character, std::string_view characterDetails,
                                  int characterRarity);
    static void OnSupportPromoted(std::string_view support, int startingRank, int endingRank);
    static void OnPlayerFirstPVEBattle();
    static void OnPlayerFirstPVPBattle();
    static void OnBattleStart(const BattleStartState& battle);
    static void OnBattleEnd(const BattleEndState& battle);
    static void OnEventStart(const Leaderboard& leaderboard, int league);
    static void OnAvAEventStart(const OperationSchedule* operation);
    static void OnEventEnded(const Leaderboard& leaderboard);
    // The id is enough for the end of an operation, so the caller does not need the
    // OperationSchedule that the start call takes.
    static void OnAvAEventEnded(std::string_view operationId);
    // Adds to a record that the caller owns and still has to send. Call it before sending, because
    // the manager copies the record's contents at that moment and later additions would not reach
    // the event.
    static void AttachEventInfo(GenericAnalyticsSource& record, std::string_view eventId);
    static void OnEventRewardClaimed(const PlayerReward& reward);
    static void OnPlayerLevelUp(int level, int orixReward, const SerializableDictionary<PlayerXPEvent, int>& xpBySource,
                                int daysInLastLevel);
    static void OnQuestCompleted(const QuestCompletedAnalyticsData& quest);
    static void OnGameEnded();

    // Alliances and the alliance war.
    static void OnAllianceCreated();
    static void OnAllianceJoined(int totalMembers);
    static void OnAllianceLeft(int totalMembers);
    static void OnAllianceDisbanded(int totalMembers);
    static void OnAvABlessingChosen(std::string_view blessingType, std::string_view blessingAffiliation);
    static void OnAvADefenseSet(std::string_view battleID, int frontRarity, int offensive, std::string_view character);
    static void OnAvAMoralPurchased(int amount, std::string_view currencyType, std::string_view userName,
                                    std::string_view userId);
    // Takes the currency as an enum, whereas OnAvAMoralPurchased takes it as text.
    static void OnAvAResolvePurchased(std::string_view character, int amount, CurrencyType currency);
    static void OnAvAOptIn();
    static void OnAvAOptOut();
    // `isCheat` is true for a win by auto-resolution.
    static void OnAvAFrontCaptured(const Mission& mission, bool isCheat);

    // The store.
    static void OnPurchase(const PurchaseReceiptData& receipt, const PurchaseContext& context, bool isFirstPurchase);
    // The content type and amount that "purchase" reports.
    static std::pair<std::string, float> GetPurchaseCurrencyInformation(std::string_view analyticsCurrencyType,
                                                                        const PurchaseableItems& items,
                                                                        const PurchaseableItems& bonusItems);
    static void OnTransaction(const PurchaseContext& context);
    static void OnTransactionFailed(std::string_view storeBundleID, std::string_view failureReason);
    // The item id comes first here, while OnTransactionFailed has no item id and begins with the
    // bundle id. All are plain text, so the compiler will not catch a mix-up.
    static void OnPurchaseFailed(std::string_view storeItemID, std::string_view storeBundleID,
                                 std::string_view failureReason);
    // The price has meaning only with its currency code: 4.99 with "EUR" and 4.99 with "USD" are
    // different sums, so both must come from the same store entry.
    static void TrackValidatedPurchase(std::string_view storeBundleID, double localPrice,
                                       std::string_view currencyCode);
    static void OnPurchaseHealthPacks();
    // The order id that "purchase" reports: the receipt's payload's, or else its transaction id.
    static std::string GetOrderId(const PurchaseReceiptData& receipt);

    // The state of the run.
    static inline AnalyticsEventSessionEnd sessionEndEvent;
    // Clears the memory behind the once-per-kind rule of OnNotificationSent, after which a kind
    // can be reported again in the same run.
    static void ForgetSentNotifications();

    static void SendInventory();
    // The total after the spend comes before the total before it. A player who goes from 250
    // shards to 150 is reported with 150 first and 250 second.
    static void OnOnRecruitCharacter(const SpentOnData& spentOn, bool fromShards, int shardsTotalAfter,
                                     int shardsTotalBefore, int shardsStarNumRequired, std::string_view recruitGroup,
                                     std::string_view character, int characterRarity, bool purchased, bool hasCharacter,
                                     int xpEarned);
    static void OnOnRecruitSupport(std::string_view support, int supportRank, int xpEarned);
    static void OnGetCostume(const EarnedFromData& earnedFrom, std::string_view costume, bool isDuplicate,
                             std::string_view character, bool hasCharacter);
    // The new costume is the first argument and the one it replaces the second.
    static void OnCostumeEquipped(std::string_view costume, std::string_view costumePrevious,
                                  std::string_view character, int characterRarity);
    static void OnCoverSwap(std::string_view coverSourceId, std::string_view coverDestId, int coversSwapped,
                            int hpCost);
    // The cap comes first and the actual size second, the same order as in
    // Analytics::OnRewardsCacheCapExceeded: a cap of 100 with 120 rewards is passed as 100, 120.
    static void OnRewardsCacheCapExceeded(int rewardsCacheCap, int rewardsCacheSize);
};

}  // namespace tsr
