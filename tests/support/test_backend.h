#pragma once

#include "localserver/local_server.h"
#include "support/engine/test_engine.h"

namespace tsr {

// The local server on the engine's clock, with the client pointed at it. Its database is in the engine's data folder,
// so a restart test finds it again. It keeps the requests that it receives, and can be told to misbehave:
//
//     TestEngine engine;
//     TestBackend server(engine);
//     server.AddFault({.path = "/save/", .times = 2, .status = 503});
class TestBackend : public server::LocalServer {
public:
    // Submitting needs a request manager, which this adds unless the scene will bring its own.
    explicit TestBackend(TestEngine& engine, bool addRequestManager = true);
};

}  // namespace tsr
