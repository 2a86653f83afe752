/*
 * Describes where a grant came from and writes that origin into an analytics record. The
 * constructors fill in as much as the caller knows and leave the rest at the defaults. The export
 * then adds the general origin keys first, next a second name for the origin that depends on the
 * event, and last the character or reward details. Which of these appear depends on both the
 * event's name and the stored origin.
 */
#include "content/records/earned_from_data.h"

#include "content/records/generic_analytics_source.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"

namespace tsr {

TSR_TYPE(EarnedFromData) {
    TSR_FIELD(earnedFrom);
    TSR_FIELD(details);
    TSR_FIELD(tier);
    TSR_FIELD(rewardType);
    TSR_FIELD(rewardIsProgression);
    TSR_FIELD(rewardName);
    TSR_FIELD(rarity);
    TSR_FIELD(characterID);
    TSR_FIELD(recruitGroup);
}

// Leaves the tier at its default of 0, not -1, so a mission reward built this way is exported with
// tier 0.
EarnedFromData::EarnedFromData(EarnedFrom earnedFrom, std::string_view details)
    : earnedFrom(earnedFrom), details(details) {}

// Sets the tier to -1, since a character grant has none; the reward type stays Generic.
EarnedFromData::EarnedFromData(EarnedFrom earnedFrom, std::string_view details, int rarity,
                               std::string_view characterID, std::string_view recruitGroup)
    : earnedFrom(earnedFrom),
      details(details),
      tier(-1),
      rarity(rarity),
      characterID(characterID),
      recruitGroup(recruitGroup) {}

EarnedFromData::EarnedFromData(EarnedFrom earnedFrom, std::string_view details, int tier, PlayerRewardType rewardType,
                               bool rewardIsProgression, std::string_view rewardName)
    : earnedFrom(earnedFrom),
      details(details),
      tier(tier),
      rewardType(rewardType),
      rewardIsProgression(rewardIsProgression),
      rewardName(rewardName) {}

namespace {

// The name under which "GetComicPackCharacter" reports an origin.
std::string SourceType(EarnedFrom origin) {
    // These names differ from those of ComicSource for the same origin: ComicPack is "Token" here
    // but "ComicPack" there, and real_money_purchase is "Purchased" here but "PurchasedComic"
    // there. Origins without a case keep their registered name.
    switch (origin) {
        case EarnedFrom::ComicPack: return "Token";
        case EarnedFrom::DailyBundle: return "Bundle";
        case EarnedFrom::EventReward: return "Event";
        case EarnedFrom::MissionReward: return "Mission";
        case EarnedFrom::GiftFromAdmin: return "Direct";
        case EarnedFrom::VipReward: return "VIPReward";
        case EarnedFrom::real_money_purchase: return "Purchased";
        case EarnedFrom::RewardedVideo: return "Monetizer";
        default: return EnumName(origin);
    }
}

// The name under which "GetComicPackToken" and "GetCostume" report an origin.
std::string ComicSource(EarnedFrom origin) {
    switch (origin) {
        case EarnedFrom::DailyBundle: return "Bundle";
        case EarnedFrom::ChampionReward: return "Champion Reward";
        case EarnedFrom::FacebookGift: return "FriendGift";
        case EarnedFrom::real_money_purchase: return "PurchasedComic";
        default: return EnumName(origin);
    }
}

}  // namespace

void EarnedFromData::ExportForEvent(std::string_view eventName, GenericAnalyticsSource& record) const {
    record.stringData.Add("earned_from", EnumName(earnedFrom));
    if (!details.empty()) {
        record.stringData.Add("earned_from_details", details);
        // For event rewards the details hold the event's name, so the same text goes out under two
        // keys. With empty details neither key is written.
        if (earnedFrom == EarnedFrom::EventReward) {
            record.stringData.Add("event_name", details);
        }
    }
    if (eventName == "GetComicPackCharacter") {
        record.stringData.Add("source_type", SourceType(earnedFrom));
    } else if (eventName == "GetComicPackToken" || eventName == "GetCostume") {
        record.stringData.Add("comic_source", ComicSource(earnedFrom));
    }
    // Only selling a character or a champion reward ties a currency gain to one character.
    const bool characterGrant = earnedFrom == EarnedFrom::SellCharacter || earnedFrom == EarnedFrom::ChampionReward;
    // The three character keys go out together or not at all. A SellCharacter grant with rarity 3,
    // a character and a recruit group adds star 3 and both texts to HeroPointsGained; if the group
    // is empty, none of them is added. Rarity 0 is the default and means that none was given.
    if ((eventName == "HeroPointsGained" || eventName == "CommandPointsGained") && characterGrant &&
        !characterID.empty() && !recruitGroup.empty() && rarity >= 1) {
        record.intData.Add("star", rarity);
        record.stringData.Add("character", characterID);
        record.stringData.Add("recruit_group", recruitGroup);
    }
    // Unlike the character keys, these depend on the origin alone and go out with whatever event
    // is being exported.
    if (earnedFrom == EarnedFrom::MissionReward) {
        record.intData.Add("tier", tier);
    } else if (earnedFrom == EarnedFrom::EventReward) {
        record.intData.Add("tier", tier);
        record.stringData.Add("reward_type", EnumName(rewardType));
        record.boolData.Add("reward_is_progression", rewardIsProgression);
        if (!rewardName.empty()) {
            record.stringData.Add("reward_name", rewardName);
        }
    }
}

}  // namespace tsr
