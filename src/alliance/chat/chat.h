#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "alliance/chat/chat_message.h"
#include "core/components/singleton_behaviour.h"

namespace tsr {

class IAllianceChatView;

// Why a message of the player's did not go out.
enum class ChatSendFailure {
    TooFast,      // The service kept asking for time, longer than a message is held.
    Unreachable,  // No answer, or the service failed (5xx).
    Refused,      // The service would not take it.
};

// A message of the player's that the chat did not send, kept until the alliance screen gives it back to the player.
struct UnsentChatMessage {
    std::string channel;
    ChatMessage message;
    ChatSendFailure why;
};

// The alliance chat: the channels that the player hears, each with its messages in memory, newest first. The alliance
// screen reads them and is told of news; the chapter map and the main menu are told through
// `GameStateData.metagameMapPendingChatMessage`. All of it runs on the main thread.
class Chat : public SingletonBehaviour<Chat> {
public:
    virtual void Connect(const std::string& key, const std::string& playerGUID) = 0;
    // Here these do nothing, and every channel is active.
    virtual void GetHistory(const std::string& channel, int maxNumMessages);
    virtual void Disconnect();
    virtual void Subscribe(const std::string& channel);
    virtual void OnDisconnected();
    virtual void Unsubscribe(const std::string& channel);
    virtual void OnUnsubscribed(const std::string& channel);
    virtual void PublishMessage(const std::string& channel, const ChatMessage& message) = 0;
    virtual bool IsChannelActive(const std::string& channel) const;

    // Subscribes to the current alliance's channel, or disconnects when the player has none.
    void OnConnected(bool isConnected);
    // Starts the channel's list afresh.
    void OnSubscribed(const std::string& channel);
    // The history comes oldest first, and goes in front of the list.
    void OnGetHistory(const std::string& channel, const std::vector<ChatMessage>& history);
    void OnReceivedMessage(const std::string& channel, ChatMessage message);
    // A copy: empty for a channel without a list.
    std::vector<ChatMessage> GetChannelMessageList(const std::string& channel) const;
    bool IsConnected() const { return connected; }
    // The channel has a list.
    bool IsSubscribed(const std::string& channel) const;
    void UnsubscribeFromAllChannels();
    // Records the newest message not seen yet as the player's last seen one. Whether one was recorded.
    bool MarkMessagesSeen(const std::string& channel);

    // The server's readable name, "_Alliance_" and the alliance's id.
    static std::string ConvertAllianceGuidToChannelID(std::string_view allianceGuid);

    // The alliance screen hands itself over while it is open, and takes itself back as it closes.
    void SetView(IAllianceChatView* given) { view = given; }

    // The player's messages of the channel that did not go out, oldest first, each given once: the screen puts them
    // back in its field, also when it opens after they failed.
    std::vector<UnsentChatMessage> TakeUnsent(const std::string& channel);
    // How many of the player's messages wait while the service asks for time, to go out as soon as it takes them.
    virtual int HeldCount() const { return 0; }

    bool connected = false;
    std::map<std::string, std::vector<ChatMessage>> perChannelMessageLists;

protected:
    IAllianceChatView* view = nullptr;
    std::vector<UnsentChatMessage> unsent;

    // A message of the player's will not go out. A notice of the server's is not the player's to send again.
    void OnMessageNotSent(const std::string& channel, const ChatMessage& message, ChatSendFailure why);
    // Tells the screen that a message went out, was held or was given up.
    void OnOutboxChanged() const;

    // The tuning value that caps each list; 0 or below, or with no settings, no cap.
    static int MaxMessageCount();
};

}  // namespace tsr
