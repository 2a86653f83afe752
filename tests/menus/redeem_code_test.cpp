/*
 * Checks redeemable codes at two levels: the first test calls ClaimCode on the dialog directly,
 * the second clicks its buttons. Both start from a fixture that opens the dialog by trigger and
 * waits for its input field. Outcomes are compared in the result, the message shown, the pending
 * rewards and the player's list of redeemed codes.
 */
#include <gtest/gtest.h>

#include "core/ids/hstring.h"
#include "missions/events_manager.h"
#include "rewards/player_reward.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/menus/dialogs/redeem_code.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// Counts only pending rewards whose leaderboardGuid marks them as coming from a code, so other
// pending rewards don't disturb the totals.
int RedeemedCodeRewards() {
    int count = 0;
    for (const std::shared_ptr<PlayerReward>& reward :
         Deref(EventsManager::GetInstance()).GetAllPendingPlayerRewards()) {
        // The comparison adds 1 for a match and 0 otherwise.
        count += reward->leaderboardGuid == PlayerReward::RedeemableCode;
    }
    return count;
}

class RedeemCodes : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        game.Trigger("RedeemCode");
        ASSERT_TRUE(game.RunUntilShown("UIRedeemCode/txtCodeInputTxt"));
    }

    TestGame game;
};

// The assertion on equal hashes comes first because the two TEoCOME rows would prove nothing about
// collisions without it.
TEST_F(RedeemCodes, ACodePaysOnceAndNoOtherTextClaimsItsRecord) {
    // The texts that share the code's hash find its record: only the identifier itself claims it.
    ASSERT_EQ(HString("TEoCOME"), HString("WELCOME"));
    auto& view = CheckedCast<RedeemCode>(TestUI::Find("UIRedeemCode"));
    // Rows share one player and run in order, so rewards is a running total: 0, 0, 1, 1, 1, 1.
    // Moving a row changes what it should expect; WELCOME succeeds only at its first claim, and
    // TEoCOME stays InvalidCode, not AlreadyClaimed, even after it.
    const struct {
        const char* why;
        const char* typed;
        UIRedeemCode::ClaimResult result;
        const char* message;
        int rewards;
    } cases[] = {
        {"the text that collides with it", "TEoCOME", UIRedeemCode::ClaimResult::InvalidCode,
         "That is not a code we know.", 0},
        {"in another case", "welcome", UIRedeemCode::ClaimResult::InvalidCode, "That is not a code we know.", 0},
        {"the code", "WELCOME", UIRedeemCode::ClaimResult::Success,
         "Code accepted! Your reward is waiting in the rewards cache.", 1},
        {"the code again", "WELCOME", UIRedeemCode::ClaimResult::AlreadyClaimed, "You have already used this code.", 1},
        {"the collision after it", "TEoCOME", UIRedeemCode::ClaimResult::InvalidCode, "That is not a code we know.", 1},
        {"a code outside its dates", "LANTERNS2027", UIRedeemCode::ClaimResult::Failure,
         "This code cannot be used now.", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(view.ClaimCode(c.typed), c.result);
        game.RunFor(0.1f);
        EXPECT_EQ(TestUI::Text("UIRedeemCode/txtMessage"), c.message);
        EXPECT_EQ(RedeemedCodeRewards(), c.rewards);
    }
    // Six claims leave exactly one entry, so neither the repeat nor a refused text is recorded.
    EXPECT_EQ(CurrentPlayer().redeemedCodeRewards, std::vector<std::string>{"WELCOME"});
    EXPECT_EQ(game.State("Dialogs"), "RedeemCode") << "the screen stays open until Done";
}

// The start text was the field's own text, claimed as a code, and an empty claim was told "not a code we know". It is
// the field's hint, and a claim with nothing typed asks for a code.
TEST_F(RedeemCodes, TheStartTextIsAHintAnEmptyClaimAsksForACodeAndDoneCloses) {
    EXPECT_EQ(TestUI::Text("UIRedeemCode/txtCodeInputTxt/placeholder"), "Type your code");
    EXPECT_TRUE(TestUI::Shows("UIRedeemCode/txtCodeInputTxt/placeholder"));
    // The hint is visible while the field's own text is empty, so the click below claims with
    // nothing typed.
    EXPECT_EQ(TestUI::Text("UIRedeemCode/txtCodeInputTxt/textLabel"), "");
    game.Click("btnClaimCode");
    EXPECT_EQ(TestUI::Text("UIRedeemCode/txtMessage"), "Type your code");
    EXPECT_TRUE(CurrentPlayer().redeemedCodeRewards.empty());
    game.Click("btnDone");
    game.RunFor(0.5f);
    EXPECT_EQ(game.State("Dialogs"), "Empty");
}

}  // namespace
}  // namespace tsr
