#pragma once

#include <memory>
#include <vector>

namespace tsr {

class CharacterProgressData;
class GameModeGameBoard;
class Mission;
class SupportProgressData;

// Forgets what the last battle left for the result and map screens.
void ClearLastBattleResults();

// Marks the attempt in the player's record. An attack on another player also drops the shield, predicts the stakes and
// keeps the team that fights, so that a battle cut short by the game's closing is reported with it.
void RecordMissionAttempt(GameModeGameBoard& battle, Mission& mission);

// The player's side as a versus result names it, each hero with the support that it brought: a hero who was replaced
// is named as the one that the player brought.
void ListVersusTeam(GameModeGameBoard& battle, std::vector<std::shared_ptr<CharacterProgressData>>& heroes,
                    std::vector<std::shared_ptr<SupportProgressData>>& supports);

// Tells tutorials and quests.
void AnnounceMissionStart(const Mission& mission);

}  // namespace tsr
