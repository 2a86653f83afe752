#pragma once

#include <memory>
#include <vector>

#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"

namespace tsr {

class TeamUpPatrolRecallCost;
class TeamUpSellPrice;

// Which team-ups drop, and what recalling and selling them costs and brings.
struct TeamUpData {
    void CopyFrom(const TeamUpData& other) { *this = other; }

    SerializableDictionary<HString, std::vector<HString>> teamUpListTable;
    HString defaultTeamUpListIdentifier = HString::Create("DefaultList");
    std::vector<std::shared_ptr<TeamUpPatrolRecallCost>> patrolRecallCosts;
    std::vector<std::shared_ptr<TeamUpSellPrice>> teamUpSellPrices;
};

}  // namespace tsr
