/*
 * Supplies the metadata calls for containers that do not override them: the longer SetMetadata
 * packs its arguments for the virtual one.
 */
#include "platform/storage/storage_container.h"

#include "engine/scene/clock.h"

namespace tsr::sdk {

RequestPtr IStorageContainer::SetMetadata(const Sprite* image, std::string title, std::string subtitle,
                                          std::string detail, uint32_t userParam, DateTime lastUpdated) {
    // The clock is read during this call, not when the request runs.
    return SetMetadata({image, std::move(title), std::move(subtitle), std::move(detail), userParam,
                        lastUpdated == DateTime() ? Clock::LocalNow() : lastUpdated});
}

// Ignores the metadata, but still returns a request, so callers need no null check.
RequestPtr IStorageContainer::SetMetadata(const StorageContainerMetadata&) {
    return std::make_shared<NoopAsyncRequest<>>(PlatformFeature::StorageMetadata);
}

RequestPtrOf<StorageContainerMetadata> IStorageContainer::GetMetadata() {
    return std::make_shared<NoopAsyncRequest<AsyncRequestOf<StorageContainerMetadata>>>(
        PlatformFeature::StorageMetadata);
}

}  // namespace tsr::sdk
