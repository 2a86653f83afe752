#pragma once

#include <optional>
#include <string>

#include "engine/base/bytes.h"

namespace tsr {

// The secrets that the game shares with the server it plays on: the war server's token, and the keys under which the
// device's sign-in services sign their tokens and the options sign the account deletion link. On its own server the
// game reads them from the player's settings, which that server reads too. A server that runs on its own hands out
// its own with the player's save download: the game keeps them for this run only, never in its settings, and has
// none until they come. Never log them.
class SharedKeys {
public:
    // As the server's reply writes them: hex digits, under the names of the player's settings.
    struct Handed {
        std::string serverAvAToken;
        std::string gamesServiceTokenKey;
        std::string socialTokenKey;
        std::string deleteAccountSalt;
    };

    // The host calls it when the game plays on a server other than its own.
    static void AwaitFromServer();
    // Whether the keys are those that a server hands out, whether or not they have come.
    static bool AreAwaited();
    // Keeps what the server handed out, in place of what it held. A set that is not whole is left, with a warning.
    static bool Take(const Handed& handed);
    // Back to the player's settings, as a game on its own server reads them.
    static void UseSettings();

    // Empty while a server of its own has not handed them out.
    static std::optional<std::string> WarToken();
    static std::optional<Bytes> GamesServiceTokenKey();
    static std::optional<Bytes> SocialTokenKey();
    static std::optional<Bytes> DeleteAccountSalt();
};

}  // namespace tsr
