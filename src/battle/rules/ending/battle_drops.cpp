/*
 * Settles what a battle drops for the player besides comics: at most one team-up, or boosts from a
 * drop table. Both methods run on the player's record and leave what there is to show of the drop
 * in the shared GameStateData. The boost draw answers whether it gave anything, so that a caller
 * can turn to the team-up draw when it did not. A roll may be fixed beforehand to decide the next
 * team-up draw.
 */
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/characters/character.h"
#include "battle/rules/ending/team_up_drops.h"
#include "content/boosts/game_boost_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/kelm_feature.h"
#include "content/records/team_up_token.h"
#include "core/random/random_picks.h"
#include "engine/base/checked.h"
#include "heroes/character_base_data.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/mission.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr {

// The drops after a battle read the battle's fighters and the mission fought, and so stand with the battle's end rather
// than with the team-ups and boosts that the player's record keeps.
namespace {

// Emptied by the next team-up draw, whether or not a team-up comes of it.
std::optional<float> fixedNextTeamUpDropRoll;

}  // namespace

void FixNextTeamUpDropRoll(float roll) {
    fixedNextTeamUpDropRoll = roll;
}

void PlayerData::AwardTeamUps(const std::vector<Character*>& characters) {
    // Drawn even when a fixed roll takes its place, so that the rules' random sequence moves on by
    // one step either way.
    float roll = Random::Rules().Value();
    if (fixedNextTeamUpDropRoll) {
        roll = *std::exchange(fixedNextTeamUpDropRoll, std::nullopt);
    }
    // Only a roll below the rate drops: at a rate of 0.25, a roll of 0.2 goes on and one of 0.25
    // stops here.
    if (!IsFeatureUnlocked(KelmFeature::TeamUps) || GameSettingsManager::settings().teamUpRandomDropRate <= roll) {
        return;
    }
    // Holds one entry for each eligible ability rather than for each character, so a character
    // with three such abilities is in the draw three times. One without a progress record is left
    // out.
    std::vector<std::pair<const CharacterProgressData*, int>> candidates;
    for (const Character* character : characters) {
        const CharacterProgressData* progress = character->GetCharacterProgressData();
        for (int slot = 0; progress && slot < progress->GetNumAbilities(); ++slot) {
            if (Deref(progress->BaseCharacterData()).IsNthAbilitySlotTeamUpEligible(slot) &&
                progress->IsAbilityPresent(slot)) {
                candidates.emplace_back(progress, slot);
            }
        }
    }
    if (candidates.empty()) {
        return;
    }
    GameStateData& state = *GameStateData::Inst();
    // Asked after the roll and the candidates, so that the flag is raised only when a team-up was
    // due and found no room.
    if (!HaveSpaceForMoreTeamUps()) {
        state.battleEndSPTeamUpsFull = true;
        return;
    }

    const auto [progress, slot] = ListExtension::GetRandom(candidates);
    const CharacterBaseData& definition = *progress->BaseCharacterData();
    const bool isChampion = progress->IsChampionStatusUnlocked();
    const int level = GetScaledUpTeamUpLevel(
        progress->GetCurrentEffectiveLevel(), definition.GetMinEffectiveLevel(),
        isChampion ? definition.GetMaxPossibleEffectiveChampionLevel() : definition.GetMaxEffectiveLevel());
    const auto token = std::make_shared<TeamUpToken>(definition.GetIdentifier(), slot, level,
                                                     progress->GetAbilitySlotUpgradeLevel(slot), "", "", isChampion);
    if (AddTeamUp(token)) {
        state.battleEndSPTeamUpAwardedToken = token;
    }
}

bool PlayerData::AwardBoosts(const Mission& mission) {
    GameStateData& state = *GameStateData::Inst();
    const std::array shown = {&state.battleEndSPBoostAwarded0, &state.battleEndSPBoostAwarded1,
                              &state.battleEndSPBoostAwarded2};
    // Emptied before the unlock check, or a player without boosts would keep the ids of an earlier
    // battle.
    for (std::string* id : shown) {
        id->clear();
    }
    if (!IsFeatureUnlocked(KelmFeature::Boosts)) {
        return false;
    }
    // Until the player has seen a boost, the initial table replaces the mission's own, provided
    // that one is named.
    const std::string& initialTable = GameBoostManager::GetInitialBoostDropTableIdentifier();
    const std::vector<HString> dropped = GameBoostManager::GetDroppedBoosts(
        HasSeenAnyBoost() || initialTable.empty() ? mission.GetBoostDropTableID() : initialTable);
    // Every drop is added, but only the first three have a place to be shown: of five boosts, the
    // last two are granted without being listed.
    for (int i = 0; i < Count(dropped); ++i) {
        AddBoosts(dropped[i].ToString(), 1);
        if (i < Count(shown)) {
            *shown[i] = dropped[i].ToString();
        }
    }
    return !dropped.empty();
}

}  // namespace tsr
