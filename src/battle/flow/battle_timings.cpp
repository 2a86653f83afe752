/*
 * Describes the battle's timing records to the reflection layer and fetches the loaded one. The
 * field lists name the members of both structs, and the getter asks the content for the record
 * under a fixed key.
 */
#include "battle/flow/battle_timings.h"

#include "engine/content/content.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"

namespace tsr {

// The enum behind `tileColorIconContext`, a field of `BattleTimings` below.
TSR_ENUM(TileColorIconContext, IconsShowAttacker, IconsShowReadyAbilities);

TSR_TYPE(GameStatusTeamSwitchTiming) {
    TSR_FIELD(preSlideDelaySec);
    TSR_FIELD(slideSec);
    TSR_FIELD(postSlideDelaySec);
}

// Holds every member of the struct, in the order of its declaration. A member added to the header
// needs a line here too, or reflection knows nothing of it.
TSR_TYPE(BattleTimings) {
    TSR_FIELD(characterPortraitSwitchPreDelaySec);
    TSR_FIELD(characterPortraitSwitchPostDelaySec);
    TSR_FIELD(gameStatusTeamSwitchTiming);
    TSR_FIELD(aiSelectTilePostDelaySec);
    TSR_FIELD(abilityActivatedPostDelaySec);
    TSR_FIELD(abilityTeamUpActivatedPostDelaySec);
    TSR_FIELD(abilityPassiveActivatedPostDelaySec);
    TSR_FIELD(battleEndedPostDelaySec);
    TSR_FIELD(postAttackByAllyDelayEffectDurationMultiplier);
    TSR_FIELD(clearDamageDelaySec);
    TSR_FIELD(targetedMessageTweenSec);
    TSR_FIELD(targetedMessageDelaySec);
    TSR_FIELD(tileDamageMsgSpeed);
    TSR_FIELD(tileDamageMsgPostMoveDelaySec);
    TSR_FIELD(DOTMsgSpeed);
    TSR_FIELD(DOTMsgPostMoveDelaySec);
    TSR_FIELD(targetOffsetX);
    TSR_FIELD(targetOffsetY);
    TSR_FIELD(matchDamageMessageMoveDistance);
    TSR_FIELD(matchDamageMessageScale);
    TSR_FIELD(DOTDamageMessageScale);
    TSR_FIELD(postTileFxWaitSec);
    TSR_FIELD(postBladeFxWaitSec);
    TSR_FIELD(downedEffectWaitSec);
    TSR_FIELD(taggedInEffectWaitSec);
    TSR_FIELD(postDamageOverTimeDelaySec);
    TSR_FIELD(bombTileClearedWaitSec);
    TSR_FIELD(postAbilityFireEventFireDelaySec);
    TSR_FIELD(postAIAbilityDelaySec);
    TSR_FIELD(postAISwappingDelaySec);
    TSR_FIELD(prePlayBannerDelaySec);
    TSR_FIELD(postPlayBannerDelaySec);
    TSR_FIELD(minBannerSeparationTime);
    TSR_FIELD(tileColorIconContext);
    TSR_FIELD(shapeshiftPhase);
}

// Hands out a reference to the content's own record, so callers share one set of numbers and no
// copy is made here.
const BattleTimings& BattleTimings::Get() {
    return Content::Get<BattleTimings>("settings/battle_timings");
}

}  // namespace tsr
