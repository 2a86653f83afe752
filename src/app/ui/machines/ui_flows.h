#pragma once

#include <string>
#include <vector>

#include "app/ui/machines/state_machine_configuration.h"
#include "engine/reflect/fwd.h"

namespace tsr {

// The state machines and the windows of the whole game, merged from the features' files in `data/flows/`.
// docs/ui.md describes the files.
class UIFlows {
public:
    // Read on first use. A faulty file throws, with its name and line.
    static const UIFlows& Get();

    // Adds what one file says.
    void Merge(const Json& document);

    // One sentence for each state, window or template that is named and missing, and for each machine that
    // conditions alone could send round in a circle.
    std::vector<std::string> Faults() const;

    // The top layer first.
    std::vector<StateMachineConfiguration> machines;
    // The content key of each window's template, by the window's name.
    OrderedMap<std::string, std::string> windows;
    // The windows that are made during loading and then reused.
    std::vector<std::string> preload;
};

}  // namespace tsr
