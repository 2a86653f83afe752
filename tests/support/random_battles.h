#pragma once

#include "support/test_battle.h"

namespace tsr {

// Teams for battles that many seeds replay. Each is the same for the same number.

// One to three test fighters a side, of random health and strength, each strongest in one colour. Not started.
TestBattleSetUp RandomTeamsSetUp(int seed);

// The same teams, each fighter with three of the stock abilities, whose files must be loaded first.
TestBattleSetUp RandomTeamsWithAbilitiesSetUp(int seed);

// Three of the game's own heroes against two of its foes and a hero, as in a battle against another player.
TestBattleSetUp ShippedTeamsSetUp(int n);

}  // namespace tsr
