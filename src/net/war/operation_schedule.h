#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/records/alliance_role.h"
#include "engine/time/date_time.h"
#include "net/war/ava_request_result.h"
#include "net/war/war_leaderboard.h"

namespace tsr {

class RewardSpec;

// The phases of an operation, in their order.
enum class AVAOperationPhase { None, OptIn, Offensive, Reward, Cooldown, Complete };

inline bool HasLeaderboardScores(AVAOperationPhase phase) {
    return phase != AVAOperationPhase::OptIn;
}

// The offensive that is running.
struct Offensive {
    DateTime endsAtLocal() const { return endsAtUTC.ToLocalTime(); }
    std::string ToString() const;

    std::string currentPhase;  // "MATCHMAKING", "INITIAL_MOBILIZATION", "ENGAGEMENT", "MOBILIZATION" or "END".
    DateTime endsAtUTC;
    int engagementCount = 0;  // Those already fought.
};

// A snapshot of the player's operation. Shared by identity.
class OperationSchedule {
public:
    static constexpr char kEventId[] = "AVA_Standard";

    // Both are empty when the buff is unknown.
    struct BuffText {
        std::string name;
        std::string description;
    };

    DateTime endsAtLocal() const { return endsAtUTC.ToLocalTime(); }
    std::string ToString() const;

    bool CanAllianceMemberSelectNewBuff(bool isAdmin) const;
    bool CanAllianceMemberSelectNewBuff(AllianceRole role) const {
        return CanAllianceMemberSelectNewBuff(role == AllianceRole::Admin);
    }

    BuffText GetActiveBuffEffectTextLocalised() const;
    std::string GetActiveBuffAffiliationTextLocalised() const;
    // Puts the text of `formatToken`, filled in with the buff, wherever `tokenToReplace` stands.
    std::string ReplaceTokenWithBuffDescription(std::string_view text, std::string_view tokenToReplace,
                                                std::string_view formatToken) const;

    std::string id;
    std::string operationId;
    std::string leaderboardType = kEventId;
    std::string _currentPhase;  // As sent.
    AVAOperationPhase currentPhase = AVAOperationPhase::None;
    DateTime endsAtUTC;      // Of the current phase.
    int offensiveCount = 0;  // Those already fought.
    std::string opponentAllianceGUID;
    std::string opponentAllianceName;
    std::string buff;         // A character, whose first ability describes the buff.
    std::string affiliation;  // The character category that has the buff.
    std::optional<Offensive> currentOffensive;
    int totalOffensives = 0;
    int totalEngagements = 0;  // In each offensive.
    std::vector<std::shared_ptr<RewardSpec>> playerRewards;
    std::vector<std::shared_ptr<RewardSpec>> allianceRewards;
    std::optional<LeaderboardRanking> offensiveRank;
    std::optional<LeaderboardRanking> operationRank;
    OptInState optInState = OptInState::Unknown;
};

// The reply with the schedule; it has none while no operation runs.
struct OperationResult : AvARequestResult {
    std::shared_ptr<OperationSchedule> data() const { return body; }

    std::shared_ptr<OperationSchedule> body;
};

// Apart from the engine's Phase, which is one of a frame.
namespace war {

// A phase and its end.
struct Phase {
    std::string phaseName;
    DateTime endTime;
};

}  // namespace war

// The reply to a phase query.
struct PhaseResult {
    bool success = false;
    std::optional<war::Phase> body;
    std::string details;
};

}  // namespace tsr
