/*
 * Tests the dialog that offers a hero a jump in level for Orix, including the currency store that
 * it opens when the player has too little. The hero's instance id, and optionally a price, are put
 * into the shared GameStateData before the trigger that shows the dialog. The dialog then offers
 * either to buy Orix or to level, by the balance it finds. Coming back from the store makes it
 * look at the balance again: with enough it offers the level, with nothing gained it closes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/common/kelm_utilities.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/records/kelm_feature.h"
#include "heroes/progress/character_progress_data.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/menus/popups/jump_level_dialog.h"
#include "screens/store/store_front.h"
#include "screens/store/ui_currency_purchase.h"
#include "store/kelm_commerce.h"
#include "support/test_game.h"

namespace tsr {
namespace {

class JumpLevelDialogTest : public testing::Test {
protected:
    // The hero's jump must have a price above 0, or an empty balance would not fall short and no
    // buy prompt would show.
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        hero = TestGame::NewHeroWithAbilitiesAt("Brannoch", 10);
        ASSERT_GT(hero->GetCharacterProgressData()->GetLevelJumpInfo().orix, 0);
        game.TakeTriggers();
    }

    static void SetOrix(int64_t amount) { CurrentPlayer().currencies.Insert(CurrencyType::Orix, amount, true); }
    static bool Open() { return TestUI::Find("UIJumpLevelDialog") != nullptr; }

    // The id goes into the shared state before the trigger, as the trigger itself carries no hero.
    // Whether the dialog is open is left to the caller, since some ids are expected to close it at
    // once.
    void OpenDialog(std::optional<int64_t> comic) {
        state.comicInfoComicInstanceID = comic;
        game.Trigger("JumpLevelDialog");
        game.RunFor(0.5f);
    }
    // The currency store that the buy button opens; its Back brings the dialog back.
    void BuyOrixAndComeBack(int64_t orixAfter) {
        game.Click("btnBuy");
        ASSERT_EQ(TestUI::State("Popups"), "JumpLevelCurrencyPurchase");
        // No purchase is made here: the balance is set directly while the store is open. Passing
        // the balance held before gives a visit on which nothing was bought.
        SetOrix(orixAfter);
        game.Trigger("Back");
        game.RunFor(0.5f);
    }

    // Members are built in the order declared, so the game exists before state takes its reference
    // to the instance. They are destroyed in reverse, so the hero is released before the game
    // goes.
    TestGame game{{.story = true}};
    GameStateData& state = *GameStateData::GetInstance();
    std::shared_ptr<ComicCharacter> hero;
};

// The prompt gives the jump's whole price and, apart, what the player's Orix leaves of it to find.
TEST_F(JumpLevelDialogTest, TheBuyPromptShowsThePriceAndTheShortfallOrTheOverride) {
    const CharacterProgressData& progress = *hero->GetCharacterProgressData();
    const CharacterProgressData::LevelAndCost jump = progress.GetLevelJumpInfo();
    // Holding 70 less than the price makes the two numbers in the text differ: the full price,
    // then the 70 still to find.
    SetOrix(jump.orix - 70);
    OpenDialog(hero->GetInstanceID());
    ASSERT_TRUE(Open());
    EXPECT_EQ(TestUI::Text("headLabel"), "Not enough Orix");
    EXPECT_EQ(TestUI::Text("bodyTextLabel"),
              fmt::format("Reaching level {} costs {} Orix: you need 70 more.", jump.effectiveLevel,
                          KelmUtilities::FormatNumber(jump.orix, 0)));
    EXPECT_TRUE(TestUI::Shows("btnBuy"));
    EXPECT_FALSE(TestUI::Shows("btnLevel"));
    game.Trigger("Back");
    game.RunFor(0.5f);

    // The override takes the place of the hero's own price, and the balance still counts against
    // it: 1,234 - 90 = 1,144. The level named is then the next one, the current display level plus
    // 1, rather than the effective level of the jump.
    SetOrix(90);
    state.jumpLevelDialogOrixNeededOverride = 1234;
    OpenDialog(hero->GetInstanceID());
    EXPECT_EQ(TestUI::Text("bodyTextLabel"), fmt::format("Reaching level {} costs 1,234 Orix: you need 1,144 more.",
                                                         progress.GetCurrentDisplayLevel() + 1));
    game.Trigger("Back");
    game.RunFor(0.5f);
    EXPECT_FALSE(state.jumpLevelDialogOrixNeededOverride.has_value()) << "cleared as it goes";

    game.UseLanguage(SystemLanguage::French);
    SetOrix(0);
    // Set again because closing the dialog cleared the last override. With no Orix held, the price
    // and the shortfall are both 160.
    state.jumpLevelDialogOrixNeededOverride = 160;
    OpenDialog(hero->GetInstanceID());
    EXPECT_EQ(TestUI::Text("bodyTextLabel"),
              fmt::format("Atteindre le niveau {} coûte 160 Orix : il vous en manque 160.",
                          progress.GetCurrentDisplayLevel() + 1));
}

TEST_F(JumpLevelDialogTest, ComingBackRicherOffersTheLevelAndItsButtonAsksForTheJump) {
    SetOrix(0);
    OpenDialog(hero->GetInstanceID());
    // The balance goes from 0 to 100000 during the visit, so the dialog comes back with the level
    // button in place of the buy prompt.
    BuyOrixAndComeBack(100000);
    ASSERT_TRUE(Open());
    EXPECT_EQ(TestUI::Text("headLabel"), "Jump ahead");
    EXPECT_TRUE(TestUI::Shows("btnLevel"));
    game.TakeTriggers();
    game.Click("btnLevel");
    game.RunFor(0.5f);
    EXPECT_FALSE(Open());
    // The level button closes the dialog through a single Back; any further trigger would fail the
    // comparison.
    EXPECT_EQ(game.TakeTriggers(), "Back");
}

TEST_F(JumpLevelDialogTest, ComingBackNoRicherOrWithoutAHeroGoesBackAndAReopenedDialogStartsAgain) {
    SetOrix(0);
    OpenDialog(hero->GetInstanceID());
    BuyOrixAndComeBack(0);
    EXPECT_FALSE(Open()) << "nothing bought: back";

    // The same window, shown again, starts from the buy prompt rather than from the last purchase.
    OpenDialog(hero->GetInstanceID());
    ASSERT_TRUE(Open());
    EXPECT_FALSE(CheckedCast<UIJumpLevelDialog>(TestUI::Find("UIJumpLevelDialog")).ReturnedFromPurchase());
    EXPECT_EQ(TestUI::Text("headLabel"), "Not enough Orix");
    game.Trigger("Back");
    game.RunFor(0.5f);

    // Without an id, or with one that leads to no hero, the dialog has nothing to offer and must
    // not stay open.
    for (const std::optional<int64_t> comic : {std::optional<int64_t>(), std::optional<int64_t>(987654)}) {
        OpenDialog(comic);
        EXPECT_FALSE(Open());
    }
}

// The store that the buy button opens stands under the store's own confirmations and notices: an Orix pack bought
// with hero points asks over it and is thanked for, a real-money pack is thanked for over it, the store stays through
// them, and its Back offers the level that the Orix now reaches.
TEST_F(JumpLevelDialogTest, ItsStoreBuysUnderItsOwnConfirmationsAndNoticesAndComesBackRicher) {
    // The second purchase below is for real money, so the feature is unlocked and the store's
    // product data awaited before the store is opened.
    CurrentPlayer().UnlockFeature(KelmFeature::CloudSaving);
    ASSERT_TRUE(game.RunUntil([] { return KelmCommerce::Inst()->HasReceivedItemInfo(); }, 10));
    SetOrix(0);
    CurrentPlayer().currencies.Insert(CurrencyType::HeroPoints, 100, true);
    // Builds the condition for RunUntil. The string_view is captured without copying its text,
    // which holds for the literals passed here but would dangle with a temporary string.
    const auto dialogs = [](std::string_view wanted) {
        return [wanted] { return TestUI::State("Dialogs") == wanted; };
    };
    OpenDialog(hero->GetInstanceID());
    game.RunFor(1);
    game.Click("btnBuy");
    game.RunFor(1);
    ASSERT_EQ(TestUI::State("Popups"), "JumpLevelCurrencyPurchase");

    // The Orix packs lie below the fold: pressed as a tap on them after a scroll would.
    const auto& store = CheckedCast<CurrencyPurchase>(TestUI::Find("UICurrencyPurchase"));
    StoreWallItemMC* pouch = nullptr;
    // Keeps the first match: once pouch is set, the remaining walls are not searched.
    for (const Ref<StoreWallMC>& wall : store.StoreWalls()) {
        pouch = pouch ? pouch : wall->GetWallItem("OrixPacks", "OrixPouch");
    }
    ASSERT_TRUE(pouch);
    pouch->OnClickedItem();
    ASSERT_TRUE(game.RunUntil(dialogs("ConfirmationPopup"), 5));
    game.RunFor(1);
    game.Click("currencyConfirmButton");
    ASSERT_TRUE(game.RunUntil(dialogs("CurrencyPurchaseSummary"), 5)) << "the Orix is thanked for";
    game.RunFor(1);
    // Dialogs and Popups are separate state machines: the first moves through confirmation, thanks
    // and Empty while the second must stay on the store.
    EXPECT_EQ(TestUI::State("Popups"), "JumpLevelCurrencyPurchase");
    game.Click("UIYouGotCurrencyPopup/btnClaim");
    ASSERT_TRUE(game.RunUntil(dialogs("Empty"), 5));
    EXPECT_EQ(TestUI::State("Popups"), "JumpLevelCurrencyPurchase");
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::Orix), 1000);

    game.Click("HeroPointPacks_HeroPoints100/btnItem");
    ASSERT_TRUE(game.RunUntil(dialogs("CurrencyPurchaseSummary"), 40));
    game.RunFor(1);
    EXPECT_EQ(TestUI::State("Popups"), "JumpLevelCurrencyPurchase");
    game.Click("UIYouGotCurrencyPopup/btnClaim");
    ASSERT_TRUE(game.RunUntil(dialogs("Empty"), 5));
    EXPECT_EQ(TestUI::State("Popups"), "JumpLevelCurrencyPurchase");
    // The total covers both purchases: the 100 held at the start, less the price of the Orix
    // pouch, plus the hero points of the second pack.
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), 180);

    game.Click("topBar/btnBack");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("Popups") == "JumpLevelDialog"; }, 5));
    game.RunFor(0.5f);
    // The 1000 Orix bought above reach the jump's price, so Back leads to the level offer and not
    // out of the dialog.
    EXPECT_EQ(TestUI::Text("headLabel"), "Jump ahead");
    EXPECT_TRUE(TestUI::Shows("btnLevel"));
}

}  // namespace
}  // namespace tsr
