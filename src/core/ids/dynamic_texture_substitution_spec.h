#pragma once

#include "core/ids/file_path.h"

namespace tsr {

// A picture that content lays over a widget. Read it with DynamicTextureConverter.
struct DynamicTextureSubstitutionSpec {
    // From the units that the older art was drawn in to the UI's.
    static constexpr float kScale = 1.685f;

    // Whether the path has a sprite.
    bool IsValid() const;

    void CopyFrom(const DynamicTextureSubstitutionSpec& other) { *this = other; }
    bool operator==(const DynamicTextureSubstitutionSpec&) const = default;

    FilePath imagePath;
    int imageWidth = 0;
    int imageHeight = 0;
    int imageOffsetX = 0;
    int imageOffsetY = 0;
    bool flippedX = false;
    float rotation = 0;  // In degrees.
    float alphaValue = 1;
    bool ignoreEngineCorrectiveScale = false;  // Sizes and offsets are in the UI's units already.
};

}  // namespace tsr
