/*
 * Looks up another player's profile through the running game and checks both endings. A rival,
 * taken from an event's standings by a request made beside the game, gets a roster screen titled
 * with their name. A guid that nobody has ends in a notice, with the main menu beneath it. Both
 * lookups run in one game, so the first roster is closed before the second request goes out.
 */
#include <gtest/gtest.h>

#include "engine/host/script.h"
#include "engine/net/http.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"
#include "save/game_state_data.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// A name tapped in an event's standings asks the game's server for that player's profile.
void Ask(TestGame& game, const std::string& guid, const std::string& name) {
    // The trigger carries no arguments: the guid and the name travel through the shared game
    // state, so both are set before it fires.
    GameStateData& state = Deref(GameStateData::GetInstance());
    state.UIRemotePlayerDataPlayerGUID = guid;
    state.UIRemotePlayerDataPlayerName = name;
    game.Trigger("RemotePlayerData");
}

TEST(RemotePlayerLookup, AnEventsRivalShowsWithTheirHeroesAndNoSuchPlayerSaysSo) {
    TestGame game{{.files = {{"server/events.json", R"({"leaderboards": [{
        "guid": "board-1", "name": "The Long Board", "starts_at": 0, "ends_at": 4102444800000000}]})"}}}};
    game.GoToMainMenu();
    const auto get = [&](const std::string& path) {
        HttpExchange exchange("GET", game.Server().Origin() + path);
        exchange.requestHeaders.Set("X-Halvix-Device-Id", "another-device");
        exchange.Send();
        exchange.Wait();
        return Json::Parse(exchange.Text());
    };
    const Json lines = get("/v3/leaderboard/board-1/players/offset/0/limit/10");
    // The rival is taken from index 0 below, so an empty page has to stop the test here.
    ASSERT_GT(lines["players"].Size(), 0u) << lines.Dump();
    const Json rival = lines["players"].At(size_t{0});

    Ask(game, rival["guid"].Text(), rival["name"].Text());
    ASSERT_TRUE(game.RunUntil([] { return TestUI::Shows("UIRemotePlayerData/mcItem1/cover"); }, 10))
        << TestUI::State("GameScreens") << " " << TestUI::State("Dialogs");
    const std::vector<SceneObject*> title = engine::Script::VisibleNodes("UIRemotePlayerData/remotePlayerInfoText");
    ASSERT_EQ(title.size(), 1u);
    // U+2068 and U+2069 are Unicode's invisible isolate marks. They keep a name's writing
    // direction from disturbing the text around it, and a comparison without them would fail.
    EXPECT_EQ(Deref(title.front()->GetComponent<Label>()).Text(), "\u2068" + rival["name"].Text() + "\u2069's roster");
    EXPECT_EQ(TestUI::State("Dialogs"), "Empty");
    // The last check expects the main menu under the notice, which holds only once this roster has
    // been left.
    game.Click("UIRemotePlayerData/btnBack");
    game.RunFor(1);

    Ask(game, "no-such-player", "Wren");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("Dialogs") == "RemotePlayerDataFailed"; }, 10))
        << TestUI::State("GameScreens");
    game.RunFor(1);
    EXPECT_EQ(TestUI::Text("UIRemotePlayerDataFailed/body"), "\u2068Wren\u2069 is no longer among the players.");
    EXPECT_EQ(TestUI::State("GameScreens"), "MainMenu") << "the empty roster stays under the notice";
}

}  // namespace
}  // namespace tsr
