/*
 * Answers what a battle or the UI asks about a support. Its recruitment group and rank lead to an
 * identifier, the identifier to a character definition, and level and stat queries ask that
 * definition at the support's level. Whether an ability is present also depends on the character
 * supported: an owned one found by instance id, or else the remote one given to
 * SetRemoteCharacterInfo. The stat bonuses for the UI build on that same check.
 */
#include "heroes/progress/support_progress_data.h"

#include <algorithm>

#include "engine/reflect/describe.h"
#include "engine/text/format.h"
#include "heroes/abilities/ability_base_data.h"
#include "heroes/abilities/ability_core_data.h"
#include "heroes/character_base_data.h"
#include "heroes/character_base_data_view.h"
#include "heroes/character_manager.h"
#include "heroes/hero_owner.h"
#include "heroes/progress/character_progress_data.h"

namespace tsr {
namespace {

// An id of 0 means no character and is answered without a lookup; the callers here treat null as
// an ordinary case.
std::shared_ptr<CharacterProgressData> OwnedCharacter(int64_t comicInstanceId) {
    return comicInstanceId == 0 ? nullptr : HeroOwner::Current().GetCharacterProgressData(comicInstanceId);
}

}  // namespace

// The identifier and the remote character are not listed, so a save holds neither. The identifier
// can be found again from the group and the rank.
TSR_TYPE(SupportProgressData) {
    TSR_FIELD(instanceID);
    TSR_FIELD(recruitmentGroup).Key("RecruitGroup");
    TSR_FIELD(rank).Key("Rank");
    TSR_FIELD(level).Key("Level");
    TSR_FIELD(supportedCharacterInstanceID).Key("SupportedCharacter");
    TSR_FIELD(lastEquipDay).Key("LastEquipDay");
    TSR_FIELD(equipCountToday).Key("EquipCountToday");
    type.AfterRead(&SupportProgressData::PostLoad);
}

SupportProgressData::SupportProgressData(HString supportId) {
    // With an empty or unknown id the body sets nothing, and the members keep their defaults.
    if (const CharacterBaseData* definition = supportId.IsEmpty() ? nullptr : CharacterManager::GetData(supportId)) {
        characterDataIdentifier = supportId;
        recruitmentGroup = definition->GetCharacterRecruitmentGroupHString();
        rank = definition->GetStartingSupportRank();
        level = 1;
        lastEquipDay = -1;
    }
}

// The parameters hide the members of the same name, so the names inside the parentheses are the
// arguments. SetIdentifier waits for the body because it reads the group and rank members.
SupportProgressData::SupportProgressData(std::string_view recruitmentGroup, int rank, int level)
    : recruitmentGroup(HString::Create(recruitmentGroup)), rank(rank), level(level), lastEquipDay(-1) {
    SetIdentifier();
}

// Has to run again whenever the group or rank changes, or the support goes on answering from its
// former definition. A failed lookup clears the identifier, so that no stale one is left behind.
void SupportProgressData::SetIdentifier() {
    if (!CharacterManager::GetSupportIdForRecruitmentGroupAndRank(recruitmentGroup, rank, characterDataIdentifier)) {
        characterDataIdentifier = {};
    }
}

// Can be null, which the first constructor checks for; the methods that put it through Deref need
// a support whose identifier has a definition.
CharacterBaseData* SupportProgressData::GetBaseData() const {
    return CharacterManager::GetData(characterDataIdentifier);
}

std::optional<CharacterBaseDataView> SupportProgressData::GetBaseDataView() const {
    return CharacterManager::GetCharacterBaseDataView(GetIdentifier());
}

std::string SupportProgressData::ToStringShort() const {
    return Format("{0}|{1}|{2}", GetRecruitmentGroup(), rank, level);
}

int SupportProgressData::GetCurrentEffectiveLevelModifiedForMission(std::string_view missionId, int team) const {
    return Deref(GetBaseData()).GetEffectiveLevelModifiedForMission(missionId, team, level);
}

// The full cost of the step, not what is left of it: if level 2 takes 100 XP in total and level 3
// takes 250, level 2 answers 150. The highest loaded level has no next total to ask for, so it
// answers 0.
int64_t SupportProgressData::GetXPToNextEffectiveLevel() const {
    const CharacterBaseData& definition = Deref(GetBaseData());
    if (level == definition.GetMaxLoadedEffectiveLevel()) {
        return 0;
    }
    return definition.GetCumulativeXPToReachEffectiveLevel(level + 1) -
           definition.GetCumulativeXPToReachEffectiveLevel(level);
}

float SupportProgressData::GetCurrentTotalStat(CharacterStatType stat, std::string_view missionId,
                                               bool allowModification, bool ignoreBuffRestrictions) const {
    return Deref(GetBaseData())
        .GetBaseStatForEffectiveLevelAndMission(level, stat, missionId, allowModification, ignoreBuffRestrictions);
}

// An owned character takes precedence; the remote one counts only while the support is equipped to
// none.
bool SupportProgressData::IsAbilityPresent(int slot) const {
    if (IsEquippedToAnyCharacter()) {
        return IsAbilityPresentWhenSupportingCharacter(slot, supportedCharacterInstanceID);
    }
    return IsAbilityPresentWhenSupportingCharacter(slot, supportedRemoteCharacterID, supportedRemoteCharacterChampion);
}

// The overloads lead into one another: instance id to record, record to identifier and champion
// flag, and the last one makes the check. The temporary shared_ptr lives until the call returns,
// so the raw pointer stays valid throughout.
bool SupportProgressData::IsAbilityPresentWhenSupportingCharacter(int slot, int64_t characterInstanceId) const {
    return IsAbilityPresentWhenSupportingCharacter(slot, OwnedCharacter(characterInstanceId).get());
}

bool SupportProgressData::IsAbilityPresentWhenSupportingCharacter(int slot,
                                                                  const CharacterProgressData* character) const {
    if (!character || !character->IsValid()) {
        return IsAbilityPresentWhenSupportingCharacter(slot, "", false);
    }
    return IsAbilityPresentWhenSupportingCharacter(slot, character->GetIdentifier(), character->isChampion);
}

bool SupportProgressData::IsAbilityPresentWhenSupportingCharacter(int slot, std::string_view characterId,
                                                                  bool isChampion) const {
    const CharacterBaseData& definition = Deref(GetBaseData());
    const AbilityBaseData* ability = definition.IsValidAbilitySlot(slot) ? definition.GetAbility(slot) : nullptr;
    // An invalid slot has no ability, and an ability without a perk requirement is present whoever
    // is supported.
    if (!ability || !ability->GetPerkRequirementData()) {
        return ability != nullptr;
    }
    // If no definition is found, the requirements are still checked, with no categories and the
    // champion flag dropped, which leaves the support's rank and level to go on.
    const CharacterBaseData* character = CharacterManager::TryGetData(characterId);
    return ability->GetPerkRequirementData()->MeetsRequirements(
        rank, level, character ? character->GetCategories() : OrderedSet<std::string>(), character && isChampion);
}

// Asks about a character that the support need not be equipped to. A synergy perk counts only if
// its requirements are met at the present rank and level, and the first such perk settles the
// answer. Slots are read from the default ability set.
bool SupportProgressData::HasASynergyPerkWithCharacter(int64_t characterInstanceId) const {
    const auto character = OwnedCharacter(characterInstanceId);
    if (!character || !character->IsValid()) {
        return false;
    }
    const OrderedSet<std::string> categories = character->BaseCharacterData()->GetCategories();
    const CharacterBaseData& definition = Deref(GetBaseData());
    for (int slot = 0; slot < definition.GetNumAbilitySlots(); ++slot) {
        const AbilityBaseData* ability = definition.GetNthAbilitySlotBaseData(slot, kDefaultAbilitySet);
        const auto* perk = ability ? ability->GetPerkRequirementData() : nullptr;
        if (perk && perk->IsSynergyPerk() && perk->MeetsRequirements(rank, level, categories, character->isChampion)) {
            return true;
        }
    }
    return false;
}

// Adds to `bonuses` without clearing it, so the caller decides what the sums start from. The
// answer tells whether a modifier was met, even one whose value came to 0.
bool SupportProgressData::GetUIStatModifiersForSupportedCharacter(Stats& bonuses, const Stats& baseStats) const {
    const CharacterBaseData& definition = Deref(GetBaseData());
    bool applied = false;
    for (int slot = 0; slot < definition.GetNumAbilitySlots(); ++slot) {
        if (!IsAbilityPresent(slot)) {
            continue;
        }
        const AbilityBaseData& ability = definition.GetAbilityBaseData(slot);
        for (const auto& modifier : ability.Core().GetUIStatModifierList()) {
            float value = 0;
            // A named value that cannot be read counts as 0, whatever the failed call left in
            // `value`.
            if (!ability.GetNamedValueAsFloat(nullptr, nullptr, modifier.GetNamedValueForModification(), level, 1,
                                              value, 1)) {
                value = 0;
            }
            const CharacterStatType stat = modifier.GetCharacterStatToModify();
            // Percentages are taken from the base stat and so add up without compounding: on a
            // base of 200, two modifiers of 10 percent give 20 + 20 = 40. A flat 10 adds just 10.
            bonuses[stat] += modifier.IsPercentage() ? baseStats.GetOr(stat) * value / 100 : value;
            applied = true;
        }
    }
    return applied;
}

void SupportProgressData::SetRemoteCharacterInfo(std::string_view characterId, bool isChampion) {
    supportedRemoteCharacterID = characterId;
    supportedRemoteCharacterChampion = isChampion;
}

int SupportProgressData::GetMaxLevel() const {
    return CharacterManager::GetSupportMaxLevelForRank(rank);
}

// No maximum is stored: the top rank is the one after which the group has no further support. If
// the lookup for rank 6 fails, rank 5 is the highest. The id put in `next` is not used.
bool SupportProgressData::IsAtMaxRank() const {
    HString next;
    return !CharacterManager::GetSupportIdForRecruitmentGroupAndRank(recruitmentGroup, rank + 1, next);
}

}  // namespace tsr
