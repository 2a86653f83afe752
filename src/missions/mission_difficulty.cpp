/*
 * Sets enemy levels and ability levels from the player's wins and chapter rating. Static
 * difficulty moves the current levels by a step in display levels for each win gained since the
 * last adjustment. Otherwise the rating becomes a target sum of levels, which is spread over the
 * enemies in proportion to their initial levels and then trimmed to fit. Both ways end by deriving
 * ability levels from each enemy's level. AdjustDifficulty stores the results together with the
 * win count they stand for, and the next static adjustment starts from there.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "content/game_settings/game_settings_manager.h"
#include "content/progression/display_level_manager.h"
#include "engine/base/math.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/chapter.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

namespace {

// Missions turn a float that is not finite into the smallest integer.
int MissionCeil(float value) {
    return std::isfinite(value) ? CeilToInt(value) : INT_MIN;
}

int MissionRound(float value) {
    return std::isfinite(value) ? RoundHalfEvenToInt(value) : INT_MIN;
}

// Upgrades are counted and handed out on the scaled range, and the results are converted back at
// the end.
int ScaledLevel(int level) {
    return CharacterProgressData::TryConvertAbilityLevelToScaledAbility(level);
}

int UnscaledLevel(int level) {
    return CharacterProgressData::TryConvertScaledAbilityLevelToNonScaledAbilityLevel(level);
}

}  // namespace

int Mission::GetDifficultyIncreasePerWin(const Chapter* owner) const {
    // The override counts even when it is 0, which turns the increase off for this mission
    // whatever its chapter says.
    if (useDifficultyIncreasePerWinMissionOverride) {
        return difficultyIncreasePerWinMissionOverride;
    }
    return owner ? owner->difficultyIncreasePerWin : 0;
}

void Mission::AdjustDifficulty() {
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    // Without a loaded player the mission is adjusted as for no wins.
    const int wins = std::min(difficultyAdjustWinCap, player ? player->GetMissionWins(identifier.ToString()) : 0);
    // The lists are the mission's own, so the work below reads and writes the same entries.
    std::vector<int> levels = modifiedEnemyLevels;
    std::vector<MissionAbilityLevelEntry> abilities = runtimeAggregateEnemyAbilityLevels;
    // Works on copies because the calls below still read the members as they were before this
    // adjustment.
    GetDifficultyAdjustedEffectiveLevels(wins, levels, abilities);
    modifiedEnemyLevels = std::move(levels);
    runtimeAggregateEnemyAbilityLevels = std::move(abilities);
    // Must come after the calculation, which takes the old value as its starting point. Setting it
    // earlier would make the difference 0 and leave static levels unchanged.
    winsAdjustedFor = wins;
}

void Mission::GetDifficultyAdjustedEffectiveLevels(int wins, std::vector<int>& levels,
                                                   std::vector<MissionAbilityLevelEntry>& abilityLevels) {
    // Enemies without an entry yet start at level 0 with no abilities. Without a chapter, and
    // outside static difficulty, the lists go back with just this change of size.
    levels.resize(runtimeEnemies.size(), 0);
    abilityLevels.resize(runtimeEnemies.size());
    if (IsUsingStaticDifficulty()) {
        GetStaticDifficultyAdjustedEffectiveLevels(wins, levels, abilityLevels);
        return;
    }
    const Chapter* owner = GetChapter();
    if (!owner) {
        return;
    }
    FillEnemyLevelsAndAbilityLevelsForRating(*owner, GetMissionRating(owner, wins), levels, abilityLevels);
}

void Mission::GetStaticDifficultyAdjustedEffectiveLevels(int wins, std::vector<int>& levels,
                                                         std::vector<MissionAbilityLevelEntry>& abilityLevels) {
    const int capped = std::min(wins, difficultyAdjustWinCap);
    // Only the wins not yet counted matter. If the levels stand for 2 wins and there are now 5
    // under a cap of 10, the difference is 3; with 2 display levels per win the step is 6. Fewer
    // wins than before give a negative step.
    const int difference = capped - winsAdjustedFor;
    if (difference == 0) {
        levels = modifiedEnemyLevels;
        abilityLevels = runtimeAggregateEnemyAbilityLevels;
        abilityLevels.resize(levels.size());
        return;
    }
    const int step = displayLevelIncreasePerWin * difference;
    for (size_t i = 0; i < levels.size() && i < runtimeEnemies.size(); ++i) {
        const CharacterBaseData* enemy = CharacterManager::TryGetData(runtimeEnemies[i]);
        if (!enemy || i >= modifiedEnemyLevels.size()) {
            continue;
        }
        // The step is added in display levels, so the level is converted there and back. The floor
        // of 1 keeps a negative step from going below the first display level.
        const int display = enemy->GetDisplayLevelForEffectiveLevel(modifiedEnemyLevels[i]) + step;
        levels[i] = enemy->GetEffectiveLevelForDisplayLevel(std::max(display, 1));
        GetEnemyAbilityLevelsForEffectiveLevel(*enemy, static_cast<int>(i), levels[i], abilityLevels[i]);
    }
}

int Mission::GetMissionRating(const Chapter* owner, int wins) const {
    if (!owner) {
        return 0;
    }
    // A mission that cannot be repeated is rated as if it had no wins.
    const int w = repeatable ? wins : 0;
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    const int r0 = player ? player->GetPveChapterRating(owner->identifier.ToString()) : 0;
    int r1 = r0 + difficultyAdjustOffset;
    // A negative offset stops at 0: a chapter rating of 300 with an offset of -500 gives 0, not
    // -200.
    if (difficultyAdjustOffset <= 0 && r0 <= -difficultyAdjustOffset) {
        r1 = 0;
    }
    // The discount is a share of the chapter rating, taken from the offset rating. With a rating
    // of 1000, an offset of 200 and a factor of 0.25, 1200 loses 250 and leaves 950. A discount as
    // large as the offset rating leaves 0.
    const float discount = owner->highLevelRosterDifficultyDiscountFactor * static_cast<float>(r0);
    int r2 = discount < 0 || discount < static_cast<float>(r1) ? r1 - TruncateToInt(discount) : 0;
    // A bound below 1 means there is none. The upper bound is applied last, so it wins if the two
    // conflict.
    if (difficultyAdjustRatingMin >= 1) {
        r2 = std::max(difficultyAdjustRatingMin, r2);
    }
    if (difficultyAdjustRatingMax >= 1) {
        r2 = std::min(difficultyAdjustRatingMax, r2);
    }
    const int perWin = GetDifficultyIncreasePerWin(owner);
    // Without a cap the rating climbs by a step for every win. Worked out as (w - cap) with the largest cap, the
    // product wrapped for odd steps and dropped the rating to nothing.
    const int t = difficultyAdjustWinCap == INT_MAX
                      ? perWin * (w + 1)
                      : perWin * (std::min(w, difficultyAdjustWinCap) - difficultyAdjustWinCap);
    return t <= 0 && r2 <= -t ? 0 : r2 + t;
}

int Mission::GetLevelSumForRating(int rating) {
    // The sum grows exponentially with the rating: 800 gives a power of 1 and a sum of 60, and 950
    // gives one factor of 1.183216 and a sum of 73.
    const float exponent = static_cast<float>(rating - 800) / 150.0f;
    const auto power = static_cast<float>(std::pow(static_cast<double>(1.183216f), static_cast<double>(exponent)));
    const float x = (power * 7.2f - 1.2f) * 10.0f;
    // This is the first float above the range of int, so the limit has to be tested before the
    // conversion.
    if (x >= 2147483648.0f) {
        return INT_MAX;
    }
    if (x <= 0) {
        return 0;
    }
    return MissionRound(x);
}

void Mission::FillEnemyLevelsAndAbilityLevelsForRating(const Chapter& owner, int rating, std::vector<int>& levels,
                                                       std::vector<MissionAbilityLevelEntry>& abilityLevels) {
    GetEnemyLevelsFromTargetSum(GetLevelSumForRating(rating), levels, owner.allowDownleveling);
    abilityLevels.resize(levels.size());
    for (size_t i = 0; i < runtimeEnemies.size() && i < levels.size(); ++i) {
        const CharacterBaseData* enemy = CharacterManager::TryGetData(runtimeEnemies[i]);
        if (!enemy) {
            continue;
        }
        // Abilities are derived from the level before it goes through the display curve. The steps
        // after this may still change the level itself, since it becomes the effective level that
        // belongs to its display level.
        GetEnemyAbilityLevelsForEffectiveLevel(*enemy, static_cast<int>(i), levels[i], abilityLevels[i]);
        const std::string& curve = enemy->GetDisplayLevelCurveIdentifier();
        const int display =
            DisplayLevelManager::GetDisplayLevelForEffectiveLevel(levels[i], curve, identifier.ToString());
        levels[i] = DisplayLevelManager::GetEffectiveLevelForDisplayLevel(display, curve, identifier.ToString());
    }
}

int Mission::ClampTargetLevelSumAndMakeLevels(int target, std::vector<DifficultyScalingEnemyLevel>& list,
                                              bool allowDownleveling) const {
    // Appends one entry for each enemy, so `list` must come in empty to stay in step with the
    // enemies. The returned target lies within what the enemies can reach together, which lets the
    // spreading and trimming end on a reachable sum.
    int sumMin = 0;
    int sumMax = 0;
    for (size_t i = 0; i < runtimeEnemies.size(); ++i) {
        DifficultyScalingEnemyLevel entry;
        entry.level = i < initialEnemyLevels.size() ? initialEnemyLevels[i] : 0;
        if (const CharacterBaseData* enemy = CharacterManager::TryGetData(runtimeEnemies[i])) {
            entry.levelMin = allowDownleveling ? 1 : enemy->GetMinEffectiveLevel();
            entry.levelMax = enemy->GetMaxLoadedEffectiveLevel();
        }
        sumMin += entry.levelMin;
        sumMax += entry.levelMax;
        list.push_back(entry);
    }
    return target < sumMin ? sumMin : std::min(target, sumMax);
}

void Mission::GetEnemyLevelsFromTargetSum(int target, std::vector<int>& levels, bool allowDownleveling) const {
    std::vector<DifficultyScalingEnemyLevel> list;
    target = ClampTargetLevelSumAndMakeLevels(target, list, allowDownleveling);
    int sum = 0;
    for (const DifficultyScalingEnemyLevel& entry : list) {
        sum += entry.level;
    }
    if (!list.empty()) {
        int remaining = target;
        bool anyUncapped = true;
        // Each pass scales the uncapped enemies towards what is left of the target. With levels 10
        // and 20, a target of 60 and a maximum of 15 for the first, pass one gives 15 and 40. The
        // first is then capped, 45 remain for the second, and pass two scales it by 45/40 to 45.
        for (size_t pass = 0; pass < list.size() && sum < remaining && anyUncapped; ++pass) {
            const float scale = static_cast<float>(remaining) / static_cast<float>(sum);
            int nextSum = 0;
            anyUncapped = false;
            for (DifficultyScalingEnemyLevel& entry : list) {
                if (entry.capped) {
                    continue;
                }
                // std::clamp is undefined when its lower bound is above its upper one, so this has
                // to be ruled out first.
                if (entry.levelMin > entry.levelMax) {
                    throw std::invalid_argument("An enemy's lowest level is above its highest");
                }
                // If all levels start at 0 the scale is infinite and its product with 0 is not a
                // number. MissionCeil turns that into INT_MIN, and the clamp lifts it to the
                // enemy's lowest level.
                const int level =
                    std::clamp(MissionCeil(scale * static_cast<float>(entry.level)), entry.levelMin, entry.levelMax);
                entry.level = level;
                if (level >= entry.levelMax) {
                    entry.capped = true;
                    remaining -= level;
                } else {
                    nextSum += level;
                    anyUncapped = true;
                }
            }
            sum = nextSum;
        }
    }
    // Trimming takes one level from each enemy in turn, from the first, until the sum fits.
    sum = 0;
    for (const DifficultyScalingEnemyLevel& entry : list) {
        sum += entry.level;
    }
    // Rounding up can overshoot: three enemies at 10 with a target of 31 become 11 each, and
    // trimming leaves 10, 10 and 11. A round that lowers nobody ends the loop, as all are then at
    // their lowest.
    while (sum > target) {
        bool lowered = false;
        for (DifficultyScalingEnemyLevel& entry : list) {
            if (sum <= target) {
                break;
            }
            if (entry.level > entry.levelMin) {
                --entry.level;
                --sum;
                lowered = true;
            }
        }
        if (!lowered) {
            break;
        }
    }
    levels.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        levels[i] = std::max(1, list[i].level);
    }
}

void Mission::GetEnemyAbilityLevelsForEffectiveLevel(const CharacterBaseData& enemy, int index, int level,
                                                     MissionAbilityLevelEntry& out) const {
    if (index < 0 || static_cast<size_t>(index) >= runtimeAggregateEnemyAbilityLevels.size()) {
        return;
    }
    // A copy: `out` may be the very entry read here.
    const std::vector<int> stored = runtimeAggregateEnemyAbilityLevels[static_cast<size_t>(index)].abilityLevels;
    out.abilityLevels.resize(stored.size());
    // Supplied levels stay as the caller passed them; only the number of slots is matched.
    if (useSuppliedAbilityLevels) {
        return;
    }
    std::vector<int> slots;
    std::vector<int> caps;
    int floorSum = 0;
    int ceilingSum = 0;
    for (int slot = 0; slot < Count(stored); ++slot) {
        const int value = stored[static_cast<size_t>(slot)];
        // A slot below 1 gets no upgrades. It still needs an entry in `caps`, which is indexed by
        // slot, while `slots` lists just those that can be raised.
        if (value < 1) {
            caps.push_back(0);
            out.abilityLevels[static_cast<size_t>(slot)] = 0;
            continue;
        }
        const int scaled = ScaledLevel(value);
        slots.push_back(slot);
        const int maximum = slot < enemy.GetNumAbilityEntries()
                                ? ScaledLevel(enemy.GetNthAbilitySlotAbilityMaxUpgradeLevels(slot, 0))
                                : 0;
        caps.push_back(std::max(scaled, maximum));
        floorSum += scaled;
        ceilingSum += std::max(scaled, maximum);
        out.abilityLevels[static_cast<size_t>(slot)] = scaled;
    }
    // The enemy's total limit can fall below the levels already held. The clamp below therefore
    // uses the larger of the two as its upper bound, and nothing is handed out in that case.
    ceilingSum = std::min(ceilingSum, enemy.GetMaxAbilityUpgrades());
    const GameSettingsData& settings = GameSettingsManager::settings();
    const int star = enemy.GetRarityValue();
    const int low = settings.GetLevelToMinAbilities(star);
    // At least 1, so that equal settings do not lead to a division by zero. With bounds of 100 and
    // 200, level 199 still gives 0 and level 200 gives 1.
    const int range = std::max(settings.GetLevelToMaxAbilities(star) - low, 1);
    // All the upgrades or none: the step is whole.
    const int fraction = (level - low) / range >= 1 ? 1 : 0;
    const int target =
        std::clamp(MissionRound(static_cast<float>(ceilingSum * fraction)), floorSum, std::max(floorSum, ceilingSum));
    int toHandOut = target - floorSum;
    size_t cursor = 0;
    // Upgrades go round the slots one at a time: levels 1, 1 and 1 with four to hand out and room
    // in each become 3, 2 and 2.
    while (toHandOut > 0 && !slots.empty()) {
        const auto slot = static_cast<size_t>(slots[cursor]);
        if (out.abilityLevels[slot] < caps[slot]) {
            ++out.abilityLevels[slot];
            cursor = (cursor + 1) % slots.size();
        }
        // A step that meets a full slot is spent, and the cursor stays on it.
        --toHandOut;
    }
    for (int& value : out.abilityLevels) {
        value = UnscaledLevel(value);
    }
}

}  // namespace tsr
