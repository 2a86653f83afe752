#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <time.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/records/kelm_feature.h"
#include "engine/device/device.h"
#include "engine/render/batching/batcher.h"
#include "engine/render/draw_list.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas_system.h"
#include "game_run.h"
#include "missions/events_manager.h"
#include "net/war/operation_schedule.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "support/engine/temp_folder.h"
#include "triggers/ftue_settings_manager.h"

// The frames of the game's screens, in the whole game against its local server: the main menu, the chapter map, the
// team selection, a battle waiting for the player's move, a battle's results, and, for a player past the tutorials,
// the store, the roster, a hero's character screen, an event's leaderboard, a front of the alliance war and an
// alliance's chat with the longest history that the chat keeps, at rest
// after they have eased in, in portrait (0) and landscape (1), for twenty seconds. A frame is what the game does on
// the main thread up to the graphics driver: the engine's step, filling the draw list and batching it. Each counts the
// thread's own CPU time, so that other work on the machine does not. The goal is 0.25 ms at the 99th percentile and
// no frame over 0.5 ms; `worst_frame` tells which frame was the slowest, so that periodic work can be found.
namespace tsr {
namespace {

constexpr int kWarmUpFrames = 120;
constexpr int kFrames = 1200;
constexpr Vec2 kLandscapeScreen{960, 540};

enum class Screen { MainMenu, Map, TeamSelect, Battle, Results, Store, Roster, Character, Leaderboard, WarFront, Chat };

// As many messages as the chat keeps of a channel and the service sends of its history; the screen shows the newest
// of them that it has room for.
constexpr int kChatHistory = 100;

double ThreadMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// A returning player, past the tutorials: the store and the events are open. The options' own skip does this, for a
// player who has not yet started the new players' event.
void SkipTutorials() {
    FTUESettingsManager* tutorial = FTUESettingsManager::GetInstance();
    if (!tutorial) {
        throw std::runtime_error("The game has no tutorial to skip.");
    }
    tutorial->SkipFullFTUE();
    // The bundle offered between screens, once a session, would come over a screen at a time of its own.
    CurrentPlayer().LockFeature(KelmFeature::InterstitialOffers);
}

// The war's calendar a second past the end of its present step, as the days would bring it: the local server keeps the
// device's clock, so the war moves on with it.
void AdvanceWar(TestGame& game) {
    bool waiting = true;
    std::shared_ptr<OperationSchedule> schedule;
    EventsManager::GetInstance()->GetAllianceVsAllianceInfo(
        [&](std::shared_ptr<OperationSchedule> answer, std::optional<int64_t>) {
            schedule = std::move(answer);
            waiting = false;
        },
        true);
    if (!game.RunUntil([&] { return !waiting; }) || !schedule) {
        throw std::runtime_error("The war's server gave no schedule.");
    }
    const DateTime end = schedule->currentOffensive ? schedule->currentOffensive->endsAtUTC : schedule->endsAtUTC;
    if (end > Clock::UtcNow()) {
        Clock::SetUtcNow(end.AddSeconds(1));
    }
}

// The player names themself and founds an alliance of their own, whose screen stays open.
void FoundAlliance(TestGame& game, const std::string& side) {
    Play(game, fmt::format("tap allianceButton{}", side));
    Play(game, "wait-state GameScreens AllianceView");
    Play(game, "tap txtNameInput");
    Play(game, "type Wren");
    Play(game, "tap btnRegister");
    Play(game, "tap btnPlay");
    Play(game, "tap btnCreate");
    Play(game, "tap createInput");
    Play(game, "type \"Ember Guard\"");
    Play(game, "tap btnCreateSubmit");
    Play(game, "wait-for allianceName");
}

// The player writes the chat's whole history through the chat service, short lines and lines that wrap, a message a
// second as the service takes them, and comes back to the alliance screen, which lays out the channel's messages anew
// as on every visit.
void ReachChat(TestGame& game, const std::string& side) {
    static constexpr std::string_view kLines[] = {
        "Ready when you are.",
        "The ember road is open again, who is coming along tonight?",
        "Thanks for the team-up!",
        "Remember to spend your energy before the war starts, the first front always needs the most help and the "
        "second one fills up fast.",
        "gg",
    };
    FoundAlliance(game, side);
    Play(game, "tap tabChat");
    for (int message = 0; message < kChatHistory; ++message) {
        const std::string_view line = kLines[static_cast<size_t>(message) % std::size(kLines)];
        Play(game, "advance 1");
        Play(game, "tap chatInput");
        Play(game, fmt::format("type \"{} ({})\"", line, message + 1));
        Play(game, "tap btnChatSubmit");
        Play(game, fmt::format("expect-text chatList \"{} ({})\"", line, message + 1));
    }
    Play(game, "tap btnBack");
    Play(game, "wait-state GameScreens MainMenu");
    Play(game, fmt::format("tap allianceButton{}", side));
    Play(game, "wait-state GameScreens AllianceView");
    Play(game, "tap tabChat");
    const std::string_view newest = kLines[static_cast<size_t>(kChatHistory - 1) % std::size(kLines)];
    Play(game, fmt::format("expect-text chatList \"{} ({})\"", newest, kChatHistory));
    Play(game, "wait-still chatList");
}

// An alliance of the player's own, which joins the war; at its first mobilisation, one of the domain's fronts.
void ReachWarFront(TestGame& game, const std::string& side) {
    FoundAlliance(game, side);
    Play(game, "tap btnBack");
    Play(game, "wait-state GameScreens MainMenu");
    // The war is the Versus tab's second card.
    Play(game, "tap btnVersus");
    Play(game, "tap mcItem1/button");
    Play(game, "wait-state GameScreens AvAMapsIntroMessage");
    Play(game, "tap UIAvAMapIntroMessage/btnBack");
    Play(game, "wait-state GameScreens AvAMaps");
    Play(game, "tap joinButton");
    Play(game, "wait-for allianceOptedInText");
    AdvanceWar(game);
    Play(game, "wait-gone spinner");
    AdvanceWar(game);
    Play(game, "wait-for front0");
    Play(game, "wait-gone spinner");
    Play(game, "tap front1");
    Play(game, "wait-for objective0");
    Play(game, "wait-gone spinner");
}

// From the main menu's navigation bar, past what is shown once on the way.
void ReachPastTutorials(TestGame& game, Screen screen, bool landscape) {
    SkipTutorials();
    const std::string side = landscape ? "Landscape" : "Portrait";
    if (screen == Screen::Store) {
        Play(game, fmt::format("tap storeButton{}/button", side));
        Play(game, "wait-state GameScreens CombinedStore");
        return;
    }
    if (screen == Screen::WarFront) {
        return ReachWarFront(game, side);
    }
    if (screen == Screen::Chat) {
        return ReachChat(game, side);
    }
    if (screen == Screen::Leaderboard) {
        Play(game, "tap btnStory");
        Play(game, "tap chapterSelectContainer/chapterCover");
        Play(game, "wait-state GameScreens MetagameMap");
        Play(game, fmt::format("tap leaderboard{}/button", landscape ? "Horizontal" : "Vertical"));
        Play(game, "wait-state GameScreens LeaderboardsMain");
        Play(game, "tap btnMgrPlayerScoresBoth");
        Play(game, "wait-state GameScreens LeaderboardsList");
        Play(game, "tap btnMgrScoreToggle");
        Play(game, "wait-for scroller/playerDetailsPlayerNameLabel");
        return;
    }
    Play(game, fmt::format("tap rosterButton{}/button", side));
    Play(game, "wait-state GameScreens ComicManagement");
    Play(game, "wait-state Popups PersonalHeroesTutorial");
    Play(game, "tap UIPersonalHeroesTutorial/btnContinue");
    Play(game, "wait-gone UIPersonalHeroesTutorial");
    if (screen == Screen::Character) {
        Play(game, "tap mcItem1/cover");
        Play(game, "wait-state GameScreens ComicManagementCharacterInfo");
    }
}

void Reach(TestGame& game, Screen screen, bool landscape) {
    PlayFirstBattle(game, screen == Screen::Results);
    if (screen == Screen::MainMenu || screen == Screen::Results) {
        return;
    }
    if (screen >= Screen::Store) {
        return ReachPastTutorials(game, screen, landscape);
    }
    Play(game, "tap featuredChapter/chapterCover");
    Play(game, "wait-state GameScreens MetagameMap");
    if (screen == Screen::Map) {
        return;
    }
    Play(game, "tap mcMissionPin1");
    Play(game, "tap btnPIPStartMission");
    Play(game, "wait-state GameScreens BattleTeamSelect");
    if (screen == Screen::TeamSelect) {
        return;
    }
    Play(game, "tap btnFight");
    Play(game, "wait-state GameScreens PreBattleDialogue");
    Play(game, "tap btnSkip");
    Play(game, "wait-state GameScreens GameBoard");
    Play(game, "wait-turn");
}

// After two seconds of frames, as the player sees the screen ease in: the first picture of a screen draws its texts and
// pictures once, and that is not the frame at rest.
void MeasureFrames(Figures& out) {
    DrawList list;
    Batcher batcher;
    const auto frame = [&] {
        Engine::Step();
        CanvasSystem::Fill(list);
        batcher.Build(list, Camera::Main().ScreenSize());
    };
    for (int warmUp = 0; warmUp < kWarmUpFrames; ++warmUp) {
        frame();
    }
    std::vector<double> micros;
    micros.reserve(kFrames);
    size_t drawCalls = 0;
    size_t quads = 0;
    int worst = 0;
    for (int counted = 0; counted < kFrames; ++counted) {
        const double start = ThreadMicroseconds();
        frame();
        micros.push_back(ThreadMicroseconds() - start);
        if (micros.back() > micros[worst]) {
            worst = counted;
        }
        drawCalls = std::max(drawCalls, batcher.Batches().size());
        quads = std::max(quads, batcher.Quads().size());
    }
    out["worst_frame"] = worst;
    std::ranges::sort(micros);
    const auto at = [&](double share) {
        return micros[std::min(micros.size() - 1, static_cast<size_t>(share * static_cast<double>(micros.size())))];
    };
    out["p50_us"] = at(0.5);
    out["p99_us"] = at(0.99);
    out["max_us"] = micros.back();
    out["mean_us"] = std::accumulate(micros.begin(), micros.end(), 0.0) / static_cast<double>(micros.size());
    // The quads show that the screen is really drawn in the counted calls.
    out["draw_calls"] = static_cast<double>(drawCalls);
    out["quads"] = static_cast<double>(quads);
}

void ScreenFrame(benchmark::State& state) {
    const auto screen = static_cast<Screen>(state.range(0));
    const bool landscape = state.range(1) != 0;
    try {
        for (auto _ : state) {
            TempFolder folder;
            const Figures figures = InChild([&](Figures& out) {
                if (landscape) {
                    Device::Get().platform = PlatformKind::Desktop;
                    Camera::Main().SetScreenSize(kLandscapeScreen);
                }
                std::unique_ptr<TestGame> game = LoadGame(folder.Path());
                Reach(*game, screen, landscape);
                MeasureFrames(out);
            });
            state.SetIterationTime(figures.at("mean_us") / 1e6);
            Report(state, figures);
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(ScreenFrame)
    ->ArgNames({"screen", "landscape"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 1}})
    // One child for the warm-up and one measured: a frame's few microseconds would otherwise have the library start
    // children until their frames add up to the warm-up's second. The child warms itself up before it counts.
    ->MinTime(1e-9)
    ->MinWarmUpTime(1e-9)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tsr
