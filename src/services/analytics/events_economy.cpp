/*
 * Reports currencies, shards and multipliers as they are gained, spent or expire. Handlers pass an
 * event name and a callback to Send, and events with the same layout share helpers for spending,
 * gaining and origin keys. Shard totals are not passed in but read from the loaded player while
 * the record is filled, so they show the save as it is at that moment. A few callbacks also raise
 * milestones.
 */
#include "core/time/date_time_extension.h"
#include "engine/reflect/enum.h"
#include "save/player_data.h"
#include "services/analytics/analytics_events.h"
#include "services/analytics/event_sending.h"
#include "services/attribution_manager.h"

namespace tsr {

using EventSending::Send;

namespace {

// Common path for the gains that have an amount and a full origin. withHasCharacter is handed on
// to SetOrigin: hero points and command points pass true, red orix and season pass XP pass false.
void SendGain(std::string_view name, int64_t amount, const EarnedFromData& origin, bool withHasCharacter) {
    Send(name, [&](GenericAnalyticsSource& record) {
        record.Set("amountGained", amount);
        EventSending::SetOrigin(record, origin, withHasCharacter);
    });
}

// Gives 0 when no player is loaded, so a reported total of 0 can mean either no shards or no
// player.
int CurrentShards(ShardType type, std::string_view identifier) {
    PlayerData* player = EventSending::LoadedPlayer();
    return player ? player->GetShards(type, identifier) : 0;
}

std::string SpendTarget(const SpentOnData& spentOn) {
    return EnumName(spentOn.eSpentOn);
}

}  // namespace

// Writes its keys directly instead of through SetSpend, since it adds the store type and the item
// from extras. The total, earned and bought amounts are sent as given, with no check that the
// parts add up to the total.
void AnalyticsEvents::OnHeroPointsSpent(std::string_view spentOn, const CurrencyEvent& spend,
                                        const HeroPointsSpentEventExtras& extras) {
    const bool first = FirstTimeFiringEvent(static_cast<int>(PlayerData::kEventHeroPointsSpent), false);
    // The first spend is sent under the "initial" name in place of the usual one, so a sum over
    // all spending needs both events.
    Send(first ? "initialHeroPointsSpent" : "heroPointsSpent", [&](GenericAnalyticsSource& record) {
        record.Set("amountSpent", spend.total);
        record.Set("amountSpentEarned", spend.earned);
        record.Set("amountSpentBought", spend.bought);
        record.Set("storeType", extras.storeType);
        record.Set("itemPurchased", extras.packName);
        record.Set("spentOn", spentOn);
        record.Set("spentOnDetails", spend.description);
        record.Set("spentAfterPurchase", spend.purchaseSpend);
        record.Set("isDailyDeal", spend.dailyDeal);
        record.Set("character", spend.characterRecruitGroup);
    });
}

void AnalyticsEvents::OnOrixSpent(std::string_view spentOn, const CurrencyEvent& spend) {
    Send("orixSpent", [&](GenericAnalyticsSource& record) {
        EventSending::SetSpend(record, spentOn, spend, true);
        // Only orix spent on a character level-up counts towards this milestone; other orix
        // spending sends the event alone.
        if (spentOn == Analytics::kPurchaseCharacterLevelUp) {
            EventSending::Milestone("orix_level", false);
        }
    });
}

void AnalyticsEvents::OnRedOrixSpent(std::string_view spentOn, const CurrencyEvent& spend) {
    Send("redOrixSpent",
         [&](GenericAnalyticsSource& record) { EventSending::SetSpend(record, spentOn, spend, false); });
}

void AnalyticsEvents::OnCommandPointsSpent(std::string_view spentOn, const CurrencyEvent& spend) {
    Send("commandPointsSpent",
         [&](GenericAnalyticsSource& record) { EventSending::SetSpend(record, spentOn, spend, true); });
}

void AnalyticsEvents::OnHeroPointsGained(int64_t amount, const EarnedFromData& earnedFrom) {
    SendGain("heroPointsGained", amount, earnedFrom, true);
}

void AnalyticsEvents::OnCommandPointsGained(int64_t amount, const EarnedFromData& earnedFrom) {
    SendGain("commandPointsGained", amount, earnedFrom, true);
}

void AnalyticsEvents::OnRedOrixGained(int64_t amount, const EarnedFromData& earnedFrom) {
    SendGain("redOrixGained", amount, earnedFrom, false);
}

void AnalyticsEvents::OnSeasonPassXPGained(int64_t amount, const EarnedFromData& earnedFrom) {
    SendGain("seasonPassXPGained", amount, earnedFrom, false);
}

// Reports an amount together with the first and last time it covers, and with a bare source
// instead of a full EarnedFromData. That is why it does not go through SendGain.
void AnalyticsEvents::OnOrixGained(int64_t amount, EarnedFrom source, int64_t firstTimestamp, int64_t lastTimestamp) {
    Send("orixGained", [&](GenericAnalyticsSource& record) {
        record.Set("amountGained", amount);
        record.Set("earnedFrom", EnumName(source));
        // Both times arrive as seconds and are turned into a date and then into the analytics text
        // form. Passing milliseconds would give the wrong date.
        record.Set("firstTimestamp",
                   HelperExtensions::ToAnalyticsString(HelperExtensions::ToDateTimeFromSeconds(firstTimestamp)));
        record.Set("lastTimestamp",
                   HelperExtensions::ToAnalyticsString(HelperExtensions::ToDateTimeFromSeconds(lastTimestamp)));
    });
}

void AnalyticsEvents::OnCharacterShardsSpent(int count, std::string_view character, const SpentOnData& spentOn,
                                             bool isChampioned) {
    Send("characterShardsSpent", [&](GenericAnalyticsSource& record) {
        // Read from the player and not worked out from count. Whether the shards just spent are
        // still included depends on whether the caller took them off before this call.
        record.Set("totalShards", CurrentShards(ShardType::Character, character));
        record.Set("amountSpent", count);
        record.Set("itemPurchased", character);
        record.Set("spentOn", SpendTarget(spentOn));
        record.Set("spentOnDetails", spentOn.sDetails);
        record.Set("character", character);
        record.Set("isChampioned", isChampioned);
        // True whenever a character name was given. It does not look the character up on the
        // player's roster.
        record.Set("hasCharacter", !character.empty());
        EventSending::Milestone("use_shards", false);
    });
}

void AnalyticsEvents::OnSpentSupportShards(int count, std::string_view support, const SpentOnData& spentOn) {
    // Fetched before the send and kept in a Ref, so the manager stays alive while the callback
    // reads the user ID. If there is no manager, an empty text is sent and the rest of the event
    // is unchanged.
    const Ref<AttributionManager> attribution = AttributionManager::Inst();
    Send("supportShardsSpent", [&](GenericAnalyticsSource& record) {
        record.Set("totalShards", CurrentShards(ShardType::Support, support));
        record.Set("amountSpent", count);
        record.Set("attributionID", attribution ? attribution->currentUserId : std::string());
        record.Set("support", support);
        record.Set("itemPurchased", support);
        record.Set("spentOn", SpendTarget(spentOn));
        record.Set("spentOnDetails", spentOn.sDetails);
        // The same milestone name is used for character shards, so spending either kind counts
        // towards it.
        EventSending::Milestone("use_shards", false);
    });
}

// Serves both kinds of shard, despite its name. Any type other than Character is reported as
// "supportShardsGained", and the character parameter then holds the support's identifier.
void AnalyticsEvents::OnCharacterShardsGained(ShardType type, int count, int lost, ShardOrigin origin,
                                              const EarnedFromData& earnedFrom, std::string_view character,
                                              bool hasCharacter) {
    const bool characterShards = type == ShardType::Character;
    Send(characterShards ? "characterShardsGained" : "supportShardsGained", [&](GenericAnalyticsSource& record) {
        record.Set("totalShards", CurrentShards(type, character));
        record.Set("amountGained", count);
        record.Set("shardsBurned", lost);
        record.Set("shardsOrigin", EnumName(origin));
        record.Set("earnedFrom", EnumName(earnedFrom.earnedFrom));
        record.Set("earnedFromDetails", earnedFrom.details);
        // Reward details, event tier and hasCharacter are sent for character shards only. For
        // supports those arguments are left unused and the identifier goes out under "support".
        if (characterShards) {
            record.Set("rewardType", EnumName(earnedFrom.rewardType));
            record.Set("rewardName", earnedFrom.rewardName);
            record.Set("rewardIsProgression", earnedFrom.rewardIsProgression);
            record.Set("eventTier", earnedFrom.tier);
            record.Set("character", character);
            record.Set("hasCharacter", hasCharacter);
        } else {
            record.Set("support", character);
        }
    });
}

// Takes its origin as ready text, so no enum name is looked up here as it is for the other gains.
void AnalyticsEvents::OnGetOrixMultiplier(std::string_view earnedFrom, std::string_view earnedFromDetails) {
    Send("getOrixMultiplier", [&](GenericAnalyticsSource& record) {
        record.Set("earnedFrom", earnedFrom);
        record.Set("earnedFromDetails", earnedFromDetails);
    });
}

void AnalyticsEvents::OnOrixMultiplierExpired(std::string_view id, bool expiredByTime, int contents) {
    Send("orixMultiplierExpired", [&](GenericAnalyticsSource& record) {
        record.Set("multiplierID", id);
        record.Set("expiredByTime", expiredByTime);
        // The contents left in the multiplier when it expired, as passed by the caller.
        record.Set("capacityAtExpiration", contents);
    });
}

// Fills no keys of its own: that the event happened is all this handler has to tell.
void AnalyticsEvents::OnVipExpired() {
    Send("vipExpired", [](GenericAnalyticsSource&) {});
}

void AnalyticsEvents::OnRewardsCacheCapExceeded(int rewardsCacheCap, int rewardsCacheSize) {
    Send("rewardsCacheCapExceeded", [&](GenericAnalyticsSource& record) {
        record.Set("rewardsCacheCap", rewardsCacheCap);
        record.Set("rewardsCacheSize", rewardsCacheSize);
    });
}

}  // namespace tsr
