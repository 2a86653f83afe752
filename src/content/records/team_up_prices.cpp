/*
 * Binds the recall price bands and the sale results to their keys. A sale result holds three
 * separate amounts, one for each currency, and each starts at 0.
 */
#include "content/records/team_up_prices.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(TeamUpPatrolRecallCost) {
    TSR_FIELD(timeBoundaryLow).Key("TimeBoundaryLow");
    TSR_FIELD(timeBoundaryHigh).Key("TimeBoundaryHigh");
    TSR_FIELD(recallCostPerSecond).Key("RecallCostPerSecond");
}

TSR_TYPE(TeamUpSellPrice) {
    TSR_FIELD(sellResultOrix).Key("SellResultOrix");
    TSR_FIELD(sellResultHeroPoints).Key("SellResultHeroPoints");
    TSR_FIELD(sellResultCommandPoints).Key("SellResultCommandPoints");
}

}  // namespace tsr
