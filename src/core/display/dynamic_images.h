#pragma once

#include <string>

#include "core/ids/dynamic_texture_substitution_spec.h"
#include "engine/scene/fwd.h"

namespace tsr::engine {
class AssetReference;
class Image;
}  // namespace tsr::engine

// Puts pictures that content names on screen. Each answers null, with no image made, for a reference that is not set.
namespace tsr::UIUtilities {

// A negative size mirrors the image.
Image* SetDynamicImage(const AssetReference& sprite, int iWidth, int iHeight, int iOffsetX, int iOffsetY,
                       std::string sBitmapName, Transform& mcImageParent);
Image* SetDynamicImage(const DynamicTextureSubstitutionSpec& spec, std::string sBitmapName, Transform& mcImageParent);

// Destroys the parent's children. The new image has the size of the first image among them, and that one's position
// in the world as its offset.
Image* ReplacePlaceholderWithDynamicImage(const AssetReference& sprite, Transform& mcImageParent,
                                          std::string sBitmapName);

}  // namespace tsr::UIUtilities
