/*
 * Checks how the game deals with reminders, deep links, attribution and the support desk, using
 * local services that record what they were told. Most of these services are reached through a
 * static Get and keep their state between tests, so a test resets or sets what it depends on
 * before it spawns the manager under test. Permission, installation and start-up take frames, so
 * the game or engine is run before the outcome is read. The deep link tests are plain calls from
 * text to values and need no engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/device.h"
#include "engine/json/json.h"
#include "engine/routines/future.h"
#include "engine/scene/clock.h"
#include "platform/local/local_service.h"
#include "services/attribution_manager.h"
#include "services/attribution_service.h"
#include "services/deep_links/deep_link_manager.h"
#include "services/local/local_attribution_service.h"
#include "services/local/local_notification_centre.h"
#include "services/local/local_support_desk.h"
#include "services/support_desk_manager.h"
#include "services/tracking_manager.h"
#include "support/engine/expect_log.h"
#include "support/test_platform.h"

namespace tsr {
namespace {

// Goes the whole way that a link takes: the sanitiser turns it into JSON text, and FromJson
// unpacks the parameters from that. Pairs in a vector keep the order of the query, which a sorted
// map would hide.
std::vector<std::pair<std::string, std::string>> Parameters(std::string_view link) {
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& [key, value] :
         AttributionDeepLink::FromJson(DeepLinkManager::SanitiseDeepLinkString(link)).parameters) {
        found.emplace_back(key, value.Get<std::string>());
    }
    return found;
}

// Reminders were kept before the player had been asked whether the game may send any. As a phone does, the device
// holds none until the player allows them, and a refusal drops those it held.
TEST(LocalNotifications, NoneIsKeptUntilThePlayerAllowsThemAndARefusalDropsThem) {
    TestEngine engine;
    LocalNotificationCentre& centre = LocalNotificationCentre::Get();
    ASSERT_FALSE(centre.IsPermitted()) << "a new device has not been answered";
    const DateTime later = Clock::UtcNow().AddDays(1);
    // Sent before any answer, so it is dropped and not saved for later; the same reminder has to
    // be sent again once permission is given.
    centre.Send({.identifier = 3, .fireTime = later});
    EXPECT_FALSE(centre.Find(3));
    centre.grantsPermission = true;
    // The answer comes through a task that finishes as the engine runs, and grantsPermission
    // decides beforehand what it will be.
    const Future<bool> allowed = StartTask(centre.RequestPermission());
    ASSERT_TRUE(engine.RunUntil([&] { return allowed.IsDone(); }));
    EXPECT_TRUE(centre.IsPermitted());
    centre.Send({.identifier = 3, .fireTime = later});
    EXPECT_TRUE(centre.Find(3));
    centre.grantsPermission = false;
    const Future<bool> refused = StartTask(centre.RequestPermission());
    ASSERT_TRUE(engine.RunUntil([&] { return refused.IsDone(); }));
    EXPECT_FALSE(centre.Find(3));
    // The refusal goes on working after it has emptied the list: new reminders are turned away
    // too.
    centre.Send({.identifier = 4, .fireTime = later});
    EXPECT_TRUE(centre.Scheduled().empty());
}

TEST(LocalNotifications, AFireTimeIsKeptToTheTickAndAListInWholeSecondsStillReads) {
    TestEngine engine;
    LocalNotificationCentre& centre = LocalNotificationCentre::Get();
    centre.SetPermitted(true);
    // The 700 milliseconds must survive being stored. They read back as ".7", since trailing zeros
    // are not written.
    const DateTime fire = DateTime(2026, 3, 14, 11, 58, 30, DateTimeKind::Utc).AddMilliseconds(700);
    centre.Send({.identifier = 11, .fireTime = fire});
    ASSERT_TRUE(centre.Find(11));
    EXPECT_EQ(centre.Find(11)->fireTime.ToIsoString(), "2026-03-14T11:58:30.7Z");

    // Replaces the stored list directly, and the centre finds the new entry at once, so it reads
    // the stored state again instead of relying on a copy. The time is a whole number of seconds
    // since 1970, and 1773489510 is the same moment as above without its fraction.
    LocalService::WriteState(
        "notifications.json",
        Json::Parse(R"({"scheduled": [{"id": 9, "title": "", "text": "", "fireTime": 1773489510, "channel": "",
                                                   "smallIcon": "", "largeIcon": ""}], "permitted": true})"));
    ASSERT_TRUE(centre.Find(9));
    EXPECT_EQ(centre.Find(9)->fireTime.ToIsoString(), "2026-03-14T11:58:30Z");
}

// A stored list that holds what the centre never writes, as a damaged file may: each such entry is skipped with a
// warning, and the centre goes on scheduling, finding and cancelling the others, where every reminder failed before.
TEST(LocalNotifications, AStoredEntryThatCannotBeReadIsSkippedAndTheOthersStillServe) {
    TestEngine engine;
    LocalNotificationCentre& centre = LocalNotificationCentre::Get();
    // Four entries are bad in different ways: not an object, an ID that is text, an ID one above
    // the largest signed 64-bit number, and a time that is no time. Only the entry with ID 9 can
    // be read.
    LocalService::WriteState("notifications.json", Json::Parse(R"({"permitted": true, "scheduled": [
        5, {"id": "x"}, {"id": 9223372036854775808}, {"id": 6, "fireTime": "never"},
        {"id": 9, "title": "", "text": "", "fireTime": 1773489510, "channel": "", "smallIcon": "", "largeIcon": ""}]})"));
    {
        ExpectWarning skipped("cannot be read, and is skipped");
        // Adding a reminder means reading the stored list first, which is where the bad entries
        // raise their warnings. What remains is 9 and the new 4, hence the size of 2.
        centre.Send({.identifier = 4, .fireTime = Clock::UtcNow().AddDays(1)});
    }
    EXPECT_TRUE(centre.Find(9));
    EXPECT_TRUE(centre.Find(4));
    EXPECT_EQ(centre.Scheduled().size(), 2u);
    centre.Cancel(9);
    EXPECT_FALSE(centre.Find(9));
}

// A parameter ends only at an ampersand and is split at its first equals sign, so "ID=a=b" gives
// the value "a=b". Quotes and backslashes are escaped when the JSON is built, so they come back as
// part of the value: the second case still yields two parameters and no StateMachine.
TEST(DeepLinks, AQueryBecomesTextMembersThatALinkCannotAddTo) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    const struct {
        const char* why;
        const char* link;
        Pairs parameters;
    } cases[] = {
        {"plain", "tessoran://open?State=Store&ID=x", {{"State", "Store"}, {"ID", "x"}}},
        {"a quote tries to add a member",
         R"(tessoran://open?State=Store","StateMachine":"Cheats&ID=1)",
         {{"State", R"(Store","StateMachine":"Cheats)"}, {"ID", "1"}}},
        {"escapes stay text", R"(tessoran://open?ID=a\"b\\c)", {{"ID", R"(a\"b\\c)"}}},
        {"an equals sign in a value", "tessoran://open?ID=a=b", {{"ID", "a=b"}}},
        {"no query", "tessoran://open", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Parameters(c.link), c.parameters);
    }
    // The parameters are JSON text inside a JSON member, so their quotes appear escaped. Comparing
    // the exact text pins down this double layer, which the unpacked pairs above cannot show.
    EXPECT_EQ(DeepLinkManager::SanitiseDeepLinkString("tessoran://open?State=Store&ID=x"),
              R"({"deepLink":"{\"State\":\"Store\",\"ID\":\"x\"}"})")
        << "a plain link gives the text that it always gave";
}

// The machine and the state come back through the last two arguments, with "GameScreens" used when
// the link names no machine. The strings are shared by all three calls on purpose: state still
// holds "Hub" when the last call fails, so finding it empty shows that a failure clears it.
TEST(DeepLinks, TheTargetDefaultsToTheGameScreensAndNeedsATextState) {
    std::string machine;
    std::string state;
    EXPECT_TRUE(DeepLinkManager::GetDeepLinkStateValues({{"State", Arg("Store")}}, machine, state));
    EXPECT_EQ(machine, "GameScreens");
    EXPECT_TRUE(DeepLinkManager::GetDeepLinkStateValues({{"State", Arg("Hub")}, {"StateMachine", Arg("Menus")}},
                                                        machine, state));
    EXPECT_EQ(machine + "." + state, "Menus.Hub");
    ExpectError invalid("State key is present, but value is invalid");
    EXPECT_FALSE(DeepLinkManager::GetDeepLinkStateValues({{"State", Arg(3)}}, machine, state));
    EXPECT_TRUE(state.empty());
}

// Everything before the consent is a trial of what may be kept. The last user ID given is
// remembered and used at the start, but the events are lost: neither "early" nor the first
// "join_alliance" is among the four events at the end.
TEST(Attribution, StartsOnceWithConsentAndAnIdInTheServicesOrder) {
    TestPlatform game;
    LocalAttributionService& service = LocalAttributionService::Get();
    service.Reset();
    PlatformManager& platform = game.Start();
    AttributionManager& attribution = game.Spawn<AttributionManager>();
    TrackingManager& tracking = game.Spawn<TrackingManager>();
    game.RunFor(1);

    tracking.TrackEvent("join_alliance");
    tracking.SetTrackingUserID("Vex", "first");
    tracking.SetTrackingUserID("Vex", "player-7");
    attribution.SendEvent("early");
    game.RunFor(2);
    EXPECT_TRUE(service.calls.empty()) << "nothing starts before the player agrees";

    platform.SetGDPRAccepted(true);
    ASSERT_TRUE(game.RunUntil([&] { return attribution.initialized(); }));
    // An exact list checks the order and also that no step ran twice. In particular, the user ID
    // is set before Start.
    EXPECT_EQ(service.calls,
              (std::vector<std::string>{"Initialize", "SetDebugLogging", "RegisterSessionReadyListener",
                                        "CollectAndroidId", "SetCustomerUserId", "Start", "GetDeviceId"}));
    EXPECT_EQ(service.customerUserId, "player-7");
    EXPECT_FALSE(AttributionManager::AttributionUID().empty());

    // Ending a session that was never started sends nothing, so the only "attr_session_end"
    // belongs to the session opened on the next line.
    attribution.AttributionSessionEnd();
    attribution.AttributionSessionStart();
    game.RunFor(2.5f);
    attribution.AttributionSessionEnd();
    tracking.TrackEvent("join_alliance");
    game.RunFor(1);
    ASSERT_EQ(service.events.size(), 4u);
    EXPECT_EQ(service.events[0].first, "attr_app_open");
    EXPECT_EQ(service.events[1].first, "attr_session_start");
    EXPECT_EQ(service.events[2].first, "attr_session_end");
    const Json ended = Json::Parse(service.events[2].second);
    // The duration is in microseconds: 2.5 seconds are 2,500,000, and the margin of 20,000 allows
    // for 20 milliseconds of frame time.
    EXPECT_NEAR(std::stod(ended["attr_session_duration"].AsText()), 2'500'000, 20'000);
    EXPECT_EQ(service.events[3].first, "join_alliance");
    EXPECT_EQ(attribution.AdvertisementID, service.advertisingId);
}

// The data names a media source and no campaign, so the campaign keeps its value of "NONE" instead
// of being emptied.
TEST(Attribution, InstallDataSetsOnlyWhatItNames) {
    TestPlatform game;
    game.Start();
    AttributionManager& attribution = game.Spawn<AttributionManager>();
    attribution.onConversionDataSuccess(R"({"media_source":"poster"})");
    EXPECT_EQ(attribution.mediaSource, "poster");
    EXPECT_EQ(attribution.campaignName, "NONE");
}

class SupportDesk : public testing::Test {
protected:
    // Availability is static, so it is switched off again for the tests that follow.
    void TearDown() override { LocalSupportDesk::available = false; }

    // The order matters: availability and a fresh desk are in place before the manager is spawned,
    // because the manager looks at them while the game runs for its first second.
    SupportDeskManager& Start(bool sdk) {
        LocalSupportDesk::available = sdk;
        LocalSupportDesk::Get() = LocalSupportDesk();
        SupportDeskManager& desk = game.Spawn<SupportDeskManager>();
        game.RunFor(1);
        return desk;
    }

    TestPlatform game;
};

// Repeating an ID does nothing, so one login is counted for two calls. A new ID logs the old user
// out first. When the login after that is refused, no user is left logged in, and the manager does
// not fall back to the previous one.
TEST_F(SupportDesk, LogsInOncePerIdAndOutBeforeAnother) {
    SupportDeskManager& desk = Start(true);
    LocalSupportDesk& sdk = LocalSupportDesk::Get();
    ASSERT_TRUE(desk.IsInitialized());
    desk.SupportDeskSetUserID("Vex", "p1_pellow");
    desk.SupportDeskSetUserID("Vex", "p1_pellow");
    EXPECT_EQ(sdk.logins, 1);
    desk.SupportDeskSetUserID("Vex", "p2_pellow");
    EXPECT_EQ(sdk.logouts, 1);
    EXPECT_EQ(sdk.loggedInUserId, "p2_pellow");

    sdk.refusesLogin = true;
    desk.SupportDeskSetUserID("Vex", "p3_pellow");
    EXPECT_TRUE(desk.LoggedInUserId().empty());
}

// Start is not used here because it installs a fresh desk just before the spawn, which would wipe
// out the refusal set on this one.
TEST_F(SupportDesk, AFailedInstallLeavesTheDeskUninitialised) {
    LocalSupportDesk::available = true;
    LocalSupportDesk::Get() = LocalSupportDesk();
    LocalSupportDesk::Get().refusesInstall = true;
    ExpectWarning refused("could not be installed");
    SupportDeskManager& desk = game.Spawn<SupportDeskManager>();
    game.RunFor(1);
    EXPECT_FALSE(desk.IsInitialized());
}

// Without the kit, the question opens as a web page whose address is built from the locale and the
// ID. The ID is percent-encoded as one path segment: the space becomes %20, each slash %2F, the
// question mark %3F and the equals sign %3D, while dots stay. Unencoded, "/../" would climb out of
// the path and "?" would begin a query.
TEST_F(SupportDesk, AWebFaqKeepsItsIdInsideThePath) {
    SupportDeskManager& desk = Start(false);
    EXPECT_FALSE(desk.IsInitialized());
    desk.ShowFAQ("12 3/../x?y=1");
    const std::string& opened = Device::Get().LastOpenedUrl();
    EXPECT_TRUE(opened.starts_with("https://help.tessoran.test/hc/" + desk.GetLocale() + "/3-tessoran/faq/")) << opened;
    EXPECT_TRUE(opened.ends_with("/faq/12%203%2F..%2Fx%3Fy%3D1")) << opened;
}

}  // namespace
}  // namespace tsr
