#pragma once

namespace tsr {

// The price of recalling a patrol, by the second, within one band of time (in seconds).
class TeamUpPatrolRecallCost {
public:
    float timeBoundaryLow = 0;
    float timeBoundaryHigh = 0;
    float recallCostPerSecond = 0;
};

// What selling a team-up of one rarity brings.
class TeamUpSellPrice {
public:
    int sellResultOrix = 0;
    int sellResultHeroPoints = 0;
    int sellResultCommandPoints = 0;
};

}  // namespace tsr
