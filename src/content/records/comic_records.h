#pragma once

#include <vector>

#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"

namespace tsr {

// What a retired comic turns into.
class ComicConversionData {
public:
    HString identifier;
    int orixReward = 0;
    HString awardComicReplacement;
};

// One of the rewards between which the player may choose on a day.
struct ChoiceRewardData {
    HString rewardID;
    HString displayName;
};

// The rewards for signing in.
class DailyRewardsData {
public:
    // Each is keyed by a number of days on which a battle was played.
    SerializableDictionary<int, std::vector<HString>> basicRewards;
    SerializableDictionary<int, HString> milestoneRewards;
    SerializableDictionary<int, std::vector<ChoiceRewardData>> choiceRewards;
    // The milestones start again after the table's last day, in rounds as long as that day: day 1 of the second
    // round is the day after it.
    bool milestoneRewardsRepeat = false;
    // What a later round gives on a day of its round in place of the first round's milestone, where that one is
    // not to be given again.
    SerializableDictionary<int, HString> laterRoundMilestoneRewards;
};

// One possible bonus after a purchase of currency.
class MonetizerDropTableEntry {
public:
    HString comicID;
    float weight = 0;
};

// The chance that such a bonus is offered, up to so many bonuses a day.
class DisplayProbabilityEntry {
public:
    int viewCount = 0;
    float probability = 0;
};

}  // namespace tsr
