/*
 * Maps the device's record to the keys of its save file, starts its loads and saves, and edits its
 * lists in memory. Loading and saving go through one SaveGame, which PrepareSaveGame makes when
 * either is first asked for. The setters start no save, so a change reaches the file only with a
 * later SaveToSaveGame.
 */
#include "save/local_player_data.h"

#include <algorithm>
#include <utility>

#include "content/localization/localization_manager.h"
#include "engine/base/build.h"
#include "engine/reflect/describe.h"
#include "save/player_server.h"

namespace tsr {

// The loading flags and the SaveGame handle have no entry here, so they stay out of the file. The
// key of the first field differs from its name.
TSR_TYPE(LocalPlayerData) {
    TSR_FIELD(authentications).Key("AuthenticationMethods");
    TSR_FIELD(autoAuthorizeExclusions).Key("AutoAuthorizeExclusions");
    TSR_FIELD(pushNotificationQueries).Key("PushNotificationQueries");
    TSR_FIELD(pendingPushNotificationQueries).Key("PendingPushNotificationQueries");
    TSR_FIELD(linkedEmail).Key("LinkedEmail");
}

SaveGameConfiguration LocalPlayerData::GetConfiguration() {
    return {
        .relativeFilename = PlayerServer::GetAuxiliarySaveGameFilename(),
        .title = LocalizationManager::Localize("auxiliary_save_game_title"),
        .subtitle = LocalizationManager::Localize("auxiliary_save_game_subtitle"),
        .details = LocalizationManager::Localize("auxiliary_save_game_details"),
        .allowCopying = true,
    };
}

void LocalPlayerData::PrepareSaveGame() {
    if (!saveGame) {
        saveGame = SaveGame::For<LocalPlayerData>(GetConfiguration());
    }
}

void LocalPlayerData::InternalLoadFromSaveGame(SaveGame::Callback callback) {
    PrepareSaveGame();
    // Set before the load starts, so that DebugResetSaveGame does not write a blank record while
    // the file is being read.
    isLoading = true;
    saveGame->StartLoadAsync(std::move(callback));
}

void LocalPlayerData::SaveToSaveGame() {
    // A shared_ptr must already own this record, or shared_from_this throws std::bad_weak_ptr.
    InternalSaveToSaveGame(shared_from_this(), false);
}

void LocalPlayerData::DebugResetSaveGame() {
    if (kDeveloperBuild && !isLoading) {
        InternalSaveToSaveGame(std::make_shared<LocalPlayerData>(), true);
    }
}

void LocalPlayerData::InternalSaveToSaveGame(std::shared_ptr<LocalPlayerData> saveObject, bool stopPrevious) {
    PrepareSaveGame();
    saveGame->StartSaveAsync(std::move(saveObject), {}, 0, 0, {}, stopPrevious);
}

void LocalPlayerData::SetAutoAuthorizeExclusion(AuthConnectType method, bool exclude) {
    autoAuthorizeExclusions.Overwrite(method, exclude);
}

bool LocalPlayerData::LookupAuthentication(AuthConnectType method) const {
    return std::ranges::find(authentications, method) != authentications.end();
}

void LocalPlayerData::AllowAuthentication(AuthConnectType method) {
    // Keeps each method in the list once, at its first place: allowing A, B and then A again
    // leaves A, B.
    if (!LookupAuthentication(method)) {
        authentications.push_back(method);
    }
}

void LocalPlayerData::StopAuthentication(AuthConnectType method) {
    // Does nothing when the method is not in the list.
    std::erase(authentications, method);
}

bool LocalPlayerData::HasPendingDisplayPushNotificationRequestResponse(PushNotificationQueryContext context) const {
    return pendingPushNotificationQueries[context];
}

void LocalPlayerData::SetHasPendingDisplayPushNotificationRequestResponse(PushNotificationQueryContext context,
                                                                          bool pending) {
    pendingPushNotificationQueries.Overwrite(context, pending);
}

}  // namespace tsr
