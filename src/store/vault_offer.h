#pragma once

#include <optional>
#include <vector>

#include "content/dynamic_content.h"
#include "core/ids/hstring.h"

namespace tsr {

// A stock of prizes that is drawn until it is empty.
class VaultOffer {
public:
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const;
};

}  // namespace tsr
