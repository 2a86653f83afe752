#pragma once

#include "engine/content/asset_reference.h"

namespace tsr {

// The limits of content delivery.
namespace ContentAssetInfo {

inline constexpr int kDefaultMaxConcurrentWebRequests = 3;

constexpr int GetRuntimeMaxConcurrentRequests() {
    return kDefaultMaxConcurrentWebRequests;
}

}  // namespace ContentAssetInfo

// Whether an asset, with all that it depends on, can be loaded without a download.
namespace ContentCacheChecker {

enum class AssetLocalityState { NotFound, LocalInBuild, RemoteNotCached, RemoteCached };

inline AssetLocalityState GetAssetLocationState(const AssetReference& asset) {
    switch (asset.IsSet() ? Content::Locality(asset.Key()) : ContentLocality::NotFound) {
        case ContentLocality::Shipped: return AssetLocalityState::LocalInBuild;
        case ContentLocality::RemoteNotCached: return AssetLocalityState::RemoteNotCached;
        case ContentLocality::RemoteCached: return AssetLocalityState::RemoteCached;
        case ContentLocality::NotFound: break;
    }
    return AssetLocalityState::NotFound;
}

inline bool IsBundleLocal(const AssetReference& asset) {
    const AssetLocalityState state = GetAssetLocationState(asset);
    return state == AssetLocalityState::LocalInBuild || state == AssetLocalityState::RemoteCached;
}

}  // namespace ContentCacheChecker
}  // namespace tsr
