/*
 * Routes a container's file calls to cloud saved games or to the local files of the base class,
 * choosing anew at each call. A cloud load, save or delete is a scheduled request that shows the
 * selection screen, opens the saved game under the configured conflict policy and does its own
 * work in OnOpened. Existence checks and listings skip the screen and work from the fetched names
 * of all saved games. A request copies the file name, the policy and the conflict callback when it
 * is made, so a later change to these does not reach it.
 */
#include "platform/games_service/google_play_games_storage_container.h"

#include <algorithm>

#include "engine/reflect/enum.h"
#include "engine/text/strings.h"
#include "platform/games_service/saved_games.h"

namespace tsr::sdk {
namespace {

using Status = SavedGameRequestStatus;
using CloudSettings = GooglePlayGamesPlatformSettings;

constexpr int kSavedGamesShown = 5;

// Shows the selection screen and then opens the saved game of its own name, whichever one the player chose.
class GooglePlayGamesStorageRequest : public LoadRequest {
protected:
    // The step is kept as a view and goes into error messages much later, so it has to outlive the
    // request. The subclasses pass string literals.
    GooglePlayGamesStorageRequest(std::string name, const CloudSettings& settings, std::string_view step)
        : storageSnapshotImage(settings.storageSnapshotImage),
          name(std::move(name)),
          step(step),
          conflictResolutionStrategy(settings.storageConflictResolution),
          conflictCallback(GooglePlayGamesConflictResolution::Instance().conflictCallbackResolution) {}

    // Runs only after a successful open. The subclass has to end the request from here, at once or
    // through a later callback, or it stays unfinished.
    virtual void OnOpened(const SavedGameMetadata& game) = 0;

    // The client is fetched at the start rather than in the constructor, and the later steps reuse
    // the pointer. SavedGameClient throws when there is none, before any screen is shown.
    void OnStarted() override {
        client = &SavedGameClient();
        client->ShowSelectSavedGameUI("Select saved game", kSavedGamesShown, /*allowCreate=*/true, /*allowDelete=*/true,
                                      {this, &GooglePlayGamesStorageRequest::OnSelected});
    }

    // Success here carries no bytes, so it suits the save. The load passes only its failures
    // through it.
    void Conclude(Status status) { status == Status::Success ? Success() : Fail(SavedGameError(step, status)); }

    const Sprite* storageSnapshotImage;
    ISavedGameClient* client = nullptr;

private:
    // Closing the screen counts as a failure too: the request then ends with a message that
    // finishes in "UserClosedUI", and nothing is opened.
    void OnSelected(SelectUIStatus status) {
        if (status == SelectUIStatus::SavedGameSelected) {
            OpenSavedGame();
        } else {
            Fail("GooglePlayGames save game selection failed with error - " + EnumName(status));
        }
    }

    void OpenSavedGame() {
        const ISavedGameClient::Opened opened = {this, [this](Status status, const SavedGameMetadata& game) {
                                                     status == Status::Success ? OnOpened(game) : Conclude(status);
                                                 }};
        // Under any policy but UseManual the client settles a conflict by itself, and a registered
        // conflict callback is not used.
        if (conflictResolutionStrategy != StorageConflictResolution::UseManual) {
            client->OpenWithAutomaticConflictResolution(name, conflictResolutionStrategy, opened);
            return;
        }
        const ConflictCallback keepOriginal = {this, &GooglePlayGamesStorageRequest::KeepOriginal};
        // An empty callback would leave a conflict without an answer, so KeepOriginal steps in
        // when the game has registered none.
        client->OpenWithManualConflictResolution(name, conflictCallback ? conflictCallback : keepOriginal, opened);
    }

    // The unmerged version is dropped. The original's playing time is handed on with the new
    // metadata, so that settling a conflict does not change it, while the cover and the
    // description are made afresh.
    void KeepOriginal(ConflictResolver resolve, const SavedGameVersion& original, const SavedGameVersion&) {
        resolve(original,
                CreateSaveGameMetadata(GetScreenshot(storageSnapshotImage), original.metadata.totalTimePlayed));
    }

    std::string name;
    std::string_view step;
    StorageConflictResolution conflictResolutionStrategy;
    ConflictCallback conflictCallback;
};

// Reads a saved game.
class GooglePlayGamesLoadStorageRequest final : public GooglePlayGamesStorageRequest {
public:
    GooglePlayGamesLoadStorageRequest(std::string name, const CloudSettings& settings)
        : GooglePlayGamesStorageRequest(std::move(name), settings, "load file") {}

private:
    void OnOpened(const SavedGameMetadata& game) override {
        client->ReadBinaryData(game, {this, &GooglePlayGamesLoadStorageRequest::OnRead});
    }
    // Only a successful read may end with Success(bytes). Conclude gets the other statuses and
    // turns them into the "load file" error.
    void OnRead(Status status, const Bytes& bytes) { status == Status::Success ? Success(bytes) : Conclude(status); }
};

// Writes a saved game.
class GooglePlayGamesSaveStorageRequest final : public GooglePlayGamesStorageRequest {
public:
    GooglePlayGamesSaveStorageRequest(std::string name, const CloudSettings& settings, Bytes bytes)
        : GooglePlayGamesStorageRequest(std::move(name), settings, "save file"), bytes(std::move(bytes)) {}

private:
    // The base class's OnStarted opens the selection screen, so the picture has to be taken before
    // that call. It then waits in savedImage until the commit.
    void OnStarted() override {
        // Before the selection screen covers the game.
        savedImage = GetScreenshot(storageSnapshotImage);
        GooglePlayGamesStorageRequest::OnStarted();
    }
    void OnOpened(const SavedGameMetadata& game) override {
        CommitSavedGame(game, savedImage, bytes, {this, &GooglePlayGamesSaveStorageRequest::Conclude});
    }

    // Owned by the request, because the commit comes only after the player has chosen and the
    // saved game has been opened.
    Bytes bytes;
    std::shared_ptr<const Bitmap> savedImage;
};

// Removes a saved game.
class GooglePlayGamesDeleteStorageRequest final : public GooglePlayGamesStorageRequest {
public:
    GooglePlayGamesDeleteStorageRequest(std::string name, const CloudSettings& settings)
        : GooglePlayGamesStorageRequest(std::move(name), settings, "delete file") {}

private:
    // Delete takes no callback, so Success means that the deletion was asked for, not that the
    // service confirmed it.
    void OnOpened(const SavedGameMetadata& game) override {
        client->Delete(game);
        Success();
    }
};

// Works its result out from the names of all saved games. A failed fetch fails it: "there is no save" would start a
// new game over the player's own.
template <class T>
class FetchNamesRequest : public AsyncRequestOf<T> {
    // Called only when the fetch succeeded, so an empty list really means that there are no saved
    // games.
    virtual T ResultFrom(FileNames names) const = 0;

    void OnStarted() override { SavedGameClient().FetchAllSavedGames({this, &FetchNamesRequest::OnFetched}); }

    void OnFetched(Status status, const std::vector<SavedGameMetadata>& games) {
        FileNames names;
        std::ranges::transform(games, std::back_inserter(names), &SavedGameMetadata::name);
        // The names are collected whatever the status is, but a failed fetch discards them. The
        // "this->" is needed because the base class depends on T, and its members would not be
        // found without it.
        status == Status::Success ? this->Success(ResultFrom(std::move(names)))
                                  : this->Fail(SavedGameError("list files", status));
    }
};

// Whether a saved game has exactly this name.
class GooglePlayGamesCheckIfFileExists final : public FetchNamesRequest<bool> {
public:
    explicit GooglePlayGamesCheckIfFileExists(std::string name) : name(std::move(name)) {}

private:
    // The comparison is exact and respects case: "Slot1" does not match "slot1". Several games of
    // one name still give true.
    bool ResultFrom(FileNames names) const override { return std::ranges::count(names, name) > 0; }

    std::string name;
};

// The saved games of every container.
class GooglePlayGamesListFiles final : public FetchNamesRequest<FileNames> {
    FileNames ResultFrom(FileNames names) const override { return names; }
};

}  // namespace

// One instance serves the whole process. The game has to set its callback before a request is
// made, since the request's constructor copies it.
GooglePlayGamesConflictResolution& GooglePlayGamesConflictResolution::Instance() {
    static GooglePlayGamesConflictResolution instance;
    return instance;
}

// The user is shared, not copied, so a sign-out that clears the record sends the container's next
// call to the local files.
GooglePlayGamesStorageContainer::GooglePlayGamesStorageContainer(std::shared_ptr<AsyncRequestScheduler> scheduler,
                                                                 const ContainerID& id, const CloudSettings& settings,
                                                                 UserPtr user)
    : AndroidStorageContainer(std::move(scheduler), id, settings), settings(settings), user(std::move(user)) {}

template <class Request, class... Args>
std::shared_ptr<Request> GooglePlayGamesStorageContainer::ScheduleOnSavedGame(const std::string& fileName,
                                                                              Args... args) {
    auto request = std::make_shared<Request>(fileName, settings, std::move(args)...);
    // A blank name fails the request before it is scheduled, and the caller still gets a request
    // that carries the error instead of an exception.
    if (IsBlank(fileName)) {
        request->Fail(kBlankFileName);
    }
    return requestScheduler->Schedule(std::move(request));
}

LoadRequestPtr GooglePlayGamesStorageContainer::LoadBytes(const std::string& fileName) {
    return ShouldUseCloudSave() ? ScheduleOnSavedGame<GooglePlayGamesLoadStorageRequest>(fileName)
                                : AndroidStorageContainer::LoadBytes(fileName);
}

RequestPtr GooglePlayGamesStorageContainer::SaveBytes(const std::string& fileName, Bytes bytes) {
    // Only the chosen branch of the conditional is evaluated, so the bytes are moved once although
    // both branches name them.
    return ShouldUseCloudSave() ? ScheduleOnSavedGame<GooglePlayGamesSaveStorageRequest>(fileName, std::move(bytes))
                                : AndroidStorageContainer::SaveBytes(fileName, std::move(bytes));
}

RequestPtr GooglePlayGamesStorageContainer::Delete(const std::string& fileName) {
    return ShouldUseCloudSave() ? ScheduleOnSavedGame<GooglePlayGamesDeleteStorageRequest>(fileName)
                                : AndroidStorageContainer::Delete(fileName);
}

RequestPtrOf<bool> GooglePlayGamesStorageContainer::FileExists(const std::string& fileName) {
    // This bypasses ScheduleOnSavedGame, so a blank name is not refused here but simply looked for
    // among the names.
    return ShouldUseCloudSave()
               ? requestScheduler->Schedule(std::make_shared<GooglePlayGamesCheckIfFileExists>(fileName))
               : AndroidStorageContainer::FileExists(fileName);
}

RequestPtrOf<FileNames> GooglePlayGamesStorageContainer::ListFiles() {
    return ShouldUseCloudSave() ? requestScheduler->Schedule(std::make_shared<GooglePlayGamesListFiles>())
                                : AndroidStorageContainer::ListFiles();
}

}  // namespace tsr::sdk
