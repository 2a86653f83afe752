#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/ui/ui_movie_helpers.h"
#include "comics/comic_character.h"
#include "content/records/kelm_feature.h"
#include "heroes/progress/views/remote_player_views.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/character_screen.h"
#include "support/test_game.h"
#include "triggers/ftue_settings_manager.h"

namespace tsr {
namespace {

const std::vector<std::pair<std::string, std::string>> kEvents{{"server/events.json", R"({"leaderboards": [{
    "guid": "board-1", "name": "The Long Board", "starts_at": 0, "ends_at": 4102444800000000, "rival_count": 20}]})"}};

struct Way {
    const char* origin;
    const char* roster;
    const char* hero;
    const char* alliance;
    const char* supports;
};

// Another player's roster opened from each screen that opens it, by the state machines as the game runs them, on a
// made-up player of the local server who belongs to an alliance: each screen that opens on the way goes back to the
// one it came from.
class RemoteRosterWays : public testing::TestWithParam<Way> {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        // A player with a name, whom the alliance screen does not stop to ask for one, who has left the tutorial.
        CurrentPlayer().SetName("Wren");
        CurrentPlayer().UnlockFeature(KelmFeature::Campaign);
        CurrentPlayer().SetOldFTUEFinished(true);
        if (OnTheMap()) {
            // The first battle won, the map shows the first chapter.
            Deref(MissionManager::GetInstance()).ForceCompleteMission("C1_FirstLight", true, false);
            FTUESettingsManager::ForceExitCurrentFTUESequence(false);
            CurrentPlayer().SetChapterName("C1");
        }
        if (Standings()) {
            GameStateData::GetInstance()->leaderboardsListLeaderboardGuid = "board-1";
        }
        game.GoTo("GameScreens", GetParam().origin);
        game.AnswerConsent();
    }

    static bool Standings() { return std::string_view(GetParam().origin).ends_with("LeaderboardsList"); }
    static bool OnTheMap() { return std::string_view(GetParam().origin) == "MetagameMap"; }
    bool RunUntilState(std::string_view state) {
        const bool reached = game.RunUntil([&] { return TestUI::State("GameScreens") == state; }, 10);
        EXPECT_TRUE(reached) << "still in " << TestUI::State("GameScreens") << " and " << TestUI::State("Dialogs")
                             << " and " << TestUI::State("Popups") << ": " << game.TakeTriggers();
        return reached;
    }
    // The roster has its answer, and shows the player asked for.
    bool RunUntilRosterShows() {
        return game.RunUntil(
            [] {
                return TestUI::Shows("UIRemotePlayerData/mcItem1/cover") &&
                       RemotePlayerDataGameStateDataView::GetName() == "Bryn of the Hollow";
            },
            10);
    }

    // The alliance button at `button` opens their alliance, whose Back comes back to their roster.
    void ToTheirAllianceAndBack(std::string_view button) {
        game.Click(button);
        ASSERT_TRUE(RunUntilState(GetParam().alliance));
        ASSERT_TRUE(game.RunUntil([] { return TestUI::Shows("UIAllianceView/topBar/btnBack"); }, 10));
        game.RunFor(1);
        game.Click("UIAllianceView/topBar/btnBack");
        ASSERT_TRUE(RunUntilState(GetParam().roster));
        ASSERT_TRUE(RunUntilRosterShows());
    }

    // The roster's toggle shows their supports, which name them.
    void ToTheirSupports() {
        game.Click("UIRemotePlayerData/btnRemotePlayerToggleRosterButton");
        ASSERT_TRUE(RunUntilState(GetParam().supports));
        game.RunFor(1);
        EXPECT_EQ(game.Text("UIRemoteSupportManagement/remotePlayerInfoText"),
                  "\u2068Bryn of the Hollow\u2069's roster");
    }

    // The map needs the shipped story's chapters.
    // The standings are those of a board of the server's made-up players that runs all the time.
    TestGame game{
        {.files = Standings() ? kEvents : std::vector<std::pair<std::string, std::string>>{}, .story = OnTheMap()}};
};

TEST_P(RemoteRosterWays, EachScreenOnTheWayGoesBackWhereThePlayerCameFrom) {
    const Way& way = GetParam();
    ASSERT_TRUE(RunUntilState(way.origin));
    // As a name of that player on the screen asks for it.
    UIMovieHelpers::ShowRemotePlayerData("madeup-player-bryn", "Bryn of the Hollow");
    ASSERT_TRUE(RunUntilState(way.roster));
    ASSERT_TRUE(RunUntilRosterShows());

    // Their alliance, from a hero of theirs, comes back to the roster.
    game.Click("UIRemotePlayerData/mcItem1/cover");
    ASSERT_TRUE(RunUntilState(way.hero));
    game.RunFor(1);
    ASSERT_NO_FATAL_FAILURE(ToTheirAllianceAndBack("UICharacterInfo/btnRemotePlayerPanelAllianceButton"));

    // So does their alliance from the roster, and their supports, under which the roster stays as it was.
    ASSERT_NO_FATAL_FAILURE(ToTheirAllianceAndBack("UIRemotePlayerData/btnRemotePlayerPanelAllianceButton"));
    // Their alliance from their supports, and from the perks of a support of theirs, which close for it.
    ASSERT_NO_FATAL_FAILURE(ToTheirSupports());
    ASSERT_NO_FATAL_FAILURE(ToTheirAllianceAndBack("UIRemoteSupportManagement/btnRemotePlayerPanelAllianceButton"));
    ASSERT_NO_FATAL_FAILURE(ToTheirSupports());
    game.Click("UIRemoteSupportManagement/mcItem0/cover");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("Popups") == "SupportPerkInfo"; }, 5));
    game.RunFor(1);
    ASSERT_NO_FATAL_FAILURE(ToTheirAllianceAndBack("SupportPerkInfo/btnRemotePlayerPanelAllianceButton"));
    EXPECT_EQ(TestUI::State("Popups"), "Empty") << "the perks stayed open";

    ASSERT_NO_FATAL_FAILURE(ToTheirSupports());
    game.TakeTriggers();
    game.Click("UIRemoteSupportManagement/remotePlayerToggleRosterButton");
    ASSERT_TRUE(RunUntilState(way.roster));
    game.RunFor(1);
    EXPECT_TRUE(TestUI::Shows("UIRemotePlayerData/mcItem1/cover"));
    EXPECT_EQ(game.TakeTriggers().find("RemotePlayerDataLoading"), std::string::npos) << "asked the server again";

    // The roster's own Back leaves for where it was opened from.
    game.Click("UIRemotePlayerData/topBar/btnBack");
    ASSERT_TRUE(RunUntilState(way.origin));
}

// The player leaves the roster while its answer is still on its way, and opens a hero of their own from the menu: the
// answer, which lands after the roster has gone, must not make their own hero read as that player's, with that
// player's panel and a button to an alliance that nothing on the screen leads to.
TEST_P(RemoteRosterWays, AnAnswerThatLandsAfterTheRosterLeftLeavesTheOwnHeroAlone) {
    const Way& way = GetParam();
    ASSERT_TRUE(RunUntilState(way.origin));
    const std::shared_ptr<ComicCharacter> hero = TestGame::NewHeroWithAbilitiesAt("Brannoch", 1);
    // The server sits on the answer until the test lets it go.
    game.Server().AddFault({.path = "/remote_player_data/", .delay = std::chrono::minutes(5)});
    UIMovieHelpers::ShowRemotePlayerData("madeup-player-bryn", "Bryn of the Hollow");
    ASSERT_TRUE(RunUntilState(way.roster));
    ASSERT_TRUE(game.RunUntil([&] { return !game.Server().Requests("/remote_player_data/").empty(); }, 10));
    game.Click("UIRemotePlayerData/topBar/btnBack");
    ASSERT_TRUE(RunUntilState(way.origin));
    const DateTime asked = Deref(GameClient::GetInstance()).GetLastRemotePlayerDataRequestTime();
    game.Server().ClearFaults();
    ASSERT_TRUE(game.RunUntil(
        [&] { return Deref(GameClient::GetInstance()).GetLastRemotePlayerDataRequestTime() != asked; }, 10));
    EXPECT_FALSE(RemotePlayerDataGameStateDataView::IsSet()) << "the answer outlived the roster";
    if (OnTheMap()) {
        return;  // A jump to the menu would start the story's next scene there.
    }

    game.GoTo("GameScreens", "MainMenu");
    OpenCharacterScreen(game, *hero);
    EXPECT_FALSE(TestUI::Shows("UICharacterInfo/remotePlayerPanel"));
    if (TestUI::Shows("UICharacterInfo/btnRemotePlayerPanelAllianceButton")) {
        // What the player would press: no state of their own hero leads to another player's alliance.
        game.Click("UICharacterInfo/btnRemotePlayerPanelAllianceButton");
    }
    EXPECT_EQ(TestUI::State("GameScreens"), "MainMenuCharacterInfo");
}

INSTANTIATE_TEST_SUITE_P(
    FromEachScreen, RemoteRosterWays,
    testing::Values(
        Way{"MainMenu", "RemoteComicManagement", "RemoteComicManagementCharacterInfo",
            "RemoteComicManagementAllianceView", "RemoteSupportManagement"},
        Way{"MetagameMap", "MapRemoteComicManagement", "MapRemoteComicManagementCharacterInfo",
            "MapRemoteComicManagementAllianceView", "MapRemoteSupportManagement"},
        Way{"MenuLeaderboardsList", "MenuLeaderboardsRemotePlayerData", "MenuLeaderboardsRemotePlayerDataCharacterInfo",
            "MenuLeaderboardsRemotePlayerDataAllianceView", "MenuLeaderboardsRemoteSupportManagement"},
        Way{"LeaderboardsList", "LeaderboardsRemotePlayerData", "LeaderboardsRemotePlayerDataCharacterInfo",
            "LeaderboardsRemotePlayerDataAllianceView", "LeaderboardsRemoteSupportManagement"},
        Way{"AllianceView", "AllianceRemoteComicManagement", "AllianceRemoteComicManagementCharacterInfo",
            "AllianceRemoteComicManagementAllianceView", "AllianceRemoteSupportManagement"},
        Way{"TeamUpsAllianceView", "TeamUpsRemoteComicManagement", "TeamUpsRemoteComicManagementCharacterInfo",
            "TeamUpsRemoteComicManagementAllianceView", "TeamUpsRemoteSupportManagement"},
        Way{"AvAAllianceView", "AvARemoteComicManagement", "AvARemoteComicManagementCharacterInfo",
            "AvARemoteComicManagementAllianceView", "AvARemoteSupportManagement"},
        Way{"RewardsCache", "RewardsCacheRemoteComicManagement", "RewardsCacheRemoteComicManagementCharacterInfo",
            "RewardsCacheRemoteComicManagementAllianceView", "RewardsCacheRemoteSupportManagement"},
        Way{"ComicManagement", "ComicManagementRemoteComicManagement",
            "ComicManagementRemoteComicManagementCharacterInfo", "ComicManagementRemoteComicManagementAllianceView",
            "ComicManagementRemoteSupportManagement"}),
    [](const testing::TestParamInfo<Way>& info) { return std::string(info.param.origin); });

// A hero on loan names its giver on the character screen; the name opens the giver's roster, whose Back comes back to
// the screen that the character screen was opened from: the rewards cache, or the player's own roster (not the menu).
struct GiverWay {
    const char* screen;    // the trigger and the state of the screen under the character screen
    const char* openHero;  // the trigger that opens the hero from it
    const char* heroState;
    const char* rosterState;  // the giver's roster over it
};

class GiversRoster : public testing::TestWithParam<GiverWay> {};

TEST_P(GiversRoster, ComesBackToTheScreenThatOpenedTheHero) {
    const GiverWay& way = GetParam();
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    game.GoToMainMenu();
    game.Trigger(way.screen);
    ASSERT_TRUE(game.RunUntil([&] { return TestUI::State("GameScreens") == way.screen; }, 5));
    game.RunFor(1);
    // What the cache leaves in the game state for a team-up that an ally gave.
    GameStateData& state = *GameStateData::GetInstance();
    state.comicInfoCharacterIdentifier = "Vesper";
    state.comicInfoCharacterEffectiveLevel = 20;
    state.characterInfoIsUnownedCharacter = true;
    state.comicInfoTeamUpPlayerDataGiverName = "Corvin";
    state.comicInfoTeamUpPlayerDataGiverGuid = "madeup-player-corvin";
    game.Trigger(way.openHero);
    ASSERT_TRUE(game.RunUntil([&] { return TestUI::State("GameScreens") == way.heroState; }, 5));
    game.RunFor(1);
    game.Click("btnTeamUpPlayerPanelPlayerInfo");
    ASSERT_TRUE(game.RunUntil([&] { return TestUI::State("GameScreens") == way.rosterState; }, 5));
    ASSERT_TRUE(game.RunUntil(
        [] {
            return TestUI::Shows("UIRemotePlayerData/mcItem1/cover") &&
                   RemotePlayerDataGameStateDataView::GetName() == "Corvin";
        },
        10));
    game.Click("UIRemotePlayerData/topBar/btnBack");
    EXPECT_TRUE(game.RunUntil([&] { return TestUI::State("GameScreens") == way.screen; }, 5));
}

INSTANTIATE_TEST_SUITE_P(Screens, GiversRoster,
                         testing::Values(GiverWay{"RewardsCache", "ComicInfo", "RewardsCacheCharacterInfo",
                                                  "RewardsCacheRemoteComicManagement"},
                                         GiverWay{"ComicManagement", "SelectedComic", "ComicManagementCharacterInfo",
                                                  "ComicManagementRemoteComicManagement"}),
                         [](const testing::TestParamInfo<GiverWay>& info) { return std::string(info.param.screen); });

}  // namespace
}  // namespace tsr
