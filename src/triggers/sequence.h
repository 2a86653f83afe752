#pragma once

#include <optional>
#include <vector>

#include "content/dynamic_content.h"
#include "core/ids/hstring.h"

namespace tsr {

// One tutorial: its steps, and when it starts.
class Sequence {
public:
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const;
};

}  // namespace tsr
