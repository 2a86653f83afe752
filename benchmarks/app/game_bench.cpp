#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "allocations.h"
#include "game_run.h"

#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "content/services/gdpr_compliance_provider.h"
#include "engine/base/checked.h"
#include "engine/scene/clock.h"
#include "support/engine/temp_folder.h"
#include "support/test_game.h"

// The whole game, headless on a virtual clock against its local server: how long it takes to start, and how much
// memory it holds in a battle and after many. The splash waits by the virtual clock, so it costs frames but no real
// time; what is measured is the work of the frames up to "GameLoaded".
namespace tsr {
namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// The heap in use as the C library counts it, which takes the freed blocks that each thread's allocator cache keeps
// for reuse to be in use: those caches fill slowly over many battles, to at most 7 blocks of each of 64 sizes from 32
// to 1040 bytes, 0.23 MiB a thread.
double HeapMiB() {
    return static_cast<double>(mallinfo2().uordblks) / kMiB;
}

// The heap that the game itself holds, without those caches.
double LiveMiB() {
    return static_cast<double>(LiveHeapBytes()) / kMiB;
}

// A new player is put straight into the first battle, whose story a tap skips and whose tutorial wants its one swap.
void OpenFirstBattle(TestGame& game) {
    Play(game, "wait-state GameScreens PreBattleDialogue");
    Play(game, "tap btnSkip");
    Play(game, "wait-state GameScreens GameBoard");
    Play(game, "tap infoTapToContinue");
    Play(game, "swap 3 3 3 4");
    Play(game, "tap infoTapToContinue");
}

// After a battle the story and the road take the player back to the chapter map, whose last pin is the next mission
// after a win and the same one after a loss; its start button leads to the road, whose Fight opens the battle.
void OpenNextBattle(TestGame& game) {
    const auto onBoard = [] { return TestGame::State("GameScreens") == "GameBoard"; };
    const auto atMap = [] { return TestGame::State("GameScreens") == "MetagameMap"; };
    for (int wait = 0; wait < 20 && !onBoard(); ++wait) {
        (void)game.RunUntil(
            [&] { return onBoard() || atMap() || TestGame::Shows("btnSkip") || TestGame::Shows("btnFight"); }, 10);
        if (TestGame::Shows("btnSkip")) {
            Play(game, "tap btnSkip");
        } else if (atMap() && !TestGame::Shows("btnPIPStartMission")) {
            for (int pin = 7; pin >= 0; --pin) {
                if (const std::string name = "mcMissionPin" + std::to_string(pin); TestGame::Shows(name)) {
                    Play(game, "tap " + name);
                    break;
                }
            }
        } else if (atMap()) {
            Play(game, "tap btnPIPStartMission");
        } else if (!onBoard() && TestGame::Shows("btnFight")) {
            Play(game, "tap btnFight");
        }
    }
    Play(game, "wait-state GameScreens GameBoard");
}

void PlayBattle(TestGame& game) {
    // A puzzle opens with a popup that states its goal.
    if (game.RunUntil([] { return TestGame::Shows("UIPuzzleModeMessagePopup/btnContinue"); }, 3)) {
        Play(game, "tap UIPuzzleModeMessagePopup/btnContinue");
    }
    Play(game, "autoplay");
    (void)game.RunUntil([] { return TestGame::State("GameScreens") != "GameBoard"; }, 20);
}

// The screens have come to rest over the first screen, and no window waits to load.
bool RunUntilFirstScreen(TestGame& game) {
    return game.RunUntil([] {
        const UIManager* ui = UIManager::GetInstance();
        return ui && ui->IsSettled() && !Deref(WindowManager::GetInstance()).IsShowingUIBlocker();
    });
}

// Start-up to the first screen in real time, from making the engine and the local server: on an empty data folder
// (0), and a second start on the folder that a first start has filled (1). Must stay within 1 s. The windows to
// preload are built after it, one a frame: `preloaded_s` is the real time until the last of them.
void StartUp(benchmark::State& state) {
    const bool secondStart = state.range(0) != 0;
    try {
        for (auto _ : state) {
            TempFolder folder;
            if (secondStart) {
                InChild([&](Figures&) { LoadGame(folder.Path()).reset(); });
            }
            const Figures figures = InChild([&](Figures& out) {
                const auto started = std::chrono::steady_clock::now();
                const auto since = [&] {
                    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                };
                std::unique_ptr<TestGame> game = LoadGame(folder.Path());
                if (!RunUntilFirstScreen(*game)) {
                    throw std::runtime_error("The first screen did not come to rest.");
                }
                out["seconds"] = since();
                out["frames"] = Clock::FrameCount();
                out["virtual_s"] = Clock::UnscaledTime();
                if (!game->RunUntilPreloaded()) {
                    throw std::runtime_error("The windows to preload were not built.");
                }
                out["preloaded_s"] = since();
                game.reset();
            });
            state.SetIterationTime(figures.at("seconds"));
            state.counters["frames"] = figures.at("frames");
            state.counters["virtual_s"] = figures.at("virtual_s");
            state.counters["preloaded_s"] = figures.at("preloaded_s");
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(StartUp)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Resident memory once the game has opened its first battle, and after that battle's first moves: 150 MB at most.
void MemoryInBattle(benchmark::State& state) {
    try {
        for (auto _ : state) {
            TempFolder folder;
            Report(state, InChild([&](Figures& out) {
                       out["rss_before_MiB"] = ResidentMiB("VmRSS");
                       std::unique_ptr<TestGame> game = LoadGame(folder.Path());
                       OpenFirstBattle(*game);
                       out["rss_open_MiB"] = ResidentMiB("VmRSS");
                       Play(*game, "autoplay 10");
                       out["rss_MiB"] = ResidentMiB("VmRSS");
                       out["peak_MiB"] = ResidentMiB("VmHWM");
                       out["heap_MiB"] = HeapMiB();
                   }));
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(MemoryInBattle)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Fifty whole battles through the game and its view, played by the hinted move: the heap and the resident memory
// after the tenth and after the fiftieth, which should not have grown. With 0 the player agrees in the consent popup
// that the road shows after the first battle, and the analytics events held until then go out; with 1 consent was
// given before the start, and they go to the sink as they come.
void MemoryOverFiftyBattles(benchmark::State& state) {
    constexpr int kBattles = 50;
    const bool consentGiven = state.range(0) != 0;
    // With TSR_BENCH_SITES set, the allocations made from the tenth battle on that are still live after the fiftieth
    // are written to standard error by where they were made.
    const bool sites = std::getenv("TSR_BENCH_SITES") != nullptr;
    try {
        for (auto _ : state) {
            TempFolder folder;
            Report(state, InChild([&](Figures& out) {
                       std::unique_ptr<TestGame> game = LoadGame(folder.Path());
                       if (consentGiven) {
                           GDPRComplianceProvider::SetGDPRAccepted(true);
                       }
                       OpenFirstBattle(*game);
                       for (int battle = 1; battle <= kBattles; ++battle) {
                           SetSitesEra(battle);
                           try {
                               if (battle > 1) {
                                   OpenNextBattle(*game);
                               }
                               PlayBattle(*game);
                           } catch (const std::exception& error) {
                               throw std::runtime_error(fmt::format("Battle {}: {}", battle, error.what()));
                           }
                           // The triggers that the test keeps for reading, which nobody reads here, are not the game's.
                           game->TakeTriggers();
                           if (battle == 1 && !consentGiven) {
                               Play(*game, "tap checkBox");
                               Play(*game, "tap acceptButton");
                           }
                           if (battle % 10 == 0) {
                               out[fmt::format("heap{:02}_MiB", battle)] = HeapMiB();
                               out[fmt::format("live{:02}_MiB", battle)] = LiveMiB();
                           }
                           if (battle == 10) {
                               out["rss10_MiB"] = ResidentMiB("VmRSS");
                               if (sites) {
                                   StartSites();
                               }
                           }
                       }
                       if (sites) {
                           PrintSites(stderr, 200);
                       }
                       out["heap50_MiB"] = HeapMiB();
                       out["live50_MiB"] = LiveMiB();
                       out["rss50_MiB"] = ResidentMiB("VmRSS");
                       out["heap_grown_MiB"] = out["heap50_MiB"] - out["heap10_MiB"];
                       out["live_grown_MiB"] = out["live50_MiB"] - out["live10_MiB"];
                       out["rss_grown_MiB"] = out["rss50_MiB"] - out["rss10_MiB"];
                   }));
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(MemoryOverFiftyBattles)->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tsr
