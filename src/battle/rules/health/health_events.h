#pragma once

#include "battle/board/events/game_board_event_type.h"
#include "battle/board/fwd.h"

namespace tsr {

// Whom the change is aimed at now; null when there is no such character, or no longer.
Character* FindTarget(const GameModeGameBoard& battle, const HealthChange& change);

// The facts that every event about a change of health starts from. Null without a source or a target: then no event is
// raised.
GameBoardEventParametersPtr DescribeHealthChange(const GameModeGameBoard& battle, const HealthChange& change);
// Whether DescribeHealthChange would give facts.
bool IsHealthChangeDescribable(const GameModeGameBoard& battle, const HealthChange& change);
// An event of the type about the change, as one that nobody can hear (GameModeGameBoard::MayBeHeard) is raised: with
// no facts, and not at all for a change that has no source or target.
void RaiseUnheardHealthEvent(GameModeGameBoard& battle, GameBoardEventType type, const HealthChange& change);

// Whether it goes to the one who faces the team whose turn it is, and to nobody else.
bool IsAimedAtOpposingFront(const GameModeGameBoard& battle, const HealthChange& change);

// 1 for all of the target's maximum health.
float ShareOfMaxHealth(const HealthChange& change, const Character& target);

// Applies the owner effects that concern the change, and spends a use of each.
void ApplyAndSpendOwnerEffects(GameModeGameBoard& battle, HealthChange& change, const GameBoardEventPtr& event,
                               const GameBoardTileModificationGroup* group);

}  // namespace tsr
