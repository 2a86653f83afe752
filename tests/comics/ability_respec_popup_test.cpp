/*
 * The tests open the ability respec popup inside a running game, click its options and check what
 * it hands back. Popup and opener share one args object: the test fills in the slot and its costs,
 * and the popup writes the chosen slot and the end of the choice into the same object, so the
 * pointer that Ask returns is where the answer appears. The popup only chooses; hero points stay
 * unspent. The last test builds a single option button from its template, without a game, and
 * checks what it shows for a level, a preview and a lock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "comics/ability_respec_popup_args.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "core/clips/simple_animator.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/templates.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/character/ability_respec_popup.h"
#include "support/test_game.h"
#include "support/test_ui.h"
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
        ASSERT_EQ(Deref(character).GetNumAbilitySlots(), 3);
        game.TakeTriggers();
    }

    // Slot 1 is the one to be raised, so the popup can offer slots 0 and 2. The half second lets
    // the popup finish opening before a test clicks in it.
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
        CurrentPlayer().currencies.Insert(CurrencyType::HeroPoints, amount, true);
    }

    // Members are destroyed in reverse order, so the hero declared below is released while the
    // game still exists.
    TestGame game{{.story = true}};
    std::shared_ptr<ComicCharacter> hero;
    const CharacterBaseData* character = nullptr;
};

TEST_F(AbilityRespec, OffersTheOtherSlotsAndAFreeChoiceClosesWithIt) {
    const auto args = Ask(0, false);
    ASSERT_TRUE(Open());
    EXPECT_EQ(args->abilityIndexToDelevel, -1) << "none until chosen";
    // Buttons are numbered by position among the offered slots, not by slot: with slot 1 left out,
    // button 0 is slot 0 and button 1 is slot 2.
    EXPECT_EQ(TestUI::Text("delevelAbilityButtons0/txtAbility"), character->GetNthAbilitySlotLocNameForSet(0, 0));
    EXPECT_EQ(TestUI::Text("delevelAbilityButtons1/txtAbility"), character->GetNthAbilitySlotLocNameForSet(2, 0));
    game.Click("delevelAbilityButtons1");
    ASSERT_TRUE(game.RunUntil([] { return !Open(); }, 5));
    EXPECT_EQ(args->abilityIndexToDelevel, 2) << "option 1 stands for slot 2";
    EXPECT_FALSE(args->choosingAbilityToDelevel) << "the opener sees that the choice is over";
    EXPECT_EQ(TestUI::State("Dialogs"), "Empty") << "no confirmation for a free upgrade";
}

TEST_F(AbilityRespec, APaidChoiceIsConfirmedFirstAndADeclineLeavesItOpen) {
    SetHeroPoints(50);
    const auto args = Ask(50, true);
    game.Click("delevelAbilityButtons0");
    ASSERT_EQ(TestUI::State("Dialogs"), "ConfirmationPopup");
    // This button declines and currencyConfirmButton accepts. After the decline the args still say
    // -1, so the same option can be clicked again.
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
    // The top-up asks for the missing part only: 50 needed less 10 held is 40.
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("InterstitialIAP") == "CurrencyPurchaseJustInTime"; }));
    EXPECT_EQ(GameStateData::GetInstance()->currencyPurchaseOneItemCurrencyNeeded.GetValue(CurrencyType::HeroPoints),
              40);
    game.RunFor(1);
    game.Click("btnItem");
    ASSERT_TRUE(game.CloseTopUpThanks());
    ASSERT_TRUE(game.RunUntil([] { return !Open(); }, 10));
    EXPECT_EQ(args->abilityIndexToDelevel, -1) << "the player starts the upgrade again, richer";
    // The item adds 100 to the 10 held. All 110 remain, which shows that the popup did not go on
    // to spend the 50 after the purchase.
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::HeroPoints), 110);
}

TEST_F(AbilityRespec, TooFewCommandPointsOrNoHeroLeaveNothingChosen) {
    // Hero points cost nothing here and no confirmation is asked, so the 10 command points are the
    // only thing that can stop the choice.
    const auto args = Ask(0, false, 10);
    game.Click("delevelAbilityButtons0");
    EXPECT_TRUE(Open()) << "ignored, without a message";
    EXPECT_EQ(args->abilityIndexToDelevel, -1);
    game.Click("btnClose");
    ASSERT_FALSE(Open());

    args->comicInstanceId = 987654;
    UIAbilityRespecPopup::TransitionToPopupScreen(args);
    game.RunFor(0.5f);
    EXPECT_FALSE(Open());
}

// One option shows its level on its colour, or only a lock at level 0; a preview changes the text and number but not
// the level that the popup's toggle reads back.
TEST(DelevelAbilityOption, ShowsTheLevelOnItsColourOrALockAndAPreviewKeepsTheLevel) {
    TestUI ui;
    auto& option = Deref(
        Templates::Instantiate("popups/delevel_ability_button", &ui.Root()).GetComponent<DelevelAbilityInfoButton>());
    const auto shown = [](const char* name) { return TestUI::Shows(name); };
    int chosen = -1;
    // The id 7 comes back through the callback, 1 becomes the animator's colour label and 3 is the
    // level shown.
    option.Init(7, [&](int id) { chosen = id; }, "Hammerfall", 1, 3, "Deals 150 damage.");
    ui.Step();
    EXPECT_EQ(TestUI::Text("txtLabelDetail"), "3");
    EXPECT_TRUE(shown("abilityValue") && shown("abilityInfo"));
    EXPECT_FALSE(shown("lockedIcon") || shown("txtPreviousLevelFlag"));
    EXPECT_EQ(Deref(Deref(SceneObject::Find("abilityInfo")).GetComponent<SimpleAnimator>()).Label(), "1");

    option.SetPreviewPreviousLevel("Deals 120 damage.", 2, true);
    ui.Step();
    EXPECT_EQ(TestUI::Text("txtAbilityDesc"), "Deals 120 damage.");
    EXPECT_EQ(TestUI::Text("txtLabelDetail"), "2");
    EXPECT_TRUE(shown("txtPreviousLevelFlag"));
    // Init gave level 3, so the index is 3 - 1 = 2. Had the preview's 2 replaced the level, this
    // would read 1.
    EXPECT_EQ(option.GetCurrentLevelIndex(), 2) << "the level given to Init, less one";
    option.OnDelevelAbility();
    EXPECT_EQ(chosen, 7);

    // The same button is initialised again with level 0 and no callback. The second Init must also
    // drop the first callback, or the click below would set chosen to 1.
    option.Init(1, nullptr, "Rockfall", 5, 0, "Locked.");
    ui.Step();
    EXPECT_TRUE(shown("lockedIcon"));
    EXPECT_FALSE(shown("abilityValue") || shown("abilityInfo"));
    chosen = -1;
    option.OnDelevelAbility();
    EXPECT_EQ(chosen, -1) << "no callback, no report";
}

}  // namespace
}  // namespace tsr
