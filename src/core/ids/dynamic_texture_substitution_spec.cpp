/*
 * Binds the spec's fields to their content keys and checks its image path.
 */
#include "core/ids/dynamic_texture_substitution_spec.h"

#include "engine/content/asset_reference.h"
#include "engine/reflect/describe.h"

namespace tsr {

// Several keys differ from their field names, as Width does for imageWidth; content is matched by
// the key.
TSR_TYPE(DynamicTextureSubstitutionSpec) {
    TSR_FIELD(imagePath).Key("ImagePath");
    TSR_FIELD(imageWidth).Key("Width");
    TSR_FIELD(imageHeight).Key("Height");
    TSR_FIELD(imageOffsetX).Key("XOffset");
    TSR_FIELD(imageOffsetY).Key("YOffset");
    TSR_FIELD(flippedX).Key("FlippedX");
    TSR_FIELD(rotation).Key("Rotation");
    TSR_FIELD(alphaValue).Key("Alpha");
    TSR_FIELD(ignoreEngineCorrectiveScale).Key("IgnoreEngineCorrectiveScale");
}

bool DynamicTextureSubstitutionSpec::IsValid() const {
    // Sizes and alpha play no part: a spec of zero width passes if its path is set.
    return imagePath.Get().IsSet();
}

}  // namespace tsr
