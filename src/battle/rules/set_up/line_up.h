#pragma once

#include <array>
#include <memory>
#include <string>

#include "battle/rules/battle_types.h"

namespace tsr {

class CharacterProgressData;
class GameModeGameBoard;
class Mission;
class SupportProgressData;

// Who is to stand in one slot when a battle starts. An empty slot has no record.
struct LineUpSlot {
    std::shared_ptr<CharacterProgressData> progress = {};
    std::shared_ptr<SupportProgressData> support = {};
};

using LineUp = std::array<LineUpSlot, kMaxTeamSize>;

// Each of these fills slots of a line-up, and leaves with the battle the records that it has made.

// The player's own characters, with their supports.
void FillPlayerExistingCharacterInfoForBattle(GameModeGameBoard& battle, LineUp& lineUp);
// A player who brings nobody gets the mission's loans, or else one hero.
void FillPlayerLoanedCharacterInfoForBattle(GameModeGameBoard& battle, LineUp& lineUp);
// The opponent's team, the head of a horde's first wave, or the mission's own enemies.
void LoadMissionSpecificDataForBattle(GameModeGameBoard& battle, Mission& mission, LineUp& lineUp);
// The enemies of a battle without a mission.
void LoadEnemyInfoFromGameStateData(GameModeGameBoard& battle, LineUp& lineUp);

void DropForbiddenSupports(const Mission& mission, LineUp& lineUp);

}  // namespace tsr
