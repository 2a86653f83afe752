// The alliance chat's publish/subscribe service: each alliance's channel, its history and the time token that orders
// it. Every call names its player ("uuid") and carries their chat key ("auth"), which the activity replies hand out;
// only a full member of a channel's alliance reads or writes it, and only as themselves.
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/crypto/digest.h"
#include "engine/text/guid.h"
#include "engine/text/strings.h"
#include "engine/text/utf16.h"
#include "localserver/routes/activity.h"

namespace tsr::server {
namespace {

constexpr std::string_view kChannelInfix = "_Alliance_";
constexpr int kLongestHistory = 100;
constexpr int64_t kFirstToken = 10'000'000'000'000'000;
// The game's chat field takes so many UTF-16 units (its tuning's ChatMaxMessageLength), and this is its own default for
// a tuning file that leaves it out; a longer text is cut at a character's end.
constexpr int kDefaultMessageUnits = 200;
constexpr int kMaxNameUnits = 64;
// Each message takes so much of its sender's time, though a few may come at once; one sooner is refused (429).
constexpr int64_t kMessageMs = 1'000;
constexpr int kMessagesAtOnce = 5;

const Table kKeys(
    "CREATE TABLE IF NOT EXISTS chat_keys (player TEXT PRIMARY KEY REFERENCES players, key TEXT NOT NULL)");
// A channel's name ends with its alliance's guid, after "_Alliance_": a damaged alliance is the one that its name ends
// with, and a damaged name that which its messages name and that ends with its alliance. One that messages name and
// that is not there is put back from that name.
#define TSR_CHANNEL_ALLIANCE(name) \
    "CASE WHEN instr(" name ", '_Alliance_') > 0 THEN substr(" name ", instr(" name ", '_Alliance_') + 10) END"
const Table kChannels(
    "CREATE TABLE IF NOT EXISTS chat_channels (name TEXT PRIMARY KEY, alliance TEXT NOT NULL)",
    {.known = {{"name", "alliance IS " TSR_CHANNEL_ALLIANCE("name")},
               {"alliance", "alliance IS " TSR_CHANNEL_ALLIANCE("name")}},
     .rebuild =
         "UPDATE OR IGNORE chat_channels SET "
         "name = CASE WHEN typeof(alliance) = 'text' AND alliance <> '' AND typeof(name) = 'text' AND alliance "
         "= " TSR_CHANNEL_ALLIANCE(
             "name") " THEN name ELSE coalesce((SELECT m.channel FROM chat_messages m "
                     "WHERE typeof(m.channel) = 'text' AND " TSR_CHANNEL_ALLIANCE(
                         "m.channel") " = chat_channels.alliance "
                                      "AND NOT EXISTS (SELECT 1 FROM chat_channels o WHERE o.name = m.channel) LIMIT "
                                      "1), name) END, "
                                      "alliance = CASE WHEN typeof(name) = 'text' AND " TSR_CHANNEL_ALLIANCE(
                                          "name") " <> '' THEN " TSR_CHANNEL_ALLIANCE("name") " ELSE alliance END "
                                                                                              "WHERE rowid = ?",
     .restore = "INSERT OR IGNORE INTO chat_channels SELECT ?1, " TSR_CHANNEL_ALLIANCE(
         "?1") " WHERE " TSR_CHANNEL_ALLIANCE("?1") " <> ''"});
#undef TSR_CHANNEL_ALLIANCE
// A message's token is its time token: the channel's messages after a token are those with a greater one.
const Table kMessages(
    "CREATE TABLE IF NOT EXISTS chat_messages (token INTEGER PRIMARY KEY AUTOINCREMENT, channel TEXT NOT NULL "
    "REFERENCES chat_channels, body TEXT NOT NULL)",
    {.json = {{"body", Table::Shape::Object}},
     .whole = {{"token", 1, std::numeric_limits<int64_t>::max() - kFirstToken}}});

// How far each player's messages have used their time, whatever alliance they wrote in: one in doubt is taken as used
// up to the start that found it.
const Table kSentTimes(
    "CREATE TABLE IF NOT EXISTS chat_sent_times (player TEXT PRIMARY KEY REFERENCES players, used_until INTEGER NOT "
    "NULL)",
    {.whole = {Table::DoneAt("used_until")}});

int MessageUnits(Call& call) {
    const Json* tuning = call.content.GameFile("settings/game.json");
    const Json limit = tuning ? (*tuning)["ChatMaxMessageLength"] : Json();
    return limit.IsInteger() && limit.AsInt() > 0 ? limit.AsInt() : kDefaultMessageUnits;
}

// Spends a message's time of the player's, or tells that they have none left. Time used past the clock was used with
// the clock ahead of this one, or before it was turned back: it counts as used up to now, so that the next message
// waits a message's time at the most, as after the last of a few at once. That holds even for a message refused.
bool SpendMessageTime(Call& call, const Player& player) {
    const int64_t now = call.now.ToUnixMilliseconds();
    call.db.Execute(
        "UPDATE chat_sent_times SET used_until = ?2 WHERE player = ?1 AND typeof(used_until) = 'integer' AND "
        "used_until > ?2",
        {player.guid, now});
    const Json used = call.db.QueryOne("SELECT used_until FROM chat_sent_times WHERE player = ?", {player.guid});
    const int64_t from = std::max(used.IsNull() ? 0 : used["used_until"].AsInt64(), now - kMessagesAtOnce * kMessageMs);
    if (from + kMessageMs > now) {
        return false;
    }
    call.db.Execute("INSERT OR REPLACE INTO chat_sent_times VALUES (?, ?)", {player.guid, from + kMessageMs});
    return true;
}

std::string KeyOf(Call& call, const Player& player) {
    const Json row = call.db.QueryOne("SELECT key FROM chat_keys WHERE player = ?", {player.guid});
    if (!row.IsNull()) {
        return row["key"].Text();
    }
    const std::string key = Guid::New().ToDigits() + Guid::New().ToDigits();
    call.db.Execute("INSERT INTO chat_keys VALUES (?, ?)", {player.guid, key});
    return key;
}

const ActivityPart kKeyPart([](Call& call, const Player& player, Json& activity) {
    activity.Set("chat_auth_key", KeyOf(call, player));
});

// The player that the call names, once their device and key prove it.
Player Speaker(Call& call) {
    const Player player = CallerNamed(call, call.Field("uuid"));
    if (!SameBytes(AsBytes(call.Field("auth")), AsBytes(KeyOf(call, player)))) {
        throw Refusal(kForbidden, "The chat key is not the player's.");
    }
    return player;
}

std::string ChannelAlliance(const std::string& channel) {
    const size_t infix = channel.rfind(kChannelInfix);
    return infix == std::string::npos ? "" : channel.substr(infix + kChannelInfix.size());
}

bool IsMember(Call& call, const Player& player, const std::string& channel) {
    const std::string alliance = ChannelAlliance(channel);
    return !alliance.empty() &&
           !call.db
                .QueryOne("SELECT 1 FROM alliance_members WHERE player = ? AND alliance = ? AND role != 'Applicant'",
                          {player.guid, alliance})
                .IsNull();
}

// The words that `alliances.json` gives the members of an alliance that the server makes up, as its channel's first
// messages, a minute apart and the last a minute ago; a line of a member who is no longer in it is left out.
void WriteMadeUpHistory(Call& call, const std::string& channel, const std::string& alliance) {
    for (const Json& madeUp : call.content.File("alliances").At("alliances").Items()) {
        if (madeUp.At("guid").Text() != alliance || !madeUp["chat"].IsArray()) {
            continue;
        }
        const Json& lines = madeUp["chat"];
        int64_t said = call.now.ToUnixSeconds() - 60 * static_cast<int64_t>(lines.Size() + 1);
        for (const Json& line : lines.Items()) {
            const Json sender = call.db.QueryOne(
                "SELECT players.guid AS guid, players.name AS name, alliances.name AS alliance FROM players JOIN "
                "alliance_members ON alliance_members.player = players.guid JOIN alliances ON alliances.guid = "
                "alliance_members.alliance WHERE players.guid = ? AND alliances.guid = ?",
                {line.At("member"), alliance});
            if (sender.IsNull()) {
                continue;
            }
            const Json message = Json::Object({{"message", line.At("text")},
                                               {"player_name", sender["name"]},
                                               {"player_guid", sender["guid"]},
                                               {"alliance_name", sender["alliance"]},
                                               {"alliance_guid", alliance},
                                               {"timestamp", std::to_string(said += 60)},
                                               {"seen", false},
                                               {"localized", false},
                                               {"loc_replacements", Json::Object()}});
            call.db.Execute("INSERT INTO chat_messages (channel, body) VALUES (?, ?)", {channel, message.Dump()});
        }
    }
}

// The channel's alliance, when the player is a full member of it.
std::string AllianceOf(Call& call, const Player& player, const std::string& channel) {
    const std::string alliance = ChannelAlliance(channel);
    if (!IsMember(call, player, channel)) {
        throw Refusal(kForbidden, "Only the alliance's members hear its chat.");
    }
    if (call.db.QueryOne("SELECT 1 FROM chat_channels WHERE name = ?", {channel}).IsNull()) {
        call.db.Execute("INSERT INTO chat_channels VALUES (?, ?)", {channel, alliance});
        WriteMadeUpHistory(call, channel, alliance);
    }
    return alliance;
}

int64_t LatestToken(Call& call) {
    return call.db.QueryOne("SELECT coalesce(max(token), 0) AS token FROM chat_messages")["token"].AsInt64();
}

// A time token is never "0", which a first poll sends, even before the first message.
std::string TokenText(int64_t latest) {
    return std::to_string(kFirstToken + latest);
}

// The latest message that a token had seen, or -1 for "0".
int64_t TokenOf(const std::string& text) {
    if (text == "0") {
        return -1;
    }
    const std::optional<int64_t> token = ParseInt64(text);
    if (!token || *token < kFirstToken) {
        throw Refusal(kBadRequest, "The time token is not one that the service gave.");
    }
    return *token - kFirstToken;
}

Json Messages(const std::vector<Json>& rows) {
    Json messages = Json::Array();
    for (const Json& row : rows) {
        messages.Add(Json::Parse(row["body"].Text()));
    }
    return messages;
}

// GET subscribe/{subscribe key}/{channel}/0/{token}: [[messages after the token], the next token]. The first poll
// (token "0") only learns the token; a poll with no news is held until there is some.
const Route kSubscribe("GET", "/chat/subscribe/{}/{}/0/{}", [](Call& call) -> Reply {
    const Player player = Speaker(call);
    const std::string& channel = call.Segment(1);
    const int64_t token = TokenOf(call.Segment(2));
    // A member who leaves or is removed while their poll is held is refused at once, as any later poll is: that
    // tells their game to ask the game server where the player now stands.
    AllianceOf(call, player, channel);
    if (token < 0) {
        return Json::Array({Json::Array(), TokenText(LatestToken(call))});
    }
    const std::vector<Json> rows = call.db.Query(
        "SELECT token, body FROM chat_messages WHERE channel = ? AND token > ? ORDER BY token", {channel, token});
    if (rows.empty() && call.mayHold) {
        return Reply::Held();
    }
    const int64_t next = rows.empty() ? token : rows.back()["token"].AsInt64();
    return Json::Array({Messages(rows), TokenText(next)});
});

// GET history/{subscribe key}/{channel}/0/{count}: the channel's latest messages, oldest first.
const Route kHistory("GET", "/chat/history/{}/{}/0/{}", [](Call& call) -> Reply {
    const Player player = Speaker(call);
    const std::string& channel = call.Segment(1);
    AllianceOf(call, player, channel);
    const std::optional<int> asked = ParseInt(call.Segment(2));
    const int count = asked && *asked > 0 ? std::min(*asked, kLongestHistory) : kLongestHistory;
    std::vector<Json> rows =
        call.db.Query("SELECT body FROM chat_messages WHERE channel = ? ORDER BY token DESC LIMIT ?", {channel, count});
    std::ranges::reverse(rows);
    return Messages(rows);
});

std::string Bounded(std::string_view text, int units) {
    return std::string(TruncateUtf16(text, units));
}

// A message as long as the game's field holds: the game sends each "&", "<" and ">" typed as its character reference,
// which is one unit of the field, and which a cut never splits.
std::string BoundedMessage(std::string_view text, int units) {
    static constexpr std::string_view kReferences[] = {"&amp;", "&lt;", "&gt;"};
    size_t kept = 0;
    for (size_t position = 0; position < text.size(); kept = position) {
        const auto* reference = std::ranges::find_if(
            kReferences, [&](std::string_view candidate) { return text.substr(position).starts_with(candidate); });
        if (reference != std::end(kReferences)) {
            position += reference->size();
            units -= 1;
        } else {
            units -= NextCodePoint(text, position) > 0xFFFF ? 2 : 1;
        }
        if (units < 0) {
            break;
        }
    }
    return std::string(text.substr(0, kept));
}

// What a message holds under a key: text, or a number or truth value written as text. Anything else is refused.
std::string TextOf(const Json& value, std::string_view what) {
    if (value.IsArray() || value.IsObject()) {
        throw Refusal(kBadRequest, fmt::format("A message's {} is text.", what));
    }
    return value.IsNull() ? std::string() : value.AsText();
}

// The alliance's name as the server keeps it, which a message of one of its members carries whatever it was sent with.
std::string AllianceName(Call& call, const std::string& alliance) {
    const Json row = call.db.QueryOne("SELECT name FROM alliances WHERE guid = ?", {alliance});
    return row.IsNull() ? std::string() : row["name"].Text();
}

// The notices that this server's replies hand the game to publish (see the alliances' routes), with whether their
// text names the player by "${PlayerName}". A notice is built from these alone: its sender's name and replacements are
// the server's, so that no member can make one say anything else.
struct NoticeTemplate {
    std::string_view message;
    bool namesPlayer;
};
constexpr NoticeTemplate kNotices[] = {{"UI_AllianceChat_VIPStreakReward", true}};
constexpr std::string_view kPlayerNamePlaceholder = "${PlayerName}";
const std::vector<JsonMember> kNoMembers;

// The notice as the server writes it; a given replacement that is not the server's own refuses it.
Json Notice(std::string_view message, const Json& givenReplacements, const Player& player) {
    const auto found = std::ranges::find(kNotices, message, &NoticeTemplate::message);
    if (found == std::end(kNotices)) {
        throw Refusal(kForbidden, "A notice is one of the server's own.");
    }
    Json replacements = Json::Object();
    if (found->namesPlayer) {
        replacements.Set(kPlayerNamePlaceholder, player.name);
    }
    for (const JsonMember& member : givenReplacements.IsObject() ? givenReplacements.Members() : kNoMembers) {
        const Json* own = replacements.Find(member.key);
        if (!own || TextOf(member.value, "replacement") != own->Text()) {
            throw Refusal(kForbidden, "A notice tells only of its sender.");
        }
    }
    return replacements;
}

// The message as the channel keeps it: the sender's own, in their own name and alliance, at the service's time, its
// texts within bounds.
Json Checked(Call& call, const Json& given, const Player& player, const std::string& alliance) {
    if (!given.IsObject()) {
        throw Refusal(kBadRequest, "A message is a JSON object.");
    }
    const auto text = [&given](std::string_view key) { return TextOf(given[key], key); };
    const bool notice = given["localized"].IsBool() && given["localized"].AsBool();
    const Json& guid = given["player_guid"];
    if (notice ? !(guid.IsNull() || (guid.IsText() && guid.Text().empty())) : text("player_guid") != player.guid) {
        throw Refusal(kForbidden, "A message is sent in its sender's name only.");
    }
    if (text("alliance_guid") != alliance) {
        throw Refusal(kForbidden, "A message belongs to its sender's alliance.");
    }
    const Json& givenReplacements = given["loc_replacements"];
    if (!givenReplacements.IsNull() && !givenReplacements.IsObject()) {
        throw Refusal(kBadRequest, "A message's replacements are an object.");
    }
    // The time is the service's own, when it took the message, as a sender's may be anything at all; one of the wrong
    // shape still marks the message as malformed.
    text("timestamp");
    Json replacements = Json::Object();
    if (notice) {
        replacements = Notice(text("message"), givenReplacements, player);
    } else {
        for (const JsonMember& member : givenReplacements.IsObject() ? givenReplacements.Members() : kNoMembers) {
            replacements.Set(member.key, Bounded(TextOf(member.value, "replacement"), kMaxNameUnits));
        }
    }
    return Json::Object({{"message", BoundedMessage(text("message"), MessageUnits(call))},
                         {"player_name", player.name},
                         {"player_guid", notice ? Json(nullptr) : Json(player.guid)},
                         {"alliance_name", AllianceName(call, alliance)},
                         {"alliance_guid", alliance},
                         {"timestamp", std::to_string(call.now.ToUnixSeconds())},
                         {"seen", false},
                         {"localized", notice},
                         {"loc_replacements", replacements}});
}

// GET publish/{publish key}/{subscribe key}/0/{channel}/0/{message}: [1, "Sent", token].
const Route kPublish("GET", "/chat/publish/{}/{}/0/{}/0/{}", [](Call& call) -> Reply {
    const Player player = Speaker(call);
    const std::string& channel = call.Segment(2);
    const std::string alliance = AllianceOf(call, player, channel);
    const std::optional<Json> given = Json::TryParse(call.Segment(3));
    if (!given) {
        throw Refusal(kBadRequest, "A message is a JSON object.");
    }
    const Json message = Checked(call, *given, player, alliance);
    if (!SpendMessageTime(call, player)) {
        return Reply::Error(kTooManyRequests, "Too many messages at once: wait a moment.");
    }
    call.db.Execute("INSERT INTO chat_messages (channel, body) VALUES (?, ?)", {channel, message.Dump()});
    return Json::Array({1, "Sent", TokenText(LatestToken(call))});
});

}  // namespace
}  // namespace tsr::server
