/*
 * Exercises the team-ups popup through its own handlers and through clicks: filling, moving and
 * emptying slots, stacking and buying boosts, selling team-ups, and closing. What a slot holds is
 * kept twice, as an index in the popup's slot widget, where -1 means empty, and as the equipped
 * item in TeamSelectItemContext, so several tests check both. Answers from the confirmation dialog
 * are written straight into GameStateData and take effect in the frames that Settle runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "content/boosts/game_boost.h"
#include "content/boosts/game_boost_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/team_up_token.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/typography/text_layout.h"
#include "engine/ui/graphics/label.h"
#include "missions/team_select_item_context.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/teamups/team_ups_slots_widget.h"
#include "screens/comics/teamups/ui_team_ups_popup.h"
#include "support/test_game.h"

namespace tsr {
namespace {

constexpr char kBoost[] = "DawnDraught";

// The popup with its template over a loaded game, for a mission of the first chapter.
class TeamUpsPopupTest : public testing::Test {
protected:
    void SetUp() override {
        // The game must be loaded first, as the boost is looked up in its content.
        ASSERT_TRUE(game.RunUntilLoaded());
        Deref(GameStateData::GetInstance()).gameBoardMission = "C1_Cutpurse";
        boost = GameBoostManager::GetBoost(HString(kBoost));
        ASSERT_TRUE(boost);
        ASSERT_GE(boost->GetMaxStackSize(), 3) << "the stack tests need room for three";
    }

    TeamUpsPopup& Open() {
        TeamUpsPopup& popup = game.Open<TeamUpsPopup>("UITeamUpsPopup");
        game.Settle();
        return popup;
    }
    static TeamSelectItemContext& Context() { return Deref(TeamSelectItemContext::GetInstance()); }
    static TeamUpsPopupSlot& Slot(TeamUpsPopup& popup, int slot) { return Deref(popup.m_SlotsWidget->GetSlot(slot)); }
    static int BoostIndex(TeamUpsPopup& popup) { return popup.GetBoostConfigFromId(kBoost).first; }
    // Reads the stack from the context, not from the slot's widget; at() throws on a slot outside
    // the list instead of reading past it.
    static int StackIn(int slot) { return Context().GetEquippedBoosts().at(static_cast<size_t>(slot)).stackSize; }
    // A token of a hero whose first ability serves as a team-up.
    static void GiveTeamUps(int count) {
        ASSERT_TRUE(CurrentPlayer().AddTeamUps(count, "Vesper", 0, 5, 1)) << "Vesper's first ability is a team-up";
    }

    TestGame game{{.story = true}};
    const GameBoost* boost = nullptr;
};

TEST_F(TeamUpsPopupTest, WithNoTeamUpsTheCountReadsNoneOfTheCapAndTheNoticeShows) {
    Open();
    EXPECT_EQ(game.Text("m_txtCount"), "Team-ups: 0 of 20");
    EXPECT_TRUE(game.Shows("m_mcNoTeamUpsText"));
}

// The alliance button's words keep clear of its edges, in each language and in both of its labels: the longest, the
// French "Rejoindre une alliance", ran from one edge to the other.
TEST_F(TeamUpsPopupTest, TheAllianceButtonsWordsKeepClearOfItsEdgesInEachLanguage) {
    for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::French}) {
        SCOPED_TRACE(static_cast<int>(language));
        // Chosen before the popup opens, so its texts are laid out in this language from the
        // start.
        game.UseLanguage(language);
        TeamUpsPopup& popup = Open();
        for (const bool inAlliance : {false, true}) {
            SCOPED_TRACE(inAlliance ? "ask the alliance" : "join one");
            popup.UpdateAllianceFlags(true, inAlliance);
            popup.UpdateAllianceButton(0, 20);
            game.Settle();
            const Rect button = game.WorldRect("m_btnAlliance");
            const SceneObject& node =
                Deref(popup.Object().GetTransform().FindDescendant(inAlliance ? "askText" : "joinText")).Object();
            ASSERT_TRUE(node.ActiveInHierarchy());
            Label& label = Deref(node.GetComponent<Label>());
            // With no characters, left and right would keep their extreme start values and both
            // distances below would pass, so an empty label has to fail here.
            ASSERT_GT(label.CharacterCount(), 0);
            const Rect local = node.GetTransform().LocalRect();
            const Rect world = node.GetTransform().WorldRect();
            float left = std::numeric_limits<float>::max();
            float right = std::numeric_limits<float>::lowest();
            // Character boxes lie in the label's own space, so each is moved by world.x - local.x.
            // With world.x 300, local.x -80 and a box at -60, the character starts at 320; a
            // button starting at 290 then leaves 30, enough for the 24 asked for.
            for (const TextCharacter& character : label.Arranged().Characters()) {
                left = std::min(left, world.x + character.box.x - local.x);
                right = std::max(right, world.x + character.box.x + character.box.width - local.x);
            }
            EXPECT_GE(left - button.x, 24) << "the words touch the button's left edge";
            EXPECT_GE(button.x + button.width - right, 24) << "the words touch the button's right edge";
        }
        // Leaves the popup, so that the next language opens it anew.
        game.GoTo("GameScreens", "Empty");
    }
}

TEST_F(TeamUpsPopupTest, ChoosingTheSelectedSlotAgainEmptiesItOnlyWhenItHoldsSomething) {
    GiveTeamUps(1);
    TeamUpsPopup& popup = Open();
    popup.OnSlotSelected(0);
    // Empties each slot in both records, the widget's and the context's, whatever the opening put
    // there; slot 0 stays the selected one.
    for (int slot = 0; slot < 3; ++slot) {
        popup.ShowEmptySlot(slot);
        Context().ClearSlot(slot);
    }
    popup.OnSlotSelected(0);
    EXPECT_EQ(Slot(popup, 0).TeamUpIndex, -1) << "an empty slot stays empty";

    // The id is the team-up's index in the list, written as text. One team-up was given, so "0" is
    // the only valid id and "1" is the first past the end.
    popup.OnSelectTeamUp("0");
    ASSERT_EQ(Slot(popup, 0).TeamUpIndex, 0);
    ASSERT_TRUE(Context().GetEquippedTeamUps()[0] && Context().GetEquippedTeamUps()[0]->IsValidTeamUp());
    popup.OnSlotSelected(0);
    EXPECT_EQ(Slot(popup, 0).TeamUpIndex, -1);
    // A null entry and a token that is no valid team-up both count as an empty slot.
    EXPECT_FALSE(Context().GetEquippedTeamUps()[0] && Context().GetEquippedTeamUps()[0]->IsValidTeamUp());

    popup.OnSelectTeamUp("1");
    EXPECT_EQ(Slot(popup, 0).TeamUpIndex, -1) << "an id past the list selects nothing";
}

TEST_F(TeamUpsPopupTest, MovingABoostEmptiesItsOldSlotAndKeepsTheLargerStackUpToWhatIsOwned) {
    const struct {
        const char* why;
        int owned;
        int stackInSlot0;
        int expected;
    } cases[] = {
        {"the larger stack comes along", 3, 2, 2},
        {"never more than is owned", 2, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Three are owned at first so that either starting stack can be placed; the count drops to
        // the case's own value only just before the move.
        CurrentPlayer().SetBoostCount(kBoost, 3);
        TeamUpsPopup& popup = Open();
        const int index = BoostIndex(popup);
        ASSERT_GE(index, 0);
        // The context stores the boost and the call after it makes the popup's slot show it. Both
        // are needed, since the move is checked in both records.
        Context().SetEquippedBoost(0, *boost, c.stackInSlot0, false);
        Context().SendShowBoostInSlot(popup.SlotCallbacks(), 0, index, c.stackInSlot0);
        ASSERT_EQ(StackIn(0), c.stackInSlot0);
        CurrentPlayer().SetBoostCount(kBoost, c.owned);

        // Slot 2 held nothing, so its stack comes from slot 0, capped by the count owned: 2 of 3
        // owned stays 2, while 3 with only 2 owned becomes 2.
        popup.TryEquipBoostToSlot(2, index);
        EXPECT_EQ(Slot(popup, 0).BoostIndex, -1);
        EXPECT_TRUE(Context().GetEquippedBoosts()[0].identifier.IsEmpty());
        EXPECT_EQ(Slot(popup, 2).BoostIndex, index);
        EXPECT_EQ(StackIn(2), c.expected);
        // The context is shared between openings, so the boost is taken out before the next case
        // opens the popup.
        Context().ClearSlot(2);
        game.Trigger("Back");
        game.Settle();
    }
}

TEST_F(TeamUpsPopupTest, RaisingAStackStopsAtTheMaximumAndOffersMoreWhenAllOwnedAreUsed) {
    // The player holds at most as many of a boost as a slot can stack.
    CurrentPlayer().SetBoostCount(kBoost, boost->GetMaxStackSize());
    TeamUpsPopup& popup = Open();
    popup.SwitchToBoostsTab();
    popup.OnSlotSelected(1);
    popup.OnSelectBoost(kBoost);
    ASSERT_EQ(StackIn(1), 1);
    // Choosing the boost made a stack of 1, so the first press gives 2. With a maximum of 3, two
    // presses fill the stack without opening the panel, even though the second uses the last one
    // owned; only the press after that opens it.
    for (int stack = 2; stack <= boost->GetMaxStackSize(); ++stack) {
        popup.OnAddBoostStack(kBoost);
        EXPECT_EQ(StackIn(1), stack);
        EXPECT_FALSE(popup.m_bShowingBoostInfoBuyPanel);
    }
    popup.OnAddBoostStack(kBoost);
    EXPECT_EQ(StackIn(1), boost->GetMaxStackSize()) << "never past the maximum";
    EXPECT_TRUE(popup.m_bShowingBoostInfoBuyPanel) << "every owned boost is in the stack: the panel offers more";
}

TEST_F(TeamUpsPopupTest, BuyingAPackSpendsItsPriceOrOpensTheTopUpWhenShort) {
    CurrentPlayer().SetBoostCount(kBoost, 0);
    const int64_t price = boost->GetOrixPackCost();
    ASSERT_GT(price, 0);
    TeamUpsPopup& popup = Open();
    popup.SwitchToBoostsTab();
    popup.OnShowBoostInfo(kBoost);
    ASSERT_TRUE(popup.m_bShowingBoostInfoBuyPanel);

    // One short of the price, the closest balance that must still be refused. Insert replaces the
    // balance, so the later call leaves exactly the price and the purchase ends at 0.
    CurrentPlayer().currencies.Insert(CurrencyType::Orix, price - 1, true);
    // Throws away the triggers fired so far, so that the next call returns only what the purchase
    // fires.
    game.TakeTriggers();
    popup.OnBoostPurchase(kBoost);
    EXPECT_EQ(game.TakeTriggers(), "OneItemCurrencyPurchase");
    EXPECT_TRUE(popup.m_bShowingBoostInfoBuyPanel) << "the panel waits for the top-up";
    EXPECT_EQ(CurrentPlayer().GetBoostCount(kBoost), 0);

    CurrentPlayer().currencies.Insert(CurrencyType::Orix, price, true);
    popup.OnBoostPurchase(kBoost);
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::Orix), 0);
    EXPECT_EQ(CurrentPlayer().GetBoostCount(kBoost), boost->GetPurchasePackCount());
    // The popup's list keeps its own count beside the player's, and a purchase has to update both.
    EXPECT_EQ(popup.GetBoostConfigFromId(kBoost).second->count, boost->GetPurchasePackCount());
    EXPECT_FALSE(popup.m_bShowingBoostInfoBuyPanel) << "the list answers again after a purchase";
}

TEST_F(TeamUpsPopupTest, ASaleAnsweredNoKeepsTheTeamUpAndAYesSellsIt) {
    GiveTeamUps(2);
    TeamUpsPopup& popup = Open();
    GameStateData& state = Deref(GameStateData::GetInstance());
    const int64_t orix = CurrentPlayer().GetCurrency(CurrencyType::Orix);

    popup.OnDeleteTeamUp("0");
    // The index marks the sale that awaits an answer; it goes back to -1 once the answer is read,
    // whether a yes or a no.
    EXPECT_EQ(popup.m_iTeamUpIndexBeingDeleted, 0);
    state.confirmationPopupConfirmed = false;
    game.Settle();
    EXPECT_EQ(popup.m_iTeamUpIndexBeingDeleted, -1);
    EXPECT_FALSE(state.confirmationPopupConfirmed.has_value());
    EXPECT_EQ(CurrentPlayer().GetTeamUpInventory().size(), 2u);

    popup.OnDeleteTeamUp("1");
    ASSERT_EQ(popup.m_iTeamUpIndexBeingDeleted, 1) << "a new sale may be asked for";
    state.confirmationPopupConfirmed = true;
    game.Settle();
    EXPECT_EQ(CurrentPlayer().GetTeamUpInventory().size(), 1u);
    EXPECT_GT(CurrentPlayer().GetCurrency(CurrencyType::Orix), orix) << "a sold team-up pays";
    // Ids are positions in this list, so it has to shrink together with the inventory or later ids
    // would point at the wrong team-up.
    EXPECT_EQ(popup.m_aTeamUpConfigs.size(), 1u);
}

TEST_F(TeamUpsPopupTest, OpeningAndClosingTwiceLeavesNothingBehind) {
    GiveTeamUps(1);
    CurrentPlayer().SetBoostCount(kBoost, 2);
    Open();
    int shown[2] = {};
    int closed[2] = {};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The first round uses the popup opened above; the second comes back to it from the team
        // selection, where closing has led.
        if (round > 0) {
            game.Trigger("TeamUpsPopup");
            ASSERT_TRUE(game.RunUntil([] { return TestUI::State("GameScreens") == "TeamUpsPopup"; }, 5));
            game.Settle();
        }
        shown[round] = TestUI::LiveObjects();
        game.Click("btnClose");
        ASSERT_TRUE(game.RunUntil([] { return TestUI::State("GameScreens") == "BattleTeamSelect"; }, 5));
        game.Settle();
        closed[round] = TestUI::LiveObjects();
    }
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_EQ(closed[0], closed[1]);
}

// On its way out the popup takes no more presses: the store of its currency widget, opened then, would take the Back
// that the popup fires at its end, and leave the team selection under a team-ups state that nothing shows any more.
TEST_F(TeamUpsPopupTest, OnItsWayOutItTakesNoMorePresses) {
    TeamUpsPopup& popup = Open();
    game.RunFor(1);
    popup.OnClickedDismiss();
    // Short enough that the popup is still leaving; the state check below makes sure that the
    // press falls within that time.
    game.RunFor(0.05f);
    ASSERT_EQ(game.State("GameScreens"), "TeamUpsPopup");
    game.Click("m_mcCurrencyWidget/btnMgr");
    EXPECT_TRUE(game.RunUntil([&] { return game.State("GameScreens") == "BattleTeamSelect"; }, 5));
    // An opened store would show as a state of this machine, so "Empty" proves that the press was
    // ignored.
    EXPECT_EQ(game.State("Popups"), "Empty");
    // Shown again, it answers as before.
    game.Trigger("TeamUpsPopup");
    ASSERT_TRUE(game.RunUntilShown("m_mcCurrencyWidget/btnMgr"));
    game.RunFor(1);
    game.Click("m_mcCurrencyWidget/btnMgr");
    EXPECT_TRUE(game.RunUntil([&] { return game.State("Popups") == "CurrencyPurchase"; }, 5));
}

}  // namespace
}  // namespace tsr
