#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tsr::server {

// The post that the local server sends, such as the codes that prove an e-mail address. Nothing leaves the machine:
// each address has a letter box in the server's folder, which holds its latest message.
namespace LocalMail {

void Send(const std::filesystem::path& serverFolder, std::string_view address, std::string_view text);
// The latest message to the address, if any.
std::optional<std::string> Latest(const std::filesystem::path& serverFolder, std::string_view address);

}  // namespace LocalMail

}  // namespace tsr::server
