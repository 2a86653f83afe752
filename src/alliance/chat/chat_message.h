#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tsr {

// One message of an alliance's chat channel, as the channel stores it.
struct ChatMessage {
    // Each stores the readable form of its text: entities decoded, then percent escapes undone.
    void SetMessage(std::string_view text);
    void SetPlayerName(std::string_view text);
    void SetAllianceName(std::string_view text);

    std::string message;  // A text key when `locToken` is set.
    std::string playerName;
    std::optional<std::string> playerGuid;  // None in a notice that the server wrote.
    std::string allianceName;
    std::string allianceGuid;
    std::string timestamp;  // Whole Unix seconds, in decimal.
    bool seen = false;
    bool locToken = false;
    std::map<std::string, std::string> locReplacements;
};

}  // namespace tsr
