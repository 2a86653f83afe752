#pragma once

#include "battle/board/fwd.h"

namespace tsr {

// Whom the change is aimed at now; null when there is no such character, or no longer.
Character* FindTarget(const GameModeGameBoard& battle, const HealthChange& change);

// The facts that every event about a change of health starts from. Null without a source or a target: then no event is
// raised.
GameBoardEventParametersPtr DescribeHealthChange(const GameModeGameBoard& battle, const HealthChange& change);

// Whether it goes to the one who faces the team whose turn it is, and to nobody else.
bool IsAimedAtOpposingFront(const GameModeGameBoard& battle, const HealthChange& change);

// 1 for all of the target's maximum health.
float ShareOfMaxHealth(const HealthChange& change, const Character& target);

// Applies the owner effects that concern the change, and spends a use of each.
void ApplyAndSpendOwnerEffects(GameModeGameBoard& battle, HealthChange& change, const GameBoardEventPtr& event,
                               const GameBoardTileModificationGroup* group);

}  // namespace tsr
