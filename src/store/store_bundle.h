#pragma once

#include <optional>
#include <vector>

#include "content/dynamic_content.h"
#include "core/ids/hstring.h"

namespace tsr {

// Goods that are sold together.
class StoreBundle {
public:
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const;
};

// How a group of bundles is shown.
class PresentationBucketProperties {};

}  // namespace tsr
