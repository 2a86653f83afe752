#pragma once

#include <string>
#include <string_view>

#include "content/records/earned_from.h"
#include "content/records/player_reward_type.h"

namespace tsr {

class Comic;
class GenericAnalyticsSource;
// Where a grant came from, in as much detail as is known.
struct EarnedFromData {
    EarnedFromData() = default;
    explicit EarnedFromData(EarnedFrom earnedFrom, std::string_view details = {});
    // For a grant that concerns one character.
    EarnedFromData(EarnedFrom earnedFrom, std::string_view details, int rarity, std::string_view characterID,
                   std::string_view recruitGroup);
    // For an event's reward.
    EarnedFromData(EarnedFrom earnedFrom, std::string_view details, int tier, PlayerRewardType rewardType,
                   bool rewardIsProgression, std::string_view rewardName);

    EarnedFrom earnedFrom = EarnedFrom::ComicPack;
    std::string details;
    int tier = 0;  // -1 for none.
    PlayerRewardType rewardType = PlayerRewardType::Generic;
    bool rewardIsProgression = false;
    std::string rewardName;
    int rarity = 0;
    std::string characterID;
    std::string recruitGroup;

    // Does nothing unless it is the comic of a character.
    void TrySetCharacterInfoFromComic(const Comic* comic);
    // The record's own form of the origin keys, for the events that the front builds.
    void ExportForEvent(std::string_view eventName, GenericAnalyticsSource& record) const;
};

}  // namespace tsr
