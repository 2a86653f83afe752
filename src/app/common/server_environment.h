#pragma once

#include <string>

#include "content/build_version.h"

// The build and the server environment that the game client talks to, for the app below the client that knows them.
// The app owns this, so that it includes nothing of the client above it; the application controller answers it with
// its own readings, and sets itself up as the answer as the program starts. A reading with nobody to answer it is a
// fault, and throws.
namespace tsr::server_environment {

struct Answer {
    const BuildVersion& (*buildVersion)();
    GameServerType (*serverType)();
    std::string (*serverNameHumanReadable)();
};

const BuildVersion& GetBuildVersion();
GameServerType GetServerType();
std::string GetServerNameHumanReadable();
void SetAnswer(const Answer& answer);

}  // namespace tsr::server_environment
