/*
 * Picks a tip token from a named list in the global cache, for a team's ability levels. A list is
 * looked up by name, its tips are filtered by their required levels, and one of those left is
 * drawn at random, avoiding the previous choice where there is another. That choice is remembered
 * on the shared list entry, so all callers of the same list affect each other's draws.
 */
#include "triggers/match_lost_tip_manager.h"

#include <cstddef>

#include "app/settings/global_cache_manager.h"
#include "engine/reflect/describe.h"
#include "engine/scene/random.h"
#include "triggers/tutorial_settings.h"

namespace tsr {

TSR_TYPE(MatchLostTipManager, Component) {
    TSR_FIELD(defaultTipListIdentifier);
}

namespace {

// Null entries are skipped, and the first of several lists with the same name wins.
const MatchLostTipListEntry* FindList(std::string_view listId) {
    for (const MatchLostTipListEntry* entry : MatchLostTipManager::matchLostTipList()) {
        if (entry && entry->name == listId) {
            return entry;
        }
    }
    return nullptr;
}

// Only the positions that both the levels and the requirements have are compared.
bool Suits(const MatchLostTipListEntry::MatchLostTip& tip, const std::vector<int>& levels) {
    if (tip.tip.empty()) {
        return false;
    }
    // Levels 3, 2 suit requirements 2, 2, 5, as the third is not compared; levels 3, 1 fail on the
    // second.
    for (size_t j = 0; j < levels.size() && j < tip.minRequiredAbilityLevels.size(); ++j) {
        if (levels[j] < tip.minRequiredAbilityLevels[j]) {
            return false;
        }
    }
    return true;
}

}  // namespace

const std::vector<MatchLostTipListEntry*>& MatchLostTipManager::matchLostTipList() {
    return GlobalCacheManager::Data().matchLostTipList;
}

bool MatchLostTipManager::MatchLostTipListHasEntriesForAbilityLevels(std::string_view listId,
                                                                     const std::vector<int>& abilityLevels) const {
    const MatchLostTipListEntry* entry = FindList(listId);
    if (!entry) {
        return false;
    }
    for (const auto& tip : entry->tipList) {
        if (Suits(tip, abilityLevels)) {
            return true;
        }
    }
    return false;
}

std::string MatchLostTipManager::GetMatchLostTip(std::string_view listId, const std::vector<int>& abilityLevels) {
    // The list's last choice is kept on the list itself, as long as it stays loaded.
    auto* entry = const_cast<MatchLostTipListEntry*>(FindList(listId));
    if (!entry) {
        return {};
    }
    // Holds indexes into tipList, so they can be compared with lastSelectedTip.
    std::vector<int> candidates;
    for (size_t i = 0; i < entry->tipList.size(); ++i) {
        if (Suits(entry->tipList[i], abilityLevels)) {
            candidates.push_back(static_cast<int>(i));
        }
    }
    if (candidates.empty()) {
        return {};
    }
    int chosen = candidates.front();
    if (const int n = static_cast<int>(candidates.size()); n > 1) {
        int position = static_cast<int>(Random::Rules().Value() * static_cast<float>(n));
        // Keeps the index in range if the random value is 1 or rounds up to n.
        position = position < n ? position : n - 1;
        if (candidates[static_cast<size_t>(position)] == entry->lastSelectedTip) {
            // Candidates are distinct, so the neighbour is a different tip. With candidates 0, 2,
            // 5 and 2 shown last, drawing position 1 moves on to 5; the last position wraps to the
            // first.
            position = (position + 1) % n;
        }
        chosen = candidates[static_cast<size_t>(position)];
    }
    entry->lastSelectedTip = chosen;
    return entry->tipList[static_cast<size_t>(chosen)].tip;
}

}  // namespace tsr
