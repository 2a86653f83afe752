/*
 * Defines the chat connection, its channel subscriptions and the message type on top of the
 * TSR_UNBUILT marker. Requests and their On... counterparts are separate methods, and none calls
 * another here. Queries state fixed results that do not depend on the channel.
 */
#include "alliance/chat/chat.h"
#include "alliance/chat/chat_message.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void Chat::GetHistory(const std::string&, int) {
    TSR_UNBUILT();
}

void Chat::Disconnect() {
    TSR_UNBUILT();
}

void Chat::Subscribe(const std::string&) {
    TSR_UNBUILT();
}

void Chat::OnDisconnected() {
    TSR_UNBUILT();
}

void Chat::Unsubscribe(const std::string&) {
    TSR_UNBUILT();
}

void Chat::OnUnsubscribed(const std::string&) {
    TSR_UNBUILT();
}

// States true for any channel, while IsSubscribed states false, so an active channel does not
// imply a subscription.
bool Chat::IsChannelActive(const std::string&) const {
    TSR_UNBUILT();
    return true;
}

void Chat::OnConnected(bool) {
    TSR_UNBUILT();
}

void Chat::OnSubscribed(const std::string&) {
    TSR_UNBUILT();
}

void Chat::OnGetHistory(const std::string&, const std::vector<ChatMessage>&) {
    TSR_UNBUILT();
}

// The message is taken by value, so a body may move from it without affecting the caller's copy.
void Chat::OnReceivedMessage(const std::string&, ChatMessage) {
    TSR_UNBUILT();
}

// Returns a list by value, which the caller owns and may change without touching the chat.
std::vector<ChatMessage> Chat::GetChannelMessageList(const std::string&) const {
    TSR_UNBUILT();
    return {};
}

bool Chat::IsSubscribed(const std::string&) const {
    TSR_UNBUILT();
    return false;
}

void Chat::UnsubscribeFromAllChannels() {
    TSR_UNBUILT();
}

bool Chat::MarkMessagesSeen(const std::string&) {
    TSR_UNBUILT();
    return false;
}

std::string Chat::ConvertAllianceGuidToChannelID(std::string_view) {
    TSR_UNBUILT();
    return {};
}

// There is no initialiser list and the text is not read, so members get just their default
// initialisation.
ChatMessage::ChatMessage(std::string_view) {
    TSR_UNBUILT();
}

bool ChatMessage::IsValid() const {
    TSR_UNBUILT();
    return false;
}

std::string ChatMessage::ToReadable(std::string_view) {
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
