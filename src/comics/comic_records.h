#pragma once

namespace tsr {

// What a retired comic turns into.
class ComicConversionData {};

// The rewards for signing in.
class DailyRewardsData {};

// One possible bonus after a purchase of currency.
class MonetizerDropTableEntry {};

// The chance that such a bonus is offered.
class DisplayProbabilityEntry {};

}  // namespace tsr
