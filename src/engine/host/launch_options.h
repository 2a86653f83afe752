#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/result.h"

namespace tsr::engine {

// What the command line asks for.
struct LaunchOptions {
    bool desktop = false;
    bool headless = false;
    std::filesystem::path dataFolder;  // Empty: the user's own.
    std::string serverUrl;             // Empty: the one that the settings name.
    std::string language;              // Empty: the system's.
    std::optional<std::uint64_t> seed;
    std::string script;  // "-" is standard input.

    // Developer builds only.
    std::string changeList;  // Of the content to use, whatever the server says.
    std::string onlyTemplate;
    std::vector<std::string> contentFolders;

    // Where a script goes on after its `restart` step.
    int scriptLinesDone = 0;
    std::optional<std::int64_t> utcTicks;

    // Not empty when --help was given: print it and do nothing else.
    std::string help;
    // The command line without the program's name.
    std::vector<std::string> arguments;

    static Result<LaunchOptions> Parse(std::vector<std::string> arguments);
    // The command line that carries the script on.
    std::vector<std::string> ArgumentsToResume(int linesDone, std::int64_t nowTicks) const;
};

}  // namespace tsr::engine
