#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "support/english_left.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// A change of language reaches what is on screen at once, and what waits in the pool when it comes back: the texts
// that templates name and those that code puts together.
TEST(LanguageChange, LeavesNoEnglishOnTheMainMenuOrOnAPooledWindow) {
    TestGame game;
    game.GoToMainMenu();
    game.Trigger("Options");
    game.RunFor(1);
    ASSERT_EQ(TestUI::State("Popups"), "Options");
    game.Click("btnDismiss");
    game.RunFor(1);
    ASSERT_EQ(TestUI::State("Popups"), "Empty");
    ASSERT_FALSE(TestUI::Shows("UIOptions"));

    game.UseLanguage(SystemLanguage::French);
    game.RunFor(0.5f);
    ExpectNoEnglishLeft("UIMainMenu");

    game.Trigger("Options");
    game.RunFor(1);
    ASSERT_EQ(TestUI::State("Popups"), "Options");
    ExpectNoEnglishLeft("UIOptions");
}

}  // namespace
}  // namespace tsr
