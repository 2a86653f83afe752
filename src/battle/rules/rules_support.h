#pragma once

#include <vector>

#include "battle/board/fwd.h"

// Small steps that several themes of the rules share.
namespace tsr {

// One of `count` candidates, from the rules' stream.
int DrawIndex(int count);

// The one with the least health first: the order in which characters guard and protect.
void SortGuardChoiceByTotalHealth(std::vector<Character*>& characters);

// After a change in who can act for the team. Only the player's abilities show on the tiles.
void RefreshTileIcons(GameModeGameBoard& battle, int nTeam);

// Gives a character that enters during the battle its slot, its opponents and its ways to the screen.
void SeatNewcomer(GameModeGameBoard& battle, Character& newcomer, int nTeam, int nChar);

// Saves on the device now, and in the cloud after the longer delay of a battle.
void SaveDuringBattle();

}  // namespace tsr
