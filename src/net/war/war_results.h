#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "alliance/war_map.h"
#include "net/war/ava_request_result.h"

namespace tsr {

class OffensiveActivity;
class RewardSpec;

// A score, and the alliance's total.
struct ScoreResponseData {
    int Score = 0;
    int TotalScore = 0;
    bool ScoreEligible = false;
};

// The reply with the alliance's score.
struct ScoreResult : AvARequestResult {
    const std::optional<ScoreResponseData>& data() const { return scoreData; }

    std::optional<ScoreResponseData> scoreData;
};

// The reply with the domain that is fought over.
struct DomainIDResult : AvARequestResult {
    const std::string& data() const { return domainID; }

    std::string domainID;
};

// The reply with every front.
struct AllFrontsResult : AvARequestResult {
    const std::vector<FrontData>& data() const { return fronts; }

    std::vector<FrontData> fronts;
};

// The reply with one front.
struct FrontResult : AvARequestResult {
    const std::optional<FrontData>& data() const { return front; }

    std::optional<FrontData> front;
};

// The reply with a front's objectives.
struct AllObjectivesResult : AvARequestResult {
    const std::optional<ObjectivesCollection>& data() const { return objectives; }

    std::optional<ObjectivesCollection> objectives;
};

// The reply with one objective.
struct ObjectiveResult : AvARequestResult {
    const std::optional<ObjectiveData>& data() const { return objective; }

    std::optional<ObjectiveData> objective;
};

// The reply to reserving or starting an attack.
struct ObjectiveAttackResults : AvARequestResult {
    // Spelt as the server spells them.
    static constexpr char kMessageBattleAutoResolved[] = "AVA_BATTLE_AUTO_RESOLVED";
    static constexpr char kMessageFrontInvalid[] = "AVA_INVALID_FRONT_INDEX";
    static constexpr char kMessageObjectiveInvalid[] = "AVA_INVALID_OJECTIVE_INDEX";
    static constexpr char kMessageObjectiveAlreadyAttacked[] = "AVA_OBJECTIVE_ALREADY_ATTACKED";
    static constexpr char kMessageCombatInProgress[] = "AVA_COMBAT_ALREADY_IN_PROGRESS";
    static constexpr char kMessagePlayerNoMorale[] = "AVA_PLAYER_NO_MORALE";
    static constexpr char kMessageAvaCharacterInvalidId[] = "AVA_CHARACTER_INVALID_ID";
    static constexpr char kMessageFrontAlreadyOwned[] = "AVA_FONT_ALREADY_OWNED";
    static constexpr char kMessageFrontStarToHigh[] = "AVA_FRONT_STAR_TOO_HIGH";
    static constexpr char kMessageObjectiveTaken[] = "AVA_OBJECTIVE_TAKEN";

    const std::optional<CombatState>& data() const { return combatState; }

    std::optional<CombatState> combatState;
};

// The reply to reporting an attack's end.
struct ResolveAttackResponse : AvARequestResult {
    const ResolveAttackResponse& data() const { return *this; }

    std::optional<ScoreResponseData> Score;
    bool ObjectiveCaptured = false;
    bool FrontCaptured = false;
};

// What an operation pays.
struct RewardsData {
    std::vector<std::shared_ptr<RewardSpec>> PlayerRewards;
    std::vector<std::shared_ptr<RewardSpec>> AllianceRewards;
};

// The reply with the rewards.
struct RewardsResult : AvARequestResult {
    RewardsData data() const { return {PlayerRewards, AllianceRewards}; }

    std::vector<std::shared_ptr<RewardSpec>> PlayerRewards;
    std::vector<std::shared_ptr<RewardSpec>> AllianceRewards;
};

// The reply with entries of the log.
struct ActivityEventResult : AvARequestResult {
    const std::vector<std::shared_ptr<OffensiveActivity>>& data() const { return activityLogs; }

    std::vector<std::shared_ptr<OffensiveActivity>> activityLogs;
};

// The reply to opting in or out.
struct ChangeOptInResult : AvARequestResult {
    // Answered when the alliance already stood so; the reply still carries its state.
    static constexpr const char* MESSAGE_ALREADY_OPTED_IN = "AVA_ALLIANCE_ALREADY_OPTED_IN";
    static constexpr const char* MESSAGE_ALREADY_OPTED_OUT = "AVA_ALLIANCE_ALREADY_OPTED_OUT";

    const ChangeOptInResult& data() const { return *this; }

    OptInState optInState = OptInState::Unknown;
};

// The reply that says whether the alliance takes part.
struct IsOptedInResult : AvARequestResult {
    OptInState data() const { return optInState; }

    bool isOptedIn = false;
    bool pendingDeactivation = false;
    bool onMembershipList = false;
    OptInState optInState = OptInState::Unknown;  // Follows from the first two.
};

// An operation's buff, and who has it.
struct CurrentBuffData {
    std::string buff;
    std::string affiliation;
};

// The reply with the buff in force.
struct CurrentBuffResult : AvARequestResult {
    CurrentBuffData data() const { return {buff, affiliation}; }

    std::string buff;
    std::string affiliation;
};

// The buffs and affiliations to choose from.
struct BuffSelectionData {
    std::vector<std::string> buffs;
    std::vector<std::string> affiliations;
};

// The reply with the choices for the next buff.
struct BuffSelectionResult : AvARequestResult {
    const BuffSelectionResult& data() const { return *this; }
    bool HasSelectedBuff() const { return selectedBuffIndex >= 0 && selectedAffiliationIndex >= 0; }

    bool canSelectNewBuff = false;
    std::vector<std::string> buffs;
    std::vector<std::string> affiliations;
    int selectedBuffIndex = 0;
    int selectedAffiliationIndex = 0;
};

// The choice that was made.
struct SelectedBuffData {
    bool canSelectBuff = false;
    std::string selectedBuff;
    std::string selectedAffiliation;
};

// The reply to choosing a buff.
struct SelectedBuffResult : AvARequestResult {
    SelectedBuffData data() const { return {true, buff, affiliation}; }

    std::string buff;
    std::string affiliation;
};

}  // namespace tsr
