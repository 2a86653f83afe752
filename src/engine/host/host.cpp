/*
 * Takes the program from its command line to its exit code. Run parses the options into a variable
 * that the whole launch shares; Launch then claims the data folder, loads the settings, builds the
 * engine inside a scope and steps it until the game asks to quit or a stop signal arrives.
 * Failures travel as exceptions to Run, which prints them and may show a box. A restart replaces
 * the process with the same program after Launch has given up its lock and engine, while a
 * script's kill step does so at once, from within the frame loop.
 */
#include "engine/host/host.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <linux/close_range.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "engine/content/content.h"
#include "engine/device/device.h"
#include "engine/files/folders.h"
#include "engine/files/preferences.h"
#include "engine/files/settings.h"
#include "engine/host/data_folder_lock.h"
#include "engine/host/game_window.h"
#include "engine/host/message_box.h"
#include "engine/host/script_runner.h"
#include "engine/render/raster_cache.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/sound/sound.h"
#include "engine/templates/templates.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas.h"

namespace tsr::engine {
namespace {

constexpr Vec2 kPhoneScreen{540, 960};
constexpr Vec2 kDesktopScreen{1280, 720};
constexpr int kBadCommandLine = 2;
constexpr int kPreviewSortingOrder = 500;

// Run fills this before the launch starts. The server's start may change it for later readers, but
// a restart is built from the stored arguments.
LaunchOptions options;
char* programName = nullptr;
// Made by RunningEngine for a run with a window, or by the first CaptureScreen of a headless one;
// ~RunningEngine lets it go.
std::unique_ptr<GameWindow> window;
// A signal handler may write little else than this type. RunFrames reads it between frames, and
// Launch again afterwards, where a stop cancels a restart and the script's verdict.
volatile std::sig_atomic_t stopSignalled = false;

void CatchStopSignals() {
    // SA_RESTART is not among the flags: a blocking read, such as a script waiting on standard
    // input, can end early with EINTR and let the loop see the stop.
    struct sigaction action{};
    action.sa_handler = [](int) { stopSignalled = true; };
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // Writing to a closed pipe or socket then fails with EPIPE instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
}

void FindContent() {
    Folders::ShippedData();  // Throws when it is missing.
    for (const std::string& folder : options.contentFolders) {
        // For the script tests/a.txt and the folder gallery, tests/gallery is tried first, then
        // gallery from the working directory. An absolute folder stays itself, since joining a
        // path to an absolute one drops the left side.
        const Path besideScript = Path(options.script).parent_path() / folder;
        const Path found = std::filesystem::is_directory(besideScript) ? besideScript : Path(folder);
        if (!std::filesystem::is_directory(found)) {
            throw std::runtime_error(fmt::format("There is no content folder {}.", folder));
        }
        Content::AddRoot(found.string());
    }
}

const Path& ChooseDataFolder() {
    try {
        if (!options.dataFolder.empty()) {
            Folders::SetPlayerData(options.dataFolder);
        }
        return Folders::PlayerData();
    } catch (const std::filesystem::filesystem_error& error) {
        throw std::runtime_error(
            fmt::format("The data folder {} cannot be made: {}.", error.path1().string(), error.code().message()));
    }
}

void DescribeDevice() {
    Device& device = Device::Get();
    device.platform = options.desktop ? PlatformKind::Desktop : PlatformKind::Phone;
    if (!options.language.empty()) {
        device.SetLocale(options.language);
    }
    // This comes before the window is made, which takes its size from the camera.
    Camera::Main().SetScreenSize(options.desktop ? kDesktopScreen : kPhoneScreen);
}

void OpenFirstScene() {
    Templates::RegisterScenes();
    if (!options.onlyTemplate.empty()) {
        Host::OpenTemplate("shared/screen");
        Host::OpenTemplate(options.onlyTemplate);
    } else if (Scenes::Exists(0)) {
        Scenes::Load(0);
    }
}

void RunFrames(bool atFullSpeed) {
    // Asks the option and not the pointer: in a headless run CaptureScreen may set `window` to an
    // offscreen one, which the loop must neither poll nor present.
    const bool hasWindow = !options.headless;
    const FrameHook draw(Phase::Draw, [hasWindow] {
        if (hasWindow) {
            window->Present();
        }
    });
    FramePacer pacer;
    while (!Engine::QuitRequested() && !stopSignalled) {
        if (hasWindow) {
            window->PollEvents();
        }
        Engine::Step();
        Sound::Update(Clock::UnscaledDeltaTime());
        if (!atFullSpeed) {
            pacer.WaitForNextFrame();
        }
    }
}

// The engine, the sound and the window, which are shut down in their order however the launch ends.
struct RunningEngine {
    RunningEngine() {
        if (!options.headless) {
            window = std::make_unique<GameWindow>(false);
            Sound::OpenDevice();
            RasterCache::Use(Folders::PlayerData() / "cache" / "pictures");
        }
        Sound::SetClipFolder(Folders::ShippedData() / "sound");
        Engine::Start({.virtualClock = options.headless, .seed = options.seed});
        if (options.utcTicks) {
            Clock::SetUtcNow(DateTime(*options.utcTicks, DateTimeKind::Utc));
        }
    }

    ~RunningEngine() {
        Engine::Shutdown();
        // Left to itself, the member would go after this body, when the sound and the window are
        // already gone.
        server.reset();
        Sound::Shutdown();
        window.reset();
        RasterCache::Use({});
    }

    std::shared_ptr<void> server;
};

[[noreturn]] void KillAndResume(int linesDone);

struct Outcome {
    int exitCode = 0;
    std::vector<std::string> restartWith{};  // A command line, when the script asked for a restart.
};

Outcome Launch(const HostSetup& setup) {
    FindContent();
    // Taken before the settings and preferences are read, and held until Launch returns. Run
    // restarts the program after that, so the new process can take the lock again.
    const DataFolderLock lock(ChooseDataFolder());
    Settings::Load(setup.keyedFiles ? setup.keyedFiles() : std::vector<KeyedFiles>());
    Preferences::Load();
    DescribeDevice();

    // It outlives the engine, so that it also hears of errors made while quitting.
    std::optional<ScriptRunner> script;
    if (!options.script.empty()) {
        // Opening the script here makes an unreadable file end the launch before a window appears.
        script.emplace(options.script, options.scriptLinesDone);
        script->SetKill(KillAndResume);
    }
    Outcome outcome;
    // Carried out of the scope and thrown after it, so that the engine and the window are gone
    // before Run shows the error box.
    std::string refusal;
    {
        RunningEngine engine;
        if (setup.startServer) {
            engine.server = setup.startServer(options);
        }
        if (script) {
            script->Start();
        }
        OpenFirstScene();
        // Only a headless script runs unpaced; a headless game without one still waits for each
        // frame.
        RunFrames(script && options.headless);
        outcome.exitCode = Engine::ExitCode();
        refusal = Engine::Refusal();
        if (script && script->WantsRestart() && !stopSignalled) {
            outcome.restartWith = options.ArgumentsToResume(script->LinesDone(), Clock::UtcNow().Ticks());
        }
    }
    if (!refusal.empty()) {
        throw std::runtime_error(refusal);
    }
    // After a stop signal the script is not judged, so being cut short does not count as its
    // failure.
    if (const Result<> verdict = script && !stopSignalled ? script->Verdict() : Result<>(); !verdict) {
        throw std::runtime_error(verdict.Error());
    }
    return outcome;
}

// Empty when `--language` names none, or one that the game has.
std::string RefuseLanguage(const HostSetup& setup) {
    if (options.language.empty() || !setup.languages) {
        return {};
    }
    const std::vector<std::string> languages = setup.languages();
    if (std::ranges::find(languages, Device::LanguageCode(options.language)) != languages.end()) {
        return {};
    }
    return fmt::format("--language: the game has no language {}; it has {}.", options.language,
                       fmt::join(languages, ", "));
}

[[noreturn]] void Restart(char* program, std::vector<std::string> arguments) {
    std::vector<char*> argv{program};
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    // Unwritten stdio buffers would be lost with the old process image.
    std::fflush(nullptr);
    // This path names the running binary, whatever argv[0] or the working directory say. The
    // pointers in argv lead into `arguments`, which lives until here; execv returns only when it
    // fails.
    execv("/proc/self/exe", argv.data());
    throw std::runtime_error(fmt::format("The game could not restart: {}.", std::strerror(errno)));
}

// As the system kills a game: nothing more is saved, sent or shut down, and what workers were writing is cut off. Each
// descriptor goes with the process, the data folder's lock with it, and the script's file is opened again.
[[noreturn]] void KillAndResume(int linesDone) {
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    // Descriptors 0 to 2 lie below the marked range, so a script on standard input goes on from
    // its next unread byte.
    Restart(programName, options.ArgumentsToResume(linesDone, Clock::UtcNow().Ticks()));
}

}  // namespace

int Host::Run(int argc, char** argv, const HostSetup& setup) {
    const Result<LaunchOptions> parsed = LaunchOptions::Parse({argv + 1, argv + argc});
    if (!parsed) {
        fmt::print(stderr, "{}\n", parsed.Error());
        return kBadCommandLine;
    }
    options = *parsed;
    programName = argv[0];
    if (!options.help.empty()) {
        fmt::print("{}", options.help);
        return EXIT_SUCCESS;
    }
    if (const std::string refusal = RefuseLanguage(setup); !refusal.empty()) {
        fmt::print(stderr, "{}\n", refusal);
        return kBadCommandLine;
    }
    CatchStopSignals();
    try {
        Outcome outcome = Launch(setup);
        if (!outcome.restartWith.empty()) {
            Restart(argv[0], std::move(outcome.restartWith));
        }
        return outcome.exitCode;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        // A headless or scripted run has nobody to close the box, and its refusal goes to standard error alone.
        if (!options.headless && options.script.empty()) {
            ShowErrorBox("Tessoran", error.what());
        }
        return EXIT_FAILURE;
    }
}

const LaunchOptions& Host::Options() {
    return options;
}

Result<Bitmap> Host::CaptureScreen() {
    try {
        if (!window) {
            // The offscreen window is kept for later captures. A failure to make it becomes a
            // Failure, so a script step can report it.
            window = std::make_unique<GameWindow>(true);
        }
    } catch (const std::runtime_error& error) {
        return Failure{error.what()};
    }
    return window->Capture();
}

Result<> Host::SaveScreenshot(const std::filesystem::path& file) {
    Result<Bitmap> screen = CaptureScreen();
    if (!screen) {
        return Failure{screen.Error()};
    }
    if (!screen->SavePng(file)) {
        return Failure{fmt::format("{} could not be written.", file.string())};
    }
    return {};
}

SceneObject& Host::OpenTemplate(std::string_view name) {
    const SceneObject& prototype = Templates::Prototype(name);
    SceneObject& canvas = SceneObject::Create("preview");
    canvas.AddComponent<Canvas>().sortingOrder = kPreviewSortingOrder;
    // A script may open it before the first scene has loaded, or before a scene that follows: it stays until closed.
    canvas.KeepAcrossScenes();
    return Instantiate(prototype, &canvas.GetTransform());
}

}  // namespace tsr::engine
