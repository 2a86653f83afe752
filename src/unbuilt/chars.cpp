/*
 * Defines the character lookups, level conversions and loading calls on top of the TSR_UNBUILT
 * marker. The arguments are unused and no character data is held here, so lookups by identifier
 * state a null result.
 */
#include "battle/characters/character_base_data.h"
#include "battle/characters/character_manager.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

HString CharacterBaseData::GetCharacterRecruitmentGroupHString() const {
    TSR_UNBUILT();
    return {};
}

// States 1, where the other integer queries of this class state 0 through empty braces.
int CharacterBaseData::GetRarityValue() const {
    TSR_UNBUILT();
    return 1;
}

// The result is a default-constructed DateTime, not the current time.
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

std::string CharacterBaseData::GetNthAbilitySlotDefaultLocName(int) const {
    TSR_UNBUILT();
    return {};
}

std::string CharacterBaseData::GetNthAbilitySlotLocDesc(int, int, int, int, float) const {
    TSR_UNBUILT();
    return {};
}

// States 1 while IsLoaded states false, so the two cannot replace each other as a test of
// readiness.
float CharacterManager::LoadingProgress() const {
    TSR_UNBUILT();
    return 1;
}

bool CharacterManager::IsLoaded() const {
    TSR_UNBUILT();
    return {};
}

void CharacterManager::StartLoading() {
    TSR_UNBUILT();
}

const CharacterManagerData& CharacterManager::Data() {
    TSR_UNBUILT();
    return Deref(static_cast<CharacterManagerData*>(nullptr));
}

// Callers must be ready for null; the same holds for TryGetData on CharacterManagerData.
CharacterBaseData* CharacterManager::GetData(HString) {
    TSR_UNBUILT();
    return {};
}

CharacterBaseData* CharacterManagerData::TryGetData(HString) const {
    TSR_UNBUILT();
    return {};
}

const std::vector<CharacterBaseData*>& CharacterManager::GetCharacterDataListForRecruitmentGroup(std::string_view) {
    TSR_UNBUILT();
    return Deref(static_cast<std::vector<CharacterBaseData*>*>(nullptr));
}

}  // namespace tsr
