#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/crypto/digest.h"
#include "engine/files/compression.h"
#include "engine/files/damaged_files.h"
#include "engine/files/files.h"
#include "engine/files/folders.h"
#include "engine/scene/clock.h"
#include "engine/text/encoding.h"
#include "localserver/database.h"
#include "localserver/local_server.h"
#include "localserver/routes/event_place_prizes.h"
#include "support/engine/expect_log.h"
#include "support/engine/temp_folder.h"
#include "support/engine/test_engine.h"
#include "support/server_rows.h"

namespace tsr {
namespace {

constexpr const char* kEvents = R"({"leaderboards": [
    {"guid": "ev-1", "name": "Ashen Tide", "chapter": "ch", "starts_at": 0,
     "mission_points": [{"mission_identifier": "m1", "point_value": 40},
                        {"mission_identifier": "bell", "point_value": 10, "cooldown_minutes": 30}],
     "rewards": [{"guid": "r-30", "threshold": 30, "type": "progress_score", "rewards": ["orix_10"]},
                 {"guid": "r-70", "threshold": 70, "type": "progress_score", "rewards": ["orix_20"]}]},
    {"guid": "pvp-1", "name": "Iron Ring", "starts_at": 0, "is_pvp": true, "elo_k_value": 32,
     "rival_teams": [[{"id": "hero-1"}]],
     "shield_offers": [{"guid": "s-1", "duration_hours": 2, "cooldown_hours": 1},
                       {"guid": "s-3", "duration_hours": 1, "cooldown_hours": 3},
                       {"guid": "s-0", "duration_hours": 2, "cooldown_hours": 0}],
     "rewards": [{"guid": "p-1035", "threshold": 1035, "type": "progress_score", "rewards": ["orix_10"]}]},
    {"guid": "over", "starts_at": 0, "ends_at": 1700000000000000}]})";  // ended in November 2023

// One device, speaking to the server with forms, as the game does.
struct Device {
    Json Send(const char* method, const std::string& path, const std::string& form = {}, int* status = nullptr) const {
        HttpExchange exchange(method, origin + path);
        exchange.requestHeaders.Set("X-Halvix-Device-Id", id);
        for (const auto& [key, value] : headers) {
            exchange.requestHeaders.Set(key, value);
        }
        exchange.SetBody(AsBytes(form), "application/x-www-form-urlencoded");
        exchange.Send();
        exchange.Wait();
        if (status) {
            *status = static_cast<int>(exchange.StatusCode());
        }
        return Json::Parse(exchange.Text());
    }
    Json Get(const std::string& path) const { return Send("GET", path); }
    Json Post(const std::string& path, const std::string& form = {}) const { return Send("POST", path, form); }
    int StatusOf(const char* method, const std::string& path, const std::string& form = {}) const {
        int status = 0;
        Send(method, path, form, &status);
        return status;
    }
    std::string Guid() const { return Get("/v3/activity/refresh/")["player_guid"].Text(); }
    // A save's upload, as the game sends it.
    Json Upload(int counter, const std::string& record, int* status = nullptr) const {
        const Bytes body = Deflate(AsBytes(record));
        HttpExchange exchange("POST", origin + "/v3/save/slot_0/");
        exchange.requestHeaders.Set("X-Halvix-Device-Id", id);
        exchange.requestHeaders.Set("X-Halvix-Save-Counter", std::to_string(counter));
        exchange.requestHeaders.Set("X-Halvix-Save-MD5", ToHex(Md5(body)));
        exchange.SetBody(body, "application/zlib");
        exchange.Send();
        exchange.Wait();
        if (status) {
            *status = static_cast<int>(exchange.StatusCode());
        }
        return Json::Parse(exchange.Text());
    }
    Json Rank(const std::string& event) const {
        const Json ranks = Get("/v3/leaderboard/" + event + "/self/")["player_ranks"];
        return ranks.Size() == 0 ? Json() : ranks.At(size_t{0});
    }

    std::string origin;
    std::string id;
    std::vector<std::pair<std::string, std::string>> headers = {};  // Sent with each form.
};

// A save that holds each of the heroes, recruited, at levels above any that a test sends, as a player's own save holds
// the heroes that they lend or field.
std::string RecordHolding(std::initializer_list<const char*> heroes) {
    Json comics = Json::Object();
    int64_t instance = 0;
    for (const char* hero : heroes) {
        ++instance;
        comics.Set(
            fmt::format("id{}", instance),
            Json::Object({{"Type", "ComicProgressData_Character"},
                          {"InstanceID", instance},
                          {"CharacterProgress", Json::Object({{"Identifier", hero},
                                                              {"Recruited", true},
                                                              {"XPLevel", 1000},
                                                              {"EffectiveLevel", 1000},
                                                              {"AbilitySlotUpgradeLevels", Json::Array({20, 20, 20})},
                                                              {"IsChampion", true},
                                                              {"isAscended", true}})}}));
    }
    return Json::Object({{"ComicProgressData", comics}}).Dump();
}

// A request that a save holds as waiting to be sent, as the game keeps it: its id in its form too.
Json Waiting(const std::string& id, const char* type, const std::string& url, Json form, Json fields = Json::Object()) {
    form.Set("request_guid", id);
    fields.Set("Type", type);
    fields.Set("ID", id);
    fields.Set("URL", url);
    fields.Set("PostData", form);
    return fields;
}

// The heroes that the tests' players lend and field.
void HoldsTheirHeroes(std::initializer_list<const Device*> devices) {
    for (const Device* device : devices) {
        int status = 0;
        device->Upload(1, RecordHolding({"Brannoch", "Brannoch_2", "Ilyra", "Pim", "Kessa"}), &status);
        ASSERT_EQ(status, 200);
    }
}

class Rules : public testing::Test {
protected:
    explicit Rules(bool developerMode = false)
        : files(WriteEvents(folder)),
          server({.dataFolder = engine.DataFolder() / "server",
                  .contentRoot = Folders::ShippedData(),
                  .serverFiles = folder.Path(),
                  .utcNow = Clock::UtcNow,
                  .developerMode = developerMode}) {}

    static bool WriteEvents(const TempFolder& folder) {
        return static_cast<bool>(Files::WriteText(folder.Path() / "server/events.json", kEvents));
    }

    TestEngine engine;
    TempFolder folder;
    bool files;
    server::LocalServer server;
    Device ada{server.Origin(), "device-a"};
    Device bo{server.Origin(), "device-b"};
};

std::string Mission(const std::string& guid, bool won = true) {
    return "leaderboard_guid=ev-1&request_guid=" + guid + "&player_damage_dealt=1&player_turns=1&enemy_max_hp=1" +
           (won ? "" : "&success=false");
}

// A mission's count of wins in an event's record.
Json WinsIn(const Json& leaderboard, const std::string& mission) {
    for (const Json& entry : leaderboard["mission_points"].Items()) {
        if (entry["mission_identifier"].Text() == mission) {
            return entry["win_count"];
        }
    }
    return Json();
}

// As the activity that the game asks for at each start gives it.
Json WinsInActivity(const Device& device, const std::string& mission) {
    const Json activity = device.Get("/v3/activity/onloading/");
    for (const Json& leaderboard : activity["active_leaderboards"].Items()) {
        if (leaderboard["guid"].Text() == "ev-1") {
            return WinsIn(leaderboard, mission);
        }
    }
    return Json();
}

// Moves the server's calendar on.
void PassSeconds(double seconds) {
    Clock::SetUtcNow(Clock::UtcNow().AddMilliseconds(seconds * 1000));
}

// A won mission that the event rests is on cooldown for its minutes, in the answer and in each later activity; a loss
// or another mission rests nothing.
TEST_F(Rules, AWinRestsAMissionThatTheEventGivesACooldown) {
    ada.Post("/v3/register/", "name=Ada");
    const Json lost = ada.Post("/v3/mission/ch/bell/completed/", Mission("c-1", false));
    EXPECT_TRUE(lost["updated_cooldowns"].IsNull());
    EXPECT_TRUE(ada.Post("/v3/mission/ch/m1/completed/", Mission("c-2"))["updated_cooldowns"].IsNull());

    const Json won = ada.Post("/v3/mission/ch/bell/completed/", Mission("c-3"));
    ASSERT_EQ(won["updated_cooldowns"].Size(), 1u);
    EXPECT_EQ(won["updated_cooldowns"].At(size_t{0})["mission"], "bell");
    const std::optional<DateTime> until = DateTime::Parse(won["updated_cooldowns"].At(size_t{0})["expires_at"].Text());
    ASSERT_TRUE(until);
    EXPECT_NEAR((until->ToUniversalTime() - Clock::UtcNow()).TotalSeconds(), 30 * 60, 5);

    const Json resting = ada.Get("/v3/activity/refresh/")["mission_cooldowns"];
    ASSERT_EQ(resting.Size(), 1u);
    EXPECT_EQ(resting.At(size_t{0})["mission"], "bell");
    EXPECT_EQ(bo.Get("/v3/activity/refresh/")["mission_cooldowns"].Size(), 0u) << "another player's missions";
}

TEST_F(Rules, ScoresEachMissionRequestOnceAndGrantsEachThresholdOnce) {
    ada.Post("/v3/register/", "name=Ada");
    const Json first = ada.Post("/v3/mission/ch/m1/completed/", Mission("q-1"));
    EXPECT_EQ(first["mission_points"]["completed_mission"]["score_after_mission"], 40);
    ASSERT_EQ(first["player_rewards"].Size(), 1u);
    EXPECT_EQ(first["player_rewards"].At(size_t{0})["reward_spec_guid"], "r-30");

    const Json again = ada.Post("/v3/mission/ch/m1/completed/", Mission("q-1"));
    EXPECT_EQ(again["player_rewards"], first["player_rewards"]) << "a resent request gets its first answer";
    EXPECT_EQ(ada.StatusOf("POST", "/v3/mission/ch/m1/completed/", Mission("q-1")), 200);
    EXPECT_EQ(ada.Rank("ev-1")["score"], 40);

    ada.Post("/v3/mission/ch/m1/completed/", Mission("q-2", false));
    EXPECT_EQ(ada.Rank("ev-1")["score"], 40) << "a loss scores nothing";
    ada.Post("/v3/mission/ch/m1/completed/", Mission("q-3"));
    EXPECT_EQ(ada.Rank("ev-1")["score"], 80);
    EXPECT_EQ(ada.Rank("ev-1")["wins"], 2);

    const Json waiting = ada.Get("/v3/activity/refresh/")["player_rewards"];
    ASSERT_EQ(waiting.Size(), 2u);
    const std::string claim = "guids=" + PercentEncode("[\"" + waiting.At(size_t{0})["guid"].Text() + "\"]");
    ada.Post("/v3/reward/claim/", claim);
    EXPECT_EQ(ada.StatusOf("POST", "/v3/reward/claim/", claim), 200) << "a resent claim";
    EXPECT_EQ(bo.StatusOf("POST", "/v3/reward/claim/", claim), 404) << "another player's reward";
    EXPECT_EQ(ada.Get("/v3/activity/refresh/")["player_rewards"].Size(), 1u);
    // A claim undone in the file while the server was stopped is told by the claim kept beside it: never paid twice.
    server.Suspend();
    {
        const ExpectWarning mended("had damaged rows in its table player_rewards");
        server::Database(engine.DataFolder() / "server" / "server.db")
            .Execute("UPDATE player_rewards SET claimed = 0 WHERE guid = ?", {waiting.At(size_t{0})["guid"]});
        server.Resume();
    }
    EXPECT_EQ(ada.Get("/v3/activity/refresh/")["player_rewards"].Size(), 1u) << "the claimed prize stays claimed";

    EXPECT_EQ(bo.StatusOf("POST", "/v3/mission/ch/m1/completed/", Mission("q-1")), 409);
    EXPECT_EQ(bo.StatusOf("POST", "/v3/mission/ch/m1/completed/",
                          "leaderboard_guid=over&request_guid=q-9&player_damage_dealt=1"),
              404)
        << "an event that has ended";
}

// A score that reaches a threshold again, as it does after a start dropped the damaged entry that had reached it, has
// its win taken and offers no second copy of the prize that the player holds, claimed or not; nor does a campaign
// whose claim is gone while the player holds its reward.
TEST_F(Rules, APrizeThatThePlayerHoldsIsNotGrantedAgain) {
    ASSERT_TRUE(Files::WriteText(folder.Path() / "server/campaigns.json",
                                 R"({"campaigns": [{"name": "spring", "rewards": ["orix_10"]}]})"));
    ada.Post("/v3/register/", "name=Ada");
    ASSERT_EQ(ada.Post("/v3/mission/ch/m1/completed/", Mission("t-1"))["player_rewards"].Size(), 1u);
    ada.Post("/v3/reward/claim_campaigns/", "campaigns=" + PercentEncode(R"(["spring"])"));
    const Json held = ada.Get("/v3/activity/refresh/")["player_rewards"];
    ASSERT_EQ(held.Size(), 2u);
    ada.Post("/v3/reward/claim/", "guids=" + PercentEncode("[\"" + held.At(size_t{0})["guid"].Text() + "\"]"));
    server.Suspend();
    {
        server::Database db(engine.DataFolder() / "server" / "server.db");
        // The answers too, from which a start would put the entry back.
        db.Execute("DELETE FROM event_entries");
        db.Execute("DELETE FROM answered_requests");
        db.Execute("DELETE FROM campaign_claims");
    }
    server.Resume();
    PassSeconds(15);
    int status = 0;
    const Json again = ada.Send("POST", "/v3/mission/ch/m1/completed/", Mission("t-2"), &status);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(again["mission_points"]["completed_mission"]["score_after_mission"], 40);
    EXPECT_EQ(again["player_rewards"], Json::Array()) << "the prize that she claimed";
    const Json claimed =
        ada.Send("POST", "/v3/reward/claim_campaigns/", "campaigns=" + PercentEncode(R"(["spring"])"), &status);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(claimed["claim_results"]["spring"]["status"], "AlreadyClaimed");
    const Json waiting = ada.Get("/v3/activity/refresh/")["player_rewards"];
    ASSERT_EQ(waiting.Size(), 1u) << "the campaign's reward, once";
    EXPECT_EQ(waiting.At(size_t{0})["guid"], held.At(size_t{1})["guid"]);
}

// A win is taken only as the game could have sent it: by a player with a name, in the running event of the mission's
// chapter, of a mission that is not resting, and once a battle could have been fought. A refusal scores nothing.
TEST_F(Rules, TakesAnEventWinOnlyAsTheGameCouldHaveSentIt) {
    const auto score = [](const Device& device) {
        const Json rank = device.Rank("ev-1");
        return rank.IsNull() ? 0 : rank["score"].AsInt();
    };
    const auto win = [](const Device& device, const std::string& mission, const std::string& request) {
        return device.StatusOf("POST", "/v3/mission/ch/" + mission + "/completed/", Mission(request));
    };

    EXPECT_EQ(win(bo, "m1", "u-1"), 403) << "a device with no name, as the game never sends";
    EXPECT_EQ(score(bo), 0);
    bo.Post("/v3/register/", "name=Bo");
    EXPECT_EQ(win(bo, "m1", "u-2"), 200);
    EXPECT_EQ(score(bo), 40);

    ada.Post("/v3/register/", "name=Ada");
    // Three wins of the resting bell within a second: the first is scored, and it rests the bell for half an hour.
    EXPECT_EQ(win(ada, "bell", "b-1"), 200);
    EXPECT_EQ(win(ada, "bell", "b-2"), 409);
    EXPECT_EQ(win(ada, "bell", "b-3"), 409);
    EXPECT_EQ(score(ada), 10);
    PassSeconds(29 * 60);
    EXPECT_EQ(win(ada, "bell", "b-4"), 409) << "still resting, though battles could have been fought";
    EXPECT_EQ(ada.StatusOf("POST", "/v3/mission/ch/bell/completed/", Mission("b-5", false)), 200) << "a loss";
    PassSeconds(61);
    EXPECT_EQ(win(ada, "bell", "b-6"), 200) << "rested";
    EXPECT_EQ(score(ada), 20);

    EXPECT_EQ(ada.StatusOf("POST", "/v3/mission/other/m1/completed/", Mission("c-1")), 400)
        << "a mission of another chapter than the event's";
    EXPECT_EQ(win(ada, "NotAMission", "n-1"), 400) << "a mission that the event does not list";
    EXPECT_EQ(ada.StatusOf("POST", "/v3/mission/ch/m1/completed/", "leaderboard_guid=over&request_guid=o-1"), 404)
        << "an event that has ended";
    for (const bool won : {true, false}) {
        EXPECT_EQ(ada.StatusOf("POST", "/v3/mission/ch/m1/completed/",
                               std::string("leaderboard_guid=pvp-1&request_guid=v-") + (won ? "1" : "2&success=false")),
                  400)
            << "a versus event, whose battles are versus results";
    }
    EXPECT_TRUE(ada.Rank("pvp-1").IsNull()) << "nor entered unrated";
    EXPECT_EQ(score(ada), 20);

    // As a forger would, over and over with new request ids: what the game kept through a restart may come together,
    // and then no more than one win for each battle that could have been fought.
    PassSeconds(60);
    const std::vector<int> expected = {200, 200, 200, 400, 400};
    std::vector<int> statuses;
    for (int i = 0; i < 5; ++i) {
        statuses.push_back(win(ada, "m1", "f-" + std::to_string(i)));
    }
    EXPECT_EQ(statuses, expected);
    EXPECT_EQ(score(ada), 140);
    for (int i = 0; i < 20; ++i) {
        PassSeconds(5);
        win(ada, "m1", "s-" + std::to_string(i));
    }
    EXPECT_EQ(score(ada), 140 + 40 * 6) << "one win for each 15 seconds of the 100 that passed";

    // The device's clock turned back between two battles: the battle fought since counts, and the next waits for its
    // own length, as ever.
    for (const int back : {3600, 86400, 10 * 86400}) {
        SCOPED_TRACE(back);
        PassSeconds(-back);
        const int before = score(ada);
        EXPECT_EQ(win(ada, "m1", fmt::format("back-{}-1", back)), 200);
        EXPECT_EQ(win(ada, "m1", fmt::format("back-{}-2", back)), 400) << "no battle fought since";
        PassSeconds(15);
        EXPECT_EQ(win(ada, "m1", fmt::format("back-{}-3", back)), 200);
        EXPECT_EQ(score(ada), before + 80);
    }
}

// The game sends each result that it holds again after a restart, with its request id: the first answer comes back,
// scored once, though the mission now rests and no battle could have been fought since.
TEST_F(Rules, AResultSentAgainAfterARestartIsAnsweredAsTheFirstTime) {
    ada.Post("/v3/register/", "name=Ada");
    const Json first = ada.Post("/v3/mission/ch/bell/completed/", Mission("r-1"));
    ASSERT_EQ(first["mission_points"]["completed_mission"]["score_after_mission"], 10);
    server.Suspend();
    server.Resume();
    for (int i = 0; i < 3; ++i) {
        Json again = ada.Post("/v3/mission/ch/bell/completed/", Mission("r-1"));
        again.Set("time", first["time"]);
        EXPECT_EQ(again, first);
    }
    EXPECT_EQ(ada.Rank("ev-1")["score"], 10);
    EXPECT_EQ(ada.Rank("ev-1")["wins"], 1);
}

// The count of a player's wins of each mission, which the game's difficulty climbs with, is the server's: a won report
// adds one to its mission, for that player alone, and the answer, each activity and the event itself carry it, also
// the first answer given again to a report sent again. A loss, a report sent again and a win refused add nothing, and a
// restart of the server keeps the count.
TEST_F(Rules, CountsEachPlayersWinsOfEachMissionAndSendsThem) {
    const auto counted = WinsIn;
    const auto inActivity = WinsInActivity;
    ada.Post("/v3/register/", "name=Ada");
    bo.Post("/v3/register/", "name=Bo");
    EXPECT_EQ(inActivity(ada, "m1"), 0);

    const Json first = ada.Post("/v3/mission/ch/m1/completed/", Mission("n-1"));
    const Json& scores = first["mission_points"]["scores_list"];
    ASSERT_EQ(scores.Size(), 1u);
    EXPECT_EQ(scores.At(size_t{0})["mission_identifier"], "m1");
    EXPECT_EQ(scores.At(size_t{0})["point_value"], 40);
    EXPECT_EQ(scores.At(size_t{0})["win_count"], 1);
    EXPECT_EQ(ada.Post("/v3/mission/ch/m1/completed/", Mission("n-1"))["mission_points"]["scores_list"], scores)
        << "sent again";
    EXPECT_EQ(ada.Post("/v3/mission/ch/m1/completed/", Mission("n-2", false))["mission_points"]["scores_list"], scores)
        << "a loss";
    EXPECT_EQ(inActivity(ada, "m1"), 1);

    ada.Post("/v3/mission/ch/m1/completed/", Mission("n-3"));
    const Json resent = ada.Post("/v3/mission/ch/m1/completed/", Mission("n-1"))["mission_points"];
    EXPECT_EQ(resent["completed_mission"], first["mission_points"]["completed_mission"]);
    EXPECT_EQ(resent["scores_list"].At(size_t{0})["win_count"], 2) << "sent again after a later win: today's count";
    ada.Post("/v3/mission/ch/bell/completed/", Mission("n-4"));
    EXPECT_EQ(ada.StatusOf("POST", "/v3/mission/ch/m1/completed/", Mission("n-5")), 400) << "too soon";
    server.Suspend();
    server.Resume();
    EXPECT_EQ(inActivity(ada, "m1"), 2);
    EXPECT_EQ(inActivity(ada, "bell"), 1);
    EXPECT_EQ(counted(ada.Get("/v3/leaderboard/ev-1/")["leaderboard"], "m1"), 2);
    EXPECT_EQ(inActivity(bo, "m1"), 0) << "another player";

    // A database of before the server counted each mission's wins counts them from the answers that it gave.
    server.Suspend();
    {
        server::Database db(engine.DataFolder() / "server/server.db");
        db.Execute("DROP TABLE event_mission_wins");
        db.Execute("PRAGMA user_version = 0");
    }
    const server::LocalServer older({.dataFolder = engine.DataFolder() / "server",
                                     .contentRoot = Folders::ShippedData(),
                                     .serverFiles = folder.Path(),
                                     .utcNow = Clock::UtcNow});
    const Device again{older.Origin(), "device-a"};
    EXPECT_EQ(inActivity(again, "m1"), 2);
    EXPECT_EQ(inActivity(again, "bell"), 1);
}

// A player whose database holds a count of wins that is not a number, a damaged event entry, or a cut answer kept for
// a repeated report is not locked out: the start goes on, the count is rebuilt from the answers that won and the entry
// from the latest answer, and the player is told of those, not of the answer, which only the server used.
TEST_F(Rules, ADamagedCountEntryOrAnswerNeverRefusesTheStartAndIsRebuiltFromTheAnswers) {
    const std::filesystem::path file = engine.DataFolder() / "server/server.db";
    const auto damaged = [&](const char* table, auto damage) {
        server.Suspend();
        damage(server::Database(file));
        const ExpectWarning told(
            fmt::format("The server's database {} had damaged rows in its table {}:", file.string(), table));
        server.Resume();
    };
    ada.Post("/v3/register/", "name=Ada");
    ada.Post("/v3/mission/ch/m1/completed/", Mission("d-1"));
    PassSeconds(60);
    ada.Post("/v3/mission/ch/m1/completed/", Mission("d-2", false));
    ada.Post("/v3/mission/ch/m1/completed/", Mission("d-3"));
    ASSERT_EQ(WinsInActivity(ada, "m1"), 2);
    const Json rank = ada.Rank("ev-1");
    ASSERT_EQ(rank["score"], 80);
    engine::DamagedFiles::Take();

    damaged("event_mission_wins", [](server::Database db) { db.Execute("UPDATE event_mission_wins SET wins = 'x'"); });
    EXPECT_EQ(WinsInActivity(ada, "m1"), 2);
    EXPECT_EQ(engine::DamagedFiles::Take(), std::vector<std::string>{"server rows"});

    damaged("event_entries", [](server::Database db) {
        db.Execute("UPDATE event_entries SET score = 'x', wins = x'01', tier = 1.5 WHERE leaderboard = 'ev-1'");
    });
    EXPECT_EQ(ada.Rank("ev-1"), rank);
    EXPECT_EQ(engine::DamagedFiles::Take(), std::vector<std::string>{"server rows"});

    damaged("answered_requests", [](server::Database db) {
        db.Execute(
            "UPDATE answered_requests SET reply = substr(reply, 1, 40) WHERE rowid = (SELECT min(rowid) FROM "
            "answered_requests)");
    });
    EXPECT_EQ(WinsInActivity(ada, "m1"), 2);
    EXPECT_EQ(ada.Rank("ev-1"), rank);
    EXPECT_TRUE(engine::DamagedFiles::Take().empty());
}

// The record that the game keeps of what the server gave the player, as their save holds it: the prizes that the
// activity offers, as sent, and each count of the event's wins with its seal, under the game's own count.
Json RecordOfPlay(const Device& device, const std::string& name) {
    const Json activity = device.Get("/v3/activity/onloading/");
    Json wins = Json::Object();
    for (const Json& leaderboard : activity["active_leaderboards"].Items()) {
        if (leaderboard["guid"] != Json("ev-1")) {
            continue;
        }
        for (const Json& entry : leaderboard["mission_points"].Items()) {
            if (entry["win_count"].AsInt() > 0) {
                wins.Set(entry["mission_identifier"].Text(),
                         Json::Object({{"Wins", entry["win_count"]},
                                       {"SealedWins", entry["win_count"]},
                                       {"WinsSeal", entry["win_count_seal"]},
                                       {"ExpiresAt", DateTime::MaxValue().ToUnixMicroseconds()}}));
            }
        }
    }
    return Json::Object({{"PublicGUID", activity["player_guid"]},
                         {"PlayerName", name},
                         {"MissionWins", wins},
                         {"PendingEventRewards", activity["player_rewards"]}});
}

std::vector<std::string> GuidsOffered(const Device& device) {
    std::vector<std::string> guids;
    const Json activity = device.Get("/v3/activity/onloading/");
    for (const Json& prize : activity["player_rewards"].Items()) {
        guids.push_back(prize["guid"].Text());
    }
    return guids;
}

// A server that holds no save of a player has lost them with its database, or never had them: the first upload of
// their save gives the player made for the device the save's id, when no other player has it, the save's name, when
// nobody else has taken it, and what the server can prove it gave them: each count of the event's wins and each prize
// unclaimed that carries its seal for that player and that run, each prize once, granted again from its spec. Nothing
// a client writes, raises or copies from another player is offered, paid or counted; a server whose seal key is gone
// takes none of it. A later upload, or a save of another player, changes none of them, and a name that the player's
// row lost comes back from their save.
TEST_F(Rules, AServerWithNoSaveOfAPlayerTakesBackTheirIdNameAndOnlyWhatItSealedForThem) {
    ada.Post("/v3/register/", "name=Wren");
    ada.Post("/v3/mission/ch/m1/completed/", Mission("w-1"));
    PassSeconds(60);
    ada.Post("/v3/mission/ch/m1/completed/", Mission("w-2"));
    bo.Post("/v3/register/", "name=Bo");
    bo.Post("/v3/mission/ch/bell/completed/", Mission("b-1"));
    const std::string lost = ada.Guid();
    Json held = RecordOfPlay(ada, "Wren");
    ASSERT_EQ(held["PendingEventRewards"].Size(), 2u) << "the prizes of 30 and 70 points";
    ASSERT_EQ(held["MissionWins"]["m1"]["Wins"], 2);
    const Json bosBell = RecordOfPlay(bo, "Bo")["MissionWins"]["bell"];
    ASSERT_TRUE(bosBell["WinsSeal"].IsText());
    const Json prize30 = held["PendingEventRewards"].At(size_t{0});
    const Json prize70 = held["PendingEventRewards"].At(size_t{1});

    // What a client may write beside them: the game's own count above the server's, and forged counts and prizes.
    held.Find("MissionWins")->Find("m1")->Set("Wins", 9);
    held.Find("MissionWins")->Set("bell", bosBell);
    Json raised = held["MissionWins"]["m1"];
    raised.Set("SealedWins", 9);
    Json forgedPrizes = held["PendingEventRewards"];
    const auto forged = [&](const char* why, Json prize) {
        prize.Set("name", why);
        forgedPrizes.Add(std::move(prize));
    };
    Json unsealed = prize30;
    unsealed.Set("guid", "forged-unsealed");
    unsealed.Set("seal", Json());
    forged("no seal", unsealed);
    Json anotherGuid = prize70;
    anotherGuid.Set("guid", "forged-copy");
    forged("another prize's seal", anotherGuid);
    Json anotherSpec = prize30;
    anotherSpec.Set("reward_spec_guid", "r-70");
    anotherSpec.Set("guid", "forged-spec");
    forged("a seal of another spec", anotherSpec);
    Json anotherRun = prize30;
    anotherRun.Set("leaderboard_guid", "over");
    anotherRun.Set("guid", "forged-run");
    forged("a seal of another run", anotherRun);
    forged("a prize again", prize30);
    held.Set("PendingEventRewards", forgedPrizes);
    Json raisedRecord = held;
    raisedRecord.Find("MissionWins")->Set("m1", raised);

    const std::filesystem::path file = engine.DataFolder() / "server/server.db";
    const auto loseTheDatabase = [&] {
        server.Suspend();
        std::filesystem::remove(file);
        server.Resume();
    };
    // A server whose key is gone too, on a database lost as well.
    {
        TempFolder another;
        const server::LocalServer keysGone({.dataFolder = another.Path() / "server",
                                            .contentRoot = Folders::ShippedData(),
                                            .serverFiles = folder.Path(),
                                            .utcNow = Clock::UtcNow,
                                            .sealKey = Bytes(32, 7)});
        const Device back{keysGone.Origin(), "device-a"};
        const Json reply = back.Upload(5, held.Dump());
        EXPECT_EQ(reply["player_guid"], lost);
        EXPECT_EQ(reply["player_name"], "Wren");
        EXPECT_EQ(WinsInActivity(back, "m1"), 0) << "a seal of another key";
        EXPECT_EQ(GuidsOffered(back), std::vector<std::string>{});
    }
    // A count whose seal is of another count, alone.
    loseTheDatabase();
    ada.Upload(5, raisedRecord.Dump());
    EXPECT_EQ(ada.Guid(), lost);
    EXPECT_EQ(WinsInActivity(ada, "m1"), 0) << "a count raised above its seal's";

    loseTheDatabase();
    const Json taken = ada.Upload(5, held.Dump());
    EXPECT_EQ(taken["player_guid"], lost);
    EXPECT_EQ(taken["player_name"], "Wren");
    EXPECT_EQ(ada.Guid(), lost);
    EXPECT_EQ(ada.Get("/v3/save/slot_0/0")["save_counter"], 5);
    EXPECT_EQ(WinsInActivity(ada, "m1"), 2) << "the server's count, not the game's own";
    EXPECT_EQ(ada.Rank("ev-1")["wins"], 2);
    EXPECT_EQ(WinsInActivity(ada, "bell"), 0) << "another player's seal";
    EXPECT_EQ(GuidsOffered(ada), (std::vector<std::string>{prize30["guid"].Text(), prize70["guid"].Text()}));
    const Json prizes = ada.Get("/v3/activity/onloading/")["player_rewards"];
    EXPECT_EQ(prizes.At(size_t{0})["rewards"], Json::Array({"orix_10"})) << "granted again from its spec";
    EXPECT_EQ(prizes.At(size_t{0})["seal"], prize30["seal"]) << "sealed again as before";
    EXPECT_EQ(
        ada.StatusOf("POST", "/v3/reward/claim/", "guids=" + PercentEncode(Json::Array({prize30["guid"]}).Dump())),
        200);
    for (const char* guid : {"forged-unsealed", "forged-copy", "forged-spec", "forged-run"}) {
        EXPECT_EQ(ada.StatusOf("POST", "/v3/reward/claim/", "guids=" + PercentEncode(Json::Array({guid}).Dump())), 404)
            << guid;
    }

    held.Find("MissionWins")->Set("m1", raised);
    ada.Upload(6, held.Dump());
    EXPECT_EQ(WinsInActivity(ada, "m1"), 2) << "a later upload";
    EXPECT_EQ(GuidsOffered(ada), std::vector<std::string>{prize70["guid"].Text()}) << "the claimed prize is not back";

    // Another player's record is no save of this device's player: it is refused, and nothing of it is taken.
    const struct {
        const char* why;
        std::string guid, name;
        bool stored;
    } refused[] = {
        {"another player's id and name", lost, "Wren", false},
        {"a made-up player's id", "madeup-player-ilsa", "Wren", false},
        {"the name of another player", "", "wren", true},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.why);
        const Device carol{server.Origin(), std::string("device-") + c.why};
        const std::string guid = carol.Guid();
        Json record = held;
        record.Set("PublicGUID", c.guid.empty() ? guid : c.guid);
        record.Set("PlayerName", c.name);
        const Json reply = carol.Upload(1, record.Dump());
        if (c.stored) {
            EXPECT_EQ(reply["player_guid"], guid);
            EXPECT_EQ(reply["player_name"], "");
        } else {
            EXPECT_EQ(reply["message"], "The save is another player's.");
        }
        EXPECT_EQ(carol.Get("/v3/save/slot_0/0")["save_counter"], c.stored ? 1 : -1);
        EXPECT_EQ(carol.Guid(), guid);
        EXPECT_EQ(WinsInActivity(carol, "m1"), 0) << "only what is sealed for the player";
        EXPECT_EQ(GuidsOffered(carol), std::vector<std::string>{});
    }

    // The name that the player's row lost is theirs again, unless another player has it now.
    for (const bool another : {false, true}) {
        SCOPED_TRACE(another ? "another player has the name now" : "the name is free");
        server.Suspend();
        {
            server::Database db(file);
            db.Execute("UPDATE players SET name = NULL WHERE name = 'Wren'");
            if (another) {
                db.Execute("INSERT INTO players (guid, name) VALUES ('someone', 'Wren')");
            }
        }
        server.Resume();
        EXPECT_EQ(ada.Get("/v3/activity/onloading/")["player_name"], another ? "" : "Wren");
        EXPECT_EQ(ada.Guid(), lost);
    }

    // A device whose row is gone is its player's again, by the save that it uploaded, though another player's save
    // claims the same device.
    Json fromAda = held;
    fromAda.Set("PlayerID", ada.id);
    ada.Upload(7, fromAda.Dump());
    const Device forger{server.Origin(), "device-forger"};
    fromAda.Set("PublicGUID", forger.Guid());
    forger.Upload(1, fromAda.Dump());
    server.Suspend();
    server::Database(file).Execute("DELETE FROM devices WHERE player = ?", {lost});
    server.Resume();
    EXPECT_EQ(ada.Guid(), lost);
    EXPECT_NE(Device({server.Origin(), "device-new"}).Guid(), lost) << "a device that uploaded no save";
}

// The wins of the answers given before the server kept a count are counted once in a database's life, at the first
// start that finds no count, and an answer that does not parse counts nothing; a database of today's, with or without
// its count, is taken as it is.
TEST_F(Rules, TheWinsOfEarlierAnswersAreCountedOnceAndTodaysDatabaseIsTakenWhole) {
    const std::filesystem::path file = engine.DataFolder() / "server/server.db";
    ada.Post("/v3/register/", "name=Ada");
    bo.Post("/v3/register/", "name=Bo");
    ada.Post("/v3/mission/ch/m1/completed/", Mission("o-1"));
    bo.Post("/v3/mission/ch/bell/completed/", Mission("o-2"));
    PassSeconds(60);
    ada.Post("/v3/mission/ch/m1/completed/", Mission("o-3"));
    ada.Post("/v3/mission/ch/bell/completed/", Mission("o-4", false));
    server.Suspend();
    // As today's game leaves it: no upgrade marked done.
    server::Database(file).Execute("PRAGMA user_version = 0");
    const auto today = EveryRow(file);
    ASSERT_EQ(today.at("event_mission_wins").size(), 2u);
    ASSERT_EQ(today.at("player_rewards").size(), 2u);
    server.Resume();
    EXPECT_EQ(EveryRow(file), today) << "with its count";
    EXPECT_TRUE(engine::DamagedFiles::Take().empty());

    server.Suspend();
    {
        server::Database db(file);
        db.Execute("DELETE FROM event_mission_wins");
        db.Execute("PRAGMA user_version = 0");
    }
    server.Resume();
    EXPECT_EQ(EveryRow(file), today) << "without its count, counted from the answers";
    EXPECT_EQ(WinsInActivity(ada, "m1"), 2);
    EXPECT_EQ(WinsInActivity(bo, "bell"), 1);

    server.Suspend();
    server::Database(file).Execute("DELETE FROM event_mission_wins");
    const server::LocalServer restarted({.dataFolder = engine.DataFolder() / "server",
                                         .contentRoot = Folders::ShippedData(),
                                         .serverFiles = folder.Path(),
                                         .utcNow = Clock::UtcNow});
    EXPECT_EQ(WinsInActivity(Device{restarted.Origin(), "device-a"}, "m1"), 0) << "counted once";
}

TEST_F(Rules, SendsTheQuestsOfEachRunningEventForTheEventsWindow) {
    ASSERT_TRUE(Files::WriteText(folder.Path() / "server/event_quests.json", R"({"timed_quest_groups": [
        {"leaderboard": "over", "group_identifier": "Over", "quests": ["o"]},
        {"leaderboard": "pvp-1", "group_identifier": "Ring", "description": "Ring_Quests", "quests": ["a", "b"]},
        {"leaderboard": "nowhere", "group_identifier": "Lost", "quests": ["n"]},
        {"leaderboard": "ev-1", "group_identifier": "Tide"}]})"));
    const Json activity = ada.Get("/v3/activity/onloading/");
    EXPECT_EQ(activity["has_timed_quest_groups"], true);
    const Json& groups = activity["timed_quest_groups"];
    ASSERT_EQ(groups.Size(), 2u) << "neither an ended event's group nor one of no event";
    const Json& ring = groups.At(size_t{0});
    EXPECT_EQ(ring["guid"], "pvp-1-quests");
    EXPECT_EQ(ring["group_identifier"], "Ring");
    EXPECT_EQ(ring["description"], "Ring_Quests");
    EXPECT_EQ(ring["quests"], Json::Array({"a", "b"}));
    EXPECT_EQ(ring["starts_at"], 0);
    EXPECT_EQ(ring["ends_at"], DateTime::MaxValue().ToUnixMicroseconds()) << "an event without an end";
    const Json& tide = groups.At(size_t{1});
    EXPECT_EQ(tide["guid"], "ev-1-quests");
    EXPECT_EQ(tide["quests"], Json::Array());
    EXPECT_EQ(ada.Get("/v3/activity/refresh/")["timed_quest_groups"], groups);
}

// An event with a calendar is one run after another, each an event of its own ("<guid>-<run>") with its own scores,
// prizes and quests, which ends when the next begins; an ended run can still be looked at, a coming one cannot, but
// the first run is told of before it begins.
TEST_F(Rules, AnEventWithACalendarStartsAgainAsANewEventWhenItsHoursAreOver) {
    const DateTime first(2026, 3, 1, 0, 0, 0, DateTimeKind::Utc);
    ASSERT_TRUE(Files::WriteText(folder.Path() / "server/events.json", fmt::format(R"({{"leaderboards": [
        {{"guid": "fair", "name": "Fair", "calendar": {{"first_starts_at": {}, "runs_for_hours": 48}},
         "mission_points": [{{"mission_identifier": "m1", "point_value": 40}}],
         "rewards": [{{"guid": "r-30", "threshold": 30, "type": "progress_score", "rewards": ["orix_10"]}}]}}]}})",
                                                                                   first.ToUnixMicroseconds())));
    ASSERT_TRUE(Files::WriteText(folder.Path() / "server/event_quests.json",
                                 R"({"timed_quest_groups": [{"leaderboard": "fair", "group_identifier": "Fair"}]})"));
    ada.Post("/v3/register/", "name=Ada");
    const auto win = [this](const std::string& event, const std::string& request) {
        return ada.Post("/v3/mission/ch/m1/completed/",
                        "leaderboard_guid=" + event + "&request_guid=" + request + "&player_damage_dealt=1");
    };
    const auto microsAfter = [&first](double hours) { return first.AddHours(hours).ToUnixMicroseconds(); };

    // Before its first start the first run is sent as coming, and takes no scores.
    Clock::SetUtcNow(first.AddHours(-1));
    const Json coming = ada.Get("/v3/activity/refresh/")["active_leaderboards"];
    ASSERT_EQ(coming.Size(), 1u);
    EXPECT_EQ(coming.At(size_t{0})["guid"], "fair-1");
    EXPECT_EQ(coming.At(size_t{0})["starts_at"], first.ToUnixMicroseconds());
    EXPECT_EQ(ada.Get("/v3/activity/refresh/")["timed_quest_groups"].Size(), 0u);
    EXPECT_EQ(ada.StatusOf("POST", "/v3/mission/ch/m1/completed/", "leaderboard_guid=fair-1&request_guid=w-0"), 404)
        << "a run that has not begun";

    const struct {
        double hoursIn;
        const char* guid;
        double startsAfter;
    } runs[] = {{1, "fair-1", 0}, {47.9, "fair-1", 0}, {49, "fair-2", 48}, {96, "fair-3", 96}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.hoursIn);
        Clock::SetUtcNow(first.AddHours(run.hoursIn));
        const Json activity = ada.Get("/v3/activity/refresh/");
        ASSERT_EQ(activity["active_leaderboards"].Size(), 1u);
        const Json& event = activity["active_leaderboards"].At(size_t{0});
        EXPECT_EQ(event["guid"], run.guid);
        EXPECT_EQ(event["starts_at"], microsAfter(run.startsAfter));
        EXPECT_EQ(event["ends_at"], microsAfter(run.startsAfter + 48));
        EXPECT_FALSE(event.Has("calendar"));
        ASSERT_EQ(activity["timed_quest_groups"].Size(), 1u);
        const Json& group = activity["timed_quest_groups"].At(size_t{0});
        EXPECT_EQ(group["guid"], std::string(run.guid) + "-quests");
        EXPECT_EQ(group["ends_at"], microsAfter(run.startsAfter + 48));
    }

    Clock::SetUtcNow(first.AddHours(1));
    EXPECT_EQ(win("fair-1", "w-1")["player_rewards"].Size(), 1u);
    EXPECT_EQ(ada.StatusOf("POST", "/v3/mission/ch/m1/completed/", "leaderboard_guid=fair-2&request_guid=w-2"), 404)
        << "a run that has not begun";
    EXPECT_EQ(ada.StatusOf("GET", "/v3/leaderboard/fair-2/"), 404);
    EXPECT_EQ(ada.StatusOf("GET", "/v3/leaderboard/fair/"), 404) << "the file's guid is no run";

    Clock::SetUtcNow(first.AddHours(50));
    EXPECT_EQ(ada.Rank("fair-1")["score"], 40) << "the ended run keeps its standings";
    EXPECT_TRUE(ada.Rank("fair-2").IsNull()) << "the new run starts with nobody on it";
    EXPECT_EQ(ada.StatusOf("POST", "/v3/mission/ch/m1/completed/", "leaderboard_guid=fair-1&request_guid=w-3"), 404)
        << "the ended run takes no more scores";
    const Json again = win("fair-2", "w-4");
    EXPECT_EQ(again["mission_points"]["completed_mission"]["score_after_mission"], 40);
    EXPECT_EQ(again["player_rewards"].Size(), 1u) << "each run has its prizes";
    EXPECT_EQ(ada.Get("/v3/leaderboard/fair-1/")["leaderboard"]["ends_at"], microsAfter(48));
}

// A place's band reaches from the place after the band above it down to its own threshold, however the content
// lists them; below a last band that is not open-ended, and for a score prize's threshold, there is none.
TEST(PlacePrizes, APlaceTakesTheBandThatReachesDownToIt) {
    const Json fair = Json::Parse(R"({"guid": "fair-1", "rewards": [
        {"guid": "score-100", "threshold": 100, "type": "progress_score"},
        {"guid": "rank-10", "threshold": 10, "type": "final_rank"},
        {"guid": "rank-1", "threshold": 1, "type": "final_rank"},
        {"guid": "rank-3", "threshold": 3, "type": "final_rank"},
        {"guid": "rank-50", "threshold": 50, "type": "final_rank"},
        {"guid": "rank-all", "threshold": 2147483647, "type": "final_rank"}]})");
    const Json ring = Json::Parse(R"({"guid": "ring-1", "rewards": [
        {"guid": "rank-1", "threshold": 1, "type": "final_rank"},
        {"guid": "rank-5", "threshold": 5, "type": "final_rank"},
        {"guid": "rank-25", "threshold": 25, "type": "final_rank"}]})");
    const struct {
        const Json& leaderboard;
        int place;
        const char* band;
    } cases[] = {{fair, 1, "rank-1"},     {fair, 2, "rank-3"},     {fair, 3, "rank-3"},         {fair, 4, "rank-10"},
                 {fair, 10, "rank-10"},   {fair, 11, "rank-50"},   {fair, 50, "rank-50"},       {fair, 51, "rank-all"},
                 {fair, 100, "rank-all"}, {fair, 201, "rank-all"}, {fair, INT_MAX, "rank-all"}, {fair, 0, nullptr},
                 {ring, 25, "rank-25"},   {ring, 26, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} place {}", c.leaderboard["guid"].Text(), c.place));
        const Json* band = server::PlaceBand(c.leaderboard, c.place);
        EXPECT_EQ(band ? (*band)["guid"].Text() : std::string("none"), c.band ? c.band : "none");
    }
}

// Once a run has ended, each player who entered it is granted the band of the place where its standings left them,
// once: it comes with every activity until it is claimed, and never again, a day or a year later. A server that lost
// its database takes back only the place prize that a save holds under its seal, and grants none of its own for a run
// that ended before it first saw the player.
TEST_F(Rules, EachPlayerWhoEnteredAnEndedRunIsGrantedTheBandOfTheirPlaceOnce) {
    const DateTime first(2026, 3, 1, 0, 0, 0, DateTimeKind::Utc);
    ASSERT_TRUE(Files::WriteText(folder.Path() / "server/events.json", fmt::format(R"({{"leaderboards": [
        {{"guid": "fair", "name": "Fair", "chapter": "ch", "calendar": {{"first_starts_at": {0}, "runs_for_hours": 48}},
         "mission_points": [{{"mission_identifier": "m1", "point_value": 40}}],
         "rewards": [{{"guid": "rank-1", "name": "Crown", "description": "Crown", "threshold": 1, "type": "final_rank",
                      "rewards": ["orix_50"]}},
                     {{"guid": "rank-7", "threshold": 7, "type": "final_rank", "rewards": ["orix_20"]}},
                     {{"guid": "rank-all", "threshold": 2147483647, "type": "final_rank", "rewards": ["orix_10"]}}]}},
        {{"guid": "ring", "name": "Ring", "is_pvp": true, "starting_score": 1000, "calendar": {{"first_starts_at": {0},
         "runs_for_hours": 48}}, "rewards": [{{"guid": "ring-1", "threshold": 1, "type": "final_rank", "rewards": []}},
                                            {{"guid": "ring-5", "threshold": 5, "type": "final_rank", "rewards": []}},
                                            {{"guid": "ring-25", "threshold": 25, "type": "final_rank", "rewards": []}}]}}]}})",
                                                                                   first.ToUnixMicroseconds())));
    Clock::SetUtcNow(first.AddHours(1));
    const Device cy{server.Origin(), "device-c"};
    const Device dan{server.Origin(), "device-d"};
    const auto win = [](const Device& device, const std::string& request) {
        PassSeconds(20);  // The battle is fought.
        return device.Post("/v3/mission/ch/m1/completed/", "leaderboard_guid=fair-1&request_guid=" + request);
    };
    // Ada above the five rivals, Cy below them, and Bo, who only joined, last.
    ada.Post("/v3/register/", "name=Ada");
    for (int i = 0; i < 20; ++i) {
        win(ada, "a-" + std::to_string(i));
    }
    cy.Post("/v3/register/", "name=Cy");
    win(cy, "c-1");
    bo.Post("/v3/leaderboard/fair-1/join/");
    // In the versus event Ada stands at her starting rating, below its five rivals.
    ada.Post("/v3/leaderboard/ring-1/join/");
    ASSERT_EQ(ada.Rank("ring-1")["standing"], 6);
    ASSERT_EQ(ada.Rank("fair-1")["standing"], 1);
    ASSERT_EQ(cy.Rank("fair-1")["standing"], 7);
    ASSERT_EQ(bo.Rank("fair-1")["standing"], 8);
    EXPECT_EQ(GuidsOffered(ada), std::vector<std::string>{}) << "while the run is on";

    Clock::SetUtcNow(first.AddHours(49));
    const auto placePrizes = [](const Device& device, const char* run = "fair-1") {
        std::vector<Json> prizes;
        const Json activity = device.Get("/v3/activity/refresh/");
        for (const Json& prize : activity["player_rewards"].Items()) {
            if (prize["type"] == Json("final_rank") && prize["leaderboard_guid"] == Json(run)) {
                prizes.push_back(prize);
            }
        }
        return prizes;
    };
    const struct {
        const Device& device;
        const char* band;
    } bands[] = {{ada, "rank-1"}, {cy, "rank-7"}, {bo, "rank-all"}};
    for (const auto& c : bands) {
        SCOPED_TRACE(c.band);
        const std::vector<Json> prizes = placePrizes(c.device);
        ASSERT_EQ(prizes.size(), 1u);
        EXPECT_EQ(prizes[0]["reward_spec_guid"], c.band);
        EXPECT_EQ(prizes[0]["leaderboard_guid"], "fair-1");
        EXPECT_EQ(prizes[0]["is_progression_reward"], false) << "a prize of placement";
        EXPECT_TRUE(prizes[0]["seal"].IsText());
        EXPECT_EQ(placePrizes(c.device), prizes) << "the same prize at the next activity";
    }
    EXPECT_EQ(placePrizes(dan), std::vector<Json>{}) << "a player who did not enter";
    const std::vector<Json> rated = placePrizes(ada, "ring-1");
    ASSERT_EQ(rated.size(), 1u);
    EXPECT_EQ(rated[0]["reward_spec_guid"], "ring-25") << "the versus run's band of place 6";
    EXPECT_EQ(placePrizes(bo, "ring-1"), std::vector<Json>{}) << "a player who did not enter it";

    const Json adas = placePrizes(ada)[0];
    EXPECT_EQ(adas["rewards"], Json::Array({"orix_50"}));
    EXPECT_EQ(adas["description"], "Crown");
    EXPECT_EQ(ada.StatusOf("POST", "/v3/reward/claim/", "guids=" + PercentEncode(Json::Array({adas["guid"]}).Dump())),
              200);
    for (const double hours : {50.0, 24.0 * 365}) {
        SCOPED_TRACE(hours);
        Clock::SetUtcNow(first.AddHours(hours));
        EXPECT_EQ(placePrizes(ada), std::vector<Json>{}) << "claimed";
        EXPECT_EQ(placePrizes(cy).size(), 1u) << "unclaimed, still offered";
    }

    // The database lost: Ada's save, which counts her wins of the run under their seal, and Cy's, which also holds
    // her place prize and a copy of it that a client wrote under another band.
    const auto recordOf = [&](const Device& device, const std::string& name, const Json& prizes) {
        Json wins = Json::Object();
        const Json leaderboard = device.Get("/v3/leaderboard/fair-1/")["leaderboard"];
        for (const Json& entry : leaderboard["mission_points"].Items()) {
            wins.Set(entry["mission_identifier"].Text(),
                     Json::Object({{"Wins", entry["win_count"]},
                                   {"SealedWins", entry["win_count"]},
                                   {"WinsSeal", entry["win_count_seal"]},
                                   {"ExpiresAt", first.AddHours(48).ToUnixMicroseconds()}}));
        }
        return Json::Object({{"PublicGUID", device.Guid()},
                             {"PlayerName", name},
                             {"ChapterRatings", Json::Object({{"ch", Json::Object({{"EventGuid", "fair-1"}})}})},
                             {"MissionWins", wins},
                             {"PendingEventRewards", prizes}});
    };
    const Json cys = placePrizes(cy)[0];
    Json forged = cys;
    forged.Set("guid", "forged-band");
    forged.Set("reward_spec_guid", "rank-1");
    const Json adasRecord = recordOf(ada, "Ada", Json::Array());
    const Json cysRecord = recordOf(cy, "Cy", Json::Array({cys, forged}));
    server.Suspend();
    std::filesystem::remove(engine.DataFolder() / "server/server.db");
    server.Resume();
    PassSeconds(3600);
    ada.Upload(1, adasRecord.Dump());
    cy.Upload(1, cysRecord.Dump());
    EXPECT_EQ(ada.Rank("fair-1")["wins"], 20) << "her wins taken back";
    EXPECT_EQ(placePrizes(ada), std::vector<Json>{}) << "the prize that she claimed is not granted again";
    const std::vector<Json> back = placePrizes(cy);
    ASSERT_EQ(back.size(), 1u) << "her sealed prize, and no band of the new standings";
    EXPECT_EQ(back[0]["guid"], cys["guid"]);
    EXPECT_EQ(back[0]["reward_spec_guid"], "rank-7");
}

// A versus event that has not begun is told of, and offers nobody to fight until it runs.
TEST_F(Rules, AComingVersusEventOffersNoBattlesUntilItsFirstStart) {
    const DateTime first(2026, 3, 1, 0, 0, 0, DateTimeKind::Utc);
    ASSERT_TRUE(Files::WriteText(folder.Path() / "server/events.json", fmt::format(R"({{"leaderboards": [
        {{"guid": "ring", "name": "Ring", "is_pvp": true, "calendar": {{"first_starts_at": {}, "runs_for_hours": 48}},
         "rival_teams": [[{{"id": "Pim", "eff_lvl": 2, "lvl": 2, "abil_lvls": [1, 0, 0]}}]]}}]}})",
                                                                                   first.ToUnixMicroseconds())));
    ada.Post("/v3/register/", "name=Ada");
    Clock::SetUtcNow(first.AddHours(-1));
    const Json coming = ada.Get("/v3/activity/refresh/")["active_leaderboards"];
    ASSERT_EQ(coming.Size(), 1u);
    EXPECT_EQ(coming.At(size_t{0})["guid"], "ring-1");
    EXPECT_EQ(ada.Post("/v3/battles/ring-1/?limit=5")["battles"], Json::Array());
    EXPECT_EQ(ada.StatusOf("POST", "/v3/battles/ring-2/?limit=5"), 404) << "a later run is unknown";

    Clock::SetUtcNow(first.AddHours(1));
    EXPECT_EQ(ada.Post("/v3/battles/ring-1/?limit=5")["battles"].Size(), 1u) << "the rival, once it runs";
}

TEST_F(Rules, RanksPlayersAmongTheSameRivals) {
    const Json page = ada.Get("/v3/leaderboard/ev-1/players/offset/0/limit/10");
    ASSERT_EQ(page["players"].Size(), 5u);
    EXPECT_EQ(bo.Get("/v3/leaderboard/ev-1/players/offset/0/limit/10")["players"], page["players"]);
    int previous = INT_MAX;
    for (const Json& line : page["players"].Items()) {
        EXPECT_LE(line["score"].AsInt(), previous);
        previous = line["score"].AsInt();
    }
    ada.Post("/v3/register/", "name=Ada");
    for (int i = 0; i < 20; ++i) {
        PassSeconds(20);  // The battle is fought.
        ada.Post("/v3/mission/ch/m1/completed/", Mission("w-" + std::to_string(i)));
    }
    EXPECT_EQ(ada.Rank("ev-1")["standing"], 1);
    EXPECT_EQ(ada.Get("/v3/leaderboard/ev-1/players/neighbors/limit/3")["players"].At(size_t{0})["guid"], ada.Guid());
    EXPECT_EQ(ada.Get("/v3/leaderboard/batch/?guids=%5B%5D")["active_leaderboards"].Size(), 2u)
        << "every running event, whatever was asked";
}

constexpr const char* kVersusTeam = R"([{"id": "Brannoch", "lvl": 4, "eff_lvl": 4, "abil_lvls": [2, 1]}])";

// The team as the server serves it to other players.
Json ServedTeam(int level) {
    return Json::Array({Json::Object({{"id", "Brannoch"},
                                      {"lvl", level},
                                      {"eff_lvl", level},
                                      {"abil_lvls", Json::Array({2, 1})},
                                      {"abil_sets", Json::Array()},
                                      {"is_champion", false},
                                      {"sup_id", ""},
                                      {"sup_lvl", 0},
                                      {"sup_rank", 0},
                                      {"costume", ""}})});
}

std::string VersusResult(const Json& battle, bool won, std::string_view team = kVersusTeam) {
    return "battle_id=" + battle["battle_id"].Text() + "&defender_guid=" + battle["guid"].Text() +
           "&leaderboard_guid=pvp-1&attacker_won=" + (won ? "true" : "false") +
           "&num_attacker_losses=0&team=" + PercentEncode(team);
}

// A clock set ahead once, by an hour to a year, and put right: the Bell won there rests its own half hour from the
// right time at the most, in the activity and for a win, rather than until the later date; the wins there hold back
// no win of the right time's longer than a battle's time from the start; and the versus opponents asked for there
// hold back none of the right time's. A rest seen with the clock set back runs its own half hour from
// then.
TEST_F(Rules, ARestOrOffersTakenWithTheClockAheadHoldNothingBackOnceItIsPutRight) {
    ada.Post("/v3/register/", "name=Ada");
    HoldsTheirHeroes({&ada});
    const auto restLeft = [this] {
        const Json resting = ada.Get("/v3/activity/refresh/")["mission_cooldowns"];
        return resting.Size() == 0
                   ? 0.0
                   : (DateTime::Parse(resting.At(size_t{0})["expires_at"].Text())->ToUniversalTime() - Clock::UtcNow())
                         .TotalSeconds();
    };
    int request = 0;
    const auto bell = [&] {
        return ada.StatusOf("POST", "/v3/mission/ch/bell/completed/", Mission(fmt::format("ahead-{}", ++request)));
    };
    const auto ring = [&] {
        return ada.StatusOf("POST", "/v3/mission/ch/m1/completed/", Mission(fmt::format("ahead-{}", ++request)));
    };
    for (const double ahead : {3600.0, 86400.0, 7 * 86400.0, 30 * 86400.0, 365 * 86400.0}) {
        SCOPED_TRACE(ahead);
        PassSeconds(ahead);
        ASSERT_EQ(bell(), 200);
        EXPECT_GT(ada.Post("/v3/battles/pvp-1/?limit=5")["battles"].Size(), 0u);
        PassSeconds(15 - ahead);
        EXPECT_NEAR(restLeft(), 30 * 60, 2) << "the rest's own half hour from the right time";
        EXPECT_EQ(bell(), 409);
        // The start's activity takes the time of the wins there as used just then, so that the battles fought since
        // count as ever: the first win, and the next a battle's time after the start.
        PassSeconds(10);
        EXPECT_EQ(ring(), 200);
        PassSeconds(10);
        EXPECT_EQ(ring(), 200) << "a battle's time after the start";
        EXPECT_EQ(ring(), 400) << "and none sooner";
        EXPECT_GT(ada.Post("/v3/battles/pvp-1/?limit=5")["battles"].Size(), 0u) << "opponents at the right time";
        EXPECT_EQ(ada.Post("/v3/battles/pvp-1/?limit=5")["battles"].Size(), 0u) << "and the next a battle's time on";
        PassSeconds(30 * 60);
        EXPECT_EQ(restLeft(), 0);
        EXPECT_EQ(bell(), 200) << "a win half an hour on";
        PassSeconds(30 * 60);
    }
    ASSERT_EQ(bell(), 200);
    PassSeconds(-86400);
    EXPECT_NEAR(restLeft(), 30 * 60, 2) << "a clock set back shortens a rest to its own length";
    PassSeconds(30 * 60);
    EXPECT_EQ(bell(), 200);
}

TEST_F(Rules, ScoresEachVersusBattleOnceAndKeepsShieldedPlayersOut) {
    HoldsTheirHeroes({&ada, &bo});
    // Each set of battles a battle's time after the last.
    const auto offered = [](const Device& device) {
        PassSeconds(15);
        return device.Post("/v3/battles/pvp-1/?limit=5")["battles"];
    };
    const auto fight = [&](const Device& attacker, const Json& battle, bool won) {
        PassSeconds(20);  // The battle is fought.
        return attacker.Post("/v3/result/", VersusResult(battle, won));
    };

    const Json rivals = offered(ada);
    ASSERT_EQ(rivals.Size(), 1u) << "only the event's rival has a team yet";
    const Json won = fight(ada, rivals.At(size_t{0}), true);
    EXPECT_GE(won["attacker_rating_delta"].AsInt(), 1);
    EXPECT_EQ(won["attacker_rating"], 1000 + won["attacker_rating_delta"].AsInt());
    EXPECT_EQ(fight(ada, rivals.At(size_t{0}), false), won) << "a battle is scored once";
    EXPECT_EQ(bo.StatusOf("POST", "/v3/result/", VersusResult(rivals.At(size_t{0}), true)), 404)
        << "a battle offered to another player";

    const Json both = offered(bo);
    ASSERT_EQ(both.Size(), 2u);
    EXPECT_EQ(both.At(size_t{0})["guid"], ada.Guid());
    EXPECT_EQ(both.At(size_t{0})["enemy_data"], ServedTeam(4));
    const Json beaten = fight(bo, both.At(size_t{0}), true);
    EXPECT_EQ(ada.Rank("pvp-1")["score"], won["attacker_rating"].AsInt() + beaten["defender_rating_delta"].AsInt());
    const Json reports = ada.Get("/v3/activity/refresh/")["remote_matches"];
    ASSERT_EQ(reports.Size(), 1u);
    EXPECT_EQ(reports.At(size_t{0})["defender_rating_delta"], beaten["defender_rating_delta"]);
    EXPECT_EQ(ada.Get("/v3/activity/refresh/")["remote_matches"].Size(), 0u) << "each attack is told once";

    const std::string shield = "leaderboard_guid=pvp-1&offer_guid=s-1";
    EXPECT_EQ(ada.Post("/v3/pvp_shield/buy/", shield)["on_cooldown"], false);
    EXPECT_EQ(offered(bo).Size(), 1u) << "a shielded player is no opponent";
    EXPECT_EQ(ada.Post("/v3/pvp_shield/buy/", shield)["on_cooldown"], true);
    EXPECT_EQ(ada.Get("/v3/activity/refresh/")["active_shields"].Size(), 1u);
    ada.Post("/v3/pvp_shield/break/pvp-1/");
    EXPECT_EQ(offered(bo).Size(), 2u);
    EXPECT_EQ(ada.StatusOf("POST", "/v3/pvp_shield/buy/", "leaderboard_guid=pvp-1&offer_guid=none"), 404);
}

// A versus battle that outlives its run counts in none: won after the run's end, it is answered at once with the run's
// ratings as they stand and nothing changed, the same when sent again, and the next run's standings never hear of it.
TEST_F(Rules, AVersusBattleThatOutlivesItsRunCountsInNone) {
    const DateTime first(2026, 3, 1, 0, 0, 0, DateTimeKind::Utc);
    ASSERT_TRUE(Files::WriteText(folder.Path() / "server/events.json", fmt::format(R"({{"leaderboards": [
        {{"guid": "ring", "name": "Ring", "is_pvp": true, "elo_k_value": 32, "rival_teams": [[{{"id": "hero-1"}}]],
         "calendar": {{"first_starts_at": {}, "runs_for_hours": 24}}}}]}})",
                                                                                   first.ToUnixMicroseconds())));
    ada.Post("/v3/register/", "name=Ada");
    const auto result = [](const Json& battle, const char* run) {
        return "battle_id=" + battle["battle_id"].Text() + "&defender_guid=" + battle["guid"].Text() +
               "&leaderboard_guid=" + run +
               "&attacker_won=true&num_attacker_losses=0&team=" + PercentEncode(kVersusTeam);
    };
    Clock::SetUtcNow(first.AddHours(1));
    const Json early = ada.Post("/v3/battles/ring-1/?limit=5")["battles"].At(size_t{0});
    PassSeconds(20);
    const int rating = ada.Post("/v3/result/", result(early, "ring-1"))["attacker_rating"].AsInt();
    ASSERT_GT(rating, 1000);

    Clock::SetUtcNow(first.AddHours(24).AddMinutes(-1));
    const Json late = ada.Post("/v3/battles/ring-1/?limit=5")["battles"].At(size_t{0});
    Clock::SetUtcNow(first.AddHours(24).AddMinutes(1));
    const Json answer = ada.Post("/v3/result/", result(late, "ring-1"));
    EXPECT_EQ(answer["leaderboard"], "ring-1");
    EXPECT_EQ(answer["attacker_rating"], rating);
    EXPECT_EQ(answer["attacker_rating_delta"], 0);
    EXPECT_EQ(answer["defender_rating_delta"], 0);
    EXPECT_EQ(answer["attacker_wins"], 1);
    EXPECT_EQ(ada.Post("/v3/result/", result(late, "ring-1")), answer) << "sent again";
    EXPECT_EQ(ada.Rank("ring-1")["score"], rating) << "the ended run keeps its standings";
    EXPECT_TRUE(ada.Rank("ring-2").IsNull()) << "the next run has not heard of it";
}

// Two events of two-day runs from the 1st of March 2026, one of missions and one of versus battles, each with a prize,
// and a rest and a shield whose times outlast the hour that the tests move the calendar forward by.
const DateTime kFirstRun(2026, 3, 1, 0, 0, 0, DateTimeKind::Utc);

bool WriteCalendarEvents(const TempFolder& folder) {
    return static_cast<bool>(
        Files::WriteText(folder.Path() / "server/events.json", fmt::format(R"({{"leaderboards": [
        {{"guid": "fair", "name": "Fair", "chapter": "ch", "calendar": {{"first_starts_at": {0}, "runs_for_hours": 48}},
         "mission_points": [{{"mission_identifier": "m1", "point_value": 40}},
                            {{"mission_identifier": "bell", "point_value": 10, "cooldown_minutes": 180}}],
         "rewards": [{{"guid": "r-30", "threshold": 30, "type": "progress_score", "rewards": ["orix_10"]}}]}},
        {{"guid": "ring", "name": "Ring", "is_pvp": true, "elo_k_value": 32, "rival_teams": [[{{"id": "hero-1"}}]],
         "calendar": {{"first_starts_at": {0}, "runs_for_hours": 48}},
         "shield_offers": [{{"guid": "s-day", "duration_hours": 24, "cooldown_hours": 48}}],
         "rewards": [{{"guid": "p-1001", "threshold": 1001, "type": "progress_score", "rewards": ["orix_10"]}}]}}]}})",
                                                                           kFirstRun.ToUnixMicroseconds())));
}

// A player who has played the sixth runs, ten days and a half after the first began: two won missions of "fair-6", one
// of which rests, with its prize waiting; a won versus battle of "ring-6", with its prize, and a shield bought there;
// and an alliance called to "fair-6".
struct PlayedLater : Rules {
    void SetUp() override {
        ASSERT_TRUE(WriteCalendarEvents(folder));
        // No made-up alliance, whose players would stand in the shipped events.
        ASSERT_TRUE(Files::WriteText(folder.Path() / "server/alliances.json", R"({"alliances": []})"));
        HoldsTheirHeroes({&ada});
        ada.Post("/v3/register/", "name=Ada");
        Clock::SetUtcNow(played);
        ASSERT_EQ(
            ada.Post(
                "/v3/mission/ch/m1/completed/",
                "leaderboard_guid=fair-6&request_guid=w-1&player_damage_dealt=1")["mission_points"]["completed_mission"]
                                                                                 ["score_after_mission"],
            40);
        PassSeconds(20);
        ASSERT_EQ(ada.StatusOf("POST", "/v3/mission/ch/bell/completed/",
                               "leaderboard_guid=fair-6&request_guid=w-2&player_damage_dealt=1"),
                  200);
        PassSeconds(15);
        const Json battles = ada.Post("/v3/battles/ring-6/?limit=5")["battles"];
        ASSERT_EQ(battles.Size(), 1u);
        PassSeconds(20);
        const Json won = ada.Post("/v3/result/", "battle_id=" + battles.At(size_t{0})["battle_id"].Text() +
                                                     "&defender_guid=" + battles.At(size_t{0})["guid"].Text() +
                                                     "&leaderboard_guid=ring-6&attacker_won=true&num_attacker_"
                                                     "losses=0&team=" +
                                                     PercentEncode(kVersusTeam));
        rating = won["attacker_rating"].AsInt();
        ASSERT_GT(rating, 1001);
        ASSERT_EQ(ada.Post("/v3/pvp_shield/buy/",
                           "leaderboard_guid=ring-6&offer_guid=s-day&request_guid=sh-1")["on_cooldown"],
                  false);
        const Json founded =
            ada.Post("/v3/alliance/create/", "alliance_name=Tide%20Wardens&alliance_type=Public&request_guid=al-1");
        ASSERT_EQ(founded["result_type"], "Success");
        alliance = founded["alliance_guid"].Text();
        alert = ada.Post("/v3/leaderboard/fair-6/alliance_alert/");
        ASSERT_TRUE(alert["button_disabled_till_time"].IsText());
        ASSERT_EQ(Waiting().size(), 2u);
    }

    // The prizes that wait for the player's claim, by their spec.
    std::vector<std::string> Waiting() const {
        std::vector<std::string> specs;
        const Json activity = ada.Get("/v3/activity/refresh/");
        for (const Json& reward : activity["player_rewards"].Items()) {
            specs.push_back(reward["reward_spec_guid"].AsText());
        }
        std::ranges::sort(specs);
        return specs;
    }

    // Everything that the player played stands, and nothing is paid again: the scores and wins, the rest, the waiting
    // prizes, the shield with its cooldown, and the alliance's call.
    void ExpectAllPlayed(const std::string& why) const {
        SCOPED_TRACE(why);
        EXPECT_EQ(ada.Rank("fair-6")["score"], 50);
        EXPECT_EQ(ada.Rank("fair-6")["wins"], 2);
        EXPECT_EQ(ada.Rank("ring-6")["score"], rating);
        EXPECT_EQ(ada.Rank("ring-6")["wins"], 1);
        EXPECT_EQ(Waiting(), (std::vector<std::string>{"p-1001", "r-30"}));
        const Json shields = ada.Get("/v3/activity/refresh/")["active_shields"];
        ASSERT_EQ(shields.Size(), 1u);
        EXPECT_EQ(shields.At(size_t{0})["leaderboard_guid"], "ring-6");
        EXPECT_EQ(shields.At(size_t{0})["offer_guid"], "s-day");
        EXPECT_EQ(ada.Post("/v3/pvp_shield/buy/", "leaderboard_guid=ring-6&offer_guid=s-day")["on_cooldown"], true);
        EXPECT_EQ(ada.Post("/v3/pvp_shield/buy/",
                           "leaderboard_guid=ring-6&offer_guid=s-day&request_guid=sh-1")["on_cooldown"],
                  false)
            << "the purchase, sent again, is answered as it was";
        PassSeconds(20);
        EXPECT_EQ(ada.StatusOf("POST", "/v3/mission/ch/bell/completed/",
                               "leaderboard_guid=fair-6&request_guid=" + why + "&player_damage_dealt=1"),
                  409)
            << "the bell still rests";
        EXPECT_EQ(ada.Post("/v3/leaderboard/fair-6/alliance_alert/")["button_disabled_till_time"],
                  alert["button_disabled_till_time"]);
    }

    const DateTime played = kFirstRun.AddDays(10).AddHours(12);
    const std::filesystem::path file = engine.DataFolder() / "server/server.db";
    int rating = 0;
    Json alert = Json();
    std::string alliance;
};

// A clock moved back, by an hour, a day, ten days or a month, is no damage: a start before the runs that the player
// played mends nothing, drops nothing and tells nothing, and back at the right time everything played stands.
TEST_F(PlayedLater, AStartWithTheClockBackKeepsEveryRowOfARunPlayedLater) {
    for (const TimeSpan back :
         {TimeSpan::FromHours(1), TimeSpan::FromDays(1), TimeSpan::FromDays(10), TimeSpan::FromDays(30)}) {
        const std::string why = fmt::format("{}h back", back.TotalHours());
        server.Suspend();
        const auto rows = EveryRow(file);
        ASSERT_EQ(rows.at("shields").size(), 1u);
        ASSERT_EQ(rows.at("versus_teams").size(), 1u);
        ASSERT_EQ(rows.at("alliance_alerts").size(), 1u);
        Clock::SetUtcNow(played - back);
        server.Resume();
        EXPECT_TRUE(engine::DamagedFiles::Take().empty()) << why;
        server.Suspend();
        EXPECT_EQ(EveryRow(file), rows) << why;
        Clock::SetUtcNow(played.AddHours(1));
        server.Resume();
        EXPECT_TRUE(engine::DamagedFiles::Take().empty()) << why;
        ExpectAllPlayed(why);
    }
}

// A versus battle offered in a run and fought, or sent again after a kill, with the clock moved back before that run
// began counts in its run once, rather than be refused as of no event running; sent again, it is answered as it was.
// The first run is the event's run before it begins, as a later one is not: Bo, new, plays it.
TEST_F(PlayedLater, AVersusBattleOfARunThatTheClockWasMovedBackBeforeCountsInIt) {
    HoldsTheirHeroes({&bo});
    const struct {
        Device* player;
        std::string run;
        DateTime offered;
        DateTime fought;
        int rating;
        int wins;
    } cases[] = {{&ada, "ring-6", played.AddSeconds(20), played - TimeSpan::FromDays(10), rating, 1},
                 {&bo, "ring-1", kFirstRun.AddHours(1), kFirstRun - TimeSpan::FromDays(1), 1000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        Device& player = *c.player;
        Clock::SetUtcNow(c.offered);
        const Json battles = player.Post("/v3/battles/" + c.run + "/?limit=5")["battles"];
        ASSERT_EQ(battles.Size(), 1u);
        const std::string result = "battle_id=" + battles.At(size_t{0})["battle_id"].Text() +
                                   "&defender_guid=" + battles.At(size_t{0})["guid"].Text() +
                                   "&leaderboard_guid=" + c.run +
                                   "&attacker_won=true&num_attacker_losses=0&team=" + PercentEncode(kVersusTeam);
        Clock::SetUtcNow(c.fought);
        ASSERT_EQ(player.StatusOf("POST", "/v3/result/", result), 200);
        const Json won = player.Post("/v3/result/", result);
        EXPECT_EQ(won["leaderboard"], Json(c.run));
        EXPECT_GT(won["attacker_rating"].AsInt(), c.rating);
        Clock::SetUtcNow(c.offered.AddHours(1));
        EXPECT_EQ(player.Post("/v3/result/", result), won) << "sent again, answered as it was";
        EXPECT_EQ(player.Rank(c.run)["wins"], c.wins + 1);
        EXPECT_EQ(player.Rank(c.run)["score"], won["attacker_rating"]);
    }
}

// A database that never marked how far its clock came, as one of an older server, or whose mark was damaged, takes it
// as far as the runs that its rows name: the clock back, nothing is dropped, and the mark stands past the runs played.
// A second mark, damaged or not, is dropped, and the one left stands so.
TEST_F(PlayedLater, AMarkOfTheClockThatIsGoneOrDamagedStandsPastTheRunsThatTheRowsName) {
    const int64_t sixthRun = kFirstRun.AddDays(10).ToUnixMilliseconds();
    const struct {
        const char* damage;
        bool warned;  // A mark that is not there is no damage: the database is an older server's.
    } cases[] = {{"DELETE FROM clock_reached", false},
                 {"UPDATE clock_reached SET at = 'damaged'", true},
                 {"INSERT INTO clock_reached VALUES ('damaged')", true},
                 {"INSERT INTO clock_reached SELECT at + 1 FROM clock_reached", true}};
    for (const auto& [damage, warned] : cases) {
        SCOPED_TRACE(damage);
        server.Suspend();
        server::Database(file).Execute(server::SchemaSql{damage});
        auto rows = EveryRow(file);
        rows.erase("clock_reached");
        Clock::SetUtcNow(played - TimeSpan::FromDays(10));
        {
            std::optional<ExpectWarning> told;
            if (warned) {
                told.emplace("had damaged rows in its table clock_reached");
            }
            server.Resume();
        }
        EXPECT_TRUE(engine::DamagedFiles::Take().empty());
        server.Suspend();
        auto after = EveryRow(file);
        ASSERT_EQ(after.at("clock_reached").size(), 1u);
        EXPECT_GE(after.at("clock_reached")[0]["at"].AsInt64(), sixthRun);
        after.erase("clock_reached");
        EXPECT_EQ(after, rows);
        Clock::SetUtcNow(played.AddHours(1));
        server.Resume();
        ExpectAllPlayed(damage);
    }
}

// A shield whose row is lost is the player's again, from the kept answer to its purchase: with its end and cooldown,
// and broken once the player has fought in its event since.
TEST_F(PlayedLater, AShieldWhoseRowIsLostIsPutBackFromItsPurchasesAnswer) {
    for (const bool broken : {false, true}) {
        SCOPED_TRACE(broken ? "broken" : "whole");
        if (broken) {
            ada.Post("/v3/pvp_shield/break/ring-6/");
            PassSeconds(15);
            const Json battle = ada.Post("/v3/battles/ring-6/?limit=5")["battles"].At(size_t{0});
            PassSeconds(20);
            ASSERT_EQ(
                ada.StatusOf("POST", "/v3/result/",
                             "battle_id=" + battle["battle_id"].Text() + "&defender_guid=" + battle["guid"].Text() +
                                 "&leaderboard_guid=ring-6&attacker_won=false&num_attacker_losses=0&team=" +
                                 PercentEncode(kVersusTeam)),
                200);
        }
        server.Suspend();
        const auto rows = EveryRow(file);
        server::Database(file).Execute("DELETE FROM shields");
        {
            const ExpectWarning warned("had damaged rows in its table shields: 1 mended from what it still holds");
            server.Resume();
        }
        EXPECT_FALSE(engine::DamagedFiles::Take().empty()) << "the player is told";
        server.Suspend();
        const std::vector<Json> shields = EveryRow(file).at("shields");
        ASSERT_EQ(shields.size(), 1u);
        EXPECT_EQ(shields[0]["expires_at"], rows.at("shields")[0]["expires_at"]);
        EXPECT_EQ(shields[0]["cooldown_until"], rows.at("shields")[0]["cooldown_until"]);
        EXPECT_EQ(shields[0]["canceled_at"].IsNull(), !broken);
        server.Resume();
        EXPECT_EQ(ada.Post("/v3/pvp_shield/buy/", "leaderboard_guid=ring-6&offer_guid=s-day")["on_cooldown"], true)
            << "its offer cools down";
    }
}

// A spend that the player's last save holds as waiting, whose kept answer is lost, is answered when it is sent again as
// what the server shows that it did: a founding of the alliance that the player leads, an enlargement to the size that
// the alliance has, a shield whose purchase no other answer tells of, each carried out and paid once; never refused as
// another's and its price given back. One that the server did not carry out is carried out when it comes.
TEST_F(PlayedLater, ASpendThatTheSaveHoldsWaitingIsAnsweredAgainWhenItsAnswerIsLost) {
    const std::string upgrade = "/v3/alliance/" + alliance + "/upgrade/";
    ASSERT_EQ(ada.Post(upgrade, "new_max_size=15&request_guid=up-1")["result_type"], "Success");
    Json record = Json::Parse(RecordHolding({"Brannoch", "Brannoch_2", "Ilyra", "Pim", "Kessa"}));
    Json pending = Json::Object();
    const auto wait = [&](const char* id, const char* type, const std::string& url, Json form, Json fields) {
        form.Set("request_guid", id);
        fields.Set("Type", type);
        fields.Set("ID", id);
        fields.Set("URL", server.Origin() + url);
        fields.Set("PostData", form);
        pending.Set(id, fields);
    };
    wait("al-1", "AllianceCreateRequest", "/v3/alliance/create/",
         Json::Object({{"alliance_name", "Tide Wardens"}, {"alliance_type", "Public"}}),
         Json::Object({{"Name", "Tide Wardens"}}));
    wait("up-1", "AllianceUpgradeRequest", upgrade, Json::Object({{"new_max_size", "15"}}),
         Json::Object({{"Alliance", alliance}, {"MaxSize", 15}}));
    wait("up-2", "AllianceUpgradeRequest", upgrade, Json::Object({{"new_max_size", "20"}}),
         Json::Object({{"Alliance", alliance}, {"MaxSize", 20}}));
    wait("sh-1", "ShieldPurchaseRequest", "/v3/pvp_shield/buy/",
         Json::Object({{"leaderboard_guid", "ring-6"}, {"offer_guid", "s-day"}}), Json::Object());
    record.Set("PendingRequests", pending);
    int status = 0;
    ada.Upload(2, record.Dump(), &status);
    ASSERT_EQ(status, 200);

    server.Suspend();
    server::Database(file).Execute("DELETE FROM spend_requests");
    {
        const ExpectWarning warned("had damaged rows in its table spend_requests: 3 mended from what it still holds");
        server.Resume();
    }
    EXPECT_FALSE(engine::DamagedFiles::Take().empty());
    const Json founded =
        ada.Post("/v3/alliance/create/", "alliance_name=Tide%20Wardens&alliance_type=Public&request_guid=al-1");
    EXPECT_EQ(founded["result_type"], "Success");
    EXPECT_EQ(founded["alliance_guid"], alliance);
    const Json enlarged = ada.Post(upgrade, "new_max_size=15&request_guid=up-1");
    EXPECT_EQ(enlarged["result_type"], "Success");
    EXPECT_EQ(enlarged["new_max_size"], 15);
    EXPECT_EQ(
        ada.Post("/v3/pvp_shield/buy/", "leaderboard_guid=ring-6&offer_guid=s-day&request_guid=sh-1")["on_cooldown"],
        false);
    const Json later = ada.Post(upgrade, "new_max_size=20&request_guid=up-2");
    EXPECT_EQ(later["result_type"], "Success") << "not carried out before, it is now";
    EXPECT_EQ(later["new_max_size"], 20);
}

// A row that names another player than the one whom what the server holds shows it of is theirs again: the founder's
// membership of the alliance that her founding's answer names, a spend's id of the player whose shield it bought or
// whose save holds it waiting, a founding's of its founder, and an order of the player whose save granted it; and a
// spend's route another than its answer shows is that one. Each spend is then answered again to its player as what it
// did.
TEST_F(PlayedLater, ARowThatNamesAnotherPlayerOrRouteIsTheOneThatTheServerShows) {
    HoldsTheirHeroes({&bo});
    bo.Post("/v3/register/", "name=Bo");
    const std::string upgrade = "/v3/alliance/" + alliance + "/upgrade/";
    ASSERT_EQ(ada.Post(upgrade, "new_max_size=15&request_guid=up-1")["result_type"], "Success");
    Json record = Json::Parse(RecordHolding({"Brannoch", "Brannoch_2", "Ilyra", "Pim", "Kessa"}));
    record.Set(
        "PendingRequests",
        Json::Object(
            {{"up-1", Json::Object({{"Type", "AllianceUpgradeRequest"},
                                    {"ID", "up-1"},
                                    {"URL", server.Origin() + upgrade},
                                    {"PostData", Json::Object({{"new_max_size", "15"}, {"request_guid", "up-1"}})},
                                    {"Alliance", alliance},
                                    {"MaxSize", 15}})}}));
    record.Set("GrantedOrders", Json::Object({{"tx-1", Json::Object({{"Context", Json::Object()}})}}));
    int status = 0;
    ada.Upload(2, record.Dump(), &status);
    ASSERT_EQ(status, 200);
    const std::string adasGuid = ada.Guid();
    const std::string bosGuid = bo.Guid();
    const auto resent = [&](const std::string& path, const std::string& form, const char* key) {
        return ada.Post(path, form)[key];
    };
    const struct {
        const char* table;
        std::string damage;
        std::function<void()> expect;
    } cases[] = {
        {"alliance_members", "UPDATE alliance_members SET player = ?1 WHERE player = ?2",
         [&] {
             EXPECT_EQ(ada.Get("/v3/activity/refresh/")["alliance"]["alliance_guid"], alliance);
             EXPECT_NE(bo.Get("/v3/activity/refresh/")["alliance"]["alliance_guid"], alliance);
         }},
        {"spend_requests", "UPDATE spend_requests SET player = ?1 WHERE guid = 'sh-1' AND player = ?2",
         [&] {
             EXPECT_EQ(resent("/v3/pvp_shield/buy/", "leaderboard_guid=ring-6&offer_guid=s-day&request_guid=sh-1",
                              "on_cooldown"),
                       false);
         }},
        {"spend_requests", "UPDATE spend_requests SET player = ?1 WHERE guid = 'up-1' AND player = ?2",
         [&] { EXPECT_EQ(resent(upgrade, "new_max_size=15&request_guid=up-1", "result_type"), "Success"); }},
        {"spend_requests", "UPDATE spend_requests SET route = 'alliance/upgrade' WHERE guid = 'sh-1' AND ?1 <> ?2",
         [&] {
             EXPECT_EQ(resent("/v3/pvp_shield/buy/", "leaderboard_guid=ring-6&offer_guid=s-day&request_guid=sh-1",
                              "on_cooldown"),
                       false);
         }},
        {"spend_requests", "UPDATE spend_requests SET route = 'pvp_shield/buy' WHERE guid = 'al-1' AND ?1 <> ?2",
         [&] {
             EXPECT_EQ(resent("/v3/alliance/create/",
                              "alliance_name=Tide%20Wardens&alliance_type=Public&request_guid=al-1", "result_type"),
                       "Success");
         }},
        {"purchase_orders", "UPDATE purchase_orders SET player = ?1 WHERE player = ?2",
         [&] {
             const Json orders = ada.Get("/v3/save/slot_0/0")["orders"];
             ASSERT_EQ(orders.Size(), 1u);
             EXPECT_EQ(orders.At(size_t{0})["transaction_id"], "tx-1");
         }},
        // The founder kept beside the founding tells it Ada's with her member row: Bo is made no admin of it.
        {"spend_requests", "UPDATE spend_requests SET player = ?1 WHERE guid = 'al-1' AND player = ?2",
         [&] {
             EXPECT_EQ(ada.Get("/v3/activity/refresh/")["alliance"]["alliance_guid"], alliance);
             EXPECT_NE(bo.Get("/v3/activity/refresh/")["alliance"]["alliance_guid"], alliance);
             EXPECT_EQ(resent("/v3/alliance/create/",
                              "alliance_name=Tide%20Wardens&alliance_type=Public&request_guid=al-1", "alliance_guid"),
                       alliance);
         }},
        // The buyer kept beside the shield tells it Ada's with her kept answer: neither moves to Bo.
        {"shields", "UPDATE shields SET player = ?1 WHERE player = ?2",
         [&] {
             EXPECT_EQ(resent("/v3/pvp_shield/buy/", "leaderboard_guid=ring-6&offer_guid=s-day&request_guid=sh-1",
                              "on_cooldown"),
                       false);
             EXPECT_EQ(ada.Get("/v3/activity/refresh/")["active_shields"].Size(), 1u);
             EXPECT_EQ(bo.Get("/v3/activity/refresh/")["active_shields"].Size(), 0u);
         }},
        {"shield_buyers", "UPDATE shield_buyers SET player = ?1 WHERE player = ?2",
         [&] {
             EXPECT_EQ(ada.Get("/v3/activity/refresh/")["active_shields"].Size(), 1u);
             EXPECT_EQ(server::Database(file).QueryOne("SELECT player FROM shield_buyers")["player"], adasGuid);
         }},
        {"alliance_founders", "UPDATE alliance_founders SET player = ?1 WHERE player = ?2",
         [&] {
             EXPECT_EQ(ada.Get("/v3/activity/refresh/")["alliance"]["alliance_guid"], alliance);
             EXPECT_EQ(server::Database(file).QueryOne("SELECT player FROM alliance_founders")["player"], adasGuid);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        server.Suspend();
        server::Database(file).Execute(server::SchemaSql{c.damage}, {bosGuid, adasGuid});
        {
            const ExpectWarning warned(
                fmt::format("had damaged rows in its table {}: 1 mended from what it still holds, 0 dropped", c.table));
            server.Resume();
        }
        EXPECT_FALSE(engine::DamagedFiles::Take().empty()) << "the player is told";
        c.expect();
    }
}

// A row that names a run which the server's clock never reached is damage all the same, and is mended as before: a
// shield is of the run that sold its offer as long before its end as the offer lasts, and an entry that no answer
// holds is dropped.
TEST_F(PlayedLater, ARowOfARunThatTheClockNeverReachedIsDamage) {
    server.Suspend();
    {
        server::Database db(file);
        db.Execute("UPDATE shields SET leaderboard = 'ring-60'");
        db.Execute("INSERT INTO event_entries SELECT player, 'fair-60', 5, 0, -1 FROM event_entries LIMIT 1");
    }
    Clock::SetUtcNow(played - TimeSpan::FromDays(10));
    {
        const ExpectWarning warned("had damaged rows in its table");
        server.Resume();
    }
    EXPECT_FALSE(engine::DamagedFiles::Take().empty());
    server.Suspend();
    const auto rows = EveryRow(file);
    ASSERT_EQ(rows.at("shields").size(), 1u);
    EXPECT_EQ(rows.at("shields")[0]["leaderboard"], "ring-6");
    EXPECT_TRUE(std::ranges::none_of(rows.at("event_entries"),
                                     [](const Json& row) { return row["leaderboard"] == Json("fair-60"); }));
}

// Players buying shields of one offer in one second, or one player buying one twice, each keep their own kept answer
// through any number of restarts: a resend of any of their ids is answered as it was the first time, and buys nothing
// more. An offer that cools down is bought once by each, one with no cooldown again.
TEST_F(Rules, ShieldsOfOneOfferBoughtInOneSecondAreEachAnsweredAgainAfterRestarts) {
    const std::filesystem::path file = engine.DataFolder() / "server/server.db";
    const struct {
        const char* play;
        const char* offer;
        // Each purchase: the buyer, by number, and the milliseconds since the one before.
        std::vector<std::pair<int, int>> purchases;
    } cases[] = {
        {"two players 10 ms apart, an offer that cools down", "s-3", {{0, 0}, {1, 10}}},
        {"two players 10 ms apart, an offer with no cooldown", "s-0", {{0, 0}, {1, 10}}},
        {"two players each twice within a second", "s-0", {{0, 0}, {1, 10}, {0, 300}, {1, 10}}},
        {"two players in one millisecond, and the first again on a clock of 16 ms steps",
         "s-0",
         {{0, 0}, {1, 0}, {0, 16}}},
        {"one player twice in one millisecond", "s-0", {{0, 0}, {0, 0}}},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.play);
        ++number;
        PassSeconds(60);
        const std::vector<Device> players = {{server.Origin(), fmt::format("rp1-{}", number)},
                                             {server.Origin(), fmt::format("rp2-{}", number)}};
        std::vector<std::pair<std::string, Json>> answered;  // Each purchase's form and first answer.
        for (const auto& [buyer, after] : c.purchases) {
            PassSeconds(after / 1000.0);
            const std::string form = fmt::format("leaderboard_guid=pvp-1&offer_guid={}&request_guid=rq-{}-{}", c.offer,
                                                 number, answered.size());
            const Json answer = players[buyer].Post("/v3/pvp_shield/buy/", form);
            ASSERT_TRUE(answer["on_cooldown"].IsBool()) << answer.Dump();
            answered.emplace_back(form, answer);
        }
        PassSeconds(1);
        for (int restart = 1; restart <= 2; ++restart) {
            ExpectAStartKeepsEveryRow(server, file, fmt::format("restart {}", restart));
            server.Suspend();
            const std::vector<Json> shields = EveryRow(file).at("shields");
            server.Resume();
            for (size_t index = 0; index < answered.size(); ++index) {
                int status = 0;
                const Json again = players[c.purchases[index].first].Send("POST", "/v3/pvp_shield/buy/",
                                                                          answered[index].first, &status);
                EXPECT_EQ(status, 200) << answered[index].first;
                EXPECT_EQ(again, answered[index].second) << answered[index].first;
            }
            server.Suspend();
            EXPECT_EQ(EveryRow(file).at("shields"), shields) << "no shield bought again";
            server.Resume();
        }
    }
}

// A shield's kept answer whose reply is damaged is rebuilt as a shield's answer alone: the purchase carried out, naming
// the shield that no other answer of the player's names, as it was first sent; where the server cannot tell which
// shield it bought, it names none, and never another route's keys.
TEST_F(Rules, AShieldsDamagedKeptAnswerIsRebuiltAsTheShieldItBought) {
    const std::filesystem::path file = engine.DataFolder() / "server/server.db";
    const auto buy = [&](const char* offer, const char* id) {
        return ada.Post("/v3/pvp_shield/buy/",
                        std::string("leaderboard_guid=pvp-1&offer_guid=") + offer + "&request_guid=" + id);
    };
    // Two offers bought in one millisecond, one of them bought again.
    const Json longOnce = buy("s-0", "sh-1");
    const Json day = buy("s-3", "sh-2");
    PassSeconds(0.3);
    const Json longAgain = buy("s-0", "sh-3");
    ASSERT_EQ(day["on_cooldown"], false);
    const struct {
        const char* id;
        const char* offer;
        Json answer;  // As it is answered again once its reply is rebuilt.
    } cases[] = {
        {"sh-2", "s-3", day},
        {"sh-3", "s-0", longAgain},
        {"sh-1", "s-0", Json::Object({{"on_cooldown", false}})},  // Its shield is the one that sh-3 bought since.
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        server.Suspend();
        server::Database(file).Execute("UPDATE spend_requests SET reply = 'x' WHERE guid = ?", {c.id});
        {
            const ExpectWarning warned(
                "had damaged rows in its table spend_requests: 1 mended from what it still holds");
            server.Resume();
        }
        engine::DamagedFiles::Take();
        EXPECT_EQ(buy(c.offer, c.id), c.answer);
    }
    EXPECT_EQ(buy("s-0", "sh-1"), Json::Object({{"on_cooldown", false}}));
    EXPECT_NE(longOnce, longAgain);
}

// A spend that a save holds as waiting and that never reached the server is no lost answer where another kept answer
// tells what did what it asks: the size that another admin's enlargement bought, the alliance that another device of
// the account founded. A start takes none of them for damage, and each is carried out when it comes: refused, so that
// the game gives its price back, and each size is paid for once.
TEST_F(Rules, ASpendWaitingInASaveThatAnotherAnswerDidIsCarriedOutWhenItComes) {
    ASSERT_TRUE(Files::WriteText(folder.Path() / "server/alliances.json", R"({"alliances": []})"));
    const std::filesystem::path file = engine.DataFolder() / "server/server.db";
    ada.Post("/v3/register/", "name=Ada");
    bo.Post("/v3/register/", "name=Bo");
    const std::string alliance =
        ada.Post("/v3/alliance/create/",
                 "alliance_name=Lanterns&alliance_type=Public&request_guid=f-0")["alliance_guid"]
            .Text();
    ASSERT_EQ(bo.Post("/v3/alliance/" + alliance + "/join/")["result_type"], "Success");
    ASSERT_EQ(ada.Post("/v3/alliance/" + alliance + "/player/" + bo.Guid() + "/promote/")["result_type"], "Success");
    const std::string upgrade = "/v3/alliance/" + alliance + "/upgrade/";
    ASSERT_EQ(bo.Post(upgrade, "new_max_size=15&request_guid=up-b")["result_type"], "Success");
    Json record = Json::Parse(RecordHolding({"Brannoch", "Pim"}));
    record.Set("PendingRequests",
               Json::Object({{"up-a", Waiting("up-a", "AllianceUpgradeRequest", server.Origin() + upgrade,
                                              Json::Object({{"new_max_size", "15"}}),
                                              Json::Object({{"Alliance", alliance}, {"MaxSize", 15}}))},
                             {"f-1", Waiting("f-1", "AllianceCreateRequest", server.Origin() + "/v3/alliance/create/",
                                             Json::Object({{"alliance_name", "Lanterns"}, {"alliance_type", "Public"}}),
                                             Json::Object({{"Name", "Lanterns"}}))}}));
    int status = 0;
    ada.Upload(1, record.Dump(), &status);
    ASSERT_EQ(status, 200);
    ExpectAStartKeepsEveryRow(server, file, "a start");
    const Json enlarged = ada.Post(upgrade, "new_max_size=15&request_guid=up-a");
    EXPECT_EQ(enlarged["result_type"], "FailedError") << enlarged.Dump();
    EXPECT_EQ(enlarged["new_max_size"], 15);
    EXPECT_EQ(
        ada.Post("/v3/alliance/create/", "alliance_name=Lanterns&alliance_type=Public&request_guid=f-1")["result_type"],
        "FailedAlreadyInAlliance");
}

// Players of one alliance doing its things in one millisecond, as a clock of coarse steps has them, and their founder
// gone since, keep every row at a restart: no member's row is taken for the founder's, and each stays where they are.
TEST_F(Rules, AnAlliancesPlayInOneMillisecondKeepsEveryRowAtARestart) {
    const std::filesystem::path file = engine.DataFolder() / "server/server.db";
    // No made-up alliance, whose players would stand in the shipped events, which these tests' server does not run.
    ASSERT_TRUE(Files::WriteText(folder.Path() / "server/alliances.json", R"({"alliances": []})"));
    using Players = std::vector<Device>;
    const auto found = [](const Device& founder, const std::string& name, const char* id) {
        const Json founded = founder.Post("/v3/alliance/create/", "alliance_name=" + PercentEncode(name) +
                                                                      "&alliance_type=Public&request_guid=" + id);
        EXPECT_EQ(founded["result_type"], "Success") << founded.Dump();
        return founded["alliance_guid"].Text();
    };
    const auto ok = [](const Json& reply) { EXPECT_EQ(reply["result_type"], "Success") << reply.Dump(); };
    const struct {
        const char* play;
        std::function<void(const Players&, const std::string& name)> play_out;
    } cases[] = {
        {"a member who joined in the founding's millisecond, the founder gone since",
         [&](const Players& p, const std::string& name) {
             const std::string guid = found(p[0], name, "f-1");
             ok(p[1].Post("/v3/alliance/" + guid + "/join/"));
             PassSeconds(1);
             ok(p[0].Post("/v3/alliance/" + guid + "/player/" + p[1].Guid() + "/promote/"));
             ok(p[0].Post("/v3/alliance/" + guid + "/leave/"));
         }},
        {"two members who joined in the founding's millisecond, the founder gone since",
         [&](const Players& p, const std::string& name) {
             const std::string guid = found(p[0], name, "f-2");
             ok(p[1].Post("/v3/alliance/" + guid + "/join/"));
             ok(p[2].Post("/v3/alliance/" + guid + "/join/"));
             ok(p[0].Post("/v3/alliance/" + guid + "/player/" + p[1].Guid() + "/promote/"));
             ok(p[0].Post("/v3/alliance/" + guid + "/leave/"));
         }},
        {"the founder gone in the founding's millisecond, then founding another",
         [&](const Players& p, const std::string& name) {
             const std::string guid = found(p[0], name, "f-3");
             ok(p[1].Post("/v3/alliance/" + guid + "/join/"));
             ok(p[0].Post("/v3/alliance/" + guid + "/player/" + p[1].Guid() + "/promote/"));
             ok(p[0].Post("/v3/alliance/" + guid + "/leave/"));
             PassSeconds(3601);
             found(p[0], name + " Two", "f-4");
         }},
        {"two players founding in one millisecond, and a third joining one of them",
         [&](const Players& p, const std::string& name) {
             const std::string first = found(p[0], name, "f-5");
             found(p[1], name + " Two", "f-6");
             ok(p[2].Post("/v3/alliance/" + first + "/join/"));
         }},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.play);
        ++number;
        PassSeconds(60);
        const Players players = {{server.Origin(), fmt::format("al1-{}", number)},
                                 {server.Origin(), fmt::format("al2-{}", number)},
                                 {server.Origin(), fmt::format("al3-{}", number)}};
        for (const Device& player : players) {
            player.Post("/v3/register/", fmt::format("name=P{}{}", number, player.id.substr(0, 3)));
        }
        c.play_out(players, fmt::format("Wardens {}", number));
        const auto places = [&] {
            std::vector<Json> where;
            for (const Device& player : players) {
                where.push_back(player.Get("/v3/activity/refresh/")["alliance"]);
            }
            return where;
        };
        const std::vector<Json> before = places();
        for (int restart = 1; restart <= 2; ++restart) {
            ExpectAStartKeepsEveryRow(server, file, fmt::format("restart {}", restart));
            EXPECT_EQ(places(), before);
        }
    }
}

// Losses posted at once, as a client would post them to lift a defender, cost their attacker but lift no defender: a
// result of either side moves the defender only once a battle could have been fought since its offer and the
// attacker's last result. And asking again for opponents sooner than a battle takes offers none.
TEST_F(Rules, LossesPostedAtOnceLiftNoDefenderAndAskingAgainMakesNoNewBattles) {
    const Device cy{server.Origin(), "device-c"};
    const Device dee{server.Origin(), "device-d"};
    HoldsTheirHeroes({&ada, &bo, &cy, &dee});
    const Json rival = bo.Post("/v3/battles/pvp-1/?limit=5")["battles"].At(size_t{0});
    PassSeconds(20);
    bo.Post("/v3/result/", VersusResult(rival, false));
    const Json pumped = Json(bo.Guid());
    const Json before = bo.Rank("pvp-1");
    int posted = 0;
    for (const Device* attacker : {static_cast<const Device*>(&ada), &cy, &dee}) {
        for (int i = 0; i < 15; ++i) {
            const Json offered = attacker->Post("/v3/battles/pvp-1/?limit=5");
            for (const Json& battle : offered["battles"].Items()) {
                if (battle["guid"] == pumped) {
                    const Json lost = attacker->Post("/v3/result/", VersusResult(battle, false));
                    EXPECT_EQ(lost["defender_rating_delta"], 0) << lost.Dump();
                    ++posted;
                }
            }
        }
    }
    EXPECT_EQ(posted, 9) << "three sets of battles at once for each attacker, and no more";
    EXPECT_EQ(bo.Rank("pvp-1"), before) << "no loss at once lifted Bo";
    EXPECT_EQ(bo.Get("/v3/activity/refresh/")["remote_matches"].Size(), 0u);
    EXPECT_LT(ada.Rank("pvp-1")["score"].AsInt(), 1000) << "the losses cost Ada";

    PassSeconds(14);
    EXPECT_EQ(ada.Post("/v3/battles/pvp-1/?limit=5")["battles"].Size(), 0u);
    PassSeconds(1);
    const Json offered = ada.Post("/v3/battles/pvp-1/?limit=5")["battles"];
    ASSERT_EQ(offered.Size(), 4u) << "Bo, Cy, Dee and the rival, once a battle could have been fought";
    PassSeconds(20);
    const Json fought = ada.Post("/v3/result/", VersusResult(offered.At(size_t{2}), false));
    ASSERT_EQ(offered.At(size_t{2})["guid"], pumped);
    EXPECT_GT(fought["defender_rating_delta"].AsInt(), 0) << "a loss once a battle could be fought";
    EXPECT_EQ(bo.Rank("pvp-1")["wins"], before["wins"].AsInt() + 1);
    EXPECT_EQ(bo.Get("/v3/activity/refresh/")["remote_matches"].Size(), 1u);
}

// A shield's cooldown runs its hours from the purchase, as the game counts it, whether the shield is broken meanwhile
// or not; each shield that is up is listed, and each offer still cooling down.
TEST_F(Rules, AShieldsCooldownRunsFromItsPurchaseBrokenOrNot) {
    const auto buy = [&](const char* offer) {
        return ada.Post("/v3/pvp_shield/buy/",
                        std::string("leaderboard_guid=pvp-1&offer_guid=") + offer)["on_cooldown"];
    };
    const auto listed = [&] {
        std::map<std::string, std::pair<std::string, std::string>> shields;
        const Json activity = ada.Get("/v3/activity/refresh/");
        for (const Json& shield : activity["active_shields"].Items()) {
            shields[shield["offer_guid"].Text()] = {shield["expires_at"].Text(), shield["cooldown_until"].Text()};
        }
        return shields;
    };
    const DateTime bought = Clock::UtcNow();
    const auto at = [&](double hours) { return bought.AddMilliseconds(hours * 3'600'000).ToIsoString(); };
    EXPECT_EQ(buy("s-3"), false);
    EXPECT_EQ(listed().at("s-3"), std::pair(at(1), at(3)));
    PassSeconds(600);
    ada.Post("/v3/pvp_shield/break/pvp-1/");
    EXPECT_EQ(listed().at("s-3").second, at(3)) << "a break leaves the cooldown as it runs";
    PassSeconds(3 * 3600 - 601);
    EXPECT_EQ(buy("s-3"), true);
    PassSeconds(2);
    EXPECT_TRUE(listed().empty()) << "the cooldown has run out";
    EXPECT_EQ(buy("s-3"), false) << "three hours after its purchase";

    PassSeconds(3 * 3600);
    EXPECT_EQ(buy("s-0"), false);
    EXPECT_EQ(listed().size(), 1u) << "a shield that is up, though its offer has no cooldown";
    EXPECT_EQ(buy("s-0"), false);
}

// Each offer cools down on its own, as the shield screen sells it: a shield bought while another offer cools down is
// granted, and the player stays shielded to the later of the two ends. A database of one shield for each event keeps
// it as its offer's purchase.
TEST_F(Rules, EachShieldOfferCoolsDownOnItsOwnAndTheProtectionRunsToTheLaterEnd) {
    HoldsTheirHeroes({&ada, &bo});
    const auto buy = [&](const char* offer) {
        return ada.Post("/v3/pvp_shield/buy/",
                        std::string("leaderboard_guid=pvp-1&offer_guid=") + offer)["on_cooldown"];
    };
    const auto listed = [&](const Device& device) {
        std::map<std::string, std::string> cooldowns;
        const Json activity = device.Get("/v3/activity/refresh/");
        for (const Json& shield : activity["active_shields"].Items()) {
            cooldowns[shield["offer_guid"].Text()] = shield["cooldown_until"].Text();
        }
        return cooldowns;
    };
    const std::string adaGuid = ada.Guid();
    const auto adaOffered = [&] {
        const Json offered = bo.Post("/v3/battles/pvp-1/?limit=5");
        for (const Json& battle : offered["battles"].Items()) {
            if (battle["guid"].Text() == adaGuid) {
                return true;
            }
        }
        return false;
    };
    // Ada's team, which others meet, comes with her first result.
    const Json rival = ada.Post("/v3/battles/pvp-1/?limit=5")["battles"].At(size_t{0});
    PassSeconds(20);
    ada.Post("/v3/result/", VersusResult(rival, true));
    ASSERT_TRUE(adaOffered());

    const DateTime bought = Clock::UtcNow();
    const auto at = [&](double hours) { return bought.AddMilliseconds(hours * 3'600'000).ToIsoString(); };
    EXPECT_EQ(buy("s-3"), false) << "a shield of 1 hour, again after 3";
    EXPECT_EQ(buy("s-1"), false) << "another offer, while the first cools down";
    EXPECT_EQ(buy("s-3"), true) << "the first, still cooling down";
    EXPECT_EQ(listed(ada), (std::map<std::string, std::string>{{"s-1", at(1)}, {"s-3", at(3)}}));
    PassSeconds(90 * 60);
    EXPECT_FALSE(adaOffered()) << "the first shield has ended, the second lasts 2 hours";
    EXPECT_EQ(buy("s-1"), false) << "its own cooldown of an hour is over";
    ada.Post("/v3/pvp_shield/break/pvp-1/");
    EXPECT_TRUE(adaOffered()) << "a break ends every shield of the event";
    EXPECT_EQ(listed(ada).size(), 2u) << "their cooldowns run on";

    // One row for each player and event, as the server kept them before.
    const std::string boGuid = bo.Guid();
    server.Suspend();
    {
        server::Database db(engine.DataFolder() / "server/server.db");
        db.Execute("DROP TABLE shields");
        db.Execute(
            "CREATE TABLE shields (player TEXT NOT NULL REFERENCES players, leaderboard TEXT NOT NULL, offer TEXT NOT "
            "NULL, expires_at INTEGER NOT NULL, canceled_at INTEGER, cooldown_until INTEGER NOT NULL, PRIMARY KEY "
            "(player, leaderboard))");
        const int64_t now = Clock::UtcNow().ToUnixMilliseconds();
        db.Execute("INSERT INTO shields VALUES (?, 'pvp-1', 's-3', ?, NULL, ?)",
                   {boGuid, now + 3'600'000, now + 3 * 3'600'000});
        db.Execute("PRAGMA user_version = 1");
    }
    server.Resume();
    EXPECT_EQ(listed(bo).size(), 1u);
    EXPECT_EQ(bo.Post("/v3/pvp_shield/buy/", "leaderboard_guid=pvp-1&offer_guid=s-3")["on_cooldown"], true);
    EXPECT_EQ(bo.Post("/v3/pvp_shield/buy/", "leaderboard_guid=pvp-1&offer_guid=s-1")["on_cooldown"], false);
    EXPECT_EQ(listed(bo).size(), 2u);
}

// A shield keeps the defender's rating from every battle fought while it is up, one offered before it too: the attacker
// gains as ever, and the defender's report tells the loss that the shield kept. A defence won while shielded counts.
TEST_F(Rules, AShieldedDefenderLosesNoRatingToABattleOfferedBeforeTheShield) {
    HoldsTheirHeroes({&ada, &bo});
    const Json rival = ada.Post("/v3/battles/pvp-1/?limit=5")["battles"].At(size_t{0});
    PassSeconds(20);
    const int rating = ada.Post("/v3/result/", VersusResult(rival, true))["attacker_rating"].AsInt();
    const Json offered = bo.Post("/v3/battles/pvp-1/?limit=5")["battles"];
    ASSERT_EQ(offered.Size(), 2u);
    ASSERT_EQ(offered.At(size_t{0})["guid"], ada.Guid());
    ada.Get("/v3/activity/refresh/");  // The first battle's reports are told.
    EXPECT_EQ(ada.Post("/v3/pvp_shield/buy/", "leaderboard_guid=pvp-1&offer_guid=s-1")["on_cooldown"], false);

    PassSeconds(20);
    const Json beaten = bo.Post("/v3/result/", VersusResult(offered.At(size_t{0}), true));
    EXPECT_GE(beaten["attacker_rating_delta"].AsInt(), 1) << "the attacker gains as ever";
    EXPECT_EQ(beaten["defender_rating"], rating);
    EXPECT_EQ(beaten["defender_rating_delta"], 0);
    EXPECT_EQ(ada.Rank("pvp-1")["score"], rating);
    const Json reports = ada.Get("/v3/activity/refresh/")["remote_matches"];
    ASSERT_EQ(reports.Size(), 1u);
    EXPECT_EQ(reports.At(size_t{0})["is_shielded"], true);
    EXPECT_EQ(reports.At(size_t{0})["defender_rating"], rating);
    EXPECT_LT(reports.At(size_t{0})["defender_rating_delta"].AsInt(), 0) << "the loss that the shield kept";

    const Json again = bo.Post("/v3/battles/pvp-1/?limit=5")["battles"];
    ASSERT_EQ(again.Size(), 1u) << "a shielded player is offered to nobody";
    ada.Post("/v3/pvp_shield/break/pvp-1/");
    const Json after = bo.Post("/v3/battles/pvp-1/?limit=5")["battles"];
    ASSERT_EQ(after.At(size_t{0})["guid"], ada.Guid());
    ada.Post("/v3/pvp_shield/buy/", "leaderboard_guid=pvp-1&offer_guid=s-3");
    PassSeconds(20);
    const Json held = bo.Post("/v3/result/", VersusResult(after.At(size_t{0}), false));
    EXPECT_GT(held["defender_rating"].AsInt(), rating) << "a won defence gains, shield or not";
}

// A spend paid in a record that another device of the account has left behind (its upload would be refused) is
// carried out for none: nothing founded, no shield, no prize claimed; the record that goes on from the stored copy, or
// one of an older game that names no line, is served, and an answer kept for an id is given to whichever record sends
// it again.
TEST_F(Rules, CarriesOutNoSpendOfARecordThatAnotherDeviceLeftBehind) {
    const auto record = [](const char* line, const char* from, int fromCounter) {
        return fmt::format(R"({{"SaveLineage": "{}", "SaveLineageFrom": "{}", "SaveLineageFromCounter": {}}})", line,
                           from, fromCounter);
    };
    ASSERT_EQ(ada.Upload(1, record("line-a", "", -1))["saved_save_counter"], 1);
    ASSERT_EQ(ada.Upload(2, record("line-b", "line-a", 1))["saved_save_counter"], 2) << "another device goes on";
    const auto of = [&](const char* line, const char* from, const char* fromCounter) {
        Device device = ada;
        device.headers = {{"X-Halvix-Save-Lineage", line},
                          {"X-Halvix-Save-Lineage-From", from},
                          {"X-Halvix-Save-Lineage-From-Counter", fromCounter}};
        return device;
    };
    const Device behind = of("line-a", "", "-1");
    const auto found = [&](const Device& device, const char* id, int* status) {
        return device.Send("POST", "/v3/alliance/create/",
                           std::string("alliance_name=Ember+Wardens&alliance_type=Public&request_guid=") + id, status);
    };
    const auto shield = [&](const Device& device, const char* offer, const char* id, int* status) {
        return device.Send("POST", "/v3/pvp_shield/buy/",
                           std::string("leaderboard_guid=pvp-1&offer_guid=") + offer + "&request_guid=" + id, status);
    };
    int status = 0;
    EXPECT_EQ(found(behind, "f-1", &status)["remote_login"], true) << "told as a login elsewhere";
    EXPECT_EQ(status, 409);
    shield(behind, "s-1", "s-1", &status);
    EXPECT_EQ(status, 409);
    EXPECT_FALSE(ada.Get("/v3/alliance/player/get/")["alliance_guid"].IsText()) << "nothing founded";
    EXPECT_EQ(ada.Get("/v3/activity/refresh/")["active_shields"].Size(), 0u) << "no shield";

    EXPECT_EQ(found(of("line-b", "line-a", "1"), "f-2", &status)["result_type"], "Success") << "the stored copy's line";
    EXPECT_EQ(shield(of("line-c", "line-b", "2"), "s-1", "s-2", &status)["on_cooldown"], false)
        << "a line from the stored copy, not uploaded yet";
    EXPECT_EQ(shield(ada, "s-0", "s-3", &status)["on_cooldown"], false) << "an older game's, naming no line";
    EXPECT_EQ(found(behind, "f-2", &status)["result_type"], "Success") << "the answer kept for its id";
    EXPECT_EQ(ada.Get("/v3/activity/refresh/")["active_shields"].Size(), 2u);

    // A prize claimed into the record left behind stays the account's to claim.
    ada.Post("/v3/register/", "name=Ada");
    ASSERT_EQ(ada.Post("/v3/mission/ch/m1/completed/", Mission("p-1"))["player_rewards"].Size(), 1u);
    const std::string claim =
        "guids=" +
        PercentEncode(Json::Array({ada.Get("/v3/activity/refresh/")["player_rewards"].At(size_t{0})["guid"]}).Dump());
    EXPECT_EQ(behind.Send("POST", "/v3/reward/claim/", claim, &status)["remote_login"], true);
    EXPECT_EQ(status, 409);
    EXPECT_EQ(ada.Get("/v3/activity/refresh/")["player_rewards"].Size(), 1u) << "not claimed";
    EXPECT_EQ(of("line-b", "line-a", "1").StatusOf("POST", "/v3/reward/claim/", claim), 200);
    EXPECT_EQ(ada.Get("/v3/activity/refresh/")["player_rewards"].Size(), 0u);
}

// A purchase sent again with its id is answered with what it did, whatever was bought or has ended since: a shield
// bought stays bought, one refused as cooling down stays refused; an id is one purchase's alone.
TEST_F(Rules, AShieldPurchaseSentAgainIsAnsweredWithWhatItDid) {
    const auto buy = [&](const Device& device, const char* offer, const char* id, int* status = nullptr) {
        return device.Send("POST", "/v3/pvp_shield/buy/",
                           std::string("leaderboard_guid=pvp-1&offer_guid=") + offer + "&request_guid=" + id,
                           status)["on_cooldown"];
    };
    EXPECT_EQ(buy(ada, "s-3", "r-1"), false);
    EXPECT_EQ(buy(ada, "s-3", "r-2"), true) << "its offer cools down";
    EXPECT_EQ(buy(ada, "s-1", "r-3"), false);
    EXPECT_EQ(buy(ada, "s-3", "r-1"), false) << "sent again, while its own cooldown runs: bought";
    PassSeconds(4 * 3600);
    EXPECT_EQ(buy(ada, "s-3", "r-2"), true) << "sent again once the offer may be bought: refused as it was";
    EXPECT_EQ(ada.Get("/v3/activity/refresh/")["active_shields"].Size(), 0u) << "nothing bought again";
    int status = 0;
    buy(bo, "s-3", "r-1", &status);
    EXPECT_EQ(status, 409) << "another player's id";
    EXPECT_EQ(buy(bo, "s-3", "r-4"), false);
}

// The specs of the player's unclaimed prizes, as every activity reply lists them, with their guids.
std::map<std::string, std::string> UnclaimedPrizes(const Device& device) {
    std::map<std::string, std::string> specs;
    const Json activity = device.Get("/v3/activity/refresh/");
    for (const Json& reward : activity["player_rewards"].Items()) {
        specs.emplace(reward["reward_spec_guid"].AsText(), reward["guid"].AsText());
    }
    return specs;
}

// Two players who do the same things in one millisecond keep every row at a restart: each save holding its own spends
// and wins as waiting (as a game uploads before their answers come), the wins and the prizes that they reached, the
// shields of one offer, and the alliance of one and the other's join.
TEST_F(Rules, TwoPlayersPlayingInOneMillisecondKeepEveryRowAtARestart) {
    ASSERT_TRUE(Files::WriteText(folder.Path() / "server/alliances.json", R"({"alliances": []})"));
    const std::filesystem::path file = engine.DataFolder() / "server/server.db";
    const Device* both[] = {&ada, &bo};
    for (const Device* player : both) {
        player->Post("/v3/register/", "name=" + player->id.substr(7));
    }
    std::vector<std::pair<std::string, Json>> answered;
    for (const Device* player : both) {
        const std::string name = player->id.substr(7);
        Json record = Json::Parse(RecordHolding({"Brannoch", "Pim"}));
        record.Set(
            "PendingRequests",
            Json::Object(
                {{"sh-" + name, Waiting("sh-" + name, "ShieldPurchaseRequest", server.Origin() + "/v3/pvp_shield/buy/",
                                        Json::Object({{"leaderboard_guid", "pvp-1"}, {"offer_guid", "s-3"}}))}}));
        int status = 0;
        player->Upload(1, record.Dump(), &status);
        ASSERT_EQ(status, 200);
    }
    for (const Device* player : both) {
        const std::string name = player->id.substr(7);
        const std::string shield = "leaderboard_guid=pvp-1&offer_guid=s-3&request_guid=sh-" + name;
        answered.emplace_back(shield, player->Post("/v3/pvp_shield/buy/", shield));
        ASSERT_EQ(answered.back().second["on_cooldown"], false);
        EXPECT_EQ(player->StatusOf("POST", "/v3/mission/ch/m1/completed/", Mission("m-" + name)), 200);
    }
    const std::string alliance =
        ada.Post("/v3/alliance/create/",
                 "alliance_name=Lanterns&alliance_type=Public&request_guid=al-ada")["alliance_guid"]
            .Text();
    ASSERT_EQ(bo.Post("/v3/alliance/" + alliance + "/join/")["result_type"], "Success");
    const auto prizes = [&] { return std::pair(UnclaimedPrizes(ada), UnclaimedPrizes(bo)); };
    const auto before = prizes();
    EXPECT_EQ(before.first.size(), 1u);
    for (int restart = 1; restart <= 2; ++restart) {
        ExpectAStartKeepsEveryRow(server, file, fmt::format("restart {}", restart));
        EXPECT_EQ(prizes(), before);
        EXPECT_EQ(ada.Post("/v3/pvp_shield/buy/", answered[0].first), answered[0].second);
        EXPECT_EQ(bo.Post("/v3/pvp_shield/buy/", answered[1].first), answered[1].second);
    }
}

// A rating reaches a prize whichever battle moved it: a won defence grants it to the defender, once, and a later win
// from above it grants nothing more.
TEST_F(Rules, AVersusPrizeIsGrantedOnceWhicheverBattleLiftedTheRatingToIt) {
    HoldsTheirHeroes({&ada, &bo});
    // The rival stands at 1,120 or more, above the starting 1,000: beating it gains Ada 21 to 31 of K = 32.
    const Json rival = ada.Post("/v3/battles/pvp-1/?limit=5")["battles"].At(size_t{0});
    PassSeconds(20);
    const Json won = ada.Post("/v3/result/", VersusResult(rival, true));
    ASSERT_LT(won["attacker_rating"].AsInt(), 1035);
    EXPECT_EQ(won["rewards"].Size(), 0u);
    EXPECT_TRUE(UnclaimedPrizes(ada).empty());

    // Bo, at 1,000, attacks her and loses: her defence gains her about 15, past the prize.
    const Json adas = bo.Post("/v3/battles/pvp-1/?limit=5")["battles"].At(size_t{0});
    ASSERT_EQ(adas["guid"], ada.Guid());
    PassSeconds(20);
    const Json lost = bo.Post("/v3/result/", VersusResult(adas, false));
    ASSERT_GE(lost["defender_rating"].AsInt(), 1035);
    EXPECT_EQ(lost["rewards"].Size(), 0u) << "the defender's prize is not the attacker's";
    EXPECT_TRUE(UnclaimedPrizes(bo).empty());
    const std::map<std::string, std::string> held = UnclaimedPrizes(ada);
    ASSERT_EQ(held.size(), 1u);
    ASSERT_TRUE(held.contains("p-1035"));

    const Json again = ada.Post("/v3/battles/pvp-1/?limit=5")["battles"];
    PassSeconds(20);
    const std::string result = VersusResult(again.At(again.Size() - 1), true);
    const Json higher = ada.Post("/v3/result/", result);
    ASSERT_GT(higher["attacker_rating"].AsInt(), lost["defender_rating"].AsInt());
    ASSERT_EQ(higher["rewards"].Size(), 1u) << "her next result brings the prize that waits";
    EXPECT_EQ(higher["rewards"].At(size_t{0})["guid"], held.at("p-1035"));
    EXPECT_EQ(UnclaimedPrizes(ada), held) << "reached once";
    ada.Post("/v3/reward/claim/", "guids=" + PercentEncode(Json::Array({held.at("p-1035")}).Dump()));
    EXPECT_TRUE(UnclaimedPrizes(ada).empty());
    EXPECT_EQ(ada.Post("/v3/result/", result)["rewards"].Size(), 0u)
        << "sent again, the result is answered as it was taken, with the prizes that it reached";
}

// A versus rival has one rating: the one it is offered at, rated against in its battle, and standing in the event's
// standings, above the rating that players start from; a battle's answer moves it, and the next offer, the next battle
// and the standings take it from there.
TEST_F(Rules, AVersusRivalHasOneRatingOfferedFoughtAndInTheStandings) {
    const Json offer = ada.Post("/v3/battles/pvp-1/?limit=5")["battles"].At(size_t{0});
    const int rating = offer["rating"].AsInt();
    EXPECT_GT(rating, 1000);
    const auto standing = [&] {
        const Json page = ada.Get("/v3/leaderboard/pvp-1/players/offset/0/limit/10");
        for (const Json& line : page["players"].Items()) {
            if (line["guid"] == offer["guid"]) {
                return line["score"];
            }
        }
        return Json();
    };
    EXPECT_EQ(standing(), rating);
    PassSeconds(20);
    const Json won = ada.Post("/v3/result/", VersusResult(offer, true));
    // The Elo step of a winner at 1,000 over the rival's rating.
    const double a = std::pow(10.0, 1000.0 / 400);
    const double b = std::pow(10.0, rating / 400.0);
    EXPECT_EQ(won["attacker_rating_delta"], static_cast<int>(std::lround(32 * (1 - a / (a + b)))));
    const int beaten = won["defender_rating"].AsInt();
    EXPECT_EQ(beaten, rating - won["attacker_rating_delta"].AsInt()) << "the rival loses the winner's step";
    EXPECT_EQ(standing(), beaten) << "the standings say what the answer said";
    // A retreat from the next offer of the rival, and the standing is the retreat's answer again.
    PassSeconds(20);
    const Json again = ada.Post("/v3/battles/pvp-1/?limit=5")["battles"].At(size_t{0});
    ASSERT_EQ(again["guid"], offer["guid"]);
    EXPECT_EQ(again["rating"], beaten) << "offered at the rating that the answer gave";
    PassSeconds(20);
    const Json retreat = ada.Post("/v3/result/", VersusResult(again, false));
    const double c = std::pow(10.0, won["attacker_rating"].AsInt() / 400.0);
    const double d = std::pow(10.0, beaten / 400.0);
    EXPECT_EQ(retreat["attacker_rating_delta"], -static_cast<int>(std::lround(32 * c / (c + d))))
        << "charged against the rating that the answer gave";
    EXPECT_EQ(retreat["defender_rating"], beaten + retreat["defender_rating_delta"].AsInt());
    EXPECT_EQ(standing(), retreat["defender_rating"]);
    EXPECT_EQ(bo.Rank("pvp-1"), Json()) << "Bo has not entered";
    bo.Post("/v3/leaderboard/pvp-1/join/");
    EXPECT_EQ(bo.Rank("pvp-1")["score"], 1000) << "a player who joins stands at the starting rating";
}

// A win's reported boosts lift its rating as far as the game's content lets them and no further: Herald's Favour adds
// its 5% for each stack up to its largest of three, whatever the slots, and nothing else adds to it; a loss loses no
// more for it, and a result sent again is answered with the same change.
TEST_F(Rules, AWinsEventPointsBoostsLiftItsGainAsFarAsTheContentAllows) {
    const auto boosts = [](std::vector<std::pair<std::string, int>> list) {
        Json sent = Json::Array();
        for (const auto& [id, stack] : list) {
            sent.Add(Json::Object({{"id", id}, {"stack_size", stack}}));
        }
        return "&boosts=" + PercentEncode(sent.Dump());
    };
    struct Case {
        const char* what;
        bool won;
        std::vector<std::pair<std::string, int>> boosts;
        float modifier;
    };
    const std::vector<Case> cases = {
        {"without a boost", true, {}, 0},
        {"one stack", true, {{"HeraldsFavour", 1}}, 0.05f},
        {"the largest stack", true, {{"HeraldsFavour", 3}}, 0.15f},
        {"a stack above the largest", true, {{"HeraldsFavour", 7}}, 0.15f},
        {"two slots past the largest together", true, {{"HeraldsFavour", 2}, {"HeraldsFavour", 2}}, 0.15f},
        {"an unknown boost", true, {{"NotABoost", 3}}, 0},
        {"a boost of another kind", true, {{"DawnDraught", 3}, {"HeraldsFavour", 1}}, 0.05f},
        {"a loss", false, {{"HeraldsFavour", 3}}, 0},
    };
    int index = 0;
    for (const Case& test : cases) {
        const Device player{server.Origin(), fmt::format("boosted-{}", index++)};
        const Json rival = player.Post("/v3/battles/pvp-1/?limit=5")["battles"].At(size_t{0});
        const float winner = test.won ? 1000.0f : rival["rating"].AsFloat();
        const float loser = test.won ? rival["rating"].AsFloat() : 1000.0f;
        const float a = std::pow(10.0f, winner / 400);
        const float b = std::pow(10.0f, loser / 400);
        const float step = 32 * (1 - a / (a + b)) * (test.won ? 1 + test.modifier : -1);
        PassSeconds(20);
        const std::string result = VersusResult(rival, test.won) + boosts(test.boosts);
        const Json reply = player.Post("/v3/result/", result);
        EXPECT_EQ(reply["attacker_rating_delta"], static_cast<int>(std::lround(step))) << test.what;
        EXPECT_EQ(reply["attacker_rating"], 1000 + reply["attacker_rating_delta"].AsInt()) << test.what;
        EXPECT_EQ(player.Rank("pvp-1")["score"], reply["attacker_rating"]) << test.what << ": the standings keep it";
        EXPECT_EQ(player.Post("/v3/result/", result)["attacker_rating_delta"], reply["attacker_rating_delta"])
            << test.what << ": sent again";
    }

    const Json rival = ada.Post("/v3/battles/pvp-1/?limit=5")["battles"].At(size_t{0});
    PassSeconds(20);
    for (const char* malformed : {"{}", "[3]", R"([{"id": "HeraldsFavour", "stack_size": -1}])", "[{\"id\""}) {
        EXPECT_EQ(
            ada.StatusOf("POST", "/v3/result/", VersusResult(rival, true) + "&boosts=" + PercentEncode(malformed)), 400)
            << malformed;
    }
    EXPECT_EQ(ada.Rank("pvp-1"), Json()) << "a refused result counts nothing";
}

// A result is taken only for a battle that the server offered, against the opponent that it named, and a win only once
// a battle could have been fought since the offer and since the player's last result; and only with a team that the
// game can field.
TEST_F(Rules, TakesAVersusResultOnlyForABattleItOfferedAndATeamTheGameCanField) {
    HoldsTheirHeroes({&ada, &bo});
    const Json rival = bo.Post("/v3/battles/pvp-1/?limit=5")["battles"].At(size_t{0});
    EXPECT_EQ(bo.Post("/v3/result/", VersusResult(rival, false))["attacker_won"], false)
        << "a loss, even at once, is taken; and Bo's team is kept";
    const Json offered = ada.Post("/v3/battles/pvp-1/?limit=5")["battles"];
    ASSERT_EQ(offered.Size(), 2u) << "Bo, who has a team now, and the rival";
    const Json& bos = offered.At(size_t{0});
    ASSERT_EQ(bos["guid"], bo.Guid());
    const Json bosRating = bo.Rank("pvp-1")["score"];

    // As a forger would: asks for opponents again and again, and reports a win over each one without a fight.
    size_t given = 0;
    for (int i = 0; i < 80; ++i) {
        const Json again = ada.Post("/v3/battles/pvp-1/?limit=5");
        given += again["battles"].Size();
        for (const Json& battle : again["battles"].Items()) {
            ASSERT_EQ(ada.StatusOf("POST", "/v3/result/", VersusResult(battle, true)), 400);
        }
    }
    EXPECT_EQ(given, 4u) << "two sets more at once, then none";
    Json named = bos;
    named.Set("guid", offered.At(size_t{1})["guid"]);
    const struct {
        const char* why;
        std::string form;
        double fightSeconds;
    } refused[] = {
        {"a win at once, with no battle fought", VersusResult(bos, true), 0},
        {"against another opponent than the offer named", VersusResult(named, true), 20},
        {"a hero the game does not have", VersusResult(bos, true, R"([{"id": "Nobody", "lvl": 1}])"), 0},
        {"a level past the hero's highest", VersusResult(bos, true, R"([{"id": "Brannoch", "lvl": 2147483647}])"), 0},
        {"more abilities than the hero has",
         VersusResult(bos, true, R"([{"id": "Brannoch", "abil_lvls": [1, 1, 1, 1, 1, 1]}])"), 0},
        {"a level that is no whole number", VersusResult(bos, true, R"([{"id": "Brannoch", "lvl": 1e308}])"), 0},
        {"four heroes",
         VersusResult(bos, true, R"([{"id": "Brannoch"}, {"id": "Brannoch"}, {"id": "Brannoch"}, {"id": "Brannoch"}])"),
         0},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.why);
        PassSeconds(c.fightSeconds);
        EXPECT_EQ(ada.StatusOf("POST", "/v3/result/", c.form), 400);
    }
    EXPECT_EQ(bo.Rank("pvp-1")["score"], bosRating) << "no refused result moved a rating";
    EXPECT_EQ(bo.Get("/v3/activity/refresh/")["remote_matches"].Size(), 0u) << "nor told Bo of an attack";

    const Json won = ada.Post("/v3/result/", VersusResult(bos, true, R"([{"id": "Brannoch", "lvl": 2}])"));
    EXPECT_GE(won["attacker_rating_delta"].AsInt(), 1);
    EXPECT_EQ(ada.StatusOf("POST", "/v3/result/", VersusResult(offered.At(size_t{1}), true)), 400)
        << "a second win straight after the first";
    PassSeconds(20);
    const std::string_view withMore = R"([{"id": "Brannoch", "lvl": 4, "eff_lvl": 4, "abil_lvls": [2, 1],
                                           "health": 1e308}])";
    EXPECT_EQ(ada.Post("/v3/result/", VersusResult(offered.At(size_t{1}), true, withMore))["attacker_won"], true)
        << "the next battle of the offer, fought in its turn";
    const Json served = bo.Post("/v3/battles/pvp-1/?limit=5")["battles"].At(size_t{0})["enemy_data"];
    EXPECT_EQ(served, ServedTeam(4)) << "Ada's last team, with only what the game's records hold";
}

// The device's clock turned back after an offer: the battle fought since counts, and the next waits for its own length.
TEST_F(Rules, AVersusBattleFoughtAfterTheClockWasTurnedBackCounts) {
    HoldsTheirHeroes({&ada, &bo});
    const Json rival = bo.Post("/v3/battles/pvp-1/?limit=5")["battles"].At(size_t{0});
    bo.Post("/v3/result/", VersusResult(rival, false));
    const Json offered = ada.Post("/v3/battles/pvp-1/?limit=5")["battles"];
    ASSERT_EQ(offered.Size(), 2u);
    PassSeconds(-3600);
    EXPECT_EQ(ada.Post("/v3/result/", VersusResult(offered.At(size_t{0}), true))["attacker_won"], true)
        << "offered before the clock was turned back";
    EXPECT_EQ(ada.StatusOf("POST", "/v3/result/", VersusResult(offered.At(size_t{1}), true)), 400)
        << "a second win straight after the first";
    PassSeconds(20);
    EXPECT_EQ(ada.Post("/v3/result/", VersusResult(offered.At(size_t{1}), true))["attacker_won"], true);
}

// A battle that the attacker's game was closed in is reported as lost when the game starts again: with the team that
// fought, or, from a game that kept none, with no team. Either is counted once, and the defender wins it; a loss with
// no team leaves the attacker's defence as it stood, and a win must still name its team.
TEST_F(Rules, CountsABattleCutShortAsALossOnceWithOrWithoutItsTeam) {
    HoldsTheirHeroes({&ada, &bo});
    const Json rival = bo.Post("/v3/battles/pvp-1/?limit=5")["battles"].At(size_t{0});
    bo.Post("/v3/result/", VersusResult(rival, false));
    const Json bosStart = bo.Rank("pvp-1");
    ASSERT_EQ(bosStart["wins"], 0);
    const std::string bosGuid = bo.Guid();
    // Bo's battle, fought for as long as a battle takes.
    const auto bosBattle = [&] {
        const Json offered = ada.Post("/v3/battles/pvp-1/?limit=5")["battles"];
        PassSeconds(20);
        for (const Json& battle : offered.Items()) {
            if (battle["guid"] == Json(bosGuid)) {
                return battle;
            }
        }
        ADD_FAILURE() << "Bo is offered: " << offered.Dump();
        return Json();
    };

    const Json withTeam = bosBattle();
    const Json first = ada.Post("/v3/result/", VersusResult(withTeam, false));
    ASSERT_EQ(first["attacker_won"], false) << first.Dump();
    EXPECT_EQ(ada.Post("/v3/result/", VersusResult(withTeam, false)), first) << "sent again after another start";
    EXPECT_EQ(bo.Rank("pvp-1")["wins"], 1);
    EXPECT_EQ(bo.Rank("pvp-1")["score"], bosStart["score"].AsInt() + first["defender_rating_delta"].AsInt());
    EXPECT_GT(first["defender_rating_delta"].AsInt(), 0);

    const Json withNone = bosBattle();
    const Json second = ada.Post("/v3/result/", VersusResult(withNone, false, "[]"));
    ASSERT_EQ(second["attacker_won"], false) << second.Dump();
    EXPECT_EQ(ada.Post("/v3/result/", VersusResult(withNone, false, "[]")), second);
    EXPECT_EQ(bo.Rank("pvp-1")["wins"], 2);
    EXPECT_EQ(ada.Rank("pvp-1")["score"], second["attacker_rating"]);
    EXPECT_EQ(bo.Get("/v3/activity/refresh/")["remote_matches"].Size(), 2u) << "Bo hears of each attack once";
    EXPECT_EQ(bo.Post("/v3/battles/pvp-1/?limit=5")["battles"].At(size_t{0})["enemy_data"], ServedTeam(4))
        << "Ada defends with the team she fought with";

    const Json won = bosBattle();
    PassSeconds(20);
    EXPECT_EQ(ada.StatusOf("POST", "/v3/result/", VersusResult(won, true, "[]")), 400) << "a win names its team";
}

// The server takes the alliance names that the create field does: 3 to 20 UTF-16 units, not only spaces.
TEST_F(Rules, TakesAnAllianceNameByTheCreateFieldsLength) {
    for (const std::string& name : {std::string("   "), std::string("ab"), std::string(21, 'x')}) {
        EXPECT_EQ(bo.Post("/v3/alliance/create/",
                          "alliance_name=" + PercentEncode(name) + "&alliance_type=Public")["result_type"],
                  "FailedNameFilter")
            << name;
    }
    EXPECT_EQ(bo.Post("/v3/alliance/create/", "alliance_name=" + PercentEncode("\U0001F525\U0001F30A") +
                                                  "&alliance_type=Public")["result_type"],
              "Success")
        << "two emoji are four units";
}

// Names compare ignoring the case of every letter, accented ones too, but not their accents; a search lists them in
// dictionary order.
TEST_F(Rules, FindsAndRefusesAllianceNamesWhateverTheCaseOfTheirLetters) {
    ASSERT_EQ(ada.Post("/v3/alliance/create/",
                       "alliance_name=" + PercentEncode("Étoile Ardente") + "&alliance_type=Public")["result_type"],
              "Success");
    const auto found = [this](const std::string& query) {
        const Json reply =
            bo.Get("/v3/alliance/search/?q=" + PercentEncode(query) + "&ExcludeFull=False&ExcludePrivate=False");
        std::vector<std::string> names;
        for (const Json& result : reply["results"].Items()) {
            names.push_back(result["alliance_name"].Text());
        }
        return names;
    };
    for (const char* query : {"Étoile", "étoile", "ÉTOILE", "ÉTOILE ARDENTE"}) {
        EXPECT_EQ(found(query), std::vector<std::string>{"Étoile Ardente"}) << query;
    }
    EXPECT_EQ(found("etoile"), std::vector<std::string>{});
    EXPECT_EQ(found(""), (std::vector<std::string>{"Ember Vanguard", "Étoile Ardente", "Thornwatch", "Tidecallers"}));
    for (const char* taken : {"ÉTOILE ARDENTE", "étoile ardente"}) {
        EXPECT_EQ(bo.Post("/v3/alliance/create/",
                          "alliance_name=" + PercentEncode(taken) + "&alliance_type=Public")["result_type"],
                  "FailedNameTaken")
            << taken;
    }
    EXPECT_EQ(bo.Post("/v3/alliance/create/",
                      "alliance_name=" + PercentEncode("Etoile Ardente") + "&alliance_type=Public")["result_type"],
              "Success");
}

// A founding and an enlargement carry an id of their own: the server answers an id sent again with what its request
// did, whatever has happened since, and carries out each id once; another admin's enlargement, or a size reached, is
// refused to the request that did not make it.
TEST_F(Rules, AnswersASpendSentAgainWithWhatThatRequestDid) {
    const auto found = [&](const Device& device, const std::string& id) {
        return device.Post("/v3/alliance/create/",
                           "alliance_name=Ember+Wardens&alliance_type=Public&request_guid=" + id);
    };
    const Json founded = found(ada, "found-1");
    ASSERT_EQ(founded["result_type"], "Success");
    const std::string guid = founded["alliance_guid"].Text();
    EXPECT_EQ(found(ada, "found-1"), founded) << "sent again: the founding that it made";
    EXPECT_EQ(found(ada, "found-2")["result_type"], "FailedAlreadyInAlliance") << "a second founding";

    ASSERT_EQ(bo.Post("/v3/alliance/" + guid + "/join/")["result_type"], "Success");
    const std::string boGuid = bo.Guid();
    ASSERT_EQ(ada.Post("/v3/alliance/" + guid + "/player/" + boGuid + "/promote/")["result_type"], "Success");
    const auto enlarge = [&](const Device& device, int size, const std::string& id) {
        const Json reply =
            device.Post("/v3/alliance/" + guid + "/upgrade/", fmt::format("new_max_size={}&request_guid={}", size, id));
        return fmt::format("{} {}", reply["result_type"].AsText(), reply["new_max_size"].Dump());
    };
    EXPECT_EQ(enlarge(ada, 15, "up-ada"), "Success 15");
    EXPECT_EQ(enlarge(bo, 15, "up-bo"), "FailedError 15") << "the step that Ada bought";
    EXPECT_EQ(enlarge(bo, 20, "up-bo-2"), "Success 20");
    EXPECT_EQ(enlarge(ada, 15, "up-ada"), "Success 15") << "sent again after Bo's enlargement: what it did";
    EXPECT_EQ(enlarge(bo, 15, "up-bo"), "FailedError 15");
    EXPECT_EQ(ada.Get("/v3/alliance/player/get/")["alliance_max_size"], 20) << "each id carried out once";

    int status = 0;
    bo.Send("POST", "/v3/alliance/" + guid + "/upgrade/", "new_max_size=25&request_guid=up-ada", &status);
    EXPECT_EQ(status, 409) << "another player's id";
    ada.Send("POST", "/v3/alliance/" + guid + "/upgrade/", "new_max_size=25&request_guid=found-1", &status);
    EXPECT_EQ(status, 409) << "another spend's id";
    ada.Send("POST", "/v3/alliance/" + guid + "/upgrade/", "new_max_size=25&request_guid=", &status);
    EXPECT_EQ(status, 400);
    EXPECT_EQ(ada.Get("/v3/alliance/player/get/")["alliance_max_size"], 20) << "a refused id changes nothing";
    EXPECT_EQ(ada.Post("/v3/alliance/" + guid + "/upgrade/", "new_max_size=25")["result_type"], "Success")
        << "a request of an older game, with no id";
}

TEST_F(Rules, LetsOnlyAdminsRunAnAlliance) {
    HoldsTheirHeroes({&ada, &bo});
    bo.Post("/v3/register/", "name=Bo");
    const Json created = ada.Post("/v3/alliance/create/", "alliance_name=Ember+Wardens&alliance_type=Private");
    ASSERT_EQ(created["result_type"], "Success");
    const std::string guid = created["alliance_guid"].Text();
    EXPECT_EQ(bo.Post("/v3/alliance/create/", "alliance_name=ember+wardens&alliance_type=Public")["result_type"],
              "FailedNameTaken");

    EXPECT_EQ(bo.Post("/v3/alliance/" + guid + "/join/")["result_type"], "Success");
    EXPECT_EQ(bo.Get("/v3/alliance/player/get/")["alliance_applicants"].Size(), 1u) << "a private one takes applicants";
    const std::string boGuid = bo.Guid();
    const std::string adaGuid = ada.Guid();
    EXPECT_EQ(bo.Post("/v3/alliance/" + guid + "/player/" + adaGuid + "/kick/")["result_type"],
              "FailedPermissionDenied");
    EXPECT_EQ(bo.Post("/v3/team_up/request/")["error"], "error") << "an applicant cannot ask";
    EXPECT_EQ(ada.Post("/v3/alliance/" + guid + "/player/" + boGuid + "/approve/", "approved=True")["result_type"],
              "Success");
    EXPECT_EQ(ada.Post("/v3/alliance/" + guid + "/leave/")["result_type"], "FailedNoAdmins");

    const Json asked = bo.Post("/v3/team_up/request/");
    EXPECT_EQ(asked["error"], "none");
    ASSERT_EQ(asked["team_up_requests"].Size(), 1u);
    EXPECT_LT(std::abs(asked["team_up_requests"].At(size_t{0})["created_at"].AsInt64() -
                       Clock::UtcNow().ToUnixMicroseconds()),
              60'000'000)
        << "its time in microseconds, as the game reads it";
    // Both answers say when the player may ask again, 8 hours on, so that the game offers no request before then.
    const int64_t eightHours = int64_t{8} * 3600 * 1'000'000;
    EXPECT_EQ(asked["next_request_at"].AsInt64(),
              asked["team_up_requests"].At(size_t{0})["created_at"].AsInt64() + eightHours);
    const Json again = bo.Post("/v3/team_up/request/");
    EXPECT_EQ(again["error"], "too_many_requests");
    EXPECT_EQ(again["next_request_at"], asked["next_request_at"]);
    // The game's tuning lets a request receive five team-ups, and a donation gives one for each hero chosen. A hero is
    // lent to a request once, as the donor's game keeps it on patrol: a donation with one lent already gives nothing.
    const auto gift = [&](const std::vector<const char*>& heroes) {
        std::string list;
        for (const char* hero : heroes) {
            list += fmt::format(R"({}{{"character": "{}", "ability_index": 0}})", list.empty() ? "" : ",", hero);
        }
        return ada.Post("/v3/team_up/send/",
                        "gift_for_guid=" + boGuid + "&team_up_data=" + PercentEncode("[" + list + "]"));
    };
    const struct {
        const char* why;
        std::vector<const char*> heroes;
        const char* error;
        int remaining;
        int given;
    } donations[] = {
        {"two heroes at once", {"Pim", "Ilyra"}, "none", 3, 2},
        {"the same donor again", {"Kessa"}, "none", 2, 3},
        {"more than the request has room for", {"Brannoch", "Brannoch_2", "Pim"}, "too_many_donations", 2, 3},
        {"a hero lent to it already", {"Brannoch", "Ilyra"}, "already_lent", 2, 3},
        {"the last two places", {"Brannoch", "Brannoch_2"}, "none", 0, 5},
        {"a full request", {"Pim"}, "request_already_satisfied", 0, 5},
    };
    for (const auto& c : donations) {
        SCOPED_TRACE(c.why);
        const Json answer = gift(c.heroes);
        EXPECT_EQ(answer["error"], c.error);
        EXPECT_EQ(answer["remaining_slots"], c.remaining);
        if (answer["error"] == "already_lent") {
            EXPECT_EQ(answer["lent_already"], Json::Array({"Ilyra"})) << "the heroes that stay on patrol for it";
        }
        const Json& requests = answer["team_up_requests"];
        if (c.given < 5) {
            ASSERT_EQ(requests.Size(), 1u);
            EXPECT_EQ(requests.At(size_t{0})["donation_count"], c.given);
        } else {
            EXPECT_EQ(requests.Size(), 0u) << "a full request is no longer open";
        }
    }
    EXPECT_EQ(ada.StatusOf("POST", "/v3/team_up/send/", "gift_for_guid=" + boGuid + "&team_up_data=%5B%5D"), 400);
    EXPECT_EQ(ada.StatusOf("POST", "/v3/team_up/send/",
                           "gift_for_guid=" + boGuid +
                               "&team_up_data=" + PercentEncode(R"([{"character": "Pim"}, {"character": "Pim"}])")),
              400)
        << "one hero twice in a donation";
    // A gift comes with each activity until the game says that it has taken it, and only the recipient can say so.
    const auto gifts = [&] { return bo.Get("/v3/activity/refresh/")["team_up_gifts"]; };
    const auto taken = [&](const Device& device, const Json& list, size_t first, size_t count) {
        Json guids = Json::Array();
        for (size_t i = first; i < first + count; ++i) {
            guids.Add(list.At(i)["guid"]);
        }
        return device.Post("/v3/team_up/received/", "guids=" + PercentEncode(guids.Dump()));
    };
    const Json five = gifts();
    ASSERT_EQ(five.Size(), 5u);
    EXPECT_EQ(gifts(), five);
    EXPECT_EQ(taken(bo, five, 0, 3)["success"], true);
    EXPECT_EQ(taken(ada, five, 3, 2)["success"], true);
    EXPECT_EQ(gifts().Size(), 2u);
    EXPECT_EQ(bo.StatusOf("POST", "/v3/team_up/received/", "guids=%7B%7D"), 400);
    taken(bo, five, 3, 2);
    EXPECT_EQ(gifts().Size(), 0u);

    const Json profile = ada.Get("/v3/remote_player_data/" + boGuid + "/");
    EXPECT_EQ(profile["player_name"], "Bo");
    EXPECT_EQ(profile["alliance_guid"], guid);
    EXPECT_EQ(profile["alliance_role"], "Member");

    EXPECT_EQ(ada.Post("/v3/alliance/" + guid + "/player/" + boGuid + "/promote/")["result_type"], "Success");
    EXPECT_EQ(ada.Post("/v3/alliance/" + guid + "/leave/")["result_type"], "Success");
    EXPECT_EQ(bo.Get("/v3/alliance/player/get/")["alliance_members"].Size(), 1u);
    EXPECT_EQ(bo.Post("/v3/alliance/" + guid + "/leave/")["result_type"], "Success");
    EXPECT_EQ(ada.StatusOf("GET", "/v3/alliance/" + guid + "/info/"), 404) << "gone with its last player";
}

// Each member's last play is their game's latest activity, or their joining when that is later; a damaged time is
// dropped on the next start, and the member then stands at their joining again.
TEST_F(Rules, AnAlliancesMembersLastPlayedIsTheirLatestActivity) {
    const std::string guid =
        ada.Post("/v3/alliance/create/", "alliance_name=Ember+Wardens&alliance_type=Public")["alliance_guid"].Text();
    const std::string joined = Clock::UtcNow().ToIsoString();
    ASSERT_EQ(bo.Post("/v3/alliance/" + guid + "/join/")["result_type"], "Success");
    const auto lastPlayed = [&](const Device& asker, const std::string& name) {
        const Json alliance = asker.Get("/v3/alliance/player/get/");
        for (const Json& member : alliance["alliance_members"].Items()) {
            if (member["name"].Text() == name) {
                return member["last_played"].Text();
            }
        }
        return std::string("not a member");
    };
    bo.Post("/v3/register/", "name=Bo");
    EXPECT_EQ(lastPlayed(ada, "Bo"), joined) << "played before joining";

    PassSeconds(2 * 86400.0);
    const std::string played = Clock::UtcNow().ToIsoString();
    bo.Get("/v3/activity/onloading/");
    PassSeconds(3600);
    EXPECT_EQ(lastPlayed(ada, "Bo"), played);
    bo.Get("/v3/alliance/" + guid + "/info/");
    EXPECT_EQ(lastPlayed(ada, "Bo"), played) << "only the activity is a play";

    server.Suspend();
    {
        server::Database db(engine.DataFolder() / "server/server.db");
        db.Execute("UPDATE player_plays SET last_played = 'x'");
    }
    const ExpectWarning warned("player_plays");
    const server::LocalServer again({.dataFolder = engine.DataFolder() / "server",
                                     .contentRoot = Folders::ShippedData(),
                                     .serverFiles = folder.Path(),
                                     .utcNow = Clock::UtcNow});
    EXPECT_EQ(lastPlayed(Device{again.Origin(), "device-a"}, "Bo"), joined);
}

// A team-up is checked when it is given: the recipient's game reads every gift of a reply together, so one that it
// could not read would cost the honest members' gifts with it, and it can lend only a hero that the game holds.
TEST_F(Rules, RefusesATeamUpThatTheRecipientsGameCouldNotRead) {
    HoldsTheirHeroes({&ada, &bo});
    bo.Post("/v3/register/", "name=Bo");
    const std::string guid =
        ada.Post("/v3/alliance/create/", "alliance_name=Ember+Wardens&alliance_type=Public")["alliance_guid"].Text();
    ASSERT_EQ(bo.Post("/v3/alliance/" + guid + "/join/")["result_type"], "Success");
    ASSERT_EQ(bo.Post("/v3/team_up/request/")["error"], "none");
    const std::string boGuid = bo.Guid();
    const auto give = [&](const std::string& teamUp) {
        return ada.StatusOf("POST", "/v3/team_up/send/",
                            "gift_for_guid=" + boGuid + "&team_up_data=" + PercentEncode("[" + teamUp + "]"));
    };
    for (const char* forged :
         {R"({"character": "Ilyra", "is_champion": "yes"})", R"({"character": "Ilyra", "is_ascended": 1})",
          R"({"character": "Ilyra", "ability_index": "0"})", R"({"character": "Ilyra", "ability_level": 1.5})",
          R"({"character": "Ilyra", "character_effective_level": 4294967296})", R"({"character": 7})",
          R"({"ability_index": 0})", R"({"character": "Ilyra"}, {"character": "Ilyra", "is_champion": "yes"})",
          R"({"character": "NoSuchHero", "ability_index": 0})", R"({"character": "ilyra"})",
          R"({"character": "../levels/rare"})", R"({"character": "Ilyra"}, {"character": "NoSuchHero"})",
          // Levels that play gives no hero of the game: Ilyra has three abilities and 71 effective levels.
          R"({"character": "Ilyra", "character_effective_level": 72})",
          R"({"character": "Ilyra", "character_effective_level": 2147483647})",
          R"({"character": "Ilyra", "character_effective_level": -1})",
          R"({"character": "Ilyra", "ability_level": 21})", R"({"character": "Ilyra", "ability_level": -1})",
          R"({"character": "Ilyra", "ability_index": 3})", R"({"character": "Ilyra", "ability_index": -1})"}) {
        SCOPED_TRACE(forged);
        EXPECT_EQ(give(forged), 400);
    }
    EXPECT_EQ(bo.Get("/v3/activity/refresh/")["team_up_gifts"].Size(), 0u) << "a refused donation gives nothing";
    EXPECT_EQ(give(R"({"character": "Kessa", "ability_index": 0, "ability_level": 3, "character_effective_level": 20,
                       "is_champion": false, "is_ascended": false})"),
              200);
    EXPECT_EQ(
        give(R"({"character": "Ilyra", "ability_index": 2, "ability_level": 20, "character_effective_level": 71})"),
        200)
        << "the highest that play gives";
    EXPECT_EQ(give(R"({"character": "Pim"})"), 200) << "what is left out reads as the game's default";
    EXPECT_EQ(give(R"({"character": "Brannoch_2", "is_ascended": true})"), 200) << "an ascended hero is one too";
    EXPECT_EQ(bo.Get("/v3/activity/refresh/")["team_up_gifts"].Size(), 4u);

    // A gift that a server of before took with a hero that the game does not hold is dropped, and the others come.
    server::Database(engine.DataFolder() / "server/server.db")
        .Execute("INSERT INTO team_up_gifts (guid, recipient, gift) VALUES ('kept', ?, ?)",
                 {boGuid, R"({"guid": "kept", "team_up_data": {"character": "NoSuchHero"}})"});
    const Json gifts = bo.Get("/v3/activity/refresh/")["team_up_gifts"];
    ASSERT_EQ(gifts.Size(), 4u);
    for (const Json& gift : gifts.Items()) {
        EXPECT_NE(gift["guid"], "kept");
    }
}

// The team-ups' request every 8 hours is the player's, not their membership's: leaving and joining again asks no
// sooner. A player who left waits an hour before joining an alliance, and one whom an admin removed an hour before
// joining that one again, as the game's join refusals tell them.
TEST_F(Rules, LeavingAndJoiningAgainEscapesNoTeamUpLimitAndAJoinWaits) {
    bo.Post("/v3/register/", "name=Bo");
    const std::string guid =
        ada.Post("/v3/alliance/create/", "alliance_name=Ember+Wardens&alliance_type=Public")["alliance_guid"].Text();
    const std::string join = "/v3/alliance/" + guid + "/join/";
    ASSERT_EQ(bo.Post(join)["result_type"], "Success");
    ASSERT_EQ(bo.Post("/v3/team_up/request/")["error"], "none");
    ASSERT_EQ(bo.Post("/v3/alliance/" + guid + "/leave/")["result_type"], "Success");
    EXPECT_EQ(bo.Post(join)["result_type"], "FailedCooldown") << "straight after leaving";
    PassSeconds(3600);
    ASSERT_EQ(bo.Post(join)["result_type"], "Success") << "an hour on";
    EXPECT_EQ(bo.Post("/v3/team_up/request/")["error"], "too_many_requests") << "the 8 hours are Bo's own";
    const std::string boGuid = bo.Guid();
    EXPECT_EQ(ada.Post("/v3/alliance/" + guid + "/player/" + boGuid + "/kick/")["result_type"], "Success");
    EXPECT_EQ(bo.Post(join)["result_type"], "FailedCooldownKicked");
    PassSeconds(3600);
    ASSERT_EQ(bo.Post(join)["result_type"], "Success");
    EXPECT_EQ(bo.Post("/v3/team_up/request/")["error"], "too_many_requests") << "two hours after the request";
    PassSeconds(6 * 3600);
    EXPECT_EQ(bo.Post("/v3/team_up/request/")["error"], "none") << "8 hours after it";
}

// A member lends only a hero that the save they last uploaded holds, at no level above its own there; and a versus
// team that others meet is the player's own heroes, as their save holds them.
TEST_F(Rules, AMemberLendsOnlyHeroesTheirSaveHoldsAndAVersusTeamIsTheirOwn) {
    bo.Post("/v3/register/", "name=Bo");
    const std::string guid =
        ada.Post("/v3/alliance/create/", "alliance_name=Ember+Wardens&alliance_type=Public")["alliance_guid"].Text();
    ASSERT_EQ(bo.Post("/v3/alliance/" + guid + "/join/")["result_type"], "Success");
    ASSERT_EQ(ada.Post("/v3/team_up/request/")["error"], "none");
    const std::string lend = "gift_for_guid=" + ada.Guid() + "&team_up_data=";
    const std::string aurelle = PercentEncode(R"([{"character": "Aurelle", "ability_index": 0, "ability_level": 20,
        "character_effective_level": 100, "is_champion": true, "is_ascended": true}])");
    EXPECT_EQ(bo.StatusOf("POST", "/v3/team_up/send/", lend + aurelle), 400) << "Bo has no save";
    const std::string ilyra = R"({"Type": "ComicProgressData_Character", "InstanceID": 1, "CharacterProgress":
        {"Identifier": "Ilyra", "Recruited": true, "XPLevel": 7, "EffectiveLevel": 7, "AbilitySlotUpgradeLevels": [2, 1, 0]}})";
    int status = 0;
    bo.Upload(1, R"({"ComicProgressData": {"id1": )" + ilyra + "}}", &status);
    ASSERT_EQ(status, 200);
    EXPECT_EQ(bo.StatusOf("POST", "/v3/team_up/send/", lend + aurelle), 400) << "nor Aurelle in it";
    EXPECT_EQ(ada.Get("/v3/activity/refresh/")["team_up_gifts"].Size(), 0u);
    EXPECT_EQ(bo.Post("/v3/team_up/send/", lend + PercentEncode(R"([{"character": "Ilyra", "ability_index": 0,
        "ability_level": 20, "character_effective_level": 71, "is_champion": true, "is_ascended": false}])"))["error"],
              "none");
    const Json gifts = ada.Get("/v3/activity/refresh/")["team_up_gifts"];
    ASSERT_EQ(gifts.Size(), 1u);
    EXPECT_EQ(gifts.At(size_t{0})["team_up_data"],
              Json::Parse(R"({"character": "Ilyra", "ability_index": 0, "ability_level": 2,
                              "character_effective_level": 7, "is_champion": false, "is_ascended": false})"))
        << "at the levels of Bo's save";

    const Device cy{server.Origin(), "device-c"};
    const auto loseWith = [&](const Device& device, const std::string& team) {
        const Json rival = device.Post("/v3/battles/pvp-1/?limit=5")["battles"].At(size_t{0});
        PassSeconds(20);
        EXPECT_EQ(device.Post("/v3/result/", VersusResult(rival, false, team))["attacker_won"], false);
    };
    loseWith(cy, kVersusTeam);
    loseWith(bo, R"([{"id": "Ilyra", "lvl": 50, "eff_lvl": 50, "abil_lvls": [9, 9, 9], "is_champion": true},
                     {"id": "Aurelle", "lvl": 50}])");
    PassSeconds(20);
    const Json offered = ada.Post("/v3/battles/pvp-1/?limit=5")["battles"];
    ASSERT_EQ(offered.Size(), 2u) << "Bo and the rival: Cy, who has no save, fields no team";
    EXPECT_EQ(offered.At(size_t{0})["guid"], bo.Guid());
    EXPECT_EQ(offered.At(size_t{0})["enemy_data"],
              Json::Parse(R"([{"id": "Ilyra", "lvl": 7, "eff_lvl": 7, "abil_lvls": [2, 1, 0], "abil_sets": [],
                               "is_champion": false, "sup_id": "", "sup_lvl": 0, "sup_rank": 0, "costume": ""}])"))
        << "Bo's Ilyra as his save holds her, and no Aurelle";
}

// Each limit that the server keeps is its player's, or its address's, and no way round it lets them past sooner: not
// leaving the alliance and joining again, not another device of theirs, not a new player, not a restart of the server,
// not a damaged row of the limit, not the server's clock moved back.
TEST_F(Rules, NoLimitIsEscapedByLeavingAnotherDeviceANewPlayerARestartADamagedRowOrAMovedClock) {
    const Device admin{server.Origin(), "device-admin"};
    const std::string alliance =
        admin.Post("/v3/alliance/create/", "alliance_name=Ember+Wardens&alliance_type=Public")["alliance_guid"].Text();
    const std::string join = "/v3/alliance/" + alliance + "/join/";
    const std::filesystem::path file = engine.DataFolder() / "server/server.db";
    struct Limit {
        const char* name;
        const char* table;  // The limit's own row, which a damage test damages.
        const char* column;
        std::function<void(const Device&)> spend;
        // Whether the player, from that device, is held back.
        std::function<bool(const Device&)> heldBack;
    };
    const std::vector<Limit> limits = {
        {"the team-ups' request every 8 hours", "team_up_asked", "asked_at",
         [&](const Device& player) {
             ASSERT_EQ(player.Post(join)["result_type"], "Success");
             ASSERT_EQ(player.Post("/v3/team_up/request/")["error"], "none");
         },
         [&](const Device& player) {
             player.Post(join);
             return player.Post("/v3/team_up/request/")["error"] == Json("too_many_requests");
         }},
        {"the wait to join after leaving", "alliance_departures", "left_at",
         [&](const Device& player) {
             ASSERT_EQ(player.Post(join)["result_type"], "Success");
             ASSERT_EQ(player.Post("/v3/alliance/" + alliance + "/leave/")["result_type"], "Success");
         },
         [&](const Device& player) { return player.Post(join)["result_type"] == Json("FailedCooldown"); }},
        {"the sets of versus battles", "versus_offer_times", "used_until",
         [&](const Device& player) {
             for (int i = 0; i < 3; ++i) {
                 ASSERT_GT(player.Post("/v3/battles/pvp-1/?limit=5")["battles"].Size(), 0u);
             }
         },
         [&](const Device& player) { return player.Post("/v3/battles/pvp-1/?limit=5")["battles"].Size() == 0; }},
        // Twenty, five from each of four devices, as one device takes only five.
        {"the codes mailed to an address", "email_code_sends", "asked",
         [&](const Device& player) {
             for (const std::string& suffix : {"", "-b", "-c", "-d"}) {
                 const Device asking{server.Origin(), player.id + suffix};
                 for (int i = 0; i < 5; ++i) {
                     ASSERT_EQ(asking.StatusOf("POST", "/v3/cognito/verify/begin/", "auth_email=limit%40example.com"),
                               200);
                 }
             }
         },
         [&](const Device& player) {
             const ExpectWarning refused("A code was refused");
             return player.StatusOf("POST", "/v3/cognito/verify/begin/", "auth_email=limit%40example.com") == 429;
         }},
    };
    // Each way round a limit, done to the player who spent it: the device that then tries.
    const struct {
        const char* name;
        std::function<Device(const Device&, const Limit&)> around;
    } escapes[] = {
        {"leaving and joining again",
         [&](const Device& player, const Limit&) {
             player.Post("/v3/alliance/" + alliance + "/leave/");
             PassSeconds(3601);  // The wait to join again is over.
             player.Post(join);
             return player;
         }},
        {"another device of theirs",
         [&](const Device& player, const Limit&) {
             const Device other{server.Origin(), player.id + "-other"};
             const std::string guid = player.Guid();
             server.Suspend();
             server::Database(file).Execute("INSERT INTO devices VALUES (?, ?)",
                                            {ToHex(Sha256(AsBytes(other.id))), guid});
             server.Resume();
             return other;
         }},
        {"a new player",
         [&](const Device& player, const Limit&) { return Device{server.Origin(), player.id + "-new"}; }},
        {"a restart",
         [&](const Device& player, const Limit&) {
             server.Suspend();
             server.Resume();
             return player;
         }},
        {"a damaged row",
         [&](const Device& player, const Limit& limit) {
             server.Suspend();
             server::Database(file).Execute(
                 server::SchemaSql{fmt::format("UPDATE \"{}\" SET \"{}\" = 'x'", limit.table, limit.column)});
             server.Resume();
             return player;
         }},
        {"the clock moved back",
         [&](const Device& player, const Limit&) {
             PassSeconds(-3600);
             return player;
         }},
    };
    int next = 0;
    for (const Limit& limit : limits) {
        for (const auto& escape : escapes) {
            SCOPED_TRACE(fmt::format("{}, after {}", limit.name, escape.name));
            // Leaving touches only what the alliance holds, and outlasts the shorter limits by the hour that a join
            // waits; a new player has limits of their own, but for one that is another's, as an address's is.
            const std::string_view table = limit.table;
            if ((std::string_view(escape.name) == "leaving and joining again" && table != "team_up_asked") ||
                (std::string_view(escape.name) == "a new player" && table != "email_code_sends")) {
                continue;
            }
            const Device player{server.Origin(), fmt::format("device-{}", ++next)};
            HoldsTheirHeroes({&player});
            limit.spend(player);
            const Device tries = escape.around(player, limit);
            if (table == "versus_offer_times" && std::string_view(escape.name) == "the clock moved back") {
                // Sets used past the clock count as used just now, as a win's time does: by the clock as it stands
                // one set comes at once, and the next a battle's time after it.
                EXPECT_GT(tries.Post("/v3/battles/pvp-1/?limit=5")["battles"].Size(), 0u);
            }
            EXPECT_TRUE(limit.heldBack(tries));
            PassSeconds(9 * 3600);  // Every limit is over before the next case.
        }
    }
}

// A limit spent with the clock an hour to a year ahead, then the clock put right: it holds the player back for its own
// length from the right time at the most, not until the later date. The team-ups' request, the join after leaving,
// the codes to an address and the alliance chat's messages.
TEST_F(Rules, ALimitSpentWithTheClockAheadRunsItsOwnLengthFromTheRightTime) {
    const Device admin{server.Origin(), "device-admin"};
    const std::string alliance =
        admin.Post("/v3/alliance/create/", "alliance_name=Ember+Wardens&alliance_type=Public")["alliance_guid"].Text();
    const std::string join = "/v3/alliance/" + alliance + "/join/";
    int next = 0;
    const auto address = [&next] { return fmt::format("auth_email=ahead-{}%40example.com", next); };
    const auto say = [&](const Device& player) {
        const Json activity = player.Get("/v3/activity/onloading/");
        const std::string guid = activity["player_guid"].Text();
        const Json message = Json::Object(
            {{"message", "ahead"}, {"player_guid", guid}, {"alliance_guid", alliance}, {"timestamp", "1"}});
        return player.StatusOf("GET", "/chat/publish/p/s/0/" + PercentEncode("Tessoran_Alliance_" + alliance) + "/0/" +
                                          PercentEncode(message.Dump()) + "?uuid=" + PercentEncode(guid) +
                                          "&auth=" + PercentEncode(activity["chat_auth_key"].Text()));
    };
    const struct {
        const char* name;
        double seconds;
        std::function<void(const Device&)> spend;
        std::function<bool(const Device&)> heldBack;
        const char* refusalLogged = nullptr;
    } limits[] = {
        {"the team-ups' request", 8 * 3600.0,
         [&](const Device& player) {
             ASSERT_EQ(player.Post(join)["result_type"], "Success");
             ASSERT_EQ(player.Post("/v3/team_up/request/")["error"], "none");
         },
         [&](const Device& player) {
             return player.Post("/v3/team_up/request/")["error"] == Json("too_many_requests");
         }},
        {"the join after leaving", 3600.0,
         [&](const Device& player) {
             ASSERT_EQ(player.Post(join)["result_type"], "Success");
             ASSERT_EQ(player.Post("/v3/alliance/" + alliance + "/leave/")["result_type"], "Success");
         },
         [&](const Device& player) { return player.Post(join)["result_type"] == Json("FailedCooldown"); }},
        {"the codes to an address", 15 * 60.0,
         [&](const Device& player) {
             for (int i = 0; i < 5; ++i) {
                 ASSERT_EQ(player.StatusOf("POST", "/v3/cognito/verify/begin/", address()), 200);
             }
         },
         [&](const Device& player) { return player.StatusOf("POST", "/v3/cognito/verify/begin/", address()) == 429; },
         "A code was refused"},
        // Five at once, and one a second after.
        {"the chat's messages", 1.0,
         [&](const Device& player) {
             ASSERT_EQ(player.Post(join)["result_type"], "Success");
             for (int i = 0; i < 5; ++i) {
                 ASSERT_EQ(say(player), 200);
             }
         },
         [&](const Device& player) { return say(player) == 429; }},
    };
    for (const auto& limit : limits) {
        for (const double ahead : {3600.0, 86400.0, 7 * 86400.0, 30 * 86400.0, 365 * 86400.0}) {
            SCOPED_TRACE(fmt::format("{}, {} s ahead", limit.name, ahead));
            const Device player{server.Origin(), fmt::format("device-{}", ++next)};
            HoldsTheirHeroes({&player});
            PassSeconds(ahead);
            limit.spend(player);
            PassSeconds(60 - ahead);
            {
                std::optional<ExpectWarning> refused;
                if (limit.refusalLogged) {
                    refused.emplace(limit.refusalLogged);
                }
                EXPECT_TRUE(limit.heldBack(player)) << "held back at the right time";
            }
            PassSeconds(limit.seconds);
            EXPECT_FALSE(limit.heldBack(player)) << "for no longer than its own length";
            player.Post("/v3/alliance/" + alliance + "/leave/");
            PassSeconds(9 * 3600);
        }
    }
}

// Another player's profile shows the heroes and supports of the save they last uploaded, and a made-up player's those
// of the server's file.
TEST_F(Rules, ShowsEachPlayersHeroesFromTheirLastSaveAndTheMadeUpOnesFromTheirFile) {
    bo.Post("/v3/register/", "name=Bo");
    const std::string boGuid = bo.Guid();
    const auto upload = [&](int counter, const std::string& record) {
        int status = 0;
        bo.Upload(counter, record, &status);
        return status;
    };
    EXPECT_EQ(ada.Get("/v3/remote_player_data/" + boGuid + "/")["roster"].Size(), 0u) << "nothing saved yet";
    const auto hero = [](int id, const char* who, bool recruited) {
        return fmt::format(R"("id{0}": {{"Type": "ComicProgressData_Character", "InstanceID": {0}, "CharacterProgress":
            {{"Identifier": "{1}", "EffectiveLevel": 7, "AbilitySlotUpgradeLevels": [2, 1, 0], "Recruited": {2},
              "IsChampion": true, "CostumeID": "Ember"}}}})",
                           id, who, recruited ? "true" : "false");
    };
    ASSERT_EQ(upload(1, R"({"PlayerXPState": {"PlayerLevel": 3, "PlayerXPTotal": 120}, "ComicProgressData": {)" +
                            hero(1, "Ilyra", true) + "}}"),
              200);
    ASSERT_EQ(upload(2, R"({"PlayerXPState": {"PlayerLevel": 4, "PlayerXPTotal": 300}, "ComicProgressData": {)" +
                            hero(1, "Ilyra", true) + "," + hero(3, "Brannoch", true) + "," + hero(5, "Pim", false) +
                            R"(}, "SupportProgressData": {"TideCharm": {"RecruitGroup": "TideCharm", "Rank": 2,
                            "Level": 6, "SupportedCharacter": 3}}})"),
              200);
    const Json profile = ada.Get("/v3/remote_player_data/" + boGuid + "/");
    EXPECT_EQ(profile["player_name"], "Bo");
    EXPECT_EQ(profile["player_level"], 4) << "the last save's";
    EXPECT_EQ(profile["player_xp_total"], 300);
    ASSERT_EQ(profile["roster"].Size(), 2u) << "recruited heroes only";
    EXPECT_EQ(profile["roster"].At(size_t{1}),
              Json::Parse(R"({"character_identifier": "Brannoch", "effective_level": 7, "ability_levels": [2, 1, 0],
                              "is_champion": true, "instance_id": 3, "costume": "Ember", "is_ascended": false})"));
    EXPECT_EQ(profile["roster_sup"],
              Json::Parse(R"([{"recruit_group": "TideCharm", "level": 6, "rank": 2, "char_instance_id": 3}])"));

    const Json madeUp = ada.Get("/v3/remote_player_data/madeup-player-ilsa/");
    EXPECT_EQ(madeUp["player_name"], "Ilsa Brightforge");
    EXPECT_EQ(madeUp["alliance_name"], "Ember Vanguard");
    EXPECT_EQ(madeUp["alliance_role"], "Admin");
    EXPECT_GE(madeUp["roster"].Size(), 3u);
    EXPECT_EQ(madeUp["roster"].At(size_t{0})["character_identifier"], "Brannoch");
    EXPECT_EQ(ada.StatusOf("GET", "/v3/remote_player_data/nobody/"), 404);
}

// An event's standings name its rivals beside real players, and a tap on a name asks for that profile: each rival has
// one, with a name, a level and heroes (a versus rival's are the team that it fights with), asked by anyone, and the
// same each time. A guid that no event shows is still no player.
TEST_F(Rules, AnEventsRivalsHaveProfilesAndAnUnknownOneIsNoPlayer) {
    const auto standings = [&](const std::string& event) {
        return ada.Get("/v3/leaderboard/" + event + "/players/offset/0/limit/10")["players"];
    };
    const Json rival = standings("ev-1").At(size_t{0});
    ASSERT_TRUE(rival["guid"].Text().starts_with("rival-"));
    const Json profile = ada.Get("/v3/remote_player_data/" + rival["guid"].Text() + "/");
    EXPECT_EQ(profile["guid"], rival["guid"]);
    EXPECT_EQ(profile["player_name"], rival["name"]);
    EXPECT_GE(profile["player_level"].AsInt(), 1);
    EXPECT_GE(profile["roster"].Size(), 1u);
    EXPECT_EQ(profile["alliance_name"], "");
    EXPECT_EQ(bo.Get("/v3/remote_player_data/" + rival["guid"].Text() + "/"), profile);

    // The first versus rival fights with the event's first team.
    std::string first;
    const Json versusLines = standings("pvp-1");
    for (const Json& line : versusLines.Items()) {
        if (line["guid"].Text().ends_with("-0")) {
            first = line["guid"].Text();
        }
    }
    ASSERT_FALSE(first.empty());
    const Json versus = ada.Get("/v3/remote_player_data/" + first + "/");
    ASSERT_EQ(versus["roster"].Size(), 1u);
    EXPECT_EQ(versus["roster"].At(size_t{0})["character_identifier"], "hero-1");

    EXPECT_EQ(ada.StatusOf("GET", "/v3/remote_player_data/rival-00000000-0/"), 404);
    EXPECT_EQ(ada.StatusOf("GET", "/v3/remote_player_data/" + rival["guid"].Text() + "9/"), 404);
}

// An event's standings named no player's alliance and no shield, so that no line took its alliance's look: a player's
// line names the alliance of which they are a full member, their role there, and whether a shield covers them, while a
// rival's names none.
TEST_F(Rules, AnEventsStandingsNameEachPlayersAllianceAndShield) {
    HoldsTheirHeroes({&ada});
    const std::string guid =
        ada.Post("/v3/alliance/create/", "alliance_name=Ember+Wardens&alliance_type=Public")["alliance_guid"].Text();
    PassSeconds(15);
    const Json battle = ada.Post("/v3/battles/pvp-1/?limit=5")["battles"].At(size_t{0});
    PassSeconds(20);
    ASSERT_GE(ada.Post("/v3/result/", VersusResult(battle, true))["attacker_rating_delta"].AsInt(), 1);
    // The event's one player beside its rivals, and a rival.
    const auto line = [&](bool rival) {
        const Json page = ada.Get("/v3/leaderboard/pvp-1/players/offset/0/limit/10");
        for (const Json& each : page["players"].Items()) {
            if (each["guid"].Text().starts_with("rival-") == rival) {
                return each;
            }
        }
        return Json();
    };
    Json own = line(false);
    EXPECT_EQ(own["alliance_name"], "Ember Wardens");
    EXPECT_EQ(own["alliance_guid"], guid);
    EXPECT_EQ(own["alliance_role"], "Admin");
    EXPECT_EQ(own["shielded"], false);
    EXPECT_EQ(ada.Rank("pvp-1")["alliance_name"], "Ember Wardens");

    ASSERT_EQ(ada.Post("/v3/pvp_shield/buy/", "leaderboard_guid=pvp-1&offer_guid=s-1")["on_cooldown"], false);
    EXPECT_EQ(line(false)["shielded"], true);
    ada.Post("/v3/pvp_shield/break/pvp-1/");
    EXPECT_EQ(line(false)["shielded"], false);

    const Json rival = line(true);
    ASSERT_FALSE(rival.IsNull());
    EXPECT_FALSE(rival.Has("alliance_name"));
    ada.Post("/v3/alliance/" + guid + "/leave/");
    EXPECT_FALSE(line(false).Has("alliance_name")) << "the line of one who has left names no alliance";
}

// The standings of alliances open each alliance's members' scores, whoever asks: a member or not.
TEST_F(Rules, AnAlliancesMemberScoresAreOpenToEveryPlayer) {
    const std::string guid =
        ada.Post("/v3/alliance/create/", "alliance_name=Ember+Wardens&alliance_type=Public")["alliance_guid"].Text();
    const std::string path = "/v3/alliance/" + guid + "/leaderboard/ev-1/players/";
    const Json own = ada.Get(path);
    ASSERT_EQ(own["players"].Size(), 1u);
    EXPECT_EQ(own["players"].At(size_t{0})["alliance_role"], "Admin");
    const Json other = bo.Get(path);
    EXPECT_EQ(other["players"], own["players"]);
    EXPECT_EQ(other["current_player"]["guid"].Text(), bo.Guid());
    EXPECT_GE(bo.Get("/v3/alliance/madeup-alliance-thorn/leaderboard/ev-1/players/")["players"].Size(), 1u);
    EXPECT_EQ(bo.StatusOf("GET", "/v3/alliance/no-such-alliance/leaderboard/ev-1/players/"), 404);
    EXPECT_EQ(bo.StatusOf("GET", "/v3/alliance/" + guid + "/leaderboard/no-such-event/players/"), 404);
}

// In a made-up alliance a request is answered at once by its first made-up member, with their strongest hero's first
// ability at the level that their roster holds; a refused request brings nothing. Its youngest member has a request
// standing, which a player may answer.
TEST_F(Rules, AMadeUpMemberAnswersARequestWithTheirStrongestHero) {
    HoldsTheirHeroes({&bo});
    bo.Post("/v3/register/", "name=Bo");
    ASSERT_EQ(ada.Get("/v3/remote_player_data/madeup-player-ilsa/")["alliance_name"], "Ember Vanguard");
    ASSERT_EQ(bo.Post("/v3/alliance/madeup-alliance-ember/join/")["result_type"], "Success");
    const Json asked = bo.Post("/v3/team_up/request/");
    ASSERT_EQ(asked["error"], "none");
    ASSERT_EQ(asked["team_up_requests"].Size(), 2u) << "Bo's and the one that Maru has standing";
    EXPECT_EQ(asked["team_up_requests"].At(size_t{0})["player_name"], "Bo");
    EXPECT_EQ(asked["team_up_requests"].At(size_t{0})["donation_count"], 1);
    EXPECT_EQ(asked["team_up_requests"].At(size_t{1})["player_guid"], "madeup-player-maru");
    EXPECT_EQ(asked["team_up_requests"].At(size_t{1})["donation_count"], 0);
    const std::string gift = "gift_for_guid=madeup-player-maru&team_up_data=" +
                             PercentEncode(R"([{"character": "Ilyra", "ability_index": 0}])");
    EXPECT_EQ(bo.Post("/v3/team_up/send/", gift)["error"], "none") << "a member may answer a made-up member";
    const Json gifts = bo.Get("/v3/activity/refresh/")["team_up_gifts"];
    ASSERT_EQ(gifts.Size(), 1u);
    EXPECT_EQ(gifts.At(size_t{0})["giver_guid"], "madeup-player-ilsa");
    EXPECT_EQ(gifts.At(size_t{0})["giver_name"], "Ilsa Brightforge");
    EXPECT_EQ(gifts.At(size_t{0})["team_up_data"],
              Json::Parse(R"({"character": "Brannoch", "ability_index": 0, "ability_level": 15,
                              "character_effective_level": 34, "is_champion": true, "is_ascended": false})"));
    EXPECT_EQ(bo.Post("/v3/team_up/received/",
                      "guids=" + PercentEncode(Json::Array({gifts.At(size_t{0})["guid"]}).Dump()))["success"],
              true);
    EXPECT_EQ(bo.Post("/v3/team_up/request/")["error"], "too_many_requests");
    EXPECT_EQ(bo.Get("/v3/activity/refresh/")["team_up_gifts"].Size(), 0u) << "a refused request brings no gift";
}

// A save stores an ability's level as the steps of its upgrades (0, 1, 5, 10, 15 or 20), and the remote roster shows
// the step's number; a made-up player's heroes are read the same way, so a 3 there would show as a 2.
TEST_F(Rules, MadeUpPlayersHeroesHoldAbilityLevelsAsASaveStoresThem) {
    ada.Post("/v3/register/", "name=Ada");
    const std::set<int64_t> steps = {0, 1, 5, 10, 15, 20};
    int heroes = 0;
    const Json found = ada.Get("/v3/alliance/search/?q=&ExcludeFull=False&ExcludePrivate=False");
    for (const Json& alliance : found["results"].Items()) {
        const Json info = ada.Get("/v3/alliance/" + alliance["alliance_guid"].Text() + "/info/");
        for (const Json& member : info["alliance_members"].Items()) {
            const Json profile = ada.Get("/v3/remote_player_data/" + member["guid"].Text() + "/");
            for (const Json& hero : profile["roster"].Items()) {
                SCOPED_TRACE(member["name"].Text() + "'s " + hero["character_identifier"].Text());
                ++heroes;
                for (const Json& level : hero["ability_levels"].Items()) {
                    EXPECT_TRUE(steps.contains(level.AsInt64())) << level.AsInt64();
                }
            }
        }
    }
    EXPECT_GT(heroes, 10) << "the made-up alliances' members";
    const Json ilsa = ada.Get("/v3/remote_player_data/madeup-player-ilsa/");
    EXPECT_EQ(ilsa["roster"].At(size_t{0})["ability_levels"], Json::Parse("[15, 10, 10]"))
        << "four, three and three upgrades";
}

TEST_F(Rules, KeepsNotificationPreferencesAndRefusesMalformedOnes) {
    EXPECT_EQ(
        ada.Post("/v3/remote_notifications/preferences/", "enabled=True&events=False&pvp=True&news_and_updates=True"),
        Json::Object({{"success", true}}));
    EXPECT_EQ(ada.StatusOf("POST", "/v3/remote_notifications/preferences/", "enabled=yes&events=False&pvp=True"), 400);
}

TEST_F(Rules, RefusesDeveloperCommandsOutsideDeveloperMode) {
    EXPECT_EQ(ada.StatusOf("POST", "/v3/cheat/reset_ftue_event/"), 403);
    EXPECT_EQ(ada.StatusOf("POST", "/v3/cheat/leave_event/", "guid=ev-1"), 403);
    EXPECT_EQ(ada.StatusOf("POST", "/v3/cheat/fail_next/", "path=/activity/"), 403);
    EXPECT_EQ(ada.StatusOf("GET", "/v3/activity/refresh/"), 200);
}

TEST_F(Rules, GrantsEachCampaignOnceToThoseItIsFor) {
    ada.Guid();  // Ada is known before the campaigns begin.
    const int64_t now = Clock::UtcNow().ToUnixMicroseconds();
    ASSERT_TRUE(Files::WriteText(folder.Path() / "server/campaigns.json", fmt::format(R"({{"campaigns": [
        {{"name": "spring", "display_name": "Spring Lanterns", "max_claims": 1, "rewards": ["orix_10"]}},
        {{"name": "newcomers", "starts_at": {0}, "new_players_only": true}},
        {{"name": "late", "starts_at": {1}}},
        {{"name": "over", "ends_at": {0}}},
        {{"name": "chosen", "whitelist": []}}]}})",
                                                                                      now + 1, now + 3'600'000'000)));
    Clock::SetUtcNow(Clock::UtcNow().AddSeconds(1));
    const auto claim = [](const Device& device) {
        return device.Post(
            "/v3/reward/claim_campaigns/",
            "campaigns=" + PercentEncode(R"(["spring", "newcomers", "late", "over", "chosen", "gone"])"));
    };
    const Json first = claim(bo);
    const auto status = [](const Json& reply, const char* name) { return reply["claim_results"][name]["status"]; };
    EXPECT_EQ(status(first, "spring"), "Success");
    EXPECT_EQ(first["claim_results"]["spring"]["display_name"], "Spring Lanterns");
    EXPECT_EQ(status(first, "newcomers"), "Success");
    EXPECT_EQ(status(first, "late"), "Expired");
    EXPECT_EQ(status(first, "over"), "Expired");
    EXPECT_EQ(status(first, "chosen"), "NotInWhitelist");
    EXPECT_EQ(status(first, "gone"), "NoCampaign");
    EXPECT_EQ(first["activity_result"]["player_rewards"].Size(), 2u) << "the granted rewards wait to be claimed";

    EXPECT_EQ(status(claim(bo), "spring"), "AlreadyClaimed");
    EXPECT_EQ(bo.Get("/v3/activity/refresh/")["player_rewards"].Size(), 2u);
    const Json other = claim(ada);
    EXPECT_EQ(status(other, "spring"), "AllClaimed");
    EXPECT_EQ(status(other, "newcomers"), "NewPlayersOnly");
    EXPECT_EQ(other["activity_result"]["player_rewards"].Size(), 0u);
    EXPECT_EQ(ada.StatusOf("POST", "/v3/reward/claim_campaigns/", "campaigns=spring"), 400);
}

TEST_F(Rules, TellsAnAllianceThatSeesPurchasesOfAVIPStreak) {
    ada.Post("/v3/register/", "name=Ada");
    const std::string guid =
        ada.Post("/v3/alliance/create/", "alliance_name=Ember+Wardens&alliance_type=Public")["alliance_guid"].Text();
    const auto streak = [&] { return ada.Post("/v3/vip/streak_reward_override/", "item_id=vip_week"); };
    EXPECT_EQ(streak()["alliance_message"], "") << "a new alliance keeps purchases private";
    ada.Post("/v3/alliance/" + guid + "/purchase_type/", "new_purchase_type=PurchasesPublic");
    const Json told = streak();
    EXPECT_EQ(told["alliance_message"], "UI_AllianceChat_VIPStreakReward");
    EXPECT_EQ(told["from_player_name"], "Ada");
    EXPECT_EQ(told["loc_replacements"], Json::Object({{"${PlayerName}", "Ada"}}));
    EXPECT_EQ(bo.Post("/v3/vip/streak_reward_override/", "item_id=vip_week")["alliance_message"], "");
    EXPECT_EQ(ada.StatusOf("POST", "/v3/vip/streak_reward_override/"), 400);
}

// What the game sends again after each start, and what may be done only once or so often, after a start on a database
// whose one row of it is damaged or gone: a kept answer, an offer's reply, a rest, a win's time, a team-up's request, a
// prize, a device, an entry, an alliance, its admin or its size. Each start mends what is in doubt towards done, and
// gives back to its player what names another: the results sent again are paid once, the wins to come wait as before,
// and nothing moves to another player or is lost; no call fails.
TEST_F(Rules, ADamagedOrRemovedRowOfWhatIsDoneIsMendedTowardsDone) {
    const std::filesystem::path file = engine.DataFolder() / "server/server.db";
    ada.Post("/v3/register/", "name=Ada");
    bo.Post("/v3/register/", "name=Bo");
    const std::string adaGuid = ada.Guid();
    const std::string boGuid = bo.Guid();
    const std::string lanterns =
        bo.Post("/v3/alliance/create/",
                "alliance_name=Lanterns&alliance_type=Public&request_guid=found-1")["alliance_guid"]
            .Text();
    ASSERT_EQ(bo.Post("/v3/alliance/" + lanterns + "/upgrade/", "new_max_size=15&request_guid=up-1")["result_type"],
              "Success");
    ASSERT_EQ(bo.Post("/v3/team_up/request/")["error"], "none");
    // Two offers at once, one fought: the other waits a battle's length from that result.
    const Json first = ada.Post("/v3/battles/pvp-1/?limit=5")["battles"].At(size_t{0});
    const Json second = ada.Post("/v3/battles/pvp-1/?limit=5")["battles"].At(size_t{0});
    PassSeconds(20);
    const Json versus = ada.Post("/v3/result/", VersusResult(first, true));
    ASSERT_EQ(versus["attacker_won"], true);
    ASSERT_EQ(ada.Post("/v3/pvp_shield/buy/", "leaderboard_guid=pvp-1&offer_guid=s-3")["on_cooldown"], false);
    // Three wins at once use up the time that they may take: a fourth waits.
    ASSERT_EQ(ada.Post("/v3/mission/ch/m1/completed/", Mission("dg-1"))["player_rewards"].Size(), 1u);
    ASSERT_EQ(ada.StatusOf("POST", "/v3/mission/ch/bell/completed/", Mission("bell-1")), 200);
    ASSERT_EQ(ada.StatusOf("POST", "/v3/mission/ch/m1/completed/", Mission("dg-2")), 200);
    // The save that the game uploads then holds the prizes that wait for Ada's claim, and the win that it sends again
    // after each start until it hears the answer.
    std::vector<std::string> prizes = GuidsOffered(ada);
    std::ranges::sort(prizes);
    ASSERT_EQ(prizes.size(), 2u) << "the event's first prize and the Iron Ring's";
    ada.Upload(1,
               Json::Object(
                   {{"PublicGUID", adaGuid},
                    {"PlayerID", "device-a"},
                    {"PendingEventRewards", ada.Get("/v3/activity/onloading/")["player_rewards"]},
                    {"PendingRequests",
                     Json::Object({{"dg-1", Json::Object({{"Type", "PVECompletedMissionRequest"},
                                                          {"ID", "dg-1"},
                                                          {"URL", ada.origin + "/v3/mission/ch/m1/completed/"},
                                                          {"PostData", Json::Object({{"leaderboard_guid", "ev-1"},
                                                                                     {"request_guid", "dg-1"}})}})}})}})
                   .Dump());
    const Json entry = ada.Rank("ev-1");
    ASSERT_EQ(entry["score"], 90);
    const Json rating = ada.Rank("pvp-1");
    server.Suspend();
    const std::filesystem::path played = file.parent_path() / "played.db";
    std::filesystem::copy_file(file, played);

    // What the start must not have reopened, moved or lost; each call's status, none of them 500.
    const auto heldAsPlayed = [&] {
        std::vector<int> statuses;
        const auto status = [&](const Device& device, const std::string& path, const std::string& form) {
            statuses.push_back(device.StatusOf("POST", path, form));
            return statuses.back();
        };
        const Json again = ada.Post("/v3/mission/ch/m1/completed/", Mission("dg-1"))["mission_points"];
        EXPECT_EQ(again["completed_mission"]["mission_identifier"], "m1") << "answered as the win that it was";
        EXPECT_EQ(again["completed_mission"]["won"], true);
        EXPECT_EQ(status(ada, "/v3/mission/ch/m1/completed/", Mission("dg-1")), 200);
        EXPECT_EQ(status(ada, "/v3/mission/ch/bell/completed/", Mission("bell-1")), 200);
        EXPECT_EQ(status(ada, "/v3/result/", VersusResult(first, true)), 200);
        EXPECT_EQ(ada.Rank("ev-1"), entry) << "the event's score and wins";
        // A damaged shield's row may have ended its shield, which the line tells.
        Json now = ada.Rank("pvp-1");
        now.Remove("shielded");
        Json then = rating;
        then.Remove("shielded");
        EXPECT_EQ(now, then) << "the versus rating and wins";
        EXPECT_EQ(status(ada, "/v3/mission/ch/bell/completed/", Mission("bell-2")), 409) << "the bell rests";
        EXPECT_EQ(status(ada, "/v3/mission/ch/m1/completed/", Mission("dg-3")), 400) << "no battle is won that soon";
        EXPECT_EQ(status(ada, "/v3/result/", VersusResult(second, true)), 400) << "nor a versus battle";
        EXPECT_EQ(bo.Post("/v3/team_up/request/")["error"], "too_many_requests");
        EXPECT_EQ(ada.Post("/v3/pvp_shield/buy/", "leaderboard_guid=pvp-1&offer_guid=s-3")["on_cooldown"], true)
            << "the shield's 3 hours of cooldown";
        const Json founded =
            bo.Post("/v3/alliance/create/", "alliance_name=Lanterns&alliance_type=Public&request_guid=found-1");
        EXPECT_EQ(founded["result_type"], "Success") << "the founding sent again";
        EXPECT_EQ(founded["alliance_guid"], lanterns);
        EXPECT_EQ(bo.Post("/v3/alliance/" + lanterns + "/upgrade/", "new_max_size=15&request_guid=up-1")["result_type"],
                  "Success")
            << "the enlargement sent again";
        EXPECT_EQ(ada.Guid(), adaGuid) << "Ada's device";
        const Json own = bo.Get("/v3/alliance/player/get/");
        EXPECT_EQ(own["alliance_guid"], lanterns);
        EXPECT_EQ(own["alliance_name"], "Lanterns");
        EXPECT_EQ(own["alliance_max_size"], 15);
        const Json& members = own["alliance_members"];
        EXPECT_EQ(members.IsArray() && members.Size() == 1 ? members.At(size_t{0})["role"] : members, "Admin")
            << "Bo alone, its admin";
        EXPECT_EQ(GuidsOffered(bo), std::vector<std::string>{}) << "Ada's prizes";
        std::vector<std::string> offered = GuidsOffered(ada);
        std::ranges::sort(offered);
        EXPECT_EQ(offered, prizes);
        for (const std::string& prize : prizes) {
            EXPECT_EQ(status(ada, "/v3/reward/claim/", "guids=" + PercentEncode("[\"" + prize + "\"]")), 200);
        }
        EXPECT_EQ(std::ranges::count(statuses, 500), 0);
    };
    const struct {
        const char* why;
        std::string damage;
    } cases[] = {
        {"the kept answer damaged", "UPDATE answered_requests SET reply = 'x' WHERE guid = 'dg-1'"},
        {"the kept answer removed", "DELETE FROM answered_requests WHERE guid = 'dg-1'"},
        {"the versus reply damaged", "UPDATE versus_battles SET reply = 'x' WHERE reply IS NOT NULL"},
        {"the rest's end damaged", "UPDATE mission_cooldowns SET expires_at = 'x'"},
        {"the win time damaged", "UPDATE event_win_times SET used_until = 'x'"},
        {"the versus result's time damaged", "UPDATE versus_fought SET at = 'x'"},
        {"the team-up request's time damaged", "UPDATE team_up_requests SET created_at = 'x'"},
        {"the shield's end and cooldown damaged", "UPDATE shields SET expires_at = 'x', cooldown_until = 'x'"},
        {"the prize's player damaged into another's",
         "UPDATE player_rewards SET player = '" + boGuid + "' WHERE leaderboard = 'ev-1'"},
        {"the prize removed", "DELETE FROM player_rewards WHERE leaderboard = 'ev-1'"},
        {"the event entry removed", "DELETE FROM event_entries WHERE leaderboard = 'ev-1'"},
        {"the device's player damaged into another's",
         "UPDATE devices SET player = '" + boGuid + "' WHERE player = '" + adaGuid + "'"},
        {"the alliance's name damaged", "UPDATE alliances SET name = x'00ff' WHERE guid = '" + lanterns + "'"},
        {"the admin's row damaged", "UPDATE alliance_members SET player = x'00ff' WHERE alliance = '" + lanterns + "'"},
        {"the admin's row removed", "DELETE FROM alliance_members WHERE alliance = '" + lanterns + "'"},
        {"a size the game never sells", "UPDATE alliance_sizes SET max_size = 5"},
        {"the size removed", "DELETE FROM alliance_sizes"},
        {"the founding's kept answer damaged", "UPDATE spend_requests SET reply = 'x' WHERE guid = 'found-1'"},
        {"the enlargement's kept answer damaged", "UPDATE spend_requests SET reply = 'x' WHERE guid = 'up-1'"},
        {"the enlargement's kept status damaged", "UPDATE spend_requests SET status = 'x' WHERE guid = 'up-1'"},
    };
    {
        SCOPED_TRACE("undamaged");
        server.Resume();
        heldAsPlayed();
        server.Suspend();
    }
    for (const auto& [why, damage] : cases) {
        SCOPED_TRACE(why);
        std::filesystem::copy_file(played, file, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(file.string() + "-wal");
        std::filesystem::remove(file.string() + "-shm");
        {
            server::Database db(file);
            db.Execute("PRAGMA foreign_keys = OFF");
            db.Execute(server::SchemaSql{damage});
            ASSERT_EQ(db.QueryOne("SELECT changes() AS n")["n"].AsInt() > 0 ||
                          std::string_view(why).find("removed") != std::string_view::npos,
                      true);
        }
        {
            const ExpectWarning warned("had damaged rows in its table");
            server.Resume();
        }
        heldAsPlayed();
        server.Suspend();
    }
    server.Resume();
    engine::DamagedFiles::Take();
}

}  // namespace
}  // namespace tsr

namespace tsr {
namespace {

class DeveloperRules : public Rules {
protected:
    DeveloperRules() : Rules(true) {}
};

// A developer's order fails the next calls of a path with the status that it names, once unless it says how often; the
// route does not run for them, and runs again afterwards.
TEST_F(DeveloperRules, FailsTheNextCallsOfAPathAsOrdered) {
    ada.Post("/v3/register/", "name=Ada");
    EXPECT_EQ(ada.Post("/v3/cheat/fail_next/", "path=/completed/"), Json::Object({{"success", true}}));
    EXPECT_EQ(ada.StatusOf("POST", "/v3/mission/ch/m1/completed/", Mission("f-1")), 503);
    EXPECT_TRUE(ada.Rank("ev-1").IsNull()) << "the failed report scored nothing";
    EXPECT_EQ(ada.Post("/v3/mission/ch/m1/completed/",
                       Mission("f-1"))["mission_points"]["completed_mission"]["score_after_mission"],
              40)
        << "sent again, it counts";

    ada.Post("/v3/cheat/fail_next/", "path=/activity/&status=500&times=2");
    EXPECT_EQ(bo.StatusOf("GET", "/v3/activity/refresh/"), 500);
    EXPECT_EQ(ada.StatusOf("GET", "/v3/activity/refresh/"), 500);
    EXPECT_EQ(ada.StatusOf("GET", "/v3/activity/refresh/"), 200);

    for (const char* malformed : {"", "path=", "path=/x/&status=200", "path=/x/&status=abc", "path=/x/&times=0"}) {
        EXPECT_EQ(ada.StatusOf("POST", "/v3/cheat/fail_next/", malformed), 400) << malformed;
    }
    EXPECT_EQ(ada.StatusOf("GET", "/v3/activity/refresh/"), 200) << "a refused order fails nothing";
}

// A refusal is answered as the route refuses, with its status and the reason ordered, and the route does not run for
// it.
TEST_F(DeveloperRules, RefusesTheNextCallOfAPathAsItsRouteRefuses) {
    ada.Post("/v3/register/", "name=Ada");
    const struct {
        const char* why;
        const char* method;
        std::string path;
        std::string form;
        int status;
        // A route that refuses with a reply of its own; else the server's error.
        Json reply = Json::Object({{"success", false}, {"message", "NO_REASON"}});
    } cases[] = {
        {"a mission's result, refused as a bad request", "POST", "/v3/mission/ch/m1/completed/", Mission("f-1"), 400},
        {"a claim, refused as of a prize not held", "POST", "/v3/reward/claim/", "guids=%5B%5D", 404},
        {"the war's rules, refused within a reply", "POST", "/war/operations/objectives/try_attack/a/b/c/", "", 200},
        {"a path that no route takes", "GET", "/v3/nowhere/", "", 404},
        {"a shield, refused as cooling down", "POST", "/v3/pvp_shield/buy/", "leaderboard_guid=pvp-1&offer_guid=s-1",
         200, Json::Object({{"on_cooldown", true}, {"message", "NO_REASON"}})},
        {"a founding, refused by its result", "POST", "/v3/alliance/create/",
         "alliance_name=Lanterns&alliance_type=Public", 200, Json::Object({{"result_type", "NO_REASON"}})},
        {"an enlargement, refused by its result", "POST", "/v3/alliance/a-1/upgrade/", "new_max_size=15", 200,
         Json::Object({{"result_type", "NO_REASON"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ada.Post("/v3/cheat/fail_next/", "path=" + PercentEncode(c.path) + "&refusal=NO_REASON"),
                  Json::Object({{"success", true}}));
        int status = 0;
        EXPECT_EQ(ada.Send(c.method, c.path, c.form, &status), c.reply);
        EXPECT_EQ(status, c.status);
    }
    EXPECT_TRUE(ada.Rank("ev-1").IsNull()) << "the refused report scored nothing";
    EXPECT_EQ(ada.Get("/v3/activity/refresh/")["active_shields"].Size(), 0u) << "the refused shield was not bought";
    EXPECT_EQ(ada.Get("/v3/alliance/player/get/")["alliance_guid"], Json()) << "the refused founding founded nothing";
    for (const char* malformed : {"path=/x/&refusal=", "path=/x/&refusal=A&status=409", "path=/x/&refusal=A&times=0"}) {
        EXPECT_EQ(ada.StatusOf("POST", "/v3/cheat/fail_next/", malformed), 400) << malformed;
    }
}

}  // namespace
}  // namespace tsr
