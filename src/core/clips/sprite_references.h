#pragma once

#include "engine/base/delegate.h"

namespace tsr::engine {
class AssetReference;
class Image;
}  // namespace tsr::engine

// How core components put a sprite that is named in content on an image.
namespace tsr::SpriteReferences {

// An unset reference leaves the image without a sprite.
void Show(Image& image, const AssetReference& sprite);

// For the layer that streams sprites. Without a loader, `Show` reads the sprite at once.
void SetLoader(Delegate<void(Image&, const AssetReference&)> loader);

}  // namespace tsr::SpriteReferences
