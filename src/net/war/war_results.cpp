/*
 * Describes the war server's replies, each adding its payload to the success and message fields of
 * the shared base. Most are plain key mappings; the opt-in reply also derives a state from its
 * flags once they have been read.
 */
#include "net/war/war_results.h"

#include "alliance/offensive_activity.h"
#include "engine/reflect/describe.h"
#include "rewards/reward_spec.h"

namespace tsr {

TSR_TYPE(ScoreResponseData) {
    TSR_FIELD(Score).Key("score");
    TSR_FIELD(TotalScore).Key("total_score");
    TSR_FIELD(ScoreEligible).Key("score_eligible");
}

// "score" names an object here, while inside ScoreResponseData the same key names a number.
TSR_TYPE(ScoreResult, AvARequestResult) {
    TSR_FIELD(scoreData).Key("score");
}

TSR_TYPE(DomainIDResult, AvARequestResult) {
    TSR_FIELD(domainID).Key("domain_id");
}

TSR_TYPE(AllFrontsResult, AvARequestResult) {
    TSR_FIELD(fronts);
}

TSR_TYPE(FrontResult, AvARequestResult) {
    TSR_FIELD(front);
}

TSR_TYPE(AllObjectivesResult, AvARequestResult) {
    TSR_FIELD(objectives);
}

TSR_TYPE(ObjectiveResult, AvARequestResult) {
    TSR_FIELD(objective);
}

TSR_TYPE(ObjectiveAttackResults, AvARequestResult) {
    TSR_FIELD(combatState).Key("combat_state");
}

TSR_TYPE(ResolveAttackResponse, AvARequestResult) {
    TSR_FIELD(Score).Key("score");
    TSR_FIELD(ObjectiveCaptured).Key("objective_captured");
    TSR_FIELD(FrontCaptured).Key("front_captured");
}

TSR_TYPE(RewardsResult, AvARequestResult) {
    TSR_FIELD(PlayerRewards).Key("player_rewards");
    TSR_FIELD(AllianceRewards).Key("alliance_rewards");
}

TSR_TYPE(ActivityEventResult, AvARequestResult) {
    TSR_FIELD(activityLogs).Key("event_data");
}

TSR_TYPE(ChangeOptInResult, AvARequestResult) {
    TSR_FIELD(optInState).Key("opt_in_state");
}

// These fields have no Key, so they go by their member names, unlike the snake_case keys of the
// other replies.
TSR_TYPE(IsOptedInResult, AvARequestResult) {
    TSR_FIELD(isOptedIn);
    TSR_FIELD(pendingDeactivation);
    TSR_FIELD(onMembershipList);
    type.AfterRead([](IsOptedInResult& result) {
        // pendingDeactivation matters only while opted in: true with true gives PendingOptOut, but
        // false with true gives OptedOut. PendingOptIn can't come from this reply.
        const OptInState whenIn = result.pendingDeactivation ? OptInState::PendingOptOut : OptInState::OptedIn;
        result.optInState = result.isOptedIn ? whenIn : OptInState::OptedOut;
    });
}

TSR_TYPE(CurrentBuffResult, AvARequestResult) {
    TSR_FIELD(buff);
    TSR_FIELD(affiliation);
}

// The selected values are indexes into the two lists, and HasSelectedBuff takes a negative one as
// no choice.
TSR_TYPE(BuffSelectionResult, AvARequestResult) {
    TSR_FIELD(canSelectNewBuff).Key("can_select");
    TSR_FIELD(buffs);
    TSR_FIELD(affiliations);
    TSR_FIELD(selectedBuffIndex).Key("selected_buff");
    TSR_FIELD(selectedAffiliationIndex).Key("selected_affiliation");
}

TSR_TYPE(SelectedBuffResult, AvARequestResult) {
    TSR_FIELD(buff);
    TSR_FIELD(affiliation);
}

}  // namespace tsr
