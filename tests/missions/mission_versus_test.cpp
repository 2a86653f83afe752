/*
 * Follows versus battles from the offers that reach PVPMissionManager to the arena missions that
 * hold them in pvpData. A test hands over the offers or lets the server send them, and
 * MissionManager's update then fills the slots, so the slots are looked at after an update. Versus
 * runs one game per test and opens the event first. VersusLaunches borrows its static helpers and
 * runs two games in turn over one data folder, through which the second learns what the first
 * left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/json/json.h"
#include "engine/net/http.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "missions/pvp_battle.h"
#include "missions/pvp_mission_manager.h"
#include "net/game_client.h"
#include "net/replies/versus_records.h"
#include "platform/platform_manager.h"
#include "save/current_player.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "support/engine/fresh_process.h"
#include "support/engine/temp_folder.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// With two slots, a third distinct offer has to wait in the queue, which the refill test relies
// on.
constexpr char kVersusArena[] = R"({
    "chapters": {"Arena": {"ID": "Arena"}},
    "missions": {
        "Slot1": {"ID": "Slot1", "Chapter": "Arena", "PVP": true, "Locations": [0]},
        "Slot2": {"ID": "Slot2", "Chapter": "Arena", "PVP": true, "Locations": [1]}
    },
    "shuffledPVPMissionIDs": ["Slot1", "Slot2"]
})";

// The guid and the chapter match those in OpenTheRing, so the client and the server speak of the
// same event.
constexpr char kVersusEvents[] = R"({"leaderboards": [
    {"guid": "ring", "name": "Iron Ring", "chapter": "Arena", "starts_at": 0, "is_pvp": true}]})";

// The static helpers are public because VersusLaunches uses them without deriving from this
// fixture. They reach the managers through their instances, so a TestGame must exist when they are
// called.
class Versus : public testing::Test {
public:
    // Hands the event to EventsManager as a successful reply, then checks that the chapter finds
    // it. The times are set around the server's clock, so the event began an hour ago and has 24
    // hours left. A failed assertion here leaves only this function, not its caller.
    static void OpenTheRing() {
        const DateTime now = GameClient::GetCurrentServerTime();
        auto ring = std::make_shared<Leaderboard>();
        ring->guid = "ring";
        ring->chapter = "Arena";
        ring->isPvp = true;
        ring->startTime = now.AddHours(-1);
        ring->previewAfterTime = now.AddHours(-2);
        ring->endTime = now.AddHours(24);
        Deref(EventsManager::GetInstance()).OnReceiveLeaderboards(true, {ring});
        ASSERT_EQ(Deref(EventsManager::GetInstance()).GetALeaderboardGuidForChapter("Arena"), "ring");
    }

protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        OpenTheRing();
    }

public:
    static MissionManager& Missions() { return Deref(MissionManager::GetInstance()); }
    static Mission& Get(std::string_view id) { return Deref(Missions().GetMission(id)); }

    // Makes an offer with a single enemy, an Ashfang at the lowest effective level. The opponent's
    // text serves as both name and guid, so two offers with the same text come from one opponent
    // by either measure.
    static PVPReceiveInfo Offer(const char* battle, const char* opponent, bool retaliation = false) {
        const int level = Deref(CharacterManager::TryGetData("Ashfang")).GetMinEffectiveLevel();
        PVPReceiveInfo info{.battleID = battle,
                            .leaderboardGuid = "ring",
                            .opponentName = opponent,
                            .opponentGuid = opponent,
                            .retaliation = retaliation};
        info.enemyCharData.push_back({.charID = "Ashfang", .charEffectiveLevel = level});
        return info;
    }

protected:
    void Receive(std::vector<PVPReceiveInfo> offers) { queues.OnReceivePVPBattles(offers); }

    TestGame game{{.files = {{"missions/missions.json", kVersusArena}, {"server/events.json", kVersusEvents}}}};
    // Must stay declared after game: members are initialised in order of declaration, and the
    // manager is looked up here once the game has been built.
    PVPMissionManager& queues = Deref(PVPMissionManager::GetInstance());
};

TEST_F(Versus, SlotsFillWithDistinctOpponentsAndARetaliationReplacesAnAttack) {
    // The second offer repeats battle b1 and the third repeats opponent ann, so of the four only
    // b1 and b3 can be held together.
    Receive({Offer("b1", "ann"), Offer("b1", "bob"), Offer("b2", "ann"), Offer("b3", "cid")});
    Missions()._Update();
    ASSERT_TRUE(Get("Slot1").pvpData && Get("Slot2").pvpData);
    EXPECT_EQ(Get("Slot1").pvpData->battleID, "b1");
    EXPECT_EQ(Get("Slot2").pvpData->battleID, "b3") << "a held battle or opponent is not offered twice";
    EXPECT_TRUE(Get("Slot1").visible && Get("Slot2").visible);
    EXPECT_EQ(Get("Slot1").name.ToString(), "UI_MetagameMap_PVPBattle_NameGeneric");

    Receive({Offer("b4", "ann", true)});
    Missions()._Update();
    // Either slot may give way to the retaliation, so both are counted. The vector holds pointers,
    // so the missions themselves are examined and not copies.
    const auto retaliations = std::ranges::count_if(std::vector{&Get("Slot1"), &Get("Slot2")}, [](Mission* slot) {
        return slot->pvpData && slot->pvpData->retaliation;
    });
    EXPECT_EQ(retaliations, 1) << "an opponent held as an attack may still be struck back at";
    EXPECT_FALSE(queues.HasBattlesInQueue(false));
}

TEST_F(Versus, ABattleLeftUnfinishedIsLostAndItsSlotRefilled) {
    // b1 and b2 take the two slots, and b3 stays queued as the refill.
    Receive({Offer("b1", "ann"), Offer("b2", "bob"), Offer("b3", "cid")});
    Missions()._Update();
    Mission& slot = Get("Slot1");
    // A second owner of the battle: the update puts another one in the slot, and this one must
    // still be there to show that it was completed.
    const std::shared_ptr<PVPBattle> left = slot.pvpData;
    ASSERT_TRUE(left);
    // The battle's start marks the attempt in the saved record too.
    slot.SetAttemptInProgress(true);
    slot.WriteToMissionData(*CurrentPlayer().AcquireMissionData(slot.identifier));
    // The slot now holds a battle marked as in progress that nobody is playing. The update gives
    // it up and fills the slot again in the same pass.
    Missions()._Update();
    EXPECT_TRUE(left->complete);
    ASSERT_TRUE(slot.pvpData);
    EXPECT_EQ(slot.pvpData->battleID, "b3");
}

// The same event on the server, with a rival who fights with an Ashfang.
constexpr char kVersusEventsWithARival[] = R"({"leaderboards": [
    {"guid": "ring", "name": "Iron Ring", "chapter": "Arena", "starts_at": 0, "is_pvp": true,
     "rival_teams": [[{"id": "Ashfang"}]]}]})";

// The same arena, launched twice over one data folder.
class VersusLaunches : public testing::Test {
protected:
    // The game is built and destroyed inside the call, so nothing in memory passes from one launch
    // to the next. The event is opened again each time, before play runs.
    void Launch(const std::function<void(TestGame&)>& play, const char* events = kVersusEvents) {
        InFreshProcess([&] {
            TestGame game({.files = {{"missions/missions.json", kVersusArena}, {"server/events.json", events}},
                           .dataFolder = folder.Path()});
            Versus::OpenTheRing();
            play(game);
        });
    }

    // Belongs to the fixture and not to a launch, so that the second launch finds what the first
    // saved.
    TempFolder folder;
};

TEST_F(VersusLaunches, OpponentsStayInTheirSlotsAcrossARestart) {
    Launch([](TestGame& game) {
        PVPMissionManager& queues = Deref(PVPMissionManager::GetInstance());
        std::vector offers = {Versus::Offer("b1", "ann"), Versus::Offer("b2", "bob")};
        queues.OnReceivePVPBattles(offers);
        Versus::Missions()._Update();
        ASSERT_TRUE(Versus::Get("Slot2").pvpData);
        CurrentPlayer().SaveToSaveGame(0, true);
        // The save is finished only when none is queued and none is running. Ending the launch
        // sooner could leave the next one without it.
        ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().queuedLocalSave && !CurrentPlayer().IsSaving(); }));
    });
    Launch([](TestGame&) {
        // No offers are handed over in this launch, so the opponents checked below come from the
        // saved progress.
        Versus::Missions().ReadFromProgress();
        ASSERT_TRUE(Versus::Get("Slot1").pvpData && Versus::Get("Slot2").pvpData);
        EXPECT_EQ(Versus::Get("Slot1").pvpData->battleID, "b1");
        EXPECT_EQ(Versus::Get("Slot2").pvpData->opponentName, "bob");
        EXPECT_EQ(Versus::Get("Slot2").runtimeEnemies, (std::vector{HString("Ashfang")}));
    });
}

// A battle that the player started against the rival, and that the game's closing cut short: at the next start it is
// reported lost, with the team that fought it, and the server counts the loss.
TEST_F(VersusLaunches, ABattleCutShortByTheGamesClosingIsReportedLostWithTheTeamThatFought) {
    Launch(
        [](TestGame& game) {
            // The server counts the loss at the end, so the battle is one that it sent itself, not
            // one made by Offer. It arrives while the game runs, hence an update at each try until
            // the slot is filled.
            ASSERT_TRUE(game.RunUntil([] {
                Versus::Missions()._Update();
                return Versus::Get("Slot1").pvpData != nullptr;
            }));
            Mission& slot = Versus::Get("Slot1");
            // As the battle's start does.
            slot.pvpData->KeepFightingTeam({PlayerData::CreateCharacterProgressData("Brannoch", 5, false, true)},
                                           {nullptr});
            slot.SetAttemptInProgress(true);
            // The team and the attempt's mark are set before the record is written, and the record
            // before the save: the next launch has only the saved data to tell it who fought.
            slot.WriteToMissionData(*CurrentPlayer().AcquireMissionData(slot.identifier));
            CurrentPlayer().SaveToSaveGame(0, true);
            ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().queuedLocalSave && !CurrentPlayer().IsSaving(); }));
        },
        kVersusEventsWithARival);
    Launch(
        [](TestGame& game) {
            Versus::Missions().ReadFromProgress();
            // The progress has to be read first: it brings back the slot with its attempt still
            // marked, which this update then takes for a lost battle.
            Versus::Missions()._Update();
            // Waiting for the request alone is not enough. The client must also have nothing
            // pending, so that the standing asked for below is read after the report was answered.
            ASSERT_TRUE(game.RunUntil([&] {
                return !game.Server().Requests("/v3/result/").empty() && !CurrentPlayer().HasPendingRequests();
            }));
            const std::vector<server::Request> sent = game.Server().Requests("/v3/result/");
            // Exactly one report: the same loss must not be sent twice.
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].fields.find("attacker_won")->second, "false");
            // The team travels as JSON text inside a field of the request, so it is parsed on its
            // own.
            const Json team = Json::Parse(sent[0].fields.find("team")->second);
            ASSERT_EQ(team.Size(), 1u);
            EXPECT_EQ(team.At(size_t{0})["id"], "Brannoch");

            // Asks the server directly instead of through the game client, with this device's id
            // so that the answer concerns the same player.
            HttpExchange standing("GET", game.Server().Origin() + "/v3/leaderboard/ring/self/");
            standing.requestHeaders.Set("X-Halvix-Device-Id", PlatformManager::GetPlatformUUID());
            standing.Send();
            standing.Wait();
            const Json ranks = Json::Parse(standing.Text())["player_ranks"];
            ASSERT_EQ(ranks.Size(), 1u) << "the loss is counted";
            EXPECT_LT(ranks.At(size_t{0})["score"].AsInt(), 1000);
            EXPECT_EQ(ranks.At(size_t{0})["wins"], 0);
        },
        kVersusEventsWithARival);
}

}  // namespace
}  // namespace tsr
