#pragma once

#include <memory>

#include "content/records/battle_type.h"

namespace tsr {

class GameModeGameBoard;
class Leaderboard;
class Mission;
struct BattleEndState;
struct ResolveAttackRequestBody;

// How a battle ended, and what the steps of its end have settled for the screens that follow.
struct BattleOutcome {
    bool won = false;
    BattleResult result = BattleResult::Unknown;
    int teamHealthAfter = 0;  // Of the player's own characters.
    bool quiet = true;        // The result screen has nothing to announce.
    bool lostTip = false;
    bool dialogue = false;
};

// What the enemies had to lose, and what they lost of it.
struct EnemyHealthTotals {
    int maxHP = 0;
    int lostHP = 0;
};

EnemyHealthTotals CalculateEnemyHealthTotalsForEndOfNonHordeMission(GameModeGameBoard& battle);
// Of the current wave.
EnemyHealthTotals CalculateEnemyHealthTotalsForEndOfHordeMission(const GameModeGameBoard& battle,
                                                                 const Mission& mission);

// The leaderboard of the mission's chapter, valid or not, or null.
std::shared_ptr<Leaderboard> FindChapterLeaderboard(const Mission& mission);
// The running event that the mission belongs to, or null.
std::shared_ptr<Leaderboard> FindMissionEvent(const Mission& mission);

// The war's defenders as the attack leaves them: the waves before the current one have fallen, and those after it are
// unhurt. Only heroes with a progress record defend; anything else on the board is no defender of the server's.
void AddDefenders(const GameModeGameBoard& battle, const Mission& mission, ResolveAttackRequestBody& body);

// Tells the mission, its event and the server, and grants what a win earns.
void ReportOutcomeToMission(GameModeGameBoard& battle, Mission& mission, BattleOutcome& outcome,
                            BattleEndState& analytics);

// The event may be null.
void AwardVictoryRewards(GameModeGameBoard& battle, Mission& mission, const Leaderboard* event, BattleOutcome& outcome);

}  // namespace tsr
