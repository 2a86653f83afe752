/*
 * Checks rules that the app keeps: which links it follows, how pauses count, when an update dialog
 * comes up, and how a latch holds work back until its conditions have come. The device, the app
 * and the latches keep state between calls, so the order of the calls in a test is part of what it
 * checks.
 */
#include "app/game_app.h"

#include <gmock/gmock.h>

#include "app/latches/startup_latches.h"
#include "app/settings/application_settings.h"
#include "app/widgets/link_opener.h"
#include "engine/device/device.h"
#include "save/player_data_loader.h"
#include "save/version_data.h"
#include "support/test_game.h"

namespace tsr {
namespace {

TEST(GameApp, OpensOnlyWebMailAndStoreAddresses) {
    TestUI ui;
    GameMain::settings().GameUpdateURLAndroid = "market://details?id=tessoran";
    const struct {
        const char* url;
        // The device keeps the last address it opened, so a refused row expects the one before it:
        // the file and the unknown internal address both still show a.example. Reordering the rows
        // changes what they must expect.
        const char* opened;
    } cases[] = {
        {"'https://a.example/'", "https://a.example/"},     {"file:///etc/passwd", "https://a.example/"},
        {"tsr_internal://other", "https://a.example/"},     {"mailto:a@b.example", "mailto:a@b.example"},
        {"market://details?id=x", "market://details?id=x"},
    };
    for (const auto& c : cases) {
        GameApp::OpenURL(c.url);
        EXPECT_EQ(Device::Get().LastOpenedUrl(), c.opened) << c.url;
    }
    // The list splits at commas and loses the blanks around a name. The empty name between the two
    // commas still counts, hence the two spaces before C.
    GameApp::OpenURL("\"tsr_internal://transitions=A, B,,C\"");
    EXPECT_EQ(ui.TakeTriggers(), "A B  C");
    GameApp::OpenURL("tsr_internal://transitions=CheatShowCharacterUnlock,KelmGameCommandForceReboot");
    EXPECT_EQ(ui.TakeTriggers().empty(), !kDeveloperBuild);
}

TEST(LinkOpener, FollowsOnlyWebLinksAndHarmlessTransitions) {
    for (const char* link : {"HTTPS://a.example", "tsr_internal://transitions=Close, CombinedStore"}) {
        EXPECT_TRUE(LinkOpener::MayOpen(link)) << link;
    }
    // Stricter than GameApp::OpenURL, which opens mail addresses. One name that is not allowed,
    // here BuySlot, refuses the whole list although Close is allowed.
    for (const char* link : {"mailto:a@b", "file:///x", "tsr_internal://transitions=Close,BuySlot", ""}) {
        EXPECT_FALSE(LinkOpener::MayOpen(link)) << link;
    }
}

TEST(GameApp, PausesNestAndSurviveAStrayUnPause) {
    TestGame game;
    GameApp& app = *GameApp::Inst();
    const SoundBus board("bus:/SFX/gameboard");
    // With nothing paused this must leave the count at 0. At -1 the two pauses below would reach
    // 1, and the UnPause after them would already resume the game.
    app.UnPause();
    EXPECT_FALSE(app.IsPaused());
    app.Pause();
    app.Pause();
    app.UnPause();
    EXPECT_TRUE(app.IsPaused() && board.IsPaused());
    app.UnPause();
    EXPECT_FALSE(app.IsPaused() || board.IsPaused());
}

TEST(GameApp, RecommendsAnUpdateOncePerRecordAndRequiresOneEveryTime) {
    TestUI ui;
    GameApp& app = ui.Spawn<GameApp>();
    const auto raises = [&](const std::shared_ptr<KelmVersionRequestData>& data, const char* condition) {
        ui.SetCondition(condition, false);
        app.HandleVersionCheckData(data);
        ui.Step(2);
        return UIManager::GetCondition(condition);
    };
    // The running build lies between these two. A request holds the required version and then the
    // recommended one, so {old, newer} recommends and {newer, newer} requires.
    const KelmVersionData old{1, 0, 0}, newer{999, 0, 9999999};
    const auto recommended = std::make_shared<KelmVersionRequestData>(KelmVersionRequestData{old, newer});
    const auto required = std::make_shared<KelmVersionRequestData>(KelmVersionRequestData{newer, newer});
    EXPECT_TRUE(raises(recommended, "RecommendedDialogUp"));
    EXPECT_FALSE(raises(recommended, "RecommendedDialogUp"));
    EXPECT_TRUE(raises(required, "RequiredDialogUp"));
    EXPECT_TRUE(raises(required, "RequiredDialogUp"));
    ui.SetCondition("AtGameBoard", true);
    EXPECT_FALSE(raises(required, "RequiredDialogUp"));
}

TEST(GameApp, KnowsWhichScreenModeIsActive) {
    TestUI ui;
    ASSERT_EQ(GameApp::GetAvailableResolutions().at(2).text, "Full screen 1280 × 720");
    for (const int index : {1, 2, 0}) {
        GameApp::SetResolution(index);
        EXPECT_EQ(GameApp::GetActiveRenderModeIndex(), index);
    }
}

struct CountingLatch : Latch {
    void Execute() override { ++runs; }
    int runs = 0;
};

TEST(Latch, RunsOnceForEachCycle) {
    CountingLatch latch;
    // Requiring a twice asks for it once: after b, a single a closes the latch.
    for (const char* condition : {"a", "b", "a"}) {
        latch.Require(condition);
    }
    EXPECT_EQ(latch.Trigger("stranger"), ELatchStatus::LatchOpen);
    EXPECT_EQ(latch.Trigger("b"), ELatchStatus::LatchOpen);
    EXPECT_EQ(latch.Trigger("a"), ELatchStatus::LatchClosed);
    latch.Trigger("a");
    EXPECT_EQ(latch.runs, 1);
    // A new requirement after closing begins another cycle, which waits for c alone.
    latch.Require("c");
    latch.Trigger("c");
    EXPECT_EQ(latch.runs, 2);
}

TEST(AuthLatch, TakesTheServersMethodsOnceBothRecordsAreThere) {
    TestGame game;
    LocalPlayerData& local = *PlayerDataLoader::Inst()->localPlayerData;
    local.authentications = {AuthConnectType::Apple};
    local.linkedEmail = "a@b.example";
    AuthLatch::ResetStatic();
    // The server's methods are held until the local record is there too; the second round brings
    // the two in the opposite order. The linked email stays while Email is among the methods and
    // is cleared when it is not.
    AuthLatch::ApplyPlayerDataLoadedFromServer({AuthConnectType::Email, AuthConnectType::Google});
    EXPECT_THAT(local.authentications, testing::ElementsAre(AuthConnectType::Apple));
    AuthLatch::ApplyLocalPlayerDataLoaded();
    EXPECT_THAT(local.authentications, testing::ElementsAre(AuthConnectType::Email, AuthConnectType::Google));
    EXPECT_EQ(local.linkedEmail, "a@b.example");

    AuthLatch::ResetStatic();
    AuthLatch::ApplyLocalPlayerDataLoaded();
    AuthLatch::ApplyPlayerDataLoadedFromServer({});
    EXPECT_EQ(local.linkedEmail, "");
}

}  // namespace
}  // namespace tsr
