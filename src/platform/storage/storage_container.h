#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/math.h"
#include "engine/time/date_time.h"
#include "platform/sdk/async_request.h"

namespace tsr::engine {
class Sprite;
}

namespace tsr::sdk {

// A request for a whole file.
class LoadRequest : public AsyncRequestOf<Bytes> {
public:
    std::string Text() const { return std::string(AsText(Result())); }
};

using LoadRequestPtr = std::shared_ptr<LoadRequest>;
using FileNames = std::vector<std::string>;

// The caption and picture that some platforms show for a container.
struct StorageContainerMetadata {
    const Sprite* image = nullptr;
    std::string title;
    std::string subtitle;
    std::string detail;
    uint32_t userParam = 0;
    DateTime lastUpdated;
};

// A named set of files: `Platform::SDK()->Storage("TSR")`. Its requests run in the order asked, from the next frame
// on. A name that is blank or leads outside the container gives a request that has already failed.
class IStorageContainer {
public:
    explicit IStorageContainer(ContainerID id) : id(std::move(id)) {}
    virtual ~IStorageContainer() = default;

    const ContainerID& ID() const { return id; }

    virtual LoadRequestPtr LoadBytes(const std::string& fileName) = 0;
    LoadRequestPtr LoadText(const std::string& fileName) { return LoadBytes(fileName); }
    // The file holds all of the old content or all of the new, whatever happens. Quitting finishes a local write.
    virtual RequestPtr SaveBytes(const std::string& fileName, Bytes bytes) = 0;
    RequestPtr SaveText(const std::string& fileName, std::string_view text) {
        return SaveBytes(fileName, ToBytes(text));
    }
    virtual RequestPtr Delete(const std::string& fileName) = 0;
    virtual RequestPtrOf<bool> FileExists(const std::string& fileName) = 0;
    // Files in sub-folders keep their folder part.
    virtual RequestPtrOf<FileNames> ListFiles() = 0;

    // A zero `lastUpdated` means the current time.
    RequestPtr SetMetadata(const Sprite* image, std::string title, std::string subtitle, std::string detail,
                           uint32_t userParam, DateTime lastUpdated);
    virtual RequestPtr SetMetadata(const StorageContainerMetadata& metadata);
    virtual RequestPtrOf<StorageContainerMetadata> GetMetadata();
    virtual Vec2i MetadataScreenshotSize() const { return {0, 0}; }

protected:
    static constexpr const char* kBlankFileName = "filename is a zero-length string or contains only white space.";

private:
    ContainerID id;
};

}  // namespace tsr::sdk
