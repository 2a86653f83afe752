#pragma once

#include <vector>

#include "core/ids/hstring.h"

namespace tsr {

// The names of the heroes' rarities by rank, as lists of categories write them; entry 0 is empty.
const std::vector<HString>& RarityNames();

// Whether a category names a rarity ("Common" ... "Mythic").
bool IsRarityName(HString category);

}  // namespace tsr
