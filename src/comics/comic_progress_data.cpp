/*
 * Describes the saved comic records to the reflection system and implements the hero record, which
 * leaves most of its work to the CharacterProgressData it shares. Levels pass through in one
 * direction: a stored slot level is read from the progress, may be turned into the scaled level
 * that players see, is summed over the slots, and ends up in the comic power. The power and the
 * level sums also need a CharacterManager that knows the character.
 */
#include "comics/comic_progress_data.h"

#include <memory>
#include <string>
#include <utility>

#include "core/collections/lists.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"

namespace tsr {

TSR_ENUM(SupportClaimType, NewSupportSentToRoster, DuplicateSupportBrokenDown, BetterSupportRankUp);

TSR_TYPE(ComicProgressData) {
    TSR_FIELD(instanceID).Key("InstanceID");
    TSR_FIELD(baseIdentifier).Key("BaseIdentifier");
    TSR_FIELD(pendingAwardNotification).Key("PendingAwardNotification");
    TSR_FIELD(pendingDeletion);
}

TSR_TYPE(ComicProgressDataCharacter, ComicProgressData) {
    TSR_FIELD(progressData).Key("CharacterProgress");
    type.Alias("ComicProgressData_", "Character");
}

TSR_TYPE(ComicProgressDataItem, ComicProgressData) {
    TSR_FIELD(shouldBeClaimed);
    TSR_FIELD(wildCardCharacterResolvedCharacterId);
    type.Alias("ComicProgressData_", "Item");
}

TSR_TYPE(ComicProgressDataMystery, ComicProgressData) {
    TSR_FIELD(shouldBeClaimed);
    type.Alias("ComicProgressData_", "Mystery");
}

TSR_TYPE(ComicProgressDataSimple, ComicProgressData) {
    type.Alias("ComicProgressData_", "Simple");
}

TSR_TYPE(ComicProgressDataSupport, ComicProgressData) {
    type.Alias("ComicProgressData_", "Support");
}

// A hero record without progress counts as invalid, and the check stops before touching the null
// pointer.
bool ComicProgressDataCharacter::IsValid() const {
    return progressData && progressData->IsValid();
}

std::string ComicProgressDataCharacter::GetIdentifier() const {
    return Deref(progressData).identifier.ToString();
}

void ComicProgressDataCharacter::ConvertAbilityLevels() {
    if (progressData) {
        progressData->ConvertAbilityLevels();
    }
}

// A weighted sum that takes ability levels in visible units. With weights 2 per level, 100 per
// rarity and 5 per ability level, a hero at level 50, rarity 3 and 9 visible ability levels scores
// 100 + 45 + 300 = 445.
int ComicProgressDataCharacter::GetComicPower(int perEffectiveLevel, int perRarity, int perAbilityLevel) const {
    const int rarity = Deref(Deref(CharacterManager::GetInstance()).GetData(GetIdentifier())).GetRarityValue();
    return perEffectiveLevel * GetCurrentEffectiveLevel() + perAbilityLevel * GetTotalAbilityLevels(true) +
           perRarity * rarity;
}

void ComicProgressDataCharacter::OnPostLoad() {
    if (progressData) {
        progressData->OnPostLoad();
    }
}

// Needs a non-null progress. The instance ID is copied as it stands now, and a later SetInstanceID
// does not reach the progress, so set the ID first.
void ComicProgressDataCharacter::SetCharacterProgressData(std::shared_ptr<CharacterProgressData> progress) {
    progressData = std::move(progress);
    Deref(progressData).comicInstanceID = instanceID;
}

int ComicProgressDataCharacter::GetAbilitySlotUpgradeLevel(int slot) const {
    return ListExtension::GetItemAt(Deref(progressData).abilitySlotUpgradeLevels, slot);
}

int ComicProgressDataCharacter::GetAbilitySlotUpgradeLevelVisualOnly(int slot) const {
    return TryConvertAbilityLevelToScaledAbility(GetAbilitySlotUpgradeLevel(slot));
}

// Finds the first unscaled step that is at least the level and returns the scaled entry at the
// same index, so both tables must line up. If the unscaled steps were 1, 3 and 5, a stored 4 would
// take the third scaled entry. A level above the last step takes the last scaled entry.
int ComicProgressDataCharacter::TryConvertAbilityLevelToScaledAbility(int level) {
    const int index = ListExtension::FindIndex(CharacterProgressData::kUnscaledAbilityLevels,
                                               [level](int unscaled) { return unscaled >= level; });
    const auto& scaled = CharacterProgressData::kScaledAbilityLevels;
    return At(scaled, index < 0 ? Count(scaled) - 1 : index);
}

int ComicProgressDataCharacter::GetTotalAbilityLevels(bool inVisibleUnits) const {
    const int slots = Deref(Deref(CharacterManager::GetInstance()).GetData(GetIdentifier())).GetNumAbilitySlots();
    int total = 0;
    // Each slot is converted before adding, because the conversion goes by steps and converting
    // the sum would give another result.
    for (int slot = 0; slot < slots; ++slot) {
        total += inVisibleUnits ? GetAbilitySlotUpgradeLevelVisualOnly(slot) : GetAbilitySlotUpgradeLevel(slot);
    }
    return total;
}

int ComicProgressDataCharacter::GetCurrentEffectiveLevel() const {
    return Deref(progressData).effectiveLevel;
}

void ComicProgressDataSupport::SetSoldForShards(bool wildcard, int amount) {
    soldForWildcardShards = wildcard;
    soldForShardAmount = amount;
}

}  // namespace tsr
