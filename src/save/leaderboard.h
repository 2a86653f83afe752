#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/progression/player_xp_types.h"
#include "content/records/alliance_role.h"
#include "content/records/leaderboard_types.h"
#include "content/records/mission_replies.h"
#include "engine/time/date_time.h"

namespace tsr {

class CharacterBaseData;
class RewardSpec;

// One player's line on a leaderboard.
struct LeaderboardPlayer {
    bool IsInitialized() const { return !name.empty() && !guid.empty(); }
    bool HasStandingAndScore() const { return standing >= 1 && score >= 0; }
    // A new record counts: its score of 0 is a score.
    bool HasAnyStandingOrScore() const {
        return standing >= 1 || score >= 0 || allianceStanding >= 1 || allianceScore >= 0;
    }

    std::string name;
    std::string guid;
    std::string leaderboardGuid;
    int standing = 0;
    int score = 0;
    int wins = 0;
    bool shielded = false;
    std::string allianceName;
    std::string allianceGuid;
    AllianceRole allianceRole = AllianceRole::Applicant;
    int allianceStanding = 0;
    int allianceScore = 0;
};

// What it costs to enter an event.
struct AnteInfo {
    int heroPointAnte = 0;
    int orixAnte = 0;
    std::string titleOverride;
    std::string descriptionOverride;
    std::string displayFrame;
};

// A text that counts down within an event.
struct LeaderboardCountdown {
    DateTime startsAt;
    DateTime endsAt;
    std::string fmt;
};

// A shield on sale.
struct LeaderboardShieldOfferInfo {
    float durationInHours = -1;
    int costHeroPoints = 0;
    int costOrix = 0;
    float cooldownInHours = -1;
    std::string name;
    std::string description;
    std::string shieldDisplayFrame;
    std::string guid;
};

// One of the times at which the player may have an event run.
struct LeaderboardOffsetChoice {
    std::string guid;
    int offsetMinutes = 0;
    DateTime startTime;
    DateTime endTime;
    DateTime disappearTime;
};

// A score to reach, and the missions that it shows.
struct SinglePlayerScoreTarget {
    int64_t target = 0;
    std::string visibilityTag;
};

// The missions that show within a range of scores.
struct ScoreBasedVisibilityTagThreshold {
    int64_t thresholdMax = 0;
    int64_t thresholdMin = 0;
    std::string visibilityTag;
};

// The server's record of one event. Shared by identity: the events manager marks it valid when it accepts it, and
// replaces it with the next refresh.
class Leaderboard {
public:
    // The order of prizes: by tier, the type's display priority, the score target's round, then the threshold.
    struct LeaderboardPrizeComparator {
        static int Compare(const RewardSpec& a, const RewardSpec& b);
    };

    // Heroes of higher rarity first, then by name; a missing hero last.
    static int CharRarityAlphebetisedComparator(const CharacterBaseData* a, const CharacterBaseData* b);

    // Tests the value given, not the record's own.
    static bool IsTiered(LeaderboardInstanceType instanceType) {
        return instanceType == LeaderboardInstanceType::TieredRandom;
    }

    int GetEloFlip() const { return eloFlip; }
    int GetScoreKValue() const { return scoreKValue; }
    bool IsValid() const { return isValid; }
    void SetIsValid(bool value) { isValid = value; }
    // Empty outside the tier list.
    std::string GetTierRewardsDescription(int tierIndex) const;
    // Tiers with a level requirement of 999 or more are placeholders.
    int GetNumNonPlaceholderTiers() const;
    int64_t GetClampedTotalScore() const { return std::min(totalScore, targetScore); }
    bool GetUsesWinOrMixedWinProgression() const { return useWinProgression || usesWinOrMixedProgression; }
    bool HasFinalRewards() const;
    // Whether the battle-end screen shows progress toward the next reward in wins rather than score.
    bool GetDisplayUsingWinProgressionBasedOnNextReward(int newWins, int newScore) const;
    // Fills "${BuffedList}" with the buffed heroes, by category.
    std::string GetBuffedListHTMLString(const std::string& text) const;
    // The server names an event by a token of the language tables, or in words that are shown as they stand.
    std::string DisplayName() const;

    std::string nameLocalized;
    std::string internalName;
    std::string guid;
    std::string parentGuid;
    std::string chapter;
    std::string header;
    std::string subheader;
    std::string description;
    std::string type;
    int priority = 0;
    int totalPlayers = 0;
    int totalAlliances = -1;
    LeaderboardInstanceType instanceType = LeaderboardInstanceType::RandomPlayers;
    int tier = -1;
    std::vector<LeaderboardTier> tiers;
    std::vector<std::shared_ptr<RewardSpec>> allianceRewards;
    std::vector<std::shared_ptr<RewardSpec>> rewards;
    int entrants = -1;
    bool isPvp = false;
    bool isSeason = false;
    int eloFlip = 1000;
    int scoreKValue = 50;
    bool isTimerEvent = false;
    std::vector<CompleteMissionScore> missionPoints;
    int64_t totalScore = 0;
    int64_t targetScore = 0;
    int targetScoreRound = -1;
    std::vector<LeaderboardCountdown> countdowns;
    std::vector<std::string> allowedCharacterCategories;
    int minLevel = -1;
    int maxLevel = -1;
    std::string chapterIntroTitle;
    std::string chapterIntroBody;
    DateTime endTime;
    DateTime startTime;
    DateTime previewAfterTime;
    DateTime disappearTime;
    DateTime allOffsetsOverTime;
    int offsetDeltaMinutes = 0;
    AnteInfo anteInfo;
    bool showPlayerScores = true;
    bool showAllianceScores = true;
    int pveEloGenCounter = 0;
    bool applyCategoryRestrictionsToTeamUps = false;
    std::string allianceAlertTarget;
    PlayerXPEvent playerXPAwardType = PlayerXPEvent::Count;
    float defensiveTeamMinRating = 0;
    bool useWinProgression = false;
    bool usesWinOrMixedProgression = false;
    bool requireSupports = false;
    bool isFtueEvent = false;
    std::vector<LeaderboardCharacterBuffInfo> characterBuffs;
    std::vector<LeaderboardShieldOfferInfo> shieldOffers;
    std::vector<ScoreBasedVisibilityTagThreshold> scoreBasedVisibilityTagThresholdList;
    std::vector<SinglePlayerScoreTarget> singlePlayerScoreTargetList;
    std::vector<LeaderboardOffsetChoice> leaderboardOffsets;
    bool isValid = false;  // Set when the events manager accepts it.
    LeaderboardPlayer player;
};

}  // namespace tsr
