#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "allocations.h"
#include "game_run.h"

#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/game_mode_game_board.h"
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

// After a battle its story, its results and what they award take the player back to the chapter map, whose last pin
// open is the mission just lost; its start button leads to the team selection, whose Fight opens the battle. The local
// server answers in real time, so a popup may come over the screen at any step: each step presses what is on top once
// the screens have come to rest, as a player would.
void OpenNextBattle(TestGame& game) {
    // The heroes downed in the battle lost come back to health with the hours, which a day gives them.
    Clock::SetUtcNow(Clock::UtcNow().AddSeconds(24 * 60 * 60));
    const auto in = [](std::string_view state) { return TestGame::State("GameScreens") == state; };
    // What each step of the way shows to go on, in the order in which it is looked for.
    static const std::vector<std::string> kOnward = [] {
        std::vector<std::string> names = {"UIInterstitialOffer/btnClose",
                                          "UIPrizeNotifyPopup/btnClaim",
                                          "UIPostMatchLostTip/doneButton",
                                          "btnSkip",
                                          "UIUnlockNotification/btnContinue",
                                          "UISupportUnlock/btnContinue",
                                          "btnRecruit",
                                          "UIComicInfo/btnContinue",
                                          "UIComicInfo/btnFastForward",
                                          "btnNext",
                                          "btnFight",
                                          "btnPIPStartMission",
                                          "featuredChapter/chapterCover"};
        for (int pin = 7; pin >= 0; --pin) {
            names.push_back(fmt::format("mcMissionPin{}", pin));
        }
        return names;
    }();
    const auto onward = [] { return std::ranges::find_if(kOnward, TestGame::CanTap); };
    for (int step = 0; step < 60 && !in("GameBoard"); ++step) {
        (void)game.RunUntil(
            [&] {
                return in("GameBoard") || (Deref(UIManager::GetInstance()).IsSettled() && onward() != kOnward.end());
            },
            10);
        if (const auto name = onward(); !in("GameBoard") && name != kOnward.end()) {
            try {
                Play(game, "tap " + *name, 5);
            } catch (const std::exception&) {
                // Something came over it on the way: the next step presses what is on top then.
            }
        }
    }
    Play(game, "wait-state GameScreens GameBoard");
}

// At the player's first turn the player's heroes are left with 1 health each, so that the foes' first hit ends the
// battle and the mission stays to be played again: a story mission once won cannot be, and the story has fewer than
// fifty.
void LoseOnPurpose(TestGame& game) {
    Play(game, "wait-turn");
    Team& team = Deref(Deref(BattleFlow::Current()->GetGameBoard()).GetTeam(0));
    for (Character* character : std::vector(team.GetCharacters())) {
        if (character && !character->IsDowned()) {
            character->SetNewRegularHealth(1);
        }
    }
    team.FlushCacheUINotifications(true);
}

void PlayBattle(TestGame& game) {
    // A puzzle opens with a popup that states its goal.
    if (game.RunUntil([] { return TestGame::Shows("UIPuzzleModeMessagePopup/btnContinue"); }, 3)) {
        Play(game, "tap UIPuzzleModeMessagePopup/btnContinue");
    }
    LoseOnPurpose(game);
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

// Fifty whole battles through the game and its view, played by the hinted move, the first won and each after it lost
// on purpose (the same mission again each time): the heap and the resident memory after the tenth and after the
// fiftieth, which should not have grown. With 0 the player agrees in the consent popup
// that the first battle's results show, and the analytics events held until then go out; with 1 consent was given
// before the start, and they go to the sink as they come.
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
                       for (int battle = 1; battle <= kBattles; ++battle) {
                           SetSitesEra(battle);
                           try {
                               if (battle == 1) {
                                   PlayFirstBattle(*game);
                               } else {
                                   OpenNextBattle(*game);
                                   PlayBattle(*game);
                               }
                           } catch (const std::exception& error) {
                               throw std::runtime_error(fmt::format("Battle {}: {}", battle, error.what()));
                           }
                           // The triggers that the test keeps for reading, which nobody reads here, are not the game's.
                           game->TakeTriggers();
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
