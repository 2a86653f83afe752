/*
 * Starts the game against a test server and follows it until it is loaded, waits behind the retry
 * overlay or is refused. Tests that need something in place first pass load = false, set up
 * faults, files, locale or managers, and then call Launch. The loading stage waits for its
 * managers to report that they are loaded, so SlowManager and ThrowingManager are spawned
 * beforehand to hold it up or break it. The last tests, in developer builds, call the entry scene
 * directly without launching a game.
 */
#include <map>

#include <gmock/gmock.h>

#include "app/game_app.h"
#include "app/settings/global_cache_manager.h"
#include "content/content_preloader.h"
#include "content/localization/localization_manager.h"
#include "engine/base/checked.h"
#include "engine/content/catalog.h"
#include "engine/device/device.h"
#include "engine/files/files.h"
#include "engine/files/preferences.h"
#include "engine/routines/routine.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/typography/fonts.h"
#include "engine/ui/controls/dropdown.h"
#include "net/application_controller.h"
#include "screens/startup/content_catalog_startup.h"
#include "screens/startup/entry_scene.h"
#include "screens/startup/game_patcher.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_engine.h"
#include "support/test_game.h"

namespace tsr {
namespace {

using server::Fault;
using testing::ElementsAre;
using testing::HasSubstr;

// The catalogues that the game has asked the server about, in order.
std::vector<std::string> CheckedCatalogs(TestGame& game) {
    std::vector<std::string> names;
    // A catalogue is looked up by its hash file, so catalog_0.hash gives catalog_0. The server's
    // list of requests grows over the whole test, and a check after a retry counts the earlier
    // rounds too.
    for (const server::Request& request : game.Server().Requests(".hash")) {
        names.push_back(Path(request.path).stem());
    }
    return names;
}

// The fallbacks draw other scripts and emoji, and the first screens are in Latin letters: a start reads none of their
// files.
TEST(Startup, ReadsNoFallbackFontForTheLatinOfItsFirstScreens) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilPreloaded());
    for (const engine::Font* font : engine::Fonts::Fallbacks()) {
        EXPECT_FALSE(font->IsOpen()) << font->Name();
    }
}

TEST(Startup, WaitsBehindTheRetryOverlayUntilTheServerIsBack) {
    TestGame game({.load = false});
    game.StopServer();
    game.Launch();
    ASSERT_TRUE(game.RunUntilShown("SubmitButton"));
    EXPECT_EQ(game.Text("HeadingLocalization"), "Connection lost");
    // The overlay offers no way past it: without a server the player can retry but not carry on.
    EXPECT_FALSE(game.Shows("IgnoreButton"));
    EXPECT_FALSE(game.RunUntilLoaded(5));

    game.StartServer();
    game.Click("SubmitButton");
    EXPECT_TRUE(game.RunUntilLoaded());
}

TEST(Startup, AMissingCatalogueFallsBackThenAsksThenRecovers) {
    TestGame game({.load = false});
    // The entry for the store, google, wins over the general changelist, which is why cl1000007
    // and not 1 is asked for first.
    game.Server().AddFault(
        {.path = "content_version", .body = R"({"changelist": "1", "google": "cl1000007", "fallback": "0"})"});
    // Three failures cover one full round: the preferred catalogue, the fallback and the latest.
    // The fault is then used up, and the retry gets the server's real answers.
    game.Server().AddFault({.path = "/content/catalog", .times = 3, .status = 404});
    ExpectError noOverrides("even with no catalog overrides");
    ExpectError gaveUp("Failed to use provided catalogs (Preferred: cl1000007, Fallback: 0)");
    game.Launch();
    ASSERT_TRUE(game.RunUntilShown("SubmitButton"));
    EXPECT_THAT(CheckedCatalogs(game), ElementsAre("catalog_cl1000007", "catalog_0", "catalog_latest"));
    EXPECT_THAT(game.Text("ErrorCodeLocalization"), HasSubstr("Total Retries: 3\n"));

    // The server has no catalogue of that change list, but its fallback is there again.
    game.RunFor(1);
    game.Click("SubmitButton");
    ASSERT_TRUE(game.RunUntilLoaded());
    // Three requests from the first round and two from the second: cl1000007 is still not found,
    // catalog_0 is, and the latest is not needed.
    EXPECT_EQ(CheckedCatalogs(game).size(), 5u);
    EXPECT_EQ(ApplicationController::buildVersion().ChangeListVersion, "0");
}

TEST(Startup, KeepsAStrangeChangeListOutOfTheCataloguesAddress) {
    TestGame game({.load = false});
    // Both values would become part of a request's path. The leading space spoils the one and the
    // dots and slashes the other, so neither is asked for and the start goes straight to the
    // latest catalogue.
    game.Server().AddFault({.path = "content_version", .body = R"({"changelist": " 2000000", "fallback": "../../x"})"});
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_THAT(CheckedCatalogs(game), ElementsAre("catalog_latest"));
    EXPECT_EQ(ContentCatalogStartup::catalogFallbackOverride, "");
}

TEST(Startup, ABrokenContentFileStopsItWithItsNameLineAndMember) {
    TestGame game({.files = {{"settings/player_xp.json", "{\n\"XPToNextLevel\": \"many\"}"}}, .load = false});
    ExpectError logged("player_xp.json:2: XPToNextLevel");
    game.Launch();
    ASSERT_TRUE(game.RunUntilShown("SubmitButton"));
    EXPECT_THAT(game.Text("ErrorCodeLocalization"), HasSubstr("player_xp.json:2: XPToNextLevel"));
    EXPECT_FALSE(game.RunUntilLoaded(5));
}

TEST(Startup, SpeaksTheDevicesLanguageAndEnglishWhereThatLacksAText) {
    TestGame game({.files = {{"texts/en/only.json", R"({"Only_English": "Just so"})"}}, .load = false});
    Device::Get().SetLocale("fr-FR");
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_EQ(LocalizationManager::Localize("UI_Loading"), "Chargement");
    EXPECT_EQ(LocalizationManager::Localize("Only_English"), "Just so");
}

TEST(Startup, CleansTheDownloadCacheAfterANewMajorVersion) {
    TestGame game({.load = false});
    const Path stale = Catalog::CacheFolder() / "old";
    std::filesystem::create_directories(stale);
    // The cache is marked as filled by an older major version. The start has to empty the folder
    // and also store the current version, or the last check would still ask for an update.
    Preferences::SetString("AssetBundleCacheBuildVersion", "262.0");
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_FALSE(GameApp::DoesBundleCacheNeedUpdating());
}

// A manager that loads when the test says so.
struct SlowManager : Component, IContentPreloader {
    float LoadingProgress() const override { return 0.5f; }
    // The weight drowns out the other managers, whose weights add up to less than 10. Even with
    // all of those done, the overall progress stays at this one's 0.5, which the screen shows as
    // 50%.
    float LoadingProgressWeight() const override { return 1e6; }
    bool RequiresContentAsset() const override { return false; }
    bool IsLoaded() const override { return isLoaded; }
    void StartLoading() override { ++starts; }

    bool isLoaded = false;
    int starts = 0;
};

TEST(LoadingStage, WeighsEachOfItsManagersAsTheyReport) {
    TestGame game;
    std::map<std::string, float> weights;
    for (Component* component : FindAllInScene<Component>()) {
        if (const auto* preloader = dynamic_cast<IContentPreloader*>(component);
            preloader && !dynamic_cast<GlobalCacheManager*>(component)) {
            const std::string name = ReadableName(typeid(*component));
            // Keeps what follows the last colon, so that the namespace is dropped. A name without
            // a colon stays whole, as npos + 1 wraps round to 0.
            weights[name.substr(name.rfind(':') + 1)] = preloader->LoadingProgressWeight();
        }
    }
    // The maps are compared whole: a manager that is added, removed or given another weight fails
    // here until this table is changed with it.
    const std::map<std::string, float> expected = {
        {"AudioManager", 1},           {"ComicPackManager", 0.61f},    {"CharacterManager", 1},
        {"MissionManager", 1},         {"WindowManager", 0.1f},        {"FXManager", 0.35f},
        {"ComicManager", 0.5f},        {"StoreWallManager", 0.2f},     {"MissionDialogueManager", 0.1f},
        {"VaultManager", 0.1f},        {"StoreBundleManager", 0.1f},   {"StorePoolManager", 0.1f},
        {"DailyBundleConfig", 0.1f},   {"PersonalHeroesConfig", 0.1f}, {"PersistedCountManager", 1},
        {"FTUESettingsManager", 0.2f}, {"PlayerDataLoader", 1},        {"QuestManager", 1}};
    EXPECT_EQ(weights, expected);
}

TEST(LoadingStage, WaitsForEveryManagerNamesTheLateOneAndRunsAgainOnARestart) {
    TestGame game({.load = false});
    SlowManager& slow = game.Spawn<SlowManager>();
    // The start moves from scene to scene, and the manager has to outlive the first to be found by
    // the loading stage, and again after the restart.
    slow.Object().KeepAcrossScenes();
    EXPECT_EQ(GamePatcher::GetLoadingProgress(), 0);
    game.Launch();
    {
        // The block limits the expectation to these 35 seconds, so the warning has to come while
        // the manager is still late.
        ExpectWarning named("Still waiting for SlowManager.");
        EXPECT_FALSE(game.RunUntilLoaded(35));
    }
    EXPECT_EQ(game.Text("loadingPercentText"), "50%");
    EXPECT_TRUE(game.Shows("emailSignInBtn"));
    slow.isLoaded = true;
    ASSERT_TRUE(game.RunUntilLoaded(1));
    game.Settle();
    EXPECT_EQ(game.State("GameScreens"), "MainMenu");

    // This comes before the restart, or the stage would find the manager already loaded and run
    // through before the checks below could see it waiting.
    slow.isLoaded = false;
    UIManager::TriggerRestart(true);
    game.RunFor(1);
    EXPECT_EQ(game.State("GameScreens"), "GamePatcher");
    EXPECT_EQ(slow.starts, 2);
    EXPECT_FALSE(game.Shows("emailSignInBtn"));
    slow.isLoaded = true;
    EXPECT_TRUE(game.RunUntilLoaded(1));
}

enum class Throws { AsItStarts, FromItsRoutine, BeforeTheStage };

// A manager whose loading throws: as the loading stage starts it, from a routine of its own a frame later, or in its
// third frame, while the preloader scene still runs.
struct ThrowingManager : Component, IContentPreloader {
    float LoadingProgress() const override { return 0; }
    float LoadingProgressWeight() const override { return 1; }
    bool RequiresContentAsset() const override { return false; }
    // It is never loaded, so a fault that got lost would leave the start waiting for ever, which
    // the test can tell from a refusal.
    bool IsLoaded() const override { return false; }
    void StartLoading() override {
        if (throws == Throws::AsItStarts) {
            Fail();
        } else if (throws == Throws::FromItsRoutine) {
            // By the time this throws, StartLoading has long returned, so a catch around that call
            // would not see it. The lambda captures nothing and Fail is static, so the routine
            // does not depend on the manager or the lambda staying alive.
            Routines::Run([]() -> Routine {
                co_await NextFrame();
                Fail();
            });
        }
    }
    void Update() override {
        // Frames are counted in this case alone, and the exact comparison makes it throw once, not
        // in each later frame.
        if (throws == Throws::BeforeTheStage && ++frames == 3) {
            Fail();
        }
    }
    static void Fail() { throw std::runtime_error("The manager's file is damaged."); }

    Throws throws = Throws::AsItStarts;
    int frames = 0;
};

// The stage keeps its managers for the life of the process, so that each case is a test of its own.
void ExpectTheStartRefusedWithTheFault(Throws throws) {
    TestGame game({.load = false});
    ThrowingManager& throwing = game.Spawn<ThrowingManager>();
    // Set between Spawn and Launch, since the manager's Update and StartLoading read it once the
    // game runs.
    throwing.throws = throws;
    throwing.Object().KeepAcrossScenes();
    const ExpectError logged("The manager's file is damaged.");
    game.Launch();
    EXPECT_FALSE(game.RunUntilLoaded(5));
    EXPECT_EQ(Engine::Refusal(), "The game cannot start: The manager's file is damaged.");
    EXPECT_TRUE(Engine::QuitRequested());
    EXPECT_EQ(Engine::ExitCode(), EXIT_FAILURE);
}

TEST(LoadingStage, AManagerThatThrowsAsItStartsRefusesTheStartRatherThanLeavingItWaiting) {
    ExpectTheStartRefusedWithTheFault(Throws::AsItStarts);
}

TEST(LoadingStage, AManagerWhoseOwnRoutineThrowsRefusesTheStartRatherThanLeavingItWaiting) {
    ExpectTheStartRefusedWithTheFault(Throws::FromItsRoutine);
}

TEST(Startup, AFaultCaughtBeforeTheLoadingStageRefusesTheStartRatherThanLeavingItWaiting) {
    ExpectTheStartRefusedWithTheFault(Throws::BeforeTheStage);
}

#if TSR_DEVELOPER
TEST(EntryScene, DeletesAFolderWithoutFollowingLinks) {
    const TempFolder doomed, kept;
    std::filesystem::create_directories(doomed.Path() / "a/b");
    std::filesystem::create_directories(kept.Path() / "precious");
    std::filesystem::create_directory_symlink(kept.Path(), doomed.Path() / "a/link");
    // The three are a, a/b and a/link. With false the top folder itself is neither counted nor
    // removed, and the link goes as an entry of its own while the folder it points to keeps its
    // contents.
    EXPECT_EQ(EntryScene::DeleteFoldersRecursively(doomed.Path(), false), 3);
    EXPECT_TRUE(std::filesystem::is_empty(doomed.Path()));
    EXPECT_TRUE(std::filesystem::exists(kept.Path() / "precious"));
}

TEST(EntryScene, OffersTheRegionsWithAnAgeLimitBeforeTheSettingsLoad) {
    TestEngine engine;
    // The device's region becomes the default entry, ahead of the two regions that are known
    // without any settings.
    Device::Get().region = "NZL";
    EntryScene& entry = engine.Spawn<EntryScene>();
    // No template fills this field here, so the test supplies the dropdown before the call that
    // puts the options into it.
    entry.AgeVerificationRegionDropDown = &SceneObject::Create("regions").AddComponent<Dropdown>();
    entry.InitialiseAgeVerificationOptions();
    EXPECT_THAT(entry.ageVerificationRegions, ElementsAre("Default: NZL", "AUS", "BRA"));
    EXPECT_EQ(entry.AgeVerificationRegionDropDown->Options(), entry.ageVerificationRegions);
}
#endif

}  // namespace
}  // namespace tsr
