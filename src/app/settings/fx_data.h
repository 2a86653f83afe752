#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"
#include "engine/content/asset_reference.h"

namespace tsr {

// The templates of one screen effect.
class FXMapping : public IDynamicContent {
public:
    std::string_view addressableGroupId() const override { return "FXs"; }
    // The templates load through the effect manager.
    void GetContent(std::vector<AssetDefinition>&, std::optional<HString>) const override {}

    // Prewarms those that have no load yet.
    void Prefetch() const;
    void Unload() const;

    AssetReference effectTemplate;
    SerializableDictionary<std::string, AssetReference> variations;
    float TotalDuration = 0;
    bool DisableHorizontalMirroring = false;
};

// The screen effects, by window and effect id.
class FXData : public IDynamicContent {
public:
    // Only makes the ids readable.
    std::string_view addressableGroupId() const override { return "FXs"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    SerializableDictionary<std::string, SerializableDictionary<std::string, FXMapping>> vfx;
};

}  // namespace tsr
