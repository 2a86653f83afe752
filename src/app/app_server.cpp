/*
 * Forwards the version request to the one function last given to SetAnswer, which must have been
 * called before the first request.
 */
#include "app/app_server.h"

#include "content/given_answer.h"

namespace tsr::app_server {
namespace {

constinit bool (*theRequestVersions)() = nullptr;

}  // namespace

bool RequestVersions() {
    return GivenAnswer(theRequestVersions, "the app asks the game client for its versions with nobody to answer it")();
}

void SetAnswer(bool (*requestVersions)()) {
    theRequestVersions = requestVersions;
}

}  // namespace tsr::app_server
