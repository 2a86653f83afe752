/*
 * Keeps one table of rarity names indexed by rank and checks categories against it.
 */
#include "heroes/definition/rarity_names.h"

#include <algorithm>

namespace tsr {

const std::vector<HString>& RarityNames() {
    static const std::vector<HString> rarities = {
        HString(),
        HString::Create("Common"),
        HString::Create("Uncommon"),
        HString::Create("Rare"),
        HString::Create("Legendary"),
        HString::Create("Epic"),
        HString::Create("Mythic"),
    };
    return rarities;
}

bool IsRarityName(HString category) {
    const std::vector<HString>& rarities = RarityNames();
    // Searching from index 1 skips the empty entry: "Epic" is found at index 5, while an unlisted
    // category reaches end() and gives false.
    return !category.IsEmpty() && std::find(rarities.begin() + 1, rarities.end(), category) != rarities.end();
}

}  // namespace tsr
