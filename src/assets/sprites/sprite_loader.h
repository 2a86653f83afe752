#pragma once

#include <memory>

#include "core/components/ossa_behaviour.h"
#include "engine/reflect/fwd.h"
#include "engine/render/sprite.h"

namespace tsr::engine {
class Image;
}

namespace tsr {

struct QueuedAssetRef;

// Streams a sprite to whatever shows it on the same object, and holds it until another has taken its place.
class SpriteLoader : public OssaBehaviour {
public:
    // On an inactive object the load waits until it is enabled.
    void SetSpriteReference(const AssetReference& sprite, bool immediate = false);
    // The one that the template names.
    const AssetReference& SpriteRef() const { return spriteRef; }
    void SetSpriteRef(const AssetReference& sprite) { spriteRef = sprite; }

    virtual void Load(bool immediate);
    bool IsDestroyed() const { return isDestroyed; }

    // Shows nothing, in place of the previous sprite, while the next one loads.
    bool setTransaprentWhileLoading = false;

protected:
    virtual void AssignSprite(SpritePtr sprite) = 0;

    void OnEnable() override { Load(false); }
    void OnDestroy() override;

private:
    TSR_REFLECTED(SpriteLoader);

    const std::shared_ptr<QueuedAssetRef>& Current();
    bool UpdateCurrentSprite(const AssetReference& sprite);
    void OnSpriteLoaded(const ContentHandle& operation);
    void OfferRetry(const ContentHandle& failed);

    AssetReference spriteRef;
    std::shared_ptr<QueuedAssetRef> current;
    int currentRetryCount = 0;
    bool isShowingRetryPopup = false;
    bool isDestroyed = false;
};

// Puts the sprite into an image, in the frame's late update.
class ImageSpriteLoader : public SpriteLoader {
    TSR_REFLECTED(ImageSpriteLoader);

    void AssignSprite(SpritePtr sprite) override;
    void OnDestroy() override;
    void ShowCurrentSprite();

    Ref<Image> image;
    SpritePtr currentSprite;
};

}  // namespace tsr
