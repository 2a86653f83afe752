/*
 * Ties the ante display structs to their content keys, from the root object down to the text
 * overlays.
 */
#include "missions/ante_display.h"

#include "core/json/texture_converters.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(AnteTextOverlayConfig) {
    TSR_FIELD(locToken).Key("Token");
    TSR_FIELD(backgroundFrame).Key("BackgroundFrame");
    TSR_FIELD(empty).Key("Empty");
}

TSR_TYPE(AnteDisplayConfiguration) {
    // The three image lists share one converter setup, so a new image list here needs the Chapter
    // texture type as well.
    TSR_FIELD(backgroundDynamicTextureList).Key("BackgroundImages").With(DynamicTextureConverter(TextureType::Chapter));
    TSR_FIELD(maskedPanelTextureLists).Key("MaskedImageLists").With(DynamicTextureConverter(TextureType::Chapter));
    TSR_FIELD(foregroundDynamicTextureList).Key("ForegroundImages").With(DynamicTextureConverter(TextureType::Chapter));
    TSR_FIELD(textOverlays).Key("TextOverlays");
    TSR_FIELD(backgroundFrame).Key("BackgroundFrame");
}

TSR_TYPE(AnteDisplayConfigurationRoot) {
    TSR_FIELD(DisplayConfig);
}

}  // namespace tsr
