#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <fmt/format.h>

#include "alliance/ava_battle.h"
#include "app/common/client_util.h"
#include "content/client_settings.h"
#include "content/localization/localization_manager.h"
#include "engine/content/content.h"
#include "engine/json/json.h"
#include "engine/net/http.h"
#include "engine/scene/clock.h"
#include "engine/text/encoding.h"
#include "engine/text/strings.h"
#include "engine/typography/rich_text.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "net/application_controller.h"
#include "net/game_client.h"
#include "net/war/operation_schedule.h"
#include "platform/platform_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/alliance/war/ava_domain_data.h"
#include "screens/alliance/war/ava_map_assets.h"
#include "screens/alliance/war/ava_map_segment.h"
#include "screens/alliance/war/ava_maps.h"
#include "screens/alliance/war/ava_maps_ui.h"
#include "screens/alliance/war/ava_status_widgets.h"
#include "screens/alliance/war/ava_wait_overlay.h"
#include "support/test_game.h"

namespace tsr {
namespace {

using State = AVAMaps::State;

GameClient& Client() {
    return Deref(GameClient::GetInstance());
}

TEST(AVAMapsPhases, OnlyTheFiveExactTextsNameAnOffensivePhase) {
    const struct {
        const char* text;
        AVAOffensivePhase phase;
    } cases[] = {
        {"MATCHMAKING", AVAOffensivePhase::Matchmaking},
        {"INITIAL_MOBILIZATION", AVAOffensivePhase::InitialMobilization},
        {"ENGAGEMENT", AVAOffensivePhase::Engagement},
        {"MOBILIZATION", AVAOffensivePhase::Mobilization},
        {"END", AVAOffensivePhase::End},
        {"engagement", AVAOffensivePhase::None},
        {"ENGAGEMENT ", AVAOffensivePhase::None},
        {"", AVAOffensivePhase::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AVAMaps::StringToOffensivePhase(c.text), c.phase) << '"' << c.text << '"';
    }
}

TEST(AVAMapsDevAids, FormatObjectStringLaysBracketsOutOverIndentedLines) {
    EXPECT_EQ(AVAMaps::FormatObjectString(std::nullopt, 2), "null");
    EXPECT_EQ(AVAMaps::FormatObjectString("Front {index: 2, objectives: [a, b], empty: []}", 2),
              "Front {\n  index: 2,\n  objectives: [\n    a,\n    b\n  ],\n  empty: []\n}");
}

// The war's chapter and its two missions, without the story.
constexpr char kWarMissions[] = R"({"chapters": {"AVA": {"ID": "AVA", "Arc": 2, "Name": "Chapter_AVA_Name",
    "IsAllianceVsAlliance": true, "IsSelectableChapter": true}},
  "chapterIdLists": {"AVA": ["AVA"]},
  "missions": {
    "AVA_Attack": {"ID": "AVA_Attack", "Chapter": "AVA", "Environment": "City", "Locations": [0],
        "Enemies": ["ShardThief"], "EnemyEffectiveLevels": [10], "EnemyScaledAbilityLevels": [[1, 1, 1]]},
    "AVA_Defend": {"ID": "AVA_Defend", "Chapter": "AVA", "Environment": "City", "Locations": [0],
        "Enemies": ["ShardThief"], "EnemyEffectiveLevels": [10], "EnemyScaledAbilityLevels": [[1, 1, 1]]}}})";

// The game with its local server, the player in an alliance of their own, and the war's calendar at its start.
class WarMap : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        game.GoToMainMenu();
        Client().TryCreateAlliance("Ember Guard", AllianceType::Public);
        ASSERT_TRUE(game.RunUntil([] { return Client().IsPlayerInAlliance(); }, 10));
        game.TakeTriggers();
    }

    static AVAMaps* Maps() { return AVAMaps::Instance; }
    static AVAWaitOverlay& Waits() { return Deref(Deref(Deref(Maps()).currentUI()).waitOverlay.Get()); }

    // The introduction opens over the map the first time only, and is closed.
    AVAMaps& Open() {
        game.Trigger("AvADomainMap");
        EXPECT_TRUE(game.RunUntil([] { return Maps() && Maps()->onLoadCall; }, 10));
        Settle();
        introductions += TestUI::State("GameScreens") == "AvAMapsIntroMessage" ? 1 : 0;
        if (TestUI::State("GameScreens") == "AvAMapsIntroMessage") {
            game.Trigger("Done");
        }
        EXPECT_EQ(TestUI::State("GameScreens"), "AvAMaps");
        return Deref(Maps());
    }
    // Until every wait of the window is over.
    void Settle() {
        game.RunFor(0.2f);
        EXPECT_TRUE(game.RunUntil([] { return !Maps()->blockInput(); }, 20));
        game.RunFor(0.5f);
    }
    // Moves the calendar just past the end of the war's present step, and lets the window follow.
    void NextStep() {
        const OperationSchedule& schedule = Deref(Maps()->currOperationData.get());
        const DateTime end = schedule.currentOffensive ? schedule.currentOffensive->endsAtUTC : schedule.endsAtUTC;
        Clock::SetUtcNow(end.AddSeconds(1));
        game.RunFor(0.5f);
        Settle();
    }
    // From the opt-in through the matching to the first mobilisation, opted in.
    AVAMaps& OpenAtFirstMobilisation() {
        AVAMaps& maps = Open();
        maps.OnJoinButtonPressed();
        Settle();
        NextStep();
        NextStep();
        EXPECT_EQ(maps.offensivePhase, AVAOffensivePhase::InitialMobilization);
        return maps;
    }
    size_t Sent(std::string_view path) { return game.Server().Requests(path).size(); }
    // A call to the war's server as the game's player, such as its developer's steps make.
    static Json WarCheat(const std::string& path, const std::string& form, const char* method = "POST") {
        HttpExchange exchange(method, ApplicationController::GenerateURL(path, true));
        exchange.requestHeaders.Set("X-Halvix-Device-Id", PlatformManager::GetPlatformUUID());
        exchange.requestHeaders.Set("Authorization",
                                    "TOKEN " + ApplicationController::GetCurrentClientSettings().AvAAuthToken());
        if (!form.empty()) {
            exchange.SetBody(AsBytes(form), "application/x-www-form-urlencoded");
        }
        exchange.Send();
        exchange.Wait();
        return Json::TryParse(exchange.Text()).value_or(Json());
    }

    // The server's developer mode lets a test set the war's scores.
    TestGame game{{.files = {{"missions/missions.json", kWarMissions}}, .developerServer = true}};
    int introductions = 0;
};

TEST_F(WarMap, ThePhasesLeadFromTheLandingToTheDomainOnlyOnceMatched) {
    AVAMaps& maps = Open();
    EXPECT_EQ(maps.operationPhase, AVAOperationPhase::OptIn);
    EXPECT_EQ(maps.state(), State::Landing);
    maps.OnJoinButtonPressed();
    Settle();

    NextStep();
    ASSERT_EQ(maps.offensivePhase, AVAOffensivePhase::Matchmaking);
    EXPECT_EQ(maps.state(), State::Landing) << "during the matching the domain is only named";
    ASSERT_NE(maps.currDomainData, nullptr);
    EXPECT_EQ(maps.currDomainData->id, "ashenmarch");
    EXPECT_EQ(maps.currDomainMapInstance, nullptr);
    EXPECT_GE(Sent("stamina/morale/get"), 1u);
    EXPECT_FALSE(maps.enemyAllianceName().empty());

    NextStep();
    EXPECT_EQ(maps.state(), State::DomainMap);
    ASSERT_NE(maps.currDomainMapInstance, nullptr);
    EXPECT_EQ(maps.allFrontsData.size(), 6u);
    for (const FrontData& front : maps.allFrontsData) {
        const AVAMapSegment* tile = maps.FindMapSegment(front.index);
        ASSERT_NE(tile, nullptr) << front.index;
        EXPECT_EQ(tile->ownership(), maps.OwnershipOf(front)) << "each tile shows its front as the server has it";
    }
    EXPECT_EQ(AVAMaps::lastViewedDomainID, "ashenmarch");
}

TEST_F(WarMap, AnAllianceThatStaysOutSeesTheLandingAndAsksNoDomain) {
    AVAMaps& maps = Open();
    NextStep();
    NextStep();
    EXPECT_EQ(maps.operationPhase, AVAOperationPhase::Offensive);
    EXPECT_EQ(maps.state(), State::Landing);
    EXPECT_EQ(Sent("operations/domain"), 0u);
}

TEST_F(WarMap, AReplyThatEndsAPhaseWhileARequestIsInFlightLeavesNoWaitOpen) {
    AVAMaps& maps = OpenAtFirstMobilisation();
    ASSERT_EQ(maps.state(), State::DomainMap);
    AVAMapSegment& own = Deref(maps.FindMapSegment(0));
    // The front's request goes out, and in the same frame the mobilisation ends.
    maps.OnMapSegmentPressed(own);
    EXPECT_TRUE(maps.blockInput());
    Clock::SetUtcNow(Deref(maps.currOperationData.get()).currentOffensive->endsAtUTC.AddSeconds(1));
    Settle();
    EXPECT_EQ(maps.offensivePhase, AVAOffensivePhase::Engagement);
    for (const AVAWaitOverlay::WaitFlag flag :
         {WaitFlag::LoadingAsset, WaitFlag::RefreshingData, WaitFlag::WaitingForPhase, WaitFlag::Exiting}) {
        EXPECT_EQ(Waits().Count(flag), 0) << static_cast<int>(flag);
    }
    EXPECT_FALSE(maps.blockInput());
}

// Full morale has no next refill: the morale widget counts down to none, and so asks for no more.
TEST_F(WarMap, FullMoraleIsNotAskedForAgainAndAgain) {
    AVAMaps& maps = OpenAtFirstMobilisation();
    ASSERT_EQ(maps.playerMorale, 5);
    // Asks that came within the spacing of requests go out once it has passed.
    game.RunFor(5);
    const size_t asked = Sent("stamina/morale/get");
    game.RunFor(20);
    EXPECT_EQ(Sent("stamina/morale/get"), asked);
    EXPECT_FALSE(maps.blockInput());
}

// The reward phase's panel shows the operation's standing of the server's reply, and offers its admin the blessing
// only when the alliance came first. A lone player wins only with a score that the developer's server sets.
TEST_F(WarMap, TheRewardPhaseShowsTheStandingThatTheServerGives) {
    const struct {
        const char* why;
        std::optional<int> ownScore;
        int standing;
    } cases[] = {
        {"far ahead of the opponents' strikes", 5000, 1},
        // Each opponent's strikes take objectives that nobody defends, and score.
        {"no score of its own", std::nullopt, 3},
    };
    AVAMaps& maps = OpenAtFirstMobilisation();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.ownScore) {
            const Json set = WarCheat("cheat/score/", fmt::format("score={}", *c.ownScore));
            ASSERT_EQ(set["success"], true) << set.Dump();
        }
        for (int i = 0; i < 30 && maps.operationPhase != AVAOperationPhase::Reward; ++i) {
            NextStep();
        }
        ASSERT_EQ(maps.operationPhase, AVAOperationPhase::Reward);
        EXPECT_EQ(maps.state(), State::Landing) << "the map that followed the offensive gives way to the landing";
        const Json board = WarCheat("leaderboards/operation/" + maps.playerGUID() + "/", "", "GET");
        ASSERT_EQ(board["leaderboard"]["alliance_rank"]["rank"], c.standing) << board.Dump();
        const AVARewardPhaseUI& panel = Deref(Deref(maps.currentUI()).rewardPhaseUI.Get());
        EXPECT_TRUE(panel.Object().ActiveInHierarchy());
        EXPECT_EQ(panel.currentRankText->Text(),
                  LocalizationManager::Replace(LocalizationManager::GetString("UI_AvAFinalRank"), "{standing}",
                                               std::to_string(c.standing)));
        EXPECT_EQ(panel.selectBlessingButton->ActiveInHierarchy(), c.standing == 1);
        if (c.standing == 1) {
            // The choice that the server takes turns the panel's button into a change of it.
            EXPECT_EQ(panel.selectBlessingButtonText->Text(),
                      LocalizationManager::GetString("UI_AvABuffSelection_ButtonSelect"));
            bool chosen = false;
            Client().SelectAvABuffOption(maps.playerGUID(), "Vesper", "Mystic",
                                         {&maps, [&chosen](bool ok, const std::string&) { chosen = ok; }}, "");
            ASSERT_TRUE(game.RunUntil([&chosen] { return chosen; }, 10));
            EXPECT_EQ(panel.selectBlessingButtonText->Text(),
                      LocalizationManager::GetString("UI_AvABuffSelection_ButtonChange"));
        }
        // On to the next operation's first mobilisation, still opted in.
        for (int i = 0; i < 30 && maps.offensivePhase != AVAOffensivePhase::InitialMobilization; ++i) {
            NextStep();
        }
    }
}

// Morale, which the window asks for again and again, may be refused because the offensive is over, and that refusal
// may come after the next phase's schedule: whenever the step that it was asked in has run out or been replaced, the
// player is not told of it, for the new schedule shows what follows.
TEST_F(WarMap, AMoraleRefusalOfAnOffensiveThatIsOverBringsNoDialogWhicheverReplyCameFirst) {
    AVAMaps& maps = OpenAtFirstMobilisation();
    const std::optional<DateTime> end = maps.WatchedEnd();
    ASSERT_TRUE(end);
    const struct {
        const char* why;
        const char* message;
        std::optional<DateTime> askedUntil;
        bool quiet;
    } cases[] = {
        {"asked in the step under way", "AVA_NOT_IN_OFFENSIVE", end, false},
        {"asked in a step that has run out", "AVA_NOT_IN_OFFENSIVE", Clock::LocalNow().AddSeconds(-1), true},
        {"asked while the window waited for a phase", "AVA_NOT_IN_OFFENSIVE", std::nullopt, true},
        {"asked in a step that the next schedule replaced", "AVA_NOT_IN_OFFENSIVE", end->AddDays(1), true},
        {"another refusal", "AVA_NOT_ENGAGEMENT_PHASE", Clock::LocalNow().AddSeconds(-1), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(maps.RefusedForAnEndedStep(c.message, c.askedUntil), c.quiet) << c.why;
    }
}

TEST_F(WarMap, TheServersDomainIdFindsItsRecordWhateverItsCase) {
    AVAMaps& maps = Open();
    maps.offensivePhase = AVAOffensivePhase::Matchmaking;
    maps.OnGetDomainID(true, "AshenMarch", "", std::nullopt);
    ASSERT_NE(maps.currDomainData, nullptr);
    EXPECT_EQ(maps.currDomainData->id, "ashenmarch");
    EXPECT_EQ(maps.currDomainData->AssetName(), "ashenmarch");

    // An id that no record has is named in the error, and entering it fails too.
    {
        ExpectError unknown("unknown domain (Nowhere)");
        ExpectError entering("error 5000");
        maps.offensivePhase = AVAOffensivePhase::Engagement;
        maps.OnGetDomainID(true, "Nowhere", "", std::nullopt);
        game.Settle();
    }
    EXPECT_EQ(maps.currDomainData->id, "ashenmarch") << "the domain stays";
}

TEST_F(WarMap, TheirOwnFrontThatTheEnemyTookCannotBeOpened) {
    AVAMaps& maps = OpenAtFirstMobilisation();
    FrontData& own = maps.allFrontsData.at(0);
    own.captured = true;
    ASSERT_EQ(maps.OwnershipOf(own), AVAMaps::Ownership::Lost);
    const size_t asked = Sent("operations/fronts/get");
    maps.OnMapSegmentPressed(Deref(maps.FindMapSegment(own.index)));
    game.RunFor(0.5f);
    EXPECT_EQ(maps.state(), State::DomainMap);
    EXPECT_EQ(Sent("operations/fronts/get"), asked);
}

#if TSR_DEVELOPER
TEST_F(WarMap, OnlyADeveloperBuildEntersTheFirstDomainWhenTheServerNamesNone) {
    AVAMaps& maps = OpenAtFirstMobilisation();
    maps.UnloadCurrentSegmentMap();
    maps.UnloadCurrentDomainMap();
    maps.SetState(State::Landing);
    maps.OnGetDomainID(false, "", "AVA_NOT_IN_OFFENSIVE", std::nullopt);
    EXPECT_EQ(maps.currDomainData, nullptr) << "without the aid nothing is shown";
    EXPECT_EQ(maps.state(), State::Landing);

    maps.forceEnterDomain = true;
    maps.OnGetDomainID(false, "", "AVA_NOT_IN_OFFENSIVE", std::nullopt);
    Settle();
    EXPECT_EQ(maps.currDomainData, maps.domainData.front());
    EXPECT_EQ(maps.state(), State::DomainMap);
}
#endif

TEST_F(WarMap, ErrorDialogsShowTheServersWordsAsSentAndOfferTheWayOutOnHttpFaults) {
    AVAMaps& maps = Open();
    GameStateData& state = Deref(GameStateData::GetInstance());
    const struct {
        const char* why;
        const char* serverMessage;
        std::optional<int64_t> responseCode;
        const char* body;
    } cases[] = {
        {"an HTTP fault hides the message", "AVA_NOT_ENGAGEMENT_PHASE", 503,
         "Something went wrong in the war (error 503)."},
        {"a 502 has its own text", "", 502, "The war's server cannot be reached just now. Try again later."},
        {"a token replaces the text", "AVA_NOT_ENGAGEMENT_PHASE", std::nullopt,
         "Attacks can be made only during an engagement."},
        {"other words follow, escaped", "<b>closed</b>", std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ExpectError logged("");  // Each dialog's text is logged too.
        maps.ShowErrorDialog("UI_AvAMap_Error_FrontData_Get", c.serverMessage, {}, true, c.responseCode);
        const std::string expected =
            c.body ? c.body
                   : "Front 2 could not be reached.\n\nThe war's herald says: " + RichText::Escape(c.serverMessage);
        std::string body = state.genericTextDialogueBody;
        body = engine::ReplaceAll(body, "${id}", "2");
        EXPECT_EQ(body, expected);
        game.Settle();
    }
}

// A bundle offer that opened as the war came in goes before an error dialog, which would otherwise stand over it.
TEST_F(WarMap, AnErrorDialogStandsOverNoBundleOffer) {
    AVAMaps& maps = Open();
    // The offer opens only on a price that the player holds: the Harvest Hamper's 120 hero points.
    CurrentPlayer().GrantCurrencies({{CurrencyType::HeroPoints, 500}}, {});
    game.Trigger("Interstitial");
    game.RunFor(1);
    ASSERT_EQ(TestUI::State("InterstitialIAP"), "InterstitialOffer");
    const ExpectError logged("error 3000");
    maps.ShowErrorDialog(AVAMaps::ErrorCode::FAILED_TO_GET_OPERATION_SCHEDULE, "", {}, true);
    game.RunFor(1);
    EXPECT_EQ(TestUI::State("InterstitialIAP"), "Empty");
    EXPECT_TRUE(TestUI::Shows("UIGenericTextDialogue/body"));
}

// A player who leaves the alliance on its screen over the war, and comes back to the war's map, is told to join one,
// and its OK leads to the main menu: an answer to the player, logged as no error.
TEST_F(WarMap, APlayerWhoLeftTheAllianceIsToldToJoinOneAndLeavesForTheMenu) {
    Open();
    game.Trigger("AllianceView");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("GameScreens") == "AvAAllianceView"; }, 10));
    Client().TryLeaveAlliance(Client().GetCurrentAllianceGuid().value_or(""));
    ASSERT_TRUE(game.RunUntil([] { return !Client().IsPlayerInAlliance(); }, 10));
    // The screen shows the player's new standing before they go back.
    game.RunFor(3);
    game.Trigger("Back");
    ASSERT_TRUE(game.RunUntilShown("UIGenericTextDialogue/body", 10)) << TestUI::State("GameScreens");
    game.RunFor(1);
    EXPECT_EQ(TestUI::State("GameScreens"), "AvAMaps");
    EXPECT_EQ(TestUI::Text("UIGenericTextDialogue/body"), "Join an alliance to take part in the war.");
    game.Click("UIGenericTextDialogue/button1");
    EXPECT_TRUE(game.RunUntil([] { return TestUI::State("GameScreens") == "MainMenu"; }, 10))
        << TestUI::State("GameScreens");
}

TEST_F(WarMap, FormatsTheTimeLeftByDaysHoursOrMinutesAndNeverBelowZero) {
    AVAMaps& maps = Open();
    const struct {
        TimeSpan span;
        const char* text;
    } cases[] = {
        {TimeSpan::FromSeconds(((26 * 60) + 3) * 60 + 9), "1d 02h 03m"},
        {TimeSpan::FromSeconds((2 * 60 + 5) * 60), "2h 05m"},
        {TimeSpan::FromSeconds(4 * 60 + 7), "4m 07s"},
        {TimeSpan::FromSeconds(59), "0m 59s"},
        // The clock may pass a step's end a frame before the window sees it and waits for the next.
        {TimeSpan::FromSeconds(-2), "0m 00s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(maps.FormatCountdown(c.span), c.text);
    }
    // French keeps each number with its unit, as its other times do.
    game.UseLanguage(SystemLanguage::French);
    EXPECT_EQ(maps.FormatCountdown(cases[0].span), "1\u00A0j 02\u00A0h 03\u00A0min");
    EXPECT_EQ(maps.FormatCountdown(cases[2].span), "4\u00A0min 07\u00A0s");
    game.UseLanguage(SystemLanguage::English);
}

TEST_F(WarMap, MoraleIsAskedNoMoreOftenThanItsInterval) {
    AVAMaps& maps = OpenAtFirstMobilisation();
    game.RunFor(4);
    const size_t start = Sent("stamina/morale/get");
    maps.UpdateMorale();
    ASSERT_TRUE(game.RunUntil([&] { return Sent("stamina/morale/get") > start; }, 10));
    // One has just gone: two more asked for at once wait, and go as one once the interval has passed.
    const size_t sent = Sent("stamina/morale/get");
    maps.UpdateMorale();
    maps.UpdateMorale();
    EXPECT_TRUE(maps.shouldQueryMorale);
    game.RunFor(2.5f);
    EXPECT_EQ(Sent("stamina/morale/get"), sent);
    game.RunFor(1);
    EXPECT_EQ(Sent("stamina/morale/get"), sent + 1);
}

TEST_F(WarMap, MoraleAskedForAsTheOffensiveEndsIsRefusedWithoutADialog) {
    AVAMaps& maps = OpenAtFirstMobilisation();
    GameStateData& state = Deref(GameStateData::GetInstance());
    state.genericTextDialogueBody.clear();
    const size_t sent = Sent("stamina/morale/get");
    // The offensive ends on the server just as the morale countdown asks again, before the window has seen it.
    Clock::SetUtcNow(Deref(maps.currOperationData.get()).endsAtUTC.AddSeconds(1));
    maps.lastMoraleQueryTime = Clock::Time() - maps.moraleRetryInterval;
    ExpectError refused("Error in GetAvAPlayerMorale response: AVA_NOT_IN_OFFENSIVE");  // The client logs each refusal.
    maps.UpdateMorale();
    ASSERT_TRUE(game.RunUntil([&] { return Sent("stamina/morale/get") > sent; }, 10));
    Settle();
    EXPECT_EQ(maps.operationPhase, AVAOperationPhase::Reward);
    EXPECT_EQ(state.genericTextDialogueBody, "");
    EXPECT_FALSE(maps.playerMorale);
}

TEST_F(WarMap, ReopeningAfterABattleBringsTheFrontBackBeforeTheServerAnswers) {
    AVAMaps& maps = OpenAtFirstMobilisation();
    AVAMapSegment& own = Deref(maps.FindMapSegment(1));
    // A slot chosen on another front is forgotten as this one opens, so that the battle does not bring it back.
    AVAMaps::lastViewedSlotIndex = 2;
    maps.OnMapSegmentPressed(own);
    Settle();
    ASSERT_EQ(maps.state(), State::SegmentMap);
    const std::string front = Deref(maps.currSegmentData).id;
    EXPECT_EQ(AVAMaps::lastViewedSegmentID, front);
    EXPECT_FALSE(AVAMaps::lastViewedSlotIndex);

    // A battle takes the window down and brings it back.
    game.Trigger("MainMenu");
    AVAMaps::lastState = State::AttackInfo;
    AVAMaps::lastViewedDomainID = "ashenmarch";
    AVAMaps::lastViewedSegmentID = front;
    game.RunFor(0.5f);
    ASSERT_EQ(Maps(), nullptr);
    game.Trigger("AvADomainMap");
    ASSERT_TRUE(game.RunUntil([] { return Maps() && Maps()->currSegmentMapInstance; }, 10));
    EXPECT_EQ(Maps()->state(), State::SegmentMap) << "an attack's briefing comes back as its front";
    Settle();
    EXPECT_EQ(TestUI::State("GameScreens"), "AvAMaps") << "the introduction came the first time only";
    EXPECT_EQ(introductions, 1);
    EXPECT_EQ(Maps()->state(), State::SegmentMap);
    EXPECT_EQ(Deref(Maps()->currSegmentData).id, front);
    ASSERT_TRUE(Maps()->currFrontData);
    EXPECT_EQ(Maps()->currFrontData->index, 1);
}

TEST_F(WarMap, AnAttackFightsTheObjectivesDefendersWithinTheFrontsStarLimit) {
    AVAMaps& maps = OpenAtFirstMobilisation();
    FrontData front;
    front.index = 3;
    front.starLimit = 2;
    front.controlledBy = "rival";
    auto defender = std::make_shared<ObjectiveAssignedCharacterData>();
    defender->characterID = "Pim";
    defender->effLevel = 12;
    {
        ExpectError invalid("error 7000");
        EXPECT_FALSE(maps.SetMissionGameState({}, front, 0, "Char Post 01", maps.currBuffId, maps.currAffiliationId))
            << "nobody to fight";
        game.Settle();
    }
    ASSERT_TRUE(
        maps.SetMissionGameState({defender}, front, 0, "Char Post 01", maps.currBuffId, maps.currAffiliationId));
    Mission& mission = Deref(Deref(MissionManager::GetInstance()).GetMission("AVA_Attack"));
    const AVABattle& battle = Deref(mission.GetAVAData().get());
    EXPECT_EQ(battle.DomainId, "ashenmarch");
    EXPECT_EQ(battle.FrontId, 3);
    EXPECT_EQ(battle.OffensiveCount, 1);
    EXPECT_EQ(battle.EngagementCount, 1);
    EXPECT_EQ(Deref(GameStateData::GetInstance()).gameBoardMission, "AVA_Attack");
    // The limit lets in the heroes of up to two stars, and no others.
    const std::vector<HString>& allowed = mission.GetAllowedCategories();
    EXPECT_TRUE(Deref(CharacterManager::TryGetData("Brannoch")).IsInAtLeastOneCategory(allowed));
    EXPECT_FALSE(Deref(CharacterManager::TryGetData("Kessa")).IsInAtLeastOneCategory(allowed));
}

TEST_F(WarMap, TheLogOfAnOffensiveWithNothingInItSaysSoOnceTheServerAnswers) {
    OpenAtFirstMobilisation();
    game.Trigger("ActivityLog");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::Shows("EmptyLogGroup"); }, 10));
    EXPECT_FALSE(TestUI::Shows("LoadingGroup"));
    EXPECT_EQ(TestUI::Text("EmptyLogGroup/title"), "Nothing has happened in this offensive yet.");
}

}  // namespace
}  // namespace tsr
