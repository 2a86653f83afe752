/*
 * Forwards each reading to a function pointer in one shared table, so SetAnswer has to run before
 * the first reading.
 */
#include "app/common/server_environment.h"

#include <stdexcept>

namespace tsr::server_environment {
namespace {

// Constant-initialised, so an answer set during another file's static initialisation is not
// overwritten afterwards.
constinit Answer theAnswer{};

const Answer& Answered() {
    if (!theAnswer.buildVersion) {
        throw std::logic_error("a reading of the server environment with nobody to answer it");
    }
    return theAnswer;
}

}  // namespace

const BuildVersion& GetBuildVersion() {
    return Answered().buildVersion();
}

GameServerType GetServerType() {
    return Answered().serverType();
}

std::string GetServerNameHumanReadable() {
    return Answered().serverNameHumanReadable();
}

void SetAnswer(const Answer& answer) {
    theAnswer = answer;
}

}  // namespace tsr::server_environment
