/*
 * Measures the whole game in forked children and brings their figures back to the parent as lines
 * of text over a pipe. A measurement can load a game and drive it by script lines, each run as a
 * routine until it ends, fails or passes its time limit. Failures are exceptions; one that leaves
 * the measurement is sent as text and thrown again in the parent.
 */
#include "game_run.h"

#include <fmt/format.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "content/services/gdpr_compliance_provider.h"
#include "engine/host/script.h"
#include "engine/routines/routine.h"

namespace tsr {

double ResidentMiB(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The colon must follow at once, so that a field does not match a longer one that it
        // begins. For "VmRSS:  204800 kB", stod skips the spaces, stops before the unit and gives
        // 204800, which is 200 MiB.
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
            return std::stod(line.substr(field.size() + 1)) / 1024.0;  // The kernel counts in kB.
        }
    }
    throw std::runtime_error(fmt::format("/proc/self/status has no {}.", field));
}

// Figures travel as "name value" lines, so a name must hold no whitespace; a report that begins
// with "! " is an error's text instead.
Figures InChild(const std::function<void(Figures&)>& measure) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        throw std::runtime_error("No pipe to a child process.");
    }
    const pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error("No child process.");
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string report;
        try {
            Figures figures;
            measure(figures);
            for (const auto& [name, value] : figures) {
                report += fmt::format("{} {}\n", name, value);
            }
        } catch (const std::exception& error) {
            report = fmt::format("! {}\n", error.what());
        }
        // A pipe may take only part of the report at once, so the rest is sent from where it
        // stopped.
        for (size_t written = 0; written < report.size();) {
            const ssize_t step = ::write(pipeEnds[1], report.data() + written, report.size() - written);
            if (step <= 0) {
                break;
            }
            written += static_cast<size_t>(step);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string report;
    char buffer[4096];
    // Reads to the end before waiting for the child: a child blocked on a full pipe would never
    // exit. The end comes only when both processes have closed the write end.
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child exits with 0 even after an exception it caught, so the text is looked at first;
    // the status then tells of a crash.
    if (report.starts_with("! ")) {
        throw std::runtime_error(report.substr(2));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(fmt::format("The child process ended with status {}.", status));
    }
    Figures figures;
    std::istringstream lines(report);
    for (std::string name; lines >> name;) {
        lines >> figures[name];
    }
    return figures;
}

void Report(benchmark::State& state, const Figures& figures) {
    for (const auto& [name, value] : figures) {
        state.counters[name] = value;
    }
}

void Play(TestGame& game, std::string_view text, float limitSeconds) {
    const ScriptLine line(text);
    const ScriptStep::Body body = ScriptStep::Find(line.Step());
    if (!body) {
        throw std::runtime_error(fmt::format("There is no step {}.", line.Step()));
    }
    // Filled within the routine and thrown to the caller only after the routine has ended.
    std::string failure;
    const RoutineHandle handle = Routines::Run([&]() -> Routine {
        try {
            co_await body(line);
        } catch (const std::exception& error) {
            failure = error.what();
        }
    });
    if (!game.RunUntilDone(handle, limitSeconds)) {
        // The routine refers to this call's locals, so it is stopped before they go.
        handle.Stop();
        throw std::runtime_error(fmt::format("\"{}\" did not end in {} seconds.", text, limitSeconds));
    }
    if (!failure.empty()) {
        throw std::runtime_error(fmt::format("\"{}\": {}", text, failure));
    }
}

std::unique_ptr<TestGame> LoadGame(const std::filesystem::path& dataFolder) {
    auto game = std::make_unique<TestGame>(
        TestGameOptions{.dataFolder = dataFolder, .load = false, .story = true, .keepRequests = false});
    game->Launch();
    if (!game->RunUntilLoaded()) {
        throw std::runtime_error("The game did not load.");
    }
    return game;
}

void PlayFirstBattle(TestGame& game, bool toResults) {
    Play(game, "wait-state GameScreens PreBattleDialogue");
    Play(game, "tap btnSkip");
    Play(game, "wait-state GameScreens GameBoard");
    Play(game, "tap infoTapToContinue");
    Play(game, "swap 3 3 3 4");
    Play(game, "tap infoTapToContinue");
    Play(game, "autoplay");
    Play(game, "wait-state GameScreens PostBattleDialogue");
    Play(game, "tap btnSkip");
    Play(game, "wait-state GameScreens BattleEndSP");
    if (!GDPRComplianceProvider::GetGDPRAccepted()) {
        Play(game, "tap checkBox");
        Play(game, "tap acceptButton");
        Play(game, "wait-gone acceptButton");
    }
    if (toResults) {
        return;
    }
    // Each hero of the first battle comes as a comic, which Next opens into its information, where it is recruited.
    for (int comic = 0; comic < 2; ++comic) {
        Play(game, "tap btnNext");
        // The first comic takes two taps of Next and the second takes one, before the information
        // that both wait for.
        if (comic == 0) {
            Play(game, "tap btnNext");
        }
        Play(game, "wait-state GameScreens BattleEndSPComicInfo");
        Play(game, "tap btnRecruit");
        Play(game, "tap UIUnlockNotification/btnContinue");
    }
    Play(game, "wait-state GameScreens MainMenu");
    Play(game, "tap UISupportUnlock/btnContinue");
    Play(game, "tap UISupportUnlock/btnContinue");
    Play(game, "wait-gone UISupportUnlock");
}

}  // namespace tsr
