#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "alliance/chat/chat.h"
#include "engine/base/ordered_map.h"
#include "engine/time/date_time.h"
#include "net/requests/aws_web_request.h"

namespace tsr {

// One channel being polled.
struct PubNubSubscription {
    bool IsSubscriptionActive() const { return subscriptionActive; }

    std::string timeToken = "0";      // Until the first reply.
    bool subscriptionActive = false;  // A poll of the channel is in flight.
};

// What a poll brought.
struct SubscriberResponse {
    std::vector<ChatMessage> messages;
    std::string timeToken;
};

// Handles the reply to a poll of one channel.
class Subscriber {
public:
    explicit Subscriber(std::string channelID) : channelID(std::move(channelID)) {}

    HttpCallbackResult Resolve(WebRequestResult result, HttpExchange& exchange) const;
    // Throws on a reply that is no pair of messages and token. An empty array has neither.
    static SubscriberResponse GetJsonData(std::string_view body);

    std::string channelID;
};

// Handles the reply to a request of a channel's history.
class Historian {
public:
    Historian(std::string channelID, int maxNumMessages)
        : channelID(std::move(channelID)), maxNumMessages(maxNumMessages) {}

    HttpCallbackResult Resolve(WebRequestResult result, HttpExchange& exchange) const;

    std::string channelID;
    int maxNumMessages;
};

// Handles the reply to a publish of the outbox's message of that serial number.
class Publisher {
public:
    explicit Publisher(int64_t serial) : serial(serial) {}

    HttpCallbackResult Resolve(WebRequestResult result, HttpExchange& exchange) const;

    int64_t serial;
};

// A message on its way, and how often the service has asked for time before taking it.
struct OutgoingChatMessage {
    std::string channel;
    ChatMessage message;
    int64_t serial = 0;
    int holds = 0;
};

// The chat over the publish/subscribe service's plain GET interface. Each channel is long-polled outside the request
// queue, so that a poll holds none of its slots; history and publish requests wait in a queue of their own. Every
// request carries the player's chat key, and no logged URL shows a key.
class ChatPubNubC : public Chat {
public:
    static constexpr int DelayMaximum = 32000;   // Milliseconds: the back-off's ceiling, and where it starts.
    static constexpr int DelayMinimum = 100;     // Added at each step.
    static constexpr int DelaySubscribe = 3000;  // The ceiling after an unreadable poll reply.
    static constexpr int DefaultMessageHistorySize = 50;
    // A message that the service refuses for its pace (429) is sent again after so long, so many times at most.
    static constexpr int HoldMilliseconds = 1000;
    static constexpr int MostHolds = 10;

    // The service's base address, from the client settings.
    static std::string ServerURL();

    void Connect(const std::string& key, const std::string& playerGUID) override;
    void GetHistory(const std::string& channel, int maxNumMessages) override;
    void Disconnect() override;
    void Subscribe(const std::string& channel) override;
    void Unsubscribe(const std::string& channel) override;
    void PublishMessage(const std::string& channel, const ChatMessage& message) override;
    bool IsChannelActive(const std::string& channel) const override;
    virtual void Succeed();

    void ParseSubscription(const std::string& channel, const SubscriberResponse& response);
    // Grows the back-off towards the limit (0 means `DelayMaximum`).
    void Throttle(int limit);
    // The service refused a poll of the channel: the player may have been removed from its alliance, which only the
    // game server can tell.
    void OnPollRefused(const std::string& channel);
    void ParseHistory(const std::string& channel, const std::vector<ChatMessage>& messages);
    void ParsePublish();
    // The answer to the publish of the outbox's front: taken, held for the service's pace, or given up.
    void OnPublished(int64_t serial, WebRequestResult result, int64_t status);
    int HeldCount() const override;

    // The frame's step: polls the idle channels once the back-off has passed, then sends what is queued.
    void Step();

    std::string authKey;  // Sent on every request; never logged.
    std::string GUID;     // The player's public id, sent as "uuid".
    OrderedMap<std::string, PubNubSubscription> channels;
    DateTime throttleTime;
    int delay = DelayMaximum;
    std::deque<AwsWebRequestPtr> requests;
    // The messages to publish, oldest first: one at a time, so that a message held for the service's pace keeps those
    // written after it behind it.
    std::deque<OutgoingChatMessage> outbox;
    bool publishing = false;  // The outbox's front is on its way.
    DateTime heldUntil;       // No message goes before then.

private:
    void OnCreate() override;
    void Update() override;
    // Sends the outbox's front, when nothing holds it back.
    void PublishNext();
    // Adds the key, and keeps the keys out of the request's logged URL.
    AwsWebRequestPtr Prepare(AwsWebRequestPtr request) const;
    // The player's interface language, as the two-letter code of its culture.
    static std::string AcceptLanguage();

    int64_t lastSerial = 0;
};

}  // namespace tsr
