#pragma once

#include "core/ids/file_path.h"

namespace tsr::engine {
class Image;
class Transform;
}  // namespace tsr::engine

namespace tsr {

// A picture that content lays over a widget. Read it with DynamicTextureConverter.
struct DynamicTextureSubstitutionSpec {
    // From the units that the older art was drawn in to the UI's.
    static constexpr float kScale = 1.685f;

    // Whether the path has a sprite.
    bool IsValid() const;

    // A new image under `parent`. The offsets lead right and down from the parent's centre to the picture's top left
    // corner, or to its centre. An alpha of 0 counts as 1, and one with no sprite gives a transparent image.
    Image& SpawnImage(Transform& parent, float customScale = 1) const;
    Image& SpawnImageCenter(Transform& parent, float customScale = 1) const;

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
