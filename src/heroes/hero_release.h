#pragma once

#include <cstdint>
#include <optional>

// The hours by which the server shifts the heroes' releases, which the game client learns from its first reply on. The
// heroes own this, so that the catalogue and the heroes' progress include nothing of the client above them; the game
// client answers it and sets itself up as the answer as the program starts. A reading with nobody to answer it is a
// fault, and throws.
namespace tsr::hero_release {

// None while there is no game client, or until the server has told it.
std::optional<int64_t> OffsetHours();
void SetAnswer(std::optional<int64_t> (*offsetHours)());

}  // namespace tsr::hero_release
