#pragma once

#include <optional>
#include <vector>

#include "content/dynamic_content.h"
#include "core/ids/hstring.h"

namespace tsr {

// A bundle that is on offer for a day.
class DailyBundleDefinition {
public:
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const;
};

}  // namespace tsr
