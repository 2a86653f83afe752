#pragma once

#include "localserver/route.h"
#include "localserver/routes/players.h"

namespace tsr::server {

// The ways that the player can sign in to find the account again ("Google", "Email"), as the save's reply lists them
// under "auth": the game keeps them on the device.
Json AuthMethods(Call& call, const Player& player);

}  // namespace tsr::server
