#pragma once

#include <memory>
#include <span>

#include "app/ui/machines/state_machine.h"
#include "engine/base/math.h"

namespace tsr {

// The machines of the UI, from the top layer down. It never changes size.
class UIStack {
public:
    // The builds that a layer is meant for.
    enum class UIStackFilter { Always, DevAndAutomation, DevOnly };

    // One layer.
    struct StackEntry {
        std::unique_ptr<StateMachine> machine;
        StateMachineConfigurationWithUIContainer settings;
        // As of the end of the last pass that changed any machine.
        std::string activeStateId;
        UIStackFilter filter = UIStackFilter::Always;
    };

    UIStack(UIStackFilter filter, std::span<const StateMachineConfigurationWithUIContainer> configurations);

    const std::vector<StackEntry>& GetStack() const { return stack; }
    // Null when there is none.
    StateMachine* FindMachine(std::string_view name) const;
    // Records the state of every machine.
    void OnStateTransitionActivated();

    // These are only kept; nothing in the UI depends on them.
    const StateMachineConfiguration* GetSettings() const { return settings; }
    Vec2 GetFixedAspectRatio() const { return fixedAspectRatio; }
    Vec2 GetMinAspectRatio() const { return minAspectRatio; }
    void SetFixedAspectRatio(float numerator, float denominator) { fixedAspectRatio = {numerator, denominator}; }

private:
    void CreateStack(std::span<const StateMachineConfigurationWithUIContainer> configurations);

    const StateMachineConfiguration* settings = nullptr;
    Vec2 fixedAspectRatio{};
    Vec2 minAspectRatio{};
    UIStackFilter stackFilter;
    std::vector<StackEntry> stack;
};

}  // namespace tsr
