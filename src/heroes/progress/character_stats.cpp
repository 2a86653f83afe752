/*
 * Works out a character's stats at the record's effective level, adds what equipped supports give,
 * and turns the results into whole numbers for battle and screens. The stat methods build on each
 * other: one stat, then a map of stats, then a map with support modifiers and current health, from
 * which the health pairs are taken. The difficulty score at the end starts from the same
 * single-stat call, without a mission, and is cached in the record.
 */
#include <algorithm>
#include <climits>
#include <cmath>

#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/progression/display_level_manager.h"
#include "content/records/character_stat_type.h"
#include "core/math/math_utils.h"
#include "engine/text/strings.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/hero_missions.h"
#include "heroes/hero_owner.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"

namespace tsr {
namespace {

// An id with no mission behind it allows supports. A mission that counts as both PvP and AvA needs
// both settings on.
bool AreSupportsAllowedIn(std::string_view missionId) {
    const HeroMissions& missions = Deref(HeroMissions::Find());
    const Mission* mission = missions.HasMissions() ? missions.GetMission(missionId) : nullptr;
    const GameSettingsData& settings = GameSettingsManager::settings();
    return !mission || ((settings.GetSupportsEnabledInPvP() || !missions.IsPVP(*mission)) &&
                        (settings.GetSupportsEnabledInAvA() || !missions.IsAVA(*mission)));
}

}  // namespace

float CharacterProgressData::GetCurrentTotalStat(CharacterStatType stat, std::string_view missionId,
                                                 bool allowModification, bool ignoreBuffRestrictions) const {
    // A character that the catalogue lacks reads 0 for every stat, so callers need no check of
    // their own.
    const CharacterBaseData* definition = BaseCharacterData();
    return definition ? definition->GetBaseStatForEffectiveLevelAndMission(effectiveLevel, stat, missionId,
                                                                           allowModification, ignoreBuffRestrictions)
                      : 0;
}

CharacterProgressData::Stats CharacterProgressData::GetCurrentTotalStats(
    std::string_view missionId, bool allowModification, bool ignoreBuffRestrictions,
    std::span<const CharacterStatType> wanted) const {
    Stats stats;
    // Without a wish list the loop casts 0 up to Count to stats, so only enum values below Count
    // are covered.
    const int count = wanted.empty() ? static_cast<int>(CharacterStatType::Count) : Count(wanted);
    for (int i = 0; i < count; ++i) {
        const CharacterStatType stat = wanted.empty() ? static_cast<CharacterStatType>(i) : wanted[i];
        stats.Set(stat, GetCurrentTotalStat(stat, missionId, allowModification, ignoreBuffRestrictions));
    }
    return stats;
}

CharacterProgressData::Stats CharacterProgressData::GetStatModifiersFromEquippedSupports(const Stats& baseStats,
                                                                                         Supports supports) {
    Stats modifiers;
    for (const auto& support : supports) {
        if (support) {
            support->GetUIStatModifiersForSupportedCharacter(modifiers, baseStats);
        }
    }
    return modifiers;
}

CharacterProgressData::SupportedStats CharacterProgressData::GetCurrentTotalStatsIncludingSupportModifiers(
    std::string_view missionId, bool allowModification, bool ignoreBuffRestrictions, Supports supports,
    std::span<const CharacterStatType> wanted) const {
    SupportedStats result = {.totals =
                                 GetCurrentTotalStats(missionId, allowModification, ignoreBuffRestrictions, wanted)};
    // Without allowModification the supports are ignored, and the modifiers stay empty.
    if (allowModification && !supports.empty() && AreSupportsAllowedIn(missionId)) {
        result.supportModifiers = GetStatModifiersFromEquippedSupports(result.totals, supports);
    }

    // The wound carries over as a proportion. At 50 of 100 health, with 300 from the mission and
    // 60 from supports, the current health is 0.5 * 300 + 0.5 * 60 = 180.
    const float share = static_cast<float>(GetHealth()) / static_cast<float>(GetMaxHealth());
    // Read before the supports are added to the totals below, or their health would count twice. A
    // `wanted` list must include MaxHP for the current health to mean anything.
    const auto ownHealth =
        static_cast<float>(ConvertStatFloatToUInt(result.totals.GetOr(CharacterStatType::MaxHP), true));
    const float supportHealth = result.supportModifiers.GetOr(CharacterStatType::MaxHP);
    result.currentHealth = ConvertStatFloatToUInt(share * ownHealth + share * supportHealth, true);

    // Only stats already in the totals are raised; a modifier for any other stat shows up in
    // supportModifiers alone.
    for (auto& [stat, value] : result.totals) {
        value += result.supportModifiers.GetOr(stat);
    }
    return result;
}

std::pair<int, int> CharacterProgressData::GetHealthValuesModifiedByMissionAndSupports(
    std::string_view missionID, std::string_view comicInstanceID) const {
    std::vector<std::shared_ptr<SupportProgressData>> supports;
    // An id that does not parse as a number leaves the list empty, so only the character and the
    // mission count.
    if (const std::optional<int64_t> wearer = ParseInt64(comicInstanceID)) {
        supports = HeroOwner::Current().GetSupportProgressDatasEquippedToCharacter(*wearer);
    }
    constexpr CharacterStatType kWanted[] = {CharacterStatType::MaxHP};
    const SupportedStats stats =
        GetCurrentTotalStatsIncludingSupportModifiers(missionID, true, true, supports, kWanted);
    return {stats.currentHealth, ConvertStatFloatToUInt(stats.totals.GetOr(CharacterStatType::MaxHP), true)};
}

std::pair<int, int> CharacterProgressData::GetHealthToShow(const SupportedStats& stats) const {
    const int maximum = ConvertStatFloatToUInt(stats.totals.GetOr(CharacterStatType::MaxHP), true);
    // With 100.4 own health and 50.3 from supports, the current health is 100 + 50.3, rounded to
    // 150, while the maximum is 150.7, rounded to 151. At full health the larger one is shown.
    return {IsAtMaxHealth() ? std::max(stats.currentHealth, maximum) : stats.currentHealth, maximum};
}

std::pair<int, int> CharacterProgressData::GetHealthToShow(std::string_view missionID,
                                                           std::string_view comicInstanceID) const {
    const auto [current, maximum] = GetHealthValuesModifiedByMissionAndSupports(missionID, comicInstanceID);
    return {IsAtMaxHealth() ? std::max(current, maximum) : current, maximum};
}

int CharacterProgressData::GetMaxHealthIncludingSupportAndMissionModifiers(std::string_view missionId,
                                                                           Supports supports) const {
    const SupportedStats stats = GetCurrentTotalStatsIncludingSupportModifiers(missionId, true, true, supports);
    return ConvertStatFloatToUInt(stats.totals.GetOr(CharacterStatType::MaxHP), true);
}

int CharacterProgressData::ConvertStatFloatToUInt(float value, bool isHealth) {
    // Written as a negation so that NaN, such as a health share of 0 / 0, also gives 0.
    if (!(value > 0)) {
        return 0;
    }
    // Health of 99.6 becomes 100. Other stats are cut, and the epsilon lifts a value that float
    // error left just short of a whole number.
    return TruncateToInt(isHealth ? MathUtils::Round(value) : value + DisplayLevelManager::kEffectiveLevelEpsilon);
}

float CharacterProgressData::GetDifficultyAdjustmentLevelScore() const {
    const std::array levels = {GetAbilitySlotUpgradeLevel(0), GetAbilitySlotUpgradeLevel(1),
                               GetAbilitySlotUpgradeLevel(2)};
    CachedDifficultyAdjustLevelScore& cache = difficultyAdjustLevelScore;
    // The cache is mutable, so this const call may write to the record. The score is worked out
    // again only when the effective level or one of the three ability levels differs.
    if (cache.effectiveLevelAtLastCache != effectiveLevel || cache.abilityLevelsAtLastCache != levels) {
        cache = {effectiveLevel, levels, ComputeDifficultyAdjustmentLevelScore()};
    }
    return cache.cachedDifficultyAdjustLevelScore;
}

float CharacterProgressData::ComputeDifficultyAdjustmentLevelScore() const {
    const int rarity = GetRarityValue();
    const int slots = Definition().GetNumAbilitySlots();
    float abilityPower = 0;
    // The weakest ability is found by level, not by power, which relies on the power factor not
    // falling as the level rises.
    int lowestLevel = INT_MAX;
    for (int slot = 0; slot < std::min(GetNumAbilities(), slots); ++slot) {
        abilityPower += CharacterManager::GetAbilityPowerFactor(rarity, StoredAbilityLevel(slot));
        lowestLevel = std::min(lowestLevel, StoredAbilityLevel(slot));
    }
    // Of three abilities only the two strongest count.
    if (slots == 3) {
        abilityPower -= CharacterManager::GetAbilityPowerFactor(rarity, lowestLevel);
    }
    const float damage = GetCurrentTotalStat(CharacterStatType::MatchDamageFactor) +
                         GetCurrentTotalStat(CharacterStatType::AbilityDamageFactor) * abilityPower;
    // A product of 1 scores 6; at 0.16 or less the score is held at 0.
    return std::max(0.f, std::sqrt(GetCurrentTotalStat(CharacterStatType::HealthFactor) * damage) * 10 - 4);
}

int CharacterProgressData::DifficultyAdjustLevelScoresToRating(float scoreSum) {
    // A sum of 60 makes the logarithm 0 and rates 800, and 708 rates 2853. Sums below about 17
    // come out negative and rate 0.
    const float rating = 800 + 2053 * std::log10((scoreSum / 10 + 1.2f) / 7.2f);
    return rating > 0 ? TruncateToInt(MathUtils::Round(rating)) : 0;
}

}  // namespace tsr
