/*
 * Fills and describes the messages that open and close a war attack. The first takes the team's
 * slots in order and turns each filled one into a health entry and a support entry, with loaned
 * and owned characters resolved differently on the way. The second copies the battle's place on
 * the map, stamps the server's time and enters the defenders, leaving the health that remains to
 * be set through its Add methods.
 */
#include "net/war/attack_bodies.h"

#include "alliance/ava_battle.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "engine/reflect/describe.h"
#include "heroes/hero_comics.h"
#include "heroes/player_team_description.h"
#include "heroes/progress/character_progress_data.h"
#include "net/game_client.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {
namespace {

constexpr int kTeamSlots = 3;

// Null for an empty slot.
std::shared_ptr<CharacterProgressData> ProgressInSlot(const PlayerTeamDescriptionFromGameStateData& team, int slot) {
    // A loaned character is not looked up in the player's comics; its progress is made on the spot
    // from the identifier and effective level that the team gives.
    if (team.IsLoanedCharacterInSlot(slot)) {
        return std::make_shared<CharacterProgressData>(team.GetCharIdentifier(slot),
                                                       team.GetCharacterEffectiveLevel(slot), false, false, false);
    }
    const HeroComics& comics = HeroComics::Current();
    const auto comic = comics.GetCharacterComic(team.GetComicInstanceID(slot));
    return comic ? comics.GetCharacterProgressData(*comic) : nullptr;
}

}  // namespace

TSR_TYPE(AttackRequestBody) {
    TSR_FIELD(characters);
    TSR_FIELD(supportIds).Key("support_ids");
    TSR_FIELD(id);
}

TSR_TYPE(ResolveAttackRequestBody) {
    TSR_FIELD(id);
    TSR_FIELD(frontIndex).Key("front_index");
    TSR_FIELD(objectiveId).Key("objective_id");
    TSR_FIELD(resolutionTime).Key("resolution_time");
    TSR_FIELD(defenderHealth).Key("defender_health");
    TSR_FIELD(attackerHealth).Key("attacker_health");
    TSR_FIELD(actionTaken).Key("action_taken");
}

AttackRequestBody::AttackRequestBody(const PlayerTeamDescriptionFromGameStateData& team, std::string_view battleId)
    : id(battleId) {
    const bool supportsCount = GameSettingsManager::settings().GetSupportsEnabledInAvA();
    const std::string& mission = Deref(GameStateData::GetInstance()).gameBoardMission;
    const PlayerData& player = Deref(Deref(PlayerDataLoader::GetInstance()).selectedPlayerData.get());
    for (int slot = 0; slot < kTeamSlots; ++slot) {
        const std::shared_ptr<CharacterProgressData> progress = ProgressInSlot(team, slot);
        if (!progress) {
            continue;
        }
        // A loaned character goes by instance 0, both for its health and for the support lookup
        // below.
        const int64_t instanceID = team.IsLoanedCharacterInSlot(slot) ? 0 : team.GetComicInstanceID(slot);
        const int health =
            progress->GetHealthValuesModifiedByMissionAndSupports(mission, std::to_string(instanceID)).first;
        // Add fails for an identifier already present, and the support is then skipped too, so
        // supportIds[i] belongs to the i-th character. With slots A, empty, A, both lists end with
        // one entry. When supports don't count, an empty string keeps the place.
        if (characters.Add(progress->GetAvAIdentifier(false), health)) {
            supportIds.push_back(supportsCount ? player.GetSupportRGEquippedToCharacter(instanceID) : "");
        }
    }
}

ResolveAttackRequestBody::ResolveAttackRequestBody(const AVABattle& battle, bool actionTaken)
    : id(battle.BattleId),
      frontIndex(battle.FrontId),
      objectiveId(battle.ObjectiveId),
      resolutionTime(GameClient::GetCurrentServerTime().ToString("s") + "Z"),
      actionTaken(actionTaken) {
    // These zeros are a starting value: a later AddDefenderCharacterHealth for the same character
    // overwrites its entry. attackerHealth stays empty until the caller fills it.
    for (const auto& defender : battle.AssignedCharacters) {
        AddDefenderCharacterHealth(Deref(defender.get()).characterID, 0);
    }
}

}  // namespace tsr
