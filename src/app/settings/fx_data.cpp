/*
 * Prewarms and unloads the templates of screen effects through FXManager, and registers the effect
 * ids as hashed strings.
 */
#include "app/settings/fx_data.h"

#include <optional>
#include <string>
#include <vector>

#include "app/fx/fx_manager.h"
#include "content/dynamic_content.h"
#include "core/ids/hstring.h"
#include "engine/base/checked.h"
#include "engine/content/asset_reference.h"
#include "engine/reflect/describe.h"

namespace tsr {

namespace {

void PrewarmIfUnloaded(const AssetReference& effect) {
    // A reference that is already valid is skipped, so a repeated Prefetch doesn't prewarm it
    // again.
    if (!effect.IsValid()) {
        FXManager::Prewarm(effect);
    }
}

}  // namespace

TSR_TYPE(FXMapping) {
    TSR_FIELD(effectTemplate).Key("template");
    TSR_FIELD(variations);
    TSR_FIELD(TotalDuration);
    TSR_FIELD(DisableHorizontalMirroring);
}

TSR_TYPE(FXData) {
    TSR_FIELD(vfx);
}

void FXMapping::Prefetch() const {
    PrewarmIfUnloaded(effectTemplate);
    for (const AssetReference& variation : variations.Values()) {
        PrewarmIfUnloaded(variation);
    }
}

// Covers the same templates as Prefetch, but without checking their state first.
void FXMapping::Unload() const {
    FXManager::UnloadFX(effectTemplate);
    for (const AssetReference& variation : variations.Values()) {
        FXManager::UnloadFX(variation);
    }
}

void FXData::GetContent(std::vector<AssetDefinition>&, std::optional<HString>) const {
    for (const auto& effects : vfx.Values()) {
        // Only the inner keys, the effect ids, are registered. The result is dropped because the
        // call is made for its side effect, and the asset list stays as it was.
        for (const std::string& id : effects.Keys()) {
            HString::Create(id);
        }
    }
}

}  // namespace tsr
