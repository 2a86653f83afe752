/*
 * Answers questions about the running battle without changing it for the player. The static
 * queries can be asked at any time: they test IsValid first and return false, 0 or an empty string
 * when there is no battle, while the const members go straight to their own Rules(). Queries that
 * run the rules' own checks hold a DisplayQuery until they return, so that any random draws made
 * on the way are given back.
 */
#include <algorithm>

#include "battle/abilities/ability.h"
#include "battle/abilities/display_query.h"
#include "battle/abilities/inputs/tile_type_filter.h"
#include "battle/board/events/game_board_events.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/game_mode_game_board.h"

namespace tsr {
namespace {

// A team-up character is paid from the team's Auxiliary points and its colour is not compared
// here, since the caller has sorted that out. For a regular character the slot must hold an
// ability, which the caller tests first.
bool IsReadyToFire(const Team& team, const Character& character, int slot, ColorType color) {
    if (character.IsTeamUpCharacter()) {
        return character.CanActivateAbilitiesThroughStatus() && character.IsAbilityFireableThroughStatus(slot) &&
               team.GetTeamActionPointsForColor(ColorType::Auxiliary) >= character.GetAbilityCost(slot);
    }
    const Ability& ability = *character.GetAbility(slot);
    return (color == ColorType::None || ability.GetColorType() == color) && !ability.IsPassivelyActivated() &&
           character.CanActivateAbility(slot);
}

// Puts the ability through the same checks as a real trigger, with a fresh event in place of one
// from the board. The reasons collected in blockedBy and problems are dropped, as only the yes or
// no counts.
bool WouldHaveAnEffect(GameModeGameBoard& rules, Character& character, Ability& ability) {
    const GameBoardEventPtr event = std::make_shared<GameBoardEventAbilityTriggered>();
    ActivationResult blockedBy;
    ActivationResults problems;
    return ability.EvaluateConditions(&rules, event) &&
           !ability.IsAbilityBlocked(&rules, event, &character, blockedBy) &&
           ability.WillHaveAnEffect(&rules, event, &character, problems);
}

}  // namespace

bool BattleFlow::CanActivateAbility(ColorType color, int requiredCharacterIndex, std::string_view characterId) {
    if (!IsValid()) {
        return false;
    }
    // An ability's check may pick at random, as the ability would: only the screen asks, so the draws go back.
    const DisplayQuery query;
    GameModeGameBoard& rules = Current()->Rules();
    const Team& team = Deref(rules.GetTeam(kPlayerTeam));
    // Walks a copy of the list, so the loop stays valid even if a check changes the team.
    for (Character* character : std::vector(team.characters)) {
        const bool isTeamUp = character->IsTeamUpCharacter();
        // A negative index, an empty id and ColorType::None each switch their filter off. Index 1
        // keeps only the regular character 1; Auxiliary keeps only team-ups, and any other colour
        // only regular characters.
        if ((requiredCharacterIndex >= 0 && (isTeamUp || character->GetCharIndex() != requiredCharacterIndex)) ||
            (!characterId.empty() && character->GetCharacterRecruitmentGroup() != characterId) ||
            (color != ColorType::None && (color == ColorType::Auxiliary) != isTeamUp)) {
            continue;
        }
        for (int slot = 0; slot < character->GetNumAbilities(); ++slot) {
            Ability* ability = character->GetAbility(slot);
            // The null test must stay first, because both helpers use the ability. One usable
            // ability is enough to end the search.
            if (ability && IsReadyToFire(team, *character, slot, color) &&
                WouldHaveAnEffect(rules, *character, *ability)) {
                return true;
            }
        }
    }
    return false;
}

bool BattleFlow::IsTilePresentOnBoard(const std::vector<TileType>& types, const std::vector<TileSubType>& subTypes,
                                      const std::vector<TileFrozenType>& frozenTypes, bool requireAlly,
                                      bool requireEnemy, bool excludeAlly, bool excludeEnemy) {
    if (!IsValid()) {
        return false;
    }
    const DisplayQuery query;
    GameModeGameBoard& rules = Current()->Rules();
    AbilityUtilityTileTypeFilter filter;
    filter.Setup(types, subTypes, frozenTypes, requireAlly, requireEnemy, excludeAlly, excludeEnemy);
    // The filter is given an owner for every tile, and the player's first regular character fills
    // that place, so the team needs at least one.
    Character* owner = At(rules.ListRegularCharacters(kPlayerTeam), 0);
    const GameBoardTileBoard& board = rules.GetBoard();
    return std::ranges::any_of(board.Locations(),
                               [&](TileLocation loc) { return filter.Matches(owner, board.At(loc), &rules, nullptr); });
}

bool BattleFlow::TilesWithDifferentStrongestCharactersExist() {
    if (!IsValid()) {
        return false;
    }
    const DisplayQuery query;
    const auto strongestFor = [](ColorType color) {
        return Current()->Rules().GetStrongestCharacterForColor(kPlayerTeam, color, false);
    };
    // One colour serves as the yardstick, since all are equal only if each equals the first. If
    // Auxiliary gives 0 and some other colour gives 2, the answer is true.
    const int first = strongestFor(ColorType::Auxiliary);
    return std::ranges::any_of(ColorTypeC::kAPColors, [&](ColorType color) { return strongestFor(color) != first; });
}

float BattleFlow::GetLowestEnemyHealthPercent() {
    if (!IsValid()) {
        return 0;
    }
    // Starts at full health, so a team with no members gives 100. Enemies at 0.75 and 0.5 give 50.
    float lowest = 1;
    for (const Character* enemy : Deref(Current()->Rules().GetTeam(kEnemyTeam)).characters) {
        lowest = std::min(lowest, enemy->GetCurrentHealthPercent());
    }
    return 100 * lowest;
}

std::string BattleFlow::GetCurrentMissionID() {
    return IsValid() ? Current()->Rules().missionIdentifier : std::string();
}

Character* BattleFlow::GetCharacter(int team, int character) const {
    return Rules().GetCharacter(team, character);
}

bool BattleFlow::CanCycleActiveCharIndex(TeamType team) const {
    return Rules().CanCycleActiveCharIndex(static_cast<int>(team));
}

int BattleFlow::GetCurrentTeamIndex() const {
    return Rules().curTeam;
}

bool BattleFlow::AnyPossibleMatchesForSwapsOfSize(int size) const {
    const DisplayQuery query;
    return Rules().AnyPossibleMatchesForSwapsOfSize(size);
}

bool BattleFlow::GetIsValidTileForCountdownHelp(int col, int row) const {
    const DisplayQuery query;
    return Rules().GetIsValidTileForCountdownHelp(col, row);
}

bool BattleFlow::GetCharacterIndex(int team, std::string_view charName, int& character) const {
    // The out parameter is also the loop counter. After a failed search it holds the size of the
    // team, which is no valid index, so the return value must be tested first. Of two characters
    // with the same name, the first is found.
    for (character = 0; character < GetNumCharactersInTeam(team); ++character) {
        if (const Character* candidate = GetCharacter(team, character); candidate && candidate->GetName() == charName) {
            return true;
        }
    }
    return false;
}

int BattleFlow::GetNumCharactersInTeam(int team) const {
    return Rules().GetNumCharactersInTeam(team);
}

}  // namespace tsr
