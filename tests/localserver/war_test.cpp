#include <gtest/gtest.h>

#include <fmt/format.h>

#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "engine/crypto/digest.h"
#include "engine/files/compression.h"
#include "engine/files/damaged_files.h"
#include "engine/files/files.h"
#include "engine/files/folders.h"
#include "engine/scene/clock.h"
#include "engine/text/encoding.h"
#include "localserver/database.h"
#include "localserver/local_server.h"
#include "localserver/route.h"
#include "localserver/routes/hero_limits.h"
#include "localserver/server_content.h"
#include "support/engine/expect_log.h"
#include "support/engine/json_of_another_kind.h"
#include "support/engine/temp_folder.h"
#include "support/engine/test_engine.h"
#include "support/server_rows.h"

namespace tsr {
namespace {

constexpr char kToken[] = "war-token-7f3a";

// One device, speaking to the war server with its token, as the game does.
struct WarDevice {
    Json Send(const char* method, const std::string& path, const std::string& body = {}, int* status = nullptr,
              const std::string& authorization = std::string("TOKEN ") + kToken) const {
        HttpExchange exchange(method, origin + path);
        exchange.requestHeaders.Set("X-Halvix-Device-Id", id);
        if (!authorization.empty()) {
            exchange.requestHeaders.Set("Authorization", authorization);
        }
        const bool form = path.starts_with("/v3/") || path.starts_with("/war/cheat/");
        exchange.SetBody(AsBytes(body), form ? "application/x-www-form-urlencoded" : "application/json");
        exchange.Send();
        exchange.Wait();
        if (status) {
            *status = static_cast<int>(exchange.StatusCode());
        }
        return Json::Parse(exchange.Text());
    }
    Json Get(const std::string& path) const { return Send("GET", path); }
    Json Post(const std::string& path, const std::string& body = {}) const { return Send("POST", path, body); }
    // Uploads a save of the player, as the game's cloud save does.
    int Upload(int counter, const Json& record) const {
        const Bytes body = Deflate(AsBytes(record.Dump()));
        HttpExchange exchange("POST", origin + "/v3/save/slot_0/");
        exchange.requestHeaders.Set("X-Halvix-Device-Id", id);
        exchange.requestHeaders.Set("X-Halvix-Save-Counter", std::to_string(counter));
        exchange.requestHeaders.Set("X-Halvix-Save-MD5", ToHex(Md5(body)));
        exchange.SetBody(body, "application/zlib");
        exchange.Send();
        exchange.Wait();
        return static_cast<int>(exchange.StatusCode());
    }
    // A war path that names this player.
    std::string War(std::string_view path) const { return fmt::format("/war/{}/{}/", path, guid); }

    void Register(const std::string& name) {
        Post("/v3/register/", "name=" + name);
        guid = Get("/v3/activity/refresh/")["player_guid"].Text();
    }

    std::string origin;
    std::string id;
    std::string guid = {};
};

std::string Placement(std::string_view character, int slot, int health = 900) {
    return fmt::format(R"({{"id": "{}", "instance_id": 41, "slot_id": {}, "maximum_health": {}, "eff_lvl": 20,
        "abil_lvls": [1, 1, 1], "abil_sets": [], "is_champion": false, "sup_id": "", "sup_level": -1, "sup_rank": -1,
        "costume": "", "debug": false, "purchase": false, "purchase_count": 0}})",
                       character, slot, health);
}

class War : public testing::Test {
protected:
    War()
        : server({.dataFolder = engine.DataFolder() / "server",
                  .contentRoot = Folders::ShippedData(),
                  .utcNow = Clock::UtcNow,
                  .developerMode = true,
                  .warToken = kToken}) {
        ada.Register("Ada");
        bo.Register("Bo");
        cy.Register("Cy");
    }

    std::string Found(const WarDevice& admin, const std::string& name, bool optIn = true) {
        const std::string alliance =
            admin.Post("/v3/alliance/create/", "alliance_name=" + name + "&alliance_type=Public")["alliance_guid"]
                .Text();
        if (optIn) {
            EXPECT_EQ(admin.Post(admin.War("alliances/opt_in"))["opt_in_state"], "OptedIn");
        }
        return alliance;
    }

    // Moves the war's clock to the start of the next step; answers "PHASE/STAGE".
    std::string Next() {
        const Json step = ada.Post("/war/cheat/advance/");
        return step["phase"].Text() + "/" + step["stage"].Text();
    }
    // Lets a battle's length go by on the war's clock, as a battle played in the game takes.
    void Fight() { EXPECT_TRUE(ada.Post("/war/cheat/advance/", "minutes=1")["stage"].IsText()); }
    void AdvanceTo(const std::string& step) {
        for (int i = 0; i < 40 && Next() != step;) {
            ++i;
        }
    }
    // Ada's alliance, mobilising, and her Pim with no resolve of his own left.
    void MobiliseWithPimSpent();
    // During an engagement, Ada takes the first two objectives of the opponent's fourth front: 120 points. The
    // opponent's strikes on an undefended front score more.
    void TakeTwoObjectives() {
        for (const int objective : {0, 1}) {
            const Json reserved =
                ada.Post(ada.War("operations/objectives/try_attack") + fmt::format("3/{}/", objective));
            const std::string battle = reserved["combat_state"]["guid"].Text();
            ada.Post(ada.War("operations/objectives/attack"),
                     R"({"characters": {"Pim": 900}, "id": ")" + battle + "\"}");
            Fight();
            Json health = Json::Object();
            for (const Json& defender : reserved["combat_state"]["defenders"].Items()) {
                health.Set(defender["id"].Text(), 0);
            }
            ada.Post(ada.War("operations/objectives/resolve_attack"),
                     Json::Object({{"id", battle}, {"defender_health", health}, {"action_taken", true}}).Dump());
        }
    }

    TestEngine engine;
    server::LocalServer server;
    WarDevice ada{server.Origin(), "device-a"};
    WarDevice bo{server.Origin(), "device-b"};
    WarDevice cy{server.Origin(), "device-c"};
};

TEST_F(War, RefusesAWrongOrMissingToken) {
    const std::string path = ada.War("schedule/get_player_operation");
    for (const std::string authorization :
         {"", "TOKEN", "TOKEN ", "Bearer war-token-7f3a", "TOKEN war-token-7f3b", "TOKEN war-token-7f3"}) {
        int status = 0;
        const Json reply = ada.Send("GET", path, {}, &status, authorization);
        EXPECT_EQ(status, 401) << authorization;
        EXPECT_EQ(reply["success"], false);
    }
    int status = 0;
    ada.Send("POST", "/war/cheat/advance/", {}, &status, "TOKEN nope");
    EXPECT_EQ(status, 401);
    ada.Send("GET", path, {}, &status);
    EXPECT_EQ(status, 200);
    // Another player's guid in the path is refused too.
    ada.Send("GET", bo.War("schedule/get_player_operation"), {}, &status);
    EXPECT_EQ(status, 403);
}

TEST_F(War, RunsAWholeOperation) {
    EXPECT_TRUE(ada.Get(ada.War("schedule/get_player_operation"))["body"].IsNull());  // No alliance yet.
    Found(ada, "Ember");
    const Json optIn = ada.Get(ada.War("schedule/get_player_operation"))["body"];
    EXPECT_EQ(optIn["current_phase"], "OPT_IN");
    EXPECT_EQ(optIn["opt_in_state"], "OptedIn");
    EXPECT_EQ(ada.Post(ada.War("alliances/opt_in"))["message"], "AVA_ALLIANCE_ALREADY_OPTED_IN");

    EXPECT_EQ(Next(), "OFFENSIVE/MATCHMAKING");
    const Json matched = ada.Get(ada.War("schedule/get_player_operation"))["body"];
    EXPECT_EQ(matched["current_offensive"]["current_phase"], "MATCHMAKING");
    EXPECT_FALSE(matched["opponent_name"].Text().empty());
    EXPECT_EQ(ada.Get(ada.War("operations/domain"))["domain_id"], "ashenmarch");
    const Json fronts = ada.Get(ada.War("operations/fronts/get") + "all/")["fronts"];
    ASSERT_EQ(fronts.Size(), 6);
    EXPECT_EQ(fronts.At(size_t{3})["controlled_by"], matched["opponent"]);

    EXPECT_EQ(Next(), "OFFENSIVE/INITIAL_MOBILIZATION");
    const Json full = ada.Get(ada.War("stamina/morale/get"));
    EXPECT_EQ(full["at_max"], true);
    EXPECT_FALSE(full.Has("next_refresh_time")) << "full morale has no next refill, which would be due at once";
    EXPECT_EQ(ada.Post(ada.War("operations/objectives/try_attack") + "3/0/")["message"], "AVA_NOT_ENGAGEMENT_PHASE");
    EXPECT_EQ(ada.Post(ada.War("operations/objectives/post") + "0/0/", Placement("Pim", 0))["success"], true);
    EXPECT_EQ(ada.Post(ada.War("operations/objectives/post") + "3/0/", Placement("Oswin", 0))["message"],
              "AVA_FRONT_NOT_HELD");
    EXPECT_EQ(ada.Get(ada.War("stamina/resolve/get") + "Pim/")["stamina"], 1);
    EXPECT_EQ(ada.Post(ada.War("operations/objectives/post") + "0/1/", Placement("Kessa", 0))["message"],
              "AVA_FRONT_STAR_TOO_HIGH");
    EXPECT_EQ(ada.Post(ada.War("operations/objectives/post") + "0/1/", Placement("../Pim", 0))["message"],
              "AVA_CHARACTER_INVALID_ID");

    EXPECT_EQ(Next(), "OFFENSIVE/ENGAGEMENT");
    const Json reserved = ada.Post(ada.War("operations/objectives/try_attack") + "3/0/");
    ASSERT_EQ(reserved["success"], true) << reserved.Dump();
    const Json combat = reserved["combat_state"];
    ASSERT_EQ(combat["defenders"].Size(), 1);
    const std::string defender = combat["defenders"].At(size_t{0})["id"].Text();
    EXPECT_EQ(ada.Get(ada.War("operations/objectives/get") + "3/0/")["objective"]["locked"], true);
    const std::string battle = combat["guid"].Text();
    EXPECT_EQ(ada.Post(ada.War("operations/objectives/attack"),
                       R"({"characters": {"Pim": 900}, "support_ids": [""], "id": ")" + battle + "\"}")["success"],
              true);
    Fight();
    const Json resolved = ada.Post(
        ada.War("operations/objectives/resolve_attack"),
        fmt::format(R"({{"id": "{}", "front_index": 3, "objective_id": 0, "resolution_time": "", "defender_health":
            {{"{}": 0}}, "attacker_health": {{"Pim": 300}}, "action_taken": true}})",
                    battle, defender));
    EXPECT_EQ(resolved["objective_captured"], true) << resolved.Dump();
    EXPECT_EQ(resolved["score"]["score"], 60);
    const Json spent = ada.Get(ada.War("stamina/morale/get"));
    EXPECT_EQ(spent["stamina"], 4);
    EXPECT_TRUE(spent["next_refresh_time"].IsText()) << spent.Dump();
    const Json objective = ada.Get(ada.War("operations/objectives/get") + "3/0/")["objective"];
    EXPECT_EQ(objective["captured"], true);
    EXPECT_EQ(objective["locked"], false);
    EXPECT_EQ(ada.Post(ada.War("operations/objectives/try_attack") + "3/0/")["message"], "AVA_OBJECTIVE_TAKEN");
    EXPECT_EQ(ada.Post(ada.War("operations/objectives/try_attack") + "0/1/")["message"], "AVA_FONT_ALREADY_OWNED");

    // The engagement's end brings the opponent's strikes: the first downs Pim, the second takes the objective.
    EXPECT_EQ(Next(), "OFFENSIVE/MOBILIZATION");
    const Json log = ada.Get(ada.War("events/get") + "00010101T000000/")["event_data"];
    std::vector<std::string> kinds;
    for (const Json& entry : log.Items()) {
        kinds.push_back(entry["event_type"].Text() + (entry["alliance_guid"] == matched["opponent"] ? "*" : ""));
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"DEFENDER_ASSIGNED", "ATTACK_RESOLVED", "ATTACK_RESOLVED*",
                                               "ATTACK_RESOLVED*"}));
    EXPECT_EQ(log.At(size_t{2})["details"]["defenders_downed"], Json::Array({"Pim"}));
    EXPECT_EQ(ada.Get(ada.War("operations/objectives/get") + "0/0/")["objective"]["captured_by"], matched["opponent"]);

    std::vector<std::string> steps;
    for (std::string step = Next(); step != "OPT_IN/"; step = Next()) {
        steps.push_back(step);
    }
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "OFFENSIVE/ENGAGEMENT", "OFFENSIVE/MOBILIZATION", "OFFENSIVE/ENGAGEMENT", "OFFENSIVE/END",
                         "OFFENSIVE/MATCHMAKING", "OFFENSIVE/INITIAL_MOBILIZATION", "OFFENSIVE/ENGAGEMENT",
                         "OFFENSIVE/MOBILIZATION", "OFFENSIVE/ENGAGEMENT", "OFFENSIVE/MOBILIZATION",
                         "OFFENSIVE/ENGAGEMENT", "OFFENSIVE/END", "REWARD/", "COOLDOWN/", "COMPLETE/"}));
    EXPECT_EQ(ada.Get(ada.War("schedule/get_player_operation"))["body"]["operation_id"], "op-2");
}

TEST_F(War, PaysTheRewardsWhenTheOffensivesEnd) {
    Found(ada, "Ember");
    AdvanceTo("OFFENSIVE/ENGAGEMENT");
    TakeTwoObjectives();
    AdvanceTo("REWARD/");
    const Json pending = ada.Get("/v3/activity/refresh/")["player_rewards"];
    std::vector<std::string> granted;
    Json guids = Json::Array();
    for (const Json& reward : pending.Items()) {
        granted.push_back(reward["reward_spec_guid"].Text());
        guids.Add(reward["guid"]);
        // An alliance war's result, named for the war, which the game lists with the operation's other prizes.
        EXPECT_EQ(reward["type"], "alliance_vs_alliance_result");
        EXPECT_EQ(reward["leaderboard_name"], "UI_AVA_Standard_Name");
    }
    EXPECT_EQ(granted, (std::vector<std::string>{"war-player-100-op-1", "war-alliance-fought-op-1"})) << pending.Dump();
    // The game claims them by the guids that they came with.
    EXPECT_EQ(ada.Post("/v3/reward/claim/", "guids=" + guids.Dump())["success"], true);
    EXPECT_EQ(ada.Get("/v3/activity/refresh/")["player_rewards"].Size(), 0);
    // The alliance lost, so its admin chooses no blessing.
    EXPECT_EQ(ada.Get(ada.War("buffs/selection/get"))["can_select"], false);
    EXPECT_EQ(ada.Post(ada.War("buffs/selection/post"), R"({"buff": "Maelis", "affiliation": "Mystic"})")["message"],
              "AVA_CANNOT_SELECT_BUFF");
}

// A prize of the war whose row the server lost is put back where the player's save holds it, sealed, as waiting and the
// war's tables show it reached: its claim is taken, once, rather than refused at every start.
TEST_F(War, APrizeWhoseRowIsLostIsPutBackFromTheSaveAndTheWarsTables) {
    Found(ada, "Ember");
    AdvanceTo("OFFENSIVE/ENGAGEMENT");
    TakeTwoObjectives();
    AdvanceTo("REWARD/");
    const Json pending = ada.Get("/v3/activity/refresh/")["player_rewards"];
    ASSERT_EQ(pending.Size(), 2u);
    ASSERT_EQ(ada.Upload(1, Json::Object({{"PendingEventRewards", pending}})), 200);
    Json guids = Json::Array();
    for (const Json& reward : pending.Items()) {
        guids.Add(reward["guid"]);
    }
    server.Suspend();
    server::Database(engine.DataFolder() / "server/server.db").Execute("DELETE FROM player_rewards");
    {
        const ExpectWarning warned("had damaged rows in its table player_rewards: 2 mended from what it still holds");
        server.Resume();
    }
    engine::DamagedFiles::Take();
    EXPECT_EQ(ada.Get("/v3/activity/refresh/")["player_rewards"].Size(), 2u) << "waiting, as her save holds them";
    EXPECT_EQ(ada.Post("/v3/reward/claim/", "guids=" + guids.Dump())["success"], true);
    EXPECT_EQ(ada.Get("/v3/activity/refresh/")["player_rewards"].Size(), 0u);
    // Lost again after the claim, it is put back claimed, as the claim kept beside it tells; one that her save holds
    // and the war's tables do not show reached is not put back.
    server.Suspend();
    {
        server::Database db(engine.DataFolder() / "server/server.db");
        db.Execute("DELETE FROM player_rewards");
        db.Execute("DELETE FROM war_scores");
    }
    server.Resume();
    engine::DamagedFiles::Take();
    EXPECT_EQ(ada.Get("/v3/activity/refresh/")["player_rewards"].Size(), 0u);
    EXPECT_EQ(server::Database(engine.DataFolder() / "server/server.db")
                  .QueryOne("SELECT json_group_array(json_array(spec, claimed)) AS rows FROM player_rewards")["rows"],
              R"([["war-alliance-fought-op-1",1]])");
}

// The game lists the schedule's rewards as the war's prizes, so they are every tier, in every phase and whatever was
// reached; the reached ones reach the player with the activity.
TEST_F(War, TheScheduleListsEveryPrizeInEveryPhase) {
    Found(ada, "Ember");
    const auto guids = [](const Json& list) {
        std::vector<std::string> all;
        for (const Json& spec : list.Items()) {
            all.push_back(spec["guid"].Text());
        }
        return all;
    };
    for (const char* step : {"", "OFFENSIVE/ENGAGEMENT", "REWARD/"}) {
        SCOPED_TRACE(step);
        if (*step) {
            AdvanceTo(step);
        }
        const Json body = ada.Get(ada.War("schedule/get_player_operation"))["body"];
        EXPECT_EQ(guids(body["player_rewards"]),
                  (std::vector<std::string>{"war-player-100-op-1", "war-player-400-op-1"}))
            << body.Dump();
        EXPECT_EQ(guids(body["alliance_rewards"]),
                  (std::vector<std::string>{"war-alliance-victor-op-1", "war-alliance-fought-op-1"}));
        EXPECT_EQ(body["player_rewards"].At(size_t{0})["rewards"].At(size_t{0}), "Orix250");
        EXPECT_EQ(body["player_rewards"].At(size_t{0})["type"], "progress_score");
        EXPECT_EQ(body["alliance_rewards"].At(size_t{0})["type"], "final_alliance_rank");
        EXPECT_EQ(body["alliance_rewards"].At(size_t{1})["tier"], 0);
    }
}

// The war's standings name its made-up opponents, whose page and members' rosters the game opens from them: the game
// server shows each as an alliance of its members, with their heroes, and lets no one find or join it.
TEST_F(War, ShowsTheMadeUpOpponentsAsAlliancesThatNoOneJoins) {
    const Json alliance = bo.Get("/v3/alliance/rival-cinder-wardens/info/");
    EXPECT_EQ(alliance["alliance_name"], "The Cinder Wardens");
    const Json& members = alliance["alliance_members"];
    ASSERT_EQ(members.Size(), 4u) << alliance.Dump();
    EXPECT_EQ(members.At(size_t{0})["name"], "Orla Greymantle");
    EXPECT_EQ(members.At(size_t{0})["role"], "Admin");
    EXPECT_EQ(members.At(size_t{1})["role"], "Member");

    const Json profile = bo.Get("/v3/remote_player_data/" + members.At(size_t{1})["guid"].Text() + "/");
    EXPECT_EQ(profile["player_name"], "Dusk Harrow");
    EXPECT_EQ(profile["alliance_guid"], "rival-cinder-wardens");
    ASSERT_EQ(profile["roster"].Size(), 5u);
    EXPECT_EQ(profile["roster"].At(size_t{0})["character_identifier"], "Brannoch");
    EXPECT_EQ(profile["roster"].At(size_t{0})["ability_levels"], Json::Parse("[1, 0, 0]"));

    EXPECT_EQ(bo.Post("/v3/alliance/rival-cinder-wardens/join/")["result_type"], "FailedNotFound");
    EXPECT_EQ(bo.Get("/v3/alliance/search/?q=Cinder&ExcludeFull=False&ExcludePrivate=False")["results"].Size(), 0u);
    int status = 0;
    bo.Send("GET", "/v3/remote_player_data/rival-cinder-wardens-member-9/", {}, &status);
    EXPECT_EQ(status, 404);
}

TEST_F(War, RefusesAnotherAlliancesReservation) {
    Found(ada, "Ember");
    Found(bo, "Lantern");
    AdvanceTo("OFFENSIVE/ENGAGEMENT");
    const std::string battle =
        ada.Post(ada.War("operations/objectives/try_attack") + "3/0/")["combat_state"]["guid"].Text();
    ASSERT_FALSE(battle.empty());
    const std::string id = R"({"characters": {"Rowan": 900}, "id": ")" + battle + "\"}";
    EXPECT_EQ(bo.Post(bo.War("operations/objectives/attack"), id)["message"], "AVA_RESERVATION_NOT_OWNED");
    EXPECT_EQ(bo.Post(bo.War("operations/objectives/attack/interrupt"), id)["message"], "AVA_RESERVATION_NOT_OWNED");
    EXPECT_EQ(bo.Post(bo.War("operations/objectives/resolve_attack"), id)["message"], "AVA_RESERVATION_NOT_OWNED");
    // Ada's attack goes on untouched.
    EXPECT_EQ(ada.Post(ada.War("operations/objectives/attack"), id)["success"], true);
    EXPECT_EQ(ada.Get(ada.War("operations/objectives/get") + "3/0/")["objective"]["locked"], true);
    // Clearing her reservations frees the objective.
    ada.Post(ada.War("operations/objectives/clear_reservations"));
    EXPECT_EQ(ada.Get(ada.War("operations/objectives/get") + "3/0/")["objective"]["locked"], false);
}

TEST_F(War, RefusesADefenderThePlayerDoesNotOwn) {
    const std::string alliance = Found(ada, "Ember");
    cy.Post("/v3/alliance/" + alliance + "/join/");
    AdvanceTo("OFFENSIVE/INITIAL_MOBILIZATION");
    ASSERT_EQ(ada.Post(ada.War("operations/objectives/post") + "1/0/", Placement("Pim", 0))["success"], true);
    ASSERT_EQ(cy.Post(cy.War("operations/objectives/post") + "1/0/", Placement("Kessa", 1))["success"], true);
    EXPECT_EQ(cy.Post(cy.War("operations/objectives/post") + "1/0/", Placement("Rowan", 1))["message"],
              "AVA_SLOT_TAKEN");
    // A member cannot take away another's defender; the admin can.
    EXPECT_EQ(cy.Post(cy.War("operations/objectives/remove") + "1/0/", R"({"id": "Pim", "slot_id": 0})")["message"],
              "AVA_DEFENDER_NOT_OWNED");
    EXPECT_EQ(ada.Post(ada.War("operations/objectives/remove") + "1/0/", R"({"id": "Kessa", "slot_id": 1})")["success"],
              true);
    const Json log = ada.Get(ada.War("events/get") + "00010101T000000/")["event_data"];
    ASSERT_EQ(log.Size(), 3);
    EXPECT_EQ(log.At(size_t{2})["details"]["removed_by_admin"], true);
    EXPECT_EQ(log.At(size_t{2})["details"]["originally_assigned_by_name"], "Cy");
    // Resolve runs out, and is bought.
    ada.Post(ada.War("operations/objectives/remove") + "1/0/", R"({"id": "Pim", "slot_id": 0})");
    ASSERT_EQ(ada.Post(ada.War("operations/objectives/post") + "1/1/", Placement("Pim", 0))["success"], true);
    ada.Post(ada.War("operations/objectives/remove") + "1/1/", R"({"id": "Pim", "slot_id": 0})");
    EXPECT_EQ(ada.Post(ada.War("operations/objectives/post") + "1/0/", Placement("Pim", 0))["message"],
              "AVA_CHARACTER_NO_RESOLVE");
    Json bought = Json::Parse(Placement("Pim", 0));
    bought.Set("purchase", true);
    EXPECT_EQ(ada.Post(ada.War("operations/objectives/post") + "1/0/", bought.Dump())["success"], true);
    EXPECT_EQ(ada.Get(ada.War("stamina/resolve/get") + "all/")["stamina_purchase_count"], 1);
    // The bought placement taken back gives its purchase back.
    ada.Post(ada.War("operations/objectives/remove") + "1/0/",
             R"({"id": "Pim", "slot_id": 0, "remove_purchased_resolve": true})");
    EXPECT_EQ(ada.Get(ada.War("stamina/resolve/get") + "all/")["stamina_purchase_count"], 0);
}

// A whole number past 32 bits in a placement is refused as malformed, and in a battle's health taken at its ends,
// rather than the call failing.
// A defender stands at the levels that the game can give its hero, as a versus team does, and no higher: Pim has three
// abilities and 71 effective levels.
TEST_F(War, PlacesADefenderOnlyAtLevelsThatPlayGivesItsHero) {
    Found(ada, "Ember");
    AdvanceTo("OFFENSIVE/INITIAL_MOBILIZATION");
    const std::vector<std::pair<const char*, Json>> forged = {{"eff_lvl", 72},
                                                              {"eff_lvl", 2147483647},
                                                              {"eff_lvl", -2},
                                                              {"abil_lvls", Json::Array({1, 21, 1})},
                                                              {"abil_lvls", Json::Array({1, -1, 1})},
                                                              {"abil_lvls", Json::Array({1, 1, 1, 1})},
                                                              {"abil_sets", Json::Array({99})},
                                                              {"sup_level", 72},
                                                              {"sup_rank", 21}};
    for (const auto& [key, value] : forged) {
        SCOPED_TRACE(fmt::format("{} {}", key, value.Dump()));
        Json placement = Json::Parse(Placement("Pim", 0));
        placement.Set(key, value);
        int status = 0;
        EXPECT_EQ(
            ada.Send("POST", ada.War("operations/objectives/post") + "1/0/", placement.Dump(), &status)["success"],
            false);
        EXPECT_EQ(status, 400);
    }
    Json highest = Json::Parse(Placement("Pim", 0));
    highest.Set("eff_lvl", 71);
    highest.Set("abil_lvls", Json::Array({20, 20, 20}));
    highest.Set("sup_level", 71);
    highest.Set("sup_rank", 20);
    EXPECT_EQ(ada.Post(ada.War("operations/objectives/post") + "1/0/", highest.Dump())["success"], true)
        << "the highest that play gives, in the slot that no refused one took";
}

// A defender's health is no more than play gives its hero: Pim's curve tops at 2600 and his health scale is 0.85, and
// no support of the content adds to a hero's health, so the Tide Charm that he carries adds nothing.
TEST_F(War, PlacesADefenderOnlyWithTheHealthThatPlayGivesItsHero) {
    Found(ada, "Ember");
    AdvanceTo("OFFENSIVE/INITIAL_MOBILIZATION");
    const auto place = [&](int health, const char* support, int* status) {
        Json placement = Json::Parse(Placement("Pim", 0, health));
        placement.Set("sup_id", support);
        return ada.Send("POST", ada.War("operations/objectives/post") + "1/0/", placement.Dump(), status)["success"];
    };
    for (const auto& [health, support] : std::vector<std::pair<int, const char*>>{
             {2211, ""}, {2211, "TideCharm"}, {2147483647, "TideCharm"}, {2211, "NoSuchSupport"}}) {
        SCOPED_TRACE(fmt::format("{} {}", health, support));
        int status = 0;
        EXPECT_EQ(place(health, support, &status), false);
        EXPECT_EQ(status, 400);
    }
    int status = 0;
    EXPECT_EQ(place(2210, "TideCharm", &status), true) << "the most that play gives";
    EXPECT_EQ(ada.Get(ada.War("operations/objectives/get") + "1/0/")["objective"]["assigned_characters"].At(
                  size_t{0})["maximum_health"],
              2210);
}

// A war's attack is answered only for a battle that the server began for its attacker, once, and no sooner than a
// battle can be played: a forged result that downs the defenders at once takes nothing, and the battle goes on.
TEST_F(War, AnswersAnAttackOnlyForABattleFoughtOnce) {
    Found(ada, "Ember");
    AdvanceTo("OFFENSIVE/ENGAGEMENT");
    const Json reserved = ada.Post(ada.War("operations/objectives/try_attack") + "3/0/");
    const std::string battle = reserved["combat_state"]["guid"].Text();
    Json health = Json::Object();
    for (const Json& defender : reserved["combat_state"]["defenders"].Items()) {
        health.Set(defender["id"].Text(), 0);
    }
    ASSERT_GT(health.Size(), 0u);
    const std::string result =
        Json::Object({{"id", battle}, {"defender_health", health}, {"action_taken", true}}).Dump();
    const std::string resolve = ada.War("operations/objectives/resolve_attack");
    EXPECT_EQ(ada.Post(resolve, result)["message"], "AVA_BATTLE_NOT_IN_PROGRESS") << "reserved, never begun";
    EXPECT_EQ(
        ada.Post(resolve,
                 Json::Object({{"id", "a-battle-never-offered"}, {"defender_health", health}, {"action_taken", true}})
                     .Dump())["message"],
        "AVA_BATTLE_NOT_FOUND");
    EXPECT_EQ(ada.Post(ada.War("operations/objectives/attack"),
                       R"({"characters": {"Pim": 900}, "id": ")" + battle + "\"}")["success"],
              true);
    int status = 0;
    EXPECT_EQ(ada.Send("POST", resolve, result, &status)["success"], false) << "at once";
    EXPECT_EQ(status, 400);
    const Json score = ada.Get(ada.War("score/get"));
    EXPECT_EQ(ada.Get(ada.War("operations/objectives/get") + "3/0/")["objective"]["captured"], false);
    EXPECT_EQ(ada.Get(ada.War("operations/objectives/get") + "3/0/")["objective"]["locked"], true)
        << "the battle goes on";
    // Leaving it before a move harms nobody, and is answered at once; a battle fought takes the objective.
    EXPECT_EQ(ada.Post(resolve, Json::Object({{"id", battle}, {"action_taken", false}}).Dump())["success"], true);
    const Json again = ada.Post(ada.War("operations/objectives/try_attack") + "3/0/");
    const std::string second = again["combat_state"]["guid"].Text();
    ada.Post(ada.War("operations/objectives/attack"), R"({"characters": {"Pim": 900}, "id": ")" + second + "\"}");
    Fight();
    const std::string fought =
        Json::Object({{"id", second}, {"defender_health", health}, {"action_taken", true}}).Dump();
    EXPECT_EQ(ada.Post(resolve, fought)["objective_captured"], true);
    const Json after = ada.Get(ada.War("score/get"));
    EXPECT_EQ(ada.Post(resolve, fought)["message"], "AVA_BATTLE_NOT_IN_PROGRESS") << "once";
    EXPECT_EQ(ada.Post(resolve, result)["message"], "AVA_BATTLE_NOT_IN_PROGRESS") << "nor the battle left";
    EXPECT_EQ(ada.Get(ada.War("score/get")), after);
    EXPECT_NE(after, score);
}

// A placement that spends its hero's resolve until none is left, and takes it back, as a player who moves a hero does.
void SpendAllResolve(const WarDevice& device, std::string_view character) {
    for (int i = 0;
         i < 10 && device.Get(device.War("stamina/resolve/get") + std::string(character) + "/")["stamina"].AsInt() > 0;
         ++i) {
        ASSERT_EQ(device.Post(device.War("operations/objectives/post") + "0/2/", Placement(character, 0))["success"],
                  true);
        ASSERT_EQ(device.Post(device.War("operations/objectives/remove") + "0/2/",
                              fmt::format(R"({{"id": "{}", "slot_id": 0}})", character))["success"],
                  true);
    }
}

void War::MobiliseWithPimSpent() {
    Found(ada, "Ember");
    AdvanceTo("OFFENSIVE/INITIAL_MOBILIZATION");
    SpendAllResolve(ada, "Pim");
}

Json PurchasesOf(const WarDevice& device, std::string_view character) {
    return device.Get(device.War("stamina/resolve/get") + std::string(character) + "/")["stamina_purchase_count"];
}

std::string Bought(std::string_view character, int slot, std::string_view requestId = "") {
    Json body = Json::Parse(Placement(character, slot));
    body.Set("purchase", true);
    if (!requestId.empty()) {
        body.Set("request_guid", std::string(requestId));
    }
    return body.Dump();
}

// A bought placement whose answer was lost is sent again after the step has ended: it is answered with what it did,
// so the game keeps the price that the war kept; a placement of a hero placed already is told so before the step.
TEST_F(War, APlacementSentAgainIsAnsweredWithWhatItDidWhateverTheStepNowIs) {
    Found(ada, "Ember");
    AdvanceTo("OFFENSIVE/INITIAL_MOBILIZATION");
    SpendAllResolve(ada, "Pim");
    const std::string post = ada.War("operations/objectives/post");
    const auto purchases = [&] { return ada.Get(ada.War("stamina/resolve/get") + "Pim/")["stamina_purchase_count"]; };
    ASSERT_EQ(ada.Post(post + "0/0/", Bought("Pim", 0, "rq-1"))["success"], true);
    EXPECT_EQ(purchases(), 1);

    EXPECT_EQ(Next(), "OFFENSIVE/ENGAGEMENT");
    EXPECT_EQ(ada.Post(post + "0/0/", Bought("Pim", 0, "rq-1"))["success"], true) << "what it did";
    EXPECT_EQ(purchases(), 1) << "paid once";
    const Json defenders = ada.Get(ada.War("operations/objectives/get") + "0/0/")["objective"]["assigned_characters"];
    ASSERT_EQ(defenders.Size(), 1u);
    EXPECT_EQ(defenders.At(size_t{0})["id"], "Pim");
    EXPECT_EQ(ada.Post(post + "0/0/", Bought("Pim", 0, "rq-2"))["message"], "AVA_CHARACTER_ALREADY_ASSIGNED")
        << "another request, for a hero placed already";
    EXPECT_EQ(ada.Post(post + "0/0/", Bought("Pim", 0))["message"], "AVA_CHARACTER_ALREADY_ASSIGNED")
        << "nor without an id";
    EXPECT_EQ(ada.Post(post + "0/1/", Bought("Oswin", 0, "rq-3"))["message"], "AVA_NOT_MOBILIZATION_PHASE");
    EXPECT_EQ(ada.Post(post + "0/1/", Bought("Oswin", 0, "rq-3"))["message"], "AVA_NOT_MOBILIZATION_PHASE")
        << "a refusal changed nothing, and is refused again";
    EXPECT_EQ(purchases(), 1);
    int status = 0;
    ada.Send("POST", post + "0/1/", R"({"id": "Oswin", "request_guid": 7})", &status);
    EXPECT_EQ(status, 400);
}

// A bought placement that the player's last save holds as waiting, whose kept answer the server lost with its row, is
// answered when it is sent again as the placement that stands: placed once and paid once, never refused as a hero
// placed already with its price given back. One that the server never carried out is carried out when it comes.
TEST_F(War, AWaitingResolveWhoseAnswerIsLostIsAnsweredAsThePlacementThatStands) {
    ASSERT_NO_FATAL_FAILURE(MobiliseWithPimSpent());
    SpendAllResolve(ada, "Oswin");
    const std::string post = ada.War("operations/objectives/post");
    ASSERT_EQ(ada.Post(post + "0/0/", Bought("Pim", 0, "rq-1"))["success"], true);
    ASSERT_EQ(PurchasesOf(ada, "Pim"), 1);
    Json pending = Json::Object();
    for (const auto& [id, hero, objective] : {std::tuple{"rq-1", "Pim", 0}, {"rq-2", "Oswin", 1}}) {
        const std::string path = fmt::format("operations/objectives/post/{}/0/{}/", ada.guid, objective);
        pending.Set(id, Json::Object({{"Type", "ResolvePurchaseRequest"},
                                      {"ID", id},
                                      {"URL", server.Origin() + "/war/" + path},
                                      {"Path", path},
                                      {"Body", Bought(hero, 0)},
                                      {"HeroPoints", 50}}));
    }
    Json heroes = Json::Object();
    for (const auto& [instance, hero] : {std::pair{1, "Pim"}, {2, "Oswin"}}) {
        heroes.Set(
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
    ASSERT_EQ(ada.Upload(1, Json::Object({{"ComicProgressData", heroes}, {"PendingRequests", pending}})), 200);

    const std::filesystem::path file = engine.DataFolder() / "server/server.db";
    server.Suspend();
    server::Database(file).Execute("DELETE FROM spend_requests");
    {
        const ExpectWarning warned("had damaged rows in its table spend_requests: 1 mended from what it still holds");
        server.Resume();
    }
    EXPECT_FALSE(engine::DamagedFiles::Take().empty()) << "the player is told";
    const Json again = ada.Post(post + "0/0/", Bought("Pim", 0, "rq-1"));
    EXPECT_EQ(again["success"], true) << again.Dump();
    EXPECT_EQ(PurchasesOf(ada, "Pim"), 1) << "paid once";
    EXPECT_EQ(ada.Get(ada.War("operations/objectives/get") + "0/0/")["objective"]["assigned_characters"].Size(), 1u);
    EXPECT_EQ(ada.Post(post + "0/1/", Bought("Oswin", 0, "rq-2"))["success"], true) << "carried out now";
    EXPECT_EQ(PurchasesOf(ada, "Oswin"), 2) << "the player's purchases in the offensive";
}

// A bought placement whose kept answer is damaged is answered again as carried out, as every spend in doubt is: the
// game keeps the price that the war kept for the hero who stands placed.
TEST_F(War, ABoughtPlacementWhoseKeptAnswerIsDamagedIsAnsweredAsPlaced) {
    ASSERT_NO_FATAL_FAILURE(MobiliseWithPimSpent());
    const std::string post = ada.War("operations/objectives/post");
    ASSERT_EQ(ada.Post(post + "0/0/", Bought("Pim", 0, "rq-1"))["success"], true);
    server.Suspend();
    server::Database(engine.DataFolder() / "server/server.db")
        .Execute("UPDATE spend_requests SET reply = '{\"success\": ' WHERE guid = 'rq-1'");
    {
        const ExpectWarning warned("had damaged rows in its table spend_requests: 1 mended");
        server.Resume();
    }
    engine::DamagedFiles::Take();
    const Json again = ada.Post(post + "0/0/", Bought("Pim", 0, "rq-1"));
    EXPECT_EQ(again["success"], true) << again.Dump();
    EXPECT_EQ(PurchasesOf(ada, "Pim"), 1);
}

// A placement refused by the war's rules keeps its refusal, as the game took it, giving the price back: its id sent
// again once the slot or the objective is free is refused again, and places nothing. A refusal of a malformed request
// is no answer, and is not kept.
TEST_F(War, APlacementRefusedOnItsFirstSendIsRefusedAgainByItsId) {
    ASSERT_NO_FATAL_FAILURE(MobiliseWithPimSpent());
    const std::string post = ada.War("operations/objectives/post");
    const std::string remove = ada.War("operations/objectives/remove");
    const auto purchases = [&] { return PurchasesOf(ada, "Pim"); };
    ASSERT_EQ(ada.Post(post + "0/0/", Placement("Oswin", 0))["success"], true);
    ASSERT_EQ(ada.Post(post + "0/0/", Bought("Pim", 0, "rq-1"))["message"], "AVA_SLOT_TAKEN");
    ASSERT_EQ(ada.Post(post + "0/0/", Bought("Pim", 9, "rq-2"))["message"], "AVA_INVALID_SLOT");
    ASSERT_EQ(ada.Post(remove + "0/0/", R"({"id": "Oswin", "slot_id": 0})")["success"], true);

    EXPECT_EQ(ada.Post(post + "0/0/", Bought("Pim", 0, "rq-1"))["message"], "AVA_SLOT_TAKEN") << "kept";
    EXPECT_EQ(ada.Post(post + "0/0/", Bought("Pim", 9, "rq-2"))["message"], "AVA_INVALID_SLOT") << "kept";
    EXPECT_EQ(purchases(), 0) << "nothing bought";
    EXPECT_EQ(ada.Get(ada.War("operations/objectives/get") + "0/0/")["objective"]["assigned_characters"].Size(), 0u);

    Json overlevelled = Json::Parse(Bought("Pim", 0, "rq-3"));
    overlevelled.Set("eff_lvl", 100000);
    int status = 0;
    ada.Send("POST", post + "0/0/", overlevelled.Dump(), &status);
    EXPECT_EQ(status, 400);
    EXPECT_EQ(ada.Post(post + "0/0/", Bought("Pim", 0, "rq-3"))["success"], true) << "the malformed one kept nothing";
    EXPECT_EQ(purchases(), 1);
}

// The game's placement names its operation, as its path's last segment: sent again once that whole operation has
// ended, it is still answered with what it did, and only then is the operation's segment refused.
TEST_F(War, APlacementSentAgainAfterItsOperationEndedIsAnsweredWithWhatItDid) {
    Found(ada, "Ember");
    AdvanceTo("OFFENSIVE/INITIAL_MOBILIZATION");
    SpendAllResolve(ada, "Pim");
    const std::string operation = ada.Get(ada.War("schedule/get_player_operation"))["body"]["operation_id"].Text();
    ASSERT_FALSE(operation.empty());
    const std::string post = ada.War("operations/objectives/post");
    const std::string pim = post + "0/0/" + operation + "/";
    ASSERT_EQ(ada.Post(pim, Bought("Pim", 0, "rq-1"))["success"], true);
    ASSERT_EQ(ada.Post(post + "0/1/" + operation + "/", Bought("Oswin", 0, "rq-2"))["success"], true);

    AdvanceTo("OPT_IN/");
    ASSERT_NE(ada.Get(ada.War("schedule/get_player_operation"))["body"]["operation_id"], operation);
    EXPECT_EQ(ada.Post(pim, Bought("Pim", 0, "rq-1"))["success"], true) << "what it did";
    EXPECT_EQ(ada.Post(post + "0/1/" + operation + "/", Bought("Oswin", 0, "rq-2"))["success"], true);
    EXPECT_EQ(ada.Post(pim, Bought("Pim", 0, "rq-3"))["message"], "AVA_INVALID_OPERATION") << "a new request";
    EXPECT_EQ(ada.Post(pim, Bought("Pim", 0))["message"], "AVA_INVALID_OPERATION") << "nor one without an id";
}

// Only a hero with no resolve left is bought: a purchase flagged on a hero that has its own spends that, and its
// removal gives no purchase back.
TEST_F(War, OnlyAPlacementWithNoResolveOfItsOwnIsBoughtAndGivesItsPurchaseBack) {
    ASSERT_NO_FATAL_FAILURE(MobiliseWithPimSpent());
    const std::string post = ada.War("operations/objectives/post");
    const std::string remove = ada.War("operations/objectives/remove");
    const auto purchases = [&] { return PurchasesOf(ada, "Pim"); };
    ASSERT_EQ(ada.Post(post + "0/0/", Bought("Pim", 0))["success"], true);
    ASSERT_EQ(purchases(), 1);
    ASSERT_EQ(ada.Post(post + "0/1/", Bought("Oswin", 0))["success"], true);
    EXPECT_EQ(purchases(), 1) << "Oswin spent his own";
    ASSERT_EQ(
        ada.Post(remove + "0/1/", R"({"id": "Oswin", "slot_id": 0, "remove_purchased_resolve": true})")["success"],
        true);
    EXPECT_EQ(purchases(), 1) << "the bought placement still stands";
    ASSERT_EQ(ada.Post(remove + "0/0/", R"({"id": "Pim", "slot_id": 0, "remove_purchased_resolve": true})")["success"],
              true);
    EXPECT_EQ(purchases(), 0);
}

// A battle is resolved while it holds its objective, in its engagement: one past its hold, after another battle took
// the objective, or in the mobilisation pays nothing; only the battle's own attackers count as downed.
TEST_F(War, AStaleBattleIsRefusedAndPaysNothing) {
    Found(ada, "Ember");
    AdvanceTo("OFFENSIVE/ENGAGEMENT");
    const std::string tryAttack = ada.War("operations/objectives/try_attack");
    const std::string attack = ada.War("operations/objectives/attack");
    const std::string resolve = ada.War("operations/objectives/resolve_attack");
    const auto begin = [&](const std::string& place, const std::string& hero) {
        const Json reserved = ada.Post(tryAttack + place);
        EXPECT_EQ(reserved["success"], true) << reserved.Dump();
        const std::string battle = reserved["combat_state"]["guid"].Text();
        EXPECT_EQ(
            ada.Post(attack, fmt::format(R"({{"characters": {{"{}": 900}}, "id": "{}"}})", hero, battle))["success"],
            true);
        Json health = Json::Object();
        for (const Json& defender : reserved["combat_state"]["defenders"].Items()) {
            health.Set(defender["id"].Text(), 0);
        }
        return std::pair(battle, health);
    };
    const auto result = [](const std::string& battle, const Json& health, const Json& attackers) {
        return Json::Object({{"id", battle},
                             {"defender_health", health},
                             {"attacker_health", attackers},
                             {"action_taken", true}})
            .Dump();
    };
    const auto score = [&] { return ada.Get(ada.War("score/get")); };

    const auto [stale, staleHealth] = begin("3/0/", "Pim");
    ada.Post("/war/cheat/advance/", "minutes=31");
    const auto [taking, takingHealth] = begin("3/0/", "Oswin");
    Fight();
    Json made = Json::Object({{"Oswin", 0}});
    for (int i = 0; i < 20; ++i) {
        made.Set(fmt::format("Nobody{}", i), 0);
    }
    ASSERT_EQ(ada.Post(resolve, result(taking, takingHealth, made))["objective_captured"], true);
    const Json log = ada.Get(ada.War("events/get") + "00010101T000000/")["event_data"];
    ASSERT_GT(log.Size(), 0u);
    EXPECT_EQ(log.At(log.Size() - 1)["details"]["defenders_score"], 5) << "Oswin alone was downed in that battle";
    const Json after = score();
    EXPECT_EQ(ada.Post(resolve, result(stale, staleHealth, Json::Object()))["message"], "AVA_BATTLE_NOT_IN_PROGRESS");
    EXPECT_EQ(score(), after) << "nothing paid";

    // A battle begun in the engagement and resolved in the mobilisation after it.
    const auto [late, lateHealth] = begin("3/1/", "Pim");
    Fight();
    EXPECT_EQ(Next(), "OFFENSIVE/MOBILIZATION");
    const Json beforeLate = score();
    EXPECT_EQ(ada.Post(resolve, result(late, lateHealth, Json::Object()))["message"], "AVA_BATTLE_NOT_IN_PROGRESS");
    EXPECT_EQ(score(), beforeLate);
    EXPECT_EQ(ada.Get(ada.War("operations/objectives/get") + "3/1/")["objective"]["captured"], false);
}

// A battle begun with the clock an hour to a year ahead, then the clock put right: it holds the player's next attack
// back for its own half hour from the right time at the most, not until the later date. A week on and later fall in
// other offensives, whose battles hold nothing of this one's.
TEST_F(War, ABattleBegunWithTheClockAheadHoldsNoAttackBackLongerThanItsOwnLength) {
    Found(ada, "Ember");
    AdvanceTo("OFFENSIVE/ENGAGEMENT");
    const std::string tryAttack = ada.War("operations/objectives/try_attack");
    const auto pass = [](double seconds) { Clock::SetUtcNow(Clock::UtcNow().AddSeconds(seconds)); };
    const int objective = 0;
    for (const double ahead : {3600.0, 86400.0, 7 * 86400.0, 30 * 86400.0, 365 * 86400.0}) {
        SCOPED_TRACE(ahead);
        pass(ahead);
        const Json reserved = ada.Post(tryAttack + fmt::format("3/{}/", objective));
        EXPECT_TRUE(ahead > 86400.0 || reserved["success"] == Json(true)) << "an hour or a day on, still at war";
        if (reserved["success"] == Json(true)) {
            ada.Post(ada.War("operations/objectives/attack"),
                     R"({"characters": {"Pim": 900}, "id": ")" + reserved["combat_state"]["guid"].Text() + "\"}");
        }
        pass(60 - ahead);
        const Json next = ada.Post(tryAttack + fmt::format("3/{}/", objective + 1));
        if (next["success"] != Json(true)) {
            EXPECT_EQ(next["message"], "AVA_COMBAT_ALREADY_IN_PROGRESS");
            pass(31 * 60);
            EXPECT_EQ(ada.Post(tryAttack + fmt::format("3/{}/", objective + 1))["success"], true)
                << "after the battle's own half hour from the right time";
        }
        pass(31 * 60);
    }
}

// The bound is the content's own: the highest health of the hero's curve times its health scale (a form that gives none
// takes its base hero's), with the most that one support of the group that it carries adds at its highest level, in
// percent of the hero's health (an amount grows by "AmountByUpgrade") or in points (a count stays as it is).
TEST(WarDefenderHealth, IsTheMostThatTheContentGivesTheHeroAndOneSupportOfItsGroup) {
    const TestEngine engine;
    const TempFolder root;
    const std::vector<std::pair<const char*, const char*>> files = {
        {"catalogue.json", R"({"templateData": {"sharedLevelFloatProperties": {"AmountByUpgrade": {"BaseValues":
            [1, 2, 1.5]}}}})"},
        {"definitions/levels/tiny.json", R"({"maxLevel": 3, "maxHP": {"BaseValues": [100, 300, 200]}})"},
        {"definitions/heroes/Tess.json", R"({"levelConfigIdentifier": "tiny", "healthScale": 1.5})"},
        {"definitions/heroes/Tess_2.json", R"({"ascensionBaseID": "Tess", "levelConfigIdentifier": "tiny"})"},
        {"definitions/heroes/Unlevelled.json", R"({"healthScale": 2})"},
        {"definitions/supports/Shield.json", R"({"Abilities": [{"amounts": {"Ward": 10}, "core": {"UIStatModifiers":
            [{"CharacterStatType": "MaxHP", "PlusPercentNamedValue": "Ward"}]}}]})"},
        {"definitions/supports/ShieldForged.json", R"({"CharacterRecruitmentGroup": "Shield", "Abilities": [{"counts":
            {"Plate": 40, "Edge": 900}, "core": {"UIStatModifiers": [{"CharacterStatType": "MaxHP",
            "PlusConstantNamedValue": "Plate"}, {"CharacterStatType": "StrengthRed", "PlusConstantNamedValue":
            "Edge"}]}}]})"},
        {"definitions/supports/Lantern.json", R"({"Abilities": [{"counts": {"Glow": 5}, "core": {"UIStatModifiers":
            [{"CharacterStatType": "MaxHP", "PlusConstantNamedValue": "Glow"}]}}]})"}};
    for (const auto& [file, text] : files) {
        ASSERT_TRUE(Files::WriteText(root.Path() / "characters" / file, text));
    }
    server::Database db(root.Path() / "server.db");
    server::ServerContent content(root.Path());
    const server::Request none;
    server::Call call{.request = none, .segments = {}, .db = db, .content = content, .now = {}};
    const std::vector<std::tuple<const char*, const char*, std::optional<int64_t>>> cases = {
        {"Tess", "", 450},             // 300 * 1.5
        {"Tess_2", "", 450},           // the base hero's scale
        {"Tess", "Shield", 540},       // 20% at the highest level, over the other rank's 40 points
        {"Tess", "Lantern", 455},      // 5 points
        {"Tess", "NoSuchGroup", 450},  // adds nothing
        {"Unlevelled", "", std::nullopt},
        {"../Tess", "", std::nullopt}};
    for (const auto& [hero, support, expected] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", hero, support));
        EXPECT_EQ(server::HighestDefenderHealth(call, hero, support), expected);
    }
}

TEST_F(War, TakesNumbersPastThirtyTwoBitsAsTheGameCouldSendThem) {
    Found(ada, "Ember");
    AdvanceTo("OFFENSIVE/INITIAL_MOBILIZATION");
    for (const char* key : {"slot_id", "maximum_health"}) {
        SCOPED_TRACE(key);
        Json placement = Json::Parse(Placement("Pim", 0));
        placement.Set(key, int64_t{1} << 32);
        int status = 0;
        EXPECT_EQ(
            ada.Send("POST", ada.War("operations/objectives/post") + "1/0/", placement.Dump(), &status)["success"],
            false);
        EXPECT_EQ(status, 400);
    }
    AdvanceTo("OFFENSIVE/ENGAGEMENT");
    const Json combat = ada.Post(ada.War("operations/objectives/try_attack") + "3/0/")["combat_state"];
    const std::string battle = combat["guid"].AsText();
    ASSERT_FALSE(battle.empty());
    ASSERT_GT(combat["defenders"].Size(), 0u);
    ASSERT_EQ(ada.Post(ada.War("operations/objectives/attack"),
                       R"({"characters": {"Rowan": 900}, "id": ")" + battle + "\"}")["success"],
              true);
    Json health = Json::Object({{"id", battle}, {"action_taken", true}});
    health.Set("defender_health", Json::Object({{combat["defenders"].At(size_t{0})["id"].Text(), INT64_MAX}}));
    health.Set("attacker_health", Json::Object({{"Rowan", INT64_MIN}}));
    int status = 0;
    const Json resolved = ada.Send("POST", ada.War("operations/objectives/resolve_attack"), health.Dump(), &status);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(resolved["success"], true);
}

// The war's stored JSON, of the shape that it reads but with its members of another kind than it wrote, fails no call
// through the rest of the operation: the server takes what it can of each, or mends it at the start.
TEST_F(War, StoredJsonWhoseMembersAreOfAnotherKindFailsNoCall) {
    for (int depth = 1; depth < 4; ++depth) {
        SCOPED_TRACE(fmt::format("members of another kind at depth {}", depth));
        const TempFolder folder;
        server::LocalServer war({.dataFolder = folder.Path(),
                                 .contentRoot = Folders::ShippedData(),
                                 .utcNow = Clock::UtcNow,
                                 .developerMode = true,
                                 .warToken = kToken});
        WarDevice eda{war.Origin(), "device-e"};
        eda.Register("Eda");
        eda.Post("/v3/alliance/create/", "alliance_name=Ember&alliance_type=Public");
        eda.Post(eda.War("alliances/opt_in"));
        const auto next = [&] { return eda.Post("/war/cheat/advance/")["phase"].Text(); };
        while (eda.Get(eda.War("schedule/get_player_operation"))["body"]["current_offensive"]["current_phase"] !=
               Json("INITIAL_MOBILIZATION")) {
            next();
        }
        ASSERT_EQ(eda.Post(eda.War("operations/objectives/post") + "0/0/", Placement("Pim", 0))["success"], true);
        next();
        const std::string battle =
            eda.Post(eda.War("operations/objectives/try_attack") + "3/0/")["combat_state"]["guid"].AsText();
        eda.Post(eda.War("operations/objectives/attack"), R"({"characters": {"Rowan": 900}, "id": ")" + battle + "\"}");
        war.Suspend();
        {
            server::Database db(folder.Path() / "server.db");
            for (const auto& [table, column] : {std::pair{"war_offensives", "players"},
                                                {"war_defenders", "placement"},
                                                {"war_battles", "attackers"},
                                                {"war_log", "entry"}}) {
                for (const Json& row : db.Query(server::SchemaSql{
                         fmt::format("SELECT rowid AS row_id, {} AS value FROM {}", column, table)})) {
                    db.Execute(server::SchemaSql{fmt::format("UPDATE {} SET {} = ? WHERE rowid = ?", table, column)},
                               {OfAnotherKind(Json::Parse(row["value"].Text()), depth).Dump(), row["row_id"]});
                }
            }
        }
        war.Resume();
        const auto fine = [&](const char* method, const std::string& path, const std::string& body = {}) {
            int status = 0;
            eda.Send(method, path, body, &status);
            EXPECT_GT(status, 0) << path;
            EXPECT_LT(status, 500) << method << " " << path;
        };
        fine("POST", eda.War("operations/objectives/resolve_attack"),
             R"({"id": ")" + battle + R"(", "action_taken": true, "defender_health": {}, "attacker_health": {}})");
        for (int step = 0; step < 20; ++step) {
            for (const char* path :
                 {"schedule/get_player_operation", "score/get", "operations/domain", "leaderboards/operation",
                  "leaderboards/offensive", "stamina/morale/get", "buffs/selection/get", "alliances/is_opted_in"}) {
                fine("GET", eda.War(path));
            }
            for (const char* path : {"operations/fronts/get/{}/all/", "operations/objectives/get/{}/0/all/",
                                     "operations/objectives/get/{}/3/all/", "events/get/{}/00010101T000000/",
                                     "stamina/resolve/get/{}/all/"}) {
                fine("GET", fmt::format(fmt::runtime(std::string("/war/") + path), eda.guid));
            }
            fine("GET", "/v3/activity/refresh/");
            fine("POST", "/war/cheat/advance/");
        }
    }
}

TEST_F(War, DealsTheOpponentsByTheOrderTheAlliancesWereMade) {
    // Whatever ids the alliances draw, the first made meets the first opponent, and each offensive shifts them by one.
    Found(ada, "Ember");
    Found(bo, "Ashfall");
    using Pair = std::pair<std::string, std::string>;
    const auto opponents = [this] {
        return Pair(ada.Get(ada.War("schedule/get_player_operation"))["body"]["opponent_name"].Text(),
                    bo.Get(bo.War("schedule/get_player_operation"))["body"]["opponent_name"].Text());
    };
    AdvanceTo("OFFENSIVE/MATCHMAKING");
    EXPECT_EQ(opponents(), Pair("The Cinder Wardens", "The Lantern Host"));
    AdvanceTo("OFFENSIVE/END");
    EXPECT_EQ(Next(), "OFFENSIVE/MATCHMAKING");
    EXPECT_EQ(opponents(), Pair("The Lantern Host", "The Cinder Wardens"));
}

TEST_F(War, TakesAChangeOfPartFromTheNextOffensive) {
    const std::string alliance = Found(ada, "Ember", false);
    cy.Post("/v3/alliance/" + alliance + "/join/");
    EXPECT_EQ(cy.Post(cy.War("alliances/opt_in"))["message"], "AVA_NOT_ALLIANCE_ADMIN");
    AdvanceTo("OFFENSIVE/MATCHMAKING");
    EXPECT_EQ(ada.Post(ada.War("alliances/opt_in"))["opt_in_state"], "PendingOptIn");
    const Json asked = ada.Get(ada.War("alliances/is_opted_in"));
    EXPECT_EQ(asked["isOptedIn"], true);
    EXPECT_EQ(asked["onMembershipList"], false);
    EXPECT_EQ(ada.Get(ada.War("operations/domain"))["message"], "AVA_NOT_IN_OFFENSIVE");

    // Matched at the next offensive, with the members of that moment only.
    AdvanceTo("OFFENSIVE/END");
    EXPECT_EQ(Next(), "OFFENSIVE/MATCHMAKING");
    EXPECT_EQ(ada.Get(ada.War("schedule/get_player_operation"))["body"]["opt_in_state"], "OptedIn");
    EXPECT_EQ(ada.Get(ada.War("operations/domain"))["domain_id"], "veilmoor");
    EXPECT_EQ(cy.Get(cy.War("alliances/is_opted_in"))["onMembershipList"], true);
    bo.Post("/v3/alliance/" + alliance + "/join/");
    const Json late = bo.Get(bo.War("schedule/get_player_operation"));
    EXPECT_EQ(late["message"], "AVA_ALLIANCE_MEMBERSHIP_MISMATCH");
    EXPECT_EQ(late["body"]["current_phase"], "OFFENSIVE");

    EXPECT_EQ(ada.Post(ada.War("alliances/opt_out"))["opt_in_state"], "PendingOptOut");
    EXPECT_EQ(ada.Get(ada.War("alliances/is_opted_in"))["pendingDeactivation"], true);
    AdvanceTo("REWARD/");
    EXPECT_EQ(ada.Post(ada.War("alliances/opt_out"))["message"], "AVA_ALLIANCE_ALREADY_OPTED_OUT");
}

// A save stores an ability's level as the steps of its upgrades (0, 1, 5, 10, 15 or 20), and so does a placement of
// the game's; the opponent's heroes are read the same way, so a 3 there would show as a 2.
TEST_F(War, TheOpponentsHeroesHoldAbilityLevelsAsASaveStoresThem) {
    Found(ada, "Ember");
    AdvanceTo("OFFENSIVE/INITIAL_MOBILIZATION");
    const std::set<int64_t> steps = {0, 1, 5, 10, 15, 20};
    int defenders = 0;
    for (const std::string front : {"3", "4", "5"}) {
        const Json objectives = ada.Get(ada.War("operations/objectives/get") + front + "/all/")["objectives"];
        for (const JsonMember& objective : objectives.Members()) {
            for (const Json& defender : objective.value["assigned_characters"].Items()) {
                SCOPED_TRACE(defender["id"].Text());
                ++defenders;
                ASSERT_EQ(defender["abil_lvls"].Size(), 3);
                for (const Json& level : defender["abil_lvls"].Items()) {
                    EXPECT_TRUE(steps.contains(level.AsInt64())) << level.AsInt64();
                }
            }
        }
    }
    EXPECT_EQ(defenders, 3 * 9) << "one, one, two, two and three on each of the opponent's three fronts";
}

// The schedule, the operation's standings, the alliance's prizes and the choice of the next blessing all rank the
// alliance by the same standing, the one that the reward phase shows. The scores are set at the end of each
// offensive, after the opponent's last strikes.
TEST_F(War, OneStandingRanksTheAllianceEverywhereInTheRewardPhase) {
    const struct {
        const char* why;
        int own, first, second;
        int standing;
    } cases[] = {
        {"ahead of both", 500, 100, 200, 1},
        {"level with the better one", 200, 100, 200, 1},
        {"between them", 150, 100, 200, 2},
        {"behind both", 50, 100, 200, 3},
    };
    Found(ada, "Ember");
    const auto setScore = [this](int score, const char* side) {
        const Json set = ada.Send("POST", "/war/cheat/score/", fmt::format("score={}&side={}", score, side));
        ASSERT_EQ(set["success"], true) << set.Dump();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        AdvanceTo("OFFENSIVE/END");
        setScore(c.first, "opponent");
        AdvanceTo("OFFENSIVE/END");
        setScore(c.second, "opponent");
        setScore(c.own, "alliance");
        AdvanceTo("REWARD/");
        const Json body = ada.Get(ada.War("schedule/get_player_operation"))["body"];
        const std::string operation = body["operation_id"].Text();
        EXPECT_EQ(body["operation_rank"]["rank"], c.standing) << body.Dump();
        EXPECT_EQ(body["operation_rank"]["score"], c.own);
        const Json board = ada.Get(ada.War("leaderboards/operation"))["leaderboard"];
        EXPECT_EQ(board["rankings"].Size(), 3) << "the alliance and the opponents of its two offensives";
        EXPECT_EQ(board["alliance_rank"]["rank"], c.standing) << board.Dump();
        std::set<std::string> prizes;
        const Json pending = ada.Get("/v3/activity/refresh/")["player_rewards"];
        for (const Json& reward : pending.Items()) {
            prizes.insert(reward["reward_spec_guid"].Text());
        }
        EXPECT_EQ(prizes.contains("war-alliance-victor-" + operation), c.standing == 1);
        EXPECT_TRUE(prizes.contains("war-alliance-fought-" + operation)) << "every alliance that fought has it";
        EXPECT_EQ(ada.Get(ada.War("buffs/selection/get"))["can_select"], c.standing == 1);
        AdvanceTo("OPT_IN/");
    }
}

TEST_F(War, TheScoreCheatIsForTheDevelopersAndAnAllianceAtWar) {
    int status = 0;
    Json reply = ada.Send("POST", "/war/cheat/score/", "score=10", &status);
    EXPECT_EQ(reply["message"], "AVA_NOT_IN_ALLIANCE");
    Found(ada, "Ember");
    reply = ada.Send("POST", "/war/cheat/score/", "score=10");
    EXPECT_EQ(reply["message"], "AVA_NOT_IN_OFFENSIVE") << "no offensive fought yet";
    AdvanceTo("OFFENSIVE/MATCHMAKING");
    for (const std::string body : {"score=-3", "score=x", "", "score=5&side=both"}) {
        ada.Send("POST", "/war/cheat/score/", body, &status);
        EXPECT_EQ(status, 400) << body;
    }
    ada.Send("POST", "/war/cheat/score/", "score=10", &status, "TOKEN nope");
    EXPECT_EQ(status, 401);
    reply = ada.Send("POST", "/war/cheat/score/", "score=70");
    EXPECT_EQ(reply["operation"]["alliance_rank"]["score"], 70);
    reply = ada.Send("POST", "/war/cheat/score/", "score=40");
    EXPECT_EQ(reply["offensive"]["alliance_rank"]["score"], 40) << "a score is set, not added";
    EXPECT_EQ(ada.Get(ada.War("score/get"))["score"]["score"], 40);

    server::LocalServer plain({.dataFolder = engine.DataFolder() / "plain",
                               .contentRoot = Folders::ShippedData(),
                               .utcNow = Clock::UtcNow,
                               .warToken = kToken});
    const WarDevice other{plain.Origin(), "device-a"};
    other.Send("POST", "/war/cheat/score/", "score=10", &status);
    EXPECT_NE(status, 200) << "outside developer mode";
}

// Two players of one alliance playing one war in one millisecond, as a clock of coarse steps has them, keep every row
// at a restart: their placements, plain and bought, the resolve that they spent and the battles that they reserved;
// and each bought placement sent again is answered as it was.
TEST_F(War, OneWarPlayedByTwoInOneMillisecondKeepsEveryRowAtARestart) {
    const std::string alliance = Found(ada, "Ember");
    ASSERT_EQ(bo.Post("/v3/alliance/" + alliance + "/join/")["result_type"], "Success");
    AdvanceTo("OFFENSIVE/INITIAL_MOBILIZATION");
    const std::string posted[] = {ada.War("operations/objectives/post"), bo.War("operations/objectives/post")};
    EXPECT_EQ(ada.Post(posted[0] + "0/0/", Placement("Pim", 0))["success"], true);
    EXPECT_EQ(bo.Post(posted[1] + "0/0/", Placement("Pim", 1))["success"], true);
    SpendAllResolve(ada, "Oswin");
    SpendAllResolve(bo, "Oswin");
    const Json bought[] = {ada.Post(posted[0] + "0/1/", Bought("Oswin", 0, "war-a")),
                           bo.Post(posted[1] + "0/1/", Bought("Oswin", 1, "war-b"))};
    EXPECT_EQ(bought[0]["success"], true) << bought[0].Dump();
    EXPECT_EQ(bought[1]["success"], true) << bought[1].Dump();
    EXPECT_EQ(Next(), "OFFENSIVE/ENGAGEMENT");
    EXPECT_EQ(ada.Post(ada.War("operations/objectives/try_attack") + "3/0/")["success"], true);
    EXPECT_EQ(bo.Post(bo.War("operations/objectives/try_attack") + "3/1/")["success"], true);
    const std::filesystem::path file = engine.DataFolder() / "server/server.db";
    for (int restart = 1; restart <= 2; ++restart) {
        ExpectAStartKeepsEveryRow(server, file, fmt::format("restart {}", restart));
        EXPECT_EQ(ada.Post(posted[0] + "0/1/", Bought("Oswin", 0, "war-a")), bought[0]);
        EXPECT_EQ(bo.Post(posted[1] + "0/1/", Bought("Oswin", 1, "war-b")), bought[1]);
    }
}

}  // namespace
}  // namespace tsr
