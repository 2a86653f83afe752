/*
 * Checks how a recall cost becomes a price, and what a request to remove a saved team leaves
 * behind. The pending team and the trigger event are static, so the fixture clears the one and
 * unhooks its listener from the other around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ui/ui_manager.h"
#include "screens/comics/saved_teams/saved_teams_popup.h"
#include "screens/comics/teamups/consume_used_character_warning.h"
#include "screens/comics/teamups/team_up_donate_popup.h"
#include "screens/comics/teamups/team_up_recall_popup.h"
#include "screens/comics/teamups/ui_team_ups_popup.h"

namespace tsr {

namespace {

struct RecallPriceCase {
    float cost;
    int price;
};

TEST(TeamUpRecallPrice, RoundsThenRisesToTheNextMultipleOfFive) {
    // Rounding sends positive halves to the odd neighbour before the rise: 40.5 would stay at 40 were halves sent to
    // the even one, and 45.5 would rise to 50 were they sent away from zero.
    const RecallPriceCase cases[] = {{41.0f, 45}, {45.0f, 45}, {0.0f, 0},   {41.6f, 45}, {40.2f, 40}, {40.5f, 45},
                                     {39.5f, 40}, {44.6f, 45}, {45.4f, 45}, {45.5f, 45}, {45.6f, 50}};
    // For example, 41.6 rounds to 42 and rises to 45, while 40.2 rounds to 40, already a multiple
    // of five, and stays.
    for (const RecallPriceCase& c : cases) {
        EXPECT_EQ(UITeamUpRecallPopup::RecallPriceForCost(c.cost), c.price) << "cost " << c.cost;
    }
}

class SavedTeamRemovalPending : public ::testing::Test {
protected:
    void SetUp() override {
        SavedTeamRemovalConfirmation::ResetPending();
        UIManager::TriggerFired() += {fired, [log = fired.get()](std::string_view name) { log->emplace_back(name); }};
    }
    void TearDown() override {
        // The callback holds a raw pointer to the log, so it must leave the static event before
        // the fixture frees the log. The same pointer is the key it was added under.
        UIManager::TriggerFired().RemoveTarget(fired.get());
        SavedTeamRemovalConfirmation::ResetPending();
    }

    std::shared_ptr<std::vector<std::string>> fired = std::make_shared<std::vector<std::string>>();
};

TEST_F(SavedTeamRemovalPending, RemembersTheTeamAndOpensTheDialog) {
    SavedTeamRemovalConfirmation::ConfirmTeamRemoval(3, "Night Watch");
    EXPECT_EQ(SavedTeamRemovalConfirmation::teamID, 3);
    EXPECT_EQ(SavedTeamRemovalConfirmation::teamName, "Night Watch");
    EXPECT_EQ(*fired, std::vector<std::string>{"RemoveTeam"});
}

// An id of 0 means no team: no name is kept and no dialog opens.
TEST_F(SavedTeamRemovalPending, IgnoresTheEmptyId) {
    SavedTeamRemovalConfirmation::ConfirmTeamRemoval(0, "Nobody");
    EXPECT_EQ(SavedTeamRemovalConfirmation::teamID, 0);
    EXPECT_TRUE(SavedTeamRemovalConfirmation::teamName.empty());
    EXPECT_TRUE(fired->empty());
}

}  // namespace

}  // namespace tsr
