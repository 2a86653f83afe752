/*
 * Starts the whole game with its local server for a test, or takes over one that this process was
 * copied with, and drives it to the screens where tests begin. The constructor turns its options
 * into a text, the kind, and asks `LoadedCopy` for a game of that kind. When there is one, its
 * folder, server and sound hook are moved over and the server resumes; otherwise the server starts
 * first, and then the set-up, the layout or the plain load runs. The waiting helpers run frames
 * until a condition holds or their limit passes.
 */
#include "support/test_game.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/character_stat_type.h"
#include "content/shared_keys.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/files/folders.h"
#include "engine/net/http_transfer.h"
#include "engine/routines/workers.h"
#include "engine/scene/clock.h"
#include "engine/scene/scenes.h"
#include "engine/templates/templates.h"
#include "engine/ui/canvas/camera.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/events_manager.h"
#include "missions/mission_manager.h"
#include "net/application_controller.h"
#include "net/game_client.h"
#include "platform/platform_manager.h"
#include "save/leaderboard.h"
#include "support/engine/loaded_copy.h"
#include "triggers/ftue_settings_manager.h"

namespace tsr {
namespace {

using FileList = std::vector<std::pair<std::string, std::string>>;

// Unless a test asks for the story or brings missions of its own, the game has none: a new player would otherwise be
// sent straight into the first battle, whose tutorial holds every button but its own and keeps the game from saving.
// The server's events, whose chapters are the story's, go with it unless the test brings its own.
FileList WithoutStory(FileList files, bool story) {
    const auto brings = [&](std::string_view name) {
        return std::ranges::any_of(files, [&](const auto& file) { return file.first == name; });
    };
    constexpr std::string_view kMissions = "missions/missions.json";
    constexpr std::string_view kEvents = "server/events.json";
    // A file that the test brings under the same name wins, so the list never gets a second entry
    // for it from here.
    if (!story && !brings(kMissions)) {
        files.emplace_back(kMissions, R"({"chapters": {}, "chapterIdLists": {}, "missions": {}})");
    }
    if (!story && !brings(kEvents)) {
        files.emplace_back(kEvents, R"({"leaderboards": []})");
    }
    return files;
}

}  // namespace

std::pair<std::string, std::string> WindowAloneFlow(std::string_view state, std::string_view window,
                                                    std::string_view trigger, std::string_view target) {
    // For the state "Shop", the window "ShopWindow", the trigger "Close" and the target "MainMenu"
    // this names flows/Shop_alone.yaml. The doubled braces come out as single ones, and the
    // leading spaces are the YAML nesting.
    return {fmt::format("flows/{}_alone.yaml", state),
            fmt::format("machines:\n  GameScreens:\n    states:\n      {}:\n        movies: {}\n"
                        "        transitions: {{triggers: {}, target: {}}}\n",
                        state, window, trigger, target)};
}

// The kinds of game that most tests start from, each loaded once for the copies that the runner makes of the process
// (see support/engine/loaded_copy.h), with copies of its two folders as the load left them.
struct LoadedTestGame {
    // Null until `Load` has succeeded, which sets it last. In a copy it is the game whose parts
    // the test's own `TestGame` takes over.
    TestGame* game = nullptr;
    std::filesystem::path dataFolder, contentRoot;
    std::filesystem::path savedData, savedContent;

    static LoadedTestGame& Get() {
        // Allocated and never deleted, so no destructor of it runs when a process exits, in the
        // loaded one or in a copy.
        static LoadedTestGame& loaded = *new LoadedTestGame;
        return loaded;
    }

    // The options as text, for a game that can be loaded once: one that loads, or is set up, in its own folder. The
    // set-up is named by its address, which is the same in every copy of this process.
    static std::optional<std::string> KindOf(const TestGameOptions& options) {
        // No kind for a game in a folder given by the test, whose contents the text could not
        // tell, nor for one that neither loads nor has a set-up.
        if (!options.dataFolder.empty() || (!options.load && !options.setUp)) {
            return std::nullopt;
        }
        // The text is both the key that games are matched by and the message that `OptionsOf`
        // reads back. A new option must be written here and read there in the same order, or games
        // that differ in it would share a kind. A layout of -1 stands for none.
        std::string kind =
            fmt::format("{:d} {:d} {:d} {} {} {} {}\n", options.story, options.keepRequests, options.developerServer,
                        options.layout ? static_cast<int>(*options.layout) : -1,
                        reinterpret_cast<uintptr_t>(options.setUp), options.setUpArgument, options.files.size());
        // The size goes before the text, so a text may hold line breaks. A name ends at its line
        // break and so may hold none.
        for (const auto& [name, text] : options.files) {
            kind += fmt::format("{}\n{}\n{}", name, text.size(), text);
        }
        return kind;
    }

    static TestGameOptions OptionsOf(std::string_view kind) {
        std::istringstream in{std::string(kind)};
        TestGameOptions options;
        int layout = -1;
        uintptr_t setUp = 0;
        size_t files = 0;
        in >> options.story >> options.keepRequests >> options.developerServer >> layout >> setUp >>
            options.setUpArgument >> files;
        // Skips the line break after the number, which `>>` leaves behind; `getline` would
        // otherwise read an empty first name.
        in.ignore();
        if (layout >= 0) {
            options.layout = static_cast<WindowMode>(layout);
        }
        options.setUp = reinterpret_cast<decltype(options.setUp)>(setUp);
        for (size_t i = 0; i < files; ++i) {
            std::string name, text;
            size_t size = 0;
            std::getline(in, name);
            in >> size;
            // Skips just the one line break, so a text that begins with spaces or line breaks of
            // its own keeps them.
            in.ignore();
            text.resize(size);
            in.read(text.data(), static_cast<std::streamsize>(size));
            options.files.emplace_back(std::move(name), std::move(text));
        }
        // Writing the options out again catches what reading alone does not, such as a name with a
        // line break in it. `load` is not in the text and reads back as true, which changes
        // nothing: a set-up goes before it in the constructor.
        if (!in || KindOf(options) != kind) {
            throw std::runtime_error("a kind of game that does not read back");
        }
        return options;
    }

    // For a game made with these options: the loaded one, when this is a copy of a process that loaded one so.
    static TestGame* TakeFor(const TestGameOptions& options) {
        const std::optional<std::string> kind = KindOf(options);
        if (!kind) {
            LoadedCopy::DeclineIfWaiting();
            return nullptr;
        }
        return LoadedCopy::Take(*kind) ? Get().game : nullptr;
    }

    static bool Load(std::string_view kind) {
        LoadedTestGame& loaded = Get();
        int errors = 0;
        // Counts the errors logged while the game is made, since a game that loaded with errors
        // must not become the start of many tests.
        const int hook = Log::AddHook([&](LogLevel level, std::string_view) {
            errors += level == LogLevel::Error;
            return false;
        });
        auto game = std::make_unique<TestGame>(OptionsOf(kind));
        Log::RemoveHook(hook);
        if (errors > 0 || testing::Test::HasFailure()) {
            return false;
        }
        // A copy carries no thread and no socket: what is on its way ends here, and what it brought waits for the
        // copy's next frame, as it would have waited for this process's.
        if (!HttpTransfer::StopThreadWhenIdle(10)) {
            return false;
        }
        // The server is suspended before the threads are counted, and resumed if the count fails,
        // so that the game is torn down with its server running.
        game->server->Suspend();
        if (!Workers::StopThreadsWhenIdle(10) || ThreadCount() != 1) {
            game->server->Resume();
            return false;
        }
        // The scratch folder is the data folder here, because a kind exists only for options
        // without a folder of their own. The folders are copied after the other threads have
        // ended, so none of them writes during the copy.
        loaded.dataFolder = game->scratchFolder.Path();
        loaded.contentRoot = game->ContentRoot();
        loaded.savedData = CopyOf(loaded.dataFolder);
        loaded.savedContent = CopyOf(loaded.contentRoot);
        // Nothing deletes the game from here on: its copies need it as it stands.
        loaded.game = game.release();
        return true;
    }

    // Memory is copied with the process but the folders on disk are shared, so what one test wrote
    // would otherwise greet the next.
    static void BeforeEachCopy() {
        const LoadedTestGame& loaded = Get();
        PutBack(loaded.savedData, loaded.dataFolder);
        PutBack(loaded.savedContent, loaded.contentRoot);
    }

    // The paths are still empty after a load that returned false. Errors go into `ignored`, so a
    // folder that cannot be removed does not throw.
    static void CleanUp() {
        const LoadedTestGame& loaded = Get();
        std::error_code ignored;
        for (const std::filesystem::path& folder :
             {loaded.dataFolder, loaded.contentRoot, loaded.savedData, loaded.savedContent}) {
            if (!folder.empty()) {
                std::filesystem::remove_all(folder, ignored);
            }
        }
    }

    // Linux lists one folder here for each thread of the process, the calling one included, so 1
    // means that it is alone.
    static int ThreadCount() {
        const std::filesystem::directory_iterator tasks("/proc/self/task");
        return static_cast<int>(std::distance(begin(tasks), end(tasks)));
    }

    static std::filesystem::path CopyOf(const std::filesystem::path& folder) {
        const std::filesystem::path copy = folder.string() + "-loaded";
        PutBack(folder, copy);
        return copy;
    }

    // Makes `to` what `from` is, with the files' times too.
    static void PutBack(const std::filesystem::path& from, const std::filesystem::path& to) {
        // Emptied first, so that files which exist only in `to` go as well.
        std::filesystem::remove_all(to);
        std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
        // A copy gets new times. They are set once everything is copied, since adding a file to a
        // folder would change the folder's time again.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(from)) {
            std::filesystem::last_write_time(to / std::filesystem::relative(entry.path(), from),
                                             entry.last_write_time());
        }
    }
};

namespace {

// Its initialiser makes the offer as the program starts, before any test runs; the value itself
// tells nothing.
const bool kLoadedTestGameOffered = [] {
    LoadedCopy::Offer({.load = LoadedTestGame::Load,
                       .beforeEachCopy = LoadedTestGame::BeforeEachCopy,
                       .cleanUp = LoadedTestGame::CleanUp});
    return true;
}();

}  // namespace

// Asks once and hands the answer on, because the base classes already need it when they are
// initialised.
TestGame::TestGame(const TestGameOptions& options) : TestGame(LoadedTestGame::TakeFor(options), options) {}

// The folder is the first base, so it exists before the engine that is given its path and goes
// after it. The cast moves the folder alone out of the loaded game, leaving its other parts for
// the initialisers below.
TestGame::TestGame(TestGame* loaded, const TestGameOptions& options)
    : TestGameFolder(loaded ? std::move(static_cast<TestGameFolder&>(*loaded)) : TestGameFolder()),
      TestUI(loaded, WithoutStory(options.files, options.story),
             options.dataFolder.empty() ? scratchFolder.Path() : options.dataFolder),
      server(loaded ? std::move(loaded->server) : std::optional<server::LocalServer>()),
      port(loaded ? loaded->port : 0),
      keepRequests(options.keepRequests),
      developerServer(options.developerServer),
      soundUpdate(loaded ? std::move(loaded->soundUpdate) : std::make_unique<FrameHook>(Phase::Finish, [] {
          Sound::Update(Clock::UnscaledDeltaTime());
      })) {
    if (loaded) {
        // The load or the set-up already ran in the process that this one was copied from, so
        // neither is repeated.
        server->Resume();
        return;
    }
    Root().Object().KeepAcrossScenes();
    // The server comes before any launch, as it tells the game which address to talk to.
    StartServer();
    // The first that is given wins: a set-up that wants the layout has to launch in it itself.
    // With none of the three, the server runs and the game waits for `Launch`.
    if (options.setUp) {
        options.setUp(*this, options.setUpArgument);
    } else if (options.layout) {
        LaunchInLayout(*options.layout);
    } else if (options.load) {
        Launch();
        EXPECT_TRUE(RunUntilLoaded()) << "The game did not load.";
        Settle();
        // Each test starts from a game with every window to preload built, as a player is soon after the first screen.
        EXPECT_TRUE(RunUntilPreloaded()) << "The windows to preload were not built.";
    }
}

void TestGame::StartServer() {
    const bool hasOwnCatalog = std::filesystem::exists(ContentRoot() / "catalog.json");
    if (hasOwnCatalog) {
        // The server then delivers the test's content alone, but keeps its own files where the test gives none.
        for (const auto& file : std::filesystem::directory_iterator(Folders::ShippedData() / "server")) {
            // With a catalogue of its own and no events, a test still has the empty
            // server/events.json that `WithoutStory` added, and the shipped one is not copied over
            // it.
            const std::filesystem::path own = ContentRoot() / "server" / file.path().filename();
            if (!std::filesystem::exists(own)) {
                std::filesystem::create_directories(own.parent_path());
                std::filesystem::copy_file(file.path(), own);
            }
        }
    }
    // The data folder stays the same from start to start, so a restarted server finds what the one
    // before it saved.
    server::ServerOptions options{.dataFolder = DataFolder() / "server",
                                  .contentRoot = hasOwnCatalog ? ContentRoot() : Folders::ShippedData(),
                                  .serverFiles = ContentRoot(),
                                  .utcNow = Clock::UtcNow,
                                  .port = port,
                                  .keepRequests = keepRequests,
                                  .developerMode = developerServer};
    if (serverOfItsOwn) {
        server::ServerKeys::InFolder(options.dataFolder).GiveTo(options);
    }
    server.emplace(std::move(options));
    const std::string& origin = server->Origin();
    // Kept for the next start, which asks for the same port. The last colon is the one to look
    // for, as the scheme has one too: an origin ending in ":8123" gives 8123.
    port = std::stoi(origin.substr(origin.rfind(':') + 1));
    ApplicationController::UseServer(origin);
}

server::ServerKeys TestGame::StartServerOfItsOwn() {
    // Set before the start, which reads it to hand over the keys, and left set for later starts.
    serverOfItsOwn = true;
    server.reset();
    StartServer();
    SharedKeys::AwaitFromServer();
    return server::ServerKeys::InFolder(DataFolder() / "server");
}

void TestGame::Launch() {
    Templates::RegisterScenes();
    Scenes::Load(0);
}

bool TestGame::RunUntilLoaded(float limitSeconds) {
    return RunUntil([] { return UIManager::GetCondition(UICondition::kGameLoaded); }, limitSeconds);
}

bool TestGame::RunUntilPreloaded(float limitSeconds) {
    return RunUntil(
        [] {
            const WindowManager* windows = WindowManager::GetInstance();
            // No window manager counts as done, so this wait means something only after
            // `RunUntilLoaded`.
            return !windows || windows->HasPreloadedAll();
        },
        limitSeconds);
}

bool TestGame::RunUntilShown(std::string_view path, float limitSeconds) {
    return RunUntil([path] { return Shows(path); }, limitSeconds);
}

void TestGame::UseLayout(WindowMode mode) {
    // Any other mode leaves the device as it is.
    if (mode == WindowMode::Landscape) {
        Device::Get().platform = PlatformKind::Desktop;
        Camera::Main().SetScreenSize({1280, 720});
    }
}

void TestGame::AcceptConsent() {
    Deref(PlatformManager::Inst()).SetGDPRAccepted(true);
    SetCondition("GDPRCheckAccepted", true);
    RunFor(0.5f);
}

void TestGame::LaunchInLayout(WindowMode mode) {
    // The layout has to stand before the launch, while the consent needs the `PlatformManager` and
    // so comes after it.
    UseLayout(mode);
    Launch();
    ASSERT_TRUE(RunUntilLoaded());
    ASSERT_TRUE(RunUntilPreloaded());
    AcceptConsent();
    TakeTriggers();
}

void TestGame::UseLanguage(SystemLanguage language) {
    Deref(LocalizationManager::GetInstance()).SetLanguage(language);
    EXPECT_TRUE(RunUntil([&] {
        // Null for a language id that the table does not know, which counts as not yet taken up.
        const SystemLanguage* current =
            LocalizationManager::LanguageIds().Lookup(LocalizationManager::GetCurrentLanguage());
        return current && *current == language;
    })) << "the language is not taken up";
}

void TestGame::AnswerConsent() {
    RunFor(1);
    // With no popup open after that second, this does nothing.
    if (State("Popups") == "GDPRCheck") {
        // The consent's template may still be loading on a busy machine.
        if (!RunUntilShown("checkBox", 10)) {
            throw std::runtime_error("the consent popup shows no check box");
        }
        Click("checkBox");
        Click("acceptButton");
    }
}

void TestGame::GoToMainMenu() {
    GoTo("GameScreens", "MainMenu");
    AnswerConsent();
    TakeTriggers();
}

bool TestGame::GoToMainMenuPastTheTutorial() {
    // Both steps come before the menu, which would otherwise lead into the tutorial's battle.
    Deref(FTUESettingsManager::GetInstance()).SkipFullFTUE();
    // The story's first battle was set up for the new player, and the menu would take him on into it.
    Deref(MissionManager::GetInstance()).ResetMissionUIManagerState();
    GoToMainMenu();
    return RunUntil([] {
        const EventsManager* events = EventsManager::GetInstance();
        // The event may be missing for a while, so null means wait on rather than fail.
        const std::shared_ptr<Leaderboard> event = events ? events->GetLeaderboardInfo("tidefair-1", false) : nullptr;
        return event && event->IsValid();
    });
}

bool TestGame::CloseTopUpThanks(float limitSeconds) {
    if (!RunUntil([] { return State("Dialogs") == "TopUpSummary"; }, limitSeconds)) {
        return false;
    }
    RunFor(0.5f);
    Click("UIYouGotCurrencyPopup/btnClaim");
    RunFor(0.5f);
    // Also false when the thanks came but stayed open after the click.
    return State("Dialogs") != "TopUpSummary";
}

bool TestGame::RegisterName(std::string_view name) {
    // Empty until the answer comes, so a refusal ends the wait as well and is returned as false.
    std::optional<bool> registered;
    Deref(GameClient::GetInstance()).Register(name, [&](bool success, const std::optional<std::string>&) {
        registered = success;
    });
    return RunUntil([&] { return registered.has_value(); }) && *registered;
}

std::shared_ptr<ComicCharacter> TestGame::NewHeroWithAbilitiesAt(std::string_view hero, int abilityLevel) {
    auto comic = std::dynamic_pointer_cast<ComicCharacter>(
        Deref(ComicManager::GetInstance()).MakeNewComic(std::string(hero), false));
    // Null both when no comic was made and when it is of another type.
    if (!comic) {
        throw std::runtime_error("No comic of the hero " + std::string(hero));
    }
    CharacterProgressData& progress = Deref(comic->GetCharacterProgressData());
    for (int slot = 0; slot < progress.GetNumAbilities(); ++slot) {
        progress.SetAbilitySlotUpgradeLevel(slot, abilityLevel);
    }
    return comic;
}

std::shared_ptr<ComicCharacter> TestGame::NewHeroWithARoundedMaximum() {
    auto comic =
        std::dynamic_pointer_cast<ComicCharacter>(Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
    if (!comic) {
        throw std::runtime_error("No comic of Brannoch");
    }
    CharacterProgressData& record = Deref(comic->GetCharacterProgressData());
    // Awards just what is missing to the next level; the maximum is read after it, at the new
    // level.
    record.AwardXP(record.GetXPToNextEffectiveLevel(), 1000, false);
    const float stat = record.GetCurrentTotalStat(CharacterStatType::MaxHP);
    // Stops the test if the content has changed: 1250.4 passes, while 1250.0 equals its floor and
    // would leave nothing to round.
    if (stat == std::floor(stat) || !record.IsAtMaxHealth()) {
        throw std::runtime_error("Brannoch's next level no longer has a maximum health with a fraction");
    }
    return comic;
}

}  // namespace tsr
