/*
 * Builds one state machine for each accepted configuration, in the order given, and finds machines
 * by name. Each machine sits behind a unique pointer, so its address holds while the vector grows.
 * The recorded state identifiers are copies, which stay as they are until
 * `OnStateTransitionActivated` runs again.
 */
#include "app/ui/machines/ui_stack.h"

namespace tsr {

UIStack::UIStack(UIStackFilter filter, std::span<const StateMachineConfigurationWithUIContainer> configurations)
    : stackFilter(filter) {
    CreateStack(configurations);
}

void UIStack::CreateStack(std::span<const StateMachineConfigurationWithUIContainer> configurations) {
    for (const StateMachineConfigurationWithUIContainer& configuration : configurations) {
        StackEntry entry;
        entry.settings = configuration;
        if (entry.filter <= stackFilter) {
            entry.machine = std::make_unique<StateMachine>(Deref(configuration.config).name);
            // Copies the raw pointer to the description, which must therefore outlive the machine.
            entry.machine->SetStateMachineConfiguration(configuration);
            stack.push_back(std::move(entry));
        }
    }
}

StateMachine* UIStack::FindMachine(std::string_view name) const {
    for (const StackEntry& entry : stack) {
        if (entry.machine->GetName() == name) {
            return entry.machine.get();
        }
    }
    return nullptr;
}

void UIStack::OnStateTransitionActivated() {
    for (StackEntry& entry : stack) {
        entry.activeStateId = entry.machine->GetActiveStateIdentifier();
    }
}

}  // namespace tsr
