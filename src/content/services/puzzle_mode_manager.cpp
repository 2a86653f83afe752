#include "content/services/puzzle_mode_manager.h"

#include <string>
#include <string_view>
#include <vector>

#include "content/global_cache.h"
#include "content/localization/localization_manager.h"
#include "content/records/global_cache_manager_data.h"
#include "content/records/rule_modifier.h"
#include "content/records/win_condition.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "engine/scene/component.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"

namespace tsr {

TSR_TYPE(PuzzleModeManagerData) {
    TSR_FIELD(winConditions).Key("WinConditions");
    TSR_FIELD(ruleModifiers).Key("RuleModifiers");
    TSR_FIELD(defaultWinConditionTitleToken).Key("DefaultWinConditionTitleToken");
    TSR_FIELD(specialRuleModifierHealthIncreaseID).Key("SpecialRuleModifierHealthIncreaseID");
}

TSR_TYPE(PuzzleModeManager, Component) {}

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
    const Mission* mission = Deref(MissionManager::GetInstance()).GetMission(missionId);
    if (!mission || !mission->IsPuzzleModeMission()) {
        return {};
    }
    const auto& named = mission->winCondition;
    if (const auto& condition = data().winConditions[named.identifier]) {
        return condition->GetLocalizedTitle(mission, named.abilityCoverLevel);
    }
    return LocalizationManager::GetString(data().defaultWinConditionTitleToken);
}

std::vector<std::string> PuzzleModeManager::GetRuleModifierDescriptionsLocalized(std::string_view missionId) {
    std::vector<std::string> descriptions;
    if (const Mission* mission = Deref(MissionManager::GetInstance()).GetMission(missionId)) {
        for (const auto& named : mission->ruleModifiers) {
            if (const auto& modifier = data().ruleModifiers[named.identifier]) {
                descriptions.push_back(modifier->GetLocalizedDescription(mission, named.abilityCoverLevel));
            }
        }
    }
    return descriptions;
}

}  // namespace tsr
