#include "alliance/chat/chat.h"
#include "alliance/chat/chat_message.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void Chat::Connect(const std::string&, const std::string&) {
    TSR_UNBUILT();
}

void Chat::PublishMessage(const std::string&, const ChatMessage&) {
    TSR_UNBUILT();
}

std::string Chat::ConvertAllianceGuidToChannelID(std::string_view) {
    TSR_UNBUILT();
    return {};
}

void ChatMessage::SetMessage(std::string_view) {
    TSR_UNBUILT();
}

void ChatMessage::SetPlayerName(std::string_view) {
    TSR_UNBUILT();
}

void ChatMessage::SetAllianceName(std::string_view) {
    TSR_UNBUILT();
}

}  // namespace tsr
