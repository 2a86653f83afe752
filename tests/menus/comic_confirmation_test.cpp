/*
 * Sells a comic through the confirmation popup in a running game. The popup learns which comic is
 * meant from the shared game state, and its sell button raises a warning first; the sale waits
 * until an answer is written back into that state. The tests follow ownership, the Orix balance
 * and the trigger sent on closing, which tells a finished sale from a cancelled or refused one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "comics/comic.h"
#include "comics/comic_manager.h"
#include "rewards/reward_claim_context.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/rewards/comic_confirmation.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// Brannoch's comic sells for 100 Orix; an owned hero is in use, so the used-hero warning answers first.
class ComicSale : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        comic = Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false);
        ASSERT_TRUE(comic);
        game.TakeTriggers();
    }

    static int64_t Orix() { return CurrentPlayer().GetCurrency(CurrencyType::Orix); }
    static bool Owned(int64_t id) { return Deref(ComicManager::GetInstance()).IsInstanceIDValid(id); }
    static bool Open() { return TestUI::Find("UIComicConfirmation") != nullptr; }
    void OpenPopup() {
        // The id must be in the state before the trigger, as the popup takes its comic from there.
        state.comicInfoComicInstanceID = comic->GetInstanceID();
        game.Trigger("Sell");
        game.RunFor(0.5f);
        ASSERT_TRUE(Open());
        // Drops the triggers of the opening, so the tests read just what the popup sends
        // afterwards.
        game.TakeTriggers();
    }
    void Answer(PendingComicConsumption answer) {
        // Stands in for the warning screen: it writes the answer where the popup looks for it,
        // then runs frames so that the popup can act on it.
        state.comicFinishPendingConsumption = answer;
        game.RunFor(0.5f);
    }

    TestGame game{{.story = true}};
    GameStateData& state = *GameStateData::GetInstance();
    std::shared_ptr<Comic> comic;
};

TEST_F(ComicSale, AUsedHeroIsWarnedAboutAndSoldOnceConfirmed) {
    const int64_t before = Orix();
    OpenPopup();
    EXPECT_EQ(TestUI::Text("txtCostOrix"), "100");
    EXPECT_EQ(TestUI::Text("topHeadHead"), "Sell this comic?");
    game.Click("btnSell");
    EXPECT_EQ(game.TakeTriggers(), "SellUsedCharWarning");
    EXPECT_TRUE(Owned(comic->GetInstanceID())) << "nothing until the warning answers";
    Answer(PendingComicConsumption::Confirm);
    EXPECT_FALSE(Open());
    EXPECT_EQ(game.TakeTriggers(), "Sell");
    EXPECT_FALSE(Owned(comic->GetInstanceID()));
    // The balance grows by the very price shown on the popup.
    EXPECT_EQ(Orix(), before + 100);
    EXPECT_TRUE(state.teamSelectSoldComic);
}

TEST_F(ComicSale, ARefusedSaleClosesAsACancelAndChangesNothing) {
    OpenPopup();
    // Sold elsewhere in the meantime: this sale is refused.
    const EarnedFromData source(EarnedFrom::SellCharacter);
    ASSERT_TRUE(
        Deref(ComicManager::GetInstance()).SellComic(comic->GetInstanceID(), source, ComicSellLocation::Unknown));
    // Read after the first sale, so the Orix that it paid are not mistaken for a second payment.
    const int64_t before = Orix();
    game.Click("btnSell");
    // Takes the warning's trigger out of the way, so the check below sees the closing trigger
    // alone.
    game.TakeTriggers();
    Answer(PendingComicConsumption::Confirm);
    EXPECT_FALSE(Open());
    EXPECT_EQ(game.TakeTriggers(), "Cancel") << "not a sale";
    EXPECT_EQ(Orix(), before);
}

TEST_F(ComicSale, CancellingOrTheWarningsCancelSellNothing) {
    // Both rounds use the same comic, so the second can open its popup only if the first sold
    // nothing.
    for (const bool fromWarning : {false, true}) {
        SCOPED_TRACE(fromWarning ? "the warning's cancel" : "the cancel button");
        OpenPopup();
        if (fromWarning) {
            game.Click("btnSell");
            game.TakeTriggers();
            // The warning's refusal closes the popup as well; the player is not brought back to
            // it.
            Answer(PendingComicConsumption::Cancel);
        } else {
            game.Click("btnCancel");
        }
        EXPECT_FALSE(Open());
        EXPECT_EQ(game.TakeTriggers(), "Cancel");
        EXPECT_TRUE(Owned(comic->GetInstanceID()));
    }
}

}  // namespace
}  // namespace tsr
