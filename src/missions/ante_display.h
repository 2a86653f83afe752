#pragma once

#include <vector>

#include "core/collections/serializable_2d_list.h"
#include "core/ids/dynamic_texture_substitution_spec.h"
#include "core/ids/hstring.h"

namespace tsr {

// A text laid over a chapter's ante.
struct AnteTextOverlayConfig {
    HString locToken;
    HString backgroundFrame;
    bool empty = false;
};

// How a chapter's ante is drawn on the map.
struct AnteDisplayConfiguration {
    std::vector<DynamicTextureSubstitutionSpec> backgroundDynamicTextureList;
    Serializable2DList<DynamicTextureSubstitutionSpec> maskedPanelTextureLists;
    std::vector<DynamicTextureSubstitutionSpec> foregroundDynamicTextureList;
    std::vector<AnteTextOverlayConfig> textOverlays;
    HString backgroundFrame;
};

// The outer object of an ante display in the content.
struct AnteDisplayConfigurationRoot {
    AnteDisplayConfiguration DisplayConfig;
};

}  // namespace tsr
