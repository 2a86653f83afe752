/*
 * Describes the puzzle-mode record for reading under its given keys, copies it member by member,
 * and hands out the one that the global cache holds. The lookups by id go through data() on each
 * call, so they read whichever record the cache holds at that moment. The texts take another path:
 * they are forwarded to puzzle_mode_texts, which must have been given its answers first.
 */
#include "content/services/puzzle_mode_manager.h"

#include <string>
#include <string_view>
#include <vector>

#include "content/global_cache.h"
#include "content/records/global_cache_manager_data.h"
#include "content/records/rule_modifier.h"
#include "content/records/win_condition.h"
#include "content/services/puzzle_mode_texts.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "engine/scene/component.h"

namespace tsr {

TSR_TYPE(PuzzleModeManagerData) {
    TSR_FIELD(winConditions).Key("WinConditions");
    TSR_FIELD(ruleModifiers).Key("RuleModifiers");
    TSR_FIELD(defaultWinConditionTitleToken).Key("DefaultWinConditionTitleToken");
    TSR_FIELD(specialRuleModifierHealthIncreaseID).Key("SpecialRuleModifierHealthIncreaseID");
}

TSR_TYPE(PuzzleModeManager, Component) {}

// A field added to the record needs a line here too, or a copy leaves the target's old value in
// place.
void PuzzleModeManagerData::CopyFrom(const PuzzleModeManagerData& other) {
    ICopyableExtensions::CopyFrom(winConditions, other.winConditions);
    ICopyableExtensions::CopyFrom(ruleModifiers, other.ruleModifiers);
    defaultWinConditionTitleToken = other.defaultWinConditionTitleToken;
    specialRuleModifierHealthIncreaseID = other.specialRuleModifierHealthIncreaseID;
}

PuzzleModeManagerData& PuzzleModeManager::data() {
    return Deref(global_cache::Data().puzzleModeManagerData);
}

std::string PuzzleModeManager::GetWinConditionTitleLocalized(std::string_view missionId) {
    return puzzle_mode_texts::WinConditionTitle(missionId);
}

std::vector<std::string> PuzzleModeManager::GetRuleModifierDescriptionsLocalized(std::string_view missionId) {
    return puzzle_mode_texts::RuleModifierDescriptions(missionId);
}

}  // namespace tsr
