#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/records/auth_types.h"
#include "core/dictionary/serializable_dictionary.h"
#include "save/file/save_game.h"
#include "save/push_notification_query_context.h"

namespace tsr {

// What belongs to this device rather than to the player: how they sign in here, and what they were asked about push
// notifications. It has a save file of its own, and never goes to the server. Whoever changes it saves it.
class LocalPlayerData : public std::enable_shared_from_this<LocalPlayerData> {
public:
    using PushQueries = SerializableDictionary<PushNotificationQueryContext, bool>;

    static SaveGameConfiguration GetConfiguration();

    // The file is read into a new record, which the callback takes from the engine.
    void InternalLoadFromSaveGame(SaveGame::Callback callback);
    bool IsLoaded() const { return isLoaded; }
    // Follows a save that is running. A failure is silent.
    void SaveToSaveGame();
    bool IsSaving() const { return saveGame && saveGame->HasSavesToFinish(); }
    // Empties the file, but not this record.
    void DebugResetSaveGame();

    void SetAutoAuthorizeExclusion(AuthConnectType method, bool exclude);
    bool ShouldAutoAuthorizeWithAuthMethod(AuthConnectType method) const { return !autoAuthorizeExclusions[method]; }
    bool LookupAuthentication(AuthConnectType method) const;
    bool HasAuthentications() const { return !authentications.empty(); }
    void AllowAuthentication(AuthConnectType method);
    void StopAuthentication(AuthConnectType method);
    void ResetAuthentication() { authentications.clear(); }

    void SetPushNotificationQueries(const PushQueries& queries) { pushNotificationQueries = queries; }
    void SetPendingPushNotificationQueries(const PushQueries& queries) { pendingPushNotificationQueries = queries; }
    bool HasPendingDisplayPushNotificationRequestResponse(PushNotificationQueryContext context) const;
    void SetHasPendingDisplayPushNotificationRequestResponse(PushNotificationQueryContext context, bool pending);

    std::vector<AuthConnectType> authentications;  // In the order in which they were allowed.
    SerializableDictionary<AuthConnectType, bool> autoAuthorizeExclusions;
    PushQueries pushNotificationQueries;
    PushQueries pendingPushNotificationQueries;  // Answers that are still to be shown.
    std::string linkedEmail;

    // Not saved. The loader ends the load on the record that it keeps.
    bool isLoading = false;
    bool isLoaded = false;
    std::shared_ptr<SaveGame> saveGame;  // Made on first use.

private:
    void PrepareSaveGame();
    void InternalSaveToSaveGame(std::shared_ptr<LocalPlayerData> saveObject, bool stopPrevious);
};

}  // namespace tsr
