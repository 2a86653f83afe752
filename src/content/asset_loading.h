#pragma once

#include <type_traits>

#include "engine/content/asset_reference.h"

// How the content loads what an asset reference names, with the attempts and the messages to the player of the asset
// loader above it. The content owns this, so that it includes nothing of the assets' floor; the asset loader answers
// it, and sets itself up as the answer as the program starts. A load with nobody to answer it is a fault, and throws.
namespace tsr::asset_loading {

using Starter = ContentHandle (*)(const AssetReference& reference);

// Starts the load with `start`, and gives what it loaded to `onCompleted`, or null once the player has given up.
void LoadThrough(const AssetReference& reference, Starter start, Delegate<void(Instance)> onCompleted);

// `onCompleted` gets the asset, inside the call when it is loaded already, or null once the player has given up.
template <class T>
void Load(const AssetReference& reference, std::type_identity_t<Delegate<void(T*)>> onCompleted) {
    if (T* loaded = reference.LoadedAsset().template As<T>()) {
        onCompleted(loaded);
        return;
    }
    LoadThrough(
        reference, [](const AssetReference& asset) -> ContentHandle { return asset.template Load<T>(); },
        [onCompleted](Instance asset) { onCompleted(asset.template As<T>()); });
}

void SetAnswer(void (*load)(const AssetReference& reference, Starter start, Delegate<void(Instance)> onCompleted));

}  // namespace tsr::asset_loading
