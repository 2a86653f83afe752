#include <fmt/format.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "app/ui/auto_game_test.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window.h"
#include "app/ui/window_manager.h"
#include "battle/flow/battle_flow.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/records/kelm_feature.h"
#include "core/random/rn_goddess.h"
#include "engine/host/script.h"
#include "engine/reflect/enum.h"
#include "engine/routines/wait.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/text/strings.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas_system.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/selectable.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/chapter.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/battle/view/game_board.h"

// autotest SECONDS: the automated play-tester plays the game for so many seconds of game time. It drives the window at
// the middle of the screen: one that knows how to be tested by its own loop, a battle by the hinted move, and any other
// by pressing its controls at random; before it drives a window, it may drag one of its lists or maps about. It fails
// on a logged error (as every step does), when the game quits, and when for a minute of game time there is nothing to
// press and no battle that awaits a move.
namespace tsr {
namespace {

#if TSR_DEVELOPER

bool BattleAwaitsMove() {
    const BattleFlow* flow = BattleFlow::Current();
    return flow && GameBoard::FrontEnd() && !flow->HasGameEnded() && flow->IsQueueEmpty() && flow->AcceptingInput();
}

bool InBattle(const Window& window) {
    const GameBoard* board = GameBoard::FrontEnd();
    return board && window.GetTransform().IsChildOf(&board->GetTransform());
}

// A control that is shown, that nothing covers and that takes a touch.
bool AnythingPressable() {
    for (const SceneObject* root : SceneObject::Roots()) {
        for (const Selectable* control : root->GetComponentsInChildren<Selectable>()) {
            const SceneObject& node = control->Object();
            if (control->IsActiveAndEnabled() && control->IsInteractable() && CanvasSystem::IsShown(node) &&
                !CanvasSystem::IsCovered(node)) {
                return true;
            }
        }
    }
    return false;
}

// The window under test: the one at the middle of the screen, else the window manager's top one.
Window* WindowUnderTest() {
    if (Window* window = AutoGameTestManager::GetTopWindowAtCenterScreenPosition()) {
        return window;
    }
    const Ref<WindowManager> windows = WindowManager::GetInstance();
    return windows ? windows->GetCurrentWindow() : nullptr;
}

// As a player looks around before choosing: now and then a drag across one of the window's scroll views, in a random
// direction, which brings into reach what lies outside the view, such as the far pins of a map.
Routine LookAround(const Window& window) {
    RNGoddess& random = RNGoddess::RNG();
    if (random.RandBool()) {
        co_return;
    }
    std::vector<const ScrollView*> views;
    for (const ScrollView* view : window.GetComponentsInChildren<ScrollView>()) {
        const SceneObject& node = view->Object();
        const Hit top = CanvasSystem::TopHitAt(Script::ScreenCentre(node));
        if (view->IsActiveAndEnabled() && (view->horizontal || view->vertical) && CanvasSystem::IsShown(node) &&
            top.object && top.object->GetTransform().IsChildOf(&window.GetTransform())) {
            views.push_back(view);
        }
    }
    if (views.empty()) {
        co_return;
    }
    const ScrollView& view = *views[static_cast<size_t>(random.Range(0, static_cast<int>(views.size())))];
    const Vec2 size = view.GetTransform().WorldRect().Size() * Camera::Main().PixelsPerUnit();
    const Vec2 from = Script::ScreenCentre(view.Object());
    const Vec2 move{view.horizontal ? random.Range(-0.4f, 0.4f) * size.x : 0,
                    view.vertical ? random.Range(-0.4f, 0.4f) * size.y : 0};
    co_await Script::DragBetween(from, from + move);
    co_await WaitSeconds(AutoGameTestManager::TIME_BETWEEN_SELECT_AND_SUBMIT);
}

// What the run saw, for its report.
struct Tally {
    std::map<std::string, int> windows;
    std::map<std::string, int> popups;  // States of the popups' machine, such as the prize window's.
    std::map<std::string, int> screens;
    int moves = 0;
    // The player's road, for the content's pacing: each level reached, each feature opened and each story mission
    // first won, with the minute of game time from the start of the run at which it came.
    std::vector<std::string> road;
    int level = 0;
    std::set<KelmFeature> opened;
    std::set<std::string> won;
    // For each mission fought: the battles won and the battles fought.
    std::map<std::string, std::pair<int, int>> battles;
    const BattleFlow* endedBattle = nullptr;  // One that has ended and whose outcome is not yet known.
    std::string endedMission;

    // A battle's outcome is known once its victory is recorded, or, failing that, once it has gone.
    void NoteBattles() {
        const BattleFlow* flow = BattleFlow::Current();
        const GameStateData* state = GameStateData::GetInstance();
        if (!state) {
            return;
        }
        if (endedBattle) {
            const bool won = state->gameBoardMissionWon;
            if (won || flow != endedBattle) {
                auto& [wins, fought] = battles[endedMission];
                wins += won ? 1 : 0;
                ++fought;
                endedBattle = nullptr;
            }
        }
        if (flow && !flow->HasGameEnded()) {
            counted = false;
        } else if (flow && !counted && !endedBattle) {
            endedBattle = flow;
            endedMission = state->gameBoardMission;
            counted = true;
        }
    }
    bool counted = false;  // The battle on the board has been counted.

    void NoteTheRoad(float minutes) {
        const PlayerData* player = CurrentPlayerOrNull();
        if (!player) {
            return;
        }
        if (const int now = player->GetPlayerXPState().GetPlayerLevel(); now != level) {
            road.push_back(fmt::format("level {} at {:.1f}", now, minutes));
            level = now;
        }
        for (const KelmFeature feature : engine::EnumValues<KelmFeature>()) {
            if (player->IsFeatureUnlocked(feature) && opened.insert(feature).second) {
                road.push_back(fmt::format("{} at {:.1f}", engine::EnumName(feature), minutes));
            }
        }
        NoteStoryWins(minutes);
    }

    // The missions on the pins of the story's chapters (the first arc), which the main road leads through.
    void NoteStoryWins(float minutes) {
        const MissionManager* missions = MissionManager::GetInstance();
        const auto* chapters = missions ? missions->GetChapterTable() : nullptr;
        if (!chapters) {
            return;
        }
        for (const auto& [id, chapter] : *chapters) {
            const std::vector<Mission*>* list = chapter && chapter->GetArc() == 0 && chapter->IsSelectableChapter()
                                                    ? missions->GetChapterMissions(*chapter)
                                                    : nullptr;
            for (const Mission* mission : list ? *list : std::vector<Mission*>()) {
                const std::string missionId = mission->GetIdentifier();
                if (!mission->GetPossibleLocations().empty() && missions->IsMissionCompleted(missionId) &&
                    won.insert(missionId).second) {
                    road.push_back(fmt::format("{} won at {:.1f}", missionId, minutes));
                }
            }
        }
    }

    // The heroes of the player's own roster and their levels, as the roster shows them.
    static std::string OwnHeroes() {
        const ComicManager* comics = ComicManager::GetInstance();
        std::string text;
        for (const std::shared_ptr<ComicCharacter>& comic :
             comics ? comics->CopyCharacterComicList() : std::vector<std::shared_ptr<ComicCharacter>>()) {
            if (const std::shared_ptr<CharacterProgressData> progress =
                    comic ? comic->GetCharacterProgressData() : nullptr) {
                text += fmt::format(" {} {},", comic->GetCharacterIdentifier(), progress->GetCurrentDisplayLevel());
            }
        }
        return text.empty() ? " none" : text.substr(0, text.size() - 1);
    }

    std::string Describe() const {
        std::string text = fmt::format("{} moves in battles; screens entered:", moves);
        for (const auto& [name, count] : screens) {
            text += fmt::format(" {} {},", name, count);
        }
        text += " popups entered:";
        for (const auto& [name, count] : popups) {
            text += fmt::format(" {} {},", name, count);
        }
        text += " windows driven:";
        for (const auto& [name, count] : windows) {
            text += fmt::format(" {} {},", name, count);
        }
        text.pop_back();
        text += "; the road (minutes of game time):";
        for (const std::string& step : road) {
            text += " " + step + ",";
        }
        text.pop_back();
        text += "; battles won of fought:";
        for (const auto& [mission, count] : battles) {
            text += fmt::format(" {} {}/{},", mission, count.first, count.second);
        }
        text.pop_back();
        text += "; own heroes and their levels:" + OwnHeroes();
        return text;
    }
};

// Runs one window's drive until it ends by itself or the time is up.
Routine DriveUntil(Routine drive, float end) {
    const RoutineHandle handle = Routines::Run(std::move(drive));
    while (handle.IsRunning() && Clock::Time() < end && !Engine::QuitRequested()) {
        co_await NextFrame();
    }
    handle.Stop();
}

Routine AutoTest(ScriptLine line) {
    const float seconds = static_cast<float>(line.Number(0, 1, Script::kLongestWait));
    const ScriptStep::Body autoplay = ScriptStep::Find("autoplay");
    const float start = Clock::Time();
    const float end = start + seconds;
    float idleSince = start;
    Tally tally;
    std::string lastScreen, lastPopup;
    while (Clock::Time() < end) {
        tally.NoteTheRoad((Clock::Time() - start) / 60);
        tally.NoteBattles();
        if (Engine::QuitRequested()) {
            Script::Fail(fmt::format("The game quit after {:.0f} seconds of the test; {}.", Clock::Time() - start,
                                     tally.Describe()));
        }
        if (std::string screen = UIManager::GetStateMachineCurrentStateId("GameScreens"); screen != lastScreen) {
            ++tally.screens[screen];
            lastScreen = std::move(screen);
        }
        if (std::string popup = UIManager::GetStateMachineCurrentStateId("Popups"); popup != lastPopup) {
            if (popup != "Empty") {
                ++tally.popups[popup];
            }
            lastPopup = std::move(popup);
        }
        if (BattleAwaitsMove() || AnythingPressable()) {
            idleSince = Clock::Time();
        } else if (Clock::Time() - idleSince > AutoGameTestManager::TIME_OUT_TIME) {
            Script::Fail(fmt::format("For {:.0f} seconds nothing could be pressed and no battle awaited a move; {}.",
                                     AutoGameTestManager::TIME_OUT_TIME, tally.Describe()));
        }

        Window* window = WindowUnderTest();
        if (!window) {
            co_await NextFrame();
            continue;
        }
        if (InBattle(*window)) {
            if (BattleAwaitsMove() && autoplay) {
                ++tally.moves;
                co_await autoplay(ScriptLine("autoplay 1"));
            } else {
                co_await NextFrame();
            }
            continue;
        }
        ++tally.windows[window->windowName.empty() ? window->Name() : window->windowName];
        const Ref<Window> held = window;
        co_await LookAround(*window);
        if (!held) {
            continue;
        }
        if (auto* controller = dynamic_cast<IAutoGameTestController*>(window)) {
            controller->OnPreAutoGameTest(nullptr);
            co_await DriveUntil(controller->AutoGameTestLoop(), end);
            // The window may have gone with its last press.
            if (held) {
                controller->OnPostAutoGameTest();
            }
        } else {
            co_await DriveUntil(AutoGameTestManager::UnknownMenuPressButtons(window), end);
        }
        co_await NextFrame();
    }
    fmt::print("autotest: {:.0f} seconds of game time: {}\n", Clock::Time() - start, tally.Describe());
    std::fflush(stdout);
}

const ScriptStep kAutoTest("autotest", AutoTest, ScriptStep::Kind::Soak);

#endif

}  // namespace
}  // namespace tsr
