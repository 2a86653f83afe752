/*
 * Collects input events in a queue and folds them once a frame into the state that polling code
 * reads. The Post functions only append; BeginFrame clears the edges of the last frame, takes the
 * queue over as the frame's events and runs them in order through Track. Track updates keys,
 * buttons, touches and the pointer, and completes each event with its repeat flag and modifiers,
 * so handlers and pollers agree. Everything sits in one unlocked State, so posting and reading
 * belong on the same thread.
 */
#include "engine/ui/input/input.h"

#include <algorithm>
#include <bitset>
#include <optional>
#include <vector>

namespace tsr::engine {
namespace {

constexpr int kButtonCount = 3;

// A bank of switches, and the edges seen in this frame.
template <size_t N>
struct Switches {
    // A press and a release within one frame set both edges and leave `held` false, so a quick tap
    // is still seen.
    std::bitset<N> held, wentDown, wentUp;

    void BeginFrame() {
        wentDown.reset();
        wentUp.reset();
    }

    // Only a real change makes an edge: a second KeyDown of a held key does nothing. An index
    // outside the bank is ignored, and a negative code counts as outside because the cast to
    // size_t makes it huge.
    void Set(size_t index, bool down) {
        if (index < N && held[index] != down) {
            held[index] = down;
            (down ? wentDown : wentUp)[index] = true;
        }
    }
};

struct State {
    std::vector<InputEvent> posted;
    std::vector<InputEvent> frame;
    Switches<kKeyCodeLimit> keys;
    Switches<kButtonCount> buttons;
    bool keysClaimed = false;
    Vec2 pointer{};
    Vec2 wheel{};
    std::vector<Touch> touches;
    // The finger that drives `pointer` and `buttons`; empty when none does.
    std::optional<int> leadingFinger;
};

State& TheState() {
    static State state;
    return state;
}

// A value beyond the bank reads as false, since bitset's operator[] does not check its index.
template <size_t N, class Enum>
bool Test(const std::bitset<N>& bits, Enum value) {
    const auto index = static_cast<size_t>(value);
    return index < N && bits[index];
}

bool UnclaimedKeyWentDown(KeyCode key) {
    return !TheState().keysClaimed && Input::KeyWentDown(key);
}

bool IsOver(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

// Keeps one entry for each touch. A move or release of a finger that has no live entry is dropped.
void TrackFinger(State& state, const InputEvent& event) {
    using enum InputEvent::Kind;
    // Touches that are over stay listed until the next BeginFrame. Skipping them lets an id that
    // lifts and lands again in one frame start a second entry.
    const auto touch = std::ranges::find_if(
        state.touches, [&](const Touch& t) { return t.fingerId == event.pointerId && !IsOver(t); });
    if (touch == state.touches.end()) {
        if (event.kind == PointerDown) {
            // A finger leads only if no other is down; all_of is also true for an empty list. With
            // 0 and 1 down, 0 lifting and 2 landing, 2 does not lead because 1 is still there.
            if (std::ranges::all_of(state.touches, IsOver)) {
                state.leadingFinger = event.pointerId;
            }
            state.touches.push_back({.fingerId = event.pointerId, .position = event.position});
        }
        return;
    }
    // Sums up over the frame: moves from x 0 to 3 and then to 5 give a delta of 5.
    touch->deltaPosition += event.position - touch->position;
    touch->position = event.position;
    if (event.kind == PointerUp) {
        touch->phase = TouchPhase::Ended;
    } else if (event.kind == PointerCancel) {
        touch->phase = TouchPhase::Canceled;
    } else if (touch->phase == TouchPhase::Stationary) {
        // Began is left alone here, so a finger that lands and moves in one frame still reports
        // Began.
        touch->phase = TouchPhase::Moved;
    }
}

void TrackPointer(State& state, const InputEvent& event) {
    if (event.pointerId != kMousePointer) {
        TrackFinger(state, event);
        // Fingers that do not lead change only their own touch, not the pointer or the buttons.
        if (state.leadingFinger != event.pointerId) {
            return;
        }
    }
    state.pointer = event.position;
    // Whatever is neither a move nor a press lets the button go, so a cancel counts as a release
    // here.
    if (event.kind != InputEvent::Kind::PointerMove) {
        const bool down = event.kind == InputEvent::Kind::PointerDown;
        state.buttons.Set(static_cast<size_t>(event.button), down);
        if (!down && state.leadingFinger == event.pointerId) {
            state.leadingFinger.reset();
        }
    }
}

void Track(State& state, InputEvent& event) {
    using enum InputEvent::Kind;
    switch (event.kind) {
        case PointerMove:
        case PointerDown:
        case PointerUp:
        case PointerCancel: TrackPointer(state, event); break;
        case Wheel:
            state.pointer = event.position;
            state.wheel += event.wheel;
            break;
        case KeyDown:
        case KeyUp:
            // Must be read before Set below, which would make every KeyDown look like a repeat.
            event.repeat = event.kind == KeyDown && Input::KeyHeld(event.key);
            state.keys.Set(static_cast<size_t>(event.key), event.kind == KeyDown);
            break;
        case Text: break;
    }
    // Taken after the event has been applied: the KeyDown of a Shift key already carries shift,
    // and its KeyUp no longer does if the other Shift is up.
    event.modifiers = Input::Modifiers();
}

}  // namespace

void Input::Post(InputEvent event) {
    TheState().posted.push_back(std::move(event));
}

void Input::PostPointerMove(Vec2 position, int pointerId) {
    Post({.kind = InputEvent::Kind::PointerMove, .pointerId = pointerId, .position = position});
}

void Input::PostPointerDown(Vec2 position, int pointerId, PointerButton button) {
    Post({.kind = InputEvent::Kind::PointerDown, .pointerId = pointerId, .button = button, .position = position});
}

void Input::PostPointerUp(Vec2 position, int pointerId, PointerButton button) {
    Post({.kind = InputEvent::Kind::PointerUp, .pointerId = pointerId, .button = button, .position = position});
}

void Input::PostWheel(Vec2 position, Vec2 notches) {
    Post({.kind = InputEvent::Kind::Wheel, .position = position, .wheel = notches});
}

void Input::PostKeyDown(KeyCode key) {
    Post({.kind = InputEvent::Kind::KeyDown, .key = key});
}

void Input::PostKeyUp(KeyCode key) {
    Post({.kind = InputEvent::Kind::KeyUp, .key = key});
}

void Input::PostText(std::string text) {
    Post({.kind = InputEvent::Kind::Text, .text = std::move(text)});
}

void Input::PostReleaseAll() {
    const State& state = TheState();
    for (int key = 0; key < kKeyCodeLimit; ++key) {
        if (state.keys.held[key]) {
            PostKeyUp(static_cast<KeyCode>(key));
        }
    }
    for (const Touch& touch : state.touches) {
        Post({.kind = InputEvent::Kind::PointerCancel, .pointerId = touch.fingerId, .position = touch.position});
    }
    // While a finger leads, its primary button is held here too. The finger's own cancel comes
    // first in the queue, so this one then finds the button already up and makes no second edge.
    for (int button = 0; button < kButtonCount; ++button) {
        if (state.buttons.held[button]) {
            Post({.kind = InputEvent::Kind::PointerCancel,
                  .button = static_cast<PointerButton>(button),
                  .position = state.pointer});
        }
    }
}

void Input::BeginFrame() {
    State& state = TheState();
    state.keys.BeginFrame();
    state.buttons.BeginFrame();
    state.keysClaimed = false;
    state.wheel = {};
    // Has to come before the phases are reset, or a touch that ended would turn Stationary and
    // never leave the list.
    std::erase_if(state.touches, IsOver);
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    state.frame.clear();
    // Swapping hands the emptied buffer back to `posted`, so both keep their capacity, and
    // anything posted from here on waits for the next frame.
    state.frame.swap(state.posted);
    for (InputEvent& event : state.frame) {
        Track(state, event);
    }
}

// The span looks into the frame's own buffer and holds until the next BeginFrame.
std::span<const InputEvent> Input::FrameEvents() {
    return TheState().frame;
}

bool Input::KeyHeld(KeyCode key) {
    return Test(TheState().keys.held, key);
}

bool Input::KeyWentDown(KeyCode key) {
    return Test(TheState().keys.wentDown, key);
}

bool Input::KeyWentUp(KeyCode key) {
    return Test(TheState().keys.wentUp, key);
}

bool Input::AnyKeyWentDown() {
    return TheState().keys.wentDown.any();
}

KeyModifiers Input::Modifiers() {
    return {.alt = KeyHeld(KeyCode::LeftAlt) || KeyHeld(KeyCode::RightAlt),
            .shift = KeyHeld(KeyCode::LeftShift) || KeyHeld(KeyCode::RightShift),
            .control = KeyHeld(KeyCode::LeftControl) || KeyHeld(KeyCode::RightControl)};
}

Vec2 Input::PointerPosition() {
    return TheState().pointer;
}

bool Input::PointerHeld(PointerButton button) {
    return Test(TheState().buttons.held, button);
}

bool Input::PointerWentDown(PointerButton button) {
    return Test(TheState().buttons.wentDown, button);
}

bool Input::PointerWentUp(PointerButton button) {
    return Test(TheState().buttons.wentUp, button);
}

Vec2 Input::WheelDelta() {
    return TheState().wheel;
}

std::span<const Touch> Input::Touches() {
    return TheState().touches;
}

// Silences only the navigation queries below until the next BeginFrame; KeyWentDown and
// AnyKeyWentDown still report the keys.
void Input::ClaimKeys() {
    TheState().keysClaimed = true;
}

bool Input::SubmitWentDown() {
    return UnclaimedKeyWentDown(KeyCode::Return) || UnclaimedKeyWentDown(KeyCode::KeypadEnter) ||
           UnclaimedKeyWentDown(KeyCode::Space);
}

bool Input::CancelWentDown() {
    return UnclaimedKeyWentDown(KeyCode::Escape);
}

// Both arrows going down in the same frame cancel out to 0.
int Input::HorizontalWentDown() {
    return int{UnclaimedKeyWentDown(KeyCode::RightArrow)} - int{UnclaimedKeyWentDown(KeyCode::LeftArrow)};
}

int Input::VerticalWentDown() {
    return int{UnclaimedKeyWentDown(KeyCode::UpArrow)} - int{UnclaimedKeyWentDown(KeyCode::DownArrow)};
}

}  // namespace tsr::engine
