#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "missions/pvp_battle.h"
#include "missions/pvp_mission_manager.h"
#include "net/game_client.h"
#include "net/replies/versus_records.h"
#include "save/current_player.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "support/engine/fresh_process.h"
#include "support/engine/temp_folder.h"
#include "support/test_game.h"

namespace tsr {
namespace {

constexpr char kVersusArena[] = R"({
    "chapters": {"Arena": {"ID": "Arena"}},
    "missions": {
        "Slot1": {"ID": "Slot1", "Chapter": "Arena", "PVP": true, "Locations": [0]},
        "Slot2": {"ID": "Slot2", "Chapter": "Arena", "PVP": true, "Locations": [1]}
    },
    "shuffledPVPMissionIDs": ["Slot1", "Slot2"]
})";

constexpr char kVersusEvents[] = R"({"leaderboards": [
    {"guid": "ring", "name": "Iron Ring", "chapter": "Arena", "starts_at": 0, "is_pvp": true}]})";

class Versus : public testing::Test {
public:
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
    PVPMissionManager& queues = Deref(PVPMissionManager::GetInstance());
};

TEST_F(Versus, SlotsFillWithDistinctOpponentsAndARetaliationReplacesAnAttack) {
    Receive({Offer("b1", "ann"), Offer("b1", "bob"), Offer("b2", "ann"), Offer("b3", "cid")});
    Missions()._Update();
    ASSERT_TRUE(Get("Slot1").pvpData && Get("Slot2").pvpData);
    EXPECT_EQ(Get("Slot1").pvpData->battleID, "b1");
    EXPECT_EQ(Get("Slot2").pvpData->battleID, "b3") << "a held battle or opponent is not offered twice";
    EXPECT_TRUE(Get("Slot1").visible && Get("Slot2").visible);
    EXPECT_EQ(Get("Slot1").name.ToString(), "UI_MetagameMap_PVPBattle_NameGeneric");

    Receive({Offer("b4", "ann", true)});
    Missions()._Update();
    const auto retaliations = std::ranges::count_if(std::vector{&Get("Slot1"), &Get("Slot2")}, [](Mission* slot) {
        return slot->pvpData && slot->pvpData->retaliation;
    });
    EXPECT_EQ(retaliations, 1) << "an opponent held as an attack may still be struck back at";
    EXPECT_FALSE(queues.HasBattlesInQueue(false));
}

TEST_F(Versus, ABattleLeftUnfinishedIsLostAndItsSlotRefilled) {
    Receive({Offer("b1", "ann"), Offer("b2", "bob"), Offer("b3", "cid")});
    Missions()._Update();
    Mission& slot = Get("Slot1");
    const std::shared_ptr<PVPBattle> left = slot.pvpData;
    ASSERT_TRUE(left);
    // The battle's start marks the attempt in the saved record too.
    slot.SetAttemptInProgress(true);
    slot.WriteToMissionData(*CurrentPlayer().AcquireMissionData(slot.identifier));
    Missions()._Update();
    EXPECT_TRUE(left->complete);
    ASSERT_TRUE(slot.pvpData);
    EXPECT_EQ(slot.pvpData->battleID, "b3");
}

// The same arena, launched twice over one data folder.
class VersusLaunches : public testing::Test {
protected:
    void Launch(const std::function<void(TestGame&)>& play) {
        InFreshProcess([&] {
            TestGame game({.files = {{"missions/missions.json", kVersusArena}, {"server/events.json", kVersusEvents}},
                           .dataFolder = folder.Path()});
            Versus::OpenTheRing();
            play(game);
        });
    }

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
        ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().queuedLocalSave && !CurrentPlayer().IsSaving(); }));
    });
    Launch([](TestGame&) {
        Versus::Missions().ReadFromProgress();
        ASSERT_TRUE(Versus::Get("Slot1").pvpData && Versus::Get("Slot2").pvpData);
        EXPECT_EQ(Versus::Get("Slot1").pvpData->battleID, "b1");
        EXPECT_EQ(Versus::Get("Slot2").pvpData->opponentName, "bob");
        EXPECT_EQ(Versus::Get("Slot2").runtimeEnemies, (std::vector{HString("Ashfang")}));
    });
}

}  // namespace
}  // namespace tsr
