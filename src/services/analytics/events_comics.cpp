/*
 * Turns what happens to comic covers, characters, supports, costumes and roster slots into
 * analytics records. A typical handler hands Send an event name and a callback that fills the
 * record's keys, while helpers write the key groups that several events share. Selling is the
 * longer path: one comic is first worked into a summary, and the summary is then reported. Some
 * handlers raise a milestone as well as, or in place of, an event. The callbacks capture
 * parameters and locals by reference, so they must run before the handler returns.
 */
#include <algorithm>

#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/records/comic_content_records.h"
#include "content/records/currency_type.h"
#include "engine/reflect/enum.h"
#include "heroes/progress/character_progress_data.h"
#include "save/player_data.h"
#include "services/analytics/analytics_events.h"
#include "services/analytics/event_sending.h"

namespace tsr {

using EventSending::Send;

namespace {

// Scans from the front for an exact, case-sensitive match, so a descriptor is found only if the
// caller built its list entries in the very same format. An empty list gives false.
bool Holds(const std::vector<std::string>& set, const std::string& descriptor) {
    return std::ranges::find(set, descriptor) != set.end();
}

// "earnedFrom", "earnedFromDetails", "rewardType", "rewardName" and "rewardIsProgression".
void SetRewardOrigin(GenericAnalyticsSource& record, const EarnedFromData& earnedFrom) {
    // Enum values are sent by name, not as numbers, so the report can be read without the enum's
    // definition.
    record.Set("earnedFrom", EnumName(earnedFrom.earnedFrom));
    record.Set("earnedFromDetails", earnedFrom.details);
    record.Set("rewardType", EnumName(earnedFrom.rewardType));
    record.Set("rewardName", earnedFrom.rewardName);
    record.Set("rewardIsProgression", earnedFrom.rewardIsProgression);
}

// The keys that all comic awards share, "earnedFrom" to "bundleID".
void SetAward(GenericAnalyticsSource& record, const AwardedComicEvent& comic) {
    // The origin block is the same five keys that costumes, pack tokens and pick packs use. A
    // change there therefore reaches those events as well as the comic awards.
    SetRewardOrigin(record, comic.earnedFrom);
    record.Set("missionID", comic.missionID);
    record.Set("leaderboardID", comic.leaderboardID);
    // The pack's ID is what goes out under the key "packName".
    record.Set("packName", comic.packID);
    record.Set("bundleID", comic.bundleID);
}

// Fills the record for both kinds of consumed cover. With withReward set, the three reward keys
// are added; that is the one difference between the two events, so a key added outside the
// condition appears in both. The origin keys are written here instead of through SetRewardOrigin
// because that helper would write the reward keys every time.
void SetCover(GenericAnalyticsSource& record, const ConsumedCoverEvent& cover, bool withReward) {
    record.Set("earnedFrom", EnumName(cover.earnedFrom.earnedFrom));
    record.Set("earnedFromDetails", cover.earnedFrom.details);
    record.Set("spentOn", EnumName(cover.spentOn.eSpentOn));
    record.Set("spentOnDetails", cover.spentOn.sDetails);
    if (withReward) {
        record.Set("rewardType", EnumName(cover.earnedFrom.rewardType));
        record.Set("rewardName", cover.earnedFrom.rewardName);
        record.Set("rewardIsProgression", cover.earnedFrom.rewardIsProgression);
    }
    record.Set("comicID", cover.comicID);
    record.Set("recruitGroup", cover.recruitGroup);
    record.Set("character", cover.character);
    record.Set("characterRarity", cover.rarity);
    record.Set("isChampioned", cover.isChampioned);
    record.Set("isBanked", cover.isBanked);
    record.Set("respec", cover.respec);
    record.Set("coverLevelBefore", cover.coverLevelBefore);
    record.Set("abilityLevelBefore", cover.abilityLevelBefore);
    record.Set("hasCharacter", cover.hasCharacter);
}

}  // namespace

// Sends exactly one of two events: a banked cover goes out as "consumeBankedCover" and any other
// as "consumeCover", so a count of all consumed covers needs both names.
void AnalyticsEvents::OnConsumeCover(const ConsumedCoverEvent& cover) {
    if (cover.isBanked) {
        OnConsumeBankedCover(cover);
    } else {
        Send("consumeCover", [&](GenericAnalyticsSource& record) { SetCover(record, cover, true); });
    }
    // Stands after the branch so that banked and unbanked covers both count towards the milestone.
    EventSending::Milestone("consume_cover", false);
}

// Reports without the reward keys. It does not test isBanked itself but sends the flag as it finds
// it, and a direct call raises no milestone, since that is left to OnConsumeCover.
void AnalyticsEvents::OnConsumeBankedCover(const ConsumedCoverEvent& cover) {
    Send("consumeBankedCover", [&](GenericAnalyticsSource& record) { SetCover(record, cover, false); });
}

// Builds a one-comic summary and reports it through OnSellCovers. The three lists hold descriptors
// in the form made below: identifier, three ability levels, effective level, then "c" for a
// champion or "n" for none. A character "x" with abilities 5, 3 and 5 at level 200 without
// champion status becomes "x_5_3_5_200_n".
void AnalyticsEvents::OnSellCover(std::string_view soldFrom, const ComicCharacter& comic,
                                  const std::vector<std::string>& unmaxedChampions,
                                  const std::vector<std::string>& levelMaxedNonChampions,
                                  const std::vector<std::string>& abilityMaxedBelowCap) {
    // Only soldFrom is named here. The other fields take their defaults, and they keep them
    // wherever a branch below is not entered.
    SoldCoversSummary sold{.soldFrom = std::string(soldFrom)};
    const int rarity = comic.GetRarityValue();
    // Guards the star arrays, which are indexed by rarity - 1: rarity 1 uses slot 0 and rarity 6
    // uses slot 5. A rarity of 0 or 7 would fall outside them, so such a comic adds to no star
    // count, yet its sale is still reported.
    const bool knownRarity = rarity >= 1 && rarity <= 6;
    // A comic without progress data gets no descriptor and falls in none of the three groups. Its
    // star count and its proceeds are still filled in below.
    if (const std::shared_ptr<CharacterProgressData> progress = comic.GetCharacterProgressData()) {
        sold.comicsSold =
            fmt::format("{}_{}_{}_{}_{}_{}", progress->GetIdentifier(), progress->GetAbilitySlotUpgradeLevel(0),
                        progress->GetAbilitySlotUpgradeLevel(1), progress->GetAbilitySlotUpgradeLevel(2),
                        progress->GetCurrentEffectiveLevel(), progress->IsChampionStatusUnlocked() ? "c" : "n");
        // The lists are tried in this order and the first match wins, so a descriptor found in two
        // of them is counted once. One found in none still appears in comicsSold.
        if (Holds(unmaxedChampions, sold.comicsSold)) {
            sold.comicsChampionUsableSold = sold.comicsSold;
            sold.numChampionUsableSold = 1;
        } else if (Holds(levelMaxedNonChampions, sold.comicsSold)) {
            sold.comicsChampionLockedSold = sold.comicsSold;
            sold.numChampionLockedSold = 1;
        } else if (Holds(abilityMaxedBelowCap, sold.comicsSold)) {
            sold.comicsBelowLevelCapSold = sold.comicsSold;
            sold.numBelowLevelCapSold = 1;
        }
        // Banked covers are counted apart from the comic itself. Selling a comic of rarity 4 with
        // 3 banked covers adds 3 to numStarBankedSold[3] here and 1 to numStarSold[3] below.
        if (progress->IsValid() && knownRarity) {
            sold.numStarBankedSold[rarity - 1] += progress->GetBankedCovers();
        }
    }
    // Lies outside the progress block, so a comic with a known rarity is counted even when it has
    // no progress data.
    if (knownRarity) {
        ++sold.numStarSold[rarity - 1];
    }
    sold.orixReceived = comic.GetSellResultCurrency(CurrencyType::Orix);
    sold.hpEarned = comic.GetSellResultCurrency(CurrencyType::HeroPoints);
    // Support points are reported under the "redOrix" name, so the enum name and the analytics key
    // differ for this currency.
    sold.redOrixReceived = comic.GetSellResultCurrency(CurrencyType::SupportPoints);
    sold.cpEarned = comic.GetSellResultCurrency(CurrencyType::CommandPoints);
    // Only the count of the item comic is kept; the report does not say which item it was.
    sold.tokensEarned = comic.GetSellResultItemComic().count;
    // Comes last because OnSellCovers reports the summary as it stands and works nothing out for
    // itself.
    OnSellCovers(sold);
}

// A cover bound to an ascension is an occasion that analytics hears and does not report.
void AnalyticsEvents::OnAscensionBindCover(std::string_view, int, int, bool, bool, bool) {}

// Copies a finished summary into the record without checking or adding it up. The counts and the
// descriptor texts must therefore already agree when it is called.
void AnalyticsEvents::OnSellCovers(const SoldCoversSummary& sold) {
    Send("sellCovers", [&](GenericAnalyticsSource& record) {
        record.Set("soldFrom", sold.soldFrom);
        record.Set("comicsSold", sold.comicsSold);
        record.Set("comicsBelowLevelCapSold", sold.comicsBelowLevelCapSold);
        record.Set("comicsChampionLockedSold", sold.comicsChampionLockedSold);
        record.Set("comicsChampionUsableSold", sold.comicsChampionUsableSold);
        record.Set("numBelowLevelCapSold", sold.numBelowLevelCapSold);
        record.Set("numChampionLockedSold", sold.numChampionLockedSold);
        record.Set("numChampionUsableSold", sold.numChampionUsableSold);
        // Makes the keys "num1StarSold" to "num6StarSold", with star n read from index n - 1. Zero
        // counts are sent too, so the set of keys is the same for every sale. The bound of 6 must
        // stay in step with the rarity check in OnSellCover.
        for (int star = 1; star <= 6; ++star) {
            record.Set(fmt::format("num{}StarSold", star), sold.numStarSold[star - 1]);
        }
        for (int star = 1; star <= 6; ++star) {
            record.Set(fmt::format("num{}StarBankedSold", star), sold.numStarBankedSold[star - 1]);
        }
        record.Set("orixReceived", sold.orixReceived);
        record.Set("hpEarned", sold.hpEarned);
        record.Set("redOrixReceived", sold.redOrixReceived);
        record.Set("cpEarned", sold.cpEarned);
        record.Set("tokensEarned", sold.tokensEarned);
    });
}

void AnalyticsEvents::OnChampionLevel(int rewardEarned, int64_t rewardAmount, std::string_view screenUsed,
                                      std::string_view character, std::string_view coverUsed, int levelFinal,
                                      bool usedBanked, int xpEarned) {
    Send("championLevel", [&](GenericAnalyticsSource& record) {
        record.Set("rewardEarned", rewardEarned);
        record.Set("rewardAmount", rewardAmount);
        record.Set("screenUsed", screenUsed);
        record.Set("character", character);
        record.Set("coverUsed", coverUsed);
        record.Set("levelFinal", levelFinal);
        record.Set("usedBanked", usedBanked);
        record.Set("xpEarned", xpEarned);
    });
}

void AnalyticsEvents::OnChampionXPGained(std::string_view character, int characterRarity, int xpEarned) {
    Send("championXPGained", [&](GenericAnalyticsSource& record) {
        record.Set("character", character);
        record.Set("characterRarity", characterRarity);
        record.Set("xpEarned", xpEarned);
    });
}

void AnalyticsEvents::OnAscensionXPGained(std::string_view character, int characterRarity, int xpEarned) {
    Send("ascensionXPGained", [&](GenericAnalyticsSource& record) {
        record.Set("character", character);
        record.Set("characterRarity", characterRarity);
        record.Set("xpEarned", xpEarned);
    });
}

// The shard totals before and after both come from the caller and go out as given. Nothing here
// derives one from the other or compares them with the number required.
void AnalyticsEvents::OnOnRecruitCharacter(const SpentOnData& spentOn, bool fromShards, int shardsTotalAfter,
                                           int shardsTotalBefore, int shardsStarNumRequired,
                                           std::string_view recruitGroup, std::string_view character,
                                           int characterRarity, bool purchased, bool hasCharacter, int xpEarned) {
    Send("onRecruitCharacter", [&](GenericAnalyticsSource& record) {
        record.Set("spentOn", EnumName(spentOn.eSpentOn));
        record.Set("spentOnDetails", spentOn.sDetails);
        record.Set("fromShards", fromShards);
        record.Set("shardsTotalAfter", shardsTotalAfter);
        record.Set("shardsTotalBefore", shardsTotalBefore);
        record.Set("shardsStarNumRequired", shardsStarNumRequired);
        record.Set("recruitGroup", recruitGroup);
        record.Set("character", character);
        record.Set("characterRarity", characterRarity);
        record.Set("purchased", purchased);
        record.Set("hasCharacter", hasCharacter);
        record.Set("xpEarned", xpEarned);
        // Raised inside the callback, so the milestone depends on Send running it. In
        // OnConsumeCover the milestone stands outside and does not.
        EventSending::Milestone("recruit_character", false);
    });
}

void AnalyticsEvents::OnOnRecruitSupport(std::string_view support, int supportRank, int xpEarned) {
    Send("onRecruitSupport", [&](GenericAnalyticsSource& record) {
        record.Set("support", support);
        record.Set("supportRank", supportRank);
        record.Set("xpEarned", xpEarned);
    });
}

void AnalyticsEvents::OnSupportEquipped(std::string_view support, std::string_view flowType, int supportLevel,
                                        int supportRank, std::string_view character, std::string_view characterDetails,
                                        int characterRarity) {
    Send("supportEquipped", [&](GenericAnalyticsSource& record) {
        record.Set("support", support);
        record.Set("supportEquipFlowType", flowType);
        record.Set("supportLevel", supportLevel);
        record.Set("supportRank", supportRank);
        record.Set("character", character);
        record.Set("characterDetails", characterDetails);
        record.Set("characterRarity", characterRarity);
    });
}

void AnalyticsEvents::OnSupportPromoted(std::string_view support, int startingRank, int endingRank) {
    Send("supportPromoted", [&](GenericAnalyticsSource& record) {
        record.Set("support", support);
        record.Set("startingRank", startingRank);
        record.Set("endingRank", endingRank);
    });
}

// Duplicates are reported like new costumes and differ only in the isDuplicate flag.
void AnalyticsEvents::OnGetCostume(const EarnedFromData& earnedFrom, std::string_view costume, bool isDuplicate,
                                   std::string_view character, bool hasCharacter) {
    Send("getCostume", [&](GenericAnalyticsSource& record) {
        SetRewardOrigin(record, earnedFrom);
        record.Set("costume", costume);
        record.Set("isDuplicate", isDuplicate);
        record.Set("character", character);
        record.Set("hasCharacter", hasCharacter);
    });
}

void AnalyticsEvents::OnCostumeEquipped(std::string_view costume, std::string_view costumePrevious,
                                        std::string_view character, int characterRarity) {
    Send("costumeEquipped", [&](GenericAnalyticsSource& record) {
        record.Set("costume", costume);
        record.Set("costumePrevious", costumePrevious);
        record.Set("character", character);
        record.Set("characterRarity", characterRarity);
    });
}

void AnalyticsEvents::OnCoverSwap(std::string_view coverSourceId, std::string_view coverDestId, int coversSwapped,
                                  int hpCost) {
    Send("coverSwap", [&](GenericAnalyticsSource& record) {
        record.Set("coverSourceId", coverSourceId);
        record.Set("coverDestId", coverDestId);
        // The number of covers swapped goes out under the plain key "amount".
        record.Set("amount", coversSwapped);
        record.Set("hpCost", hpCost);
    });
}

void AnalyticsEvents::OnGetComicPackCharacter(const AwardedComicEvent& comic) {
    // An award without a real comic is dropped, whether the ID is empty or the marker "NoComic".
    // The test comes before the first-time check so that such an award never reaches it.
    if (comic.comicID.empty() || comic.comicID == "NoComic") {
        return;
    }
    // Asked once and kept in a local, because the answer decides the event's name.
    const bool first = FirstTimeFiringEvent(static_cast<int>(PlayerData::kEventGetComicPackCharacter), true);
    // The first award goes out under the "initial" name instead of the usual one, not in addition
    // to it. A total of character awards must add both names together.
    Send(first ? "initialGetComicPackCharacter" : "getComicPackCharacter", [&](GenericAnalyticsSource& record) {
        SetAward(record, comic);
        // The character is identified by its recruit group; the exact comic follows separately as
        // comicID.
        record.Set("character", comic.recruitGroup);
        record.Set("characterRarity", comic.rarity);
        record.Set("comicID", comic.comicID);
    });
}

void AnalyticsEvents::OnGetComicPackSupport(const AwardedComicEvent& comic) {
    Send("getComicPackSupport", [&](GenericAnalyticsSource& record) {
        SetAward(record, comic);
        // Sent as the text "True" or "False", unlike the flags elsewhere in these events, which
        // are passed to Set as they are.
        record.Set("support", comic.support ? "True" : "False");
        // A support's rank is carried in the same rarity field that holds a character's rarity.
        record.Set("supportRank", comic.rarity);
    });
}

void AnalyticsEvents::OnGetComicPackToken(const EarnedFromData& earnedFrom, std::string_view packName, int eventTier) {
    PlayerData* player = EventSending::LoadedPlayer();
    Send("getComicPackToken", [&](GenericAnalyticsSource& record) {
        // Without a loaded player the total is reported as 0. The int64_t zero gives both arms of
        // the choice a 64-bit type.
        record.Set("totalTokens", player ? player->GetTotalComicPackTokenCount() : int64_t{0});
        SetRewardOrigin(record, earnedFrom);
        record.Set("packName", packName);
        record.Set("eventTier", eventTier);
    });
}

void AnalyticsEvents::OnGetPickComicPack(const EarnedFromData& earnedFrom, std::string_view packName) {
    Send("getPickComicPack", [&](GenericAnalyticsSource& record) {
        SetRewardOrigin(record, earnedFrom);
        record.Set("packName", packName);
    });
}

// Raises a milestone for each threshold that this purchase reaches or passes. Going from 5 to 13
// slots raises those for 6, 10 and 13; the one for 5 is left out because the old count had already
// reached it. An unchanged or smaller count raises none.
void AnalyticsEvents::OnPurchaseRosterSlots(int oldNumSlots, int newNumSlots) {
    for (const int threshold : {5, 6, 10, 13, 20}) {
        if (oldNumSlots < threshold && newNumSlots >= threshold) {
            EventSending::Milestone(fmt::format("roster_slot_{}", threshold), true);
        }
    }
}

void AnalyticsEvents::OnClaimRosterSlotReward() {
    EventSending::Milestone("roster_slot_reward", true);
}

}  // namespace tsr
