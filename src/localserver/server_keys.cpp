/*
 * Loads the five keys of a stand-alone server from one JSON file, fills in those that are absent
 * with random bytes, and moves them into the server's options. InFolder checks each key while it
 * builds the result and writes the file only after all five have passed, so a bad key leaves the
 * stored ones as they were. GiveTo empties the object, so it comes last.
 */
#include "localserver/server_keys.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/crypto/cipher.h"
#include "engine/files/files.h"
#include "engine/json/json.h"
#include "engine/text/encoding.h"
#include "localserver/local_server.h"

namespace tsr::server {
namespace {

// The names of the player's settings that hold the same keys for the game's own server.
struct KeyOfFile {
    const char* name;
    size_t size;
};
constexpr KeyOfFile kWarToken{"serverAvAToken", 32};
constexpr KeyOfFile kSignInKey{"gamesServiceTokenKey", 32};
constexpr KeyOfFile kSocialSignInKey{"socialTokenKey", 32};
constexpr KeyOfFile kDeleteAccountSalt{"deleteAccountSalt", 10};
constexpr KeyOfFile kSealKey{"rewardSealKey", 32};

Json ReadFile(const std::filesystem::path& file) {
    // Only a path with nothing at it counts as a first start. Anything else there must be
    // readable, or new keys would replace those that running games hold.
    if (!Files::Exists(file) && !Files::IsSomethingElse(file)) {
        return Json::Object();
    }
    const Result<std::string> text = Files::ReadText(file);
    std::optional<Json> read = text ? Json::TryParse(*text) : std::nullopt;
    if (!read || !read->IsObject()) {
        throw std::runtime_error(fmt::format(
            "The server's keys in '{}' cannot be read. Put back the file, or move it away for new keys; the games "
            "that play here must then start again.",
            file.string()));
    }
    return std::move(*read);
}

}  // namespace

ServerKeys ServerKeys::InFolder(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    Json stored = ReadFile(file);
    bool made = false;
    const auto key = [&](const KeyOfFile& of) {
        const Json* value = stored.Find(of.name);
        if (!value || value->IsNull()) {
            stored.Set(of.name, ToHex(SecureRandomBytes(of.size)));
            made = true;
            // Looked up again because the earlier pointer was null or pointed to the value that
            // Set has replaced.
            value = stored.Find(of.name);
        }
        const std::optional<Bytes> bytes = value->IsText() ? FromHex(value->Text()) : std::nullopt;
        // 32 bytes take 64 hex digits and the salt's 10 take 20; another length throws.
        if (!bytes || bytes->size() != of.size) {
            throw std::runtime_error(
                fmt::format("The server's key \"{}\" in '{}' is not {} bytes written as hex digits. Put back the "
                            "file, or move it away for new keys; nothing has been changed.",
                            of.name, file.string(), of.size));
        }
        return *bytes;
    };
    // Decoding and encoding again gives the token ToHex's spelling, however the file writes its
    // digits.
    ServerKeys keys{.warToken = ToHex(key(kWarToken)),
                    .signInKey = key(kSignInKey),
                    .socialSignInKey = key(kSocialSignInKey),
                    .deleteAccountSalt = key(kDeleteAccountSalt),
                    .sealKey = key(kSealKey)};
    if (made) {
        std::error_code error;
        // True only when a folder was made here, so the permissions of one that already existed
        // are left alone.
        if (std::filesystem::create_directories(folder, error)) {
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
        }
        if (const Result<> written = Files::WriteText(file, stored.Dump(true) + "\n"); !written) {
            throw std::runtime_error(written.Error());
        }
    }
    return keys;
}

void ServerKeys::GiveTo(ServerOptions& options) && {
    options.signInKey = std::move(signInKey);
    options.socialSignInKey = std::move(socialSignInKey);
    options.deleteAccountSalt = std::move(deleteAccountSalt);
    options.warToken = std::move(warToken);
    options.sealKey = std::move(sealKey);
    options.handsOutKeys = true;
}

}  // namespace tsr::server
