#pragma once

#include "platform/games_service/games_service_client.h"
#include "platform/sdk/platform_sdk.h"
#include "platform/storage/android_storage_container.h"

namespace tsr::sdk {

// The game's own way to settle a conflict under the manual policy. Without one the service's version is kept.
struct GooglePlayGamesConflictResolution {
    static GooglePlayGamesConflictResolution& Instance();

    ConflictCallback conflictCallbackResolution;
};

// Cloud saved games while its user is signed in and the settings allow them, and local files otherwise. In the cloud
// the container's id plays no part: one file name is one saved game.
class GooglePlayGamesStorageContainer final : public AndroidStorageContainer {
public:
    // One that is made with no user stays local.
    GooglePlayGamesStorageContainer(std::shared_ptr<AsyncRequestScheduler> scheduler, const ContainerID& id,
                                    const GooglePlayGamesPlatformSettings& settings, UserPtr user);

    LoadRequestPtr LoadBytes(const std::string& fileName) override;
    RequestPtr SaveBytes(const std::string& fileName, Bytes bytes) override;
    RequestPtr Delete(const std::string& fileName) override;
    RequestPtrOf<bool> FileExists(const std::string& fileName) override;
    RequestPtrOf<FileNames> ListFiles() override;

private:
    bool ShouldUseCloudSave() const { return user && user->Authenticated() && settings.useCloudSaves; }
    template <class Request, class... Args>
    std::shared_ptr<Request> ScheduleOnSavedGame(const std::string& fileName, Args... args);

    const GooglePlayGamesPlatformSettings settings;
    const UserPtr user;
};

}  // namespace tsr::sdk
