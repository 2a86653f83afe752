#pragma once

#include "services/analytics/battle_records.h"

namespace tsr {

class GameModeGameBoard;
class Leaderboard;
class Mission;

// The end record is begun, filled in by the mission's report as that goes along, and sent last.
BattleEndState BeginBattleEndAnalytics(const GameModeGameBoard& battle);
void SendBattleEndAnalytics(const GameModeGameBoard& battle, BattleResult result, BattleEndState& record);

void DescribeEventStanding(const Leaderboard& event, BattleSummary& record);
void DescribeWarBattle(const Mission& mission, BattleSummary& record);
// Both teams as they stand, and the player's boosts.
void DescribeTeams(const GameModeGameBoard& battle, BattleSummary& record);

}  // namespace tsr
