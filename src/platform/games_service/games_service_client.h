#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/delegate.h"
#include "engine/time/date_time.h"
#include "platform/settings/platform_settings.h"

namespace tsr::engine {
struct Bitmap;
}

// What the game asks of the device's games service. Every answer comes in a later frame, on the main thread.
namespace tsr::sdk {

enum class SignInInteractivity { NoPrompt, CanPromptAlways };
enum class SignInStatus { Success, UiSignInRequired, NetworkError, Canceled, InternalError };
enum class SavedGameRequestStatus { Success, TimeoutError, InternalError, AuthenticationError, BadInputError };
enum class SelectUIStatus { SavedGameSelected, UserClosedUI, InternalError };

// The player of this device.
struct GamesServicePlayer {
    bool authenticated = false;
    std::string id;
    std::string userName;
};

// How far the player is with one achievement, from 0 to 100.
struct GooglePlayGamesAchievement {
    std::string id;
    double percentCompleted = 0;
};

// One entry of a leaderboard.
struct GamesServiceScore {
    int64_t value = 0;
    DateTime date;
    std::string playerId;
    int rank = 0;
};

// What the service knows about a saved game.
struct SavedGameMetadata {
    std::string name;
    TimeSpan totalTimePlayed;
    DateTime lastModified;  // UTC
};

// What is stored beside a saved game's bytes.
struct SavedGameMetadataUpdate {
    TimeSpan playedTime;
    std::string description;
    std::shared_ptr<const Bitmap> cover;
};

// One side of a conflict.
struct SavedGameVersion {
    SavedGameMetadata metadata;
    Bytes bytes;
};

// Tells the service which version to keep, which lets the open go on.
using ConflictResolver = Delegate<void(const SavedGameVersion& kept, const SavedGameMetadataUpdate&)>;
using ConflictCallback =
    Delegate<void(ConflictResolver, const SavedGameVersion& original, const SavedGameVersion& unmerged)>;

// The signed-in player's cloud saved games.
class ISavedGameClient {
public:
    using Opened = Delegate<void(SavedGameRequestStatus, const SavedGameMetadata&)>;

    virtual void ShowSelectSavedGameUI(const std::string& title, int maxShown, bool allowCreate, bool allowDelete,
                                       Delegate<void(SelectUIStatus)> done) = 0;
    // Opening a name that is new makes an empty saved game, which exists once it is committed.
    virtual void OpenWithAutomaticConflictResolution(const std::string& name, StorageConflictResolution policy,
                                                     Opened done) = 0;
    virtual void OpenWithManualConflictResolution(const std::string& name, ConflictCallback onConflict,
                                                  Opened done) = 0;
    virtual void ReadBinaryData(const SavedGameMetadata& game,
                                Delegate<void(SavedGameRequestStatus, const Bytes&)> done) = 0;
    virtual void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update, const Bytes& bytes,
                              Delegate<void(SavedGameRequestStatus)> done) = 0;
    virtual void Delete(const SavedGameMetadata& game) = 0;
    virtual void FetchAllSavedGames(
        Delegate<void(SavedGameRequestStatus, const std::vector<SavedGameMetadata>&)> done) = 0;

protected:
    ~ISavedGameClient() = default;
};

// Sign-in, achievements and leaderboards.
class IGamesServiceClient {
public:
    static IGamesServiceClient& Get();

    virtual void Activate(bool requestIdToken) = 0;
    virtual void Authenticate(SignInInteractivity interactivity, Delegate<void(SignInStatus)> done) = 0;
    virtual void SignOut() = 0;
    virtual GamesServicePlayer LocalUser() const = 0;
    // Proves to the game server who the player is; empty when nobody is signed in.
    virtual std::string IdToken() const = 0;

    virtual void LoadAchievements(Delegate<void(const std::vector<GooglePlayGamesAchievement>&)> done) = 0;
    virtual void ReportProgress(const std::string& id, double percent, Delegate<void(bool)> done) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void LoadScores(const std::string& leaderboardId,
                            Delegate<void(bool, const std::vector<GamesServiceScore>&)> done) = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboardId, Delegate<void(bool)> done) = 0;

    // Null when the service cannot offer one.
    virtual ISavedGameClient* SavedGames() = 0;

protected:
    ~IGamesServiceClient() = default;
};

}  // namespace tsr::sdk
