#pragma once

#include "engine/routines/future.h"
#include "platform/games_service/games_service_client.h"
#include "platform/storage/android_storage_container.h"

namespace tsr::sdk {

// A copy between the device and the cloud, written as a routine. It fails at the first file that cannot be copied.
class GooglePlayGamesCacheFiles : public AsyncRequest {
public:
    explicit GooglePlayGamesCacheFiles(const PlatformSettings& settings);

protected:
    virtual Routine Copy() = 0;

    const ContainerFolder folder;
    const Sprite* const storageSnapshotImage;

private:
    void OnStarted() override { copying = StartTask(Copy()); }
    void OnUpdate() override;
    void OnCompleted() override { copying.Stop(); }

    Future<> copying;
};

// After a sign-in: every file under the storage root becomes the saved game of its bare name.
class GooglePlayGamesCacheFilesCloud final : public GooglePlayGamesCacheFiles {
public:
    using GooglePlayGamesCacheFiles::GooglePlayGamesCacheFiles;

private:
    Routine Copy() override;
};

// Before a sign-out: every saved game becomes a file.
class GooglePlayGamesCacheFilesLocal final : public GooglePlayGamesCacheFiles {
public:
    using GooglePlayGamesCacheFiles::GooglePlayGamesCacheFiles;

private:
    Routine Copy() override;
};

}  // namespace tsr::sdk
