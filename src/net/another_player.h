#pragma once

#include "engine/base/build.h"

#if TSR_DEVELOPER

#include <optional>
#include <string>

#include "engine/json/json.h"

namespace tsr {

// For the developer steps that play another player beside the player's game, on a device of their own: what the game's
// own server answers that device. A refusal fails the step.
std::optional<Json> AsAnotherPlayer(const std::string& device, const char* method, const std::string& path,
                                    const std::string& form = {});

// Uploads the record as that device's save, as the game uploads its own; the server then holds what the record holds
// as that player's (their heroes, which they may field or lend). A refusal fails the step.
void UploadAsAnotherPlayer(const std::string& device, const Json& record);
// A save whose roster holds that hero, recruited at level 1, as the first of a player's heroes.
Json SaveHoldingHero(const std::string& hero);

}  // namespace tsr

#endif
