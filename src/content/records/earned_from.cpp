/*
 * Registers the names of the origins that a grant can have. EarnedFromData takes its analytics
 * values from these names through EnumName, so they are more than labels inside the program.
 */
#include "content/records/earned_from.h"

#include "engine/reflect/enum.h"

namespace tsr {

// Renaming an entry changes what is reported: real_money_purchase goes out in that lower-case
// spelling as earned_from, unlike its neighbours.
TSR_ENUM(EarnedFrom, ComicPack, DailyBundle, Promotion, EventReward, MissionReward, GiftFromAdmin, ChampionReward,
         RetroactiveChampionReward, FTUE, VipReward, DailyReward, FacebookGift, real_money_purchase, Retention,
         RewardedVideo, DeepLinkCampaign, MissedComic, UnknownServerGift, SellResult, RewardsCache, Debug,
         SellCharacter, GiftFromAlliancePurchase, ComicManagementOnLoad, OnPlayerDataLoaded,
         ComicConfirmationSelectedSell, SellTeamUp, DuplicateCostume, ConvertedDuplicateComics, Shards,
         SupportRefundByReplaceFromHigherRank, SupportBreakdownFromDuplicateSupport, EventReplayTicketsJITPurchase,
         PlayerLevelUp, DeprecatedComicConversion, PlayingWithReward, QuestReward, PickReward, BundleReward,
         MaxSupportShardConversion, RedeemableCode, CurrencyBankOpening, SeasonPassReward, OrixMultiplier,
         AllianceVsAlliance, Unknown);

}  // namespace tsr
