#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/random.h"

namespace tsr {

// The content files of a stock of abilities that between them use every queue of the rules. Load them with a
// TestContent before the battle.
std::vector<std::pair<std::string, std::string>> StockAbilityFiles();

// The `members` of a TestFighter with three of them. The summons call on the fighter named "foe0".
std::string RandomAbilities(Random& random);

}  // namespace tsr
