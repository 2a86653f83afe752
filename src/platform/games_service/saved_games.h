#pragma once

#include "platform/games_service/games_service_client.h"

// What the cloud requests have in common.
namespace tsr::sdk {

// Throws when the service offers none.
ISavedGameClient& SavedGameClient();

// The configured cover, or else what the screen shows now.
std::shared_ptr<const Bitmap> GetScreenshot(const Sprite* storageSnapshotImage);
SavedGameMetadataUpdate CreateSaveGameMetadata(std::shared_ptr<const Bitmap> cover, TimeSpan playedTime);

// Writes an opened saved game. The time since its last change counts as played.
void CommitSavedGame(const SavedGameMetadata& game, std::shared_ptr<const Bitmap> cover, const Bytes& bytes,
                     Delegate<void(SavedGameRequestStatus)> done);

// The error of a step, such as "load file", that the service answered with this status.
std::string SavedGameError(std::string_view step, SavedGameRequestStatus status);

}  // namespace tsr::sdk
