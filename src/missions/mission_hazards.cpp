/*
 * Collects the hazards a mission itself brings to a battle, along with its restricted tiles and
 * the tips for a lost match. GetAllNonPlayerHazards runs the collecting steps in a fixed order,
 * and each appends to the caller's list without clearing it. Most of these hazards share one
 * level, the average of the enemies' levels. Win conditions and rule modifiers are looked up by
 * identifier, and those not found are skipped.
 */
#include <algorithm>
#include <climits>
#include <stdexcept>
#include "alliance/ava_battle.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/boosts/game_boost_manager.h"
#include "content/dynamic_content.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/battle_type.h"
#include "content/records/comic_pack_records.h"
#include "content/records/rule_modifier.h"
#include "content/records/win_condition.h"
#include "content/services/puzzle_mode_manager.h"
#include "core/json/texture_converters.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/base/checked.h"
#include "engine/base/math.h"
#include "engine/reflect/describe.h"
#include "engine/scene/random.h"
#include "heroes/catalogue/character_manager_data.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/hazard_character_data.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/player_mission_data.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
#include "missions/map_dialog.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "missions/mission_task.h"
#include "missions/pvp_battle.h"
#include "missions/team_up_manager.h"
#include "net/game_client.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

// A mission's hazards: what its heroes, foes, win condition and rules bring to a battle, and what it restricts.
namespace tsr {

int Mission::GetAverageEnemyEffectiveLevel() const {
    // An average needs at least one enemy, so an empty list counts as level 1 instead of dividing
    // by zero.
    if (modifiedEnemyLevels.empty()) {
        return 1;
    }
    int sum = 0;
    for (const int level : modifiedEnemyLevels) {
        sum += level;
    }
    // Missions round half to even: 10.5 is 10, 11.5 is 12.
    return RoundHalfEvenToInt(static_cast<float>(sum) / static_cast<float>(modifiedEnemyLevels.size()));
}

void Mission::GetAllNonPlayerHazards(std::vector<HazardCharacterData>& hazards) const {
    // Added before the enemy lists are checked, so this hazard is present even when the function
    // returns early. It has a level of 1, not the average.
    if (avaData) {
        hazards.push_back(HazardCharacterData{avaData->BuffId, 1});
    }
    // The enemies must match the data they are fought with: the opponent's characters in a pvp
    // battle that has its data, the adjusted levels otherwise. If the counts differ, as they can
    // before levels have been set for the current enemies, no further hazards are added.
    const size_t expected = pvp && pvpData ? pvpData->enemyCharData.size() : modifiedEnemyLevels.size();
    if (runtimeEnemies.empty() || runtimeEnemies.size() != expected) {
        return;
    }
    const int average = GetAverageEnemyEffectiveLevel();
    GetEnemyHazards(hazards, average);
    GetWinConditionHazard(hazards, average);
    GetRuleModifierHazards(hazards, average);
}

// Turns the mission's identifiers into text for the overload below, which needs no mission and
// takes any list of identifiers.
void Mission::GetEnemyHazards(std::vector<HazardCharacterData>& hazards, int averageLevel) const {
    std::vector<std::string> ids;
    for (const HString id : enemyHazards) {
        ids.push_back(id.ToString());
    }
    GetEnemyHazards(hazards, ids, averageLevel);
}

void Mission::GetEnemyHazards(std::vector<HazardCharacterData>& hazards, const std::vector<std::string>& ids,
                              int effectiveLevel) {
    for (const std::string& id : ids) {
        hazards.push_back(HazardCharacterData{id, effectiveLevel});
    }
}

void Mission::GetWinConditionHazard(std::vector<HazardCharacterData>& hazards, int averageLevel) const {
    WinCondition* condition = PuzzleModeManager::GetWinCondition(winCondition.identifier.ToString());
    if (!condition) {
        return;
    }
    HazardCharacterData hazard{condition->GetHazardBehaviorContainerID(), averageLevel};
    hazard.abilityCoverLevel = winCondition.abilityCoverLevel;
    // The hazard carries the condition it came from, and its cover level comes from the mission's
    // entry, not from the condition.
    hazard.winCondition = condition;
    hazards.push_back(hazard);
    // The health increase is a second, separate hazard. It is added only when both tests hold, and
    // carries neither the condition nor its cover level.
    if (condition->IsPlayerDefeatedIfEnemiesDowned() &&
        condition->ShouldApplyHealthIncreaseIfPlayerDefeatedWhenEnemiesDowned()) {
        hazards.push_back(
            HazardCharacterData{PuzzleModeManager::GetSpecialRuleModifierHealthIncreaseID(), averageLevel});
    }
}

// Each known modifier adds its own hazard in list order, so a modifier listed twice adds two.
void Mission::GetRuleModifierHazards(std::vector<HazardCharacterData>& hazards, int averageLevel) const {
    for (const PuzzleModeIdentifierAndAbilityLevel& entry : ruleModifiers) {
        if (RuleModifier* modifier = PuzzleModeManager::GetRuleModifier(entry.identifier.ToString())) {
            HazardCharacterData hazard{modifier->behaviorContainerID, averageLevel};
            hazard.abilityCoverLevel = entry.abilityCoverLevel;
            hazard.ruleModifier = modifier;
            hazards.push_back(hazard);
        }
    }
}

bool Mission::IsPuzzleModeMission() const {
    // Checks just that identifiers are set, without looking them up. A mission can therefore count
    // as a puzzle even if no hazard is found for its condition or modifiers.
    return !winCondition.identifier.IsEmpty() || !ruleModifiers.empty();
}

std::vector<TileType> Mission::GetRestrictedTiles() const {
    // Starts from a copy, so the mission's own list stays unchanged. A modifier's tile is added
    // only if it is new: own tiles A and B with a modifier restricting B and C give A, B and C.
    std::vector<TileType> tiles = restrictedTiles;
    for (const PuzzleModeIdentifierAndAbilityLevel& entry : ruleModifiers) {
        if (const RuleModifier* modifier = PuzzleModeManager::GetRuleModifier(entry.identifier.ToString())) {
            for (const TileType tile : modifier->restrictedTiles) {
                if (std::ranges::find(tiles, tile) == tiles.end()) {
                    tiles.push_back(tile);
                }
            }
        }
    }
    return tiles;
}

auto Mission::GetPostMatchLostTipIdentifier() const -> std::vector<MatchLostTipPotentialID> {
    // The mission's own tip comes first and has no ability levels. Each enemy with a tip follows
    // in battle order, and two enemies with the same tip give two entries, since their ability
    // levels may differ.
    std::vector<MatchLostTipPotentialID> tips;
    if (!matchLostTipIdentifier.IsEmpty()) {
        tips.push_back({matchLostTipIdentifier, {}});
    }
    // Enemies and ability levels are paired by index, so the loop stops at the end of the shorter
    // list.
    for (size_t i = 0; i < runtimeEnemies.size() && i < runtimeAggregateEnemyAbilityLevels.size(); ++i) {
        const CharacterBaseData* enemy = CharacterManager::TryGetData(runtimeEnemies[i]);
        if (enemy && !enemy->GetEnemyMatchLostTipIdentifier().empty()) {
            tips.push_back({HString::Create(enemy->GetEnemyMatchLostTipIdentifier()),
                            runtimeAggregateEnemyAbilityLevels[i].abilityLevels});
        }
    }
    return tips;
}

}  // namespace tsr
