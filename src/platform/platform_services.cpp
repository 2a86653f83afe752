/*
 * Holds one pointer to the implementation, not owned: SetAnswer swaps it, the object must outlive
 * its use here, and null makes Get throw again.
 */
#include "platform/platform_services.h"

#include <stdexcept>

namespace tsr {
namespace {

constinit PlatformServices* thePlatformServices = nullptr;

}  // namespace

PlatformServices& PlatformServices::Get() {
    if (!thePlatformServices) {
        throw std::logic_error("a call of the platform manager to the services with nobody to answer it");
    }
    return *thePlatformServices;
}

void PlatformServices::SetAnswer(PlatformServices* answer) {
    thePlatformServices = answer;
}

}  // namespace tsr
