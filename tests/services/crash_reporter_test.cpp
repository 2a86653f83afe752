/*
 * Runs the crash reporter against a local server and checks the JSON reports that the server
 * received. Most tests put a reporter on a bare engine, where no player or screen exists; the last
 * one starts the whole game and lets a component fail in it. Reports come from direct SendReport
 * calls or from errors that the engine caught, gain the global data, and are posted; those refused
 * stay in a database until a flush or a clear. Sending takes frames, so each test runs the engine
 * until the reports or callbacks are there before it checks them.
 */
#include "services/crash_reporter_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ui/ui_manager.h"
#include "engine/device/device.h"
#include "engine/files/files.h"
#include "engine/files/settings.h"
#include "engine/reflect/describe.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/text/encoding.h"
#include "net/application_controller.h"
#include "platform/local/local_thermal_bridge.h"
#include "platform/platform_manager.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_engine.h"
#include "support/test_backend.h"
#include "support/test_game.h"

namespace tsr {

// Fails on its first frame, as a fault in the game would.
class FailingComponent : public Component {
protected:
    // The flag has to be set before the throw. Set after it, the line would never be reached, and
    // each frame would fail again and send another report.
    void Update() override {
        if (!failed) {
            failed = true;
            throw std::logic_error("forced failure");
        }
    }

private:
    bool failed = false;
};

TSR_TYPE(FailingComponent, Component) {}

namespace {

using Severity = CrashReporterManager::CrashSeverity;

// The reports that a service has received, oldest first.
std::vector<Json> Received(const server::LocalServer& service) {
    // Requests that the server refused are listed too, so a report that was refused once and sent
    // again appears twice.
    std::vector<Json> reports;
    for (const server::Request& request : service.Requests("/crash/report/")) {
        reports.push_back(Json::Parse(request.body));
    }
    return reports;
}

class CrashReporter : public testing::Test {
protected:
    // The object is made inactive so that the address is in place before the reporter wakes.
    // Adding the component to an active object would start it with whatever address it has by
    // default.
    CrashReporterManager& MakeReporter() {
        SceneObject& object = SceneObject::CreateInactive("CrashReporterManager");
        auto& reporter = object.AddComponent<CrashReporterManager>();
        reporter.ProductionConfiguration.serverUrl = "/crash/report/";
        object.SetActive(true);
        return reporter;
    }

    // Runs until the service has that many reports.
    std::vector<Json> AwaitReports(size_t count) {
        // A failed wait is recorded but does not end the test, because a fatal assertion cannot be
        // used in a function that returns a value. More reports than asked for also end the wait,
        // so a test that needs an exact number checks the size itself.
        EXPECT_TRUE(engine.RunUntil([&] { return Received(service).size() >= count; }, 10));
        return Received(service);
    }

    // The service is built on the engine, so the engine is declared first; it is then also
    // destroyed last.
    TestEngine engine;
    TestBackend service{engine};
};

// Each case uses its expected error type as its message too, which lets a report be found again
// whatever its place in the list. The type is not always the enumerator's name: AnrException is
// sent as "Hang".
TEST_F(CrashReporter, SendsEachSeverityAsItsErrorType) {
    CrashReporterManager& reporter = MakeReporter();
    const struct {
        Severity severity;
        const char* errorType;
    } cases[] = {
        {Severity::Message, "Message"},
        {Severity::HandledException, "Exception"},
        {Severity::UnhandledException, "Unhandled exception"},
        {Severity::OOMException, "OOMException"},
        {Severity::AnrException, "Hang"},
    };
    for (const auto& c : cases) {
        reporter.SendReport(c.errorType, CrashReporterManager::Attributes{{"step", "a"}}, c.severity);
    }
    // This overload takes a caught exception, with no attributes and no severity. The exception's
    // own text becomes the message, which is how the report is looked up below.
    reporter.SendReport(std::make_exception_ptr(std::runtime_error("no room")));

    // They are sent side by side, and may arrive in any order.
    const std::vector<Json> reports = AwaitReports(6);
    // Finds a report by its message and checks its attribute on the way. The report made from the
    // exception was given no "step", and a missing member compares equal to an empty Json. A
    // report that never came gives a readable text that matches no error type, so the comparison
    // fails with a clear message.
    const auto errorTypeOf = [&](std::string_view message) {
        for (const Json& report : reports) {
            if (report["message"].AsText() == message) {
                EXPECT_EQ(report["attributes"]["step"], message == "no room" ? Json() : Json("a"));
                return report["attributes"]["error.type"].AsText();
            }
        }
        return std::string("(not received)");
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorTypeOf(c.errorType), c.errorType);
    }
    EXPECT_EQ(errorTypeOf("no room"), "Exception") << "the default severity";
}

// With no player and no screen in the engine, the report is still sent. The missing values are
// treated in two ways: the ID, the alliance and the screen are written as "UNKNOWN", while the
// player's name and level are left out altogether.
TEST_F(CrashReporter, WritesUnknownForTheGameItCannotSee) {
    CrashReporterManager& reporter = MakeReporter();
    reporter.SendReport("alone");
    const Json attributes = AwaitReports(1).at(0)["attributes"];
    EXPECT_EQ(attributes["PlayerID"].AsText(), "UNKNOWN");
    EXPECT_FALSE(attributes.Has("PlayerName"));
    EXPECT_FALSE(attributes.Has("PlayerLevel"));
    for (const char* key : {"UiCurrentStateIdentifier", "AllianceID", "AllianceName"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(attributes[key].AsText(), "UNKNOWN");
    }
    EXPECT_EQ(attributes["Platform"].AsText(), "PC");
    EXPECT_EQ(attributes["Focused"].AsText(), "True");
    EXPECT_EQ(attributes["Paused"].AsText(), "False");
    // The cool local device, followed since the reporter began.
    EXPECT_EQ(attributes["ThermalState"].AsText(), "None");
    EXPECT_EQ(attributes["LowPoweredMode"].AsText(), "False");
    EXPECT_FALSE(attributes.Has("ExceptionWhileCreatingGlobalReport"));
}

TEST_F(CrashReporter, AddsGlobalDataToEveryReport) {
    CrashReporterManager& reporter = MakeReporter();
    // Counts how often the reporter calls it. The same object and method are added twice and two
    // reports are sent, so 2 calls mean that the repeat was ignored; without that there would be
    // 4.
    struct Counter {
        void Count(CrashReportData& /*data*/) { ++calls; }
        int calls = 0;
    } counter;
    reporter.AddGlobalReportData({&counter, &Counter::Count});
    reporter.AddGlobalReportData({&counter, &Counter::Count});
    // An entry with an empty key is dropped, whether given directly or by a function. A missing
    // value is kept as empty text, and a later value for the same key replaces the earlier one, so
    // "mode" ends as "versus".
    reporter.AddGlobalReportAttributeData("", std::string("lost"));
    reporter.AddGlobalReportAttributeData("team", std::nullopt);
    reporter.AddGlobalReportAttributeData("mode", std::string("story"));
    reporter.AddGlobalReportAttributeData("mode", std::string("versus"));
    reporter.AddGlobalReportAttributeData([] { return std::pair<std::string, std::string>("", "lost"); });
    reporter.AddGlobalReportAttributeData([] { return std::pair<std::string, std::string>("round", "3"); });
    // The attachment goes out under its file name without the folder, with its content in Base64.
    // The empty path adds nothing, which is why each report has exactly one attachment.
    const std::string attachment = (engine.DataFolder() / "last_battle.txt").string();
    ASSERT_TRUE(Files::WriteText(attachment, "turn 7"));
    reporter.AddGlobalReportAttachmentData(attachment);
    reporter.AddGlobalReportAttachmentData("");

    reporter.SendReport("one");
    reporter.SendReport("two");
    const std::vector<Json> reports = AwaitReports(2);
    EXPECT_EQ(counter.calls, 2) << "a function added twice runs once a report";
    for (const Json& report : reports) {
        const Json& attributes = report["attributes"];
        EXPECT_FALSE(attributes.Has(""));
        EXPECT_EQ(attributes["team"], Json(""));
        EXPECT_EQ(attributes["mode"].AsText(), "versus");
        EXPECT_EQ(attributes["round"].AsText(), "3");
        ASSERT_EQ(report["attachments"].Size(), 1u);
        EXPECT_EQ(report["attachments"].At(0)["name"].AsText(), "last_battle.txt");
        EXPECT_EQ(report["attachments"].At(0)["data"].AsText(), ToBase64(AsBytes("turn 7")));
    }
}

TEST_F(CrashReporter, LeavesOutTheHeatOfAnOldSystemVersion) {
    // The version is set before the reporter is made, since the reporter follows the heat from its
    // own start.
    Device::Get().operatingSystem = "Android OS 8.0 / API-26 (OPR6)";
    CrashReporterManager& reporter = MakeReporter();
    reporter.SendReport("warm");
    const Json attributes = AwaitReports(1).at(0)["attributes"];
    EXPECT_FALSE(attributes.Has("ThermalState"));
    EXPECT_FALSE(attributes.Has("LowPoweredMode"));
    // Shows that only the two heat attributes are missing, and that the rest of the report was
    // still filled in.
    EXPECT_TRUE(attributes.Has("TimeRunning"));
}

// The timeline in seconds is 1 focused, 2 unfocused, 1 focused, 2 paused and 1 unfocused, 7 in
// all. Unfocused time is therefore 2 + 1 = 3 and paused time is 2. Values are in milliseconds
// except for the method whose name says seconds.
TEST_F(CrashReporter, CountsTimeWithoutPausesAndWithoutFocus) {
    CrashReporterManager& reporter = MakeReporter();
    engine.RunFor(1);
    Engine::SetFocused(false);
    engine.RunFor(1);
    Engine::SetFocused(false);  // Still the first loss that counts.
    engine.RunFor(1);
    Engine::SetFocused(true);
    // Lost and regained within a frame: nothing, and the next loss counts from its own start.
    Engine::SetFocused(false);
    Engine::SetFocused(true);
    engine.RunFor(1);
    Engine::SetPaused(true);
    engine.RunFor(2);
    // At this moment 1 + 1 + 1 + 1 + 2 = 6 seconds have passed. The 2 seconds of pause are not
    // taken off until the pause ends, after which the same method gives 7 - 2 = 5.
    EXPECT_NEAR(reporter.GetRealTimeSinceStartup(), 6000, 50) << "a pause still going on counts";
    Engine::SetPaused(false);
    Engine::SetFocused(false);
    engine.RunFor(1);
    Engine::SetFocused(true);

    EXPECT_NEAR(reporter.StartTime.ElapsedMilliseconds(), 7000, 50);
    EXPECT_NEAR(reporter.TimeUnfocused, 3000, 50);
    EXPECT_NEAR(reporter.TimePaused, 2000, 50);
    EXPECT_NEAR(reporter.GetRealTimeSinceStartup(), 5000, 50);
    // This takes off the 3 unfocused seconds but not the 2 paused ones: 7 - 3 = 4.
    EXPECT_NEAR(reporter.GetGameTimeInFocusSinceStartupInSeconds(), 4, 0.05);
    EXPECT_TRUE(reporter.IsApplicationFocused);
    EXPECT_FALSE(reporter.IsApplicationPaused);
}

// The server refuses exactly the first two requests, so both reports land in the database and each
// callback hears Stored. The flush then sends them again, and they leave the database once they
// are taken.
TEST_F(CrashReporter, KeepsWhatTheServiceDidNotTakeUntilAFlush) {
    CrashReporterManager& reporter = MakeReporter();
    CrashReportDatabase& database = *reporter.CrashReportClient->Database();
    service.AddFault({.path = "/crash/report/", .times = 2, .status = 503});
    std::vector<CrashReportSendResult> results;
    const CrashReportClient::SendCallback heard = [&](CrashReportSendResult result) { results.push_back(result); };
    {
        // The inner block ends the expected warning before the flush, whose sends are meant to
        // succeed.
        ExpectWarning notTaken("A crash report was not taken");
        reporter.SendReport("first", {}, Severity::Message, {}, heard);
        reporter.SendReport("second", {}, Severity::Message, {}, heard);
        ASSERT_TRUE(engine.RunUntil([&] { return results.size() == 2; }));
    }
    EXPECT_EQ(results, std::vector(2, CrashReportSendResult::Stored));
    ASSERT_EQ(database.Reports().size(), 2u);

    reporter.FlushDatabase();
    ASSERT_TRUE(engine.RunUntil([&] { return database.Reports().empty(); }));
    std::vector<std::string> messages;
    for (const Json& report : Received(service)) {
        messages.push_back(report["message"].AsText());
    }
    // The reports travel side by side, so their order of arrival means nothing and is sorted away.
    std::ranges::sort(messages);
    // Each refused once, and then taken.
    EXPECT_EQ(messages, (std::vector<std::string>{"first", "first", "second", "second"}));

    ExpectWarning notTaken("A crash report was not taken");
    service.AddFault({.path = "/crash/report/", .status = 503});
    reporter.SendReport("third", {}, Severity::Message, {}, heard);
    // Waiting for the third callback makes sure the refusal has been dealt with before the clear.
    // Unlike a flush, the clear discards what is stored without sending it.
    ASSERT_TRUE(engine.RunUntil([&] { return results.size() == 3; }));
    reporter.ClearDatabase();
    EXPECT_TRUE(database.Reports().empty());
}

TEST_F(CrashReporter, ReportsAnErrorThatTheEngineCaught) {
    // Before the reporter, whose hook then hears the error first.
    ExpectError caught("forced failure");
    CrashReporterManager& first = MakeReporter();
    // The Ref turns false once its object is destroyed, so it can be tested where a plain
    // reference would dangle. The extra reporter is gone after one engine step, and the first
    // remains the instance.
    const Ref<CrashReporterManager> second(&MakeReporter());
    engine.Step();
    EXPECT_EQ(CrashReporterManager::Inst(), &first);
    EXPECT_FALSE(second) << "a second reporter goes";

    engine.Spawn<FailingComponent>();
    const std::vector<Json> reports = AwaitReports(1);
    // One failure gives one report, so the discarded reporter does not send a copy of its own.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["attributes"]["error.type"].AsText(), "Unhandled exception");
    EXPECT_NE(reports[0]["message"].AsText().find("forced failure"), std::string::npos);
}

TEST(CrashReporterInTheGame, AReportAfterAFaultNamesThePlayerByTheirPublicIdAndHoldsNoSecret) {
    // Before the game, whose reporter then hears the error first.
    ExpectError caught("forced failure");
    TestGame game;
    const CrashReporterManager* reporter = CrashReporterManager::Inst();
    ASSERT_NE(reporter, nullptr);
    // Both IDs must be present for the later checks to mean anything: an empty private ID would be
    // skipped in the search for secrets.
    ASSERT_FALSE(CurrentPlayer().GetPublicGUID().empty());
    ASSERT_FALSE(CurrentPlayer().GetID().empty());
    // The device's heat is set before the fault so that the report picks it up: status 2 is
    // written as "Moderate".
    LocalThermalBridge::Get().SetThermalStatus(2);
    LocalThermalBridge::Get().SetPowerSaveMode(true);

    game.Spawn<FailingComponent>();
    ASSERT_TRUE(game.RunUntil([&] { return !Received(game.Server()).empty(); }, 10));
    // The raw body is kept as well as the parsed attributes, because the search for secrets has to
    // cover the whole report, including the message.
    const std::string sent = game.Server().Requests("/crash/report/").at(0).body;
    const Json attributes = Json::Parse(sent)["attributes"];

    const BuildVersion& build = ApplicationController::buildVersion();
    // The expected values are read from the running game rather than written out. The alliance
    // entries are empty text here, as the player exists but has no alliance, in contrast to the
    // "UNKNOWN" of a bare engine.
    const struct {
        const char* key;
        std::string value;
    } expected[] = {
        {"error.type", "Unhandled exception"},
        {"ServerEnvironment", EnumName(build.gameServerType)},
        {"ChangeListVersion", build.ChangeListVersion},
        {"MajorRelease", build.MajorBuildVersion},
        {"PlayerID", CurrentPlayer().GetPublicGUID()},
        {"PlayerName", CurrentPlayer().GetName()},
        {"PlayerLevel", std::to_string(CurrentPlayer().GetPlayerLevel())},
        {"UiCurrentStateIdentifier", Deref(UIManager::GetInstance()).currentStateIdentifier},
        {"AllianceID", ""},
        {"AllianceName", ""},
        {"Platform", "Android"},  // The test game runs as a phone.
        {"ThermalState", "Moderate"},
        {"LowPoweredMode", "True"},
        {"Focused", "True"},
        {"Paused", "False"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(attributes[e.key].AsText(), e.value);
    }
    // Rules out a match of two empty texts in the comparison above.
    EXPECT_NE(attributes["UiCurrentStateIdentifier"].AsText(), "");
    EXPECT_GT(std::stoll(attributes["TimeSinceStartup"].AsText()), 0);

    // Whatever knows the installation or opens the servers stays on the device.
    const std::string secrets[] = {CurrentPlayer().GetID(), PlatformManager::GetPlatformUUID(),
                                   Settings::GetString("gamesServiceTokenKey"),
                                   Settings::GetString("deleteAccountSalt")};
    for (const std::string& secret : secrets) {
        // An empty text is found at position 0 of any string, so searching for one would fail the
        // test without a leak. The player's private ID was asserted to be present, so at least one
        // search is made.
        if (!secret.empty()) {
            EXPECT_EQ(sent.find(secret), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace tsr
