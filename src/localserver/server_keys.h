#pragma once

#include <filesystem>
#include <string>

#include "engine/base/bytes.h"

namespace tsr::server {

struct ServerOptions;

// What a server that runs on its own shares with the games that play on it: the war server's token, and the keys that
// check the device's sign-in tokens and the game's account deletion links. It keeps them in `keys.json` of its data
// folder, which only its owner can read, and hands them to each game with the player's save (see `saves.cpp`), all but
// the key of its seals, which it gives to no one. The game's own server reads the player's settings instead, as the
// game does.
struct ServerKeys {
    static constexpr const char* kFileName = "keys.json";

    // Reads the folder's file, making and storing first the keys that it lacks (all of them on the first start).
    // Throws, naming the file and writing nothing, when the file cannot be read or one of its keys is not its size
    // written as hex digits: the games that play on the server hold its keys for as long as they run.
    static ServerKeys InFolder(const std::filesystem::path& folder);

    // Makes them the server's, which it checks the calls with and hands out with each save download.
    void GiveTo(ServerOptions& options) &&;

    std::string warToken;  // Hex digits, as the games send it.
    Bytes signInKey;
    Bytes socialSignInKey;
    Bytes deleteAccountSalt;
    Bytes sealKey;  // Seals what the server gives a player to keep in their save (see `seals.h`).
};

}  // namespace tsr::server
