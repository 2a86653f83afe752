#pragma once

#include <optional>
#include <vector>

#include "content/dynamic_content.h"
#include "core/ids/hstring.h"

namespace tsr {

// One step of a tutorial.
class Step {
public:
    bool IsBlockingInput() const;
};

// One tutorial: its steps, and when it starts.
class Sequence {
public:
    // Null before the first step and after the last.
    Step* GetCurrentStep() const;
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const;
};

}  // namespace tsr
