#include <memory>
#include <utility>
#include <vector>

#include "battle/characters/character.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/kelm_feature.h"
#include "core/random/random_picks.h"
#include "engine/base/checked.h"
#include "heroes/character_base_data.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/team_up_token.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr {

// The random team-up drop after a battle reads the battle's fighters, and so stands with the battle's end rather than
// with the team-ups that the player's record keeps.
void PlayerData::AwardTeamUps(const std::vector<Character*>& characters) {
    const float roll = Random::Rules().Value();
    if (!IsFeatureUnlocked(KelmFeature::TeamUps) || GameSettingsManager::settings().teamUpRandomDropRate <= roll) {
        return;
    }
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

}  // namespace tsr
