/*
 * Plays a seeded stream of random input against the running game and decides when the run counts
 * as failed. PlayMonkey loops over Monkey::Act, which picks one input and posts it over several
 * frames; after each one it notes the screen, looks for a quit and asks Stuck whether play can go
 * on. Monkey keeps a trail of recent inputs for its messages, while Watchdog checks from a thread
 * of its own that the count of inputs still rises. The functions at the top tell which key or
 * control would end the game, so that Act can steer round them.
 */
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "devtools/monkey.h"

#include "app/ui/ui_manager.h"
#include "app/ui/window.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/records/kelm_feature.h"
#include "core/clips/simple_animator.h"
#include "engine/base/log.h"
#include "engine/host/script.h"
#include "engine/routines/wait.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/text/strings.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas_system.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/input/input.h"
#include "engine/ui/input/key_code.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/battle/view/game_board.h"
#include "screens/menus/options/options.h"

// monkey COUNT [SEED]: so many random taps, drags and keys at whatever is on screen, the same for the same seed. It
// fails on a logged error (as every step does), when the game quits before the count (as every soak does, also when
// the quit comes while an input plays), when no frame comes for a minute of real time, and when for a minute of game
// time there is nothing to press and no battle that awaits a move.
namespace tsr {

#if TSR_DEVELOPER

namespace {

// A window that has begun to leave may close before the key lands, a frame later, and leave it to the screen below:
// the options sliding away, or a popup whose own clip plays its way out.
bool IsLeaving(const Window& window) {
    if (const auto* options = dynamic_cast<const OptionsView*>(&window)) {
        return options->IsDismissing();
    }
    // Only the window's root and its direct children are asked; a clip deeper down does not count
    // as leaving.
    const auto playsOut = [](const Transform& node) {
        const SimpleAnimator* clip = node.GetComponent<SimpleAnimator>();
        return clip && clip->IsActiveAndEnabled() && clip->GetCurrentLabel().starts_with("AnimOut");
    };
    const Transform& root = window.GetTransform();
    return playsOut(root) ||
           std::ranges::any_of(root.Children(), [&](const Transform* child) { return child && playsOut(*child); });
}

}  // namespace

bool BackKeyLeavesTheGame() {
    if (UIManager::HasPendingTransitions()) {
        return true;
    }
    // An empty or leaving overlay lets the search go on; any other takes the key, also one for
    // which no window is found. When a popup is on its way out and the rest are empty, the screen
    // below decides: true over the main menu, false over a screen that is not a root.
    for (const char* name :
         {"SystemErrors", "HelpAndTutorial", "Dialogs", "InterstitialIAP", "PlayerXPUI", "Popups", "PlayerXPFlag"}) {
        const std::string state = UIManager::GetStateMachineCurrentStateId(name);
        if (state.empty() || state == "Empty") {
            continue;
        }
        Window* head = nullptr;
        UIManager::IsInState(name, state, &head);
        if (!head || !IsLeaving(*head)) {
            return false;
        }
    }
    const std::string screen = UIManager::GetStateMachineCurrentStateId("GameScreens");
    // A screen on its way out, as the season pass plays its way back to the menu, may be gone before the key lands.
    Window* shown = nullptr;
    UIManager::IsInState("GameScreens", screen, &shown);
    if (shown && IsLeaving(*shown)) {
        return true;
    }
    return screen == "MainMenu" ||
           (screen == "MetagameMap" && !CurrentPlayer().IsFeatureUnlocked(KelmFeature::Campaign));
}

bool PressLeavesTheGame(const SceneObject& control) {
    const std::string path = control.Path();
    // Both tests are needed: a btnExit outside the options, or another button within them, stays
    // open to the random play.
    return path.ends_with("/btnExit") && path.find("/UIOptions/") != std::string::npos;
}

void HoldOffWhatLeavesTheGame() {
    for (const SceneObject* root : SceneObject::Roots()) {
        for (Selectable* control : root->GetComponentsInChildren<Selectable>(Inactive::Include)) {
            // The path is built only for a control that still takes input, so one already switched
            // off costs little on the next call.
            if (control->IsInteractable() && PressLeavesTheGame(control->Object())) {
                control->SetInteractable(false);
            }
        }
    }
}

#endif

namespace {

#if TSR_DEVELOPER

constexpr int kFinger = 0;
constexpr int kDragFrames = 6;
constexpr float kStuckSeconds = 60;
constexpr auto kHangSeconds = std::chrono::seconds(60);
constexpr int kReportEvery = 10'000;

// Repeated entries weigh the draw: Escape and Return have 2 chances in 11 each, the other keys 1.
constexpr KeyCode kKeys[] = {
    KeyCode::Escape,    KeyCode::Escape,     KeyCode::Return, KeyCode::Return, KeyCode::UpArrow,   KeyCode::DownArrow,
    KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::Space,  KeyCode::Tab,    KeyCode::Backspace,
};

// Ends the process when the frames stop, which no routine could notice.
class Watchdog {
public:
    // The thread starts within the initialiser, which relies on it being the last member: the
    // mutex, the condition and the values it reads are all built before it runs.
    Watchdog()
        : thread([this] {
              std::unique_lock lock(mutex);
              for (int seen = -1; !stopping;) {
                  // Each round waits for the count to differ from the one seen at its start. Going
                  // from 7 to 8 ends the wait and opens a new 60 seconds; staying at 7 for that
                  // long ends the process.
                  seen = progress.load();
                  if (!woken.wait_for(lock, kHangSeconds, [&] { return stopping || progress.load() != seen; })) {
                      std::fprintf(stderr, "monkey: no frame for %lld seconds after input %d; the game hangs.\n",
                                   static_cast<long long>(kHangSeconds.count()), seen);
                      std::abort();
                  }
              }
          }) {}
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    ~Watchdog() {
        {
            // Set under the mutex, so that the thread cannot test the flag and fall asleep between
            // the change and the notification. The lock is released before the join, since the
            // thread needs it to wake.
            const std::scoped_lock lock(mutex);
            stopping = true;
        }
        woken.notify_one();
        thread.join();
    }

    // Called once an input has ended, so a single input with all its waits has to fit into the
    // watchdog's limit. A notification that slips past is no loss: the wait tests the count again
    // when its time runs out.
    void Count(int input) {
        progress = input;
        woken.notify_one();
    }

private:
    std::atomic<int> progress = 0;
    std::mutex mutex;
    std::condition_variable woken;
    bool stopping = false;
    std::thread thread;
};

class Monkey {
public:
    // The hook is the last member to be set up, so an error logged at once already finds a trail
    // to print. Trail locks the mutex, so code that holds it must not log an error.
    explicit Monkey(uint64_t seed)
        : random(seed), logHook(Log::AddHook([this](LogLevel level, std::string_view) {
              if (level == LogLevel::Error) {
                  fmt::print(stderr, "monkey: the last inputs: {}\n", Trail());
              }
              return false;
          })) {}
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;
    // A quit while an input plays drops the step where it waits, and the script fails: the last inputs tell why.
    ~Monkey() {
        Log::RemoveHook(logHook);
        // A finished run has done equal to count, and a failure that unwinds as an exception
        // brings its own message; neither prints this one.
        if (done < count && std::uncaught_exceptions() == 0) {
            fmt::print(stderr, "monkey: the game ended after input {} of {}; the last inputs: {}\n", done, count,
                       Trail());
        }
    }

    int count = 0;
    int done = 0;

    // The latest inputs, oldest first.
    std::string Trail() {
        const std::scoped_lock lock(trailMutex);
        return Join({trail.begin(), trail.end()}, "; ");
    }

    // From 0 to limit - 1, and 0 for a limit of 0 or less, where the remainder would divide by
    // zero. The standard fixes this generator's raw output but not that of its distributions, so
    // taking the remainder directly keeps a seed's draws the same across libraries.
    int Below(int limit) { return static_cast<int>(random() % static_cast<uint64_t>(std::max(limit, 1))); }
    // The top 24 of the 64 bits, divided by 2^24: a float holds each such value exactly, so the
    // result can be 0 but never 1.
    float Unit() { return static_cast<float>(random() >> 40) / static_cast<float>(1 << 24); }

    Vec2 AnyPoint() {
        const Vec2 screen = Camera::Main().ScreenSize();
        return {Unit() * screen.x, Unit() * screen.y};
    }

    // A control that is shown, that nothing covers and that takes a touch.
    static std::vector<const Selectable*> Pressable() {
        std::vector<const Selectable*> found;
        for (const SceneObject* root : SceneObject::Roots()) {
            for (const Selectable* control : root->GetComponentsInChildren<Selectable>()) {
                const SceneObject& node = control->Object();
                // Stuck asks for this list too, after the frames of an input have passed. The last
                // test keeps an exit button that has become interactable since then from passing
                // as something to press.
                if (control->IsActiveAndEnabled() && control->IsInteractable() && CanvasSystem::IsShown(node) &&
                    !CanvasSystem::IsCovered(node) && !PressLeavesTheGame(node)) {
                    found.push_back(control);
                }
            }
        }
        return found;
    }

    static const GameBoard* BoardAwaitingMove() {
        const BattleFlow* flow = BattleFlow::Current();
        const GameBoard* board = GameBoard::FrontEnd();
        // Null also in a battle whose queue is still busy. Stuck then counts the time as idle
        // unless some control can be pressed.
        return flow && board && !flow->HasGameEnded() && flow->IsQueueEmpty() && flow->AcceptingInput() ? board
                                                                                                        : nullptr;
    }

    void Note(std::string input) {
        // A press leaves two entries, its path and then the tap, and a new screen adds one, so the
        // trail can cover fewer inputs than it has entries.
        constexpr size_t kTrail = 40;
        const std::scoped_lock lock(trailMutex);
        trail.push_back(fmt::format("{} at {:.1f} s", input, Clock::RealTime()));
        if (trail.size() > kTrail) {
            trail.pop_front();
        }
    }

    Routine Tap(Vec2 point) {
        Note(fmt::format("tap {:.0f},{:.0f}", point.x, point.y));
        // The frame between down and up lets the game handle the touch before its release; the one
        // after lets the release take effect before the next input is chosen.
        Input::PostPointerDown(point, kFinger);
        co_await NextFrame();
        Input::PostPointerUp(point, kFinger);
        co_await NextFrame();
    }

    Routine Drag(Vec2 from, Vec2 to) {
        Note(fmt::format("drag {:.0f},{:.0f} to {:.0f},{:.0f}", from.x, from.y, to.x, to.y));
        co_await Script::DragBetween(from, to, kDragFrames);
    }

    // Mostly onto a neighbour, as a swap; now and then anywhere on the board or off it.
    Routine DragOnBoard() {
        const BattleFlow* flow = BattleFlow::Current();
        const GameBoard* board = GameBoard::FrontEnd();
        // Outside a battle the roll turns into a plain drag, so that it still counts as an input.
        if (!flow || !board || !flow->GetGameBoard()) {
            co_await Drag(AnyPoint(), AnyPoint());
            co_return;
        }
        const int cols = flow->GetGameBoard()->GetNumCols();
        const int rows = flow->GetGameBoard()->GetNumRows();
        const TileLocation from{Below(cols), Below(rows)};
        const Vec2 start = board->GetTilePixel(from);
        // Four of the six outcomes drag to a neighbour. A tile at the edge can draw a step off the
        // board, such as column 0 with dx -1.
        switch (Below(6)) {
            case 0: co_await Drag(start, board->GetTilePixel({Below(cols), Below(rows)})); break;
            case 1: co_await Drag(start, AnyPoint()); break;
            default: {
                constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                const auto [dx, dy] = kSteps[Below(4)];
                co_await Drag(start, board->GetTilePixel({from.Col() + dx, from.Row() + dy}));
            }
        }
    }

    Routine Key() {
        const bool letter = Below(3) == 0;
        // One key in three is a letter, which relies on the letters having consecutive codes: a
        // draw of 2 gives C and, further down, the text "c".
        KeyCode key = letter ? static_cast<KeyCode>(static_cast<int>(KeyCode::A) + Below(26))
                             : kKeys[Below(static_cast<int>(std::size(kKeys)))];
        if (key == KeyCode::Escape && BackKeyLeavesTheGame()) {
            // Replaced instead of drawn again, so that this takes no further number from the
            // generator.
            key = KeyCode::Return;
        }
        Note(fmt::format("key {}", static_cast<int>(key)));
        Input::PostKeyDown(key);
        if (letter) {
            Input::PostText(
                std::string(1, static_cast<char>('a' + static_cast<int>(key) - static_cast<int>(KeyCode::A))));
        }
        co_await NextFrame();
        Input::PostKeyUp(key);
        co_await NextFrame();
    }

    Routine Act() {
        // Done before the controls are listed, so that those it switches off drop out of the list,
        // and taps and drags at random points find them inert too.
        HoldOffWhatLeavesTheGame();
        const std::vector<const Selectable*> pressable = Pressable();
        const int roll = Below(100);
        // The rolls give 35% presses, 20% taps, 15% drags, 18% drags on the board and 12% keys.
        // With nothing to press, the first 35 fall through to a random tap, which then has 55%.
        if (roll < 35 && !pressable.empty()) {
            const SceneObject& node = pressable[Below(Count(pressable))]->Object();
            Note("press " + node.Path());
            // The centre is worked out before the first wait, so only a point is carried across
            // frames and the control may be destroyed meanwhile.
            co_await Tap(Script::ScreenCentre(node));
        } else if (roll < 55) {
            co_await Tap(AnyPoint());
        } else if (roll < 70) {
            co_await Drag(AnyPoint(), AnyPoint());
        } else if (roll < 88) {
            co_await DragOnBoard();
        } else {
            co_await Key();
        }
        // Now and then the game may finish what it started.
        if (Below(20) == 0) {
            // Pauses for 10 to 119 frames after about one input in twenty.
            co_await WaitFrames(10 + Below(110));
        }
    }

    // Empty while the player can do something.
    static std::string Stuck(float& idleSince) {
        // The caller owns idleSince, which moves up to the present whenever play is possible, so
        // the limit applies to one unbroken idle stretch and not to a sum of short ones.
        if (BoardAwaitingMove() || !Pressable().empty()) {
            idleSince = Clock::RealTime();
            return "";
        }
        return Clock::RealTime() - idleSince > kStuckSeconds
                   ? fmt::format("For {} seconds nothing could be pressed and no battle awaited a move.", kStuckSeconds)
                   : "";
    }

private:
    std::mt19937_64 random;
    std::mutex trailMutex;
    std::deque<std::string> trail;
    int logHook;
};

Routine PlayMonkey(ScriptLine line) {
    const int count = line.Integer(0);
    const uint64_t seed = line.ArgumentCount() > 1 ? static_cast<uint64_t>(line.Integer(1)) : 1;
    Monkey monkey(seed);
    monkey.count = count;
    Watchdog watchdog;
    float idleSince = Clock::RealTime();
    std::set<std::string> screensSeen;
    std::string lastScreen;
    const float start = Clock::RealTime();
    for (int input = 1; input <= count; ++input) {
        co_await monkey.Act();
        // Set only after the input has ended: a quit that drops the step inside Act leaves done
        // below count, which makes Monkey's destructor print the trail.
        monkey.done = input;
        watchdog.Count(input);
        // Compared between inputs, so a screen that comes and goes within one input is not noted.
        if (std::string screen = UIManager::GetStateMachineCurrentStateId("GameScreens"); screen != lastScreen) {
            monkey.Note("on " + screen);
            screensSeen.insert(screen);
            lastScreen = std::move(screen);
        }
        if (Engine::QuitRequested()) {
            Script::Fail(fmt::format("The game quit after input {}, after {}.", input, monkey.Trail()));
        }
        if (const std::string stuck = Monkey::Stuck(idleSince); !stuck.empty()) {
            Script::Fail(fmt::format("After input {}: {} The last inputs: {}", input, stuck, monkey.Trail()));
        }
        // A count of 25,000 reports after 10,000, 20,000 and 25,000 inputs.
        if (input % kReportEvery == 0 || input == count) {
            fmt::print("monkey: {} inputs in {:.0f} seconds of game time\n", input, Clock::RealTime() - start);
            std::fflush(stdout);
        }
        if (input == count) {
            fmt::print("monkey: the screens seen: {}\n", Join({screensSeen.begin(), screensSeen.end()}, ", "));
            std::fflush(stdout);
        }
    }
}

const ScriptStep kMonkey("monkey", PlayMonkey, ScriptStep::Kind::Soak);

#endif

}  // namespace
}  // namespace tsr
