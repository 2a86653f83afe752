#include "platform/platform_services.h"

#include <stdexcept>

namespace tsr {
namespace {

constinit PlatformServices* theAnswer = nullptr;

}  // namespace

PlatformServices& PlatformServices::Get() {
    if (!theAnswer) {
        throw std::logic_error("a call of the platform manager to the services with nobody to answer it");
    }
    return *theAnswer;
}

void PlatformServices::SetAnswer(PlatformServices* answer) {
    theAnswer = answer;
}

}  // namespace tsr
