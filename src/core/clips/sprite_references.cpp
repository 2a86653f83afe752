/*
 * Puts sprites on images through one loader shared by the whole process.
 */
#include "core/clips/sprite_references.h"

#include "engine/content/asset_reference.h"
#include "engine/ui/graphics/image.h"

namespace tsr::SpriteReferences {
namespace {

Delegate<void(Image&, const AssetReference&)>& Loader() {
    // Built at the first call, so `SetLoader` can run even during the start-up of other statics.
    static Delegate<void(Image&, const AssetReference&)> loader;
    return loader;
}

}  // namespace

void Show(Image& image, const AssetReference& sprite) {
    if (Loader()) {
        Loader()(image, sprite);
    } else {
        // Shares ownership of the sprite with its holder.
        image.SetSprite(sprite.IsSet() ? Content::Get<Sprite>(sprite.Key()).shared_from_this() : nullptr);
    }
}

void SetLoader(Delegate<void(Image&, const AssetReference&)> loader) {
    Loader() = std::move(loader);
}

}  // namespace tsr::SpriteReferences
