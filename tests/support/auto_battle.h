#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "content/records/tile_location.h"

namespace tsr {

class GameModeGameBoard;
class TestGame;

struct AutoBattleOutcome {
    bool ended = false;
    bool won = false;
    int turns = 0;
};

// The team of the next battle: the player's own copy of each hero, won at its first level when the player has none
// yet, healed, in the slots in this order; the slots left take the mission's loans, as the battle fills them. The story
// lends a team only for its first lesson: its other battles are fought by the player's own heroes.
void FieldOwnHeroes(const std::vector<std::string_view>& heroes);

// The team of the next battle lent, three heroes at one level with the same ability levels (as a save stores them),
// whatever the mission lends; set after the mission is started and before its battle loads.
void LendTeam(std::string_view first, std::string_view second, std::string_view third, int level,
              const std::vector<int>& abilityLevels);

// One battle of the mission, played through the game's own flow with no screen. `atEnd` may look at the battle once
// it is over, before it goes.
//
// The automatic player has switched on the option to fire abilities without choosing their targets: as each of its
// turns opens, the game fires what the team has charge for, as its AI fires for a team and picks the inputs. Then the
// player makes the board's hinted swap.
AutoBattleOutcome PlayWithAbilities(TestGame& game, std::string_view missionId,
                                    const std::function<void(GameModeGameBoard&)>& atEnd = {});

// The same battle for a player who makes the board's hinted swap and nothing else.
AutoBattleOutcome PlayHintedSwaps(TestGame& game, std::string_view missionId,
                                  const std::function<void(GameModeGameBoard&)>& atEnd = {});

// The same, but its first move is the swap from `from` onto `to`, as a lesson forces it.
AutoBattleOutcome PlayHintedSwapsAfter(TestGame& game, std::string_view missionId, TileLocation from, TileLocation to,
                                       const std::function<void(GameModeGameBoard&)>& atEnd = {});

}  // namespace tsr
