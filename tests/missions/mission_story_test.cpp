/*
 * Plays missions through real battle flows without a screen and checks what they leave behind:
 * rewards, opened missions, losses and reports to the server. Strike prepares the game state,
 * loads the flow and deals one blow to each enemy; Win does so with a deadly blow and carries the
 * battle to its end. Tests about restarts run each half in a process of its own, and the two
 * halves share nothing but the fixture's folder, where the save is kept. So whatever the second
 * half is to find must be on disk before the first one ends.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <map>
#include <memory>

#include "app/settings/environment_manager.h"
#include "app/ui/ui_manager.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/grid/game_board_tile_data.h"
#include "battle/board/health/health_change.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/records/currency_type.h"
#include "content/records/environment_type.h"
#include "heroes/progress/player_mission_data.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "support/engine/fresh_process.h"
#include "support/engine/temp_folder.h"
#include "support/test_battle.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// A story chapter of two missions: the second opens once the first is won.
constexpr char kStory[] = R"({
    "chapters": {"Story": {"ID": "Story"}},
    "missions": {
        "First": {"ID": "First", "Chapter": "Story", "Locations": [0], "OrixReward": 100, "ComicAwardTable": "Standard",
                  "Enemies": ["Ashfang"], "EnemyEffectiveLevels": [1]},
        "Second": {"ID": "Second", "Chapter": "Story", "Locations": [1], "VisibilityPrereqs": ["First"],
                   "Enemies": ["Ashfang"], "EnemyEffectiveLevels": [1]}
    }
})";

// One hero against one foe. The start is switched off because Strike lays the mission over the
// prepared state and then loads the flow itself.
const TestBattleSetUp kTeams = {.heroes = {{"Kessa"}}, .foes = {{"Ashfang"}}, .shipped = true, .start = false};

MissionManager& Missions() {
    return Deref(MissionManager::GetInstance());
}

Mission& Get(std::string_view id) {
    return Deref(Missions().GetMission(id));
}

int64_t Orix() {
    return CurrentPlayer().GetCurrency(CurrencyType::Orix);
}

// Starts the mission on the game's own state with no screen, and strikes each enemy once for that much.
void Strike(TestGame& game, Mission& mission, BattleFlow& flow, int amount) {
    GameStateData& state = Deref(GameStateData::GetInstance());
    // The teams come first and the mission's data second, so what the mission sets is laid over
    // the prepared state. Both must be in place when the flow loads.
    TestBattle::Prepare(kTeams, state);
    Missions().SetMissionGameStateData(mission);
    flow.Load();
    // The flow runs on its own queue, a frame at a time, as the board's window would run it.
    ASSERT_TRUE(game.RunUntil([&] {
        flow.Update(1.0f / 60);
        return flow.IsQueueEmpty() && flow.AcceptingInput();
    }));
    GameModeGameBoard& rules = Deref(flow.GetGameBoard());
    // Walks a vector of its own, so the loop holds even if a blow changes the board's list of
    // characters.
    for (Character* foe : std::vector(rules.ListRegularCharacters(kEnemyTeam))) {
        auto blow = std::make_shared<HealthChange>(HealthChangeType::Damage);
        blow->SetSourceCharacter(rules.ListRegularCharacters(kPlayerTeam).front());
        blow->SetTargetCharacter(foe);
        blow->SetInitialTargetCharacter(foe);
        blow->baseChangeAmount = amount;
        rules.DamageCharacter(blow, nullptr, nullptr);
    }
}

// Plays the mission and downs the enemies.
void Win(TestGame& game, Mission& mission) {
    GameStateData& state = Deref(GameStateData::GetInstance());
    BattleFlow flow;
    // Far more than the foe's health, so one blow downs it. The tests that need the battle to go
    // on strike for 1 instead.
    Strike(game, mission, flow, 1000000);
    const auto settle = [&] {
        flow.Update(1.0f / 60);
        return flow.IsQueueEmpty();
    };
    GameModeGameBoard& rules = Deref(flow.GetGameBoard());
    // The blow was dealt straight to the board and not by a move, so the end of the battle is
    // asked for by hand.
    ASSERT_TRUE(rules.CheckForAndHandleEndGame());
    // settle comes first in the condition because it also moves the flow on by a frame. The other
    // way round, the flow would stand still until gameEnded was set, which may need those very
    // frames.
    ASSERT_TRUE(game.RunUntil([&] { return settle() && rules.gameEnded; }));
    game.RunFor(1);
    // The board belongs to the flow, so it is not used past this point. Clearing the mission's
    // name keeps the finished battle from standing as the current one in the shared state.
    flow.Dispose();
    state.gameBoardMission.clear();
}

void SaveAndWait(TestGame& game) {
    // Saving goes on over later frames. The process may end right after this call, so it waits
    // until no save is queued and none is running.
    CurrentPlayer().SaveToSaveGame(0, true);
    ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().queuedLocalSave && !CurrentPlayer().IsSaving(); }));
}

class StoryMissions : public testing::Test {
protected:
    // Both processes of a test are given the same folder, which the fixture makes before either
    // starts. That is how the second game finds the first one's save.
    TestGameOptions Options() const {
        return {.files = {{"missions/missions.json", kStory}}, .dataFolder = folder.Path()};
    }

    TempFolder folder;
};

TEST_F(StoryMissions, AWinPaysOnceOpensTheNextAndSurvivesARestart) {
    InFreshProcess([&] {
        TestGame game(Options());
        Missions()._Update();
        ASSERT_TRUE(Get("First").visible);
        EXPECT_FALSE(Get("Second").visible);

        const int64_t before = Orix();
        Win(game, Get("First"));
        EXPECT_EQ(Orix(), before + 100);
        EXPECT_TRUE(Deref(GameStateData::GetInstance()).battleEndSPWasFirstTimeCompletion);
        EXPECT_TRUE(Get("First").IsCompleted(false));
        EXPECT_EQ(Get("First").rewardedComicEntryIDs.size(), 1u) << "a comic is drawn from the mission's table";
        EXPECT_EQ(Missions().GetNumOfCompletedMissions(), 1);

        Missions()._Update();
        EXPECT_TRUE(Get("Second").visible);
        EXPECT_EQ(Get("Second").visibleLocation, 1);
        SaveAndWait(game);
        // Variables do not outlive the process, so the amount goes through a file. The unnamed
        // stream closes at the end of the statement, which writes it out.
        std::ofstream(folder.Path() / "orix.txt") << Orix();
    });
    InFreshProcess([&] {
        TestGame game(Options());
        int64_t saved = 0;
        std::ifstream(folder.Path() / "orix.txt") >> saved;
        EXPECT_EQ(Orix(), saved);
        EXPECT_TRUE(Get("First").IsCompleted(false));
        EXPECT_EQ(Get("First").rewardedComicEntryIDs.size(), 1u);
        Missions()._Update();
        EXPECT_TRUE(Get("Second").visible);

        // The mission can be won again after the restart, but it is already completed in the save:
        // the amount stays as it was instead of rising by another 100, and the count of completed
        // missions stays 1.
        Win(game, Get("First"));
        EXPECT_EQ(Orix(), saved) << "a replay gives no first reward";
        EXPECT_FALSE(Deref(GameStateData::GetInstance()).battleEndSPWasFirstTimeCompletion);
        EXPECT_EQ(Missions().GetNumOfCompletedMissions(), 1);
    });
}

TEST_F(StoryMissions, ABattleLeftUnfinishedCountsAsOneLoss) {
    InFreshProcess([&] {
        TestGame game(Options());
        Mission& first = Get("First");
        // Stands in for a battle that was left: the mark is set on the mission and on its saved
        // record, and the record is what the next process reads.
        first.SetAttemptInProgress(true);
        CurrentPlayer().AcquireMissionData(first.identifier)->attemptInProgress = true;
        SaveAndWait(game);
    });
    InFreshProcess([&] {
        TestGame game(Options());
        // The refresh turns the mark into a loss and takes it off both the mission and the record.
        // If it stayed, the second refresh would make the count 2.
        Missions()._Update();
        EXPECT_FALSE(Get("First").attemptInProgress);
        EXPECT_EQ(Get("First").NumPVPLosses(), 1);
        Missions()._Update();
        EXPECT_EQ(Get("First").NumPVPLosses(), 1) << "counted once";
        EXPECT_FALSE(CurrentPlayer().LookupMissionData(HString("First"))->attemptInProgress);
    });
}

// A mission whose battle starts on a fixed board, drops no red tiles, and can be neither lost nor left.
constexpr char kRuled[] = R"({
    "chapters": {"Story": {"ID": "Story"}},
    "missions": {
        "Ruled": {"ID": "Ruled", "Chapter": "Story", "Locations": [0], "Environment": "City", "Enemies": ["Ashfang"],
                  "EnemyEffectiveLevels": [1], "CanLoseMission": false, "CanRetreatFromMission": false,
                  "EarnPointsForDamage": true, "TileDropRateModifiers": [{"tileType": "Red", "modifier": 0}],
                  "StaticBoardSetupFile": {"OverwriteGameState": {"GameBoard_TileSetup": [
                      "bl wh bl bk bk bl pu bk", "pu gr re wh bl wh bl bk", "re gr wh bk bk bl wh gr",
                      "bl bl pu re gr pu wh bl", "pu bk re bl re bl bk bk", "wh gr gr wh bk bk pu bl",
                      "wh pu pu bk wh bk gr wh", "gr bl re re bk gr re re"]}}}
    }
})";

TEST_F(StoryMissions, ABattleTakesItsMissionsBoardDropsAndRules) {
    TestGame game({.files = {{"missions/missions.json", kRuled}}, .dataFolder = folder.Path()});
    BattleFlow flow;
    // A blow of 1 starts the attempt and leaves the foe standing. No tiles are swapped, so the
    // board can still be compared with the mission's.
    Strike(game, Get("Ruled"), flow, 1);
    const GameBoardTileBoard& board = Deref(flow.GetGameBoard()).GetBoard();
    // Compares how many tiles there are of each colour, not where they lie. The six numbers add up
    // to 64, the eight rows of eight in the JSON.
    std::map<TileType, int> counts;
    for (const TileLocation loc : board.Locations()) {
        ++counts[board.At(loc).GetTileType()];
    }
    EXPECT_EQ(counts, (std::map<TileType, int>{{TileType::Blue, 13},
                                               {TileType::White, 11},
                                               {TileType::Black, 14},
                                               {TileType::Purple, 8},
                                               {TileType::Green, 9},
                                               {TileType::Red, 9}}))
        << "the mission's board, unmatched";
    // The modifier of 0 bears on tiles that drop later: nine red ones still stand on the starting
    // board. Blue has no modifier and keeps a factor above zero.
    EXPECT_EQ(GameBoardTileData::OfType(TileType::Red).dropFactor, 0.0f);
    EXPECT_GT(GameBoardTileData::OfType(TileType::Blue).dropFactor, 0.0f);
    // A mission that cannot be lost keeps its last hero alive, and one that cannot be left hides
    // the way to retreat.
    EXPECT_TRUE(Deref(GameStateData::GetInstance()).gameBoardKeepLastCharacterAlive);
    EXPECT_TRUE(UIManager::GetCondition("SkipRetreatButton"));
    EXPECT_TRUE(UIManager::GetCondition("ShowBattleEnd")) << "a mission that pays for damage";
    EXPECT_TRUE(Get("Ruled").attemptInProgress) << "from the first blow";
    EXPECT_EQ(EnvironmentManager::GetEnvironmentTypeForCurrentMission(), EnvironmentType::City);
    flow.Dispose();
}

// An event on a chapter of its own, whose mission pays for the damage dealt and locks after three losses.
constexpr char kTrial[] = R"({
    "chapters": {"Trial": {"ID": "Trial"}},
    "missions": {
        "TrialOne": {"ID": "TrialOne", "Chapter": "Trial", "Locations": [0], "EarnPointsForDamage": true,
                     "NumberOfLossesToLock": 3, "Enemies": ["Ashfang"], "EnemyEffectiveLevels": [1]}
    }
})";
// The span is wide enough for the event to be running whenever the test is run.
constexpr char kTrialEvent[] = R"({"leaderboards": [
    {"guid": "trial-1", "name": "Ember Trial", "chapter": "Trial", "starts_at": 0, "ends_at": 4102444800000000}]})";

TEST_F(StoryMissions, AnEventBattleAbandonedByAKillCountsAsOneLoss) {
    const TestGameOptions options{.files = {{"missions/missions.json", kTrial}, {"server/events.json", kTrialEvent}},
                                  .dataFolder = folder.Path()};
    // The event arrives some time after the game starts, so it may be missing at first, and the
    // pointer is tested before the event is asked whether it is valid.
    const auto eventRuns = [] {
        const std::shared_ptr<Leaderboard> event =
            Deref(EventsManager::GetInstance()).GetLeaderboardInfo("trial-1", false);
        return event && event->IsValid();
    };
    InKilledProcess([&] {
        TestGame game(options);
        ASSERT_TRUE(game.RunUntil(eventRuns));
        BattleFlow flow;
        Strike(game, Get("TrialOne"), flow, 1);
        // The kill below lets no destructor run, so nothing can be saved on the way out. The mark
        // of the attempt has to be on disk by now.
        SaveAndWait(game);
        raise(SIGKILL);
    });
    InFreshProcess([&] {
        TestGame game(options);
        ASSERT_TRUE(game.RunUntil(eventRuns));
        // The first blow marked the attempt in the saved record; the loading found it left.
        Missions()._Update();
        // A second refresh, to show that the loss is not counted again. With three losses to lock,
        // counting it twice would bring the player a step closer to being shut out.
        Missions()._Update();
        EXPECT_FALSE(Get("TrialOne").attemptInProgress);
        EXPECT_EQ(Get("TrialOne").NumPVPLosses(), 1);
        EXPECT_EQ(CurrentPlayer().GetMissionWinLossCount("TrialOne").losses, 1) << "counted once";
        ASSERT_TRUE(game.RunUntil([&] { return !game.Server().Requests("/completed/").empty(); }));
        // Runs on for a moment after the first report, so that a second one, if it were sent,
        // would be there to break the count of 1.
        game.RunFor(1);
        const std::vector<server::Request> reports = game.Server().Requests("/completed/");
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].fields.find("leaderboard_guid")->second, "trial-1");
        EXPECT_EQ(reports[0].fields.find("enemy_max_hp")->second, "100000") << "the server's mark of an abandon";
    });
}

}  // namespace
}  // namespace tsr
