/*
 * Runs a whole game client against the local server inside a TestGame, then checks both what the
 * client holds and what the server recorded. The Launches tests play in fresh processes over one
 * data folder, so a save and its pending requests can pass from one launch to the next; the Calls
 * tests look at single exchanges and the answers they give. A test first sets its faults and
 * expected errors, then makes a call, runs the game until the outcome shows in the player's
 * record, the shared state or a callback, and only then asserts. That order matters: a fault must
 * be in place before the request it answers, and a logged error fails the test unless an
 * ExpectError is already waiting for it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/ui/ui_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/kelm_feature.h"
#include "content/records/team_up_token.h"
#include "content/records/ui_names.h"
#include "engine/crypto/digest.h"
#include "engine/device/device.h"
#include "engine/files/compression.h"
#include "engine/files/files.h"
#include "engine/files/folders.h"
#include "engine/scene/clock.h"
#include "engine/text/encoding.h"
#include "engine/text/strings.h"
#include "net/application_controller.h"
#include "net/game_client.h"
#include "net/pending_request.h"
#include "net/war/operation_schedule.h"
#include "net/war/war_results.h"
#include "platform/local/local_games_service.h"
#include "platform/platform_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/engine/expect_log.h"
#include "support/engine/fresh_process.h"
#include "support/test_game.h"

namespace tsr {
namespace {

namespace fs = std::filesystem;

// One event, whose mission "m1" is worth 40 points and pays a reward at 30, and whose "bell" rests after a win.
const std::pair<std::string, std::string> kEvents = {"server/events.json", R"({"leaderboards": [{
    "guid": "ev-1", "name": "Ashen Tide", "chapter": "ch-1", "starts_at": 0,
    "mission_points": [{"mission_identifier": "m1", "point_value": 40},
                       {"mission_identifier": "bell", "point_value": 10, "cooldown_minutes": 30}],
    "rewards": [{"guid": "r-30", "name": "Tide Chest", "threshold": 30, "type": "progress_score",
                 "rewards": ["orix_10"]}]},
    {"guid": "pvp-1", "name": "Iron Ring", "chapter": "Arena", "starts_at": 0, "is_pvp": true,
     "shield_offers": [{"guid": "s-1", "duration_hours": 2, "cooldown_hours": 1}]}]})"};

// The versus event's chapter, with its one slot.
const std::pair<std::string, std::string> kArena = {"missions/missions.json", R"({
    "chapters": {"Arena": {"ID": "Arena"}},
    "missions": {"Slot1": {"ID": "Slot1", "Chapter": "Arena", "PVP": true, "Locations": [0]}},
    "shuffledPVPMissionIDs": ["Slot1"]
})"};

// Looks for the trigger as a piece of the collected text, so a name that is part of a longer one
// would match that as well.
bool Fired(TestGame& game, std::string_view trigger) {
    return game.TakeTriggers().find(trigger) != std::string::npos;
}

// What the server holds for this device, asked outside the game.
Json ServerAnswer(TestGame& game, const std::string& path) {
    // Asks under the same device id as the game, so the server answers for the same player. The
    // call blocks until the reply is in, and no frame of the game is run from here in the
    // meantime.
    HttpExchange exchange("GET", game.Server().Origin() + path);
    exchange.requestHeaders.Set("X-Halvix-Device-Id", PlatformManager::GetPlatformUUID());
    exchange.Send();
    exchange.Wait();
    return Json::Parse(exchange.Text());
}

// Sends the pending request to the server from outside the game, as the game sent it before it closed.
Json SendOutsideTheGame(TestGame& game, const PendingRequest& pending) {
    std::string form;
    // Joins the pairs with "&" between them and none in front, as in "a=1&b=2". Keys and values
    // are both encoded, so an "&" or "=" inside a value cannot split the form.
    for (const auto& [key, value] : pending.postData) {
        form += (form.empty() ? "" : "&") + PercentEncode(key) + "=" + PercentEncode(value);
    }
    // Keeps the part from "/v3/" on and puts this server's origin before it. A URL without "/v3/"
    // makes substr throw, which fails the test.
    const std::string path = pending.url.substr(pending.url.find("/v3/"));
    HttpExchange exchange("POST", game.Server().Origin() + path);
    exchange.requestHeaders.Set("X-Halvix-Device-Id", PlatformManager::GetPlatformUUID());
    exchange.SetBody(AsBytes(form), "application/x-www-form-urlencoded");
    exchange.Send();
    exchange.Wait();
    return Json::Parse(exchange.Text());
}

// Counts by a piece of the path, so "/completed/" takes in the requests for any event or mission.
size_t Received(TestGame& game, std::string_view path) {
    return game.Server().Requests(path).size();
}

// Gives each test a data folder of its own that outlives the processes started in it. The folder
// is what carries state from one launch to the next, so whatever a later launch relies on has to
// reach the disk, or the server's own records, before the earlier one ends.
class Launches : public testing::Test {
protected:
    // The game is built inside the new process, with singletons that hold nothing from an earlier
    // launch, and it has loaded by the time play gets it. An error logged during that load comes
    // before play could expect it, so tests that need one build the game themselves.
    void Launch(const std::function<void(TestGame&)>& play) {
        InFreshProcess([&] {
            TestGame game({.files = {kEvents, kArena}, .dataFolder = folder.Path()});
            play(game);
        });
    }

    // Searches the whole folder by the end of the name, so the tests do not depend on the
    // subfolder that holds the save. It throws when there is none, and the test then fails here
    // and not on an empty path later.
    fs::path SaveFile() const {
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
            if (entry.path().string().ends_with("player.sav")) {
                return entry.path();
            }
        }
        throw std::runtime_error("There is no save file.");
    }

    TempFolder folder;
};

// Three launches share the folder: the first saves 7 battles and waits for the cloud copy, the
// second starts with the file deleted, the third with half of it. Both later ones must show the 7
// battles and no load error.
TEST_F(Launches, ADeletedOrBrokenSaveComesBackFromTheCloudCopy) {
    Launch([](TestGame& game) {
        CurrentPlayer().UnlockFeature(KelmFeature::CloudSaving);
        CurrentPlayer().battleCount = 7;
        CurrentPlayer().SaveToSaveGame(0);
        // The upload ends some time after the local save, so the server is asked again and again
        // until its counter rises above 0. Without the wait the process could close before a cloud
        // copy exists.
        ASSERT_TRUE(game.RunUntil([&] { return ServerAnswer(game, "/v3/save/slot_0/0")["save_counter"].AsInt() > 0; }));
        const int stored = ServerAnswer(game, "/v3/save/slot_0/0")["save_counter"].AsInt();
        EXPECT_EQ(stored, CurrentPlayer().saveCounter);
    });
    const fs::path file = SaveFile();
    // Read before the file is removed, since the third launch needs the first half of these same
    // bytes.
    const Bytes saved = *Files::Read(file);

    fs::remove(file);
    Launch([](TestGame& game) {
        EXPECT_FALSE(Fired(game, UITrigger::kLoadError));
        EXPECT_EQ(CurrentPlayer().battleCount, 7);
    });

    // A file of 1000 bytes would be cut to 500: it is there and can be opened, but does not load.
    // That is a different path from having no file at all.
    ASSERT_TRUE(Files::Write(file, ByteView(saved).first(saved.size() / 2)));
    InFreshProcess([&] {
        // Stands before the game is built, because building it loads the save and logs the error.
        // Launch has no place for this, so the same settings are repeated here.
        ExpectError broken("Failed loading save game");
        TestGame game({.files = {kEvents, kArena}, .dataFolder = folder.Path()});
        EXPECT_FALSE(Fired(game, UITrigger::kLoadError));
        EXPECT_EQ(CurrentPlayer().battleCount, 7);
    });
}

// The first launch leaves a result that the server kept refusing with 503, and the second must
// deliver it with no new call. A 503 counts as temporary, so it stays pending and needs no
// ExpectError.
TEST_F(Launches, AMissionAnswered503IsSentAgainAfterARestartAndScoredOnce) {
    std::string requestId;
    InFreshProcess([&] {
        TestGame game({.files = {kEvents, kArena}, .dataFolder = folder.Path()});
        ASSERT_TRUE(game.RegisterName("Wren"));
        // The fault holds for the whole launch. If it ended after one request, a retry could score
        // the mission here and leave nothing for the second launch to send.
        game.Server().AddFault({.path = "/completed/", .times = server::Fault::kAlways, .status = 503});
        GameClient::GetInstance()->CompletedPVEMission("ev-1", "ch-1", "m1", 120, 9, 300, true);
        // Waits until the server has the request, then runs a little longer so that the 503 also
        // gets back to the game. Only then does a request that is still pending show that it
        // survived the answer.
        ASSERT_TRUE(game.RunUntil([&] { return Received(game, "/completed/") > 0; }));
        game.RunFor(1);
        ASSERT_TRUE(CurrentPlayer().HasPendingRequests());
        CurrentPlayer().SaveToSaveGame();
        // The save is queued first and written later, so both flags have to clear. Closing earlier
        // could lose the pending request that the next launch depends on.
        ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().queuedLocalSave && !CurrentPlayer().IsSaving(); }));
        EXPECT_EQ(ServerAnswer(game, "/v3/leaderboard/ev-1/self/")["player_ranks"].Size(), 0u);
    });
    InFreshProcess([&] {
        TestGame game({.files = {kEvents, kArena}, .dataFolder = folder.Path()});
        // Nothing is called here: loading the player's data is enough to send the saved request
        // again, and this server has no fault set.
        ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().HasPendingRequests(); }));
        const Json ranks = ServerAnswer(game, "/v3/leaderboard/ev-1/self/")["player_ranks"];
        ASSERT_EQ(ranks.Size(), 1u);
        // One win of "m1" gives its 40 points. A result counted twice would show 80 points and 2
        // wins.
        EXPECT_EQ(ranks.At(size_t{0})["score"], 40);
        EXPECT_EQ(ranks.At(size_t{0})["wins"], 1);
        // The reward that its points reached waits to be claimed, once.
        EXPECT_EQ(ServerAnswer(game, "/v3/activity/refresh/")["player_rewards"].Size(), 1u);
    });
}

// A win that the server counted, of a mission that it now rests, while the game closed before taking the answer: the
// game sends it again at its next start, and the first answer comes back, taken, and scored once.
TEST_F(Launches, AWinCountedAsTheGameClosedIsAnsweredAgainAfterARestartAndScoredOnce) {
    Launch([](TestGame& game) {
        ASSERT_TRUE(game.RegisterName("Wren"));
        // Built by hand and only added to the record, not passed through CompletedPVEMission, so
        // the game itself does not send it in this launch.
        const auto pending =
            std::make_shared<PVECompletedMissionRequest>("ev-1", "ch-1", "bell", 120, 9, 300, -1, true);
        CurrentPlayer().AddRequiredRequest(pending);
        CurrentPlayer().SaveToSaveGame();
        ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().queuedLocalSave && !CurrentPlayer().IsSaving(); }));
        // Sends the very request that was just saved, with the same path and form, so the server
        // can tell the later one from the game as a repeat of it.
        const Json counted = SendOutsideTheGame(game, *pending);
        // The bell's 10 points are counted and its rest of 30 minutes begins. The next launch
        // therefore sends the win while the mission still rests, when a new win would not do.
        ASSERT_EQ(counted["mission_points"]["completed_mission"]["score_after_mission"], 10);
        ASSERT_EQ(counted["updated_cooldowns"].Size(), 1u) << "the bell rests";
    });
    Launch([](TestGame& game) {
        ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().HasPendingRequests(); }));
        // The count covers this launch's server only; the send from outside the game belonged to
        // the launch before.
        EXPECT_EQ(Received(game, "/completed/"), 1u) << "sent once, and taken";
        const Json ranks = ServerAnswer(game, "/v3/leaderboard/ev-1/self/")["player_ranks"];
        ASSERT_EQ(ranks.Size(), 1u);
        EXPECT_EQ(ranks.At(size_t{0})["score"], 10);
        EXPECT_EQ(ranks.At(size_t{0})["wins"], 1);
    });
}

// Runs four statuses through one game and adds up the score. Busy (429) and timed out (408) are
// tried again and score 40 each; 404 and 409 drop the result. The expected total goes 40, 80, 80,
// 80.
TEST_F(Launches, APendingResultIsKeptWhileRetryableAndDroppedWhenRefused) {
    Launch([](TestGame& game) {
        const struct {
            int status;
            bool scored;
        } cases[] = {{429, true}, {408, true}, {404, false}, {409, false}};
        ASSERT_TRUE(game.RegisterName("Wren"));
        int expected = 0;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.status);
            // Set only for the refusals and gone at the end of each round. The retryable statuses
            // must log no error, so nothing is expected for them.
            std::optional<ExpectError> refusal;
            if (!c.scored) {
                refusal.emplace(fmt::format("code: {}", c.status));
            }
            // Only one request meets the fault. A game that sends again reaches the server's real
            // answer and scores, while one that gives up leaves the total as it was.
            game.Server().AddFault({.path = "/completed/", .times = 1, .status = c.status});
            GameClient::GetInstance()->CompletedPVEMission("ev-1", "ch-1", "m1", 120, 9, 300, true);
            // An empty list ends the wait in both cases, whether the result was taken or dropped;
            // the score below tells which. The limit of 120 leaves room for a second send.
            ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().HasPendingRequests(); }, 120));
            expected += c.scored ? 40 : 0;
            const Json ranks = ServerAnswer(game, "/v3/leaderboard/ev-1/self/")["player_ranks"];
            // With nothing scored yet the list is empty, which reads as 0 here so that no first
            // entry is looked up.
            EXPECT_EQ(ranks.Size() == 0 ? 0 : ranks.At(size_t{0})["score"].AsInt(), expected);
        }
    });
}

// The host in a stored URL is not followed. A request whose path belongs to the game goes to the
// configured server, and one with a foreign path is dropped with an error; both leave the pending
// list.
TEST_F(Launches, APendingRequestGoesOnlyToTheConfiguredServer) {
    Launch([](TestGame& game) {
        ASSERT_TRUE(game.RegisterName("Wren"));
        // As an edited save or cloud copy could hold them.
        auto elsewhere = std::make_shared<PVECompletedMissionRequest>("ev-1", "ch-1", "m1", 1, 1, 1, -1, true);
        elsewhere->url = "http://198.51.100.7/v3/mission/ch-1/m1/completed/";
        // The value holds a line break followed by a second device id header. Sent as it stands,
        // it would become a header line of its own, so the whole header has to be left out.
        elsewhere->headerData.Add("X-Extra", "a\r\nX-Halvix-Device-Id: theirs");
        auto outside = std::make_shared<PVECompletedMissionRequest>("ev-1", "ch-1", "m1", 1, 1, 1, -1, true);
        outside->url = "http://198.51.100.7/steal/";
        {
            ExpectError malformed("malformed header");
            ExpectError notOurs("not addressed to the game server");
            CurrentPlayer().AddRequiredRequest(elsewhere);
            CurrentPlayer().AddRequiredRequest(outside);
            // The player's data was loaded when the game was built, so the step that sends pending
            // requests again is called by hand, after both are in the list.
            GameClient::GetInstance()->OnPlayerDataLoaded();
            ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().HasPendingRequests(); }));
        }
        const std::vector<server::Request> sent = game.Server().Requests("/completed/");
        ASSERT_EQ(sent.size(), 1u) << "re-sent by its path to this server";
        EXPECT_FALSE(sent[0].headers.Find("X-Extra"));
        // The server sees this device's own id, not the one written into the stored header.
        EXPECT_EQ(sent[0].headers.Find("X-Halvix-Device-Id"), PlatformManager::GetPlatformUUID());
    });
}

// One game runs through a shield purchase, joining an event, and claiming a reward. Later steps
// build on earlier ones: the second purchase needs the first, and the claim needs the points of
// the mission played before it.
TEST(Calls, ReportEachOutcomeToWhoeverWaits) {
    TestGame game({.files = {kEvents, kArena}});
    ASSERT_TRUE(game.RegisterName("Wren"));
    GameClient& client = *GameClient::GetInstance();
    GameStateData& state = *GameStateData::GetInstance();
    // With no status the server answers by its own rules; with one, the next shield request gets
    // that status instead.
    const auto shieldAfter = [&](std::optional<int> status) {
        if (status) {
            game.Server().AddFault({.path = "/pvp_shield/", .times = 1, .status = *status});
        }
        client.BuyPVPShield("pvp-1", DateTime::MinValue(), {.guid = "s-1"});
        // The old result must go as soon as the call is made. If it stayed, the wait below would
        // end at once on the answer to the purchase before.
        EXPECT_FALSE(state.pvpShieldPurchaseResult) << "cleared while it is asked";
        EXPECT_TRUE(game.RunUntil([&] { return state.pvpShieldPurchaseResult.has_value(); }));
        return state.pvpShieldPurchaseResult.value_or(PVPShieldPurchaseResult::None);
    };
    EXPECT_EQ(shieldAfter(std::nullopt), PVPShieldPurchaseResult::Success);
    // The same offer again, straight after the first: its cooldown of 1 hour has not passed, so
    // the server turns it down. This is told apart from a plain failure, which the 400 below
    // gives.
    EXPECT_EQ(shieldAfter(std::nullopt), PVPShieldPurchaseResult::Failed_Cooldown);
    {
        ExpectError refused("code: 400");
        EXPECT_EQ(shieldAfter(400), PVPShieldPurchaseResult::Failed_Error);
    }

    client.JoinLeaderboard("ev-1");
    // The condition is set within the call, before any frame runs, and comes off again once the
    // join has been answered.
    EXPECT_TRUE(UIManager::GetCondition(GameClient::MetagameMapBlockingCondition));
    ASSERT_TRUE(game.RunUntil([&] { return state.UIJoinLeaderboardJoined; }));
    EXPECT_NE(game.TakeTriggers().find("DoneJoiningLeaderboard"), std::string::npos);
    EXPECT_FALSE(UIManager::GetCondition(GameClient::MetagameMapBlockingCondition));

    client.CompletedPVEMission("ev-1", "ch-1", "m1", 1, 1, 1, true);
    ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().HasPendingRequests(); }));
    // The claim takes the id of the player's own reward, which only the server's answer gives. It
    // exists because the mission's 40 points passed the threshold of 30.
    const std::string reward =
        ServerAnswer(game, "/v3/activity/refresh/")["player_rewards"].At(size_t{0})["guid"].Text();
    std::optional<bool> claimed;
    // Starts as true, so the check for false below also shows that the callback wrote it.
    bool refused = true;
    client.ClaimRewards({reward}, [&](bool ok, bool no) {
        claimed = ok;
        refused = no;
    });
    ASSERT_TRUE(game.RunUntil([&] { return claimed.has_value(); }));
    EXPECT_TRUE(*claimed);
    EXPECT_FALSE(refused);
    // Emptied so that the next wait is for the second answer and does not end on the first.
    claimed.reset();
    {
        ExpectError error("code: 404");
        client.ClaimRewards({"made-up"}, [&](bool ok, bool no) {
            claimed = ok;
            refused = no;
        });
        ASSERT_TRUE(game.RunUntil([&] { return claimed.has_value(); }));
    }
    EXPECT_FALSE(*claimed);
    EXPECT_TRUE(refused) << "the server holds no such reward";
}

// A failed refresh must not cost the player the alliance already known, and callers who ask at the
// same time share one answer.
TEST(Calls, KeepThePlayersAllianceAndReportAFailedFetchAsFailed) {
    TestGame game;
    GameClient& client = *GameClient::GetInstance();
    client.TryCreateAlliance("Ember Wardens", AllianceType::Private);
    ASSERT_TRUE(game.RunUntil([&] { return client.IsPlayerInAlliance(); }));
    EXPECT_EQ(client.GetCurrentAllianceRole(), AllianceRole::Admin);
    const std::string guid = client.GetCurrentAlliance().guid;

    std::vector<WebRequestResult> heard;
    const auto refresh = [&] { client.RefreshCurrentPlayerAlliance([&](WebRequestResult r) { heard.push_back(r); }); };
    {
        ExpectError refused("code: 404");
        // The fault covers one request. If the second refresh sent its own, it would get the real
        // answer and report Success, so two Failures show that both waited for the same one.
        game.Server().AddFault({.path = "/alliance/player/get/", .times = 1, .status = 404});
        refresh();
        refresh();  // Waits for the first.
        ASSERT_TRUE(game.RunUntil([&] { return heard.size() == 2; }));
    }
    EXPECT_EQ(heard, (std::vector{WebRequestResult::Failure, WebRequestResult::Failure}));
    refresh();
    ASSERT_TRUE(game.RunUntil([&] { return heard.size() == 3; }));
    EXPECT_EQ(heard.back(), WebRequestResult::Success);
    // The alliance is still the one created above, after two failed refreshes and a good one.
    EXPECT_EQ(client.GetCurrentAlliance().guid, guid);

    client.TryLeaveAlliance(guid);
    ASSERT_TRUE(game.RunUntil([&] { return !client.IsPlayerInAlliance(); }));
    // Leaving gives an empty alliance with no id, not the last one known.
    EXPECT_EQ(client.GetCurrentAlliance().guid, "");
}

// The war calls have several forms of callback, but must treat replies alike: a refusal passes on
// its reason, a server error or unreadable body gives none, and a 200 can still carry a failure.
TEST(Calls, ReadEveryWarReplyAlike) {
    TestGame game;
    GameClient& client = *GameClient::GetInstance();
    const std::string own = CurrentPlayer().GetPublicGUID();
    // The defaults are the opposite of what the tests look for, no success but with data, so a
    // call that is not answered in time cannot pass for a good one.
    struct Heard {
        bool ok = false;
        bool hasData = true;
        std::string message;
        int64_t status = 0;
    };
    std::optional<Heard> heard;
    // Only notes whether a schedule was given, and does not keep the pointer after the callback.
    const auto operation = [&](const std::string& guid) {
        heard.reset();
        client.GetAvAPlayerOperationData(
            guid, [&](bool ok, const OperationSchedule* schedule, const std::string& message, int64_t status) {
                heard = Heard{ok, schedule != nullptr, message, status};
            });
        EXPECT_TRUE(game.RunUntil([&] { return heard.has_value(); }));
        return heard.value_or(Heard());
    };
    const Heard none = operation(own);
    EXPECT_TRUE(none.ok);
    // No schedule is a valid answer: the call succeeds and hands over null. The refusal below also
    // gives null, so ok is what tells the two apart.
    EXPECT_FALSE(none.hasData) << "no operation is scheduled";
    {
        // A refusal logs twice, once from the request itself and once from the call that made it,
        // and each needs its own expectation.
        ExpectError protocol("code: 403");
        ExpectError error("Error in GetAvAPlayerOperationData request: 403");
        const Heard refused = operation("another-player");
        EXPECT_FALSE(refused.ok);
        EXPECT_FALSE(refused.hasData);
        EXPECT_EQ(refused.status, 403) << "the server checks whose id it is";
        EXPECT_EQ(refused.message, "That is another player's.") << "a refusal keeps its reason";
    }
    // A refusal's reason reaches every form of callback; a server error's body, or one that does not read, gives none.
    const struct {
        const char* why;
        int status;
        const char* body;
        std::string message;
    } refusals[] = {
        {"a refusal", 409, R"({"success": true, "message": "AVA_SLOT_TAKEN"})", "AVA_SLOT_TAKEN"},
        {"a refusal that does not read", 400, "<html>Bad request</html>", ""},
        {"a server error", 503, R"({"success": false, "message": "Down for the tide"})", ""},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.why);
        const ExpectError logged(fmt::format("Error in AssignCharacterToObjective request: {}", c.status));
        std::optional<ExpectError> givenUp;  // A server error is not given up on by the request itself.
        if (c.status < 500) {
            givenUp.emplace(fmt::format("code: {}", c.status));
        }
        game.Server().AddFault({.path = "/objectives/post/", .status = c.status, .body = c.body});
        std::optional<std::pair<bool, std::string>> assigned;
        client.AssignCharacterToObjective(
            own, 0, 0, [&](bool ok, const std::string& message) { assigned.emplace(ok, message); }, {});
        ASSERT_TRUE(game.RunUntil([&] { return assigned.has_value(); }));
        EXPECT_EQ(*assigned, std::pair(false, c.message));
    }

    // The other way round: the status is 200 and the body says no. The call reports failure but
    // still hands over the record, so the caller can read why.
    game.Server().AddFault(
        {.path = "/opt_in/", .status = 200, .body = R"({"success": false, "message": "AVA_ALLIANCE_ALREADY_OPTED_IN",
                                        "opt_in_state": "OptedIn"})"});
    std::optional<std::pair<bool, std::string>> optIn;
    {
        ExpectError error("Error in AvAOptIn response: AVA_ALLIANCE_ALREADY_OPTED_IN");
        client.AvAOptIn(own, [&](bool ok, const ChangeOptInResult* record, int64_t) {
            optIn.emplace(ok, record ? record->message : "no record");
        });
        ASSERT_TRUE(game.RunUntil([&] { return optIn.has_value(); }));
    }
    EXPECT_EQ(*optIn, std::pair(false, std::string(ChangeOptInResult::MESSAGE_ALREADY_OPTED_IN)));

    // A body that breaks off must end in a callback with false. If the exception were only logged,
    // whoever waits would wait for good.
    game.Server().AddFault({.path = "/events/get/", .status = 200, .body = "{not json"});
    std::optional<bool> logs;
    {
        ExpectError error("Exception thrown on deserialising GetAvAActivityLogs response");
        client.GetAvAActivityLogs(own, [&](bool ok, const auto*, const std::string&) { logs = ok; });
        ASSERT_TRUE(game.RunUntil([&] { return logs.has_value(); }));
    }
    EXPECT_FALSE(*logs);
    const std::vector<server::Request> sent = game.Server().Requests("/events/get/");
    ASSERT_EQ(sent.size(), 1u);
    // The path ends with the player's id and a start time, here midnight on the first day of year
    // 1, so the request reaches back to the very beginning.
    EXPECT_TRUE(sent[0].path.ends_with("/events/get/" + own + "/00010101T000000/")) << sent[0].path;
}

TEST(Calls, RegisterANameOnlyWhenTheServerTookIt) {
    TestGame game;
    GameClient& client = *GameClient::GetInstance();
    using Heard = std::pair<bool, std::optional<std::string>>;
    std::optional<Heard> heard;
    // The text is the name when it was taken, the reason when it was refused, and nothing at all
    // when no reason is known. An unanswered call gives "no answer", which matches none of the
    // expected results.
    const auto registering = [&](const std::string& name) {
        heard.reset();
        client.Register(name, [&](bool ok, const std::optional<std::string>& text) { heard.emplace(ok, text); });
        EXPECT_TRUE(game.RunUntil([&] { return heard.has_value(); }));
        return heard.value_or(Heard(false, "no answer"));
    };
    EXPECT_EQ(registering("Tamsin"), Heard(true, "Tamsin"));
    EXPECT_EQ(CurrentPlayer().GetName(), "Tamsin");
    // Refused with the key of a text, not a sentence. No error is expected here, so a name with
    // such characters must not log one.
    EXPECT_EQ(registering("<b>"), Heard(false, "UI_RegistrationPopup_Error_Characters"));
    // Whatever kept the name from the server, or its answer from the game, is told with no reason at all, never as a
    // refusal with an empty one.
    const struct {
        const char* why;
        int status;
        const char* body;
        const char* logged;
    } failures[] = {
        {"a failing server", 503, R"({"success": false, "message": "The server was told to fail."})", "code: 503"},
        {"an error with no name", 500, R"({"name": ""})", "code: 500"},
        {"a refusal with no reason", 400, R"({"name": "", "msg": ""})", "code: 400"},
        {"an unreadable reply", 200, "{not json", nullptr},
        {"an empty reply", 200, "", nullptr},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.why);
        // Set only where the case names a message; the two replies with status 200 must fail
        // without logging an error.
        std::optional<ExpectError> logged;
        if (c.logged) {
            logged.emplace(c.logged);
        }
        game.Server().AddFault({.path = "/register/", .status = c.status, .body = c.body});
        EXPECT_EQ(registering("Quill"), Heard(false, std::nullopt));
    }
    {
        SCOPED_TRACE("no connection");
        ExpectError lost("Cannot connect");
        // Takes the connection away for one request. It has to be given back before the 409 case
        // below, which needs to reach the server.
        Device::Get().reachability = Reachability::NotReachable;
        EXPECT_EQ(registering("Quill"), Heard(false, std::nullopt));
        Device::Get().reachability = Reachability::LocalNetwork;
    }
    EXPECT_EQ(CurrentPlayer().GetName(), "Tamsin") << "an error reply blanks nothing";
    {
        ExpectError refused("code: 409");
        game.Server().AddFault({.path = "/register/", .status = 409, .body = R"({"name": "Tamsin", "msg": "Taken."})"});
        // The reason is passed on even though the reply also holds a name, and that name is not
        // taken for a success.
        EXPECT_EQ(registering("Quill"), Heard(false, "Taken.")) << "whatever the status, the reason";
    }
    EXPECT_EQ(CurrentPlayer().GetName(), "Tamsin");

    {
        // With no address and no token the call stops after it has noted the kind of sign-in. The
        // authorizing condition stays set, so the second call below can carry on from there.
        ExpectError noAddress("No email or awsCognitoAuthId");
        client.AuthorizeSignIn(AuthConnectType::Email, false, false);
    }
    EXPECT_EQ(GameStateData::GetInstance()->authConnectType, AuthConnectType::Email);
    EXPECT_TRUE(UIManager::GetCondition("IsAuthorizing")) << "waits for an address";
    {
        ExpectError refused("code: 401");
        // Both values are in place before the second call, so this time a request goes out. Its
        // 401 clears the condition and ends the sign-in as a failure.
        GameStateData::GetInstance()->authEmailToVerify = "t@example.org";
        GameStateData::GetInstance()->awsCognitoAuthId = "token";
        client.AuthorizeSignIn(AuthConnectType::Email, false, false);
        ASSERT_TRUE(game.RunUntil([] { return !UIManager::GetCondition("IsAuthorizing"); }));
    }
    EXPECT_EQ(GameStateData::GetInstance()->authConnectStatus, AuthConnectStatus::Failure)
        << "a token that proved no address links nothing";
}

// A code for the e-mail link that was not sent showed the raw status line under the address ("HTTP/1.1 429 Too Many
// Requests"), or the reader's own message for an answer with no session.
TEST(Calls, ACodeForTheEmailLinkThatIsNotSentTellsATokenOfTheTextsAndNeverARawStatus) {
    TestGame game;
    GameClient& client = *GameClient::GetInstance();
    // A reason is shown only if it is one of the game's own text keys, and the key for too many
    // codes also needs a time to wait. Everything else becomes the general SendFailed text, even a
    // 200 without a session.
    const struct {
        const char* why;
        int status;
        const char* body;
        const char* told;
    } cases[] = {
        {"the codes' pace", 429,
         R"({"success": false, "message": "UI_EmailLink_Error_TooManyCodes", "retry_after": 600})",
         "UI_EmailLink_Error_TooManyCodes"},
        {"the pace with no time to wait", 429, R"({"success": false, "message": "UI_EmailLink_Error_TooManyCodes"})",
         "UI_EmailLink_Error_SendFailed"},
        {"an address that the server cannot send to", 400,
         R"({"success": false, "message": "UI_EmailLink_Error_AddressRefused"})", "UI_EmailLink_Error_AddressRefused"},
        {"a reason that is no text of the game's", 400, R"({"success": false, "message": "Bad address."})",
         "UI_EmailLink_Error_SendFailed"},
        {"a server error", 503, R"({"success": false, "message": "Down for the tide"})",
         "UI_EmailLink_Error_SendFailed"},
        {"a page", 502, "<html>Bad gateway</html>", "UI_EmailLink_Error_SendFailed"},
        {"an answer with no session", 200, R"({"success": true})", "UI_EmailLink_Error_SendFailed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::optional<ExpectError> logged;
        // Only two statuses log an error: the 200 whose body has no session, and the 400. The 429
        // and the server errors must stay silent, and an unexpected log fails the case.
        if (c.status == 200) {
            logged.emplace("Exception error when parsing email notification");
        } else if (c.status == 400) {
            logged.emplace("code: 400");
        }
        game.Server().AddFault({.path = "/cognito/verify/begin/", .status = c.status, .body = c.body});
        std::optional<std::pair<bool, std::string>> told;
        // Taken before the request, as the lower end of the range checked below. Asked at 12:00:00
        // and answered by 12:00:03, a wait of 600 seconds must end between 12:10:00 and 12:10:03.
        const DateTime asked = GameClient::GetServerTimeOnDeviceClock();
        client.BeginLinkEmailAddress("ada@example.com",
                                     [&](bool ok, const std::string& data) { told.emplace(ok, data); });
        ASSERT_TRUE(game.RunUntil([&] { return told.has_value(); }));
        EXPECT_EQ(*told, std::pair(false, std::string(c.told)));
        if (c.status == 429 && told->second == "UI_EmailLink_Error_TooManyCodes") {
            EXPECT_GE(client.EmailCodesAskableAt(), asked.AddSeconds(600)) << "the dialog counts down to it";
            EXPECT_LE(client.EmailCodesAskableAt(), GameClient::GetServerTimeOnDeviceClock().AddSeconds(600));
        }
    }
}

TEST(Calls, LinkTheGamesServiceAccountWithItsSignedToken) {
    TestGame game;
    ASSERT_NE(PlatformManager::Inst().Get(), nullptr);
    // Signs the local account in with an id token before the link is asked for, since that token
    // is what the game sends to the server.
    sdk::LocalGamesService::Get().Activate(/*requestIdToken=*/true);
    // Signing in and linking are normal steps: the test fails on any error logged.
    Deref(GameClient::GetInstance()).AuthorizeSignIn(AuthConnectType::Google, false, false);
    ASSERT_TRUE(game.RunUntil([] { return !UIManager::GetCondition("IsAuthorizing"); }));
    EXPECT_EQ(GameStateData::GetInstance()->authConnectStatus, AuthConnectStatus::Success);
    const std::vector<server::Request> sent = game.Server().Requests("/googlesignin/authorize/");
    ASSERT_EQ(sent.size(), 1u);
    // A plain search through the whole body, so an account id sent in a field of its own would be
    // found.
    EXPECT_EQ(sent[0].body.find(sdk::LocalGamesService::Get().LocalUser().id), std::string::npos)
        << "the account travels only inside the signed token";
}

// A load that the server did not answer leaves a new player without their id until an activity reply names them: the
// war's schedule, whose path names the player, is not asked for with none.
TEST(Calls, AskForNoWarScheduleBeforeThePlayerIsKnown) {
    InFreshProcess([] {
        // The load waits for Launch, so both faults are in place before the first request goes
        // out.
        TestGame game({.load = false});
        game.Server().AddFault({.path = "/save/slot_0/0", .status = 400});
        // Holds back the reply that names the player. Between the failed save request and this
        // reply the game has loaded but has no id, which is the time the test is about.
        game.Server().AddFault({.path = "/activity/onloading/", .delay = std::chrono::seconds(2)});
        const ExpectError refused("code: 400");
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().GetPublicGUID().empty(); }));
        for (const server::Request& sent : game.Server().Requests("/war/")) {
            // An empty id in the path leaves two slashes side by side, so "//" gives away a
            // request made too early.
            EXPECT_FALSE(Contains(sent.path, "//")) << sent.path;
        }
    });
}

// On a server that runs on its own, with keys that are not the player's, the game asks for the war's schedule and
// links the games service's account with the keys that the server hands out, and keeps none of them.
TEST(Calls, OnAServerOfItsOwnPlayWithTheKeysThatItHandsOut) {
    InFreshProcess([] {
        TestGame game({.load = false});
        // Swaps in the separate server before the launch and copies its keys, so that they can be
        // compared with what the game sends and what it writes to disk.
        const server::ServerKeys keys = game.StartServerOfItsOwn();
        const std::string warToken = keys.warToken;
        const std::string signInKey = ToHex(keys.signInKey);
        server::LocalServer& own = game.Server();
        // Any error logged fails the test, as a war call or a link refused would.
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        // Reads the server's list anew on each call, so the wait sees requests that arrive later.
        const auto schedules = [&] { return own.Requests("/war/schedule/get_player_operation/"); };
        ASSERT_TRUE(game.RunUntil([&] { return !schedules().empty(); }));
        // The war token is the one this server handed out, so the game must have taken it from
        // there before its first war call.
        EXPECT_EQ(schedules()[0].headers.Find("Authorization"), "TOKEN " + warToken);

        sdk::LocalGamesService::Get().Activate(/*requestIdToken=*/true);
        Deref(GameClient::GetInstance()).AuthorizeSignIn(AuthConnectType::Google, false, false);
        ASSERT_TRUE(game.RunUntil([] { return !UIManager::GetCondition("IsAuthorizing"); }));
        EXPECT_EQ(GameStateData::GetInstance()->authConnectStatus, AuthConnectStatus::Success);
        EXPECT_EQ(own.Requests("/googlesignin/authorize/").size(), 1u);

        // Settings may still be waiting to be written. Without the flush the file could be read
        // before a key reached it, and the checks would prove nothing.
        Files::Flush();
        const std::string settings = *Files::ReadText(Folders::PlayerData() / "settings.json");
        EXPECT_FALSE(Contains(settings, warToken)) << "kept for the run alone";
        EXPECT_FALSE(Contains(settings, signInKey));
    });
}

TEST(Calls, OnlyARequiredUpdateHoldsTheLoadBack) {
    // The required version uses this build's own major number with minor 0 or 1. The test rests on
    // the build being at least major.0 and below major.1, so a change of its minor number changes
    // what is expected here.
    const int major = ApplicationController::buildVersion().MajorBuildVersionInt();
    for (const int minor : {0, 1}) {
        SCOPED_TRACE(minor);
        InFreshProcess([&] {
            TestGame game({.load = false});
            // Doubled braces come out as single ones, so major 3 and minor 1 give {"major": 3,
            // "minor": 1, "changelist": 0}. The reply below uses this text twice, as the required
            // and as the recommended version.
            const std::string version = fmt::format(R"({{"major": {}, "minor": {}, "changelist": 0}})", major, minor);
            game.Server().AddFault({.path = "/save/slot_0/0",
                                    .status = 200,
                                    .body = fmt::format(R"({{"save_counter": -1, "player_guid": "p-1",
                                        "time": "2026-12-28T12:00:00Z",
                                        "required_version": {{"required": {0}, "recommended": {0}}}}})",
                                                        version)});
            // The made-up player's war schedule is refused; a reply that comes before the record is held back, which
            // is no error.
            std::vector<std::unique_ptr<ExpectError>> expected;
            // Only the build that is let in gets as far as the war call for the made-up player.
            // When the load is held back no such call is made, so no error is expected.
            if (minor == 0) {
                expected.push_back(std::make_unique<ExpectError>("code: 403"));
                expected.push_back(std::make_unique<ExpectError>("GetAvAPlayerOperationData request: 403"));
            }
            game.Launch();
            // A held load shows only by not finishing, so the round with minor 1 runs to the limit
            // of 20.
            EXPECT_EQ(game.RunUntilLoaded(20), minor == 0) << "a build that satisfies the version loads";
        });
    }
}

// One member's team-up that the recipient's game could not read costs no other member's gift: the server refuses it
// when it is given, and the honest member's Ilyra reaches the record once. The server sends it again until the game has
// saved it and said so, and then no more.
TEST(Calls, TakeEachTeamUpGiftOnceAndSayItWasTakenOnceItIsSaved) {
    // Follows one gift from the member who sends it to the record. It is refused while malformed,
    // kept by the server while the player has no room, taken once, confirmed after the save, and
    // not given again.
    TestGame game;
    GameClient& client = *GameClient::GetInstance();
    const std::string own = PlatformManager::GetPlatformUUID();
    // The device id decides who is speaking, so one helper acts for the player and for both
    // members. A body that does not parse becomes an empty Json, and the status can still be
    // checked.
    const auto send = [&](const std::string& device, const std::string& path, const std::string& form = {}) {
        HttpExchange exchange("POST", game.Server().Origin() + path);
        exchange.requestHeaders.Set("X-Halvix-Device-Id", device);
        exchange.SetBody(AsBytes(form), "application/x-www-form-urlencoded");
        exchange.Send();
        exchange.Wait();
        return std::make_pair(exchange.StatusCode(), Json::TryParse(exchange.Text()).value_or(Json()));
    };
    const std::string alliance = send(own, "/v3/alliance/create/", "alliance_name=Ember+Wardens&alliance_type=Public")
                                     .second["alliance_guid"]
                                     .Text();
    ASSERT_FALSE(alliance.empty());
    // The player's request for team-ups has to be open before the members can give to it.
    ASSERT_EQ(send(own, "/v3/team_up/request/").second["error"], "none");
    const std::string player = CurrentPlayer().GetPublicGUID();
    for (const char* member : {"Mal", "Hale"}) {
        send(member, "/v3/register/", std::string("name=") + member);
        ASSERT_EQ(send(member, "/v3/alliance/" + alliance + "/join/").second["result_type"], "Success");
    }
    // A member lends only a hero that their save on the server holds: Hale's holds Ilyra.
    {
        // The numbers fit the gift below: effective level 12, and level 2 in the first ability
        // slot.
        const Bytes record = Deflate(AsBytes(std::string(R"({"ComicProgressData": {"id1": {"Type": )"
                                                         R"("ComicProgressData_Character", "InstanceID": 1, )"
                                                         R"("CharacterProgress": {"Identifier": "Ilyra", )"
                                                         R"("Recruited": true, "XPLevel": 12, "EffectiveLevel": 12, )"
                                                         R"("AbilitySlotUpgradeLevels": [2, 2, 2]}}}})")));
        HttpExchange upload("POST", game.Server().Origin() + "/v3/save/slot_0/");
        upload.requestHeaders.Set("X-Halvix-Device-Id", "Hale");
        upload.requestHeaders.Set("X-Halvix-Save-Counter", "1");
        // The checksum is taken over the compressed bytes, which are what the body carries, and
        // not over the JSON inside.
        upload.requestHeaders.Set("X-Halvix-Save-MD5", ToHex(Md5(record)));
        upload.SetBody(record, "application/zlib");
        upload.Send();
        upload.Wait();
        ASSERT_EQ(upload.StatusCode(), 200);
    }
    // Wraps the single team-up in a list and encodes it, since its JSON stands as one value in the
    // form.
    const auto donate = [&](const char* member, const char* teamUp) {
        return send(member, "/v3/team_up/send/",
                    "gift_for_guid=" + player + "&team_up_data=" + PercentEncode(std::string("[") + teamUp + "]"))
            .first;
    };
    // Here "is_champion" is a string and not true or false, which the server refuses with 400. The
    // gift from Hale that follows must be untouched by it.
    EXPECT_EQ(donate("Mal", R"({"character": "Ilyra", "ability_index": 0, "is_champion": "yes"})"), 400);
    ASSERT_EQ(donate("Hale", R"({"character": "Ilyra", "ability_index": 0, "ability_level": 2,
                                 "character_effective_level": 12, "is_champion": false, "is_ascended": false})"),
              200);

    // Looks at the giver as well as the hero. The tokens that fill the inventory are Ilyra too,
    // but have no giver, so they do not count.
    const auto fromHale = [] {
        return std::ranges::count_if(CurrentPlayer().GetTeamUpInventory(), [](const auto& token) {
            return token->GetGiverName() == "Hale" && token->GetCharacterIdentifier() == "Ilyra";
        });
    };
    // While the player's team-ups are at their cap the gift is not taken, and the server keeps it for later.
    const int cap = GameSettingsManager::settings().teamUpHardCap;
    // Fills every free place; a token that cannot be added ends the test, so the loop cannot run
    // for ever.
    while (CurrentPlayer().HaveSpaceForMoreTeamUpsHardCapped()) {
        ASSERT_TRUE(CurrentPlayer().AddTeamUp(std::make_shared<TeamUpToken>("Ilyra", 0, 12, 2, "", "", false)));
    }
    ASSERT_TRUE(client.DoRefresh(false, false));
    // Something that must not happen cannot be waited for, so the game runs for a fixed time
    // before the checks.
    game.RunFor(2);
    EXPECT_EQ(fromHale(), 0);
    EXPECT_EQ(Count(CurrentPlayer().GetTeamUpInventory()), cap);
    // No word of receipt may go out for a gift that was not taken, or the server would drop it.
    EXPECT_TRUE(game.Server().Requests("/v3/team_up/received/").empty());
    // With room made, the next refresh offers the same gift again, and it must now arrive exactly
    // once.
    CurrentPlayer().ClearTeamUps();
    ASSERT_TRUE(client.DoRefresh(false, false));
    ASSERT_TRUE(game.RunUntil([&] { return fromHale() == 1; }, 10));
    ASSERT_TRUE(game.RunUntil([&] { return !game.Server().Requests("/v3/team_up/received/").empty(); }, 10));
    // Gives the answer to the receipt time to come back, so that the request leaves the pending
    // list.
    game.RunFor(1);
    EXPECT_FALSE(CurrentPlayer().HasPendingRequests()) << "the server has answered";
    EXPECT_EQ(ServerAnswer(game, "/v3/activity/refresh/")["team_up_gifts"].Size(), 0u);
    // Another refresh after the receipt must not add a second copy.
    ASSERT_TRUE(client.DoRefresh(false, false));
    game.RunFor(2);
    EXPECT_EQ(fromHale(), 1);
}

TEST(Calls, ApplyAnActivityReplyToTheRecordAndTheClock) {
    TestGame game;
    GameClient& client = *GameClient::GetInstance();
    ActivityResult reply;
    // An ID of 1 marks the player, 0 clears the mark, and a reply without one leaves it as it is;
    // the three calls below show each in turn.
    reply.ID = 1;
    reply.characterReleaseOffsetHours = 6;
    reply.currentTimeStamp = DateTime::FromUnixSeconds(1'900'000'000);
    client.HandleActivityResult(reply);
    EXPECT_TRUE(CurrentPlayer().isCheater);
    EXPECT_EQ(client.GetCharacterReleaseOffset(), 6);
    // Exact, since no frame has run since the reply. After 30 seconds of play it may be half a
    // second off.
    EXPECT_EQ(GameClient::GetCurrentServerTime(), reply.currentTimeStamp) << "it stands still within a frame";
    game.RunFor(30);
    EXPECT_NEAR((GameClient::GetCurrentServerTime() - reply.currentTimeStamp).TotalSeconds(), 30, 0.5);

    // Values that were not sent change nothing; a later stamp replaces an earlier one, even an older one.
    ActivityResult later;
    // Lies 100,000,000 seconds before the first stamp, so the clock has to go back. Taking only
    // newer stamps would leave it at the old time.
    later.currentTimeStamp = DateTime::FromUnixSeconds(1'800'000'000);
    client.HandleActivityResult(later);
    EXPECT_TRUE(CurrentPlayer().isCheater);
    EXPECT_EQ(client.GetCharacterReleaseOffset(), 6);
    EXPECT_EQ(GameClient::GetCurrentServerTime(), later.currentTimeStamp);
    later.ID = 0;
    client.HandleActivityResult(later);
    EXPECT_FALSE(CurrentPlayer().isCheater);
}

// The server's time as countdowns read it: the device's calendar plus the offset of the accepted stamp, so that it
// moves at once when the device's calendar does, where the clock that runs on from the answer waits for the next one.
TEST(Calls, TheServersTimeOnTheDevicesClockKeepsTheStampsOffset) {
    TestGame game;
    GameClient& client = *GameClient::GetInstance();
    ActivityResult reply;
    // Puts the server far ahead of the device, so a time read from the device's calendar alone
    // could not pass for the server's.
    reply.currentTimeStamp = Clock::UtcNow().AddDays(306).AddHours(21);
    client.HandleActivityResult(reply);
    EXPECT_EQ(GameClient::GetServerTimeOnDeviceClock(), reply.currentTimeStamp);
    game.RunFor(30);
    EXPECT_NEAR((GameClient::GetServerTimeOnDeviceClock() - reply.currentTimeStamp).TotalSeconds(), 30, 0.5);

    Clock::SetUtcNow(Clock::UtcNow().AddHours(5));
    // The stamp is now 5 hours and 30 seconds behind. The 30 seconds are about 0.0083 hours, just
    // within the 0.01 allowed.
    EXPECT_NEAR((GameClient::GetServerTimeOnDeviceClock() - reply.currentTimeStamp).TotalHours(), 5, 0.01)
        << "the device's calendar moved on";
    // The other clock counts the time played and not the calendar, so it still shows about 30
    // seconds.
    EXPECT_NEAR((GameClient::GetCurrentServerTime() - reply.currentTimeStamp).TotalSeconds(), 30, 0.5);

    // A later stamp behind the device's calendar gives its own offset.
    ActivityResult later;
    // Measured from the calendar as it stands after the jump, so the offset is now 2 days back.
    // Both clocks must follow the new stamp at once.
    later.currentTimeStamp = Clock::UtcNow().AddDays(-2);
    client.HandleActivityResult(later);
    EXPECT_EQ(GameClient::GetServerTimeOnDeviceClock(), later.currentTimeStamp);
    EXPECT_EQ(GameClient::GetCurrentServerTime(), later.currentTimeStamp);
}

}  // namespace
}  // namespace tsr
