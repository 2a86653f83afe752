#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/base/result.h"
#include "engine/files/settings.h"
#include "engine/host/launch_options.h"
#include "engine/render/bitmap.h"
#include "engine/scene/fwd.h"

namespace tsr::engine {

// What the program adds to the engine.
struct HostSetup {
    // Runs once the data folder, the settings and the clock are ready, before the first scene. It may fill in
    // `serverUrl`. What it answers is kept until the game has quit; what it throws ends the launch with that sentence.
    std::function<std::shared_ptr<void>(LaunchOptions&)> startServer;
    // Names, once the data folder is chosen, the keys that the start reads and the files that each enciphers (see
    // Settings::Load).
    std::function<std::vector<KeyedFiles>()> keyedFiles;
    // The codes of the languages that the game has, such as "en". `--language` must choose one of them.
    std::function<std::vector<std::string>()> languages;
};

// The process around the game: the command line, the window, the frame loop and the script.
class Host {
public:
    // The whole life of the program. Answers its exit code.
    static int Run(int argc, char** argv, const HostSetup& setup);

    // The defaults, where no host is running.
    static const LaunchOptions& Options();

    // What is on screen now, as a PNG. Without a window it is drawn into memory.
    static Result<> SaveScreenshot(const std::filesystem::path& file);
    // The same, as pixels.
    static Result<Bitmap> CaptureScreen();

    // Shows a template over whatever is there, on a canvas of its own; for developers.
    static SceneObject& OpenTemplate(std::string_view name);
};

}  // namespace tsr::engine
