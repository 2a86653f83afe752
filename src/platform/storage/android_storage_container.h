#pragma once

#include <optional>

#include "engine/files/folders.h"
#include "platform/sdk/async_request_scheduler.h"
#include "platform/settings/platform_settings.h"
#include "platform/storage/storage_container.h"

namespace tsr::sdk {

// Where the files of one container lie on the device.
struct ContainerFolder {
    Path rootPath;
    std::string containerId;
    StandaloneStorageContainerBehaviour behaviour;

    // The root itself, unless each container has a folder of its own.
    Path GetDirPath() const;
    // None for a name that is absolute or would lead outside.
    std::optional<Path> GetFilePath(const std::string& fileName) const;
};

// The files at any depth of a folder, relative to it; none when it does not exist.
FileNames GetFiles(const Path& folder);

// A container of files on the device, read and written in the background.
class AndroidStorageContainer : public IStorageContainer {
public:
    AndroidStorageContainer(std::shared_ptr<AsyncRequestScheduler> scheduler, const ContainerID& id,
                            const AndroidPlatformSettings& settings);

    LoadRequestPtr LoadBytes(const std::string& fileName) override;
    RequestPtr SaveBytes(const std::string& fileName, Bytes bytes) override;
    RequestPtr Delete(const std::string& fileName) override;
    RequestPtrOf<bool> FileExists(const std::string& fileName) override;
    RequestPtrOf<FileNames> ListFiles() override;

protected:
    const std::shared_ptr<AsyncRequestScheduler> requestScheduler;

private:
    template <class Request, class... Args>
    std::shared_ptr<Request> ScheduleOnFile(const std::string& fileName, Args... args);

    ContainerFolder folder;
};

}  // namespace tsr::sdk
