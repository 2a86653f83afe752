/*
 * Takes a game from its launch to a chosen point of the alliance war. `OpenAt` chains the steps in
 * the order they need: launch, join an alliance, move the war server on, open the window. From
 * there `EnterFront` goes to a segment map and `SelectObjective` picks a node on it. Game steps
 * are requested and then awaited with a time limit, since their outcome comes some frames later,
 * and a step that runs out of time fails the test.
 */
#include "support/war_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/records/currency_type.h"
#include "engine/net/http.h"
#include "engine/text/encoding.h"
#include "localserver/local_server.h"
#include "net/application_controller.h"
#include "net/game_client.h"
#include "platform/platform_manager.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/alliance/war/ava_map_assets.h"
#include "screens/alliance/war/ava_map_node.h"
#include "screens/alliance/war/ava_map_segment.h"
#include "screens/alliance/war/ava_maps.h"
#include "screens/alliance/war/ava_maps_ui.h"
#include "screens/alliance/war/ava_segment_map_ui.h"

namespace tsr {

namespace {

GameClient& Client() {
    return Deref(GameClient::GetInstance());
}

}  // namespace

// The war's chapter and its two missions, without the story.
constexpr char kWarMissions[] = R"({"chapters": {"AVA": {"ID": "AVA", "ButtonImage": "menus/cover_AVA",
    "TitleBackgroundType": "Short", "Arc": 2, "Name": "Chapter_AVA_Name", "IsAllianceVsAlliance": true,
    "IsSelectableChapter": true}}, "chapterIdLists": {"AVA": ["AVA"]}, "missions": {
    "AVA_Attack": {"ID": "AVA_Attack", "Chapter": "AVA", "Environment": "City", "Locations": [0],
        "Name": "Mission_AVA_Attack_Name", "Desc": "Mission_AVA_Attack_Desc", "Enemies": ["ShardThief"],
        "EnemyEffectiveLevels": [10], "EnemyScaledAbilityLevels": [[1, 1, 1]]},
    "AVA_Defend": {"ID": "AVA_Defend", "Chapter": "AVA", "Environment": "City", "Locations": [0],
        "Name": "Mission_AVA_Defend_Name", "Desc": "Mission_AVA_Defend_Desc", "Enemies": ["ShardThief"],
        "EnemyEffectiveLevels": [10], "EnemyScaledAbilityLevels": [[1, 1, 1]]}}})";

// The layout travels as a plain integer, the one argument that a set-up function takes, and
// `Launch` turns it back into a WindowMode.
WarGame::WarGame(WindowMode layout, SetUp setUp)
    : game({.files = {{"missions/missions.json", kWarMissions}},
            .developerServer = true,
            .setUp = setUp,
            .setUpArgument = static_cast<int>(layout)}) {}

void WarGame::Launch(TestGame& game, int layout) {
    // The layout is chosen before the launch, so the game starts in it.
    TestGame::UseLayout(static_cast<WindowMode>(layout));
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
}

void WarGame::OpenAt(TestGame& game, int layout, std::string_view step) {
    // A failed ASSERT leaves just the function it stands in. The wrapper makes this one return
    // too, so that no later step runs on a game that is not ready for it.
    ASSERT_NO_FATAL_FAILURE(Launch(game, layout));
    ASSERT_NO_FATAL_FAILURE(Join(game));
    ASSERT_NO_FATAL_FAILURE(AdvanceTo(game, step));
    ASSERT_NO_FATAL_FAILURE(OpenWindow(game));
}

AVAMaps& WarGame::Maps() {
    return Deref(AVAMaps::Instance);
}

AVAMapsUI& WarGame::Overlay() {
    return Deref(Maps().currentUI());
}

// Reached through `Overlay`, which is reached through `Maps`, so the maps and their current UI
// must exist first.
AVASegmentMapUI& WarGame::Panel() {
    return Deref(Overlay().segmentMapUI.Get());
}

void WarGame::Join(TestGame& game) {
    ASSERT_TRUE(game.RunUntilLoaded());
    CurrentPlayer().playerName = "Wren";
    CurrentPlayer().currencies.Insert(CurrencyType::Orix, 5000, true);
    for (const char* hero : {"Brannoch", "Ilyra"}) {
        int64_t comic = 0;
        ASSERT_TRUE(CurrentPlayer().SilentlyAwardCharacterComic(hero, nullptr, comic)) << hero;
    }
    game.GoToMainMenu();
    Client().TryCreateAlliance("Ember", AllianceType::Public);
    // Creating the alliance is a request still under way when the call returns. Opting in waits
    // until the client knows of the membership.
    ASSERT_TRUE(game.RunUntil([] { return Client().IsPlayerInAlliance(); }, 10));
    bool optedIn = false;
    Client().AvAOptIn(CurrentPlayer().GetPublicGUID(),
                      {[&](bool success, const ChangeOptInResult*, int64_t) { optedIn = success; }});
    // A refusal leaves `optedIn` false, just as no answer does, so both end in this check failing
    // after 10 seconds.
    ASSERT_TRUE(game.RunUntil([&] { return optedIn; }, 10));
}

void WarGame::AdvanceTo(TestGame& game, std::string_view step) {
    // The clock is moved before the first comparison, so a step that the war already stands on is
    // not recognised at once: the war goes on past it. After 40 moves without a match the test
    // fails.
    for (int i = 0; i < 40; ++i) {
        // Sent and waited for directly, not through the GameClient, so no frame of the game runs
        // in this loop.
        HttpExchange exchange("POST", game.Server().Origin() + "/war/cheat/advance/");
        exchange.requestHeaders.Set("X-Halvix-Device-Id", PlatformManager::GetPlatformUUID());
        exchange.requestHeaders.Set("Authorization",
                                    "TOKEN " + ApplicationController::GetCurrentClientSettings().AvAAuthToken());
        exchange.SetBody(AsBytes(std::string()), "application/x-www-form-urlencoded");
        exchange.Send();
        exchange.Wait();
        const Json reply = Json::Parse(exchange.Text());
        // A reply without a phase, such as an error, ends the loop here with its status and text.
        ASSERT_TRUE(reply["phase"].IsText()) << exchange.StatusCode() << " " << exchange.Text();
        if (reply["phase"].Text() + "/" + reply["stage"].Text() == step) {
            return;
        }
    }
    FAIL() << "the war never reached " << step;
}

void WarGame::OpenWindow(TestGame& game) {
    game.Trigger("AvADomainMap");
    ASSERT_TRUE(
        game.RunUntil([] { return AVAMaps::Instance && AVAMaps::Instance->state() == AVAMaps::State::DomainMap; }, 30));
    // A first visit opens with the war's introduction.
    if (game.RunUntil([] { return TestUI::State("GameScreens") == "AvAMapsIntroMessage"; }, 2)) {
        game.Trigger("Done");
        ASSERT_TRUE(game.RunUntil([] { return TestUI::State("GameScreens") == "AvAMaps"; }, 5));
    }
    // Throws away the triggers fired on the way, so a test's first `TakeTriggers` tells of what
    // came after the opening.
    game.TakeTriggers();
}

void WarGame::EnterFront(TestGame& game, bool own) {
    AVAMaps& maps = Maps();
    const std::string alliance = maps.playerAllianceGUID();
    const auto front = std::find_if(maps.allFrontsData.begin(), maps.allFrontsData.end(),
                                    [&](const FrontData& f) { return (f.controlledBy == alliance) == own; });
    ASSERT_NE(front, maps.allFrontsData.end());
    AVAMapSegment* tile = maps.FindMapSegment(front->index);
    ASSERT_NE(tile, nullptr);
    maps.GoToSegment(*tile);
    // The segment map may be the current state while input is still blocked, so both are awaited.
    ASSERT_TRUE(game.RunUntil([] { return Maps().state() == AVAMaps::State::SegmentMap && !Maps().blockInput(); }, 30));
}

AVAMapNode& WarGame::SelectObjective(int node) {
    // Needs a segment map, so `EnterFront` comes first. `at` throws for an index past the end, and
    // for a negative one too, as the cast makes it huge.
    AVAMapNode& pressed = Deref(Maps().currSegmentMapInstance->mapNodes.at(static_cast<size_t>(node)).Get());
    Panel().OnNodePressed(&pressed);
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value. After a
    // timeout the node is still returned, with the failure noted.
    EXPECT_TRUE(game.RunUntil([&] { return Panel().currNode.Get() == &pressed && !Maps().blockInput(); }, 10));
    return pressed;
}

}  // namespace tsr
