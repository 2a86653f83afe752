/*
 * Helpers that the cloud requests share: finding the saved game client, making a cover and
 * metadata, committing bytes and wording errors. The client is looked up at each use and may be
 * absent: SavedGameClient throws then, while CommitSavedGame reports it through its callback.
 */
#include "platform/games_service/saved_games.h"

#include <fmt/format.h>

#include "engine/host/game_window.h"
#include "engine/reflect/enum.h"
#include "engine/render/sprite.h"
#include "engine/scene/clock.h"

namespace tsr::sdk {

ISavedGameClient& SavedGameClient() {
    ISavedGameClient* client = IGamesServiceClient::Get().SavedGames();
    if (!client) {
        throw std::runtime_error("The games service client is not available: there is no internet connection.");
    }
    return *client;
}

std::shared_ptr<const Bitmap> GetScreenshot(const Sprite* storageSnapshotImage) {
    if (storageSnapshotImage) {
        // The width is rounded up to whole pixels, so 99.2 gives 100.
        return std::make_shared<Bitmap>(storageSnapshotImage->Rasterize(CeilToInt(storageSnapshotImage->Size().x)));
    }
    const auto cover = std::make_shared<Bitmap>(1024, 700);
    const Bitmap screen = GameWindow::Current() ? GameWindow::Current()->Capture() : Bitmap();
    // The two meet at their lower left corners.
    for (int up = 1; up <= std::min(cover->height, screen.height); ++up) {
        // Nothing is scaled. With a screen 800 high, up = 1 copies row 799 to cover row 699 and up
        // = 700 copies row 100 to row 0, so the rows above are cut off.
        std::copy_n(&screen.At(0, screen.height - up), std::min(cover->width, screen.width),
                    &cover->At(0, cover->height - up));
    }
    return cover;
}

SavedGameMetadataUpdate CreateSaveGameMetadata(std::shared_ptr<const Bitmap> cover, TimeSpan playedTime) {
    return {playedTime, "Saved game at " + Clock::LocalNow().ToString(), std::move(cover)};
}

void CommitSavedGame(const SavedGameMetadata& game, std::shared_ptr<const Bitmap> cover, const Bytes& bytes,
                     Delegate<void(SavedGameRequestStatus)> done) {
    IGamesServiceClient& service = IGamesServiceClient::Get();
    if (ISavedGameClient* client = service.SavedGames()) {
        client->CommitUpdate(game, CreateSaveGameMetadata(std::move(cover), Clock::UtcNow() - game.lastModified), bytes,
                             std::move(done));
    } else {
        // The caller is waiting for this callback, so a missing client is answered as a failed
        // commit and the save request can end.
        done(SavedGameRequestStatus::InternalError);
    }
}

std::string SavedGameError(std::string_view step, SavedGameRequestStatus status) {
    return fmt::format("GooglePlayGames {} failed with error - {}", step, EnumName(status));
}

}  // namespace tsr::sdk
