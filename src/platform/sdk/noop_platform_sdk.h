#pragma once

#include "platform/sdk/base_platform_sdk.h"

namespace tsr::sdk {

// The back end of last resort. It supports nothing, not even storage.
class NoopPlatformSDK final : public BasePlatformSDK {
public:
    static void RegisterSelf();

    SystemIdentifier SystemId() const override { return SystemIdentifier::Unknown; }
    PlatformIdentifier PlatformId() const override { return PlatformIdentifier::None; }

private:
    PlatformFeature SupportedFeatures() const override { return PlatformFeature::None; }
    std::shared_ptr<IStorageContainer> CreateContainer(const ContainerID& id) override;
};

}  // namespace tsr::sdk
