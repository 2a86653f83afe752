/*
 * Keeps one request per loader, which names the sprite wanted now and the one it replaces, and
 * passes it to `SpriteLoaderManager`. When the load ends, the result is shown and the hold on the
 * replaced sprite is dropped; a failure asks the player whether to retry. Loads may end late, so
 * each completion is matched against the request's present handle before it counts.
 */
#include "assets/sprites/sprite_loader.h"

#include "assets/download_failure.h"
#include "assets/sprites/sprite_download_queue.h"
#include "core/routines/run_delayed.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"

namespace tsr {

TSR_TYPE(SpriteLoader, OssaBehaviour) {
    TSR_FIELD(spriteRef);
    TSR_FIELD(setTransaprentWhileLoading);
}

TSR_TYPE(ImageSpriteLoader, SpriteLoader) {
    TSR_FIELD(image).Optional();
}

// Made on first use from the template's sprite, so a later `SetSpriteRef` does not change a
// request that already exists.
const std::shared_ptr<QueuedAssetRef>& SpriteLoader::Current() {
    if (!current) {
        current = std::make_shared<QueuedAssetRef>();
        current->sprite = spriteRef;
    }
    return current;
}

void SpriteLoader::SetSpriteReference(const AssetReference& sprite, bool immediate) {
    if (UpdateCurrentSprite(sprite) && Object().ActiveInHierarchy()) {
        Load(immediate);
    }
}

bool SpriteLoader::UpdateCurrentSprite(const AssetReference& sprite) {
    QueuedAssetRef& request = *Current();
    if (sprite == request.sprite) {
        return false;
    }
    if (!request.sprite.IsSet() || setTransaprentWhileLoading) {
        AssignSprite(SpriteLoaderManager::GetPlaceholderSprite());
    }
    SpriteLoaderManager::Unload(request.spriteToUnload, this);
    // With A wanted, setting B puts A here. Setting C then drops the hold on A and puts B here.
    request.spriteToUnload = std::exchange(request.sprite, sprite);
    // With the old handle gone, a late completion of the previous load no longer matches in
    // `OnSpriteLoaded`.
    request.spriteRefHandler = {};
    return true;
}

void SpriteLoader::Load(bool immediate) {
    SpriteLoaderManager::QueueLoad(Current(), {this, &SpriteLoader::OnSpriteLoaded}, this, immediate);
}

void SpriteLoader::OnSpriteLoaded(const ContentHandle& operation) {
    // `isDestroyed` has to be tested first, because `OnDestroy` leaves `current` null.
    if (isDestroyed || operation != current->spriteRefHandler) {
        return;
    }
    if (!operation.Succeeded()) {
        OfferRetry(operation);
        return;
    }
    currentRetryCount = 0;
    AssignSprite(AssetHandle<Sprite>(operation).Result()->shared_from_this());
    if (current->spriteToUnload != current->sprite) {
        SpriteLoaderManager::Unload(current->spriteToUnload, this);
    }
}

void SpriteLoader::OfferRetry(const ContentHandle& failed) {
    // Further failures are dropped while one question is open.
    if (std::exchange(isShowingRetryPopup, true)) {
        return;
    }
    const auto onAnswer = [this](PopupResult answer) {
        isShowingRetryPopup = false;
        if (answer == PopupResult::Submit && !isDestroyed) {
            ++currentRetryCount;
            Load(false);
        }
    };
    DownloadFailure::Ask({this, onAnswer},
                         {.errorCode = DownloadFailure::ErrorCode(failed), .retryAmount = currentRetryCount});
}

void SpriteLoader::OnDestroy() {
    isDestroyed = true;
    OssaBehaviour::OnDestroy();
    // Letting the request go also makes the queue's weak references to it expire.
    if (const auto request = std::exchange(current, nullptr)) {
        SpriteLoaderManager::Unload(*request);
    }
}

void ImageSpriteLoader::AssignSprite(SpritePtr sprite) {
    // The late update reads this field, so of several sprites assigned in one frame the last is
    // shown.
    currentSprite = std::move(sprite);
    RunDelayed::OnLateUpdate({this, &ImageSpriteLoader::ShowCurrentSprite});
}

void ImageSpriteLoader::ShowCurrentSprite() {
    if (!image) {
        image = GetComponent<Image>();
    }
    if (image) {
        image->SetSprite(currentSprite);
    }
}

void ImageSpriteLoader::OnDestroy() {
    SpriteLoader::OnDestroy();
    currentSprite = nullptr;
    if (image) {
        image->SetSprite(nullptr);
    }
}

}  // namespace tsr
