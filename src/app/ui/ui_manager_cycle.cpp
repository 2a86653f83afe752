// The pass that the UI manager makes once a frame.

#include "app/ui/machines/ui_stack.h"
#include "app/ui/ui_manager.h"
#include "content/records/script_events.h"
#include "core/events/event_dispatcher.h"
#include "engine/base/build.h"
#include "engine/routines/wait.h"

namespace tsr {
namespace {

// Bounds a set of conditions that keep moving machines back and forth, so that one frame cannot
// hang on them.
constexpr int kMaxSettlingPasses = 10;

// A listener's error must not end the cycle.
void Raise(std::string_view eventId, const std::vector<Arg>& arguments = {}) {
    Guarded(eventId, [&] { UIManager::BroadcastEvent(eventId, arguments); });
}

}  // namespace

bool UIManager::IsSettled() const {
    return !needsSettling && !changingState && uiConditionQueue.empty() && uiTriggerQueue.empty() &&
           uiGotoStateQueue.empty();
}

// The whole pass runs every frame, also when nothing was queued: a machine's own conditions may have changed.
Routine UIManager::PrePose() {
    while (true) {
        co_await ApplyUIConditionsAndTriggersToStateMachines();
        co_await ApplyGotoStates();
        AnnouncePass();
        co_await EndOfFrame();
    }
}

Routine UIManager::ApplyUIConditionsAndTriggersToStateMachines() {
    // Settled first, so that each trigger is checked against the states that the latest conditions
    // lead to.
    co_await EvaluateConditionsUntilSettled();
    // Triggers fired while the loop runs, by an opening window for example, join the back and are
    // offered in this same pass.
    while (!uiTriggerQueue.empty()) {
        // It stays queued meanwhile, so that the windows that it opens find a transition pending.
        co_await OfferTrigger(uiTriggerQueue.front());
        uiTriggerQueue.pop_front();
        consumedTriggers = true;
    }
}

Routine UIManager::EvaluateConditionsUntilSettled() {
    bool changed = true;
    for (int pass = 0; changed && pass < kMaxSettlingPasses; ++pass) {
        changed = false;
        // Applied anew in each round, because a transition's own conditions are only queued. If A
        // moves and sets a condition that B waits for, the second round hands it over and B moves;
        // a third finds nothing to do and ends the loop.
        ApplyConditionsToStateMachines();
        for (const UIStack::StackEntry& entry : uiStack->GetStack()) {
            const StateMachine::Match match = entry.machine->CheckConditions();
            if (!match) {
                continue;
            }
            currentStateIdentifier = entry.machine->GetActiveStateIdentifier();
            // A failed change does not count as movement, so a machine that cannot move does not
            // use up the rounds; the next frame tries it again.
            if (co_await ChangeState(entry.machine.get(), std::string(match.target))) {
                changed = true;
                SetConditions(match.transition->modifyConditions);
            }
        }
    }
    // Replaces the true that ChangeState left. It stays true only if the last permitted round
    // still moved a machine.
    needsSettling = changed;
}

void UIManager::ApplyConditionsToStateMachines() {
    for (const UIStack::StackEntry& entry : uiStack->GetStack()) {
        // Set before the queue is applied, so a queued value of the same name would override it
        // until the next call.
        entry.machine->SetCondition(UICondition::kMeetsMinimumHardwareRequirements, true);
        for (const auto& [name, value] : uiConditionQueue) {
            entry.machine->SetCondition(name, value);
        }
    }
    // Must come before the queue is cleared. Conditions that have been handed over but not yet
    // checked keep IsSettled false.
    needsSettling |= !uiConditionQueue.empty();
    uiConditionQueue.clear();
}

Routine UIManager::OfferTrigger(std::string trigger) {
    // An earlier trigger or the windows it opened may have queued conditions, which the check of
    // this trigger must see.
    ApplyConditionsToStateMachines();
    bool taken = false;
    for (const UIStack::StackEntry& entry : uiStack->GetStack()) {
        const StateMachine::Match match = entry.machine->CheckTrigger(trigger);
        if (!match) {
            // A trigger that leads a machine where it already is has done its work there, and is kept from the
            // machines below as any other.
            if (const StateMachineTransition* stay = entry.machine->FindTransitionToActiveState(trigger)) {
                taken = true;
                if (stay->captureTriggers) {
                    break;
                }
            }
            continue;
        }
        currentStateIdentifier = entry.machine->GetActiveStateIdentifier();
        SetConditions(match.transition->modifyConditions);
        // A failed change leaves the trigger free for the machines below. After a successful one
        // they get it too, unless the transition captures it.
        if (co_await ChangeState(entry.machine.get(), std::string(match.target))) {
            taken = true;
            if (match.transition->captureTriggers) {
                break;
            }
        }
    }

    if (taken) {
        co_await EvaluateConditionsUntilSettled();
        co_return;
    }
    if constexpr (kDeveloperBuild) {
        std::string states;
        for (const UIStack::StackEntry& entry : uiStack->GetStack()) {
            states += fmt::format("{}{}: {}", states.empty() ? "" : ", ", entry.machine->GetName(),
                                  entry.machine->GetActiveStateIdentifier());
        }
        Log::Error("No state machine took the trigger \"{}\" ({}).", trigger, states);
    }
    lastFailedTrigger = trigger;
    Raise(kTriggerFailedToFireTransitionEventId, {Arg(trigger)});
}

Routine UIManager::ApplyGotoStates() {
    // The entry stays at the front until its change is over; jumps requested meanwhile join the
    // back and run in this same loop. A jump for an unknown machine is dropped without a word.
    for (; !uiGotoStateQueue.empty(); uiGotoStateQueue.pop_front()) {
        if (StateMachine* machine = uiStack->FindMachine(uiGotoStateQueue.front().name)) {
            co_await ChangeState(machine, uiGotoStateQueue.front().value);
        }
    }
}

// An error counts as a failed change: the request is dropped, and the cycle goes on.
Task<bool> UIManager::ChangeState(Ref<StateMachine> machine, std::string target) {
    needsSettling = true;
    changingState = true;
    bool changed = false;
    // Nothing may escape from here: changingState would stay set, and the routine that makes the
    // passes would end.
    try {
        changed = co_await machine->GotoState(target);
    } catch (...) {
        Log::CurrentException(fmt::format("the change of {} to {}", machine->GetName(), target));
    }
    changingState = false;
    stateTransitionActivated |= changed;
    co_return changed;
}

void UIManager::AnnouncePass() {
    // Raised after any trigger was removed from the queue, also one that no machine took. The flag
    // is cleared before the listeners run.
    if (std::exchange(consumedTriggers, false)) {
        Raise(kUITriggersConsumedEventId);
    }
    if (std::exchange(stateTransitionActivated, false)) {
        for (const UIStack::StackEntry& entry : uiStack->GetStack()) {
            // A machine that ends the pass in the state that its entry records raises nothing,
            // even if it moved in between.
            if (entry.activeStateId != entry.machine->GetActiveStateIdentifier()) {
                Raise(ScriptEventComparatorConstants::kOnEnteredUIStateScriptEvent);
            }
        }
        uiStack->OnStateTransitionActivated();
    }
}

}  // namespace tsr
