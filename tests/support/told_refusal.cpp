#include "support/told_refusal.h"

#include <gtest/gtest.h>

#include "save/current_player.h"
#include "save/player_data.h"
#include "support/test_game.h"

namespace tsr {

void ExpectRefusalToldOnce(TestGame& game, std::string_view title, std::string_view body) {
    ASSERT_TRUE(game.RunUntil(
        [] { return TestUI::State("Dialogs") == "MessagePopup" && TestUI::Shows("UIMessagePopup/btnDone"); }, 10))
        << "told";
    EXPECT_EQ(TestUI::Text("UIMessagePopup/title"), title);
    EXPECT_EQ(TestUI::Text("UIMessagePopup/body"), body);
    game.Trigger("Done");
    game.RunFor(1.5f);
    EXPECT_NE(TestUI::State("Dialogs"), "MessagePopup") << "told once";
    EXPECT_TRUE(CurrentPlayer().GetUntoldRefusals().empty());
}

}  // namespace tsr
