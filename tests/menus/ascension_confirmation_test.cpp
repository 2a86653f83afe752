/*
 * Tests the ascension popup through the game state it shares with the screen that opens it. The
 * sacrifice's instance id goes in there, and the popup answers with flags and one trigger: to pick
 * a sacrifice, to ascend, or to go back. The id has to be set before the popup opens, because one
 * that matches no comic is dropped at that point.
 */
#include <gtest/gtest.h>

#include <memory>

#include "comics/comic.h"
#include "comics/comic_manager.h"
#include "save/game_state_data.h"
#include "screens/menus/popups/ascension_confirmation_popup.h"
#include "support/test_game.h"

namespace tsr {
namespace {

class Ascension : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        game.TakeTriggers();
    }
    static TextDialogueAscension* Popup() {
        // The cast is unchecked, so the object of this name must be of this type; a missing popup
        // stays null.
        return static_cast<TextDialogueAscension*>(TestUI::Find("UIAscensionConfirmationPopup"));
    }
    void OpenPopup() {
        game.Trigger("ShowAscensionPopup");
        game.RunFor(0.5f);
        ASSERT_TRUE(Popup());
        // Drops the trigger that opened the popup, so that the next reading holds only what the
        // popup itself sent.
        game.TakeTriggers();
    }

    TestGame game{{.story = true}};
    // Must stay below the game, which has to be constructed before its state can be fetched.
    GameStateData& state = *GameStateData::GetInstance();
};

TEST_F(Ascension, WithoutASacrificeAscendingAsksForOne) {
    OpenPopup();
    EXPECT_TRUE(TestUI::Shows("noComic"));
    game.Click("btnOption1");
    EXPECT_TRUE(state.ascensionSelectSacrifice);
    EXPECT_FALSE(state.ascensionConfirmAscension) << "never without a sacrifice";
    EXPECT_EQ(game.TakeTriggers(), "Sacrifice");
}

TEST_F(Ascension, WithOneTheEffectPlaysAndAscendsAndClosingForgetsIt) {
    const auto sacrifice = Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false);
    state.ascensionAscensionSacrificeComicInstanceID = sacrifice->GetInstanceID();
    OpenPopup();
    EXPECT_FALSE(TestUI::Shows("noComic"));
    Popup()->AddIgnorableBinding("UI.Action");
    Popup()->OnBindingDown("UI.Action");
    EXPECT_FALSE(state.ascensionConfirmAscension) << "an ignored binding does nothing";
    game.Click("btnOption1");
    // Ascending waits for the effect, so the flag and the trigger are looked at only after two
    // seconds.
    game.RunFor(2);
    EXPECT_TRUE(state.ascensionConfirmAscension);
    EXPECT_TRUE(state.ascensionPlayRefreshVFX);
    EXPECT_EQ(game.TakeTriggers(), "Ascend");

    // Cleared by hand, or the last check could not tell whether closing had confirmed a second
    // time.
    state.ascensionConfirmAscension = false;
    OpenPopup();
    game.Click("btnClose");
    EXPECT_FALSE(Popup());
    EXPECT_EQ(game.TakeTriggers(), "Back");
    EXPECT_FALSE(state.ascensionAscensionSacrificeComicInstanceID.has_value());
    EXPECT_FALSE(state.ascensionConfirmAscension);
}

TEST_F(Ascension, AStaleSacrificeIsForgottenAtLoad) {
    state.ascensionAscensionSacrificeComicInstanceID = 987654;
    OpenPopup();
    EXPECT_FALSE(state.ascensionAscensionSacrificeComicInstanceID.has_value());
    EXPECT_TRUE(TestUI::Shows("noComic"));
}

}  // namespace
}  // namespace tsr
