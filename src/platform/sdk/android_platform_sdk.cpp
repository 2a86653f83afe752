/*
 * Hands each container the request queue of this back end, steps that queue once per update after
 * the shared work, and ends whatever is queued on destruction.
 */
#include "platform/sdk/android_platform_sdk.h"

#include "platform/settings/platform_settings.h"
#include "platform/storage/android_storage_container.h"

namespace tsr::sdk {

std::shared_ptr<IStorageContainer> AndroidPlatformSDK::CreateContainer(const ContainerID& id) {
    return std::make_shared<AndroidStorageContainer>(requestQueue, id, GetSettings().android);
}

void AndroidPlatformSDK::Update() {
    BasePlatformSDK::Update();
    requestQueue->Update();
}

void AndroidPlatformSDK::OnDestroy() {
    requestQueue->AbortAll();
}

}  // namespace tsr::sdk
