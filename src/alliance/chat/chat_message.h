#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tsr {

namespace engine {
class HttpExchange;
class Json;
}  // namespace engine
using engine::HttpExchange;
using engine::Json;

// One message of an alliance's chat channel, as the channel stores it. Its JSON form is what the chat service carries.
struct ChatMessage {
    ChatMessage() = default;
    // The player's own chat input, from the player and their current alliance, stamped with the server's time.
    explicit ChatMessage(std::string_view text);

    // A time stamp is there.
    bool IsValid() const;

    // Character references decoded, once. The service has undone the path's escapes already, so that "+" and "%41"
    // stay as they were typed.
    static std::string ToReadable(std::string_view text);
    // Each stores the readable form of its text.
    void SetMessage(std::string_view text);
    void SetPlayerName(std::string_view text);
    void SetAllianceName(std::string_view text);
    // The readable forms of the sender's name and of the message, not of the alliance's name.
    ChatMessage& ConvertToReadableMessage();

    Json ToJson() const;
    static ChatMessage FromJson(const Json& json);
    // The compact JSON, percent-encoded as one path segment.
    std::string Pack() const;

    // A JSON array of messages, each made readable; none when the text is no such array.
    static std::optional<std::vector<ChatMessage>> ListFromStringifiedData(std::string_view json);
    static std::optional<std::vector<ChatMessage>> ListFromWebRequest(const HttpExchange& reply);
    static std::optional<std::vector<ChatMessage>> ProcessChatMessageList(std::optional<std::vector<ChatMessage>> list);

    std::string message;  // A text key when `locToken` is set. Peer-written: show it as plain text, never as markup.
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
