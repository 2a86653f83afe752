#include <fmt/format.h>

#include <filesystem>
#include <stdexcept>

#include "content/shared_keys.h"
#include "core/random/pseudo_random.h"
#include "engine/base/build.h"
#include "engine/files/files.h"
#include "engine/files/folders.h"
#include "engine/files/settings.h"
#include "engine/host/host.h"
#include "engine/json/json.h"
#include "engine/scene/clock.h"
#include "engine/text/strings.h"
#include "localserver/local_server.h"
#include "net/application_controller.h"
#include "platform/platform_uuid_provider.h"
#include "save/file/platform_engine.h"
#include "save/file/save_file_format.h"
#include "save/player_data.h"

namespace tsr {
namespace {

// The command line chooses the server, or else the settings. A build for the local environment otherwise runs its own.
std::shared_ptr<void> ConnectToServer(LaunchOptions& options) {
    if (options.serverUrl.empty()) {
        options.serverUrl = Settings::GetString("serverUrl");
    }
    std::shared_ptr<server::LocalServer> builtIn;
    if (options.serverUrl.empty() && ApplicationController::GetServerType() == GameServerType::Local) {
        builtIn =
            std::make_shared<server::LocalServer>(server::ServerOptions{.dataFolder = Folders::PlayerData() / "server",
                                                                        .contentRoot = Folders::ShippedData(),
                                                                        .utcNow = Clock::UtcNow,
                                                                        .developerMode = kDeveloperBuild});
        options.serverUrl = builtIn->Origin();
    }
    if (!options.serverUrl.empty()) {
        ApplicationController::UseServer(options.serverUrl);
    }
    // Another server checks the war's calls and the sign-ins with keys of its own, which it hands to the game.
    if (!builtIn && !options.serverUrl.empty()) {
        SharedKeys::AwaitFromServer();
    }
    return builtIn;
}

std::shared_ptr<void> Prepare(LaunchOptions& options) {
    if (options.seed) {
        // Spread over all the bits, so that a small seed does not start with small numbers.
        constexpr uint64_t kSpread = 0x9E3779B97F4A7C15;
        GlobalRandom::Generator().seed =
            PseudoRandomSeed::FromTicks(static_cast<int64_t>((*options.seed + 1) * kSpread));
        PlayerData::fixedStreamSeed = *options.seed;
    }
    return ConnectToServer(options);
}

// A copy kept aside, `<name>.<why>.<N>`, may be of another key: only the files in use must open.
bool IsSaveOfAnotherKey(const Path& file, Bytes content, ByteView key) {
    const std::string extension = file.extension().string();
    return !(extension.size() > 1 && ParseUInt64(std::string_view(extension).substr(1))) &&
           SaveFileFormat::IsSealedWithAnotherKey(std::move(content), key);
}

bool IsIdentityOfAnotherKey(const Path&, Bytes content, ByteView key) {
    return PlatformUUIDProvider::IsSealedWithAnotherKey(std::move(content), key);
}

// Every key that the game reads, checked at the start. The saves and the device's identity are enciphered with theirs;
// the sign-in tokens and the account deletion's links are checked by the servers with theirs. The installation's id,
// its own chat keys and the seal key of its own server are known to nothing that it must read again (a save's seals
// that no longer hold merely restore nothing), and a damaged one is made anew.
std::vector<KeyedFiles> KeyedFilesOnDevice() {
    const Path container = Folders::PlayerData() / PlatformEngine::kContainerName;
    std::error_code error;
    // A pipe, a file or a link that leads nowhere in the saves' place: the start is refused, as for a save that is no
    // file, before anything is read or written there.
    if (std::filesystem::symlink_status(container, error).type() != std::filesystem::file_type::not_found &&
        !std::filesystem::is_directory(container, error)) {
        throw std::runtime_error(
            fmt::format("'{}' is not a folder. The game keeps its saves there, and writes nothing "
                        "while something else is in its place.",
                        container.string()));
    }
    std::vector<Path> saves;
    for (const auto& entry : std::filesystem::directory_iterator(
             container, std::filesystem::directory_options::skip_permission_denied, error)) {
        if (!Files::IsDraft(entry.path())) {
            saves.push_back(entry.path());
        }
    }
    return {{.key = "saveKey", .files = std::move(saves), .isSealedWithAnotherKey = IsSaveOfAnotherKey},
            {.key = "identityKey",
             .files = {PlatformUUIDProvider::GetUUIDFilePath()},
             .isSealedWithAnotherKey = IsIdentityOfAnotherKey},
            {.key = "socialTokenKey"},
            {.key = "gamesServiceTokenKey"},
            {.key = "deleteAccountSalt", .size = 10},
            {.key = "rewardSealKey", .whenDamaged = DamagedKey::MakeAnew},
            {.key = "installationId", .size = 16, .whenDamaged = DamagedKey::MakeAnew},
            {.key = "chatSubscribeKeyId", .size = 16, .whenDamaged = DamagedKey::MakeAnew},
            {.key = "chatPublishKeyId", .size = 16, .whenDamaged = DamagedKey::MakeAnew}};
}

// Those of the locales that ship, as "en".
std::vector<std::string> ShippedLanguages() {
    std::vector<std::string> codes;
    for (const auto& entry : std::filesystem::directory_iterator(Folders::ShippedData() / "settings" / "locales")) {
        const Result<std::string> text = Files::ReadText(entry.path());
        if (!text || entry.path().extension() != ".json") {
            continue;
        }
        const Json locale = Json::Parse(*text, entry.path().string());
        if (const Json* code = locale.Find("isoCode"); code && code->IsText()) {
            codes.push_back(code->Text());
        }
    }
    std::ranges::sort(codes);
    return codes;
}

}  // namespace
}  // namespace tsr

int main(int argc, char** argv) {
    return tsr::Host::Run(
        argc, argv,
        {.startServer = tsr::Prepare, .keyedFiles = tsr::KeyedFilesOnDevice, .languages = tsr::ShippedLanguages});
}
