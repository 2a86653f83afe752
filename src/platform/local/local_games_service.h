#pragma once

#include <map>

#include "engine/json/json.h"
#include "platform/games_service/games_service_client.h"

namespace tsr::sdk {

// A games service with one player, whose achievements, scores and saved games are kept in the data folder. It shows no
// screens: the public fields say what the player and the network do.
class LocalGamesService final : public IGamesServiceClient, public ISavedGameClient {
public:
    static LocalGamesService& Get();

    // How a sign-in that may prompt ends. A silent one works only after such a sign-in, until a sign-out.
    SignInStatus promptOutcome = SignInStatus::Success;
    SelectUIStatus selectionOutcome = SelectUIStatus::SavedGameSelected;
    bool offersSavedGames = true;
    // Calls of this name, such as "CommitUpdate", fail; or are never answered.
    std::string failingCall;
    std::string unansweredCall;
    // By name: versions written on another device, which the next open has to resolve.
    std::map<std::string, SavedGameVersion> conflicts;

    int promptsShown = 0;
    int achievementScreensShown = 0;
    int selectionScreensShown = 0;

    // Makes this the device of another player, or of the same player as elsewhere.
    void SetPlayerId(const std::string& id);

    void Activate(bool requestIdToken) override { givesIdToken = requestIdToken; }
    void Authenticate(SignInInteractivity interactivity, Delegate<void(SignInStatus)> done) override;
    void SignOut() override;
    GamesServicePlayer LocalUser() const override;
    std::string IdToken() const override;

    void LoadAchievements(Delegate<void(const std::vector<GooglePlayGamesAchievement>&)> done) override;
    void ReportProgress(const std::string& id, double percent, Delegate<void(bool)> done) override;
    void ShowAchievementsUI() override { ++achievementScreensShown; }
    void LoadScores(const std::string& leaderboardId,
                    Delegate<void(bool, const std::vector<GamesServiceScore>&)> done) override;
    void ReportScore(int64_t score, const std::string& leaderboardId, Delegate<void(bool)> done) override;
    ISavedGameClient* SavedGames() override { return offersSavedGames ? this : nullptr; }

    void ShowSelectSavedGameUI(const std::string& title, int maxShown, bool allowCreate, bool allowDelete,
                               Delegate<void(SelectUIStatus)> done) override;
    void OpenWithAutomaticConflictResolution(const std::string& name, StorageConflictResolution policy,
                                             Opened done) override;
    void OpenWithManualConflictResolution(const std::string& name, ConflictCallback onConflict, Opened done) override;
    void ReadBinaryData(const SavedGameMetadata& game,
                        Delegate<void(SavedGameRequestStatus, const Bytes&)> done) override;
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update, const Bytes& bytes,
                      Delegate<void(SavedGameRequestStatus)> done) override;
    void Delete(const SavedGameMetadata& game) override;
    void FetchAllSavedGames(
        Delegate<void(SavedGameRequestStatus, const std::vector<SavedGameMetadata>&)> done) override;

private:
    LocalGamesService();

    // Runs `answer` in the next frame, with whether the call can be served then.
    void Serve(std::string_view call, std::function<void(SavedGameRequestStatus)> answer);
    // Sets one entry of a section and stores everything.
    bool Store(std::string_view section, std::string_view key, Json value);
    SavedGameVersion Stored(const std::string& name) const;
    bool StoreSavedGame(const std::string& name, const SavedGameMetadataUpdate& update, const Bytes& bytes);

    Json state;
    bool authenticated = false;
    bool givesIdToken = false;
};

}  // namespace tsr::sdk
