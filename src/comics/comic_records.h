#pragma once

#include "core/ids/hstring.h"
namespace tsr {

// What a retired comic turns into.
class ComicConversionData {};

// One of the rewards between which the player may choose on a day.
struct ChoiceRewardData {
    HString rewardID;
    HString displayName;
};

// The rewards for signing in.
class DailyRewardsData {};

// One possible bonus after a purchase of currency.
class MonetizerDropTableEntry {};

// The chance that such a bonus is offered.
class DisplayProbabilityEntry {};

}  // namespace tsr
