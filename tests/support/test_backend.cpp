/*
 * Starts the local server on the engine's clock with its data under the engine's folder, then
 * points the client at it.
 */
#include "support/test_backend.h"

#include "engine/files/folders.h"
#include "engine/scene/clock.h"
#include "net/application_controller.h"
#include "net/requests/aws_request_manager.h"

namespace tsr {

TestBackend::TestBackend(TestEngine& engine, bool addRequestManager)
    : LocalServer({.dataFolder = engine.DataFolder() / "server",
                   .contentRoot = Folders::ShippedData(),
                   .utcNow = Clock::UtcNow,
                   .keepRequests = true}) {
    // The server base is complete before this body runs, so its origin can be asked for here.
    ApplicationController::UseServer(Origin());
    if (addRequestManager) {
        engine.Spawn<AwsRequestManager>();
    }
}

}  // namespace tsr
