#include "localserver/mail.h"

#include "engine/base/log.h"
#include "engine/crypto/digest.h"
#include "engine/files/files.h"
#include "engine/files/folders.h"
#include "engine/host/script.h"
#include "engine/routines/wait.h"
#include "engine/text/encoding.h"
#include "engine/text/regex.h"
#include "engine/text/strings.h"
#include "engine/ui/input/input.h"

namespace tsr::server {
namespace {

// An address names its box only through a digest, so that no address can reach outside the folder.
std::filesystem::path BoxOf(const std::filesystem::path& serverFolder, std::string_view address) {
    return serverFolder / "mail" / (ToHex(Sha256(AsBytes(ToLowerAscii(Trim(address))))) + ".txt");
}

// Types the code of the latest message to the address into the field that has the focus, as a player who read their
// mail would. The game's own server keeps its folder in the player's.
const ScriptStep kTypeMailCode("type-mail-code", [](ScriptLine line) -> Routine {
    const std::string address = line.Word(0);
    std::optional<std::string> message;
    co_await Script::Await([&] {
        message = LocalMail::Latest(Folders::PlayerData() / "server", address);
        return message ? "" : "No mail has come to " + address + ".";
    });
    static const Regex kCode(R"(\b[0-9A-Z]{6}\b)");
    const std::optional<RegexMatch> code = kCode.Match(*message);
    if (!code) {
        throw std::runtime_error("The latest mail to " + address + " holds no code.");
    }
    Input::PostText(std::string(code->Text()));
    co_await WaitFrames(2);
});

}  // namespace

void LocalMail::Send(const std::filesystem::path& serverFolder, std::string_view address, std::string_view text) {
    if (const Result<> written = Files::WriteText(BoxOf(serverFolder, address), text); !written) {
        Log::Warning("The local mail could not be delivered: {}", written.Error());
    }
}

std::optional<std::string> LocalMail::Latest(const std::filesystem::path& serverFolder, std::string_view address) {
    Result<std::string> text = Files::ReadText(BoxOf(serverFolder, address));
    return text ? std::optional(std::move(*text)) : std::nullopt;
}

}  // namespace tsr::server
