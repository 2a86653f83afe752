/*
 * Drives the popup that asks which ability gives up a level, by clicking its buttons in a running
 * game. One shared argument object carries the request in and the answer out: each test fills it
 * through the fixture, keeps its pointer, and reads the chosen slot from it. The popup only
 * records a choice, so the currency checks show that the upgrade's price is still there after it
 * closes. An answer of -1 means that nothing was chosen, whatever the reason for closing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/characters/character_base_data.h"
#include "battle/characters/character_manager.h"
#include "comics/ability_respec_popup_args.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "menus/screens/popups/ability_respec_popup.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/test_game.h"
#include "triggers/ftue_settings_manager.h"

namespace tsr {
namespace {

// Brannoch has three abilities; the popup is asked which of the other two gives a level to slot 1.
class AbilityRespec : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        hero = std::dynamic_pointer_cast<ComicCharacter>(
            Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
        ASSERT_TRUE(hero);
        character = CharacterManager::TryGetData("Brannoch");
        // The tests name slots 0 and 2 outright, which are the ones left beside slot 1 only while
        // the hero has exactly three.
        ASSERT_EQ(Deref(character).GetNumAbilitySlots(), 3);
        game.TakeTriggers();
    }

    // The pointer returned is the one the popup was given, so a test can watch the answer change
    // in it. Half a second passes first, so the buttons can be clicked as soon as this returns.
    std::shared_ptr<UIAbilityRespecPopupArgs> Ask(int hpCost, bool confirm, int cpCost = 0) {
        auto args = std::make_shared<UIAbilityRespecPopupArgs>();
        args->comicInstanceId = hero->GetInstanceID();
        args->abilityIndex = 1;
        args->hpCost = hpCost;
        args->cpCost = cpCost;
        args->requireConfirmation = confirm;
        args->choosingAbilityToDelevel = true;
        UIAbilityRespecPopup::TransitionToPopupScreen(args);
        game.RunFor(0.5f);
        return args;
    }
    static bool Open() { return TestUI::Find("UIAbilityRespecPopup") != nullptr; }
    static void SetHeroPoints(int64_t amount) {
        // The tests compare exact balances afterwards, so they rely on this replacing the old
        // amount and not adding to it.
        CurrentPlayer().currencies.Insert(CurrencyType::HeroPoints, amount, true);
    }

    // Declared first, so it is destroyed last: the hero is released while the game still exists.
    TestGame game{{.story = true}};
    std::shared_ptr<ComicCharacter> hero;
    const CharacterBaseData* character = nullptr;
};

TEST_F(AbilityRespec, OffersTheOtherSlotsAndAFreeChoiceClosesWithIt) {
    const auto args = Ask(0, false);
    ASSERT_TRUE(Open());
    EXPECT_EQ(args->abilityIndexToDelevel, -1) << "none until chosen";
    EXPECT_EQ(TestUI::Text("delevelAbilityButtons0/abilityName"), character->GetNthAbilitySlotLocNameForSet(0, 0));
    EXPECT_EQ(TestUI::Text("delevelAbilityButtons1/abilityName"), character->GetNthAbilitySlotLocNameForSet(2, 0));
    game.Click("delevelAbilityButtons1");
    ASSERT_TRUE(game.RunUntil([] { return !Open(); }, 5));
    EXPECT_EQ(args->abilityIndexToDelevel, 2) << "option 1 stands for slot 2";
    EXPECT_FALSE(args->choosingAbilityToDelevel) << "the opener sees that the choice is over";
    EXPECT_EQ(TestUI::State("Dialogs"), "Empty") << "no confirmation for a free upgrade";
}

TEST_F(AbilityRespec, APaidChoiceIsConfirmedFirstAndADeclineLeavesItOpen) {
    // The balance equals the cost, the smallest amount that leads to the confirmation and not to
    // the top-up.
    SetHeroPoints(50);
    const auto args = Ask(50, true);
    game.Click("delevelAbilityButtons0");
    ASSERT_EQ(TestUI::State("Dialogs"), "ConfirmationPopup");
    // Despite its name this button declines: the popup stays open with -1 as its answer. The
    // button that accepts is currencyConfirmButton.
    game.Click("doneConfirm");
    game.RunFor(0.5f);
    EXPECT_TRUE(Open());
    EXPECT_EQ(args->abilityIndexToDelevel, -1);
    game.Click("delevelAbilityButtons0");
    game.Click("currencyConfirmButton");
    ASSERT_TRUE(game.RunUntil([] { return !Open(); }, 5));
    EXPECT_EQ(args->abilityIndexToDelevel, 0);
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), 50) << "the screen below spends, not the popup";
}

TEST_F(AbilityRespec, TooFewHeroPointsOpenTheTopUpAndThePopupClosesWithoutAChoice) {
    Deref(FTUESettingsManager::GetInstance()).SkipFullFTUE();
    SetHeroPoints(10);
    const auto args = Ask(50, true);
    game.Click("delevelAbilityButtons0");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("InterstitialIAP") == "CurrencyPurchaseJustInTime"; }));
    // Only the shortfall is asked for: a cost of 50 less the 10 held is 40.
    EXPECT_EQ(GameStateData::GetInstance()->currencyPurchaseOneItemCurrencyNeeded.GetValue(CurrencyType::HeroPoints),
              40);
    game.RunFor(1);
    game.Click("btnItem");
    ASSERT_TRUE(game.RunUntil([] { return !Open(); }, 10));
    EXPECT_EQ(args->abilityIndexToDelevel, -1) << "the player starts the upgrade again, richer";
    // The 10 held and 100 from the purchase; the upgrade's 50 has not been taken.
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), 110);
}

TEST_F(AbilityRespec, TooFewCommandPointsOrNoHeroLeaveNothingChosen) {
    // No command points are granted here, so the test needs a starting balance below 10.
    const auto args = Ask(0, false, 10);
    game.Click("delevelAbilityButtons0");
    EXPECT_TRUE(Open()) << "ignored, without a message";
    EXPECT_EQ(args->abilityIndexToDelevel, -1);
    game.Click("btnClose");
    ASSERT_FALSE(Open());

    // An instance id that no hero has. The popup must refuse to open, even with arguments that
    // were good enough before.
    args->comicInstanceId = 987654;
    UIAbilityRespecPopup::TransitionToPopupScreen(args);
    game.RunFor(0.5f);
    EXPECT_FALSE(Open());
}

}  // namespace
}  // namespace tsr
