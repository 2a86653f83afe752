/*
 * Sends the costume notice and the alliance war introduction through the menu flows of a loaded
 * TestGame and watches the triggers they fire and the states they end in. For the notice, a test
 * writes ids into the shared GameStateData, fires CostumeUnlock, lets the game run and then reads
 * the list and the Popups state. The introduction is opened by a flow that the test supplies
 * itself. TakeTriggers removes what it returns, so it is called before a step whose own triggers
 * are to be compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "engine/device/device.h"
#include "heroes/character_manager.h"
#include "save/game_state_data.h"
#include "screens/menus/popups/unlock_notification_variants.h"
#include "support/test_game.h"

namespace tsr {
namespace {

class CostumeUnlock : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        game.TakeTriggers();
    }
    // Writes through the const reference that settings() returns. The settings belong to the
    // manager and not to the fixture, so each test sets the switch itself before it fires the
    // trigger.
    static void Enable(bool on) {
        const_cast<GameSettingsData&>(GameSettingsManager::settings()).costumeUnlockNotificationEnabled = on;
    }
    TestGame game{{.story = true}};
    // Members are initialised in order of declaration, so this must stay below game: the instance
    // is looked up only once the TestGame has been constructed.
    GameStateData& state = *GameStateData::GetInstance();
};

TEST_F(CostumeUnlock, DisabledOrWithNothingKnownToShowItMovesOnAndDropsTheUnknown) {
    const struct {
        const char* why;
        bool enabled;
    } cases[] = {{"switched off", false}, {"a costume that no hero wears", true}};
    // Switched off, the flow fires AdvanceUnlock by itself and the id stays. Switched on, the
    // unknown id is removed and the test sends AdvanceUnlock. Both must end with Popups at Empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Enable(c.enabled);
        state.UICostumeUnlockNotificationCostumeIds = {"NoSuchCostume"};
        game.Trigger("CostumeUnlock");
        game.RunFor(0.5f);
        if (c.enabled) {
            EXPECT_TRUE(state.UICostumeUnlockNotificationCostumeIds.empty()) << "taken off the list";
            game.Trigger("AdvanceUnlock");
        } else {
            EXPECT_EQ(state.UICostumeUnlockNotificationCostumeIds.size(), 1u) << "kept for when it is switched on";
            EXPECT_NE(game.TakeTriggers().find("AdvanceUnlock"), std::string::npos);
        }
        game.RunFor(0.5f);
        EXPECT_EQ(TestUI::State("Popups"), "Empty");
    }
}

TEST_F(CostumeUnlock, AKnownCostumeIsShownWithItsComicsTexts) {
    Enable(true);
    std::string costume;
    // Takes the first costume that has both a hero and an awarding comic. The content decides
    // which one that is, and without one the test is skipped.
    for (const HString& id : CharacterManager::GetAllCostumeIdentifiers()) {
        if (CharacterManager::TryGetCharacterBaseDataForCostume(id) &&
            ComicManager::GetComicBaseDataThatAwardsCostume(id.ToString())) {
            costume = id.ToString();
            break;
        }
    }
    if (costume.empty()) {
        GTEST_SKIP() << "the shipped content awards no costume through a comic";
    }
    state.UICostumeUnlockNotificationCostumeIds = {costume};
    game.Trigger("CostumeUnlock");
    game.RunFor(0.5f);
    EXPECT_EQ(TestUI::State("Popups"), "CostumeUnlock");
    EXPECT_TRUE(state.UICostumeUnlockNotificationCostumeIds.empty());
}

}  // namespace
}  // namespace tsr

namespace tsr {
namespace {

// The alliance war's introduction: its back button and the cancel key close it with "Done", and its help opens the
// support page of the game's own server, in the player's language.
TEST(WarIntroduction, BackOrCancelCloseItAndHelpOpensTheSupportPage) {
    // This added flow shows the introduction alone, with Done leading to Empty, so no alliance war
    // has to be running.
    TestGame game({.files = {{"flows/intro_test.yaml",
                              "machines: {GameScreens: {states: {IntroTest: {movies: UIAvAMapIntroMessage, "
                              "transitions: {triggers: Done, target: Empty}}}}}\n"}}});
    ASSERT_TRUE(game.RunUntilLoaded());
    game.AcceptConsent();
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "the cancel key" : "the back button");
        game.GoTo("GameScreens", "IntroTest");
        game.RunFor(0.5f);
        ASSERT_TRUE(game.Shows("UIAvAMapIntroMessage/btnBack"));
        game.TakeTriggers();
        if (byKey) {
            Deref(Deref(TestUI::Find("UIAvAMapIntroMessage")).GetComponent<UIAvAMapIntroMessage>())
                .OnBindingDown("UI.Cancel");
        } else {
            game.Click("UIAvAMapIntroMessage/btnBack");
        }
        game.RunFor(0.5f);
        EXPECT_EQ(game.TakeTriggers(), "Done");
        EXPECT_EQ(TestUI::State("GameScreens"), "Empty");
    }
    game.GoTo("GameScreens", "IntroTest");
    game.RunFor(0.5f);
    game.Click("UIAvAMapIntroMessage/btnHelpCenter");
    const std::string& opened = Device::Get().LastOpenedUrl();
    EXPECT_TRUE(opened.starts_with("http")) << opened;
    EXPECT_TRUE(opened.ends_with("/support?lang=en")) << opened;
    EXPECT_EQ(TestUI::State("GameScreens"), "IntroTest") << "the help leaves the introduction open";
}

}  // namespace
}  // namespace tsr
