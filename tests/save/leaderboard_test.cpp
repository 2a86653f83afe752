/*
 * Checks the rules by which a leaderboard describes its rewards, picks between wins and score for
 * its progress display, sorts its prizes and lists its buffed heroes. The records are built by
 * hand and questioned directly. The fixture supplies a running game, which the localized texts and
 * the events manager rely on.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "missions/events_manager.h"
#include "rewards/reward_spec.h"
#include "save/leaderboard.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// Builds a progression reward for the tests. Its guid is made of type and threshold alone, so two
// specs that differ just in tier or threshold2 would share one and count as the same reward.
std::shared_ptr<RewardSpec> Spec(PlayerRewardType type, int threshold, int threshold2 = 0, int tier = 0) {
    auto spec = std::make_shared<RewardSpec>();
    spec->rewardType = type;
    spec->threshold = threshold;
    spec->threshold2 = threshold2;
    spec->tier = tier;
    spec->progressionReward = true;
    spec->guid = "spec-" + std::to_string(static_cast<int>(type)) + "-" + std::to_string(threshold);
    return spec;
}

class Leaderboards : public testing::Test {
protected:
    TestGame game;
};

TEST_F(Leaderboards, AStepStatesItsTargetAndAPlacementCoversTheRanksAfterThePreviousStep) {
    using enum PlayerRewardType;
    // The column named previous is the threshold of the step before, and a placement starts one
    // rank after it: 3 before 10 gives #4 to #10. A threshold of INT_MAX has no lower end, and a
    // type without a target text gives an empty string.
    const struct {
        PlayerRewardType type;
        int threshold, threshold2, previous;
        const char* text;
    } cases[] = {
        {FinalRank, 1, 0, 0, "Place #1"},
        {FinalRank, 10, 0, 3, "Place #4 to #10"},
        {FinalAllianceRank, INT_MAX, 0, 100, "Place #101 or lower"},
        {ProgressWins, 5, 0, 0, "Win 5 battles"},
        {ProgressWinsOrScore, 3, 12000, 0, "Win 3 battles or reach 12,000 points"},
        {Generic, 5, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Spec(c.type, c.threshold, c.threshold2)->GetTargetText(c.previous), c.text);
    }
    const std::string star = "<sprite name=\"RarityStars\">";
    EXPECT_EQ(Spec(FinalControlledSegments, 2, 2)->GetTargetText(0), "Hold " + star + star);
    const std::string huge = Spec(FinalControlledSegments, INT_MAX, INT_MAX)->GetTargetText(0);
    // Leaves room for at most 100 star sprites and 16 characters of words around them, where a
    // star for each counted segment would run to INT_MAX.
    EXPECT_LE(huge.size(), 100 * star.size() + 16) << "a server's count draws a bounded row of stars";
}

TEST_F(Leaderboards, ProgressShowsWinsOrScoreByTheNextRewardNotYetEarned) {
    Leaderboard event;
    event.usesWinOrMixedProgression = true;
    event.rewards = {Spec(PlayerRewardType::ProgressWinsOrScore, 10, 1000)};
    // Progress is compared as a share of each target: 3 of 10 wins is 30%, while 500 of 1000
    // points is 50%, so the score is shown.
    const struct {
        int wins, score;
        bool showsWins;
    } cases[] = {
        {3, 500, false},  // The score is half way, the wins under a third, and one more win does not reach 10.
        {9, 500, true},   // One more win reaches the target.
        {10, 100, true},  // Wins reached, score not.
        {2, 1000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wins << " wins, " << c.score << " points");
        EXPECT_EQ(event.GetDisplayUsingWinProgressionBasedOnNextReward(c.wins, c.score), c.showsWins);
    }

    Leaderboard wins;
    wins.useWinProgression = true;
    wins.rewards = {Spec(PlayerRewardType::ProgressScore, 100), Spec(PlayerRewardType::ProgressWins, 5)};
    // Both steps are reached with 5 wins and 100 points, and the first in the list decides.
    EXPECT_FALSE(wins.GetDisplayUsingWinProgressionBasedOnNextReward(5, 100)) << "the score step comes first";
    EventsManager::GetInstance()->MarkProgressionRewardEarned("none", wins.rewards[0]->guid, false);
    EXPECT_FALSE(EventsManager::GetInstance()->HasRecentlyEarnedProgressionReward("none", wins.rewards[0]->guid))
        << "only a running event's reward is recorded";
    // Neither step is reached with 4 wins and no points, so useWinProgression settles it.
    EXPECT_TRUE(wins.GetDisplayUsingWinProgressionBasedOnNextReward(4, 0)) << "the walk ends on the flag";
}

TEST_F(Leaderboards, PrizesSortByTierThenTypeThenThresholdAndRecordsAnswerTheirQuestions) {
    const auto later = Spec(PlayerRewardType::ProgressScore, 100, 0, 1);
    const auto score = Spec(PlayerRewardType::ProgressScore, 500, 0, 0);
    const auto lowScore = Spec(PlayerRewardType::ProgressScore, 50, 0, 0);
    // The tier outweighs the threshold: 100 in tier 1 sorts after 500 in tier 0.
    EXPECT_GT(Leaderboard::LeaderboardPrizeComparator::Compare(*later, *score), 0);
    EXPECT_LT(Leaderboard::LeaderboardPrizeComparator::Compare(*lowScore, *score), 0);

    Leaderboard event;
    event.tiers = {{.tier = 0, .levelRequirement = 10},
                   {.tier = 1, .levelRequirement = 30, .rewardDetail = "More"},
                   {.tier = 2, .levelRequirement = 999}};
    // The tier that asks for level 999 is taken as a placeholder and left out of the count.
    EXPECT_EQ(event.GetNumNonPlaceholderTiers(), 2);
    EXPECT_EQ(event.GetTierRewardsDescription(1), "More");
    // Tiers 0 to 2 exist, so 3 and -1 lie just outside on either side and give an empty text.
    EXPECT_EQ(event.GetTierRewardsDescription(3), "");
    EXPECT_EQ(event.GetTierRewardsDescription(-1), "");
    EXPECT_FALSE(event.HasFinalRewards());
    event.rewards.push_back(Spec(PlayerRewardType::FinalRank, 1));
    EXPECT_TRUE(event.HasFinalRewards());

    const LeaderboardPlayer fresh;
    EXPECT_FALSE(fresh.IsInitialized());
    EXPECT_FALSE(fresh.HasStandingAndScore());
    EXPECT_TRUE(fresh.HasAnyStandingOrScore()) << "a score of 0 counts";
}

TEST_F(Leaderboards, TheBuffedListGroupsHeroesUnderTheirCategoryHeadings) {
    Leaderboard event;
    const auto buff = [](const char* hero, const char* category) {
        return LeaderboardCharacterBuffInfo{.characterRecruitmentGroup = hero, .categoryName = category};
    };
    // The last entry has a category but no hero, so the list also has to cope with an empty group.
    event.characterBuffs = {buff("Kessa", "A"), buff("Pim", "B"), buff("Quill", "A"), buff("", "A")};
    EXPECT_EQ(event.GetBuffedListHTMLString("No list here"), "No list here");
    const std::string text = event.GetBuffedListHTMLString("Heroes: ${BuffedList}");
    size_t headings = 0;
    // The search goes on one character past each hit, so each opening tag is counted once.
    for (size_t at = text.find("<b>"); at != std::string::npos; at = text.find("<b>", at + 1)) {
        ++headings;
    }
    EXPECT_EQ(headings, 3u) << text;
    EXPECT_EQ(text.find("${BuffedList}"), std::string::npos);
}

}  // namespace
}  // namespace tsr
