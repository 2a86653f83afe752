/*
 * Builds, reads and writes chat messages, and turns the character references in their text into
 * plain characters. A message typed by the player goes from the text constructor through ToJson
 * and Pack into a path segment. A reply of the service comes in through ListFromWebRequest, which
 * parses the array, reads each item with FromJson and only then decodes sender and text with
 * ConvertToReadableMessage. FromJson itself decodes nothing, so that this path decodes exactly
 * once.
 */
#include "alliance/chat/chat_message.h"

#include <charconv>

#include "alliance/alliance.h"
#include "alliance/alliance_server.h"
#include "content/server_time.h"
#include "engine/base/log.h"
#include "engine/json/json.h"
#include "engine/net/http.h"
#include "engine/text/encoding.h"
#include "engine/text/utf16.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {
namespace {

constexpr std::pair<std::string_view, std::string_view> kNamedReferences[] = {
    {"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\u00A0"},
};

// The character that "&#...;" names, or none for a number that is no character.
std::optional<std::string> NumericReference(std::string_view digits) {
    const bool hex = !digits.empty() && (digits[0] == 'x' || digits[0] == 'X');
    const std::string_view number = hex ? digits.substr(1) : digits;
    uint32_t codePoint = 0;
    // For an unsigned number from_chars takes no sign, space or "0x", and it reports overflow. The
    // test on `end` turns down trailing characters: "x41" gives 0x41, an "A", while "4x" stops at
    // the "x" and is refused. Zero, surrogate halves and numbers above 0x10FFFF name no character
    // either.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), codePoint, hex ? 16 : 10);
    if (number.empty() || error != std::errc() || end != number.data() + number.size() || codePoint == 0 ||
        codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return std::nullopt;
    }
    std::u16string units;
    // Above 0xFFFF a character takes two UTF-16 units: 128512 is 0x1F600, less 0x10000 leaves
    // 0xF600, whose upper ten bits, 0x3D, give 0xD83D and whose lower ten, 0x200, give 0xDE00.
    if (codePoint >= 0x10000) {
        units += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
        units += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
    } else {
        units += static_cast<char16_t>(codePoint);
    }
    return FromUtf16(units);
}

Json TextOrNull(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

// A missing key and a null both give an empty string. A caller that must tell none from empty, as
// for `player_guid`, looks the key up itself.
std::string TextOf(const Json& json, std::string_view key) {
    const Json* found = json.Find(key);
    return found && !found->IsNull() ? found->AsText() : std::string();
}

bool FlagOf(const Json& json, std::string_view key) {
    const Json* found = json.Find(key);
    return found && !found->IsNull() && found->AsBool();
}

}  // namespace

// Without a loaded player or a current alliance their fields stay empty, and `playerGuid` none.
// The time stamp is set regardless, so that IsValid holds for a message made here.
ChatMessage::ChatMessage(std::string_view text) : message(text) {
    if (const PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
        playerName = player->GetName();
        playerGuid = player->GetPublicGUID();
    }
    if (const Alliance* alliance = alliance_server::CurrentAlliance()) {
        allianceName = alliance->name;
        allianceGuid = alliance->guid;
    }
    timestamp = std::to_string(server_time::Now().ToUnixSeconds());
}

bool ChatMessage::IsValid() const {
    return !timestamp.empty();
}

std::string ChatMessage::ToReadable(std::string_view text) {
    std::string readable;
    readable.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const size_t amp = text.find('&', at);
        readable.append(text.substr(at, amp - at));
        if (amp == std::string_view::npos) {
            break;
        }
        const size_t semicolon = text.find(';', amp);
        const std::string_view name =
            semicolon == std::string_view::npos ? std::string_view() : text.substr(amp + 1, semicolon - amp - 1);
        std::optional<std::string> decoded;
        // The limit counts the "#": "#x10FFFF", the highest code point, is exactly 8 long. A
        // longer number matches no name below either, and stays as it was written.
        if (!name.empty() && name.size() <= 8 && name[0] == '#') {
            decoded = NumericReference(name.substr(1));
        } else {
            for (const auto& [key, value] : kNamedReferences) {
                if (name == key) {
                    decoded = std::string(value);
                }
            }
        }
        if (decoded) {
            readable += *decoded;
            // Goes on behind the semicolon and never reads the output again: "&amp;lt;" comes out
            // as "&lt;", not as "<".
            at = semicolon + 1;
        } else {
            // Passes over the "&" alone, so that a reference after a stray one is still found: in
            // "a & b &lt; c" the first try takes " b &lt" for a name and fails, and the next "&"
            // gives "<".
            readable += '&';
            at = amp + 1;
        }
    }
    return readable;
}

void ChatMessage::SetMessage(std::string_view text) {
    message = ToReadable(text);
}

void ChatMessage::SetPlayerName(std::string_view text) {
    playerName = ToReadable(text);
}

void ChatMessage::SetAllianceName(std::string_view text) {
    allianceName = ToReadable(text);
}

ChatMessage& ChatMessage::ConvertToReadableMessage() {
    playerName = ToReadable(playerName);
    message = ToReadable(message);
    return *this;
}

Json ChatMessage::ToJson() const {
    Json replacements = Json::Object();
    for (const auto& [key, value] : locReplacements) {
        replacements.Set(key, value);
    }
    return Json::Object({{"message", message},
                         {"player_name", playerName},
                         {"player_guid", TextOrNull(playerGuid)},
                         {"alliance_name", allianceName},
                         {"alliance_guid", allianceGuid},
                         {"timestamp", timestamp},
                         {"seen", seen},
                         {"localized", locToken},
                         {"loc_replacements", replacements}});
}

ChatMessage ChatMessage::FromJson(const Json& json) {
    if (!json.IsObject()) {
        json.FailExpecting("a chat message");
    }
    ChatMessage read;
    read.message = TextOf(json, "message");
    read.playerName = TextOf(json, "player_name");
    if (const Json* guid = json.Find("player_guid"); guid && !guid->IsNull()) {
        read.playerGuid = guid->AsText();
    }
    read.allianceName = TextOf(json, "alliance_name");
    read.allianceGuid = TextOf(json, "alliance_guid");
    read.timestamp = TextOf(json, "timestamp");
    read.seen = FlagOf(json, "seen");
    read.locToken = FlagOf(json, "localized");
    if (const Json* replacements = json.Find("loc_replacements"); replacements && replacements->IsObject()) {
        for (const JsonMember& member : replacements->Members()) {
            read.locReplacements[member.key] = member.value.IsNull() ? std::string() : member.value.AsText();
        }
    }
    return read;
}

std::string ChatMessage::Pack() const {
    return PercentEncode(ToJson().Dump());
}

// An empty array gives an empty list, which a caller can tell from none, the answer to text that
// is not JSON or not an array.
std::optional<std::vector<ChatMessage>> ChatMessage::ListFromStringifiedData(std::string_view json) {
    const std::optional<Json> parsed = Json::TryParse(json);
    if (!parsed || !parsed->IsArray()) {
        return std::nullopt;
    }
    std::vector<ChatMessage> list;
    for (const Json& item : parsed->Items()) {
        list.push_back(FromJson(item));
    }
    return ProcessChatMessageList(std::move(list));
}

std::optional<std::vector<ChatMessage>> ChatMessage::ListFromWebRequest(const HttpExchange& reply) {
    return ListFromStringifiedData(reply.Text());
}

std::optional<std::vector<ChatMessage>> ChatMessage::ProcessChatMessageList(
    std::optional<std::vector<ChatMessage>> list) {
    if (list) {
        for (ChatMessage& item : *list) {
            item.ConvertToReadableMessage();
        }
    }
    return list;
}

}  // namespace tsr
