#pragma once

#include <string_view>
#include <type_traits>

#include "engine/content/asset_reference.h"

namespace tsr::engine {
class Image;
}

namespace tsr {

// How managers and screens load what an asset reference names. A failure is put to the player, who may try again.
class AssetReferenceLoader {
public:
    // `onCompleted` gets the asset, inside the call when it is loaded already, or null once the player has given up.
    // The handle is that of the first attempt. The reference need not outlive the call.
    template <class T>
    static AssetHandle<T> Load(const AssetReference& assetReference,
                               std::type_identity_t<Delegate<void(T*)>> onCompleted = {}, bool showErrorPopup = true,
                               int retryAmount = 0) {
        if (T* loaded = assetReference.LoadedAsset().template As<T>()) {
            onCompleted(loaded);
            return AssetHandle<T>(assetReference.Operation());
        }
        const auto deliver = [onCompleted](Instance asset) { onCompleted(asset.As<T>()); };
        return AssetHandle<T>(Attempt(assetReference, {&Start<T>, deliver, showErrorPopup, retryAmount}));
    }

    // Blocks until the asset is there, and logs an error for having been needed. Null when it cannot be had.
    template <class T>
    static T* LoadOnSpot(const AssetReference& assetReference) {
        return Await(assetReference, &Start<T>).template As<T>();
    }

    static bool IsNull(const AssetReference& assetReference) { return !assetReference.IsSet(); }
    static bool IsNull(const AssetReference* assetReference) { return !assetReference || !assetReference->IsSet(); }

    // Streams the sprite into the image. The flag counts only the first time that an image is given a sprite.
    static void SetSprite(Image& image, const AssetReference& spriteRef,
                          bool setTransparentWhileLoadingOnFirstLoad = false);
    // A null image is passed over.
    static void SetSprite(Image* image, const AssetReference& spriteRef,
                          bool setTransparentWhileLoadingOnFirstLoad = false);

    static bool IsCorruptedBundleError(std::string_view error);

private:
    using Starter = ContentHandle (*)(const AssetReference&);

    struct Request {
        Starter start;
        Delegate<void(Instance)> onCompleted;
        bool showErrorPopup;
        int retryAmount;
    };

    template <class T>
    static ContentHandle Start(const AssetReference& reference) {
        return reference.Load<T>();
    }

    // The content loads through an interface of its own, which the loader answers as the program starts.
    static const bool answersTheContent;

    static ContentHandle Attempt(const AssetReference& reference, const Request& request);
    static void OnDataLoaded(const AssetReference& reference, const ContentHandle& operation, const Request& request);
    static Instance Await(const AssetReference& reference, Starter start);
};

}  // namespace tsr
