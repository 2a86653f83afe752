#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "support/test_game.h"

// What the benchmarks that run the whole game share.
namespace tsr {

using Figures = std::map<std::string, double>;

// Runs `measure` in a copy of this process and answers the figures it gave, or throws with its failure. The game keeps
// its state in statics, so each start of it needs a process of its own; this one starts no engine and no thread.
Figures InChild(const std::function<void(Figures&)>& measure);

// Of this process, in MiB, from the kernel's own record: "VmRSS" is resident now, "VmHWM" the most it has been.
double ResidentMiB(std::string_view field);

// Each figure as a counter of the benchmark.
void Report(benchmark::State& state, const Figures& figures);

// Plays one line of the script language against the game, as `tessoran --script` would. Throws with the reason.
void Play(TestGame& game, std::string_view text, float limitSeconds = 600);

// A new player's first battle, its story and its results, as in the main road's scenario, answering the consent that
// the results ask for if it has not been given; then, unless `toResults`, the results' comics, each hero recruited
// from its information, and the main menu, over which the first battle's two supports are shown one by one.
void PlayFirstBattle(TestGame& game, bool toResults = false);

// As a player's device has it: the local server keeps no record of the requests for a test to read.
std::unique_ptr<TestGame> LoadGame(const std::filesystem::path& dataFolder);

}  // namespace tsr
