/*
 * Changes a support's level, rank and wearer, and settles what each change costs or gives back.
 * The support object holds the progress, while HeroOwner holds currencies, shards and the register
 * of who wears what, so most operations touch both. Paying methods check first, spend next and
 * raise last, so a failed payment leaves level and rank as they were. After a change of rank the
 * identifier must be derived again, because definition, sell value and costs are looked up through
 * it. Wearer changes pass through EquipToCharacter and UnequipFromCharacter, which keep the
 * support's field and the owner's register in step.
 */
#include <algorithm>

#include "content/progression/personal_heroes_config.h"
#include "content/progression/shard_settings.h"
#include "content/records/script_events.h"
#include "content/records/spend_records.h"
#include "content/ui_requests.h"
#include "engine/base/math.h"
#include "engine/reflect/enum.h"
#include "engine/scene/random.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/hero_game_state.h"
#include "heroes/hero_owner.h"
#include "heroes/hero_reports.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"

namespace tsr {
namespace {

using Currencies = SupportProgressData::Currencies;

// Costs and sell values are held as int, while the owner's balance calls here are given 64-bit
// amounts, so each entry is widened one by one.
SerializableDictionary<CurrencyType, int64_t> AsBalances(const Currencies& amounts) {
    SerializableDictionary<CurrencyType, int64_t> wide;
    for (const auto& [currency, amount] : amounts) {
        wide.Add(currency, amount);
    }
    return wide;
}

void Grant(const Currencies& amounts, EarnedFrom reason, std::string_view supportId) {
    HeroOwner::Current().GrantCurrencies(AsBalances(amounts), EarnedFromData(reason, supportId));
}

// Gives the slots whose perk is present now. A caller takes it before and after a rank change and
// compares the two sets.
OrderedSet<int> PresentPerks(const SupportProgressData& support) {
    OrderedSet<int> slots;
    for (int slot = 0; slot < Deref(support.GetBaseData()).GetNumAbilitySlots(); ++slot) {
        if (support.IsAbilityPresent(slot)) {
            slots.Add(slot);
        }
    }
    return slots;
}

int StartingRankOf(std::string_view supportId) {
    return Deref(CharacterManager::GetData(supportId)).GetStartingSupportRank();
}

void ReportEquip(const SupportProgressData& support, const CharacterProgressData& wearer) {
    // The flow may be unset, in which case a fixed name is reported instead.
    const std::optional<SupportEquipFlowType> flow = HeroGameState::Current().GetSupportEquipFlowType();
    // Joins identifier, three ability levels, display level and status, for example
    // "x_4_3_2_50_c". Ascended is tested before champion, so a character with both flags reports
    // "a".
    const std::string details = fmt::format("{}_{}_{}_{}_{}_{}", wearer.GetIdentifier(),
                                            wearer.GetAbilitySlotUpgradeLevel(0), wearer.GetAbilitySlotUpgradeLevel(1),
                                            wearer.GetAbilitySlotUpgradeLevel(2), wearer.GetCurrentDisplayLevel(),
                                            wearer.isAscended   ? "a"
                                            : wearer.isChampion ? "c"
                                                                : "n");
    HeroReports::Get().OnSupportEquipped(support.GetRecruitmentGroup(), flow ? EnumName(*flow) : "UnknownEquipFlow",
                                         support.level, support.rank, wearer.GetAvAIdentifier(true), details,
                                         wearer.GetRarityValue());
}

}  // namespace

int SupportProgressData::GetMaxRankOfGroup(std::string_view group) {
    int maxRank = 0;
    CharacterManager::GetSupportMaxRank(group, maxRank);
    return maxRank;
}

Currencies SupportProgressData::GetCostToLevelUp() const {
    // Prices the single step from the present level, so at level 7 it asks for the cost from 7 to
    // 8.
    return CharacterManager::GetCostToLevelUpSupport(GetIdentifier(), level, level + 1);
}

bool SupportProgressData::CanLevelUpSupport() const {
    // The level limit is tested first, so no price is asked for a step beyond the rank's last
    // level.
    return !IsAtMaxLevelForRank() && HeroOwner::Current().CanAffordCurrencies(AsBalances(GetCostToLevelUp()));
}

bool SupportProgressData::CanRankUpSupport() const {
    // A rank can be bought only from the top level of the present rank. The shard cost is looked
    // up by the rank being left, not the one being reached.
    return !IsAtMaxRank() && IsAtMaxLevelForRank() &&
           HeroOwner::Current().GetShards(ShardType::Support, GetRecruitmentGroup()) >=
               ShardSettingsManager::settings().GetSupportRankUpSpendCost(rank);
}

bool SupportProgressData::LevelUpToLevel(int newLevel) {
    // Asking for the present level is accepted and still broadcasts the event. At level 5 with a
    // maximum of 10, 5 to 10 pass while 4 and 11 are refused.
    if (newLevel < level || newLevel > GetMaxLevel()) {
        return false;
    }
    level = newLevel;
    ui_requests::BroadcastEvent(ScriptEventComparatorConstants::kOnSupportLeveledUpScriptEvent);
    return true;
}

// Raises the rank without payment or a level check, which callers do beforehand. The level stays
// as it is. With rank 3 and a group maximum of 5, a step of 2 passes and a step of 3 is refused.
bool SupportProgressData::RankUp(int ranks) {
    const int maxRank = GetMaxRankOfGroup(GetRecruitmentGroup());
    if (rank + ranks > maxRank) {
        return false;
    }
    rank += ranks;
    // Must follow the new rank, since the identifier is built from it; otherwise lookups would
    // still find the old definition.
    SetIdentifier();

    HeroOwner& player = HeroOwner::Current();
    // A support at its group's top rank needs no more shards, so it leaves the player's personal
    // heroes.
    if (rank == maxRank && player.IsPersonalHero(GetRecruitmentGroup())) {
        player.RemovePersonalHero(GetRecruitmentGroup());
    }
    player.QueuePlayerPowerCalculation();
    // The rank is already raised here, so the old one is recovered by subtraction.
    HeroReports::Get().OnSupportPromoted(GetRecruitmentGroup(), rank - ranks, rank);
    return true;
}

bool SupportProgressData::LevelUpSupportAndSpendPlayerCurrency(bool sendAnalytics) {
    return CanLevelUpSupport() && LevelUpSupportToLevelAndSpendPlayerCurrency(level + 1, sendAnalytics);
}

bool SupportProgressData::LevelUpSupportToLevelAndSpendPlayerCurrency(int newLevel, bool sendAnalytics) {
    HeroOwner& player = HeroOwner::Current();
    // Limits and price come from the record that the player owns under this group. Without such a
    // record nothing is spent.
    const auto owned = player.GetSupportProgressData(GetRecruitmentGroup());
    if (!owned || newLevel < owned->level || newLevel > owned->GetMaxLevel()) {
        return false;
    }
    // Covers all steps from the owned level to the new one in a single payment.
    const Currencies cost = CharacterManager::GetCostToLevelUpSupport(owned->GetIdentifier(), owned->level, newLevel);
    if (!player.SpendCurrencies(
            AsBalances(cost),
            {.spentOn = "support_level_up", .description = GetRecruitmentGroup(), .sendAnalytics = sendAnalytics})) {
        return false;
    }
    // Reached only once the payment has gone through.
    LevelUpToLevel(newLevel);
    player.QueuePlayerPowerCalculation();
    return true;
}

bool SupportProgressData::RankUpSupportAndSpendShards() {
    const int cost = ShardSettingsManager::settings().GetSupportRankUpSpendCost(rank);
    // The order of the chain matters: eligibility, then payment, then promotion. A refusal at one
    // link stops the later ones, so shards are not taken from a support that cannot rise.
    return CanRankUpSupport() &&
           HeroOwner::Current().SpendShards(ShardType::Support, GetRecruitmentGroup(), cost,
                                            {SpentOn::SupportRank, std::to_string(rank + 1)}, rank) &&
           RankUp(1);
}

Currencies SupportProgressData::GetSellValue() const {
    return CharacterManager::GetSellResultCurrencies(characterDataIdentifier, rank);
}

bool SupportProgressData::IsOwnedSupportOutrankedBySupportID(const SupportProgressData& owned,
                                                             std::string_view supportId) {
    // An equal rank does not count as outranked. Only ranks are compared here, not the groups.
    return owned.rank < StartingRankOf(supportId);
}

Currencies SupportProgressData::RankUpSupportAndRefundDifferenceToPlayerCurrency(SupportProgressData& owned,
                                                                                 std::string_view newSupportId,
                                                                                 OrderedSet<int>& unlockedSlots) {
    const float share = CharacterManager::Data().GetSupportRankUpSellResultMultiplier();
    Currencies refund;
    // The sell value depends on the present rank and identifier, so it must be read before RankUp
    // below changes both.
    for (const auto& [currency, amount] : owned.GetSellValue()) {
        // Adding 0.5 before truncation rounds to the nearest whole amount: a share of 0.25 of 10
        // gives 2.5, then 3.0, so 3 is refunded.
        refund.Add(currency, TruncateToInt(share * static_cast<float>(amount) + 0.5f));
    }
    Grant(refund, EarnedFrom::SupportRefundByReplaceFromHigherRank, newSupportId);

    const OrderedSet<int> before = PresentPerks(owned);
    // RankUp takes a difference, not a target. The target is capped at the group's maximum: with
    // an owned rank of 2, a starting rank of 6 and a maximum of 5, the step is 3.
    owned.RankUp(std::min(StartingRankOf(newSupportId), GetMaxRankOfGroup(owned.GetRecruitmentGroup())) - owned.rank);
    unlockedSlots = PresentPerks(owned);
    // Taking away the perks held before leaves just those that the new rank brought.
    for (const int slot : before) {
        unlockedSlots.Remove(slot);
    }
    return refund;
}

Currencies SupportProgressData::SellUnownedSupportAndAwardPlayerCurrency(std::string_view supportId) {
    // A temporary record at the definition's own rank is enough to price a support that the player
    // does not keep.
    Currencies value = SupportProgressData(supportId).GetSellValue();
    Grant(value, EarnedFrom::SupportBreakdownFromDuplicateSupport, supportId);
    return value;
}

// Shards of a support that can rise no further would be of no use: half as many go to a favourite instead.
SupportProgressData::ShardSale SupportProgressData::SellUnownedSupportAndAwardSupportShards(
    std::string_view supportId) {
    const SupportProgressData sold(supportId);
    const auto owned = HeroOwner::Current().GetSupportProgressData(sold.GetRecruitmentGroup());
    // The flag is set only when the player owns this group at its top rank; with no owned record
    // the shards go to the sold support's own group. The amount follows the rank of the sold
    // support.
    ShardSale sale = {owned && owned->IsAtMaxRank(), ShardSettingsManager::settings().GetSupportSellResult(sold.rank)};
    std::string group = sold.GetRecruitmentGroup();
    if (sale.wildcard) {
        // Integer division drops the remainder, so 15 shards become 7.
        sale.amount /= 2;
        std::vector<std::string> favorites;
        PersonalHeroesConfig::GetFavoriteSupportsForShardDraw(favorites);
        if (favorites.empty()) {
            return sale;
        }
        group = favorites[Random::Rules().Range(0, Count(favorites))];
    }
    HeroOwner::Current().AddShards(ShardType::Support, group, sale.amount,
                                   EarnedFromData(EarnedFrom::SupportBreakdownFromDuplicateSupport, supportId),
                                   ShardOrigin::DuplicateBreakdown);
    return sale;
}

bool SupportProgressData::CanEquipSupportToCharacter(int64_t characterInstanceId) const {
    const auto wearer = HeroOwner::Current().GetCharacterProgressData(characterInstanceId);
    // Refuses the present wearer, and also id 0 while unequipped, since the field is then 0 too.
    // The wearer is tested before its identifier is read.
    return characterInstanceId != supportedCharacterInstanceID && wearer && wearer->IsValid() &&
           CharacterManager::CanEquipSupportToCharacter(characterDataIdentifier, wearer->identifier) &&
           !HeroOwner::Current().IsCharacterAtMaxEquippedSupports(characterInstanceId);
}

bool SupportProgressData::EquipSupport(int64_t characterInstanceId) {
    return CanEquipSupportToCharacter(characterInstanceId) && EquipToCharacter(characterInstanceId);
}

bool SupportProgressData::EquipToCharacter(int64_t characterInstanceId) {
    // The old wearer must be released first, while the field still holds its id; once overwritten,
    // the owner's register could not be cleared for it.
    UnequipSupport();
    supportedCharacterInstanceID = characterInstanceId;
    HeroOwner::Current().RegisterSupportAsEquippedToCharacter(GetRecruitmentGroup(), characterInstanceId);
    IncrementEquipsForToday();
    // Only the report needs the character's record. The equip itself stands even if none is found.
    if (const auto wearer = HeroOwner::Current().GetCharacterProgressData(characterInstanceId);
        wearer && wearer->IsValid()) {
        ReportEquip(*this, *wearer);
    }
    return true;
}

void SupportProgressData::UnequipSupport() {
    if (IsEquippedToAnyCharacter()) {
        UnequipFromCharacter();
    }
}

void SupportProgressData::UnequipFromCharacter() {
    // Uses Find and tests the result because a support may be unequipped with no player present or
    // loaded. The field is cleared in either case.
    if (HeroOwner* player = HeroOwner::Find(); player && player->IsLoaded()) {
        // Must come before the field is zeroed, as the register needs the id of the character
        // being left.
        player->RegisterSupportAsUnequippedFromCharacter(GetRecruitmentGroup(), supportedCharacterInstanceID);
    }
    supportedCharacterInstanceID = 0;
}

bool SupportProgressData::UnequipSupportAndReplaceWithAnother(SupportProgressData& worn,
                                                              SupportProgressData& replacement) {
    // Copied first, because unequipping the worn support clears the field that holds it.
    const int64_t wearer = worn.supportedCharacterInstanceID;
    // Nothing changes when there is no wearer, or when both supports have the same definition.
    if (wearer == 0 || worn.characterDataIdentifier == replacement.characterDataIdentifier) {
        return false;
    }
    worn.UnequipFromCharacter();
    return replacement.EquipToCharacter(wearer);
}

int SupportProgressData::UpdateAndGetEquipCount() {
    HeroOwner::Current().InitDayZeroTime();
    // The first call on a later day clears the count; further calls that day leave it. With a last
    // day of 4 and today 5, a count of 3 becomes 0.
    if (const int today = HeroOwner::Current().CalculateAge(); lastEquipDay < today) {
        lastEquipDay = today;
        ResetEquipTodayCount();
    }
    return equipCountToday;
}

int SupportProgressData::GetRemainingEquipsForToday() {
    // Reading this may itself reset the count, which is why the method is not const.
    return CharacterManager::GetEquipsPerSupportPerDay() - UpdateAndGetEquipCount();
}

#if TSR_DEVELOPER
void SupportProgressData::DebugSetRank(int newRank) {
    int minRank = 0;
    if (CharacterManager::GetSupportMinRank(GetRecruitmentGroup(), minRank)) {
        rank = Clamp(newRank, minRank, GetMaxRankOfGroup(GetRecruitmentGroup()));
        // The rank is set first because the level limit depends on it. A lower rank may therefore
        // cut the level down.
        level = std::min(level, GetMaxLevel());
        SetIdentifier();
        HeroOwner::Current().QueuePlayerPowerCalculation();
    }
}

void SupportProgressData::DebugSetRankMax() {
    DebugSetRank(GetMaxRankOfGroup(GetRecruitmentGroup()));
}

void SupportProgressData::DebugSetLevel(int newLevel) {
    // The level is limited by the group's top rank, not the present one, and the next line then
    // raises the rank far enough to hold it.
    level = Clamp(newLevel, 1, CharacterManager::GetSupportMaxLevelForRank(GetMaxRankOfGroup(GetRecruitmentGroup())));
    DebugSetRank(std::max(rank, CharacterManager::GetSupportMinRankForLevel(level)));
}

void SupportProgressData::DebugSetLevelMax() {
    // The clamp in DebugSetLevel brings this down to the real maximum.
    DebugSetLevel(std::numeric_limits<int>::max());
}
#endif

}  // namespace tsr
