#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/common/kelm_utilities.h"
#include "battle/characters/progress/character_progress_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "menus/screens/popups/jump_level_dialog.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/test_game.h"

namespace tsr {
namespace {

class JumpLevelDialogTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        hero = TestGame::NewHeroWithAbilitiesAt("Brannoch", 10);
        ASSERT_GT(hero->GetCharacterProgressData()->GetLevelJumpInfo().orix, 0);
        game.TakeTriggers();
    }

    static void SetOrix(int64_t amount) { CurrentPlayer().currencies.Insert(CurrencyType::Orix, amount, true); }
    static bool Open() { return TestUI::Find("UIJumpLevelDialog") != nullptr; }

    void OpenDialog(std::optional<int64_t> comic) {
        state.comicInfoComicInstanceID = comic;
        game.Trigger("JumpLevelDialog");
        game.RunFor(0.5f);
    }
    // The currency store that the buy button opens; its Back brings the dialog back.
    void BuyOrixAndComeBack(int64_t orixAfter) {
        game.Click("btnBuy");
        ASSERT_EQ(TestUI::State("Dialogs"), "JumpLevelCurrencyPurchase");
        SetOrix(orixAfter);
        game.Trigger("Back");
        game.RunFor(0.5f);
    }

    TestGame game{{.story = true}};
    GameStateData& state = *GameStateData::GetInstance();
    std::shared_ptr<ComicCharacter> hero;
};

TEST_F(JumpLevelDialogTest, TheBuyPromptShowsTheMissingOrixOrTheOverride) {
    SetOrix(0);
    const CharacterProgressData& progress = *hero->GetCharacterProgressData();
    const CharacterProgressData::LevelAndCost jump = progress.GetLevelJumpInfo();
    OpenDialog(hero->GetInstanceID());
    ASSERT_TRUE(Open());
    EXPECT_EQ(TestUI::Text("headLabel"), "Not enough Orix");
    EXPECT_EQ(TestUI::Text("bodyTextLabel"), fmt::format("Reaching level {} takes {} more Orix.", jump.effectiveLevel,
                                                         KelmUtilities::FormatNumber(jump.orix, 0)));
    EXPECT_TRUE(TestUI::Shows("btnBuy"));
    EXPECT_FALSE(TestUI::Shows("btnLevel"));
    game.Trigger("Back");
    game.RunFor(0.5f);

    state.jumpLevelDialogOrixNeededOverride = 1234;
    OpenDialog(hero->GetInstanceID());
    EXPECT_EQ(TestUI::Text("bodyTextLabel"),
              fmt::format("Reaching level {} takes 1,234 more Orix.", progress.GetCurrentDisplayLevel() + 1));
    game.Trigger("Back");
    game.RunFor(0.5f);
    EXPECT_FALSE(state.jumpLevelDialogOrixNeededOverride.has_value()) << "cleared as it goes";
}

TEST_F(JumpLevelDialogTest, ComingBackRicherOffersTheLevelAndItsButtonAsksForTheJump) {
    SetOrix(0);
    OpenDialog(hero->GetInstanceID());
    BuyOrixAndComeBack(100000);
    ASSERT_TRUE(Open());
    EXPECT_EQ(TestUI::Text("headLabel"), "Jump ahead");
    EXPECT_TRUE(TestUI::Shows("btnLevel"));
    game.TakeTriggers();
    game.Click("btnLevel");
    game.RunFor(0.5f);
    EXPECT_FALSE(Open());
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

    for (const std::optional<int64_t> comic : {std::optional<int64_t>(), std::optional<int64_t>(987654)}) {
        OpenDialog(comic);
        EXPECT_FALSE(Open());
    }
}

}  // namespace
}  // namespace tsr
