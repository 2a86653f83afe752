#pragma once

#include <memory>
#include <vector>

#include "core/values/window_mode.h"
#include "engine/content/asset_reference.h"
#include "engine/scene/component.h"

namespace tsr::engine {
class Image;
class Sprite;
struct Material;
}  // namespace tsr::engine

namespace tsr {

// Swaps an image between listed sprites and materials, or between one sprite for each orientation.
class SpriteSwapperEvent : public Component {
public:
    Ref<Image> image;
    std::vector<AssetReferenceOf<Sprite>> sprites;
    std::vector<std::shared_ptr<Material>> materials;
    AssetReferenceOf<Sprite> landscape;
    AssetReferenceOf<Sprite> portrait;

    // With the material that the image started with.
    void SwapToSprite(int index);
    // With the material at the same index, if there is one.
    void SwapToSpriteWithMaterial(int index);
    void SetSpriteReference(WindowMode mode);
    bool CanCheckOrientationChanges() const { return landscape.IsSet() || portrait.IsSet(); }

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<Material> defaultMaterial;
};

}  // namespace tsr
