/*
 * Chooses between two sources for the shared keys: the player's settings, or a set that a server
 * hands out and that is held in memory. AwaitFromServer switches to the second source and
 * UseSettings back to the first, and both drop any set held. Take checks and decodes a set before
 * storing it, and the getters read from whichever source is current.
 */
#include "content/shared_keys.h"

#include "engine/base/log.h"
#include "engine/files/settings.h"
#include "engine/reflect/describe.h"
#include "engine/text/encoding.h"

namespace tsr {

TSR_TYPE(SharedKeys::Handed) {
    TSR_FIELD(serverAvAToken);
    TSR_FIELD(gamesServiceTokenKey);
    TSR_FIELD(socialTokenKey);
    TSR_FIELD(deleteAccountSalt);
}

namespace {

constexpr std::string_view kWarToken = "serverAvAToken";
constexpr std::string_view kGamesServiceTokenKey = "gamesServiceTokenKey";
constexpr std::string_view kSocialTokenKey = "socialTokenKey";
constexpr std::string_view kDeleteAccountSalt = "deleteAccountSalt";
constexpr size_t kKeyBytes = 32;
constexpr size_t kSaltBytes = 10;

struct Keys {
    std::string warToken;
    Bytes gamesServiceTokenKey;
    Bytes socialTokenKey;
    Bytes deleteAccountSalt;
};

// Only on the main thread, as the requests and the services that read them.
struct State {
    bool awaited = false;
    std::optional<Keys> handed;
};

State& Current() {
    static State state;
    return state;
}

// Turns down text that does not decode as well as a key of another length: 32 bytes take 64 hex
// digits, and the salt's 10 bytes take 20.
std::optional<Bytes> KeyOfSize(const std::string& text, size_t size) {
    std::optional<Bytes> key = FromHex(text);
    return key && key->size() == size ? key : std::nullopt;
}

std::optional<Bytes> KeyInUse(Bytes Keys::* member, std::string_view setting, size_t size) {
    const State& state = Current();
    // The settings are not consulted while a set is awaited, even if they hold a key, so the
    // caller gets nullopt until Take succeeds.
    if (state.awaited) {
        return state.handed ? std::optional(state.handed.value().*member) : std::nullopt;
    }
    return Settings::Key(setting, size);
}

}  // namespace

void SharedKeys::AwaitFromServer() {
    Current() = {.awaited = true, .handed = std::nullopt};
}

bool SharedKeys::AreAwaited() {
    return Current().awaited;
}

// Call it after AwaitFromServer: a set taken earlier is not read by the getters, and the switch
// then drops it.
bool SharedKeys::Take(const Handed& handed) {
    std::optional<Bytes> gamesService = KeyOfSize(handed.gamesServiceTokenKey, kKeyBytes);
    std::optional<Bytes> social = KeyOfSize(handed.socialTokenKey, kKeyBytes);
    std::optional<Bytes> salt = KeyOfSize(handed.deleteAccountSalt, kSaltBytes);
    // All four are checked before anything is stored, so a bad set leaves an earlier good one in
    // use and is never mixed with it.
    if (handed.serverAvAToken.empty() || !gamesService || !social || !salt) {
        Log::Warning(
            "The server handed out no whole set of its keys: the alliance war, the sign-ins and the account deletion "
            "wait for the next load.");
        return false;
    }
    Current().handed = Keys{.warToken = handed.serverAvAToken,
                            .gamesServiceTokenKey = std::move(*gamesService),
                            .socialTokenKey = std::move(*social),
                            .deleteAccountSalt = std::move(*salt)};
    return true;
}

void SharedKeys::UseSettings() {
    Current() = {};
}

std::optional<std::string> SharedKeys::WarToken() {
    if (Current().awaited) {
        return Current().handed ? std::optional(Current().handed->warToken) : std::nullopt;
    }
    // Made at first use, as the game's own server reads it from the same settings.
    if (Settings::GetString(kWarToken).empty()) {
        // Called for its effect and not its result: the token is read back below as the settings'
        // text, not as bytes.
        Settings::Key(kWarToken);
    }
    return Settings::GetString(kWarToken);
}

std::optional<Bytes> SharedKeys::GamesServiceTokenKey() {
    return KeyInUse(&Keys::gamesServiceTokenKey, kGamesServiceTokenKey, kKeyBytes);
}

std::optional<Bytes> SharedKeys::SocialTokenKey() {
    return KeyInUse(&Keys::socialTokenKey, kSocialTokenKey, kKeyBytes);
}

std::optional<Bytes> SharedKeys::DeleteAccountSalt() {
    return KeyInUse(&Keys::deleteAccountSalt, kDeleteAccountSalt, kSaltBytes);
}

}  // namespace tsr
