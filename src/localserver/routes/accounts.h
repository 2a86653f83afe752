#pragma once

#include "localserver/route.h"
#include "localserver/routes/players.h"

namespace tsr::server {

// The ways that the player can sign in to find the account again ("Google", "Email"), as the save's reply lists them
// under "auth": the game keeps them on the device.
Json AuthMethods(Call& call, const Player& player);

// The salt of the deletion links of that player's game, as a server that hands out its keys gives it to their devices
// alone: of the server's own salt's size.
Bytes DeletionSaltOf(const Call& call, std::string_view guid);

// The key under which a sign-in service's tokens are signed on that player's devices, as a server that hands out its
// keys gives it to their devices alone: an HMAC of the player's id under the service's key, of its size, so that a
// token made on one player's devices is no other player's; the game's own server keeps the service's key itself.
Bytes SignInKeyOf(const Call& call, ByteView serviceKey, std::string_view guid);

}  // namespace tsr::server
