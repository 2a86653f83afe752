#pragma once

namespace tsr {

// The price of recalling a patrol, within one band of time.
class TeamUpPatrolRecallCost {};

// What selling a team-up brings.
class TeamUpSellPrice {};

}  // namespace tsr
