/*
 * Keeps a table of sprites by name and pushes each new sprite into the images that show that name,
 * so an image may ask before its sprite is known. Update stores the sprite and refreshes both the
 * registered image and the waiting ones; WaitFor lists an image under one name and gives it
 * whatever Get has meanwhile. Tick regularly drops destroyed images from the waiting lists.
 */
#include "app/ui/texture_replacements.h"

#include "assets/asset_reference_loader.h"
#include "assets/sprites/sprite_loader_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"

namespace tsr {
namespace {

constexpr float kPurgeInterval = 1.0f / 15;

}  // namespace

void TextureReplacements::LoadPlaceholder() {
    placeholderTransparentSpriteRef.Load();
}

void TextureReplacements::Tick(float seconds) {
    timeSinceLastUpdate += seconds;
    if (timeSinceLastUpdate >= kPurgeInterval) {
        timeSinceLastUpdate = 0;
        StopWaiting(nullptr);
    }
}

void TextureReplacements::Update(std::string_view name, const SpriteReference& sprite) {
    textureReplacements.Set(name, sprite);
    if (Image* image = textureReplacementCallback.GetOr(name)) {
        AssetReferenceLoader::SetSprite(image, sprite);
    }
    for (const Ref<Image>& image : imagesWaitingForTexture.GetOr(name)) {
        if (image) {
            AssetReferenceLoader::SetSprite(image, sprite);
            image->Object().SetActive(sprite.IsSet());
        }
    }
}

SpriteReference TextureReplacements::Get(std::string_view name) {
    // The first request plants the placeholder but returns an unset reference; a sprite that
    // Update stored beforehand is returned at once.
    const bool isNew = textureReplacements.Add(name, placeholderTransparentSpriteRef);
    return isNew ? SpriteReference() : textureReplacements.At(name);
}

void TextureReplacements::Register(std::string_view name, Image* image) {
    textureReplacementCallback.Set(name, image);
}

void TextureReplacements::WaitFor(std::string_view name, Image& image) {
    if (name.empty()) {
        image.SetSprite(SpriteLoaderManager::GetPlaceholderSprite());
        return;
    }
    StopWaiting(&image);
    imagesWaitingForTexture[name].emplace_back(&image);
    AssetReferenceLoader::SetSprite(&image, Get(name));
}

void TextureReplacements::StopWaiting(const Image* image) {
    for (auto& [name, images] : imagesWaitingForTexture) {
        // With null, as from Tick, only references to destroyed images match.
        std::erase_if(images, [image](const Ref<Image>& waiting) { return !waiting || waiting == image; });
    }
}

}  // namespace tsr
