#pragma once

#include "platform/sdk/async_request_scheduler.h"
#include "platform/sdk/base_platform_sdk.h"

namespace tsr::sdk {

// The plain file back end: containers are folders on the device, and there is no user. A desktop runs it as it is.
class AndroidPlatformSDK : public BasePlatformSDK {
public:
    SystemIdentifier SystemId() const override { return SystemIdentifier::Mobile | SystemIdentifier::Android; }
    PlatformIdentifier PlatformId() const override { return PlatformIdentifier::StandaloneAndroid; }

protected:
    PlatformFeature SupportedFeatures() const override { return PlatformFeature::OpenURL; }
    std::shared_ptr<IStorageContainer> CreateContainer(const ContainerID& id) override;

    void Update() override;
    // Every write that was asked for reaches the disk first.
    void OnDestroy() override;

    // Shared with the containers.
    const std::shared_ptr<AsyncRequestScheduler> requestQueue = std::make_shared<AsyncRequestScheduler>();
};

}  // namespace tsr::sdk
