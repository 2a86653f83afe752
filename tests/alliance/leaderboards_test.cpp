#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screens/alliance/leaderboards/ui_leaderboard_list.h"
#include "screens/alliance/leaderboards/ui_leaderboard_main.h"
#include "screens/rewards/leaderboard_reward_widgets.h"
#if TSR_DEVELOPER
#include "devtools/commands/game_commands.h"
#endif
#include "app/ui/window_manager.h"
#include "content/records/currency_type.h"
#include "content/records/player_reward_type.h"
#include "core/controls/tsr_button.h"
#include "core/values/window_mode.h"
#include "engine/host/script.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"
#include "heroes/progress/remote_player_data.h"
#include "heroes/progress/support_progress_data.h"
#include "heroes/progress/views/remote_player_views.h"
#include "missions/events_manager.h"
#include "net/game_client.h"
#include "net/replies/activity_result.h"
#include "net/replies/leaderboard_replies.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "screens/alliance/leaderboards/ui_leaderboards_base.h"
#include "screens/comics/comic_cover_parts.h"
#include "screens/comics/comic_cover_widget.h"
#include "support/engine/expect_log.h"
#include "support/readable_texts.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// --- Paging the alliance war's standings ---

TEST(LeaderboardPage, CentresTheOwnRankingAndNeverRunsPastTheEnd) {
    struct Case {
        int n, p, own;
        bool yourRank;
        int first, count, highlighted;
    };
    const Case cases[] = {
        {50, 10, 3, true, 0, 10, 3},    {50, 10, 30, true, 25, 10, 5},    {50, 10, 48, true, 40, 10, 8},
        {50, 5, 48, true, 45, 5, 3},    {50, 5, 47, true, 45, 5, 2},      {50, 5, 20, true, 18, 5, 2},
        {50, 10, 30, false, 0, 10, -1}, {50, 10, -1, true, 0, 10, -1},    {8, 10, 7, true, 0, 8, 7},
        {50, 10, 50, true, 0, 10, -1},  {200, 10, 199, true, 190, 10, 9}, {200, 9, 196, true, 191, 9, 5},
    };
    for (const Case& c : cases) {
        const LeaderboardPage page = ChooseLeaderboardPage(c.n, c.p, c.own, c.yourRank);
        SCOPED_TRACE(testing::Message() << "n " << c.n << ", p " << c.p << ", own " << c.own);
        EXPECT_EQ(page.first, c.first);
        EXPECT_EQ(page.count, c.count);
        EXPECT_EQ(page.highlighted, c.highlighted);
        EXPECT_LE(page.first + page.count, c.n);
    }
}

// --- The prize widgets' texts ---

TEST(LeaderboardRewardTier, TheCurrencyBoxShowsTheFirstOfEachKindWithOrixLast) {
    const std::vector<Currency> mixed = {{CurrencyType::HeroPoints, 25},
                                         {CurrencyType::Orix, 500},
                                         {CurrencyType::HeroPoints, 99},
                                         {CurrencyType::None, 7}};
    const std::string text = LeaderboardRewardTier::GetCurrencyText(mixed);
    EXPECT_NE(text.find("25"), std::string::npos);
    EXPECT_EQ(text.find("99"), std::string::npos) << "only the first hero points count";
    EXPECT_LT(text.find("25"), text.find("500"));
    EXPECT_TRUE(text.ends_with("</nobr>")) << "the Orix line ends the box: " << text;
    EXPECT_EQ(std::ranges::count(text, '\n'), 1) << "a break between the two lines only";
    EXPECT_TRUE(LeaderboardRewardTier::GetCurrencyText({{CurrencyType::HeroPoints, 5}}).ends_with("</nobr>"))
        << "no empty line under the last";
    EXPECT_EQ(LeaderboardRewardTier::GetCurrencyText({}), "");
}

TEST(TierSeparator, ReadsTheTierFromOneAndPutsTheDescriptionWhereAsked) {
    const TierSeparator::Lines plain = TierSeparator::MakeLines(0, "", true);
    EXPECT_NE(plain.first.find('1'), std::string::npos) << plain.first;
    EXPECT_EQ(plain.second, "");
    const TierSeparator::Lines two = TierSeparator::MakeLines(2, "UI_LeaderboardsMain_Prizes", true);
    EXPECT_NE(two.first.find('3'), std::string::npos);
    EXPECT_FALSE(two.second.empty());
    const TierSeparator::Lines described = TierSeparator::MakeLines(2, "UI_LeaderboardsMain_Prizes", false);
    EXPECT_EQ(described.first, two.second);
    EXPECT_EQ(described.second, "");
}

// --- The screens, in the game with its local server ---

// A board of 200 made-up players, with milestone prizes and prizes for ranks 1, 2 to 3, 4 to 10, 11 to 50 and on.
constexpr char kEvents[] = R"({"leaderboards": [{
    "guid": "board-1", "name": "The Long Board", "starts_at": 0, "ends_at": 4102444800000000, "rival_count": 200,
    "rewards": [
        {"guid": "m-100", "threshold": 100, "type": "progress_score", "is_progression_reward": true, "rewards": ["Orix250"]},
        {"guid": "m-300", "threshold": 300, "type": "progress_score", "is_progression_reward": true, "rewards": ["Orix500"]},
        {"guid": "m-600", "threshold": 600, "type": "progress_score", "is_progression_reward": true, "rewards": ["Orix500"]},
        {"guid": "r-1", "threshold": 1, "type": "final_rank", "rewards": ["StandardToken", "HeroPoints25"]},
        {"guid": "r-3", "threshold": 3, "type": "final_rank", "rewards": ["Orix500"]},
        {"guid": "r-10", "threshold": 10, "type": "final_rank", "rewards": ["Orix500"]},
        {"guid": "r-50", "threshold": 50, "type": "final_rank", "rewards": ["Orix250"]},
        {"guid": "r-all", "threshold": 2147483647, "type": "final_rank", "rewards": ["Orix100"]}
    ]}]})";

class Leaderboards : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        game.AnswerConsent();
        game.TakeTriggers();
    }
    void OpenMain(std::string_view guid) {
        state.leaderboardsMainLeaderboardGuid = std::string(guid);
        game.Trigger("Leaderboards");
        RunUntilOpen(Main);
    }
    static LeaderboardMain* Main() { return static_cast<LeaderboardMain*>(TestUI::Find("UILeaderboardMain")); }
    static LeaderboardList* List() { return static_cast<LeaderboardList*>(TestUI::Find("UILeaderboardList")); }
    // Lets the game run until the window has loaded and its answers have come.
    template <class Found>
    bool RunUntilOpen(Found found) {
        for (int i = 0; i < 50 && !found(); ++i) {
            game.RunFor(0.1f);
        }
        game.RunFor(0.5f);
        return found() != nullptr;
    }
    // The bar shows the players' button of its layout.
    void TapPlayers() {
        game.Click(TestUI::Shows("btnMgrPlayerScores") ? "btnMgrPlayerScores" : "btnMgrPlayerScoresBoth");
    }
    // Shows the players' standings of "board-1" with that one player first and taps his name, which opens his roster.
    void OpenTheRosterOfTheFirstPlayer(const std::string& guid, const std::string& name, int score) {
        OpenMain("board-1");
        TapPlayers();
        RunUntilOpen(List);
        ASSERT_TRUE(List());
        LeaderboardPlayersResult page;
        page.leaderboardGuid = "board-1";
        LeaderboardPlayer line;
        line.standing = 1;
        line.score = score;
        line.guid = guid;
        line.name = name;
        page.players.push_back(line);
        EventsManager::GetInstance()->OnReceivedLeaderboardScores(true, page);
        game.RunFor(0.5f);
        game.TakeTriggers();
        game.Click("playerDetailsPlayerInfo");
        ASSERT_TRUE(
            game.RunUntil([] { return TestUI::State("GameScreens") == "MenuLeaderboardsRemotePlayerData"; }, 5));
    }
    static PlayerData& Player() { return *PlayerDataLoader::GetInstance()->GetPlayerData(); }

    TestGame game{{.files = {{"server/events.json", kEvents}}}};
    GameStateData& state = *GameStateData::GetInstance();
};

TEST_F(Leaderboards, ThePrizeListShowsEachRankBandOnce) {
    OpenMain("board-1");
    ASSERT_TRUE(Main());
    std::vector<std::string> targets;
    int headers = 0;
    for (const Arg& item : Main()->PrizeItems()) {
        if (item.Is<std::shared_ptr<LeaderboardMain::PrizeHeaderData>>()) {
            ++headers;
        } else if (item.Is<std::shared_ptr<LeaderboardMain::LeaderboardRewardTierData>>()) {
            targets.push_back(item.Get<std::shared_ptr<LeaderboardMain::LeaderboardRewardTierData>>()->targetText);
        }
    }
    EXPECT_EQ(headers, 2) << "one header for the ranks, one for the milestones";
    const std::vector<std::string> expected = {"Place #1",         "Place #2 to #3",     "Place #4 to #10",
                                               "Place #11 to #50", "Place #51 or lower", "Reach 100 points",
                                               "Reach 300 points", "Reach 600 points"};
    EXPECT_EQ(targets, expected);
    EXPECT_TRUE(Main()->showingPlayerPrizes);
}

// Each prize row's comics stand in its list as covers: a currency or an item shows its icon.
TEST_F(Leaderboards, ThePrizeRowsShowTheirComicsAsCovers) {
    OpenMain("board-1");
    ASSERT_TRUE(Main());
    game.RunFor(0.5f);
    std::vector<std::string> shown;
    for (const ComicCoverWidget* cover : Main()->GetComponentsInChildren<ComicCoverWidget>()) {
        if (cover->cachedConfig) {
            shown.push_back(cover->comicID);
            EXPECT_TRUE(cover->cachedConfig->displayCurrencyAsIcon) << cover->comicID;
            // The token shows its own art, as the results' tally does.
            EXPECT_EQ(cover->GetCoverType() == CoverType::Icon, cover->comicID == "StandardToken") << cover->comicID;
        }
    }
    std::ranges::sort(shown);
    // The list makes rows only for what it shows: the five rank bands that stand in its window, which grant a token
    // (its hero points go to the currency box), Orix500, Orix500, Orix250 and Orix100.
    const std::vector<std::string> expected = {"Orix100", "Orix250", "Orix500", "Orix500", "StandardToken"};
    EXPECT_EQ(shown, expected);
}

// The bar's tab of the view shown has the one selected look of every tab: highlighted and undimmed, though it takes
// no touch; the others are plain and pressable.
TEST_F(Leaderboards, TheTabShownLooksSelectedAndNeverDisabled) {
    const auto expectShown = [](std::string_view shown, std::initializer_list<std::string_view> others) {
        SCOPED_TRACE(shown);
        const TSRButton& tab = Deref(Deref(Script::VisibleNodes(shown).back()).GetComponent<TSRButton>());
        EXPECT_FALSE(tab.IsInteractable());
        EXPECT_EQ(tab.Look().tint, Color::White()) << "dimmed as a disabled button";
        EXPECT_TRUE(TestUI::Shows(std::string(shown) + "/highlight"));
        for (std::string_view other : others) {
            SCOPED_TRACE(other);
            EXPECT_TRUE(Deref(Deref(Script::VisibleNodes(other).back()).GetComponent<TSRButton>()).IsInteractable());
            EXPECT_FALSE(TestUI::Shows(std::string(other) + "/highlight"));
        }
    };
    OpenMain("board-1");
    ASSERT_TRUE(Main());
    game.RunFor(0.5f);
    expectShown("UILeaderboardMain/btnMgrPrizes", {"UILeaderboardMain/btnMgrRules"});
    game.Click("UILeaderboardMain/btnMgrRules");
    game.RunFor(0.5f);
    expectShown("UILeaderboardMain/btnMgrRules", {"UILeaderboardMain/btnMgrPrizes"});
    TapPlayers();
    RunUntilOpen(List);
    ASSERT_TRUE(List());
    const std::string players =
        TestUI::Shows("UILeaderboardList/btnMgrPlayerScores") ? "btnMgrPlayerScores" : "btnMgrPlayerScoresBoth";
    expectShown("UILeaderboardList/" + players, {"UILeaderboardList/btnMgrPrizes", "UILeaderboardList/btnMgrRules"});
}

TEST_F(Leaderboards, TheStandingsFindTheOwnRowByIdAndShowNamesAsWritten) {
    OpenMain("board-1");
    ASSERT_TRUE(Main());
    game.TakeTriggers();
    TapPlayers();
    RunUntilOpen(List);
    ASSERT_TRUE(List());
    EXPECT_EQ(TestUI::State("GameScreens"), "MenuLeaderboardsList");

    // Another player has the same name, and a name that looks like markup.
    const std::string ownGuid = Player().GetPublicGUID();
    const std::string ownName = Player().GetName();
    LeaderboardPlayersResult page;
    page.leaderboardGuid = "board-1";
    for (int i = 0; i < 12; ++i) {
        LeaderboardPlayer line;
        line.standing = i + 1;
        line.score = 1000 - i;
        line.guid = "someone-" + std::to_string(i);
        line.name = i == 7 ? ownName : "<b>Rook</b> " + std::to_string(i);
        page.players.push_back(line);
    }
    page.players[4].guid = ownGuid;
    page.players[4].name = ownName;
    EventsManager::GetInstance()->OnReceivedLeaderboardScores(true, page);
    LeaderboardList& list = *List();
    ASSERT_EQ(list.playerEntries.size(), 12u);
    EXPECT_EQ(list.highlightedEntry, 4) << "the row with the player's id, not the later one with the same name";
    const engine::Label& name = *list.playerEntries[0]->playerDetailsPlayerNameLabel;
    EXPECT_EQ(name.Text(), "<b>Rook</b> 0");
    EXPECT_FALSE(name.Style().richText);
}

// A tap on a name opens that player's roster, here a made-up player's that the server keeps for him.
TEST_F(Leaderboards, ANameInTheStandingsOpensThatPlayersRoster) {
    ASSERT_NO_FATAL_FAILURE(OpenTheRosterOfTheFirstPlayer("madeup-player-bryn", "Bryn of the Hollow", 600));
    ASSERT_TRUE(game.RunUntil([] { return !RemotePlayerDataGameStateDataView::Profile().roster.empty(); }, 10));
    EXPECT_EQ(RemotePlayerDataGameStateDataView::Profile().name, "Bryn of the Hollow");
    EXPECT_EQ(RemotePlayerDataGameStateDataView::Profile().allianceName, "Thornwatch");
}

// A tap on an alliance's name in the alliances' standings opens that alliance, here one that the server makes up, and
// its Back comes back to the standings.
TEST_F(Leaderboards, AnAllianceInTheStandingsOpensThatAllianceAndBackReturnsToTheStandings) {
    Player().SetName("Wren");  // The alliance screen does not stop to ask for a name.
    OpenMain("board-1");
    ASSERT_TRUE(Main());
    state.leaderboardsListState = LeaderboardListState::Alliance;
    state.leaderboardsListLeaderboardGuid = "board-1";
    game.Trigger("LeaderboardsListLoading");
    RunUntilOpen(List);
    ASSERT_TRUE(List());
    ASSERT_EQ(TestUI::State("GameScreens"), "MenuLeaderboardsList");
    LeaderboardAlliancesResult page;
    page.leaderboardGuid = "board-1";
    page.alliances.push_back(
        {.allianceName = "Thornwatch", .allianceGuid = "madeup-alliance-thorn", .standing = 1, .score = 900});
    EventsManager::GetInstance()->OnReceivedLeaderboardScores(true, page);
    game.RunFor(0.5f);
    game.Click("playerDetailsPlayerInfo");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("GameScreens") == "MenuLeaderboardsAllianceView"; }, 5));
    EXPECT_TRUE(game.RunUntil(
        [] { return TestUI::Shows("allianceName") && TestUI::Text("allianceName") == "Thornwatch"; }, 10));
    game.Click("btnBack");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("GameScreens") == "MenuLeaderboardsList"; }, 5));
    EXPECT_EQ(state.leaderboardsListState, LeaderboardListState::Alliance);
}

// The prizes' join button, shown to a player without an alliance, opens the alliance screen to find one, and its Back
// comes back to the prizes.
TEST_F(Leaderboards, ThePrizesJoinButtonOpensTheAllianceScreenAndBackReturnsToThePrizes) {
    Player().SetName("Wren");  // The alliance screen does not stop to ask for a name.
    OpenMain("board-1");
    ASSERT_TRUE(Main());
    ASSERT_EQ(TestUI::State("GameScreens"), "MenuLeaderboardsMain");
    Main()->OnJoinAllianceClicked();
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("GameScreens") == "MenuLeaderboardsMainAllianceView"; }, 5));
    EXPECT_TRUE(game.RunUntil([] { return TestUI::Shows("btnCreate"); }, 10)) << "the search tab, to find one";
    game.Click("btnBack");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("GameScreens") == "MenuLeaderboardsMain"; }, 5));
    // The prizes stayed open beneath, on their board: they do not leave for the menu as a board-less screen would.
    game.RunFor(1);
    EXPECT_EQ(TestUI::State("GameScreens"), "MenuLeaderboardsMain");
    ASSERT_TRUE(Main());
    EXPECT_FALSE(Main()->PrizeItems().empty());
}

// A hero tapped on another player's roster opens the character screen over it on that player's hero, support and all,
// and its Back comes back to the roster as it was, without asking the server again.
TEST_F(Leaderboards, AHeroOnAnotherPlayersRosterOpensAsTheyHaveItAndBackReturnsToTheRoster) {
    ASSERT_NO_FATAL_FAILURE(OpenTheRosterOfTheFirstPlayer("madeup-player-corvin", "Corvin", 310));
    ASSERT_TRUE(game.RunUntil([] { return TestUI::Shows("mcItem1/cover"); }, 10));
    game.TakeTriggers();
    // The first hero, Vesper, carries the Wayfarer's Lantern at rank 1, level 5.
    game.Click("mcItem1/cover");
    ASSERT_TRUE(game.RunUntil(
        [] { return TestUI::State("GameScreens") == "MenuLeaderboardsRemotePlayerDataCharacterInfo"; }, 5));
    game.RunFor(1);
    EXPECT_EQ(state.comicInfoCharacterIdentifier, "Vesper");
    EXPECT_EQ(state.comicInfoCharacterEffectiveLevel, 20);
    EXPECT_TRUE(state.characterInfoIsUnownedCharacter);
    ASSERT_TRUE(state.remoteCharacterProgressData);
    ASSERT_TRUE(state.remoteSupportProgressData);
    EXPECT_EQ(state.remoteSupportProgressData->GetIdentifier(), "WayfarersLantern");
    EXPECT_EQ(state.remoteSupportProgressData->rank, 1);
    EXPECT_EQ(state.remoteSupportProgressData->level, 5);
    EXPECT_TRUE(TestUI::Shows("UICharacterInfo"));
    const std::string requests = game.TakeTriggers();
    EXPECT_EQ(requests.find("RemotePlayerDataLoading"), std::string::npos) << requests;
    game.Click("btnBack");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("GameScreens") == "MenuLeaderboardsRemotePlayerData"; }, 5));
    game.RunFor(0.5f);
    EXPECT_FALSE(TestUI::Shows("UICharacterInfo"));
    EXPECT_TRUE(TestUI::Shows("mcItem1/cover"));
    EXPECT_EQ(RemotePlayerDataGameStateDataView::Profile().name, "Corvin");
    EXPECT_EQ(game.TakeTriggers().find("RemotePlayerDataLoading"), std::string::npos);

    // A support at a rank that its group lacks names nothing to show: the hero opens without it.
    ASSERT_EQ(RemotePlayerDataGameStateDataView::Profile().supportRoster.size(), 1u);
    RemotePlayerDataGameStateDataView::Profile().supportRoster[0].rank = 4;
    RemotePlayerDataGameStateDataView::Profile().PostLoad();
    game.Click("mcItem1/cover");
    ASSERT_TRUE(game.RunUntil(
        [] { return TestUI::State("GameScreens") == "MenuLeaderboardsRemotePlayerDataCharacterInfo"; }, 5));
    game.RunFor(1);
    EXPECT_TRUE(TestUI::Shows("UICharacterInfo"));
    EXPECT_EQ(state.comicInfoCharacterIdentifier, "Vesper");
    EXPECT_FALSE(state.remoteSupportProgressData);
}

// Another player's support is made from its identifier and the rank and level they have: whichever rank the
// identifier names, the record is the group's at the rank asked for.
TEST_F(Leaderboards, ASupportMadeForAnotherPlayerTakesTheRankTheyHave) {
    const struct {
        const char* identifier;
        int rank;
        const char* expected;
    } cases[] = {
        {"WayfarersLantern", 1, "WayfarersLantern"},
        {"MasonsHammer", 2, "MasonsHammerTempered"},
        {"MasonsHammerTempered", 1, "MasonsHammer"},
        {"NoSuchSupport", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        const std::shared_ptr<SupportProgressData> support =
            PlayerData::CreateSupportProgressData(c.identifier, c.rank, 7);
        ASSERT_TRUE(support);
        EXPECT_EQ(support->GetIdentifier(), c.expected);
        EXPECT_EQ(support->IsValid(), *c.expected != 0);
        EXPECT_EQ(support->rank, c.rank);
        EXPECT_EQ(support->level, 7);
    }
}

TEST_F(Leaderboards, ATwoHundredLineBoardPagesFromTheTopAndAroundThePlayer) {
    OpenMain("board-1");
    ASSERT_TRUE(Main());
    TapPlayers();
    RunUntilOpen(List);
    ASSERT_TRUE(List());
    LeaderboardList& list = *List();
    const auto visibleRows = [&] {
        int shown = 0;
        for (const std::string& name : list.scoreEntriesNameStr) {
            shown += name.empty() ? 0 : 1;
        }
        return shown;
    };
    // The player has not played: around the player there is nobody, and from the top the first ten.
    list.ToggleScores();
    game.RunFor(2.0f);
    EXPECT_FALSE(list.showYourScores);
    EXPECT_EQ(visibleRows(), 10);
    const auto& cached = EventsManager::GetInstance()->GetCachedLeaderboardScores();
    ASSERT_EQ(cached.size(), 10u);
    EXPECT_EQ(cached.front().standing, 1);
    EXPECT_EQ(cached.back().standing, 10);
    EXPECT_EQ(TestUI::State("GameScreens"), "MenuLeaderboardsList");
    // The toggle is kept when the list opens again, from the prizes.
    game.TakeTriggers();
    game.Click("btnMgrPrizes");
    RunUntilOpen(Main);
    ASSERT_TRUE(Main());
    EXPECT_FALSE(Main()->showingRules);
    TapPlayers();
    RunUntilOpen(List);
    ASSERT_TRUE(List());
    EXPECT_FALSE(List()->showYourScores);
}

// Both screens show the player's rank, rating and wins alike, hide them while they load and show dashes when they
// could not be read.
TEST_F(Leaderboards, BothScreensShowThePlayersRankAlike) {
    const auto expectRank = [](const char* ranking, const char* rating, const char* wins) {
        EXPECT_TRUE(TestUI::Shows("pvpRanking"));
        EXPECT_EQ(TestUI::Text("pvpRankingPVPRatingNumber"), ranking);
        EXPECT_EQ(TestUI::Text("pvpScorePVPRatingNumber"), rating);
        EXPECT_EQ(TestUI::Shows("winCountWinRatingNumber"), wins != nullptr);
        if (wins) {
            EXPECT_EQ(TestUI::Text("winCountWinRatingNumber"), wins);
        }
    };
    const auto expectLoading = [] {
        EXPECT_FALSE(TestUI::Shows("pvpRanking"));
        EXPECT_FALSE(TestUI::Shows("winCountWinRatingNumber"));
    };
    OpenMain("board-1");
    LeaderboardMain& main = Deref(Main());
    main.SetLeaderboardRank("12", "340", "7", true);
    expectRank("<b>12</b>", "<b>340</b>", "Wins: <b>7</b>");
    main.SetLeaderboardRankLoading();
    expectLoading();
    main.SetLeaderboardRankFailed();
    expectRank("<b>-</b>", "<b>-</b>", nullptr);

    TapPlayers();
    RunUntilOpen(List);
    LeaderboardList& list = Deref(List());
    list.SetLeaderboardRank("12", "340", "7", false, false);
    expectRank("<b>12</b>", "<b>340</b>", nullptr);
    list.SetLeaderboardRank("12", "340", "7", true, false);
    list.SetLeaderboardRankFailed();
    expectRank("<b>-</b>", "<b>-</b>", nullptr);
    list.SetLeaderboardRankLoading();
    expectLoading();
}

TEST_F(Leaderboards, EachScreenOpensAndClosesTwiceLeavingNothingBehind) {
    // The standings stay loaded once shown, so that they keep their view: count from the first closing on.
    std::vector<int> counts;
    for (int round = 0; round < 3; ++round) {
        OpenMain("board-1");
        ASSERT_TRUE(Main());
        TapPlayers();
        RunUntilOpen(List);
        ASSERT_TRUE(List());
        game.Click("btnMgrRules");
        RunUntilOpen(Main);
        ASSERT_TRUE(Main());
        EXPECT_TRUE(Main()->showingRules);
        game.Click("btnBack");
        game.RunFor(1.0f);
        EXPECT_FALSE(Main());
        EXPECT_EQ(TestUI::State("GameScreens"), "MainMenu");
        counts.push_back(TestUI::LiveObjects());
    }
    EXPECT_EQ(counts[1], counts[0]);
    EXPECT_EQ(counts[2], counts[0]);
}

// --- The screens in each layout ---

// The texts that show at those paths keep their style's size, and each lies inside the node named beside it.
void ExpectAtTheirSizeInside(const std::vector<std::pair<std::string, std::string>>& textsAndFrames) {
    for (const auto& [text, frame] : textsAndFrames) {
        TestUI::ExpectTextAtItsSizeInside(text, frame);
    }
}

class LeaderboardLayout : public testing::TestWithParam<WindowMode> {
protected:
    void SetUp() override {
        game.GoToMainMenu();
        ASSERT_EQ(WindowManager::Mode().Value(), GetParam());
        Deref(GameStateData::GetInstance()).leaderboardsMainLeaderboardGuid = "board-1";
        game.Trigger("Leaderboards");
        ASSERT_TRUE(game.RunUntil([] { return TestUI::Find("UILeaderboardMain") != nullptr; }, 10));
        game.RunFor(1);
    }
    std::string PlayersButton() const {
        return TestUI::Shows("btnMgrPlayerScores") ? "btnMgrPlayerScores" : "btnMgrPlayerScoresBoth";
    }
    void OpenStandings() {
        game.Click(PlayersButton());
        ASSERT_TRUE(game.RunUntil([] { return TestUI::Find("UILeaderboardList") != nullptr; }, 10));
        game.RunFor(1);
    }
    static LeaderboardList& List() { return Deref(static_cast<LeaderboardList*>(TestUI::Find("UILeaderboardList"))); }

    TestGame game{{.files = {{"server/events.json", kEvents}}, .layout = GetParam()}};
};

// The bar's buttons and the prizes' captions read at their styles' sizes, each inside its own frame.
TEST_P(LeaderboardLayout, TheBarAndThePrizesShowTheirTextsAtTheirSizes) {
    const std::string players = PlayersButton();
    const std::string alliances = players == "btnMgrPlayerScores" ? "btnMgrAllianceScores" : "btnMgrAllianceScoresBoth";
    ExpectAtTheirSizeInside({{"btnMgrPrizes/label", "btnMgrPrizes"},
                             {"btnMgrRules/label", "btnMgrRules"},
                             {players + "/label", players},
                             {"playerTitle", "leaderboardAwardsHeader"},
                             {"titleText", "body"},
                             {"txtTargetText", "texts"}});
    if (TestUI::Shows(alliances)) {
        ExpectAtTheirSizeInside({{alliances + "/label", alliances}});
    }
    // The buttons stand apart, clear of the captions.
    const Rect title = TestUI::WorldRect("playerTitle");
    for (const std::string& button : {std::string("btnMgrPrizes"), std::string("btnMgrRules"), players}) {
        EXPECT_FALSE(title.Overlaps(TestUI::WorldRect(button))) << button;
        EXPECT_GE(TestUI::WorldRect(button).Size().y, 80) << button;
    }
}

// A board with no rank for the player shows its message alone, without a frame of an empty row; the toggle reads as
// a button with its text at its size; from the top, ten rows show their ranks and names at theirs.
TEST_P(LeaderboardLayout, AnEmptyBoardShowsItsMessageAloneAndTheToggleReadsAsAButton) {
    ASSERT_NO_FATAL_FAILURE(OpenStandings());
    LeaderboardList& list = List();
    ASSERT_TRUE(list.showYourScores);
    ASSERT_TRUE(TestUI::Shows("noRankNoRankText"));
    ASSERT_EQ(list.playerEntries.size(), 10u) << "hidden rows pad the list";
    for (const Ref<ListPlayerInfoMC>& row : list.playerEntries) {
        EXPECT_FALSE(row->Object().ActiveInHierarchy()) << "an empty row draws its frame";
    }
    ExpectAtTheirSizeInside(
        {{"noRankNoRankText", "noRank"}, {"topRanksText", "btnMgrScoreToggle"}, {"playerHeader", "listHeader"}});
    EXPECT_FALSE(TestUI::Shows("yourRankText")) << "the toggle names the other view";
    EXPECT_TRUE(TestUI::Shows("btnMgrScoreToggle/icon"));
    EXPECT_GE(TestUI::WorldRect("btnMgrScoreToggle").Size().y, 80);

    game.Click("btnMgrScoreToggle");
    game.RunFor(2);
    EXPECT_FALSE(TestUI::Shows("noRank"));
    ExpectAtTheirSizeInside({{"yourRankText", "btnMgrScoreToggle"}});
    int shown = 0;
    for (const Ref<ListPlayerInfoMC>& row : list.playerEntries) {
        if (row->Object().ActiveInHierarchy()) {
            ++shown;
        }
    }
    EXPECT_EQ(shown, 10);
    ExpectAtTheirSizeInside({{"rankLabel", "rank"}, {"playerDetailsPlayerNameLabel", "playerDetails"}});
}

// The prize list shows four rank bands whole in either layout: a landscape row is no taller than the room allows.
TEST_P(LeaderboardLayout, ThePrizeListShowsFourRowsWhole) {
    const Rect viewport = TestUI::WorldRect("prizesScrollArea");
    int whole = 0;
    for (const LeaderboardRewardTier* row :
         TestUI::Find("UILeaderboardMain")->GetComponentsInChildren<LeaderboardRewardTier>()) {
        const Rect rect = row->GetTransform().WorldRect();
        const Rect inside = viewport.Intersection(rect);
        if (row->Object().ActiveInHierarchy() && inside.height >= rect.height - 1 && inside.width >= rect.width - 1) {
            ++whole;
        }
    }
    EXPECT_GE(whole, 4);
}

// Each prize row's cards read whole in either layout: their counts and names at the design's floor or above.
TEST_P(LeaderboardLayout, ThePrizeCardsReadWhole) {
    ASSERT_TRUE(TestUI::Shows("prizesContainer"));
    ExpectEveryTextReadable("prizesContainer");
}

INSTANTIATE_TEST_SUITE_P(Layouts, LeaderboardLayout, testing::Values(WindowMode::Portrait, WindowMode::Landscape));

#if TSR_DEVELOPER
TEST_F(Leaderboards, LeavingAnEventWithoutAChapterLeavesTheLeaderboardOnTop) {
    OpenMain("board-1");
    ASSERT_TRUE(Main());
    // The test's server takes no developer commands: the request is what shows the guid.
    const ExpectError refused("cheat/leave_event");
    Deref(GameCommands::Inst().Get()).LeaveEvent();
    game.RunFor(1.0f);
    const auto leaves = game.Server().Requests("cheat/leave_event");
    ASSERT_EQ(leaves.size(), 1u);
    const auto guid = leaves[0].fields.find("guid");
    ASSERT_NE(guid, leaves[0].fields.end());
    EXPECT_EQ(guid->second, "board-1");
}
#endif

// An event's board reads as ended once its end has passed by the server's time, which gives that end, on a device whose
// calendar is months behind the server's or a day ahead of it. The board ends twelve hours after the game's first
// moment.
TEST(LeaderboardEnd, TheBoardEndsByTheServersTime) {
    TestGame game{{.files = {{"server/events.json", R"({"leaderboards": [{"guid": "short-1", "name": "The Short Board",
        "starts_at": 0, "ends_at": 1772496000000000, "rival_count": 20, "rewards": []}]})"}}}};
    ASSERT_TRUE(game.RunUntilLoaded());
    ASSERT_TRUE(EventsManager::GetInstance()->GetLeaderboardInfo("short-1", false)->IsValid());
    const DateTime end = DateTime::FromUnixSeconds(1'772'496'000);
    const struct {
        const char* why;
        int deviceAfterEndHours;
        double serverAfterEndHours;
        bool ended;
    } cases[] = {
        {"a device behind, the board over", -1, 306 * 24, true},
        {"a device ahead, the board running", 12, -12, false},
        {"both before the end", -1, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Clock::SetUtcNow(end.AddHours(c.deviceAfterEndHours));
        ActivityResult reply;
        reply.currentTimeStamp = end.AddHours(c.serverAfterEndHours);
        GameClient::GetInstance()->HandleActivityResult(reply);
        EXPECT_EQ(leaderboards_base::ReadEventLeaderboard("short-1").expiredLeaderboard, c.ended);
    }
}

}  // namespace
}  // namespace tsr
