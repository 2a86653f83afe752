/*
 * Holds the pieces that the event operations share: milestones, the groups of origin and spend
 * keys, and the texts for battle types. The Set functions only write into a record the caller
 * already holds; sending it is left to Send.
 */
#include "services/analytics/event_sending.h"

#include "comics/economy_records.h"
#include "engine/reflect/enum.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr::EventSending {

void Milestone(std::string_view id, bool social) {
    Analytics::TrackingManagerTrackEvent(id);
    if (social) {
        Analytics::FacebookTrackEvent(id);
    }
}

void SetOrigin(GenericAnalyticsSource& record, const EarnedFromData& origin, bool withHasCharacter) {
    record.Set("earnedFrom", EnumName(origin.earnedFrom));
    record.Set("earnedFromDetails", origin.details);
    record.Set("rewardType", EnumName(origin.rewardType));
    record.Set("rewardName", origin.rewardName);
    record.Set("rewardIsProgression", origin.rewardIsProgression);
    record.Set("eventTier", origin.tier);
    record.Set("character", origin.characterID);
    if (withHasCharacter) {
        record.Set("hasCharacter", !origin.characterID.empty());
    }
}

// Here "character" carries the recruit group, while SetOrigin puts the character id under the same
// key. "hasCharacter" follows from whichever text was used being non-empty.
void SetSpend(GenericAnalyticsSource& record, std::string_view spentOn, const CurrencyEvent& spend,
              bool withHasCharacter) {
    record.Set("amountSpent", spend.total);
    record.Set("amountSpentEarned", spend.earned);
    record.Set("amountSpentBought", spend.bought);
    // The same text goes out under two keys, so change both together.
    record.Set("itemPurchased", spentOn);
    record.Set("spentOn", spentOn);
    record.Set("spentOnDetails", spend.description);
    record.Set("spentAfterPurchase", spend.purchaseSpend);
    record.Set("character", spend.characterRecruitGroup);
    if (withHasCharacter) {
        record.Set("hasCharacter", !spend.characterRecruitGroup.empty());
    }
}

// Null without a loader, without a selected player, or while that player is still loading. The
// pointer is borrowed: the loader reference held here ends on return.
PlayerData* LoadedPlayer() {
    const Ref<PlayerDataLoader> loader = PlayerDataLoader::Inst();
    PlayerData* player = loader ? loader->selectedPlayerData.get() : nullptr;
    return player && player->isLoaded ? player : nullptr;
}

std::string_view BattleTypeText(BattleType type) {
    switch (type) {
        case BattleType::PVP: return "pvp";
        case BattleType::PVE: return "pve";
        // The prologue is reported as "campaign", apart from other PVE battles.
        case BattleType::Prologue: return "campaign";
        default: return "unknown";
    }
}

std::string_view InstanceTypeText(LeaderboardInstanceType type) {
    switch (type) {
        case LeaderboardInstanceType::RandomPlayers: return "league";
        case LeaderboardInstanceType::AllianceOnly: return "alliance";
        case LeaderboardInstanceType::TieredRandom: return "tier";
        default: return "unknown";
    }
}

}  // namespace tsr::EventSending
