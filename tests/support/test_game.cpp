#include "support/test_game.h"

#include <gtest/gtest.h>

#include "engine/files/folders.h"
#include "engine/scene/clock.h"
#include "engine/scene/scenes.h"
#include "engine/templates/templates.h"
#include "net/application_controller.h"

namespace tsr {

TestGame::TestGame(const TestGameOptions& options)
    : TestUI(options.files, options.dataFolder.empty() ? scratchFolder.Path() : options.dataFolder),
      keepRequests(options.keepRequests),
      soundUpdate(Phase::Finish, [] { Sound::Update(Clock::UnscaledDeltaTime()); }) {
    Root().Object().KeepAcrossScenes();
    StartServer();
    if (options.load) {
        Launch();
        EXPECT_TRUE(RunUntilLoaded()) << "The game did not load.";
        Settle();
    }
}

void TestGame::StartServer() {
    const bool hasOwnCatalog = std::filesystem::exists(ContentRoot() / "catalog.json");
    if (hasOwnCatalog) {
        // The server then delivers the test's content alone, but keeps its own files where the test gives none.
        for (const auto& file : std::filesystem::directory_iterator(Folders::ShippedData() / "server")) {
            const std::filesystem::path own = ContentRoot() / "server" / file.path().filename();
            if (!std::filesystem::exists(own)) {
                std::filesystem::create_directories(own.parent_path());
                std::filesystem::copy_file(file.path(), own);
            }
        }
    }
    server.emplace(server::ServerOptions{.dataFolder = DataFolder() / "server",
                                         .contentRoot = hasOwnCatalog ? ContentRoot() : Folders::ShippedData(),
                                         .serverFiles = ContentRoot(),
                                         .utcNow = Clock::UtcNow,
                                         .port = port,
                                         .keepRequests = keepRequests});
    const std::string& origin = server->Origin();
    port = std::stoi(origin.substr(origin.rfind(':') + 1));
    ApplicationController::UseServer(origin);
}

void TestGame::Launch() {
    Templates::RegisterScenes();
    Scenes::Load(0);
}

bool TestGame::RunUntilLoaded(float limitSeconds) {
    return RunUntil([] { return UIManager::GetCondition(UICondition::kGameLoaded); }, limitSeconds);
}

bool TestGame::RunUntilShown(std::string_view path, float limitSeconds) {
    return RunUntil([path] { return Shows(path); }, limitSeconds);
}

}  // namespace tsr
