/*
 * Waits for the refusal's message popup, compares its texts, dismisses it and then watches that it
 * does not come back. The body is compared without its direction marks, the title as it stands.
 */
#include "support/told_refusal.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "save/current_player.h"
#include "save/player_data.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The text as read, without the marks that keep a name in its own direction.
std::string Readable(std::string text) {
    for (const std::string_view mark : {"\u2066", "\u2067", "\u2068", "\u2069"}) {
        // The search goes on from the same place, since erasing moves the rest of the text there.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
            text.erase(at, mark.size());
        }
    }
    return text;
}

}  // namespace

void ExpectRefusalToldOnce(TestGame& game, std::string_view title, std::string_view body) {
    // The state can be current before its button is visible, so both are awaited. On a timeout the
    // function returns here, before `Text` would look for nodes that are not there.
    ASSERT_TRUE(game.RunUntil(
        [] { return TestUI::State("Dialogs") == "MessagePopup" && TestUI::Shows("UIMessagePopup/btnDone"); }, 10))
        << "told";
    EXPECT_EQ(TestUI::Text("UIMessagePopup/title"), title);
    EXPECT_EQ(Readable(TestUI::Text("UIMessagePopup/body")), body);
    game.Trigger("Done");
    // Leaves a second popup the time to show itself before the state is checked.
    game.RunFor(1.5f);
    EXPECT_NE(TestUI::State("Dialogs"), "MessagePopup") << "told once";
    EXPECT_TRUE(CurrentPlayer().GetUntoldRefusals().empty());
}

}  // namespace tsr
