#include <gtest/gtest.h>

#include <string>

#include "battle/characters/progress/remote_player_data.h"
#include "battle/characters/progress/views/remote_player_views.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// Another player's supports on a screen of their own, without the roster that would ask the server for them, and the
// menu's alliance screen for their alliance.
const std::pair<std::string, std::string> kFlow{"flows/remote_supports_panel_test.yaml", R"(
machines:
  GameScreens:
    states:
      RemoteSupportsAlone:
        movies: UIRemoteSupportManagement
        transitions: {triggers: AllianceView, target: AllianceView}
)"};

// The panel of another player's supports and of a support's perks names that player, literally; for a player in an
// alliance its button opens that alliance in place of the perks, and for one in none it is not offered.
TEST(RemoteSupportsPanel, NamesThePlayerAndOpensTheirAlliance) {
    TestGame game{{.files = {kFlow}}};
    ASSERT_TRUE(game.RunUntilLoaded());
    game.GoToMainMenu();
    // The alliance screen asks a player without a name for one first.
    CurrentPlayer().SetName("Wren");
    GameStateData& state = *GameStateData::GetInstance();
    const struct {
        const char* why;
        const char* allianceName;
        const char* allianceGuid;
    } cases[] = {
        {"in an alliance", "Thornwatch", "madeup-alliance-thorn"},
        {"in none", "", ""},
    };
    const struct {
        const char* window;
        const char* name;  // what it says of "<b>Vale</b>"
    } windows[] = {
        {"UIRemoteSupportManagement", "<b>Vale</b>'s roster"},
        {"SupportPerkInfo", "<b>Vale</b>"},
    };
    for (const auto& c : cases) {
        for (const auto& w : windows) {
            SCOPED_TRACE(std::string(c.why) + ", " + w.window);
            RemotePlayerData& remote = RemotePlayerDataGameStateDataView::Profile();
            remote = {};
            remote.name = "<b>Vale</b>";
            remote.guid = "madeup-player-vale";
            remote.allianceName = c.allianceName;
            remote.allianceGuid = c.allianceGuid;
            remote.supportRoster = {{.level = 6, .rank = 3, .recruitmentGroup = "EmberStandard"}};
            ASSERT_TRUE(remote.PostLoad());
            game.GoTo("GameScreens", "RemoteSupportsAlone");
            game.RunFor(1);
            if (std::string_view(w.window) == "SupportPerkInfo") {
                state.supportInfoSupportId = "EmberStandard";
                game.Trigger("SupportDetailsSelected");
                game.RunFor(0.5f);
                ASSERT_EQ(TestUI::State("Popups"), "SupportPerkInfo");
            }
            const std::string panel = std::string(w.window) + "/remotePlayerPanel";
            const std::string button = panel + "/btnRemotePlayerPanelAllianceButton";
            ASSERT_TRUE(TestUI::Shows(panel));
            EXPECT_EQ(game.Text(panel + "/remotePlayerInfoText"), w.name);
            const bool inAlliance = *c.allianceName != 0;
            EXPECT_EQ(TestUI::Shows(button), inAlliance);
            if (!inAlliance) {
                continue;
            }
            EXPECT_EQ(game.Text(button), c.allianceName);
            game.Click(button);
            ASSERT_TRUE(game.RunUntil([] { return TestUI::State("GameScreens") == "AllianceView"; }, 5));
            EXPECT_EQ(TestUI::State("Popups"), "Empty") << "the perks stay over the alliance";
            EXPECT_TRUE(game.RunUntil(
                [&] { return TestUI::Shows("allianceName") && game.Text("allianceName") == c.allianceName; }, 10))
                << "not the player's alliance";
        }
    }
    RemotePlayerDataGameStateDataView::Reset();
}

}  // namespace
}  // namespace tsr
