/*
 * Turns a character's level curves into stats, levels and XP totals. Three scales meet here: XP
 * levels index the config tables, effective levels are the finer scale that stats are interpolated
 * on, and display levels come from DisplayLevelManager. A stat request for an effective level is
 * first adjusted for mission buffs, then mapped to an XP level and blended with the next one, or
 * scaled down when it lies below the curve's start. The two Generate functions build cumulative XP
 * tables in which entry 0 belongs to level 1, and the XP lookups read tables of that layout. The
 * level caps depend on whether the character gains display levels per ability upgrade.
 */
#include <algorithm>
#include "content/game_settings/game_settings_manager.h"
#include "content/progression/display_level_manager.h"
#include "content/progression/level_config.h"
#include "content/records/color_type.h"
#include "core/math/math_utils.h"
#include "engine/base/math.h"
#include "engine/reflect/enum.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"

namespace tsr {

namespace {

// Where a level curve keeps one stat.
struct StatSource {
    // Member pointers rather than values, so one constant table can be applied to whichever
    // LevelConfig a character uses.
    LevelConfig::Table LevelConfig::* table;
    // Stays null for stats without a multiplier of their own; GetTemplateMultipliers then answers
    // 1.
    float LevelConfig::* multiplier = nullptr;
};

// In the order of CharacterStatType.
constexpr StatSource kStatSources[] = {
    {&LevelConfig::strengthWhite, &LevelConfig::strengthWhiteMultiplier},
    {&LevelConfig::strengthRed, &LevelConfig::strengthRedMultiplier},
    {&LevelConfig::strengthBlue, &LevelConfig::strengthBlueMultiplier},
    {&LevelConfig::strengthGreen, &LevelConfig::strengthGreenMultiplier},
    {&LevelConfig::strengthPurple, &LevelConfig::strengthPurpleMultiplier},
    {&LevelConfig::strengthBlack, &LevelConfig::strengthBlackMultiplier},
    {&LevelConfig::resourcefulness, &LevelConfig::resourcefulnessMultiplier},
    {&LevelConfig::precision},
    {&LevelConfig::maxHP},
    {&LevelConfig::minutesForFullHealthRecovery},
    {&LevelConfig::minutesUntilOffPatrol},
    {&LevelConfig::effectiveLevel},
    {&LevelConfig::healthFactor, &LevelConfig::healthFactorMultiplier},
    {&LevelConfig::matchDamageFactor, &LevelConfig::matchDamageFactorMultiplier},
    {&LevelConfig::abilityDamageFactor, &LevelConfig::abilityDamageFactorMultiplier},
};

// A missing table reads as 0, so callers can pass the result of GetStat without checking it.
float EntryOrLast(const TemplateData* table, int index) {
    return table ? table->GetDataOrLast(index) : 0;
}

// The epsilon keeps a level stored a hair below a whole number, through float rounding, from
// dropping to the level beneath.
int TruncateLevel(float effectiveLevel) {
    return TruncateToInt(effectiveLevel + DisplayLevelManager::kEffectiveLevelEpsilon);
}

// A total that reaches the table's last step counts as the top level.
int LevelForXP(const TemplateData& table, int64_t xp, int topLevel) {
    // Entry i holds the total that reaches level i + 1, so the index of the first entry above the
    // XP is the level itself. With totals 0, 100, 250, 500 and 120 XP, that entry is 250 at index
    // 2, which gives level 2. With 250 XP the index is 3, the last one, and the top level is
    // returned.
    const auto above = std::ranges::find_if(table.data, [&](float needed) { return needed > static_cast<float>(xp); });
    const int index = static_cast<int>(above - table.data.begin());
    return index >= table.GetSize() - 1 ? topLevel : index;
}

// Makes the effective levels inside one display level cost as much as the first one of the next.
void FlattenDisplayLevels(std::vector<float>& totals, const std::vector<int>& starts) {
    // The starts are effective levels counted from 1 while totals are indexed from 0, so index
    // starts[i] is the second effective level of display level i. Starts 1 and 4 with totals 0,
    // 10, 20, 30 become 0, 30, 30, 30: XP then moves a character straight from effective level 1
    // to 4. The starts must ascend.
    for (size_t i = 0; i + 1 < starts.size() && starts[i] < Count(totals); ++i) {
        // A display level that runs past the end of the table is flattened to the last total there
        // is.
        const int next = std::min(starts[i + 1], Count(totals));
        for (int index = starts[i]; index < next - 1; ++index) {
            At(totals, index) = totals[next - 1];
        }
    }
}

}  // namespace

// The stat curves and level caps are read through here, so levelConfig must be set before they are
// asked for.
const LevelConfig& CharacterBaseData::Levels() const {
    return Deref(levelConfig);
}

// The stat's number is the index into kStatSources. A stat outside that list gives null, which
// EntryOrLast later turns into 0.
const TemplateData* CharacterBaseData::GetStat(CharacterStatType stat) const {
    const int index = static_cast<int>(stat);
    return IsValidIndex(kStatSources, index) ? (Levels().*kStatSources[index].table).get() : nullptr;
}

float CharacterBaseData::GetTemplateMultipliers(CharacterStatType stat) const {
    const int index = static_cast<int>(stat);
    return IsValidIndex(kStatSources, index) && kStatSources[index].multiplier
               ? Levels().*kStatSources[index].multiplier
               : 1;
}

// Gives the stat at a whole XP level, without interpolation or buffs. Entry 0 is level 1, and
// levels below 1 are read as level 1.
float CharacterBaseData::InternalGetBaseStatForLevel(int xpLevel, CharacterStatType stat) const {
    if (stat == CharacterStatType::MinutesUntilOffPatrol) {
        // The patrol time comes from the game settings, so the curve's own table and the level
        // play no part in this answer.
        return GameSettingsManager::settings().GetDefaultPatrolTime();
    }
    return EntryOrLast(GetStat(stat), std::max(xpLevel, 1) - 1) * GetTemplateMultipliers(stat);
}

// Interpolates between the two XP levels around the effective level. If XP level 5 sits at
// effective level 20 with a stat of 100, and level 6 at 24 with 140, then effective level 21 has
// travelled 1 of 4 and yields 110.
float CharacterBaseData::GetBaseStatForEffectiveLevelAndMission(int effectiveLevel, CharacterStatType stat,
                                                                std::string_view missionId, bool allowModification,
                                                                bool ignoreBuffRestrictions) const {
    int add = 0;
    float multiplier = 1;
    // The buff has to change the level before the range check below, because it can lift a
    // character out of the downlevel range or push it in. Team 0 is passed, so the buff is looked
    // up as for the player's side.
    if (allowModification &&
        GetEffectiveLevelModificationForMission(missionId, stat, add, multiplier, 0, ignoreBuffRestrictions)) {
        effectiveLevel = ModifyEffectiveLevel(effectiveLevel, add, multiplier);
    }
    if (effectiveLevel < GetMinEffectiveLevel()) {
        return InternalGetBaseStatForDownlevel(effectiveLevel, stat);
    }

    const int level = GetXPLevelForEffectiveLevel(effectiveLevel);
    const int nextLevel = GetNextXPLevel(level);
    const float start = InternalGetEffectiveLevelForXPLevel(level);
    const float travelled = static_cast<float>(effectiveLevel) - start;
    const float span = InternalGetEffectiveLevelForXPLevel(nextLevel) - start;
    const float from = InternalGetBaseStatForLevel(level, stat);
    // At the top level GetNextXPLevel returns the same level, so the span is 0 and this return
    // also prevents a division by zero.
    if (travelled <= 0 || span <= 0) {
        return from;
    }
    const float to = InternalGetBaseStatForLevel(nextLevel, stat);
    // The clamp takes the lower and higher end by value because a stat may fall as the level
    // rises.
    return std::clamp(from + std::min(travelled / span, 1.0f) * (to - from), std::min(from, to), std::max(from, to));
}

float CharacterBaseData::GetBaseStatForLevel(int effectiveLevel, CharacterStatType stat, std::string_view missionId,
                                             bool allowModification, bool ignoreBuffRestrictions) const {
    return GetBaseStatForEffectiveLevelAndMission(effectiveLevel, stat, missionId, allowModification,
                                                  ignoreBuffRestrictions);
}

// Handles effective levels below the curve's start by scaling the stat of XP level 1. A factor of
// 0.8 on a stat of 200 gives 160; with no factor for the level, the level 1 stat is used
// unchanged.
float CharacterBaseData::InternalGetBaseStatForDownlevel(int effectiveLevel, CharacterStatType stat) const {
    // The effective level is its own value here, so it must not be scaled by a factor.
    if (stat == CharacterStatType::EffectiveLevel) {
        return static_cast<float>(effectiveLevel);
    }
    const float first = InternalGetBaseStatForLevel(1, stat);
    const std::vector<float>* factors =
        CharacterManager::GetDownLevelFactors(GetRarityValue(), CharacterStatTypeToAbstract(stat));
    return factors && IsValidIndex(*factors, effectiveLevel - 1)
               ? MathUtils::Round(first * (*factors)[effectiveLevel - 1])
               : first;
}

// The ability counterpart of InternalGetBaseStatForDownlevel: it reads the same kind of factor
// list, but hands back the bare factor for the caller to apply. From the curve's first effective
// level upwards the scale is 1.
float CharacterBaseData::GetDownLevelAbilityScale(int effectiveLevel) const {
    if (effectiveLevel >= GetMinEffectiveLevel()) {
        return 1;
    }
    const std::vector<float>* factors =
        CharacterManager::GetDownLevelFactors(GetRarityValue(), AbstractCharacterStatType::AbilityValue);
    return factors && IsValidIndex(*factors, effectiveLevel - 1) ? (*factors)[effectiveLevel - 1] : 1;
}

// Colour strengths are translated through the config's lookup, so which abstract stat a colour
// stands for can differ between configs. The remaining stats are cast by number, which requires
// both enums to keep the same values after StrengthBlack.
AbstractCharacterStatType CharacterBaseData::CharacterStatTypeToAbstract(CharacterStatType stat) const {
    return stat <= CharacterStatType::StrengthBlack ? At(Levels().colorStrengthLookup, static_cast<int>(stat))
                                                    : static_cast<AbstractCharacterStatType>(stat);
}

// The token is built from the enumerator's name, so renaming a CharacterStatType value also
// changes the text key that is looked up.
std::string CharacterBaseData::GetLocTokenForStatName(CharacterStatType stat) {
    return "Stat_Name_" + EnumName(stat);
}

std::string CharacterBaseData::GetLocTokenForStatDesc(CharacterStatType stat) {
    return "Stat_Desc_" + EnumName(stat);
}

int CharacterBaseData::GetMaxHitPoints() const {
    return TruncateToInt(EntryOrLast(GetStat(CharacterStatType::MaxHP), currentLevel));
}

int CharacterBaseData::GetStrength(ColorType color, int level) const {
    // Wild is answered before the colour is converted to a stat.
    if (color == ColorType::Wild) {
        return 0;
    }
    return TruncateToInt(
        EntryOrLast(GetStat(CharacterStatTypeExtension::GetCharacterStatAssociatedWithColor(color)), level));
}

// The loaded table may reach further than the configured cap: a maxLevel of 50 with 61 entries
// gives 60. A missing table counts as -1, so maxLevel decides.
int CharacterBaseData::GetMaxLoadedXPLevel() const {
    const LevelConfig& levels = Levels();
    return std::max(levels.maxLevel, (levels.xpNeededForLevel ? levels.xpNeededForLevel->GetSize() : 0) - 1);
}

int CharacterBaseData::GetMaxLoadedEffectiveLevel() const {
    return TruncateToInt(InternalGetEffectiveLevelForXPLevel(GetMaxLoadedXPLevel()));
}

int CharacterBaseData::GetMaxPossibleLevel() const {
    return Levels().maxLevel;
}

bool CharacterBaseData::IsValidLevel(int xpLevel) const {
    return xpLevel >= 1 && xpLevel <= GetMaxLoadedXPLevel();
}

bool CharacterBaseData::IsValidEffectiveLevel(int effectiveLevel) const {
    return effectiveLevel >= 1 && effectiveLevel <= GetMaxLoadedEffectiveLevel();
}

// Returns the level unchanged at the top, which GetBaseStatForEffectiveLevelAndMission relies on
// to detect that there is nothing left to interpolate towards.
int CharacterBaseData::GetNextXPLevel(int xpLevel) const {
    return xpLevel >= 0 && xpLevel < GetMaxLoadedXPLevel() ? xpLevel + 1 : xpLevel;
}

float CharacterBaseData::InternalGetEffectiveLevelForXPLevel(int xpLevel) const {
    return InternalGetBaseStatForLevel(xpLevel, CharacterStatType::EffectiveLevel);
}

// Finds the highest XP level whose effective level does not exceed the given one. With the curve
// 15, 17, 20, effective level 18 gives XP level 2, and anything below 17 gives 1.
int CharacterBaseData::GetXPLevelForEffectiveLevel(int effectiveLevel) const {
    const TemplateData* values = GetStat(CharacterStatType::EffectiveLevel);
    const int top = GetMaxLoadedXPLevel();
    int level = 1;
    // Entry `level` is the value of the level above.
    while (level < top && EntryOrLast(values, level) <= static_cast<float>(effectiveLevel)) {
        ++level;
    }
    return level;
}

int CharacterBaseData::GetMinEffectiveLevel() const {
    return TruncateLevel(InternalGetEffectiveLevelForXPLevel(1));
}

int CharacterBaseData::GetCumulativeXPToReachLevel(int xpLevel) const {
    return TruncateToInt(EntryOrLast(cumulativeXPToReachLevel.get(), xpLevel - 1));
}

int CharacterBaseData::GetCumulativeXPToReachEffectiveLevel(int effectiveLevel) const {
    return TruncateToInt(EntryOrLast(cumulativeXPToReachEffectiveLevel.get(), effectiveLevel - 1));
}

int CharacterBaseData::GetCurrentLevelForXPTotal(XPTotal total) const {
    return LevelForXP(Deref(cumulativeXPToReachLevel), total.amount, GetMaxLoadedXPLevel());
}

int CharacterBaseData::GetCurrentEffectiveLevelForXPTotal(XPTotal total) const {
    return LevelForXP(Deref(cumulativeXPToReachEffectiveLevel), total.amount, GetMaxLoadedEffectiveLevel());
}

// Aims at the next step the display curve names. When the manager offers nothing higher, the next
// whole effective level is used, so the result is always above the input.
int CharacterBaseData::GetNextEffectiveLevel(int effectiveLevel) const {
    const int next = DisplayLevelManager::GetNextEffectiveLevelForEffectiveLevel(
        effectiveLevel, GetDisplayLevelCurveIdentifier(), GetIdentifier());
    return next > effectiveLevel ? next : effectiveLevel + 1;
}

int64_t CharacterBaseData::GetXPToNextEffectiveLevel(XPTotal total) const {
    return GetXPToNextEffectiveLevel(GetCurrentEffectiveLevelForXPTotal(total), total);
}

int64_t CharacterBaseData::GetXPToNextEffectiveLevel(int effectiveLevel, XPTotal total) const {
    // At the top there is no further step to pay for, so the answer is 0 rather than a difference
    // against the table's end.
    if (effectiveLevel >= GetMaxLoadedEffectiveLevel()) {
        return 0;
    }
    return GetCumulativeXPToReachEffectiveLevel(GetNextEffectiveLevel(effectiveLevel)) - total.amount;
}

// Entry 0 stays 0 because level 1 is free, and the first element of the input is ignored. Needs of
// 5, 100, 150 with size 4 give 0, 100, 250, 250: a level without an entry adds nothing.
std::vector<float> CharacterBaseData::GenerateCumulativeLevelTable(const std::vector<float>& xpNeededForLevel,
                                                                   int size) {
    std::vector<float> totals(std::max(size, 0));
    for (int level = 1; level < size; ++level) {
        totals[level] = totals[level - 1] + (IsValidIndex(xpNeededForLevel, level) ? xpNeededForLevel[level] : 0);
    }
    return totals;
}

// Spreads the XP between neighbouring XP levels over the effective levels between them. With
// effective levels 2, 4, 8 and cumulative XP 0, 100, 400, level 3 is halfway to 4 and costs 50,
// level 4 costs 100, and level 5 is a quarter of the way to 8 and costs 175. The function needs an
// entry for maxXPLevel in both input tables.
std::vector<float> CharacterBaseData::GenerateCumulativeEffectiveLevelTable(const std::vector<float>& cumulativeXP,
                                                                            const std::vector<float>& effectiveLevels,
                                                                            std::string_view displayCurve,
                                                                            int maxXPLevel) {
    const int first = TruncateLevel(At(effectiveLevels, 0));
    const int last = TruncateToInt(At(effectiveLevels, maxXPLevel - 1));
    // Effective levels up to the starting one cost nothing. Filling them in keeps entry level - 1
    // in line with its level when the loop appends.
    std::vector<float> totals(std::max(first, 0));
    int upper = 1;
    for (int level = first + 1; level <= last; ++level) {
        // Moves on by at most one entry per effective level, which suffices as long as
        // neighbouring XP levels lie at least one effective level apart.
        if (At(effectiveLevels, upper) < static_cast<float>(level)) {
            ++upper;
        }
        const float start = effectiveLevels[upper - 1];
        const float t = (static_cast<float>(level) - start) / (At(effectiveLevels, upper) - start);
        float total = std::ceil(At(cumulativeXP, upper) * t + At(cumulativeXP, upper - 1) * (1 - t));
        // No level may cost less than the one before it.
        if (level > 2 && level - first > 1) {
            const float previousStep = totals[level - 2] - totals[level - 3];
            total = std::max(total, totals[level - 2] + previousStep);
        }
        totals.push_back(total);
    }
    // Flattening comes last because the loop above needs the unflattened steps to compare costs.
    if (const auto* curve = DisplayLevelManager::GetDisplayLevelMapping(displayCurve)) {
        FlattenDisplayLevels(totals, curve->effectiveLevels);
    }
    return totals;
}

int CharacterBaseData::GetDisplayLevelForEffectiveLevel(int effectiveLevel) const {
    return DisplayLevelManager::GetDisplayLevelForEffectiveLevel(effectiveLevel, GetDisplayLevelCurveIdentifier(),
                                                                 GetIdentifier());
}

int CharacterBaseData::GetEffectiveLevelForDisplayLevel(int displayLevel) const {
    return DisplayLevelManager::GetEffectiveLevelForDisplayLevel(displayLevel, GetDisplayLevelCurveIdentifier(),
                                                                 GetIdentifier());
}

// A baseDisplayLevel of 0 means none is set, and the start of the level curve decides instead.
int CharacterBaseData::GetMinDisplayLevel() const {
    return baseDisplayLevel != 0 ? baseDisplayLevel : GetDisplayLevelForEffectiveLevel(GetMinEffectiveLevel());
}

int CharacterBaseData::GetMaxAbilityUpgrades() const {
    return GetNumAbilitySlots() < 3 ? 10 : 13;
}

// The level a character can reach with its ability slots filled, taken from each slot's ability 0.
// Slots of 5, 5 and 3 allow 13, unless the config's maxLevel is lower.
int CharacterBaseData::GetMaxLevel() const {
    int sum = 0;
    for (int slot = 0; slot < GetNumAbilitySlots(); ++slot) {
        sum += GetNthAbilitySlotAbilityMaxUpgradeLevels(slot, 0);
    }
    return std::min(sum, Levels().maxLevel);
}

int CharacterBaseData::GetMaxScaledLevel() const {
    int sum = 0;
    for (int slot = 0; slot < GetNumAbilitySlots(); ++slot) {
        sum += CharacterProgressData::TryConvertAbilityLevelToScaledAbility(
            GetNthAbilitySlotAbilityMaxUpgradeLevels(slot, 0));
    }
    // The config's cap is converted too, so that both sides of the comparison are on the scaled
    // ability scale.
    return std::min(sum, CharacterProgressData::TryConvertAbilityLevelToScaledAbility(Levels().maxLevel));
}

// With a gain per upgrade the cap is computed directly: base 15, gain 5 and 13 upgrades give 80.
// Without one it is derived from GetMaxPossibleEffectiveLevel, which in turn calls this function
// only when there is a gain. Both must keep the same test, or they would call each other
// endlessly.
int CharacterBaseData::GetMaxPossibleDisplayLevel() const {
    if (displayLevelCapGainPerAbilityUpgrade < 1) {
        return GetDisplayLevelForEffectiveLevel(GetMaxPossibleEffectiveLevel());
    }
    return baseDisplayLevel + displayLevelCapGainPerAbilityUpgrade * GetMaxAbilityUpgrades();
}

int CharacterBaseData::GetMaxPossibleEffectiveLevel() const {
    if (displayLevelCapGainPerAbilityUpgrade < 1) {
        return TruncateToInt(InternalGetEffectiveLevelForXPLevel(Levels().maxLevel));
    }
    // The display curve may name an effective level beyond the loaded XP table, hence the limit.
    return std::min(GetMaxLoadedEffectiveLevel(), GetEffectiveLevelForDisplayLevel(GetMaxPossibleDisplayLevel()));
}

// Without a gain per upgrade the ability slots limit the level through GetMaxLevel; with one, the
// possible maximum is used as it is.
int CharacterBaseData::GetMaxEffectiveLevel() const {
    if (displayLevelCapGainPerAbilityUpgrade < 1) {
        return TruncateToInt(InternalGetEffectiveLevelForXPLevel(GetMaxLevel()));
    }
    return GetMaxPossibleEffectiveLevel();
}

int CharacterBaseData::GetMaxEffectiveLevelForAbilityLevelSum(int levelSum, int shownLevelSum) const {
    const int cap = GetMaxPossibleEffectiveLevel();
    if (displayLevelCapGainPerAbilityUpgrade < 1) {
        return TruncateLevel(InternalGetEffectiveLevelForXPLevel(std::min(levelSum, cap)));
    }
    // Each shown ability level raises the display cap: base 15, gain 5 and a shown sum of 4 give
    // display level 35, which is then converted to an effective level.
    return std::min(
        GetEffectiveLevelForDisplayLevel(baseDisplayLevel + shownLevelSum * displayLevelCapGainPerAbilityUpgrade), cap);
}

int CharacterBaseData::GetNumPossibleChampionLevels() const {
    return GameSettingsManager::GetNumPossibleChampionLevels(GetRarityValue());
}

// Champion levels continue the display scale above the normal cap, so a cap of 80 with 5 champion
// levels ends at 85.
int CharacterBaseData::GetMaxPossibleDisplayChampionLevel() const {
    return GetMaxPossibleDisplayLevel() + GetNumPossibleChampionLevels();
}

int CharacterBaseData::GetMaxPossibleEffectiveChampionLevel() const {
    return GetEffectiveLevelForDisplayLevel(GetMaxPossibleDisplayChampionLevel());
}

}  // namespace tsr
