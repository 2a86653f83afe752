#include <string>
#include <string_view>
#include <vector>

#include "battle/board/win_condition.h"
#include "battle/characters/character_base_data.h"
#include "battle/characters/character_manager.h"
#include "battle/characters/progress/character_progress_data.h"
#include "battle/characters/progress/support_progress_data.h"
#include "battle/characters/rule_modifier.h"
#include "core/ids/hstring.h"
#include "engine/reflect/describe.h"
#include "engine/time/date_time.h"
#include "missions/mission.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

TSR_TYPE(WinCondition) {
    TSR_UNBUILT();
}

std::string WinCondition::GetLocalizedTitle(const Mission*, int) const {
    TSR_UNBUILT();
    return {};
}

TSR_TYPE(RuleModifier) {
    TSR_UNBUILT();
}

std::string RuleModifier::GetLocalizedDescription(const Mission*, int) const {
    TSR_UNBUILT();
    return {};
}

std::string CharacterBaseData::GetIdentifier() const {
    TSR_UNBUILT();
    return {};
}

std::string CharacterBaseData::GetRecruitmentGroup() const {
    TSR_UNBUILT();
    return {};
}

int CharacterBaseData::GetRarityValue() const {
    TSR_UNBUILT();
    return {};
}

int CharacterBaseData::GetNumAbilitySlots() const {
    TSR_UNBUILT();
    return {};
}

DateTime CharacterBaseData::GetTimeVisibleAt() const {
    TSR_UNBUILT();
    return {};
}

int CharacterBaseData::GetEffectiveLevelForDisplayLevel(int) const {
    TSR_UNBUILT();
    return {};
}

int CharacterBaseData::GetMaxEffectiveLevelForAbilityLevelSum(int, int) const {
    TSR_UNBUILT();
    return {};
}

int CharacterBaseData::GetXPLevelForEffectiveLevel(int) const {
    TSR_UNBUILT();
    return {};
}

CharacterManager* CharacterManager::GetInstance() {
    TSR_UNBUILT();
    return {};
}

bool CharacterManager::IsLoaded() const {
    TSR_UNBUILT();
    return {};
}

bool CharacterManager::IsCharacterIdentifierValid(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

bool CharacterManager::IsPlayableCharacter(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

CharacterBaseData* CharacterManager::GetData(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

CharacterBaseData* CharacterManager::TryGetData(HString) const {
    TSR_UNBUILT();
    return {};
}

std::vector<CharacterBaseData*> CharacterManager::GetCharactersByRecruitmentGroup(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

int CharacterProgressData::TryConvertScaledAbilityLevelToNonScaledAbilityLevel(int) {
    TSR_UNBUILT();
    return {};
}

bool CharacterProgressData::IsValid() const {
    TSR_UNBUILT();
    return {};
}

void CharacterProgressData::ConvertAbilityLevels() {
    TSR_UNBUILT();
}

void CharacterProgressData::OnPostLoad() {
    TSR_UNBUILT();
}

bool SupportProgressData::IsAtMaxRank() const {
    TSR_UNBUILT();
    return {};
}

CharacterBaseData* CharacterManager::GetCharacter(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

}  // namespace tsr
