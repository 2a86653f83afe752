/*
 * Answers what a screen asks about one support and carries out its level, rank, equip and
 * favourite actions. Facts of the definition come from CharacterManager by identifier, so they can
 * be had without a record; the state of an owned support comes from the shared record, and
 * balances and favourites from the current HeroOwner. Actions test IsOwned first, then change the
 * record or the owner; levelling, ranking and favourite changes then pass through one helper that
 * saves.
 */
#include "heroes/progress/views/support_progress_data_view.h"

#include <algorithm>
#include <climits>

#include "content/game_settings/game_settings_manager.h"
#include "heroes/abilities/ability_base_data.h"
#include "heroes/character_base_data_view.h"
#include "heroes/character_manager.h"
#include "heroes/hero_owner.h"

namespace tsr {
namespace {

// The argument is evaluated before the call, so the change is already made when the save runs. It
// saves whatever the result is, and hands that result back unchanged.
bool Saved(bool result) {
    HeroOwner::Current().SaveToSaveGame();
    return result;
}

}  // namespace

std::optional<CharacterBaseDataView> SupportProgressDataView::GetBaseDataView() const {
    return CharacterManager::GetCharacterBaseDataView(identifier);
}

int SupportProgressDataView::GetMaxLevelAtMaxRank() const {
    return CharacterManager::GetSupportMaxLevelForRank(GetMaxRank());
}

int SupportProgressDataView::GetMaxAffordableLevelAtCurrentRank() const {
    if (!IsOwned()) {
        return 0;
    }
    SupportProgressData::Currencies held;
    for (const auto& [currency, amount] : HeroOwner::Current().GetCurrencies()) {
        // Balances are 64-bit but the cost arithmetic takes int, so larger ones are capped:
        // 3,000,000,000 counts as 2,147,483,647 instead of wrapping.
        held.Add(currency, static_cast<int>(std::min<int64_t>(amount, INT_MAX)));
    }
    return CharacterManager::GetSupportMaxAffordableLevelForRank(GetRank(), GetLevel(), Record().GetIdentifier(), held);
}

int SupportProgressDataView::GetCostToJumpToLevel(int level) const {
    if (!IsOwned()) {
        return 0;
    }
    const auto cost = CharacterManager::GetCostToLevelUpSupport(Record().GetIdentifier(), GetLevel(), level);
    // The cost may be held per currency; only the amount in the level-up currency is answered.
    return cost[CharacterManager::GetCurrencyForSupportLevelUp()];
}

bool SupportProgressDataView::GetAbilitySlotLocked(int slot) const {
    // The slot is judged together with the character now supported, so the answer can change when
    // the support is moved.
    return !IsOwned() || !Record().IsAbilityPresentWhenSupportingCharacter(slot, GetSupportedCharacterInstanceID());
}

std::string SupportProgressDataView::GetAbilitySlotDescription(int slot, bool useMaxLevelIfUnowned,
                                                               bool useMaxRankIfUnowned) const {
    const CharacterBaseData& definition = Deref(CharacterManager::GetData(identifier));
    // An owned support is described as it stands, and both flags are ignored.
    if (IsOwned()) {
        return definition.GetNthAbilitySlotLocDesc(slot, GetLevel(), Record().GetAbilitySlotUpgradeLevel(slot), 0, 1);
    }
    const int rank = useMaxRankIfUnowned ? GetMaxRank() : definition.GetStartingSupportRank();
    // The level cap follows the rank chosen above: with only useMaxLevelIfUnowned set, it is the
    // cap of the starting rank, not of the highest one.
    const int level = useMaxLevelIfUnowned ? CharacterManager::GetSupportMaxLevelForRank(rank) : 1;
    // With no record to give the slot's upgrade level, the rank takes its place.
    return definition.GetNthAbilitySlotLocDesc(slot, level, rank, 0, 1);
}

const AbilityBaseData& SupportProgressDataView::Perk(int slot) const {
    return Deref(Deref(CharacterManager::GetData(identifier)).GetNthAbilitySlotBaseData(slot, 0));
}

const SpriteReference& SupportProgressDataView::GetAbilitySlotIconFilePath(int slot) const {
    const std::string& icon = Perk(slot).GetPerkIconId();
    return GameSettingsManager::settings().GetPerkIconPath(icon.empty() ? kDefaultPerkIconSymbol : icon);
}

std::string SupportProgressDataView::GetAbilitySlotTitle(int slot) const {
    const auto* requirement = Perk(slot).GetPerkRequirementData();
    return requirement ? requirement->GetLocalizedSlotTitle() : "";
}

std::string SupportProgressDataView::GetAbilitySlotUnlockRequirement(int slot) const {
    const auto* requirement = Perk(slot).GetPerkRequirementData();
    return requirement ? requirement->GetLocalizedRequirementDescription() : "";
}

bool SupportProgressDataView::JumpLevel() const {
    // The target is worked out from the balances before anything is spent. Without a record, &&
    // stops here, so nothing is saved either.
    return IsOwned() &&
           Saved(Record().LevelUpSupportToLevelAndSpendPlayerCurrency(GetMaxAffordableLevelAtCurrentRank(), true));
}

bool SupportProgressDataView::LevelUp() const {
    return IsOwned() && Saved(Record().LevelUpSupportAndSpendPlayerCurrency(true));
}

bool SupportProgressDataView::RankUp() const {
    return IsOwned() && Saved(Record().RankUpSupportAndSpendShards());
}

void SupportProgressDataView::UnequipSupport() const {
    if (IsOwned()) {
        Record().UnequipSupport();
    }
}

bool SupportProgressDataView::ReplaceOtherSupport(std::string_view otherSupportId) const {
    const CharacterBaseData* other = IsOwned() ? CharacterManager::GetData(otherSupportId) : nullptr;
    // Goes from the other support's id to its recruitment group, then to the player's record for
    // that group. An unknown id or a missing record leaves this null, and the answer is false.
    const auto worn =
        other ? HeroOwner::Current().GetSupportProgressData(other->GetCharacterRecruitmentGroup()) : nullptr;
    return worn && SupportProgressData::UnequipSupportAndReplaceWithAnother(*worn, Record());
}

bool SupportProgressDataView::IsFavorite() const {
    return IsOwned() && HeroOwner::Current().IsPersonalHero(Record().GetRecruitmentGroup());
}

bool SupportProgressDataView::ToggleFavorite() const {
    if (!IsOwned()) {
        return false;
    }
    // Read before the change, since IsFavorite would give the new state afterwards.
    const bool wasFavorite = IsFavorite();
    if (wasFavorite) {
        HeroOwner::Current().RemovePersonalHero(Record().GetRecruitmentGroup());
    } else {
        HeroOwner::Current().AddPersonalHero(Record().GetRecruitmentGroup());
    }
    // The result is the new state, not success: false means removed here, and not owned above.
    return Saved(!wasFavorite);
}

}  // namespace tsr
