/*
 * Takes characters into the battle and out of its line-ups: regular fighters, supports, team-ups
 * and hazards. Each newcomer goes through Adopt, which stores it for good and gives it an absolute
 * index, and then into the list for its kind and side. Removal touches the line-up and the Team
 * but not the stored object, so pointers and absolute indexes held elsewhere stay usable. The code
 * that loads team-ups and hazards also sets their slots and player input, and the Mission methods
 * at the end turn hazard ids into placements with a level.
 */
#include "alliance/ava_battle.h"
#include "battle/board/events/player_input.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/characters/special_characters.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/game_mode_game_board.h"
#include "comics/comic_manager.h"
#include "content/records/team_up_token.h"
#include "engine/base/sort.h"
#include "heroes/hazard_character_data.h"
#include "heroes/player_team_description.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/mission.h"
#include "save/game_state_data.h"

namespace tsr {
namespace {

constexpr int kMaxTeamUps = 3;

void AppendIdentifiers(const std::vector<TeamUpCharacter*>& teamUps, std::vector<std::string>& identifiers) {
    for (const TeamUpCharacter* teamUp : teamUps) {
        identifiers.push_back(teamUp->GetIdentifier());
    }
}

}  // namespace

// Ownership passes to ownedChars, while list and absoluteChars hold plain pointers. A null
// character changes nothing and comes back as null, so callers can test the result of a failed
// load.
template <class Kind>
Kind* GameModeGameBoard::Adopt(std::unique_ptr<Kind> character, std::vector<Kind*>& list) {
    Kind* joined = character.get();
    if (joined) {
        ownedChars.push_back(std::move(character));
        list.push_back(joined);
        ++lineUpChanges;
        absoluteChars.push_back(joined);
        absoluteCharsDirty = true;
        // The absolute index is the position in absoluteChars: the sixth character to join gets 5.
        // Taking an entry out of that list would make the later indexes wrong.
        joined->SetAbsoluteIndex(Count(absoluteChars) - 1);
    }
    return joined;
}

Character* GameModeGameBoard::AddRegularCharacter(std::unique_ptr<Character> character, int nTeam) {
    // Team 0 is the player's side, and any other number means the enemy's.
    return Adopt(std::move(character), nTeam ? enemyChars : playerChars);
}

// The object stays in ownedChars and absoluteChars, so the caller may go on using the pointer.
// lineUpChanges rises because a line-up is different now.
void GameModeGameBoard::RemoveRegularCharacter(Character* character, int nTeam) {
    if (character) {
        Deref(character->GetTeam()).RemoveCharacter(character);
        std::erase(nTeam ? enemyChars : playerChars, character);
        ++lineUpChanges;
    }
}

SupportCharacter* GameModeGameBoard::AddSupportCharacter(std::unique_ptr<SupportCharacter> character, int nTeam) {
    return Adopt(std::move(character), nTeam ? enemySupportChars : playerSupportChars);
}

void GameModeGameBoard::RemoveSupportCharacter(SupportCharacter* character, int nTeam) {
    if (character) {
        // Ends the link to the supported fighter before the support leaves its team.
        character->SetSupportedCharIndex(-1);
        Deref(character->GetTeam()).RemoveCharacter(character);
        std::erase(nTeam ? enemySupportChars : playerSupportChars, character);
    }
}

TeamUpCharacter* GameModeGameBoard::AddTeamUpCharacter(std::unique_ptr<TeamUpCharacter> character, int nTeam) {
    return Adopt(std::move(character), nTeam ? enemyTeamUpChars : playerTeamUpChars);
}

void GameModeGameBoard::LoadTeamUp(const std::shared_ptr<TeamUpToken>& token, bool isChampion, int nTeam,
                                   const std::string& missionId) {
    auto progress =
        std::make_shared<CharacterProgressData>(token->characterID, token->effectiveLevel, isChampion, false, false);
    // A record that isn't valid ends the load before anything is added to the battle.
    if (!progress->IsValid()) {
        return;
    }
    if (TeamUpCharacter* teamUp =
            AddTeamUpCharacter(TeamUpCharacter::Load(token, progress, GetTeam(nTeam), missionId, this), nTeam)) {
        teamUpCharData.push_back(std::move(progress));
        // Adopt has already put the team-up in the list, so the count less 1 is its own slot.
        teamUp->SetTeamAndCharIndex(nTeam, GetNumTeamUpCharactersInTeam(nTeam) - 1);
        teamUp->SetPlayerInputRequestInterface(std::make_shared<GameBoardPlayerInputRequest>(this));
    }
}

void GameModeGameBoard::SortEnemyTeamUps() {
    // The most expensive team-up comes first, and equal costs keep their order: 5, 9, 5 becomes 9,
    // 5, 5. The slots are then written again so that each matches its place in the list.
    StableSortByDescending(enemyTeamUpChars, [](const TeamUpCharacter* teamUp) { return teamUp->GetAbilityCost(); });
    ++lineUpChanges;
    for (int slot = 0; slot < Count(enemyTeamUpChars); ++slot) {
        enemyTeamUpChars[slot]->SetTeamAndCharIndex(kEnemyTeam, slot);
    }
}

int GameModeGameBoard::GetNumTeamUpCharactersInTeam(int nTeam) const {
    // A team number past the last team gives 0 instead of a lookup.
    return nTeam < GetNumTeams() ? Count(GetTeamUpCharacters(nTeam)) : 0;
}

void GameModeGameBoard::ListPlayerTeamUpCharacterIDs(std::vector<std::string>& vCharacterIDs) const {
    AppendIdentifiers(playerTeamUpChars, vCharacterIDs);
}

void GameModeGameBoard::ListEnemyTeamUpCharacterIDs(std::vector<std::string>& vCharacterIDs) const {
    AppendIdentifiers(enemyTeamUpChars, vCharacterIDs);
}

void GameModeGameBoard::InitializeHazardCharacters(int nTeam, Mission* pMission, Team* pTeam,
                                                   const std::string& sMissionIdentifier) {
    if (!pTeam || !pMission) {
        return;
    }
    const GameStateData& state = Deref(GameStateData::GetInstance());
    std::vector<HazardCharacterData> hazards;
    // Hazards chosen for debugging are added to the mission's own rather than replacing them. On
    // the player's side their level comes from the team's fighters, so pTeam->characters should be
    // filled before this is called.
    if (pTeam->isPlayerControlled) {
        pMission->GetPlayerHazards(hazards, pTeam->characters);
        Mission::GetPlayerHazards(hazards, state.GetDebugPlayerHazardIDs(), pTeam->characters);
    } else {
        pMission->GetAllNonPlayerHazards(hazards);
        Mission::GetEnemyHazards(hazards, state.GetDebugEnemyHazardIDs(), pMission->GetAverageEnemyEffectiveLevel());
    }
    for (const HazardCharacterData& hazard : hazards) {
        AddHazardCharacter(hazard, nTeam, pTeam, sMissionIdentifier);
    }
}

void GameModeGameBoard::AddHazardCharacter(const HazardCharacterData& placement, int nTeam, Team* pTeam,
                                           const std::string& sMissionIdentifier) {
    std::vector<HazardCharacter*>& hazards = nTeam ? enemyHazardChars : playerHazardChars;
    HazardCharacter* hazard = Adopt(HazardCharacter::Load(placement, pTeam, sMissionIdentifier, this), hazards);
    if (!hazard) {
        return;
    }
    hazardCharData.push_back(std::static_pointer_cast<CharacterProgressData>(hazard->GetProgressData()));
    hazard->SetTeamAndCharIndex(nTeam, Count(hazards) - 1);
    hazard->SetPlayerInputRequestInterface(std::make_shared<GameBoardPlayerInputRequest>(this));
    // There is one win condition, so a later hazard that has one replaces it, while rule modifiers
    // add up. A hazard with both counts for its win condition alone.
    if (placement.winCondition) {
        winCondition = {placement.winCondition, hazard};
    } else if (placement.ruleModifier) {
        ruleModifiers.push_back({placement.ruleModifier, hazard});
    }
}

std::vector<std::shared_ptr<ComicCharacter>> GameModeGameBoard::FindFriendlyCharacterComicsOnBoard() const {
    PlayerTeamDescriptionFromGameStateData team;
    team.ReadFromGameStateData();
    // One entry for each slot, with null where the slot holds no comic character, so the position
    // in the result is the slot.
    std::vector<std::shared_ptr<ComicCharacter>> comics(kMaxTeamSize);
    for (int slot = 0; slot < kMaxTeamSize; ++slot) {
        if (team.IsComicCharacterInSlot(slot)) {
            comics[slot] = Deref(ComicManager::GetInstance()).GetCharacterComic(team.GetComicInstanceID(slot));
        }
    }
    return comics;
}

void GameModeGameBoard::DebugAddEnemyTeamUp(const std::string& character, int abilitySlot, int charDisplayLevel,
                                            int abilityLevel) {
    const auto token =
        std::make_shared<TeamUpToken>(character, abilitySlot, charDisplayLevel, abilityLevel, "", "", false);
    // A full side or an unusable token is turned away before loading, so the line-up and the view
    // stay as they were.
    if (Count(enemyTeamUpChars) >= kMaxTeamUps || !token->IsValidTeamUp()) {
        return;
    }
    // Loading gives the team-up the last slot. Sorting then moves it to its place by cost, and the
    // view is reset after that so that it shows the final order.
    LoadTeamUp(token, false, kEnemyTeam, {});
    SortEnemyTeamUps();
    ShowEnemyTeamUps();
}

void GameModeGameBoard::DebugClearEnemyTeamUps() {
    // Empties the line-up alone. The characters remain in ownedChars and absoluteChars, and the
    // absolute indexes don't shift.
    enemyTeamUpChars.clear();
    ++lineUpChanges;
    ShowEnemyTeamUps();
}

void GameModeGameBoard::ShowEnemyTeamUps() {
    UpdateAbilitiesFromBoardState(-1, -1, false);
    UpdateTeamUpAbilitiesUIInfo(kEnemyTeam);
    UI->QueueResetFullTeam(kEnemyTeam);
}

// The forms of a mission's player hazards that read the team's fighters stand with the battle that has them.

void Mission::GetPlayerHazards(std::vector<HazardCharacterData>& hazards,
                               const std::vector<Character*>& characters) const {
    std::vector<std::string> ids;
    for (const HString id : playerHazards) {
        ids.push_back(id.ToString());
    }
    GetPlayerHazards(hazards, ids, characters);
    // With avaData present, its buff joins as one more hazard at level 1, whatever the level of
    // the team.
    if (avaData) {
        hazards.push_back(HazardCharacterData{avaData->BuffId, 1});
    }
}

void Mission::GetPlayerHazards(std::vector<HazardCharacterData>& hazards, const std::vector<std::string>& ids,
                               const std::vector<Character*>& characters) {
    // The average is taken once, so every id in the list gets the same level. New entries are
    // appended to hazards, and those already there are kept.
    const int level = Character::GetAverageEffectiveLevel(characters);
    for (const std::string& id : ids) {
        hazards.push_back(HazardCharacterData{id, level});
    }
}

}  // namespace tsr
