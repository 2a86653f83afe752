/*
 * Forwards the release offset from a registered function, which SetAnswer must supply before the
 * first reading.
 */
#include "heroes/hero_release.h"

#include <stdexcept>

namespace tsr::hero_release {
namespace {

constinit std::optional<int64_t> (*releaseOffsetAnswer)() = nullptr;

}  // namespace

std::optional<int64_t> OffsetHours() {
    if (!releaseOffsetAnswer) {
        throw std::logic_error("the heroes' release offset with nobody to answer it");
    }
    // Nothing is cached, so a later reading can differ from an earlier empty one.
    return releaseOffsetAnswer();
}

void SetAnswer(std::optional<int64_t> (*offsetHours)()) {
    releaseOffsetAnswer = offsetHours;
}

}  // namespace tsr::hero_release
