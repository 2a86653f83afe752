#pragma once

#include <functional>
#include <string_view>

namespace tsr {

class GameModeGameBoard;
class TestGame;

struct AutoBattleOutcome {
    bool ended = false;
    bool won = false;
    int turns = 0;
};

// One battle of the mission, played through the game's own flow with no screen by a player who makes the board's
// hinted swap and nothing else. `atEnd` may look at the battle once it is over, before it goes.
AutoBattleOutcome PlayHintedSwaps(TestGame& game, std::string_view missionId,
                                  const std::function<void(GameModeGameBoard&)>& atEnd = {});

}  // namespace tsr
