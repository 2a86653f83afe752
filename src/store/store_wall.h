#pragma once

#include <optional>
#include <vector>

#include "content/dynamic_content.h"
#include "core/ids/hstring.h"

namespace tsr {

// One page of a storefront.
class StoreWall {
public:
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const;
};

}  // namespace tsr
