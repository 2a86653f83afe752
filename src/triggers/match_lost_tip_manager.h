#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/components/manager_behaviour.h"

namespace tsr {

struct MatchLostTipListEntry;

// Deals out the tips for a player who has lost: one that suits the team's ability levels, not the one shown last.
class MatchLostTipManager : public ManagerBehaviour<MatchLostTipManager> {
public:
    // Null while the scene has none.
    static MatchLostTipManager* GetInstance() { return ManagerBehaviour::GetInstance(); }

    bool MatchLostTipListHasEntriesForAbilityLevels(std::string_view listId,
                                                    const std::vector<int>& abilityLevels) const;
    // A token; empty when the list has none for those levels.
    std::string GetMatchLostTip(std::string_view listId, const std::vector<int>& abilityLevels);
    const std::string& GetDefaultGetMatchLostTipListIdentifier() const { return defaultTipListIdentifier; }
    static const std::vector<MatchLostTipListEntry*>& matchLostTipList();

    std::string defaultTipListIdentifier = "DefaultTips";
};

}  // namespace tsr
