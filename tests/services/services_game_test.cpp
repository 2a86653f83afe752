/*
 * Runs the game's reporting, notification, connectivity and deep link services inside a TestGame
 * and checks what comes out at the far end. Events are read back from the sink file of
 * LocalAnalyticsService, one JSON object a line, so a test sees what was written and not merely
 * what was asked for. Tests that read events call Consent first, because the sink stays empty
 * until the player agrees; tests that look up scheduled reminders first permit the
 * LocalNotificationCentre. Nearly all bodies run in InFreshProcess, since managers, clock and
 * player are reached through static accessors and would carry state from one test to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/common/kelm_maintenance_status.h"
#include "app/ui/ui_manager.h"
#include "battle/board/health/health_change.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/game_mode_game_board.h"
#include "comics/comic_reports.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/commerce_records.h"
#include "content/records/earned_from_data.h"
#include "content/records/kelm_feature.h"
#include "content/records/kelm_local_notification_id.h"
#include "content/records/player_purchase_data.h"
#include "content/records/ui_names.h"
#include "engine/device/device.h"
#include "engine/json/json.h"
#include "engine/json/serializer.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "net/net_reports.h"
#include "platform/platform_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_reports.h"
#include "screens/startup/state_windows.h"
#include "services/analytics/analytics_events.h"
#include "services/analytics/analytics_manager.h"
#include "services/attribution_manager.h"
#include "services/connectivity_check.h"
#include "services/deep_links/deep_link_manager.h"
#include "services/local/local_analytics_service.h"
#include "services/local/local_notification_centre.h"
#include "services/notification_manager.h"
#include "services/notification_util.h"
#include "support/engine/expect_log.h"
#include "support/engine/fresh_process.h"
#include "support/engine/temp_folder.h"
#include "support/test_battle.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// One chapter with one mission, put in place of missions/missions.json so that the battle events
// have known IDs to report: "First" as battleID and "Story" as chapter. Its enemy is the same one
// that kTeams puts on the board.
constexpr char kStory[] = R"({
    "chapters": {"Story": {"ID": "Story"}},
    "missions": {
        "First": {"ID": "First", "Chapter": "Story", "Locations": [0], "Enemies": ["Ashfang"],
                  "EnemyEffectiveLevels": [1]}
    }
})";

// One hero against one foe. The battle is not started here, because Win loads and steps a
// BattleFlow of its own.
const TestBattleSetUp kTeams = {.heroes = {{"Kessa"}}, .foes = {{"Ashfang"}}, .shipped = true, .start = false};

// Reads the whole sink again at each call, which lets a RunUntil condition poll it while the game
// runs. If the file does not exist yet, the first getline fails and the result is empty, the same
// as when nothing was sent.
std::vector<Json> AnalyticsSinkLines() {
    std::vector<Json> lines;
    std::ifstream sink(LocalAnalyticsService::SinkFile());
    for (std::string line; std::getline(sink, line);) {
        lines.push_back(Json::Parse(line));
    }
    return lines;
}

// The parameters of each event of that name that reached the sink.
std::vector<Json> Sent(std::string_view name) {
    // The matches keep the order of the sink, so front() is the earliest event of that name. An
    // empty result means that none was written, so callers assert the size before they take
    // front().
    std::vector<Json> found;
    for (const Json& line : AnalyticsSinkLines()) {
        if (line["event"].AsText() == name) {
            found.push_back(line["parameters"]);
        }
    }
    return found;
}

// Accepts the GDPR question and runs the game until sessionStart is in the sink, so a test's own
// events come after the start of the session. It returns void because ASSERT_TRUE leaves a
// function without a value.
void Consent(TestGame& game) {
    Deref(PlatformManager::Inst()).SetGDPRAccepted(true);
    ASSERT_TRUE(game.RunUntil([] { return !Sent("sessionStart").empty(); }));
}

// Plays the mission with no screen, and downs the enemies.
void Win(TestGame& game, Mission& mission) {
    // The teams and then the mission go into the shared GameStateData before the BattleFlow is
    // made, so that both are in place when it loads.
    GameStateData& state = Deref(GameStateData::GetInstance());
    TestBattle::Prepare(kTeams, state);
    Deref(MissionManager::GetInstance()).SetMissionGameStateData(mission);
    BattleFlow flow;
    flow.Load();
    // Moves the battle on by one frame of a sixtieth of a second and tells whether its queue has
    // run empty. Nothing else here updates this flow, so each wait below has to call it.
    const auto settle = [&] {
        flow.Update(1.0f / 60);
        return flow.IsQueueEmpty();
    };
    // settle() stands on the left of && on purpose: it then runs at every check. On the right it
    // would be skipped while AcceptingInput() is false, and the flow would not move on to the
    // point where it accepts input.
    ASSERT_TRUE(game.RunUntil([&] { return settle() && flow.AcceptingInput(); }));
    GameModeGameBoard& rules = Deref(flow.GetGameBoard());
    // The loop goes over a vector of its own, so it does not depend on the board's list while
    // DamageCharacter downs the characters in it.
    for (Character* foe : std::vector(rules.ListRegularCharacters(kEnemyTeam))) {
        auto blow = std::make_shared<HealthChange>(HealthChangeType::Damage);
        // The blow comes from a hero, which gives the damage a source on the player's team; the
        // battleEnd event is later expected to report a damageDone above 0.
        blow->SetSourceCharacter(rules.ListRegularCharacters(kPlayerTeam).front());
        blow->SetTargetCharacter(foe);
        blow->SetInitialTargetCharacter(foe);
        // The amount has to down a foe in a single blow, because CheckForAndHandleEndGame must
        // find the battle decided straight after this loop.
        blow->baseChangeAmount = 1000000;
        rules.DamageCharacter(blow, nullptr, nullptr);
    }
    ASSERT_TRUE(rules.CheckForAndHandleEndGame());
    // Finding the battle decided is not yet its end: gameEnded is awaited over further frames,
    // with the flow still being stepped by settle().
    ASSERT_TRUE(game.RunUntil([&] { return settle() && rules.gameEnded; }));
    game.RunFor(1);
    flow.Dispose();
    // The mission was stored in GameStateData, which outlives this function and the flow. Clearing
    // it leaves no mission set for what the test does next.
    state.gameBoardMission.clear();
}

// Covers both ways in which the player keeps events back: not having answered yet, and having
// opted out. The whole sink must be empty each time, so an event of any name would fail the test,
// including those that the game raises by itself during the five seconds.
TEST(ServicesInTheGame, NothingReachesTheSinkBeforeConsentOrAfterAnOptOut) {
    InFreshProcess([] {
        TestGame game;
        game.RunFor(5);
        AnalyticsEvents::OnVipExpired();
        EXPECT_TRUE(AnalyticsSinkLines().empty()) << "the player has not agreed yet";

        // The opt-out comes before the acceptance. Acceptance normally brings a sessionStart, as
        // Consent relies on, so an ignored opt-out would show up in the sink at once.
        Deref(AnalyticsManager::GetInstance()).OptOutOfAnalytics();
        Deref(PlatformManager::Inst()).SetGDPRAccepted(true);
        game.RunFor(5);
        AnalyticsEvents::OnVipExpired();
        EXPECT_TRUE(AnalyticsSinkLines().empty()) << "an opt-out stands";
    });
}

// Follows one player through a session start, a won battle and a purchase, and compares the
// parameters of each event with the place they come from: the device, the player, the mission or
// the purchase context.
TEST(ServicesInTheGame, AStartABattleAndAPurchaseAreReportedWithTheirParameters) {
    InFreshProcess([] {
        TestGame game({.files = {{"missions/missions.json", kStory}}});
        Consent(game);
        const Json start = Sent("sessionStart").front();
        // Members() keeps the order of writing, so this pins attributionID as the first parameter
        // of the event; the shared properties such as username come after the event's own.
        EXPECT_EQ(start.Members().front().key, "attributionID");
        EXPECT_EQ(start["userLocale"].AsText(), Device::Get().locale);
        EXPECT_EQ(start["rewardsInCache"].AsInt(), CurrentPlayer().GetAllPendingRewardsCount());
        EXPECT_EQ(start["username"].AsText(), CurrentPlayer().playerName) << "the shared properties follow";

        Win(game, Deref(Deref(MissionManager::GetInstance()).GetMission("First")));
        // The counts are asserted before front() is called, since front() of an empty vector is
        // undefined. They also show that one battle gives one start and one end.
        ASSERT_EQ(Sent("battleStart").size(), 1u);
        ASSERT_EQ(Sent("battleEnd").size(), 1u);
        const Json battleStart = Sent("battleStart").front();
        const Json battleEnd = Sent("battleEnd").front();
        EXPECT_EQ(battleStart["battleID"].AsText(), "First");
        // The exact type is left open; what matters is that it was recognised, not reported as
        // "unknown", and that the end of the battle names the same type as its start.
        EXPECT_NE(battleStart["battleType"].AsText(), "unknown");
        EXPECT_EQ(battleEnd["battleType"].AsText(), battleStart["battleType"].AsText());
        EXPECT_EQ(battleStart["chapter"].AsText(), "Story");
        EXPECT_EQ(battleEnd["result"].AsText(), "Win");
        EXPECT_EQ(battleEnd["battleID"].AsText(), "First");
        EXPECT_GT(battleEnd["damageDone"].AsInt(), 0);
        // The end event repeats the health that the team began with, so the two events of one
        // battle can be compared without joining them.
        EXPECT_EQ(battleEnd["playerTeamHpStart"].AsInt(), battleStart["playerTeamHp"].AsInt());

        // The two prices differ so that they cannot be confused: the dollar price 0.99 must come
        // out as amount, and the price in the player's currency, 1.25 EUR, as localPrice.
        PurchaseContext context;
        context.storeBundleID = "HeroPoints100";
        context.storeFrontID = "Currency";
        context.fUSDPrice = 0.99f;
        context.fPrice = 1.25;
        context.currencyCode = "EUR";
        context.purchaseableItems.AddCurrency({CurrencyType::HeroPoints, 100});
        // The payload is JSON whose "json" member is itself JSON text, hence the escaped quotes.
        // The orderId sits in the inner text, so it reaches the event only if both layers are
        // parsed.
        const PurchaseReceiptData receipt{.payload = R"({"json":"{\"orderId\":\"GPA.1234\"}"})",
                                          .transactionID = "t-1"};
        AnalyticsEvents::OnPurchase(receipt, context, true);
        ASSERT_EQ(Sent("purchase").size(), 1u);
        const Json purchase = Sent("purchase").front();
        EXPECT_EQ(purchase["orderId"].AsText(), "GPA.1234");
        EXPECT_EQ(purchase["storeBundleID"].AsText(), "HeroPoints100");
        EXPECT_EQ(purchase["purchaseFrom"].AsText(), "Currency");
        EXPECT_FLOAT_EQ(purchase["amount"].AsFloat(), 0.99f);
        EXPECT_FLOAT_EQ(purchase["localPrice"].AsFloat(), 1.25f);
        // The content is described from the context's items: the one currency in it gives the type
        // hero_points and the amount 100.
        EXPECT_EQ(purchase["contentType"].AsText(), "hero_points");
        EXPECT_FLOAT_EQ(purchase["contentAmount"].AsFloat(), 100);
        EXPECT_TRUE(purchase["isFirstPurchase"].AsBool());
    });
}

// The grants and reports here do not go through AnalyticsEvents. They go through the player's
// record and the PlayerReports and ComicReports accessors, so an event in the sink shows that
// those are answered by the running services.
TEST(ServicesInTheGame, ThePlayersRecordAndTheComicsReportThroughTheServicesAnswer) {
    InFreshProcess([] {
        TestGame game;
        Consent(game);
        // The two amounts differ, 7 and 3, so a grant reported under the other currency's name
        // would fail on its value as well as on its count.
        CurrentPlayer().GrantCurrency(CurrencyType::HeroPoints, 7, {.earnedFrom = EarnedFromData(EarnedFrom::Debug)});
        CurrentPlayer().GrantCurrency(CurrencyType::CommandPoints, 3,
                                      {.earnedFrom = EarnedFromData(EarnedFrom::Debug)});
        ASSERT_EQ(Sent("heroPointsGained").size(), 1u);
        EXPECT_EQ(Sent("heroPointsGained").front()["amountGained"].AsInt(), 7);
        ASSERT_EQ(Sent("commandPointsGained").size(), 1u) << "each currency reports under its own name";
        EXPECT_EQ(Sent("commandPointsGained").front()["amountGained"].AsInt(), 3);

        // The two covers have different names so that the destination can be told from the source:
        // coverDestId must be the second argument.
        PlayerReports::Get().OnCoverSwap("from", "to", 2, 40);
        ComicReports::Get().OnGetOrixMultiplier("Debug", "details");
        ASSERT_EQ(Sent("coverSwap").size(), 1u);
        EXPECT_EQ(Sent("coverSwap").front()["coverDestId"].AsText(), "to");
        ASSERT_EQ(Sent("getOrixMultiplier").size(), 1u);
        EXPECT_EQ(Sent("getOrixMultiplier").front()["earnedFromDetails"].AsText(), "details");
    });
}

// Does the same for the reports of the game client, reached through NetReports. The member counts
// 12 and 3 differ, so a join and a leave that were mixed up would be noticed.
TEST(ServicesInTheGame, TheGameClientReportsThroughTheServicesAnswer) {
    InFreshProcess([] {
        TestGame game;
        Consent(game);
        NetReports::Get().OnAllianceJoined(12);
        NetReports::Get().OnAllianceLeft(3);
        NetReports::Get().OnDeepLinkRewardClaimed("spring", "Claimed");
        ASSERT_EQ(Sent("allianceJoined").size(), 1u);
        EXPECT_EQ(Sent("allianceJoined").front()["totalMembers"].AsInt(), 12);
        ASSERT_EQ(Sent("allianceLeft").size(), 1u) << "each report goes under its own name";
        EXPECT_EQ(Sent("allianceLeft").front()["totalMembers"].AsInt(), 3);
        ASSERT_EQ(Sent("deepLinkRewardClaimed").size(), 1u);
        EXPECT_EQ(Sent("deepLinkRewardClaimed").front()["deepLinkCampaignResult"].AsText(), "Claimed");
    });
}

// Plays three processes over one data folder. The first loses and regains focus and notes its
// session ID; the next two are later launches, and each must find a single stored session end,
// carrying the first session's ID. A second record at the second launch would mean that the stored
// end had been sent again.
TEST(ServicesInTheGame, TheSessionEndStoredAtALossOfFocusIsSentOnceAfterARestart) {
    TempFolder folder;
    // A fresh process does not hand its variables back, so the first session's ID travels to the
    // later launches through a file in the shared folder.
    const std::string idFile = (folder.Path() / "session.txt").string();
    InFreshProcess([&] {
        TestGame game({.dataFolder = folder.Path()});
        Consent(game);
        Engine::SetFocused(false);
        game.RunFor(1);
        Engine::SetFocused(true);
        game.RunFor(1);
        std::ofstream(idFile) << GameClient::GetSessionID();
    });
    // Picks out the session ends that carry a sessionEndID. Ends without one are passed over, so
    // they do not disturb the count of one below.
    const auto stored = [] {
        std::vector<Json> records;
        for (const Json& end : Sent("sessionEnd")) {
            if (end.Has("sessionEndID")) {
                records.push_back(end);
            }
        }
        return records;
    };
    for (int launch = 0; launch < 2; ++launch) {
        InFreshProcess([&] {
            TestGame game({.dataFolder = folder.Path()});
            Consent(game);
            game.RunFor(2);
            std::string firstSession;
            std::ifstream(idFile) >> firstSession;
            const std::vector<Json> records = stored();
            ASSERT_EQ(records.size(), 1u) << "launch " << launch;
            EXPECT_EQ(records.front()["sessionEndID"].AsText(), firstSession);
            // The keys are gathered in the order of writing, since that order is under test as
            // well as their presence.
            std::vector<std::string> keys;
            for (const JsonMember& member : records.front().Members()) {
                keys.push_back(member.key);
            }
            // Texts go first, then flags, then numbers: each map in its order.
            EXPECT_EQ(std::vector(keys.begin(), keys.begin() + 4),
                      (std::vector<std::string>{"finalScreen", "startPushNotificationText", "sessionEndTime",
                                                "sessionEndID"}));
            // For the numbers only their presence is checked, as the session's length depends on
            // how long the first process ran.
            for (const char* count : {"allBattlesPlayed", "pvpBattlesLost", "sessionLength"}) {
                EXPECT_TRUE(records.front().Has(count)) << count;
            }
            // The record names the session that ended, not the one that sends it, so its ID has to
            // differ from that of the running launch.
            EXPECT_NE(firstSession, GameClient::GetSessionID());
        });
    }
}

// Leaving the game schedules the FirstSessionReturn reminder for an hour later, and coming back
// takes it away again, so a player who is playing is not asked to return.
TEST(ServicesInTheGame, LosingFocusSchedulesTheReturnReminderAndRegainingItCancelsIt) {
    InFreshProcess([] {
        TestGame game;
        // Calls made before the manager is initialised are put off, so the test waits for it;
        // otherwise the reminder might not be with the centre yet when it is looked up.
        ASSERT_TRUE(game.RunUntil([] { return Deref(NotificationManager::Inst()).IsInitialized(); }));
        LocalNotificationCentre& centre = LocalNotificationCentre::Get();
        centre.SetPermitted(true);
        constexpr int kReturn = static_cast<int>(KelmLocalNotificationID::FirstSessionReturn);
        // The time is read just before focus is lost. The reminder is due 3600 seconds later, and
        // the tolerance of 2 allows for the time that passes until the game reacts.
        const DateTime lost = Clock::UtcNow();
        Engine::SetFocused(false);
        game.RunFor(1);
        const std::optional<DeviceNotification> reminder = centre.Find(kReturn);
        ASSERT_TRUE(reminder);
        EXPECT_NEAR((reminder->fireTime - lost).TotalSeconds(), 3600, 2);
        EXPECT_FALSE(reminder->text.empty());
        EXPECT_EQ(reminder->channelId, "TSR_default");

        Engine::SetFocused(true);
        game.RunFor(1);
        EXPECT_FALSE(centre.Find(kReturn));
    });
}

// Goes through three causes of a change in connection: a maintenance announced by the server, a
// server that stops, and a check that is switched off while its request is under way.
TEST(ServicesInTheGame, StoppingTheServerSetsTheOfflineConditionAndAMaintenanceIsAnnounced) {
    InFreshProcess([] {
        const DateTime now = Clock::UtcNow();
        const KelmMaintenanceStatus maintenance{
            .StartTime = now.AddHours(-1), .EndTime = now.AddHours(2), .Message = "UI_Maintenance_Message"};
        // The served maintenance began an hour ago and ends in two hours, so it is running now and
        // its condition must be raised.
        TestGame game({.files = {{"server/maintenance.json", ToJsonText(maintenance)}}});
        ASSERT_TRUE(game.RunUntil([] { return UIManager::GetCondition(UICondition::kHasMaintenance); }));
        ASSERT_TRUE(CheckNetworkConnectivity::LastMaintenanceStatus.Value());
        EXPECT_EQ(CheckNetworkConnectivity::LastMaintenanceStatus.Value()->Message, "UI_Maintenance_Message");
        // A maintenance is not an outage: the server answered, so the game still counts as
        // connected.
        EXPECT_TRUE(UIManager::GetCondition(UICondition::kIsConnectedToNetwork));

        game.StopServer();
        // The condition changes at the next check of the connection and not at the moment the
        // server stops, so the wait gets a limit of 90.
        ASSERT_TRUE(game.RunUntil([] { return !UIManager::GetCondition(UICondition::kIsConnectedToNetwork); }, 90));
        game.StartServer();

        // A ping that is called off says nothing of the connection.
        CheckNetworkConnectivity* network = nullptr;
        // Checks of more than one kind can be in the scene, so the one for the network is found by
        // its CheckType.
        for (CheckNetworkConnectivity* check : FindAllInScene<CheckNetworkConnectivity>()) {
            if (check->CheckType == CheckNetworkConnectivity::ConnectivityCheckType::Network) {
                network = check;
            }
        }
        ASSERT_TRUE(network);
        // The server is back by now, so this request could succeed if it were left alone.
        // Switching the check off in mid-request must keep the last known answer, which is still
        // offline.
        ASSERT_TRUE(game.RunUntil([&] { return network->IsRequestInFlight(); }, 90));
        network->SetEnabled(false);
        game.RunFor(1);
        EXPECT_FALSE(network->IsNetworkAvailable());
        EXPECT_FALSE(UIManager::GetCondition(UICondition::kIsConnectedToNetwork));

        // Once the check is switched on again it asks anew, and this time the answer is allowed to
        // arrive.
        network->SetEnabled(true);
        ASSERT_TRUE(game.RunUntil([] { return UIManager::GetCondition(UICondition::kIsConnectedToNetwork); }, 90));
    });
}

// A NotificationManager that exists but is not initialised keeps its calls and runs them later.
// The second half checks that a reminder which the device refuses is not reported as sent.
TEST(ServicesInTheGame, CallsMadeBeforeTheNotificationsAreReadyRunInTheirOrder) {
    InFreshProcess([] {
        // Without loading, the launch stops the test at the stage it needs: the manager can be
        // reached, while IsInitialized() is still false.
        TestGame game({.load = false});
        game.Launch();
        ASSERT_TRUE(game.RunUntil([] { return static_cast<bool>(NotificationManager::Inst()); }));
        NotificationManager& notifications = Deref(NotificationManager::Inst());
        ASSERT_FALSE(notifications.IsInitialized());
        LocalNotificationCentre::Get().SetPermitted(true);
        using enum KelmLocalNotificationID;
        const DateTime later = Clock::UtcNow().AddDays(1);
        // The order shows in the result. Schedule then cancel leaves nothing under
        // LocalNotificationDebug; were the cancel run first, that reminder would remain. The third
        // call shows that the cancel touched just its own ID.
        notifications.ScheduleNotification(LocalNotificationDebug, later, "text", "title");
        notifications.CancelNotification(LocalNotificationDebug);
        notifications.ScheduleNotification(LocalNotificationCoversExpiring, later, "text", "title");
        ASSERT_TRUE(game.RunUntilLoaded());
        // The end of loading alone does not prove that the postponed calls have run, so the wait
        // asks for an empty queue as well.
        ASSERT_TRUE(
            game.RunUntil([&] { return notifications.PostponedCount() == 0 && notifications.IsInitialized(); }));
        LocalNotificationCentre& centre = LocalNotificationCentre::Get();
        EXPECT_FALSE(centre.Find(static_cast<int>(LocalNotificationDebug))) << "the cancel came after the schedule";
        EXPECT_TRUE(centre.Find(static_cast<int>(LocalNotificationCoversExpiring)));

        // Consent is needed from here on, because the last check reads the notificationSent
        // events.
        Consent(game);
        centre.refusesSend = true;
        {
            // The refusal is logged as an error, which is expected here. The inner block keeps
            // that expectation to this one call.
            ExpectError refused("Failed to Send Notification");
            notifications.ScheduleNotification(HealthPacksRecovered, later, "text", "title");
        }
        centre.refusesSend = false;
        game.RunFor(1);
        // Other reminders may have been reported, so the loop looks for the refused ID alone; with
        // no such event at all it passes too.
        for (const Json& sent : Sent("notificationSent")) {
            EXPECT_NE(sent["notificationId"].AsInt(), static_cast<int>(HealthPacksRecovered)) << "it was not sent";
        }
    });
}

// A link's value is text from outside the game. It must be taken as data, add nothing to the
// parameters, and leave the player on the same screen.
TEST(ServicesInTheGame, AHostileDeepLinkChangesNothing) {
    InFreshProcess([] {
        TestGame game;
        // The screen is noted before the link arrives, so the last line can show that it did not
        // change.
        const std::string screens = UIManager::GetStateMachineCurrentStateId("GameScreens");
        // A player past the first chapter, whose link is kept for later; a new player's would be dropped at once.
        CurrentPlayer().newPlayerEventComplete = true;
        // The State value contains a quote, a comma and a further "StateMachine" entry. Pasted
        // unescaped into JSON text it would end the string early and add a second member; parsed
        // properly it stays part of one value.
        AttributionDeepLink link{.status = AttributionDeepLink::Status::FOUND,
                                 .deepLinkValue = R"(tessoran://x?State=Store","StateMachine":"Cheats&ID=1)"};
        Deref(AttributionManager::Inst()).OnDeepLink(&link);
        DeepLinkManager& links = Deref(DeepLinkManager::Inst());
        ASSERT_TRUE(links.HasPendingDeepLinksParams());
        EXPECT_FALSE(links.PendingDeepLinkParams().Contains("StateMachine")) << "the link added no member";

        // Turning the player back into a new one takes the other path: the waiting link is dropped
        // and not carried out, and the condition that announces it goes too.
        CurrentPlayer().newPlayerEventComplete = false;
        links.ActionPendingDeepLink();
        game.RunFor(1);
        EXPECT_FALSE(links.HasPendingDeepLinksParams()) << "a new player's link is dropped";
        EXPECT_FALSE(UIManager::GetCondition(UICondition::kHasPendingDeepLink));
        EXPECT_EQ(UIManager::GetStateMachineCurrentStateId("GameScreens"), screens);
    });
}

// The deep link's transition window carries out the link that waits: a player past the first chapter is taken to the
// link's screen, and the link no longer counts as waiting. With no deep link manager the window only clears that.
TEST(ServicesInTheGame, TheDeepLinkTransitionWindowCarriesOutTheWaitingLink) {
    InFreshProcess([] {
        TestGame game;
        game.GoToMainMenu();
        CurrentPlayer().newPlayerEventComplete = true;
        // The main menu otherwise lets a link act at once, so the state is set to Wait before the
        // link is recorded; without it nothing would be left for the window to carry out.
        DeepLinkManager::SetDeepLinkActionState(DeepLinkManager::StateType::Wait);
        DeepLinkManager::RecordPendingDeepLinkParams({{"State", Arg(std::string(UIStateId::kQuestManagement))}});
        ASSERT_TRUE(UIManager::GetCondition(UICondition::kHasPendingDeepLink)) << "the link does not wait";
        ASSERT_EQ(TestUI::State("GameScreens"), UIStateId::kMainMenu);

        // The window is placed in the scene by hand and loaded directly, so the change of screen
        // that follows comes from its OnLoad.
        UIDeepLinkTransition& window = SceneObject::Create("deep link").AddComponent<UIDeepLinkTransition>();
        window.OnLoad();
        EXPECT_TRUE(game.RunUntil([] { return TestUI::State("GameScreens") == UIStateId::kQuestManagement; }, 5))
            << "still in " << TestUI::State("GameScreens");
        EXPECT_FALSE(UIManager::GetCondition(UICondition::kHasPendingDeepLink));

        // With the manager about to go, the condition is raised by hand, so that the window has
        // something to clear.
        UIManager::SetCondition(UICondition::kHasPendingDeepLink, true);
        Destroy(&Deref(DeepLinkManager::Inst()).Object());
        // The destroyed object is gone after a step of the game, so the step comes before the
        // check that Inst() is empty.
        game.Step();
        ASSERT_FALSE(DeepLinkManager::Inst());
        window.OnLoad();
        EXPECT_FALSE(UIManager::GetCondition(UICondition::kHasPendingDeepLink));
    });
}

// A link that comes while the main menu shows its tiles is carried out at once, as the menu's tiles ask; it was asked
// of the player as it would be anywhere else.
TEST(ServicesInTheGame, ALinkThatComesOverTheMainMenusTilesIsCarriedOutAtOnce) {
    InFreshProcess([] {
        TestGame game;
        game.GoToMainMenu();
        // The menu needs a moment to show its tiles; the state ActionImmediately, asserted next,
        // is the sign that they are there.
        game.RunFor(1);
        CurrentPlayer().newPlayerEventComplete = true;
        ASSERT_EQ(Deref(DeepLinkManager::Inst()).DeepLinkActionState(), DeepLinkManager::StateType::ActionImmediately)
            << "the tiles show";
        DeepLinkManager::RecordPendingDeepLinkParams({{"State", Arg(std::string(UIStateId::kQuestManagement))}});
        EXPECT_TRUE(game.RunUntil([] { return TestUI::State("GameScreens") == UIStateId::kQuestManagement; }, 5))
            << "still in " << TestUI::State("GameScreens") << ", under " << TestUI::State("Dialogs");
    });
}

// Every reminder was titled "Play". Each is titled for what it is about, in both languages, and the come-back reminders
// of the days after a visit each have their own.
TEST(ServicesInTheGame, EachReminderIsTitledForWhatItIsAbout) {
    TestGame game;
    using enum KelmLocalNotificationID;
    // The settings hold tokens and not texts, so one reference serves both languages and the
    // tokens are localised again for each.
    const GameSettingsData& settings = GameSettingsManager::settings();
    for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::French}) {
        game.UseLanguage(language);
        // This is the general text that no reminder may fall back on; it is looked up in each
        // language, since the titles are compared after translation.
        const std::string generic = LocalizationManager::Localize(GameSettingsData::kGenericAction);
        std::vector<std::string> titles;
        for (const KelmLocalNotificationID id :
             {LocalNotificationTeamRecovered, LocalNotificationShieldExpired, LocalNotificationCoversExpiring,
              HealthPacksRecovered, AvAMoraleRegenerated, AvAPhaseOptInEnding, AvAPhaseMobilizationBegun,
              AvAPhaseEngagementBegun, AvAPhaseEngagementEndingSoon, AvAPhaseFinalEngagementEnded}) {
            titles.push_back(LocalizationManager::Localize(GameSettingsManager::GetNotificationAction(id)));
        }
        // The come-back titles are gathered apart because they must also differ from one another,
        // while the other titles need only be non-empty and not the general one.
        std::vector<std::string> comeBack;
        for (const KelmLocalNotificationID id : NotificationUtil::LOCAL_NOTIFICATIONS_PLAY_WITH_ME) {
            comeBack.push_back(LocalizationManager::Localize(GameSettingsManager::GetNotificationAction(id)));
        }
        for (const std::string& token :
             {settings.localNotificationDailyRewardAction, settings.localNotificationFtueRetentionAction,
              settings.localNotificationFtueRetentionClaimDailyRewardsAction}) {
            titles.push_back(LocalizationManager::Localize(token));
        }
        for (const std::string& token : settings.retentionActions) {
            titles.push_back(LocalizationManager::Localize(token));
        }
        titles.insert(titles.end(), comeBack.begin(), comeBack.end());
        for (const std::string& title : titles) {
            EXPECT_NE(title, generic);
            EXPECT_FALSE(title.empty());
        }
        // unique drops only equal neighbours, so the titles are sorted first: A, B, A would pass
        // unsorted but becomes A, A, B. The range it returns starts at the end exactly when
        // nothing was dropped.
        std::ranges::sort(comeBack);
        EXPECT_EQ(std::ranges::unique(comeBack).begin(), comeBack.end()) << "two come-back reminders share a title";
    }
}

// The retention reminder and the play-with-me reminders are scheduled by the same call. A
// retention reminder that has no text must not stop the others, yet its fire date is still kept in
// the player's record.
TEST(ServicesInTheGame, ARetentionReminderWithoutTextsLeavesThePlayWithMeReminders) {
    InFreshProcess([] {
        TestGame game;
        ASSERT_TRUE(game.RunUntil([] { return Deref(NotificationManager::Inst()).IsInitialized(); }));
        // The feature is unlocked so that the retention reminder is really attempted; the state
        // and fire date checked at the end depend on it.
        CurrentPlayer().UnlockFeature(KelmFeature::RetentionLocalNotifications);
        LocalNotificationCentre& centre = LocalNotificationCentre::Get();
        centre.SetPermitted(true);
        NotificationUtil::SchedulePlayWithMeLocalNotification();
        game.RunFor(1);
        for (const KelmLocalNotificationID id : NotificationUtil::LOCAL_NOTIFICATIONS_PLAY_WITH_ME) {
            EXPECT_TRUE(centre.Find(static_cast<int>(id))) << static_cast<int>(id);
        }
        EXPECT_EQ(CurrentPlayer().GetRetentionNotificationState(), PlayerRetentionNotificationState::BeforeFireDate);
        EXPECT_GT(CurrentPlayer().GetNextRetentionNotificationFireDate(), Clock::UtcNow().ToUnixSeconds())
            << "the fire date counts though the content gives the reminder no text";
    });
}

}  // namespace
}  // namespace tsr
