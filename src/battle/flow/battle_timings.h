#pragma once

#include <vector>

#include "battle/flow/ui_interaction_phase.h"
#include "battle/rules/battle_types.h"
#include "engine/reflect/fwd.h"

namespace tsr {

// How the status bar passes the turn to a team.
struct GameStatusTeamSwitchTiming {
    float preSlideDelaySec = 0;
    float slideSec = 0;
    float postSlideDelaySec = 0;
};

// The pace of a battle, and how its numbers fly. The queue is sorted whenever it pauses, so a battle that is not drawn
// keeps the same pauses.
struct BattleTimings {
    // Those of the content.
    static const BattleTimings& Get();

    float characterPortraitSwitchPreDelaySec = 1;
    float characterPortraitSwitchPostDelaySec = 1;
    std::vector<GameStatusTeamSwitchTiming> gameStatusTeamSwitchTiming;  // By team.
    float aiSelectTilePostDelaySec = 0.5f;
    float abilityActivatedPostDelaySec = 0.5f;
    float abilityTeamUpActivatedPostDelaySec = 1;
    float abilityPassiveActivatedPostDelaySec = 0;
    float battleEndedPostDelaySec = 0;
    float postAttackByAllyDelayEffectDurationMultiplier = 0;
    float clearDamageDelaySec = 1;
    float targetedMessageTweenSec = 1;
    float targetedMessageDelaySec = 1;
    float tileDamageMsgSpeed = 0;
    float tileDamageMsgPostMoveDelaySec = 0;
    float DOTMsgSpeed = 1;
    float DOTMsgPostMoveDelaySec = 1;
    float targetOffsetX = 0;
    float targetOffsetY = 0;
    float matchDamageMessageMoveDistance = 0;
    float matchDamageMessageScale = 0;
    float DOTDamageMessageScale = 0;
    float postTileFxWaitSec = 0;
    float postBladeFxWaitSec = 0;
    float downedEffectWaitSec = 0;
    float taggedInEffectWaitSec = 0;
    float postDamageOverTimeDelaySec = 0;
    float bombTileClearedWaitSec = 0;
    float postAbilityFireEventFireDelaySec = 0;
    float postAIAbilityDelaySec = 0;
    float postAISwappingDelaySec = 0;
    float prePlayBannerDelaySec = 0;
    float postPlayBannerDelaySec = 0;
    float minBannerSeparationTime = 0;
    TileColorIconContext tileColorIconContext = TileColorIconContext::IconsShowAttacker;
    UIInteractionPhase shapeshiftPhase = UIInteractionPhase::None;
};

}  // namespace tsr
