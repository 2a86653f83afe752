#include <gtest/gtest.h>

#include <string>

#include "rewards/screens/personal_heroes_odds.h"
#include "rewards/screens/personal_heroes_odds_rows.h"
#include "support/test_game.h"

namespace tsr {
namespace {

class PackOdds : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.RunUntilLoaded()); }

    TestGame game;
};

// Percentages are cut toward zero and ratios read "1 in n": exact within 0.05 of a whole number, else approximate,
// cut down above 10 and rounded up at or below it. Below a hundredth of a percent a rate reads as none.
TEST_F(PackOdds, RatesReadAsTruncatedPercentagesOrRoundedRatios) {
    const struct {
        float rate;
        bool percentage;
        const char* text;
    } cases[] = {
        {0.0567f, true, "5%"},
        {0.005f, true, "0%"},
        {0.999f, true, "99%"},
        {0.00009f, true, "–"},
        {0.00009f, false, "–"},
        {0.25f, false, "1 in 4"},
        {0.0499f, false, "1 in 20"},
        {0.1f, false, "1 in 10"},
        {0.3f, false, "about 1 in 4"},
        {0.07f, false, "about 1 in 14"},
        {0.095f, false, "about 1 in 10"},
        {0.11f, false, "about 1 in 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << (c.percentage ? " as a percentage" : " as a ratio"));
        EXPECT_EQ(PersonalHeroesOddsItemInfo::GetRateString(c.rate, c.percentage), c.text);
        EXPECT_EQ(PersonalHeroesOddsItemInfo::GetRateString(c.rate, c.percentage, true), c.text);
    }
}

// A jackpot chance rounds up only when that adds at most 0.1; under 1 it reads "<1".
TEST_F(PackOdds, JackpotChancesRoundUpOnlyWhenClose) {
    const struct {
        float chance;
        const char* text;
    } cases[] = {{4.95f, "~5"}, {4.5f, "~4"}, {0.95f, "~1"}, {0.5f, "<1"}, {0, "<1"}, {12, "~12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chance);
        EXPECT_EQ(PersonalHeroesOddsItemInfo::ConvertJackpotChanceToDisplayString(c.chance), c.text);
    }
}

TEST(PackOddsDraws, FortyOneDrawsShowAsForty) {
    EXPECT_EQ(PersonalHeroesOdds::ResizeDrawCount(41), 40);
    EXPECT_EQ(PersonalHeroesOdds::ResizeDrawCount(40), 40);
    EXPECT_EQ(PersonalHeroesOdds::ResizeDrawCount(42), 42);
    EXPECT_EQ(PersonalHeroesOdds::ResizeDrawCount(1), 1);
}

}  // namespace
}  // namespace tsr
