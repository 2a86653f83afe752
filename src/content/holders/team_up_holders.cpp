/*
 * Describes the four members of TeamUpData for reading, each under its own name with the first
 * letter capitalised.
 */
#include "content/holders/team_up_holders.h"

#include "content/records/team_up_prices.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(TeamUpData) {
    TSR_FIELD(teamUpListTable).Key("TeamUpListTable");
    TSR_FIELD(defaultTeamUpListIdentifier).Key("DefaultTeamUpListIdentifier");
    TSR_FIELD(patrolRecallCosts).Key("PatrolRecallCosts");
    TSR_FIELD(teamUpSellPrices).Key("TeamUpSellPrices");
}

}  // namespace tsr
