#pragma once

#include <string>
#include <vector>

namespace tsr {

struct ChatMessage;

// What the alliance screen hears of the chat while it is open. The chat hands it each channel's history, newest
// first, and each message as it arrives; the screen shows only those of its player's alliance channel.
class IAllianceChatView {
public:
    virtual void OnGetMessageHistory(const std::string& channel, const std::vector<ChatMessage>& messages) = 0;
    virtual void OnReceivedMessage(const std::string& channel, const ChatMessage& message) = 0;
    // A message of the player's went out, was held for the service's pace or was given up (`Chat::TakeUnsent`).
    virtual void OnOutboxChanged() = 0;

protected:
    ~IAllianceChatView() = default;
};

}  // namespace tsr
