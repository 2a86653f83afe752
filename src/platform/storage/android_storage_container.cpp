/*
 * Turns file operations on a container into requests that one scheduler runs. For reading, writing
 * and deleting, ScheduleOnFile resolves the name to a path through ContainerFolder, builds the
 * request, fails it at once if the name is bad, and queues it either way, so the caller always has
 * a request to watch. Reads and writes start a background task in OnStarted and poll it in
 * OnUpdate, while deleting, testing and listing finish within OnStarted.
 */
#include "platform/storage/android_storage_container.h"

#include "engine/files/files.h"
#include "engine/routines/workers.h"
#include "engine/text/strings.h"

namespace tsr::sdk {
namespace {

// Reads a file in the background.
class DiskLoadStorageRequest final : public LoadRequest {
public:
    explicit DiskLoadStorageRequest(Path filePath) : filePath(std::move(filePath)) {}

private:
    void OnStarted() override { task = Files::ReadAsync(filePath); }
    void OnUpdate() override {
        if (task.IsDone()) {
            Success(std::move(task.Result()));
        }
    }

    Path filePath;
    Future<Bytes> task;
};

// Replaces a file in the background.
class DiskSaveStorageRequest final : public AsyncRequest {
public:
    DiskSaveStorageRequest(Path filePath, Bytes bytes) : filePath(std::move(filePath)), bytes(std::move(bytes)) {}

    // A write is never given up: it is waited for, and reports how it really ended.
    void Abort() override {
        // The wait has to come first: the single step then lets OnUpdate see the finished task and
        // settle the request. Stepping before the wait could find the task still running and leave
        // the request open.
        Workers::Finish();
        StepOnce();
    }

private:
    // The bytes are moved into the task, so the member is empty from here on and the request can
    // write only once.
    void OnStarted() override { task = Files::WriteAsync(filePath, std::move(bytes)); }
    void OnUpdate() override {
        if (task.IsDone()) {
            // There is no value to keep. The call stands before Success so that an error thrown by
            // it keeps the write from being reported as done.
            task.Result();
            Success();
        }
    }

    Path filePath;
    Bytes bytes;
    Future<> task;
};

// Removes a file, which need not exist.
class DiskDeleteStorageRequest final : public AsyncRequest {
public:
    explicit DiskDeleteStorageRequest(Path filePath) : filePath(std::move(filePath)) {}

private:
    void OnStarted() override {
        const auto removed = Files::Remove(filePath);
        removed ? Success() : Fail(removed.Error());
    }

    Path filePath;
};

// Tests for a file.
class DiskCheckIfFileExists final : public AsyncRequestOf<bool> {
public:
    explicit DiskCheckIfFileExists(Path filePath) : filePath(std::move(filePath)) {}

private:
    void OnStarted() override { Success(Files::Exists(filePath)); }

    Path filePath;
};

// Lists a folder.
class DiskListFiles final : public AsyncRequestOf<FileNames> {
public:
    explicit DiskListFiles(Path rootPath) : rootPath(std::move(rootPath)) {}

private:
    void OnStarted() override { Success(GetFiles(rootPath)); }

    Path rootPath;
};

}  // namespace

Path ContainerFolder::GetDirPath() const {
    return behaviour == StandaloneStorageContainerBehaviour::CreateSubdirectory ? rootPath / containerId : rootPath;
}

std::optional<Path> ContainerFolder::GetFilePath(const std::string& fileName) const {
    // The bare name is tested before any prefix is added, because a prefix can hide a bad name.
    // With container "Save", "../x" would become "Save_../x", where "Save_.." is an ordinary
    // folder name and no longer leads upwards.
    const std::optional<Path> plain = PathInside(GetDirPath(), fileName);
    if (plain && behaviour == StandaloneStorageContainerBehaviour::PrefixFilename) {
        // For container "Save", "a.txt" becomes "Save_a.txt" directly under the root.
        return PathInside(rootPath, containerId + "_" + fileName);
    }
    return plain;
}

FileNames GetFiles(const Path& folder) {
    FileNames names;
    // The directory iterator throws on a missing folder, so this test is what makes a container
    // that was never written list as empty.
    if (std::filesystem::exists(folder)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && !Files::IsDraft(entry.path())) {
                // A file at "sub/a.txt" below the folder is listed as "sub/a.txt", without the
                // folder's own path.
                names.push_back(entry.path().lexically_relative(folder).string());
            }
        }
    }
    return names;
}

AndroidStorageContainer::AndroidStorageContainer(std::shared_ptr<AsyncRequestScheduler> scheduler,
                                                 const ContainerID& id, const AndroidPlatformSettings& settings)
    : IStorageContainer(id),
      requestScheduler(std::move(scheduler)),
      folder{FilePathRootExtensions::Path(settings.storageRoot), id.id, settings.storageContainerBehaviour} {}

template <class Request, class... Args>
std::shared_ptr<Request> AndroidStorageContainer::ScheduleOnFile(const std::string& fileName, Args... args) {
    const std::optional<Path> path = folder.GetFilePath(fileName);
    auto request = std::make_shared<Request>(path.value_or(Path()), std::move(args)...);
    // The blank test comes first so that a blank name gets its own message whatever path it
    // resolved to. The empty path given to a request with a bad name is only a filler, as the
    // request has failed before it is queued.
    if (IsBlank(fileName)) {
        request->Fail(kBlankFileName);
    } else if (!path) {
        request->Fail(fmt::format("'{}' is not the name of a file in the container.", fileName));
    }
    return requestScheduler->Schedule(std::move(request));
}

LoadRequestPtr AndroidStorageContainer::LoadBytes(const std::string& fileName) {
    return ScheduleOnFile<DiskLoadStorageRequest>(fileName);
}

RequestPtr AndroidStorageContainer::SaveBytes(const std::string& fileName, Bytes bytes) {
    return ScheduleOnFile<DiskSaveStorageRequest>(fileName, std::move(bytes));
}

RequestPtr AndroidStorageContainer::Delete(const std::string& fileName) {
    return ScheduleOnFile<DiskDeleteStorageRequest>(fileName);
}

// Does not use ScheduleOnFile, since a bad name is answered here with false instead of a failed
// request.
RequestPtrOf<bool> AndroidStorageContainer::FileExists(const std::string& fileName) {
    // No file has an invalid name, and the empty path names none.
    return requestScheduler->Schedule(
        std::make_shared<DiskCheckIfFileExists>(folder.GetFilePath(fileName).value_or(Path())));
}

RequestPtrOf<FileNames> AndroidStorageContainer::ListFiles() {
    return requestScheduler->Schedule(std::make_shared<DiskListFiles>(folder.GetDirPath()));
}

}  // namespace tsr::sdk
