/*
 * Buys roster slots through the popup in a running game. The price and size of the next block
 * depend on the player's slots, so the tests set or read those first, set a hero point balance,
 * open the popup and press its buttons. With enough points the purchase happens at once; with too
 * few a top-up opens and the popup waits for it. What the opener learns comes from triggers, or
 * from a field of the game state when a hero is to be recruited. Several tests make sure that a
 * popup on its way out neither buys slots nor loses its answer.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/game_settings/game_settings_manager.h"
#include "content/game_settings/game_settings_records.h"
#include "core/controls/tsr_button.h"
#include "engine/host/script.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/menus/popups/comic_slot_purchase.h"
#include "support/test_game.h"
#include "triggers/ftue_settings_manager.h"

namespace tsr {
namespace {

// A new player holds the content's default number of slots and buys the next block from the multi-slot table. The slots
// stop at the single table's sum, 100.
class ComicSlotPurchaseTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        game.TakeTriggers();
    }

    static void SetHeroPoints(int64_t amount) {
        // The tests rely on this replacing the balance, not adding to it: 25 points set and 25
        // spent must leave 0.
        CurrentPlayer().currencies.Insert(CurrencyType::HeroPoints, amount, true);
    }
    static int64_t HeroPoints() { return CurrentPlayer().GetCurrency(CurrencyType::HeroPoints); }
    static int Slots() { return CurrentPlayer().GetCurrentNumberOfComicSlots(); }
    // The block that the content sells next to the player as they stand.
    static ComicSlotPurchaseInfo NextBlock() {
        // The answer changes with the slots held, the table in use and the tokens spent. Read it
        // before a purchase and keep it, since afterwards it describes the block that follows.
        const PlayerData& player = CurrentPlayer();
        return GameSettingsManager::settings().GetComicSlotPurchaseInfoForNextSlot(
            player.GetCurrentNumberOfComicSlots(), player.UseLegacyComicSlotPurchaseOptions(),
            player.GetComicSlotTokensUsed());
    }
    static bool Open() { return TestUI::Find("UIComicSlotPurchase") != nullptr; }
    static bool ConfirmEnabled() {
        // A button that is hidden or absent counts as not enabled. Where several nodes carry the
        // name, the last visible one is asked.
        const std::vector<SceneObject*> nodes = Script::VisibleNodes("btnConfirm");
        return !nodes.empty() && Deref(nodes.back()->GetComponent<TSRButton>()).Interactable();
    }

    void OpenPopup(std::string recruit = "") {
        // Written on every opening, so a recruit named for an earlier one does not carry over.
        state.UIRewardsCacheConfirmComicSlotPurchaseCharacterID = std::move(recruit);
        game.Trigger("BuySlot");
        game.RunFor(0.5f);
        ASSERT_TRUE(Open());
        // Clears the triggers of the opening, so a later read gives the popup's answer.
        game.TakeTriggers();
    }

    TestGame game{{.story = true}};
    GameStateData& state = *GameStateData::GetInstance();
};

TEST_F(ComicSlotPurchaseTest, EnoughHeroPointsBuyTheNextBlockAndTheLegacyTableOnlyOnce) {
    const struct {
        const char* why;
        bool legacy;
        int64_t price;
        int count;
        const char* button;
    } cases[] = {
        {"the multi-slot table", false, 25, 10, "Add 10 slots"},
        {"the single-slot table, once", true, 50, 2, "Add 2 slots"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Every case starts again from 8 slots: the first must end at 18, the second at 10.
        CurrentPlayer().SetCurrentNumberOfComicSlots(8);
        CurrentPlayer().SetUseLegacyComicSlotPurchaseOptions(c.legacy);
        // Exactly the price, to show that a balance equal to the cost is enough and is spent down
        // to 0.
        SetHeroPoints(c.price);
        OpenPopup();
        EXPECT_EQ(TestUI::Text("confirmButtonButtonStateLabel"), c.button);
        EXPECT_EQ(TestUI::Text("topHeadingTxtLabel"), "More roster slots");
        game.Click("btnConfirm");
        ASSERT_TRUE(game.RunUntil([] { return !Open(); }, 5));
        EXPECT_EQ(Slots(), 8 + c.count);
        EXPECT_EQ(HeroPoints(), 0);
        EXPECT_FALSE(CurrentPlayer().UseLegacyComicSlotPurchaseOptions()) << "the multi-slot table from now on";
        EXPECT_TRUE(state.comicManagementPlayComicSlotPurchasedEffect);
        EXPECT_EQ(game.TakeTriggers(), "SlotPurchased");
        // Reset by hand, or the second case would pass on the flag that the first one set.
        state.comicManagementPlayComicSlotPurchasedEffect = false;
    }
}

TEST_F(ComicSlotPurchaseTest, OpenedForAHeroToRecruitItNamesThemAndAnswersTheRewardsCache) {
    // The default number of slots is a premise here, since the block on offer depends on it.
    ASSERT_EQ(Slots(), GameSettingsManager::settings().GetDefaultNumberOfComicSlots());
    ASSERT_GT(NextBlock().count, 0) << "a new player can buy slots";
    SetHeroPoints(NextBlock().heroPointCost);
    OpenPopup("Rowan");
    EXPECT_EQ(TestUI::Text("topHeadingTxtLabel"), "Your roster is full");
    EXPECT_EQ(TestUI::Text("topSlotPurchaseRosterRosterInfoTxtLabel"),
              "Make room for Grandmother Rowan, Voice of the Wood.");
    // The rewards cache reads the answer as its own state comes back, before the popup has gone.
    CheckedCast<ComicSlotPurchase>(TestUI::Find("UIComicSlotPurchase")).ConfirmClicked();
    EXPECT_EQ(state.UIRewardsCacheComicSlotPurchaseCompleteRecruit, std::optional<bool>(true));
    // A purchase made for a recruit answers through the field above and does not ask for the slot
    // effect.
    EXPECT_FALSE(state.comicManagementPlayComicSlotPurchasedEffect);
    ASSERT_TRUE(game.RunUntil([] { return !Open(); }, 5));
    EXPECT_FALSE(state.UIRewardsCacheComicSlotPurchaseCompleteRecruit.has_value()) << "cleared as it goes";
}

TEST_F(ComicSlotPurchaseTest, TooFewHeroPointsOpenTheTopUpAndTheSlotsComeAfterIt) {
    // Each test that goes on to the top-up does this before it presses the button.
    Deref(FTUESettingsManager::GetInstance()).SkipFullFTUE();
    const int start = Slots();
    ASSERT_EQ(start, GameSettingsManager::settings().GetDefaultNumberOfComicSlots());
    // Kept from before the purchase, because the checks at the end need the price and size of the
    // block that was bought.
    const ComicSlotPurchaseInfo block = NextBlock();
    ASSERT_GT(block.count, 0);
    ASSERT_GT(block.heroPointCost, 10) << "10 hero points are too few";
    SetHeroPoints(10);
    OpenPopup();
    game.Click("btnConfirm");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("InterstitialIAP") == "CurrencyPurchaseJustInTime"; }));
    // The top-up is asked for the shortfall and not the whole price: a block of 25 with 10 in hand
    // needs 15.
    EXPECT_EQ(state.currencyPurchaseOneItemCurrencyNeeded.GetValue(CurrencyType::HeroPoints), block.heroPointCost - 10);
    EXPECT_EQ(Slots(), start) << "nothing before it is paid";
    // Gives the top-up a second on screen before its item is pressed.
    game.RunFor(1);
    game.Click("btnItem");
    ASSERT_TRUE(game.CloseTopUpThanks());
    ASSERT_TRUE(game.RunUntil([] { return !Open(); }, 10));
    EXPECT_EQ(Slots(), start + block.count);
    // The pack brings 100 points and the block is paid from the sum, so a block of 25 would leave
    // 85.
    EXPECT_EQ(HeroPoints(), 10 + 100 - block.heroPointCost);
    // The press was let go while the top-up showed; the way out still says that the slots were bought.
    const std::string triggers = game.TakeTriggers();
    // Searches within the text, since the top-up may have sent triggers of its own by now.
    EXPECT_NE(triggers.find("SlotPurchased"), std::string::npos) << triggers;
    EXPECT_EQ(triggers.find("Cancel"), std::string::npos) << triggers;
}

TEST_F(ComicSlotPurchaseTest, AnOfferPastTheMaximumOrOfNoSlotsIsRefusedAndTheButtonUnlocked) {
    // From 95 slots, 40 more would make 135, past the limit of 100. The offer is refused whole and
    // not cut down to 5.
    const struct {
        const char* why;
        int slots;
    } cases[] = {
        {"40 more would pass 100", 95},
        {"none are left to sell", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CurrentPlayer().SetCurrentNumberOfComicSlots(c.slots);
        // Plenty of points, so a lack of them cannot be the reason for the refusal.
        SetHeroPoints(10000);
        OpenPopup();
        game.Click("btnConfirm");
        game.RunFor(0.5f);
        EXPECT_TRUE(Open());
        EXPECT_EQ(Slots(), c.slots);
        EXPECT_EQ(HeroPoints(), 10000);
        EXPECT_TRUE(ConfirmEnabled()) << "the player may still try, or leave";
        // A refusal leaves the popup open, so it is closed here for the next case, which also
        // shows that cancelling still works.
        game.Click("btnCancel");
        ASSERT_TRUE(game.RunUntil([] { return !Open(); }, 5));
        EXPECT_EQ(game.TakeTriggers(), "Cancel");
    }
}

TEST_F(ComicSlotPurchaseTest, ClosedWhileTheTopUpIsOpenItBuysNoSlots) {
    Deref(FTUESettingsManager::GetInstance()).SkipFullFTUE();
    const int start = Slots();
    ASSERT_GT(NextBlock().heroPointCost, 10) << "10 hero points are too few";
    SetHeroPoints(10);
    OpenPopup();
    game.Click("btnConfirm");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("InterstitialIAP") == "CurrencyPurchaseJustInTime"; }));
    // Closes the popup by the trigger and not by its button, while the top-up stays open and can
    // still be paid.
    game.Trigger("Cancel");
    game.RunFor(0.5f);
    ASSERT_FALSE(Open());
    game.RunFor(1);
    game.Click("btnItem");
    ASSERT_TRUE(game.CloseTopUpThanks());
    // Waits a while after the payment, so that a purchase arriving late would be noticed.
    game.RunFor(2);
    EXPECT_EQ(HeroPoints(), 110) << "the pack, and no slots paid for";
    EXPECT_EQ(Slots(), start);
}

// The popup answers its opener as its way out ends: while it goes, its balances do not open the currency store in its
// place, where the answer would find no state to take it. Opened again, they do.
TEST_F(ComicSlotPurchaseTest, ItsBalancesOpenNoStoreWhileItLeavesAndItsAnswerIsTaken) {
    const struct {
        const char* why;
        bool confirm;
        const char* answer;
    } cases[] = {
        {"bought", true, "SlotPurchased"},
        {"cancelled", false, "Cancel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Asked anew for each case, because the purchase in the first one moves the player on to
        // another block.
        SetHeroPoints(NextBlock().heroPointCost);
        OpenPopup();
        auto& popup = CheckedCast<ComicSlotPurchase>(TestUI::Find("UIComicSlotPurchase"));
        // Called on the popup itself and followed by a single step, so the next press falls within
        // its way out.
        c.confirm ? popup.ConfirmClicked() : popup.CancelClicked();
        game.Step(1);
        ASSERT_TRUE(Open()) << "still on its way out";
        game.Click("UIComicSlotPurchase/btnMgr");
        ASSERT_TRUE(game.RunUntil([] { return !Open(); }, 5));
        // An empty state shows that the press on the balances was ignored: the store would have
        // taken the popup's place.
        EXPECT_EQ(TestUI::State("Popups"), "Empty");
        EXPECT_EQ(game.TakeTriggers(), c.answer);
    }
    // The counterpart: with the popup open and staying, the same press does open the store, so the
    // presses above did reach a working button.
    OpenPopup();
    game.Click("UIComicSlotPurchase/btnMgr");
    EXPECT_EQ(TestUI::State("Popups"), "CurrencyPurchase");
}

// Cancelled while it waits for the top-up, it buys nothing when the top-up's hero points come after all, as the
// popup goes: the way out says "Cancel".
TEST_F(ComicSlotPurchaseTest, CancelledWhileTheTopUpIsUnansweredItBuysNothingWhenThePointsComeLate) {
    Deref(FTUESettingsManager::GetInstance()).SkipFullFTUE();
    const int start = Slots();
    const ComicSlotPurchaseInfo block = NextBlock();
    ASSERT_GT(block.heroPointCost, 10) << "10 hero points are too few";
    SetHeroPoints(10);
    OpenPopup();
    game.Click("btnConfirm");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("InterstitialIAP") == "CurrencyPurchaseJustInTime"; }));
    auto& popup = CheckedCast<ComicSlotPurchase>(TestUI::Find("UIComicSlotPurchase"));
    // The popup must really be waiting, or the cancel below would be an ordinary one and prove
    // nothing about late points.
    ASSERT_TRUE(popup.WaitingOnCurrencyPurchase());
    game.TakeTriggers();
    popup.CancelClicked();
    // What a pack paid for in the top-up does: the points, and the need met.
    SetHeroPoints(block.heroPointCost + 10);
    state.currencyPurchaseOneItemCurrencyNeeded.Clear();
    ASSERT_TRUE(game.RunUntil([] { return !Open(); }, 5));
    EXPECT_EQ(Slots(), start);
    // The balance is 10 above the price, so the block could have been paid for. All of it must
    // still be there.
    EXPECT_EQ(HeroPoints(), block.heroPointCost + 10);
    EXPECT_FALSE(state.comicManagementPlayComicSlotPurchasedEffect);
    const std::string triggers = game.TakeTriggers();
    // Both searches are needed: the cancel must be among the triggers, and no word of a purchase
    // may stand beside it.
    EXPECT_NE(triggers.find("Cancel"), std::string::npos) << triggers;
    EXPECT_EQ(triggers.find("SlotPurchased"), std::string::npos) << triggers;
}

}  // namespace
}  // namespace tsr
