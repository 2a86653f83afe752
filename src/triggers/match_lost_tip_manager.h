#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace tsr {

// Deals out the tips for a player who has lost.
class MatchLostTipManager : public Component {
public:
    // Null while the scene has none.
    static MatchLostTipManager* GetInstance();

    bool MatchLostTipListHasEntriesForAbilityLevels(std::string_view listId,
                                                    const std::vector<int>& abilityLevels) const;
    // A token; empty when the list has none for those levels.
    std::string GetMatchLostTip(std::string_view listId, const std::vector<int>& abilityLevels);

    std::string defaultTipListIdentifier;
};

}  // namespace tsr
