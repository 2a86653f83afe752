/*
 * Shows, hands over and closes the windows of one state. A change of state needs `EnterState` on
 * the new state before `ExitState` on the old one: entering takes the shared windows out of the
 * old state's stack, and exiting closes what is left there. `TransitionComplete` then loads the
 * windows that have not been loaded. Windows are matched by name, and `movieStack` holds them from
 * the bottom up, the reverse of the configuration's order.
 */
#include "app/ui/machines/ui_state.h"

#include <algorithm>

#include "app/ui/machines/state_machine.h"
#include "app/ui/machines/ui_stack.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window.h"
#include "app/ui/window_manager.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"

namespace tsr {
namespace {

// Takes a copy of the list, which the hooks may change.
void ForEachWindow(std::string_view hook, std::vector<Ref<Window>> windows, const auto& call) {
    for (const Ref<Window>& window : windows) {
        // Tested when its turn comes, because the hook of an earlier window may have destroyed
        // this one.
        if (window) {
            Guarded(hook, [&] { call(*window); });
        }
    }
}

}  // namespace

UIState::UIState(StateMachine& owner, std::string identifier) : owner(&owner), stateIdentifier(std::move(identifier)) {}

// `previous` is taken by value, which keeps the old state alive while the coroutine waits for a
// window.
Task<bool> UIState::EnterState(std::shared_ptr<UIState> previous) {
    const StateMachineState* record = owner->GetStateMachineState(stateIdentifier);
    // A known state without windows succeeds here, and its enter conditions are not applied.
    if (!record || record->movies.empty()) {
        co_return record != nullptr;
    }

    std::vector<Ref<Window>> carriedOver;
    // Goes from the last name to the first, so that the top window is placed last. For the movies
    // A, B, window B gets sibling index 0 and A gets 1, and A ends up as the head.
    for (auto name = record->movies.rbegin(); name != record->movies.rend(); ++name) {
        if (name->empty()) {
            continue;
        }
        if (const Ref<Window> kept = previous ? previous->FindMovieByTypeName(*name) : nullptr) {
            Place(*kept);
            // Without this, the old state's `ExitState` would call the window's exit hook a second
            // time.
            std::erase(previous->movieStack, kept);
            carriedOver.push_back(kept);
            Guarded("OnExitState", [&] { kept->OnExitState(previous.get(), this, true); });
        } else if (const Ref<Window> shown = co_await WindowManager::GetInstance()->ShowWindow(
                       *name, owner->GetStateMachineContainer(), owner->GetStateMachineConfiguration())) {
            Place(*shown);
        }
    }

    // The enter hooks wait until the whole stack is in place, so each of them can find the other
    // windows of the state.
    ForEachWindow("OnEnterState", movieStack, [&](Window& window) {
        window.OnEnterState(previous.get(), this, std::ranges::count(carriedOver, Ref(&window)) > 0);
    });
    // Comes after the hooks, so the configured values win over what a hook sets for the same
    // condition.
    ApplyStateTransitionConditions(*record, true);
    co_return true;
}

void UIState::Place(Window& window) {
    window.GetTransform().SetSiblingIndex(Count(movieStack));
    movieStack.emplace_back(&window);
    movieStackHead = &window;
}

void UIState::ExitState(UIState* next) {
    for (const Ref<Window>& window : std::vector(movieStack)) {
        if (window) {
            Guarded("OnExitState", [&] { window->OnExitState(this, next, false); });
        }
        // Tested again, since the exit hook may have destroyed the window. One whose name the next
        // state shows stays open.
        if (!window || (next && next->HasWindow(*window))) {
            continue;
        }
        if (UIState* holder = OtherStateShowing(*window)) {
            holder->TakeBack(*window);
        } else {
            WindowManager::GetInstance()->CloseWindow(window);
        }
    }
    if (const StateMachineState* record = owner->GetStateMachineState(stateIdentifier)) {
        ApplyStateTransitionConditions(*record, false);
    }
}

void UIState::TransitionComplete() {
    ForEachWindow("OnLoad", movieStack, [](Window& window) {
        // The flag is set before the call, so a window is loaded once even if `OnLoad` throws or
        // leads back here. Windows taken over have it set from their earlier load.
        if (!std::exchange(window.onLoadCall, true)) {
            window.OnLoad();
        }
    });
}

void UIState::ApplyStateTransitionConditions(const StateMachineState& record, bool entering) {
    for (const auto& [name, value] : entering ? record.onEnterConditions : record.onExitConditions) {
        UIManager::SetCondition(name, value);
    }
}

UIState* UIState::OtherStateShowing(const Window& window) const {
    const Ref<UIManager> manager = UIManager::GetInstance();
    const UIStack* stack = manager ? manager->GetStack() : nullptr;
    if (!stack) {
        return nullptr;
    }
    for (const UIStack::StackEntry& entry : stack->GetStack()) {
        UIState* state =
            entry.machine && entry.machine.get() != owner.Get() ? entry.machine->GetActiveState().get() : nullptr;
        // The name finds the candidate and the address decides: another window of the same name
        // does not count.
        if (state && state != this && state->FindMovieByTypeName(window.windowName) == &window) {
            return state;
        }
    }
    return nullptr;
}

void UIState::TakeBack(Window& window) {
    const Ref<SceneObject> container = owner ? owner->GetStateMachineContainer() : nullptr;
    if (!container) {
        return;
    }
    WindowManager::GetInstance()->MoveOpenWindow(window, *container, owner->GetStateMachineConfiguration());
    // It comes back on top of its layer; a window of the stack above it goes back over it.
    const auto place = std::ranges::find(movieStack, Ref(&window));
    // Looks upward for the nearest window that is still in this layer and takes its index, which
    // puts the returning window right beneath it. With A, B, C from the bottom up and A coming
    // back at index 2, A takes index 0 from B. Windows under another parent are passed over, as
    // their index says nothing about this layer. If the window is not in the stack, the loop does
    // not run.
    for (auto above = place == movieStack.end() ? place : std::next(place); above != movieStack.end(); ++above) {
        if (*above && (*above)->GetTransform().Parent() == &container->GetTransform()) {
            window.GetTransform().SetSiblingIndex((*above)->GetTransform().SiblingIndex());
            break;
        }
    }
}

bool UIState::HasWindow(const Window& window) const {
    return FindMovieByTypeName(window.windowName) != nullptr;
}

Window* UIState::FindMovieByTypeName(std::string_view windowName) const {
    const auto found = std::ranges::find_if(
        movieStack, [windowName](const Ref<Window>& window) { return window && window->windowName == windowName; });
    return found == movieStack.end() ? nullptr : found->Get();
}

bool UIState::AllowInputToScreensBelow() const {
    // Only the top window decides; a state that has placed none lets input through.
    return !movieStackHead || movieStackHead->AllowInputToScreensBelow();
}

bool UIState::OnBroadcastEvent(std::string_view target, std::string_view eventName, std::span<const Arg> arguments) {
    if (!target.empty()) {
        Window* window = FindMovieByTypeName(target);
        return window && window->OnTryBroadcastEvent(eventName, arguments);
    }
    bool handled = false;
    // Being handled does not stop the event: the windows above still get it, and one success is
    // enough for true.
    ForEachWindow(eventName, movieStack,
                  [&](Window& window) { handled |= window.OnTryBroadcastEvent(eventName, arguments); });
    return handled;
}

const std::string& UIState::GetStateMachineName() const {
    return owner->GetName();
}

}  // namespace tsr
