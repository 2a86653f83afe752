/*
 * Plays through a recall by hand: a hero is put on patrol, its instance ID is left in the game
 * state, and the popup picks the hero up from there when it loads. From then on Recall and Frame
 * move the popup between its two waits, first for a top-up and then for an answer. The tests stand
 * in for the other windows by writing the balance, the need record and the answer themselves, so a
 * state change takes effect only at the next Frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/ui/ui_manager.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "engine/scene/scene_object.h"
#include "heroes/character_base_data.h"
#include "heroes/progress/character_progress_data.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/teamups/team_up_recall_popup.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The popup's logic driven frame by frame, without its template: the view's drawing is not what is tested here.
class RecallUnderTest : public TeamUpRecallPopup {
public:
    // Runs one step of the popup's frame work, so that a test can change the game state between
    // two steps and see which step reacts.
    void Frame() { Update(); }
};

class TeamUpRecall : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        hero = std::dynamic_pointer_cast<ComicCharacter>(
            Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
        ASSERT_TRUE(hero);
        progress = hero->GetCharacterProgressData();
        ASSERT_TRUE(progress);
        progress->MarkRosterPatrolled(true);
        ASSERT_GT(progress->GetRosterPatrolledRemainingTime(), 1.0f) << "the hero needs a patrol time";
        // Has to be written before OnLoad, which finds the hero through it; the check on
        // patrolledComicCharacter below confirms the link.
        state().teamUpRecallComicInstanceID = hero->GetInstanceID();
        popup = &engine::SceneObject::Create("recall").AddComponent<RecallUnderTest>();
        popup->OnLoad();
        ASSERT_EQ(popup->patrolledComicCharacter, hero);
        ASSERT_GT(popup->cost, 0) << "the recall must cost something for the top-up to matter";
    }
    static GameStateData& state() { return Deref(GameStateData::GetInstance()); }
    // Sets the balance to the amount rather than adding to it, so a test need not know what the
    // loaded game held.
    static void SetHeroPoints(int64_t amount) {
        CurrentPlayer().currencies.Insert(CurrencyType::HeroPoints, amount, true);
    }

    TestGame game{{.story = true}};
    std::shared_ptr<ComicCharacter> hero;
    std::shared_ptr<CharacterProgressData> progress;
    RecallUnderTest* popup = nullptr;
};

// The portrait's symbol is pointed at the hero's select portrait, without the costume; before, it showed nothing.
TEST_F(TeamUpRecall, ThePortraitShowsTheHeroWithoutACostume) {
    ASSERT_NE(hero->GetCharacter(), nullptr);
    EXPECT_EQ(UIManager::GetTextureReplacement(TeamUpRecallPopup::kPortraitSymbol).Key(),
              hero->GetCharacter()->GetCharacterSelectPortraitFilePath({}).Key());
    // Two empty keys would also be equal, so the comparison above proves something only together
    // with this check.
    EXPECT_FALSE(UIManager::GetTextureReplacement(TeamUpRecallPopup::kPortraitSymbol).Key().empty());
}

TEST_F(TeamUpRecall, WaitsForTheTopUpToCloseThenConfirmsAndSpends) {
    // SetUp made sure that the cost is above zero, so an empty purse cannot pay and Recall has to
    // take the top-up path.
    SetHeroPoints(0);
    popup->Recall();
    ASSERT_TRUE(popup->waitForCurrencyPurchase);
    EXPECT_FALSE(popup->waitForConfirmation);

    // The top-up is open: its need record is set, and nothing is known yet.
    state().currencyPurchaseOneItemCurrencyNeeded.Overwrite(CurrencyType::HeroPoints, popup->cost);
    popup->Frame();
    EXPECT_TRUE(popup->waitForCurrencyPurchase) << "the wait ends only when the top-up closes";
    EXPECT_FALSE(popup->waitForConfirmation);

    // The player bought enough and the top-up closed.
    const int64_t bought = popup->cost + 7;
    // The balance goes up before the need record is cleared, because the frame that finds the
    // record gone compares balance and price at once. The surplus of 7 must be left at the end,
    // which a balance simply emptied would fail.
    SetHeroPoints(bought);
    state().currencyPurchaseOneItemCurrencyNeeded.Clear();
    popup->Frame();
    EXPECT_FALSE(popup->waitForCurrencyPurchase);
    ASSERT_TRUE(popup->waitForConfirmation);

    const int price = popup->cost;
    // The answer is an optional: empty means none yet, true a yes and false a no. The popup
    // empties it once read, so one answer cannot serve twice.
    state().confirmationPopupConfirmed = true;
    popup->Frame();
    EXPECT_FALSE(state().confirmationPopupConfirmed.has_value());
    EXPECT_FALSE(progress->IsRosterPatrolled());
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), bought - price);
    EXPECT_TRUE(popup->exiting);
}

TEST_F(TeamUpRecall, AShortTopUpEndsTheWaitWithoutConfirmingAndANoKeepsThePatrol) {
    SetHeroPoints(0);
    popup->Recall();
    // The top-up closes with the balance still at 0, so the wait ends and no question follows.
    state().currencyPurchaseOneItemCurrencyNeeded.Clear();
    popup->Frame();
    EXPECT_FALSE(popup->waitForCurrencyPurchase);
    EXPECT_FALSE(popup->waitForConfirmation) << "still too few hero points";

    SetHeroPoints(popup->cost);
    popup->Recall();
    ASSERT_TRUE(popup->waitForConfirmation) << "exactly the price confirms without a top-up";
    state().confirmationPopupConfirmed = false;
    popup->Frame();
    EXPECT_TRUE(progress->IsRosterPatrolled());
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), popup->cost);
    EXPECT_FALSE(popup->exiting) << "the popup stays open after a no";
}

}  // namespace
}  // namespace tsr
