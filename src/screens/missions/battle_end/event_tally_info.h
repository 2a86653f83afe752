#pragma once

#include <string>
#include <vector>

#include "screens/comics/comic_cover_widget.h"

namespace tsr {

// The rounds of a score target: each target is the running total of points that ends its round.
struct SinglePlayerScoreTargetInfo {
    std::vector<int> targets;
    int initialScore = -1;
    int newScore = -1;
    int initialRound = -1;
    int newRound = -1;

    // Finds the rounds of both scores: the first whose target lies above the score, or the last.
    void CacheRoundInfo();
};

// A reward on a tally bar, which runs from the previous threshold up to this one.
struct EventRewardInfo {
    int rewardIndex = 0;
    int prevThreshold = 0;
    int threshold = 0;
    bool achievedReward = false;
    // In points, else in wins.
    bool thresholdIsScore = true;
    ComicCoverWidget::Configuration comicCoverWidgetConfig{nullptr};

    std::string ToString() const;
};

// One entry of the event tally: a leaderboard's points (or wins) before and after the battle, and the rewards that
// this battle reached, with the next one still to earn.
struct EventTallyInfo {
    // Empty for a placeholder entry; a score target's entry adds "_target".
    std::string guid;
    std::string leaderboardNameLocalized;
    int oldScore = 0;
    int newScore = 0;
    int targetScore = 0;
    bool isParent = false;
    bool isScoreTarget = false;
    std::string chapterImageSymbol;
    std::vector<EventRewardInfo> rewards;
    SinglePlayerScoreTargetInfo spScoreTargetInfo;
    bool useWinProgression = false;
    int oldWins = 0;
    int newWins = 0;

    // Keeps only a reward that lies beyond what the entry had before the battle.
    void AddRewardInfo(const EventRewardInfo& reward);
    std::string ToString() const;
};

}  // namespace tsr
