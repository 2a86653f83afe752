#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/records/alliance_role.h"
#include "content/records/currency_type.h"
#include "core/dictionary/serializable_dictionary.h"
#include "engine/time/date_time.h"

namespace tsr {

class PendingReward;

// Why covers were sold without asking.
enum class AutoSellCoverReason { None, Expired, RewardsCacheFull };

// A day's reward that has not been claimed.
struct DailyReward {
    std::string comicID;  // Of a choice, the first.
    int day = 0;
    bool isChoice = false;
    std::vector<std::string> choiceComicIDs;           // From the second choice on.
    std::vector<std::string> choiceComicDisplayNames;  // Of every choice.
};

// What the player is owed for playing with a character.
struct PendingPlayingWithReward {
    int64_t awardedForPlayingWithInstanceID = 0;
    std::string category;
    std::vector<std::string> rewardsList;
};

// A friend's gift that has not been claimed. Stored saves rely on the odd keys of its names.
struct PendingGift {
    std::string comicID;
    std::string giverFacebookID;
    std::string giverName;
    std::string giverGUID;
    std::string giverPlayerName;
    std::string gifterAllianceName;
    std::string gifterAllianceGuid;
    AllianceRole gifterAllianceRole = AllianceRole::Applicant;
    bool failedToGetUserInfo = false;
};

// A step of an event's rewards that the player has reached.
struct EarnedProgressionReward {
    std::string rewardSpecGuid;
    std::string leaderboardGuid;
    DateTime leaderboardEndTime;
};

// Counts the bonus rewards of a paying player.
struct RewardedVideoTrackingInfo {
    int rewardsCollectedPaying = 0;
};

// The player's progress on the season pass.
struct SeasonPassInfo {
    std::string seasonPassID = "None";
    int tiersUnlocked = 0;
    int tiersClaimed = 0;
    int currentOverflowTier = 0;
    int totalOverflowTiersUnlocked = 0;
    SerializableDictionary<int, std::string> unclaimedFreeRewards;     // By tier.
    SerializableDictionary<int, std::string> unclaimedPremiumRewards;  // By tier.
    std::vector<std::string> unclaimedOverflowRewards;
    bool premiumUnlocked = false;
    DateTime expirationDate;
    // The running season's points are the SeasonPassXP currency; a season's record set aside keeps its own here.
    int64_t seasonPoints = 0;
};

// A cover that the rewards cache sold as expired, kept with its end and what its sale paid. A start cannot tell a clock
// set ahead from the right one, so the sale is made; should a later start's clock stand before the cover's end, the
// clock that sold it stood ahead, and the sale is undone: the cover goes back to the cache and its proceeds are taken
// back, so that it is never both kept and paid for.
struct ExpiredSale {
    std::shared_ptr<PendingReward> reward;
    SerializableDictionary<CurrencyType, int64_t> proceeds;
};

}  // namespace tsr
