/*
 * Builds the hazard, support and team-up characters that join a battle beside the ordinary
 * fighters, and runs the one ability that a team-up lends to its team. The hazard and team-up
 * loaders write ability levels into a progress record and hand that record to the new character. A
 * team-up's token then stays in charge: its slot decides which ability is available, described and
 * activated. Using that ability marks the character as used and, on the player's side, takes the
 * token away and saves.
 */
#include "battle/characters/special_characters.h"
#include <algorithm>
#include "battle/abilities/ability.h"
#include "battle/board/events/game_board_events.h"
#include "battle/board/teams/team.h"
#include "content/records/team_up_token.h"
#include "heroes/character_manager.h"
#include "heroes/hazard_character_data.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "save/current_player.h"
#include "save/player_data.h"

namespace tsr {

HazardCharacter::HazardCharacter(std::string_view identifier, std::shared_ptr<CharacterProgressData> progress,
                                 Team* team, std::string_view missionId, GameModeGameBoard* board)
    : Character(Kind::Hazard, identifier, std::move(progress), team, missionId, board) {}

std::unique_ptr<HazardCharacter> HazardCharacter::Load(const HazardCharacterData& data, Team* team,
                                                       std::string_view missionId, GameModeGameBoard* board) {
    const std::string& id = data.characterIdentifier;
    // No identifier means that there is no hazard to place, so the caller has to expect null.
    if (id.empty()) {
        return nullptr;
    }
    auto progress = std::make_shared<CharacterProgressData>(id, data.effectiveLevel, false, false, false);
    // The cover level is on the 0 to 5 scale, while progress records hold unscaled levels: by the
    // tables in CharacterProgressData, 3 stands for 10 and 5 for 20.
    const int level =
        CharacterProgressData::TryConvertScaledAbilityLevelToNonScaledAbilityLevel(data.abilityCoverLevel);
    const int slots = Deref(CharacterManager::GetCharacter(id)).GetNumAbilitySlots();
    // Only slot 0 gets the level. With three slots and a converted level of 10 the record ends up
    // as 10, 0, 0.
    for (int slot = 0; slot < slots; ++slot) {
        progress->SetAbilitySlotUpgradeLevel(slot, slot == 0 ? level : 0);
    }
    return std::make_unique<HazardCharacter>(id, std::move(progress), team, missionId, board);
}

SupportCharacter::SupportCharacter(std::string_view identifier, std::shared_ptr<SupportProgressData> progress,
                                   Team* team, std::string_view missionId, GameModeGameBoard* board)
    : Character(Kind::Support, identifier, std::move(progress), team, missionId, board) {}

std::unique_ptr<SupportCharacter> SupportCharacter::Load(std::string_view identifier,
                                                         std::shared_ptr<SupportProgressData> progress, Team* team,
                                                         std::string_view missionId, GameModeGameBoard* board) {
    // The support's record is used as it comes, with no ability levels written to it. An empty
    // identifier gives null.
    return identifier.empty()
               ? nullptr
               : std::make_unique<SupportCharacter>(identifier, std::move(progress), team, missionId, board);
}

TeamUpCharacter::TeamUpCharacter(std::shared_ptr<TeamUpToken> token, std::string_view identifier,
                                 std::shared_ptr<CharacterProgressData> progress, Team* team,
                                 std::string_view missionId, GameModeGameBoard* board)
    : Character(Kind::TeamUp, identifier, std::move(progress), team, missionId, board),
      owningTeamUpToken(std::move(token)) {}

std::unique_ptr<TeamUpCharacter> TeamUpCharacter::Load(std::shared_ptr<TeamUpToken> token,
                                                       std::shared_ptr<CharacterProgressData> progress, Team* team,
                                                       std::string_view missionId, GameModeGameBoard* board) {
    if (Deref(token).characterID.empty()) {
        return nullptr;
    }
    const CharacterBaseData& definition = Deref(CharacterManager::GetCharacter(token->characterID));
    for (int slot = 0; slot < definition.GetNumAbilitySlots(); ++slot) {
        // The token's slot takes the token's level and the others take their maximum. With
        // abilitySlot 1 and abilityLevel 3, slot 1 gets 3 whatever its maximum is.
        const int level = slot == token->abilitySlot ? token->abilityLevel
                                                     : definition.GetNthAbilitySlotAbilityMaxUpgradeLevels(slot, 0);
        Deref(progress).SetAbilitySlotUpgradeLevel(slot, level);
    }
    // The token is copied because the loop below still reads it. The progress record is moved, so
    // its levels have to be set before this point.
    auto teamUp =
        std::make_unique<TeamUpCharacter>(token, token->characterID, std::move(progress), team, missionId, board);
    // This can only narrow what is available: an ability outside the token's slot is switched off,
    // and one that was unavailable already stays so.
    for (Ability* ability : teamUp->GetAllAbilities()) {
        teamUp->SetAbilityAvailable(*ability,
                                    ability->IsAvailable() && ability->ownerCharAbilitySlot == token->abilitySlot);
    }
    return teamUp;
}

// One ordinary member whose status allows it is enough. Team-ups and hazards don't count, so a
// team with nobody else gets false, as does an empty one.
bool TeamUpCharacter::CanTeamActivateAbilites() const {
    return std::ranges::any_of(Deref(GetTeam()).characters, [](const Character* member) {
        return !member->IsTeamUpCharacter() && !member->IsHazardCharacter() &&
               member->CanActivateAbilitiesThroughStatus();
    });
}

void TeamUpCharacter::NotifyAbilityActivated(int) {
    used = true;
    // An enemy's token may equal one of the player's, who must not pay for it.
    if (PlayerData* player = IsAICharacter() ? nullptr : CurrentPlayerOrNull()) {
        // The token is removed before the save, so that the saved data no longer holds it.
        player->RemoveTeamUp(owningTeamUpToken);
        player->SaveToSaveGame();
    }
}

// The status check still applies here. The slot argument is ignored, because the token alone
// decides which ability is tried.
ActivationResult TeamUpCharacter::DebugActivateAbilityBypassCharge(int, const PlayerInputData* input,
                                                                   GameModeGameBoard* board) {
    if (!CanActivateAbilities()) {
        return AbilityActivationResult::CantActivate;
    }
    return Deref(GetAbility()).TryActivate(input, board, std::make_shared<GameBoardEventAbilityTriggered>());
}

Ability* TeamUpCharacter::GetAbility() const {
    return Character::GetAbility(Deref(owningTeamUpToken).abilitySlot);
}

std::string TeamUpCharacter::GetAbilityLocName() const {
    return Deref(GetAbility()).GetLocName();
}

std::string TeamUpCharacter::GetAbilityLocDesc(GameModeGameBoard* board) const {
    return Deref(GetAbility()).GetLocDescription(board);
}

ActivationType TeamUpCharacter::GetAbilityActivationType() const {
    return Deref(GetAbility()).GetActivationType();
}

ColorType TeamUpCharacter::GetAbilityOriginalColor() const {
    return Deref(GetAbility()).GetColorType();
}

}  // namespace tsr
