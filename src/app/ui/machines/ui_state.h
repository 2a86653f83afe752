#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/reflect/fwd.h"
#include "engine/scene/fwd.h"

namespace tsr {

class StateMachine;
class Window;
struct StateMachineState;

// One stay of a machine in one of its states, with the windows that it shows. What a window's hook throws is logged,
// and the change of state goes on.
class UIState : public Trackable {
public:
    UIState(StateMachine& owner, std::string identifier);

    // Shows the windows, taking over those that the previous state has open. False when the state is unknown.
    Task<bool> EnterState(std::shared_ptr<UIState> previous);
    // Closes the windows that were not taken over. One that the current state of another machine shows too, which
    // this state took over from it, goes back to that state's layer instead.
    void ExitState(UIState* next);
    // Loads the windows that are new.
    void TransitionComplete();

    // By name.
    bool HasWindow(const Window& window) const;
    Window* FindMovieByTypeName(std::string_view windowName) const;
    bool AllowInputToScreensBelow() const;
    // To the window of that name or, with no name, to all. True when one handled it.
    bool OnBroadcastEvent(std::string_view target, std::string_view eventName, std::span<const Arg> arguments);

    const std::string& GetStateIdentifier() const { return stateIdentifier; }
    const std::string& GetStateMachineName() const;
    Window* GetMovieStackHead() const { return movieStackHead; }
    // The bottom one first.
    const std::vector<Ref<Window>>& GetMovieStack() const { return movieStack; }

private:
    static void ApplyStateTransitionConditions(const StateMachineState& record, bool entering);
    void Place(Window& window);
    // The current state of another machine that shows this window too, or null.
    UIState* OtherStateShowing(const Window& window) const;
    // Puts one of this state's windows back in its layer, at its place in the stack.
    void TakeBack(Window& window);

    Ref<StateMachine> owner;
    std::vector<Ref<Window>> movieStack;
    std::string stateIdentifier;
    Ref<Window> movieStackHead;
};

}  // namespace tsr
