/*
 * Provides the fallback back end with containers that refuse everything, so code that uses storage
 * gets failed requests and needs no special case.
 */
#include "platform/sdk/noop_platform_sdk.h"

#include "platform/sdk/platform.h"
#include "platform/storage/storage_container.h"

namespace tsr::sdk {
namespace {

// A container whose every operation has failed when it is returned.
class NoopStorageContainer final : public IStorageContainer {
public:
    using IStorageContainer::IStorageContainer;

    LoadRequestPtr LoadBytes(const std::string&) override { return Refuse<LoadRequest>(); }
    // The bytes are dropped and nothing is written; the caller learns of it only from the failed
    // request.
    RequestPtr SaveBytes(const std::string&, Bytes) override { return Refuse<AsyncRequest>(); }
    RequestPtr Delete(const std::string&) override { return Refuse<AsyncRequest>(); }
    RequestPtrOf<bool> FileExists(const std::string&) override { return Refuse<AsyncRequestOf<bool>>(); }
    RequestPtrOf<FileNames> ListFiles() override { return Refuse<AsyncRequestOf<FileNames>>(); }

private:
    // The request type is a parameter because each operation has its own result type, while the
    // failure is the same.
    template <class Request>
    static std::shared_ptr<Request> Refuse() {
        return std::make_shared<NoopAsyncRequest<Request>>("Noop storage is not available");
    }
};

}  // namespace

void NoopPlatformSDK::RegisterSelf() {
    // Registers as the fallback only, so Platform::Init picks it just when no other back end was
    // registered.
    Platform::RegisterFallbackPlatformSDK(BackEndKind::Of<NoopPlatformSDK>());
}

std::shared_ptr<IStorageContainer> NoopPlatformSDK::CreateContainer(const ContainerID& id) {
    return std::make_shared<NoopStorageContainer>(id);
}

}  // namespace tsr::sdk
