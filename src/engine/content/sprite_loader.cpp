/*
 * Registers one loader for ".svg" and ".png" while the program's static variables are initialised;
 * a sprite that fails to load becomes an exception with the sprite's own error text.
 */
#include <stdexcept>

#include "engine/content/asset_loader.h"
#include "engine/render/sprite.h"

namespace tsr::engine {
namespace {

std::shared_ptr<void> LoadSprite(const AssetFile& file) {
    Result<SpritePtr> sprite = Sprite::Load(file.path);
    if (!sprite) {
        throw std::runtime_error(sprite.Error());
    }
    return *sprite;
}

const bool svgRegistered = RegisterAssetLoader({".svg", "", &typeid(Sprite), LoadSprite});
const bool pngRegistered = RegisterAssetLoader({".png", "", &typeid(Sprite), LoadSprite});

}  // namespace
}  // namespace tsr::engine
