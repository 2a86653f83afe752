/*
 * Asks the registered function afresh on each call, so no result is cached here.
 */
#include "comics/old_tutorial_state.h"

#include <stdexcept>

namespace tsr::old_tutorial_state {
namespace {

// Set before any start-up code runs, so an early SetAnswer holds.
constinit bool (*answer)() = nullptr;

}  // namespace

bool IsFinished() {
    if (!answer) {
        throw std::logic_error("whether the older tutorial is done, with nobody to answer it");
    }
    return answer();
}

void SetAnswer(bool (*finished)()) {
    answer = finished;
}

}  // namespace tsr::old_tutorial_state
