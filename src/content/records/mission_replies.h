#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/time/date_time.h"

namespace tsr {

// Until when a mission cannot be played again.
struct MissionCooldown {
    DateTime ExpiresAt() const { return expiresAt.ToUniversalTime(); }

    std::string mission;
    DateTime expiresAt;
};

// What one mission of an event is worth, and where it left the player.
struct CompleteMissionScore {
    bool IsInitialized() const { return !missionID.empty(); }

    std::string missionID;
    int pointValue = 0;
    int scoreAfterMission = 0;
    int parentScoreAfterMission = 0;
    int maxPossibleScore = 0;
    int diminishingReturnsMinutes = 0;
    int winCount = 0;
    std::string winCountSeal;  // The server's, which the save keeps with the count.
    DateTime scoreFullAt;
    std::string leaderboardGuid;
    std::string parentLeaderboardGuid;
    int winsInEvent = 0;
    int winsInParentEvent = 0;
    bool won = false;
    std::string leaderboardEntrantsGuid;
};

// The points of the mission just played, if any, and of the others.
struct MissionCompletionScoreData {
    bool IsInitialized() const { return justCompletedMissionPoints.IsInitialized() || !missionPoints.empty(); }

    CompleteMissionScore justCompletedMissionPoints;
    std::vector<CompleteMissionScore> missionPoints;
};

// A context that a chapter has for a time.
struct ChapterContext {
    std::string chapterIdentifier;
    std::string context;
    DateTime startsAt;
    DateTime endsAt;
};

// An event's common score and its target.
struct LeaderboardTotalScore {
    std::string leaderboardGuid;
    int64_t totalScore = -1;
    int64_t targetScore = -1;
    int targetScoreRound = -1;
};

// One difficulty of an event.
struct LeaderboardTier {
    int tier = 0;
    int levelRequirement = 0;
    int maxAllowedLevel = 0;
    std::string featuredReward;
    std::string levelReqOverride;
    std::string rewardDetail;
    std::string levelDescription;
};

}  // namespace tsr
