#include "platform/games_service/cache_files_requests.h"

#include "engine/base/ordered_map.h"
#include "engine/files/files.h"
#include "platform/games_service/saved_games.h"
#include "platform/local/local_service.h"
#include "platform/platform_uuid_provider.h"

namespace tsr::sdk {
namespace {

// A callback for the service that ends the promise: with the answer, or with the error of this step.
template <class T>
auto Settle(Promise<T> promise, std::string_view step) {
    return [promise, step](SavedGameRequestStatus status, const auto&... answer) {
        if (status == SavedGameRequestStatus::Success) {
            promise.SetResult(answer...);
        } else {
            promise.SetError(std::make_exception_ptr(std::runtime_error(SavedGameError(step, status))));
        }
    };
}

Future<SavedGameMetadata> Open(const std::string& name, std::string_view step) {
    const Promise<SavedGameMetadata> opened;
    SavedGameClient().OpenWithAutomaticConflictResolution(name, StorageConflictResolution::UseLongestPlaytime,
                                                          Settle(opened, step));
    return opened.GetFuture();
}

// The keys, the identity and the services' own state share the data folder, and never leave the device.
bool StaysOnDevice(const Path& file) {
    return file == Folders::PlayerData() / "settings.json" || file == PlatformUUIDProvider::GetUUIDFilePath() ||
           file.parent_path() == LocalService::Folder();
}

}  // namespace

GooglePlayGamesCacheFiles::GooglePlayGamesCacheFiles(const PlatformSettings& settings)
    : folder{FilePathRootExtensions::Path(settings.standalone.storageRoot),
             settings.googlePlayGames.storageNameExtension, settings.googlePlayGames.storageContainerBehaviour},
      storageSnapshotImage(settings.googlePlayGames.storageSnapshotImage) {}

void GooglePlayGamesCacheFiles::OnUpdate() {
    if (copying.IsDone()) {
        copying.Result();
        Success();
    }
}

Routine GooglePlayGamesCacheFilesCloud::Copy() {
    // Without a client the copy fails even when there is nothing to send.
    SavedGameClient();
    const std::shared_ptr<const Bitmap> cover = GetScreenshot(storageSnapshotImage);

    OrderedMap<std::string, Path> files;
    for (const std::string& name : GetFiles(folder.rootPath)) {
        if (const Path file = folder.rootPath / name; !StaysOnDevice(file)) {
            files.Set(file.filename().string(), file);
        }
    }
    for (const auto& [name, file] : files) {
        const Bytes bytes = co_await Files::ReadAsync(file);
        const SavedGameMetadata game = co_await Open(name, "save file");
        const Promise<> committed;
        CommitSavedGame(game, cover, bytes, Settle(committed, "save file"));
        co_await committed.GetFuture();
    }
}

Routine GooglePlayGamesCacheFilesLocal::Copy() {
    const Promise<std::vector<SavedGameMetadata>> fetched;
    SavedGameClient().FetchAllSavedGames(Settle(fetched, "list files"));
    const std::vector<SavedGameMetadata> games = co_await fetched.GetFuture();

    for (const SavedGameMetadata& listed : games) {
        const std::optional<Path> file = folder.GetFilePath(listed.name);
        if (!file || StaysOnDevice(*file)) {
            throw std::runtime_error(fmt::format("The saved game '{}' cannot be stored under that name.", listed.name));
        }
        const SavedGameMetadata game = co_await Open(listed.name, "load file");
        const Promise<Bytes> read;
        SavedGameClient().ReadBinaryData(game, Settle(read, "load file"));
        const Future<Bytes> bytes = read.GetFuture();
        // One that cannot be read stays in the cloud, and does not keep the player from signing out.
        co_await RoutineHandle(bytes);
        if (!bytes.Error()) {
            co_await Files::WriteAsync(*file, std::move(bytes.Result()));
        }
    }
}

}  // namespace tsr::sdk
