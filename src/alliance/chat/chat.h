#pragma once

#include <string>
#include <string_view>

#include "core/components/singleton_behaviour.h"

namespace tsr {

struct ChatMessage;

// The alliance chat.
class Chat : public SingletonBehaviour<Chat> {
public:
    void Connect(const std::string& key, const std::string& playerGUID);
    void PublishMessage(const std::string& channel, const ChatMessage& message);
    // The server's readable name, "_Alliance_" and the alliance's id.
    static std::string ConvertAllianceGuidToChannelID(std::string_view allianceGuid);

    bool connected = false;
};

}  // namespace tsr
