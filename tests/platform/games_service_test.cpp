/*
 * Exercises sign-in, achievements, leaderboards and cloud saves against a local games service
 * whose outcomes and failures the tests choose. Calls go either through PlatformManager, which
 * also remembers consent, waits for a player record and announces changes, or straight to the back
 * end, whose requests are finished one by one. Tests about restarts run each launch in a fresh
 * process, so that only the files in a shared temporary folder carry over. The service is one
 * shared object, so a failure set on it stays in force until the test changes it.
 */
#include "app/ui/ui_manager.h"
#include "engine/device/device.h"
#include "engine/files/files.h"
#include "engine/files/preferences.h"
#include "platform/local/local_games_service.h"
#include "platform/settings/platform_databases.h"
#include "platform/storage/storage_container.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "support/engine/expect_log.h"
#include "support/engine/fresh_process.h"
#include "support/test_game.h"
#include "support/test_platform.h"

namespace tsr::sdk {
namespace {

LocalGamesService& Service() {
    return LocalGamesService::Get();
}

// Start must come first, as it brings up the back end used here. A failed ASSERT_TRUE leaves only
// this helper, not the test that called it.
void SignIn(TestPlatform& game) {
    game.Start();
    ASSERT_TRUE(game.Finish(game.BackEnd().SignIn(SignInOptions::None))->Succeeded());
    game.Step(2);
}

// PlatformManager holds back the answer to a sign-in until a player record is loaded, so tests
// that expect an answer from it call this first.
void LoadRecord(TestPlatform& game) {
    const auto record = std::make_shared<PlayerData>();
    record->isLoaded = true;
    game.Spawn<PlayerDataLoader>().selectedPlayerData = record;
}

TEST(PlatformManager, RemembersOnlyASuccessfulSignInAndThenRepeatsItSilently) {
    const TempFolder folder;
    InFreshProcess([&] {
        TestPlatform game(folder.Path());
        PlatformManager& manager = game.Start();
        std::string heard;
        PlatformManager::onPlatformSignInStatusChanged += [&] { heard += "event "; };
        const auto note = [&](AsyncRequestState state) {
            heard += state == AsyncRequestState::Success ? "yes " : "no ";
        };

        Service().promptOutcome = SignInStatus::Canceled;
        manager.SignIn(SignInOptions::None, note);
        game.RunFor(1);
        // The prompt has already been cancelled, but without a player record the callback is not
        // told yet; "no " arrives only after LoadRecord.
        EXPECT_EQ(heard, "");
        LoadRecord(game);
        game.Step(2);
        EXPECT_FALSE(Preferences::HasKey("GoogleSignInApproved"));

        Service().promptOutcome = SignInStatus::Success;
        manager.SignIn(SignInOptions::None, note);
        manager.SignIn(SignInOptions::None, note);
        game.RunFor(1);
        // The cancelled attempt leaves "no " without an event. The two calls after it add one "yes
        // " each and two events between them, so a second call made while the first is under way
        // is answered as well.
        EXPECT_EQ(heard, "no yes event event yes ");
        EXPECT_TRUE(manager.UpdatePlatformUUID("adopted"));
    });
    InFreshProcess([&] {
        TestPlatform game(folder.Path());
        PlatformManager& manager = game.Start();
        LoadRecord(game);
        game.RunFor(1);
        // Nothing in this process has called SignIn: the stored approval alone signs the player
        // in, and the adopted identifier is read back from the shared folder.
        EXPECT_TRUE(manager.IsSignedIn());
        EXPECT_EQ(manager.GetPlatformUUID(), "adopted");

        manager.SignOut();
        game.RunFor(1);
        // Signing out withdraws the approval, so a silent attempt leaves the player signed out and
        // shows no prompt.
        manager.SignIn(SignInOptions::TrySilent);
        game.RunFor(1);
        EXPECT_FALSE(manager.IsSignedIn());
        EXPECT_FALSE(Preferences::HasKey("GoogleSignInApproved"));
        EXPECT_EQ(Service().promptsShown, 0);
    });
}

TEST(PlatformManager, ADesktopRefusesASignInAsNoFault) {
    InFreshProcess([] {
        // The platform is set before TestPlatform is built, so that start-up already sees a
        // desktop.
        Device::Get().platform = PlatformKind::Desktop;
        TestPlatform game;
        PlatformManager& manager = game.Start();
        LoadRecord(game);
        // Told, as a desktop has no accounts; an error here would fail every run that gives consent.
        const ExpectLog told(LogLevel::Info, "ChangeUsers is not supported");
        std::string heard;
        manager.SignIn(SignInOptions::None,
                       [&](AsyncRequestState state) { heard = state == AsyncRequestState::Success ? "yes" : "no"; });
        game.RunFor(1);
        EXPECT_EQ(heard, "no");
        EXPECT_FALSE(manager.IsSignedIn());
        EXPECT_FALSE(Preferences::HasKey("GoogleSignInApproved"));
    });
}

// Once the player has agreed, every launch signs in silently and links the account on the game's server: normal steps
// that log no error (the test fails on any).
TEST(PlatformManager, ARestartAfterConsentLinksTheAccountQuietly) {
    const TempFolder folder;
    InFreshProcess([&] {
        TestGame game({.dataFolder = folder.Path()});
        bool answered = false;
        PlatformManager::Inst()->SignIn(SignInOptions::None, [&](AsyncRequestState) { answered = true; });
        ASSERT_TRUE(game.RunUntil([&] { return answered; }));
        // The answer can come before the approval is stored, so the game runs a little longer
        // before the preference is read.
        game.RunFor(1);
        EXPECT_EQ(Preferences::GetInt("GoogleSignInApproved"), 1);
    });
    InFreshProcess([&] {
        TestGame game({.dataFolder = folder.Path()});
        ASSERT_TRUE(game.RunUntil([&] {
            // Both conditions are needed: the request shows that linking has begun, and the
            // cleared IsAuthorizing flag shows that it has ended.
            return !game.Server().Requests("/googlesignin/authorize/").empty() &&
                   !UIManager::GetCondition("IsAuthorizing");
        }));
        EXPECT_TRUE(PlatformManager::Inst()->IsSignedIn());
        EXPECT_EQ(GameStateData::GetInstance()->authConnectStatus, AuthConnectStatus::Success);
    });
}

TEST(GamesService, AchievementsCountOnceTheServiceAcceptsAHundredPercent) {
    TestPlatform game;
    SignIn(game);
    IPlatformSDK& backEnd = game.BackEnd();
    // Progress is rounded to whole percent: 0.994 gives 99 and stays locked, 0.995 gives 100 and
    // unlocks. A full report that the service rejects does not count, and neither does infinity,
    // even straight after a success. The rows share one service, so their order matters.
    const struct {
        float progress;
        const char* failingCall;
        bool unlocked;
    } cases[] = {
        {0.994f, "", false}, {1, "ReportProgress", false}, {0.995f, "", true}, {INFINITY, "", false}, {100, "", true}};
    for (const auto& c : cases) {
        Service().failingCall = c.failingCall;
        backEnd.SetAchievementProgress("maxlevel", c.progress);
        EXPECT_EQ(game.Finish(backEnd.AreAchievementsUnlocked({"maxlevel", "unknown"}))->Result(), c.unlocked)
            << c.progress;
    }
    EXPECT_EQ(backEnd.SetAchievementProgress("x", 1)->ErrorMessage(), "Achievement key invalid (AchievementID(x)).");
    // A call that is never answered has to end through the time limit, or Finish would have
    // nothing to return.
    Service().unansweredCall = "ReportProgress";
    EXPECT_EQ(game.Finish(backEnd.SetAchievementProgress("nodamage", 1))->ErrorMessage(), "Request timed out");
}

TEST(GamesService, ScoresRoundToEvenAndNeedAUser) {
    // Declared before the game so that it outlives it, because the settings keep only its address.
    LeaderboardsDatabase boards;
    LeaderboardInfo entry;
    entry.key = "best";
    entry.googlePlayGamesAPI = "board_best";
    boards.BuildMap({entry});
    TestPlatform game;
    game.Settings().shared.leaderboards = &boards;
    SignIn(game);

    // 2.5 lies halfway and goes to the even neighbour 2, where ordinary rounding would give 3. NaN
    // has no whole value and throws instead of returning a failed request.
    game.BackEnd().SetStat("best", 2.5f, {});
    const Leaderboard board = game.Finish(game.BackEnd().GetLeaderboard("best"))->Result();
    EXPECT_EQ(board.id, StatID("board_best"));
    EXPECT_EQ(At(board.rows, 0).columns[0], "2");
    EXPECT_THROW(game.BackEnd().SetStat("best", NAN, {}), std::overflow_error);
    game.Finish(game.BackEnd().SignOut());
    EXPECT_EQ(game.BackEnd().GetLeaderboard("best")->ErrorMessage(), "User not logged in.");
}

TEST(GamesService, CloudFilesAreSharedByContainersAndFailuresAreNotMistakenForAbsence) {
    TestPlatform game;
    game.Settings().googlePlayGames.useCloudSaves = true;
    game.Settings().googlePlayGames.storageConflictResolution = StorageConflictResolution::UseManual;
    SignIn(game);
    const auto storage = game.BackEnd().Storage("TSR");
    game.Finish(storage->SaveText("save", "mine"));
    EXPECT_FALSE(Files::Exists(game.DataFolder() / "TSR/save"));
    // Under UseManual the player's own text wins over the rival version, despite the nine days
    // that one carries. Reading through another container name finds the same cloud file.
    Service().conflicts["save"] = {{"save", TimeSpan::FromDays(9), {}}, ToBytes("theirs")};
    EXPECT_EQ(game.Finish(game.BackEnd().Storage("SaveData")->LoadText("save"))->Text(), "mine");
    EXPECT_TRUE(game.Finish(storage->FileExists("save"))->Result());

    Service().failingCall = "FetchAllSavedGames";
    // The request itself must fail: a successful "false" would tell the caller that no save
    // exists, and it might start a new one.
    EXPECT_TRUE(game.Finish(storage->FileExists("save"))->Failed());
    EXPECT_TRUE(game.Finish(storage->ListFiles())->Failed());
    Service().selectionOutcome = SelectUIStatus::UserClosedUI;
    EXPECT_EQ(game.Finish(storage->Delete("save"))->ErrorMessage(),
              "GooglePlayGames save game selection failed with error - UserClosedUI");

    // Once signed out, the same container object writes to the local folder instead of the cloud.
    game.Finish(game.BackEnd().SignOut());
    game.Finish(storage->SaveText("save", "local"));
    EXPECT_TRUE(Files::Exists(game.DataFolder() / "TSR/save"));
}

TEST(GamesService, SyncSendsNoSecretsAndAHostileNameStopsTheSignOut) {
    TestPlatform game;
    game.Settings().googlePlayGames.syncCloudAndLocalData = true;
    ASSERT_TRUE(Files::WriteText(game.DataFolder() / "TSR/save", "progress"));
    SignIn(game);

    const SavedGameMetadata hostile{"../escaped", {}, {}};
    // The save is put straight into the service, past the container's own name checks, so the name
    // is first met when sign-out copies cloud files back.
    Service().CommitUpdate(hostile, {}, ToBytes("x"), {});
    game.Step(2);
    ExpectWarning refused("Failed to sign out");
    int announced = 0;
    PlatformManager::onPlatformSignInStatusChanged += [&] { ++announced; };
    PlatformManager::Inst()->SignOut();
    game.RunFor(1);
    EXPECT_EQ(announced, 0);
    EXPECT_FALSE(Files::Exists(game.DataFolder() / "escaped"));

    // With that save gone, sign-out succeeds and is announced once. The progress written before
    // sign-in has gone up to the cloud and back into a second folder, while settings.json must not
    // appear there.
    Service().Delete(hostile);
    PlatformManager::Inst()->SignOut();
    game.RunFor(1);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(*Files::ReadText(game.DataFolder() / "BrackenStudios/save"), "progress");
    EXPECT_FALSE(Files::Exists(game.DataFolder() / "BrackenStudios/settings.json"));
}

}  // namespace
}  // namespace tsr::sdk
