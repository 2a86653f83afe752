/*
 * Turns the command line into LaunchOptions with CLI11, and writes the command line that a
 * restarted process gets. The checks run while CLI11 parses, and their error texts come back in a
 * Failure. Parse keeps the arguments as they were given, because ArgumentsToResume edits that list
 * instead of rebuilding it from the fields.
 */
#include "engine/host/launch_options.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>

#include "engine/text/strings.h"

namespace tsr::engine {
namespace {

// CLI11 takes an empty answer as a pass and a text as the reason to refuse; the three checks here
// follow that.
std::string CheckUrl(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://") ? "" : "must start with http:// or https://";
}

// A locale's name, such as "pt_BR.UTF-8", and never a path.
std::string CheckLocale(const std::string& locale) {
    if (locale.empty()) {
        return "must name a language, such as en-US";
    }
    const auto isNamePart = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) ||
               std::string_view("-_.@").find(c) != std::string_view::npos;
    };
    // "pt_BR.UTF-8" passes; "../en" fails at its first character and "en/US" at the slash.
    const bool plain = std::isalnum(static_cast<unsigned char>(locale[0])) && std::ranges::all_of(locale, isNamePart);
    return plain ? "" : "must be a locale such as en-US, not a path";
}

std::string CheckSeed(const std::string& seed) {
    return ParseUInt64(seed) ? "" : "must be a whole number, 0 or more";
}

}  // namespace

Result<LaunchOptions> LaunchOptions::Parse(std::vector<std::string> arguments) {
    LaunchOptions options;
    options.arguments = arguments;
    std::string device = "phone";
    std::string dataFolder;
    std::string seed;
    std::vector<std::int64_t> resume;

    CLI::App app("Tessoran, a match-3 role-playing game.", "tessoran");
    // An option given twice is no error, and its last value counts: `--seed 1 --seed 2` gives 2.
    // `--content` overrides this and gathers its folders.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    const auto add = [&app](const char* name, auto& value, const char* valueName, const char* description) {
        return app.add_option(name, value, description)->option_text(valueName);
    };
    add("--device", device, "KIND", "phone (portrait, the default) or desktop (landscape)")
        ->check(CLI::IsMember({"phone", "desktop"}));
    add("--data-dir", dataFolder, "DIR", "Where saves and settings are kept (default: ~/.local/share/tessoran)");
    add("--server", options.serverUrl, "URL", "The game server, in place of the built-in one")->check(CheckUrl);
    add("--language", options.language, "LOCALE", "Such as en-US (default: the system's)")->check(CheckLocale);
    add("--seed", seed, "N", "Makes chance repeatable")->check(CheckSeed);
    app.add_flag("--headless", options.headless, "No window and no sound, on a virtual clock");
    add("--script", options.script, "FILE", "Plays the steps in the file, then quits; - is standard input");
    if constexpr (kDeveloperBuild) {
        add("--changelist", options.changeList, "ID", "Uses that content catalogue, without asking the server");
        add("--template", options.onlyTemplate, "NAME", "Opens just that template of data/ui/ or of a --content's ui/");
        add("--content", options.contentFolders, "DIR",
            "Lays a folder over data/, found beside the script or from here; the gallery's templates (gallery/...) "
            "need --content gallery beside tests/scenarios/, else --content tests/scenarios/gallery")
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    }
    // Takes two values, the lines done and the clock's ticks; the empty group keeps it out of
    // --help.
    app.add_option("--resume", resume)->expected(2)->group("");

    try {
        // CLI11 reads a vector from its back. options.arguments was copied before this and keeps
        // the order as given.
        std::ranges::reverse(arguments);
        app.parse(arguments);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so it must be caught ahead of it.
        options.help = app.help();
    } catch (const CLI::ParseError& error) {
        return Failure{fmt::format("{} (see --help).", error.what())};
    }
    options.desktop = device == "desktop";
    options.dataFolder = dataFolder;
    options.seed = ParseUInt64(seed);
    if (resume.size() == 2) {
        options.scriptLinesDone = static_cast<int>(resume[0]);
        options.utcTicks = resume[1];
    }
    return options;
}

// Every option of this launch but its own place to resume from, wherever it was written, and the new place.
std::vector<std::string> LaunchOptions::ArgumentsToResume(int linesDone, std::int64_t nowTicks) const {
    std::vector<std::string> next;
    for (size_t i = 0; i < arguments.size(); ++i) {
        // Skips the option and its two values, with ++i taking the last step. With 5 and 200,
        // `--seed 7 --resume 3 100 --headless` becomes `--seed 7 --headless --resume 5 200`.
        if (arguments[i] == "--resume") {
            i += 2;
        } else {
            next.push_back(arguments[i]);
        }
    }
    next.insert(next.end(), {"--resume", std::to_string(linesDone), std::to_string(nowTicks)});
    return next;
}

}  // namespace tsr::engine
