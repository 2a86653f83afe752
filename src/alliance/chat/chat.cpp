/*
 * Keeps each channel's messages, newest first, and tells the open view and the map's pending flag
 * of new ones. A channel counts as subscribed exactly while it has an entry in
 * `perChannelMessageLists`: `OnSubscribed` makes it, `OnGetHistory` and `OnReceivedMessage` fill
 * it, and unsubscribing or losing the connection removes it. The requests to a service, such as
 * `Subscribe` and `GetHistory`, do nothing here; state moves only in the callbacks.
 */
#include "alliance/chat/chat.h"

#include <charconv>

#include "alliance/alliance.h"
#include "alliance/alliance_server.h"
#include "alliance/chat/alliance_chat_view.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/server_time.h"
#include "engine/reflect/describe.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {
namespace {

// An empty text, one that does not start with a number or one too large for the type gives 0.
int64_t SecondsOf(std::string_view timestamp) {
    int64_t seconds = 0;
    std::from_chars(timestamp.data(), timestamp.data() + timestamp.size(), seconds);
    return seconds;
}

void RaisePendingChatFlag() {
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->metagameMapPendingChatMessage = true;
    }
}

}  // namespace

TSR_TYPE(Chat, Component) {}

void Chat::GetHistory(const std::string& /*channel*/, int /*maxNumMessages*/) {}

void Chat::Disconnect() {}

void Chat::Subscribe(const std::string& /*channel*/) {}

void Chat::OnDisconnected() {
    connected = false;
    perChannelMessageLists.clear();
}

void Chat::Unsubscribe(const std::string& /*channel*/) {}

void Chat::OnUnsubscribed(const std::string& channel) {
    perChannelMessageLists.erase(channel);
}

bool Chat::IsChannelActive(const std::string& /*channel*/) const {
    return true;
}

int Chat::MaxMessageCount() {
    // Callers take 0, the answer without a settings manager, as no limit.
    return GameSettingsManager::GetInstance() ? GameSettingsManager::settings().GetChatPerChannelMaxMessageCount() : 0;
}

void Chat::OnConnected(bool isConnected) {
    connected = isConnected;
    if (!isConnected) {
        perChannelMessageLists.clear();
        return;
    }
    const Alliance* alliance = alliance_server::CurrentAlliance();
    // A player without an alliance has no channel to join, so the connection is given up.
    if (!alliance || alliance->guid.empty()) {
        Disconnect();
        return;
    }
    Subscribe(ConvertAllianceGuidToChannelID(alliance->guid));
}

void Chat::OnSubscribed(const std::string& channel) {
    // Subscribing again empties a list that is already there.
    perChannelMessageLists[channel] = {};
}

void Chat::OnGetHistory(const std::string& channel, const std::vector<ChatMessage>& history) {
    const auto found = perChannelMessageLists.find(channel);
    // The channel was left before its history came: nothing is stored and the view is not told.
    if (found == perChannelMessageLists.end()) {
        return;
    }
    std::vector<ChatMessage>& list = found->second;
    const int cap = MaxMessageCount();
    // A message that arrived live while the history was on its way is in both: the live copy, already in the list,
    // stays where it is.
    const auto isListed = [&list](const ChatMessage& message) {
        // A live copy is stamped on arrival, so it may be later than the same message in the
        // history. Listed at 1005, it matches a history copy of 1003; a history copy of 1008
        // counts as a new message with the same words.
        return std::ranges::any_of(list, [&](const ChatMessage& listed) {
            return listed.playerGuid == message.playerGuid && listed.message == message.message &&
                   listed.allianceGuid == message.allianceGuid &&
                   SecondsOf(listed.timestamp) >= SecondsOf(message.timestamp);
        });
    };
    // Gathered apart from the list, so that history is compared with live messages only and equal
    // messages within the history are all kept.
    std::vector<ChatMessage> older;
    // History comes oldest first, so its end is what to keep: with 80 messages and a cap of 50, it
    // starts at index 30.
    const size_t first = cap >= 1 && history.size() > static_cast<size_t>(cap) ? history.size() - cap : 0;
    for (size_t index = first; index < history.size(); ++index) {
        if (!isListed(history[index])) {
            older.push_back(history[index]);
        }
    }
    // Newest first: the live messages, then the history from its newest.
    list.insert(list.end(), older.rbegin(), older.rend());
    // The cut falls on the oldest: 3 live and 50 older messages under a cap of 50 lose the last
    // three.
    if (cap >= 1 && list.size() > static_cast<size_t>(cap)) {
        list.resize(cap);
    }
    if (const PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
        const LastSeenChatData& lastSeen = player->GetLastSeenChatData();
        bool reachedSeen = false;
        bool anyUnseen = false;
        for (ChatMessage& message : list) {
            // Going from the newest down, the player's own message or the one last seen marks
            // itself and everything older as seen. An empty timestamp would read as 0 and could
            // match a stored 0, hence the last test.
            reachedSeen = reachedSeen || message.playerGuid == player->GetPublicGUID() ||
                          (message.playerGuid.value_or("") == lastSeen.playerGuid &&
                           SecondsOf(message.timestamp) == lastSeen.timestamp && !message.timestamp.empty());
            message.seen = message.seen || reachedSeen;
            anyUnseen = anyUnseen || !message.seen;
        }
        if (anyUnseen) {
            RaisePendingChatFlag();
        }
    }
    if (view) {
        view->OnGetMessageHistory(channel, list);
    }
}

void Chat::OnReceivedMessage(const std::string& channel, ChatMessage message) {
    // The sender's timestamp is replaced by the server time of arrival, which the duplicate test
    // in `OnGetHistory` counts on.
    message.timestamp = std::to_string(server_time::Now().ToUnixSeconds());
    if (const auto found = perChannelMessageLists.find(channel); found != perChannelMessageLists.end()) {
        std::vector<ChatMessage>& list = found->second;
        list.insert(list.begin(), message);
        if (const int cap = MaxMessageCount(); cap > 0 && list.size() > static_cast<size_t>(cap)) {
            list.resize(cap);
        }
    }
    if (view) {
        view->OnReceivedMessage(channel, message);
    }
    if (const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
        player && message.playerGuid != player->GetPublicGUID()) {
        RaisePendingChatFlag();
    }
}

std::vector<ChatMessage> Chat::GetChannelMessageList(const std::string& channel) const {
    const auto found = perChannelMessageLists.find(channel);
    return found == perChannelMessageLists.end() ? std::vector<ChatMessage>() : found->second;
}

bool Chat::IsSubscribed(const std::string& channel) const {
    return perChannelMessageLists.contains(channel);
}

void Chat::UnsubscribeFromAllChannels() {
    // The names are copied first, since `OnUnsubscribed` erases from the map, which would break a
    // loop running over it.
    std::vector<std::string> subscribed;
    for (const auto& [channel, list] : perChannelMessageLists) {
        subscribed.push_back(channel);
    }
    for (const std::string& channel : subscribed) {
        Unsubscribe(channel);
    }
}

bool Chat::MarkMessagesSeen(const std::string& channel) {
    const auto found = perChannelMessageLists.find(channel);
    if (found == perChannelMessageLists.end()) {
        return false;
    }
    bool recorded = false;
    for (ChatMessage& message : found->second) {
        // The list is newest first, so the first unseen message is the newest, and it alone is
        // recorded. With none unseen or no player loaded the result is false, though every message
        // is still marked.
        if (!message.seen && !recorded) {
            if (PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
                player->SetLastSeenChatData(message.playerGuid.value_or(""), SecondsOf(message.timestamp));
                recorded = true;
            }
        }
        message.seen = true;
    }
    return recorded;
}

std::vector<UnsentChatMessage> Chat::TakeUnsent(const std::string& channel) {
    std::vector<UnsentChatMessage> taken;
    // Matching messages are moved out in their order, so a second call returns only what has
    // failed since.
    std::erase_if(unsent, [&](UnsentChatMessage& message) {
        if (message.channel != channel) {
            return false;
        }
        taken.push_back(std::move(message));
        return true;
    });
    return taken;
}

void Chat::OnMessageNotSent(const std::string& channel, const ChatMessage& message, ChatSendFailure why) {
    // A message with a `locToken` is not kept for `TakeUnsent`, but the view is still told.
    if (!message.locToken) {
        unsent.push_back({channel, message, why});
    }
    OnOutboxChanged();
}

void Chat::OnOutboxChanged() const {
    if (view) {
        view->OnOutboxChanged();
    }
}

std::string Chat::ConvertAllianceGuidToChannelID(std::string_view allianceGuid) {
    // Server name "Live" and guid "a1" give "Live_Alliance_a1".
    return alliance_server::ServerNameHumanReadable() + "_Alliance_" + std::string(allianceGuid);
}

}  // namespace tsr
