/*
 * Runs the alliance chat over HTTP: one long poll for each subscribed channel, a queue of history
 * requests, and an outbox that publishes one message at a time. Update calls Step each frame,
 * which starts whatever the back-off (delay, counted from throttleTime) allows. Answers come back
 * through Subscriber, Historian and Publisher, which carry only a channel or a serial and look the
 * chat up again when they run. They raise the back-off on failure, and a good answer clears it
 * through Succeed.
 */
#include "net/chat_pubnub.h"

#include <cmath>

#include "app/common/kelm_constants.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "engine/base/log.h"
#include "engine/json/json.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/scene/random.h"
#include "engine/text/encoding.h"
#include "engine/text/unicode.h"
#include "net/application_controller.h"
#include "net/game_client.h"
#include "net/requests/aws_request_factory.h"

namespace tsr {
namespace {

ChatPubNubC* RestClient() {
    // Null when there is no chat or it is of another kind; the callbacks below test for this
    // before they use it.
    return dynamic_cast<ChatPubNubC*>(Chat::Inst().Get());
}

// The service refuses whoever is not, or no longer, a full member of the channel's alliance.
constexpr int64_t kRefused = 403;
// The service takes a player's messages at its own pace, and asks for time before the next.
constexpr int64_t kTooFast = 429;

// A Success result alone is not enough: statuses listed in answeredStatuses, such as 403, also
// arrive as Success.
bool IsGoodReply(WebRequestResult result, const HttpExchange& exchange) {
    return result == WebRequestResult::Success && exchange.StatusCode() == 200;
}

}  // namespace

TSR_TYPE(ChatPubNubC, Chat) {}

std::string ChatPubNubC::ServerURL() {
    return ApplicationController::GetCurrentClientSettings().chatServerURL;
}

void ChatPubNubC::OnCreate() {
    _inst = this;
}

void ChatPubNubC::Update() {
    Step();
}

std::string ChatPubNubC::AcceptLanguage() {
    const std::string& language = LocalizationManager::GetCurrentLanguage();
    for (const auto& [name, code] : LocalizationManager::LanguageCodes()) {
        if (EqualsIgnoreCase(name, language)) {
            // The current language is kept by name while the header wants a code; a name without
            // an entry is sent as it is.
            return code;
        }
    }
    return language;
}

AwsWebRequestPtr ChatPubNubC::Prepare(AwsWebRequestPtr request) const {
    // Appended with "&", so the request's URL must already have a query.
    request->url += "&auth=" + PercentEncode(authKey);
    // Listed percent-encoded, the form in which the key stands in the URL.
    request->secrets = {PercentEncode(authKey), PercentEncode(KelmConstants::ChatSubscribeKey()),
                        PercentEncode(KelmConstants::ChatPublishKey())};
    request->resendOnFailure = false;
    // Lets a 403 reach the callback as an answer, so that Subscriber and OnPublished can tell a
    // refusal from a lost connection.
    request->answeredStatuses = {kRefused};
    // The chat shows nothing of its failures: it tries again on its own.
    request->shouldShowFullScreenRetryPopup = false;
    request->AddHeader("Accept-Language", AcceptLanguage());
    return request;
}

void ChatPubNubC::Connect(const std::string& key, const std::string& playerGUID) {
    // The key must be set before any request is prepared, since Prepare copies it into the URL at
    // that moment.
    authKey = key;
    GUID = playerGUID;
    OnConnected(true);
}

void ChatPubNubC::GetHistory(const std::string& channel, int maxNumMessages) {
    AwsWebRequestPtr request = Prepare(AWSRequestFactory::CreateChatHistoryRequest(
        ServerURL(), KelmConstants::ChatSubscribeKey(), channel, maxNumMessages, GUID));
    request->callback = {
        this, [historian = Historian(channel, maxNumMessages)](WebRequestResult result, HttpExchange& exchange) {
            return historian.Resolve(result, exchange);
        }};
    // Only queued here; Step submits it when the back-off allows.
    requests.push_back(std::move(request));
}

void ChatPubNubC::Disconnect() {
    // The queue holds only requests not yet submitted, as Step takes each one out before
    // submitting it.
    for (const AwsWebRequestPtr& request : requests) {
        request->Cancel();
    }
    requests.clear();
    // A message on its way has its answer still; those behind it no longer have a channel to go to.
    std::deque<OutgoingChatMessage> given;
    // Taken from the back and put in at the front, so the order of writing is kept. With serials
    // 5, 6 and 7 and 5 being published, 5 stays for OnPublished to match and 6, then 7, are
    // reported as not sent.
    while (outbox.size() > (publishing ? 1U : 0U)) {
        given.push_front(std::move(outbox.back()));
        outbox.pop_back();
    }
    for (const OutgoingChatMessage& message : given) {
        OnMessageNotSent(message.channel, message.message, ChatSendFailure::Refused);
    }
    // The names are copied first because Unsubscribe removes entries from the map that would
    // otherwise be walked.
    std::vector<std::string> polled;
    for (const auto& [channel, subscription] : channels) {
        polled.push_back(channel);
    }
    for (const std::string& channel : polled) {
        Unsubscribe(channel);
    }
    OnDisconnected();
}

void ChatPubNubC::Subscribe(const std::string& channel) {
    // At most one poll per channel: while one is out, a second call does nothing.
    if (const PubNubSubscription* polling = channels.Find(channel); polling && polling->IsSubscriptionActive()) {
        return;
    }
    PubNubSubscription subscription;
    if (const PubNubSubscription* known = channels.Find(channel)) {
        // A known channel keeps its time token, so the next poll goes on from where the last one
        // ended.
        subscription = *known;
    }
    subscription.subscriptionActive = true;
    channels.Set(channel, subscription);
    AwsWebRequestPtr request = Prepare(AWSRequestFactory::CreateChatSubscribeRequest(
        ServerURL(), KelmConstants::ChatSubscribeKey(), channel, subscription.timeToken, GUID));
    request->callback = {this, [subscriber = Subscriber(channel)](WebRequestResult result, HttpExchange& exchange) {
                             return subscriber.Resolve(result, exchange);
                         }};
    // Outside the request queue: a poll that the service holds open must not keep a save waiting for a slot.
    request->Call();
    throttleTime = Clock::UtcNow();
}

void ChatPubNubC::Unsubscribe(const std::string& channel) {
    if (PubNubSubscription* subscription = channels.Find(channel)) {
        subscription->subscriptionActive = false;
        // With the entry gone, a poll still in the air finds no channel when it returns, and its
        // messages are dropped.
        channels.Remove(channel);
    }
    OnUnsubscribed(channel);
}

void ChatPubNubC::PublishMessage(const std::string& channel, const ChatMessage& message) {
    // The serial ties a later answer to this entry. Nothing is sent here; Step comes to it through
    // PublishNext.
    outbox.push_back({.channel = channel, .message = message, .serial = ++lastSerial});
}

void ChatPubNubC::PublishNext() {
    // One message at a time keeps them in order. The one being sent stays at the front of the
    // outbox until OnPublished removes it or leaves it there to be sent again.
    if (publishing || outbox.empty() || Clock::UtcNow() < heldUntil) {
        return;
    }
    const OutgoingChatMessage& next = outbox.front();
    AwsWebRequestPtr request = Prepare(AWSRequestFactory::CreateChatPublishRequest(
        ServerURL(), KelmConstants::ChatPublishKey(), KelmConstants::ChatSubscribeKey(), next.channel,
        next.message.Pack(), GUID));
    // Without this, a request for more time would not arrive as an answer, and OnPublished could
    // not hold the message.
    request->answeredStatuses.push_back(kTooFast);
    request->callback = {this, [publisher = Publisher(next.serial)](WebRequestResult result, HttpExchange& exchange) {
                             return publisher.Resolve(result, exchange);
                         }};
    publishing = true;
    request->Submit();
    throttleTime = Clock::UtcNow();
}

void ChatPubNubC::OnPublished(int64_t serial, WebRequestResult result, int64_t status) {
    // An answer for a message that is no longer at the front must not remove another one.
    if (outbox.empty() || outbox.front().serial != serial) {
        return;
    }
    publishing = false;
    OutgoingChatMessage& sent = outbox.front();
    const bool answered = result == WebRequestResult::Success;
    if (answered && status == 200) {
        outbox.pop_front();
        ParsePublish();
        OnOutboxChanged();
        return;
    }
    // A held message stays at the front with its count raised, and PublishNext sends it again
    // after heldUntil. Once the count has reached MostHolds, the next 429 falls through and the
    // message is given up as TooFast.
    if (answered && status == kTooFast && sent.holds < MostHolds) {
        // The service answered, and asked for time: the message waits for it, and no back-off grows.
        ++sent.holds;
        // Also undoes the step that Publisher::Resolve added to the back-off just before this
        // call.
        Succeed();
        heldUntil = Clock::UtcNow().AddMilliseconds(HoldMilliseconds);
        OnOutboxChanged();
        return;
    }
    Log::Warning("A chat message was not published (HTTP {})", status);
    // No answer or a 503 gives Unreachable, a 429 after the last hold TooFast, and a 403 or any
    // other status below 500 Refused.
    const ChatSendFailure why = !answered || status == 0 || status >= 500 ? ChatSendFailure::Unreachable
                                : status == kTooFast                      ? ChatSendFailure::TooFast
                                                                          : ChatSendFailure::Refused;
    // Moved out before the pop because `sent` refers to the front element, which the pop destroys.
    // The listener is told last, when the outbox no longer holds the message.
    const OutgoingChatMessage given = std::move(sent);
    outbox.pop_front();
    OnMessageNotSent(given.channel, given.message, why);
}

int ChatPubNubC::HeldCount() const {
    // When the front message has been held, those behind it wait as well, so all of them count:
    // three in the outbox give 3, not 1.
    return !outbox.empty() && outbox.front().holds > 0 ? static_cast<int>(outbox.size()) : 0;
}

bool ChatPubNubC::IsChannelActive(const std::string& channel) const {
    // True from Subscribe to Unsubscribe, also in the pauses between two polls.
    return channels.Find(channel) != nullptr;
}

void ChatPubNubC::Succeed() {
    delay = 0;
    throttleTime = Clock::UtcNow();
}

void ChatPubNubC::Throttle(int limit) {
    // Zero stands for the usual ceiling, DelayMaximum.
    if (limit == 0) {
        limit = DelayMaximum;
    }
    // Each call adds DelayMinimum and a random part of the present delay, up to the limit. From 0
    // the random part is 0, so the first step is DelayMinimum, or the limit if that is lower. A
    // delay already at or above the limit is left alone, so a small limit never shortens a longer
    // wait.
    if (delay < limit) {
        const double grown = static_cast<double>(Random::Decoration().Value()) * delay;
        delay = std::min(limit, delay + static_cast<int>(std::lround(grown)) + DelayMinimum);
    }
    throttleTime = Clock::UtcNow();
}

void ChatPubNubC::ParseSubscription(const std::string& channel, const SubscriberResponse& response) {
    // The channel was unsubscribed while the poll was out.
    if (!channels.Find(channel)) {
        return;
    }
    Throttle(0);
    for (const ChatMessage& message : response.messages) {
        OnReceivedMessage(channel, message);
    }
    // Looked up again because the listeners told above may have changed the map, and a pointer
    // from before could dangle.
    PubNubSubscription* subscription = channels.Find(channel);
    if (!subscription) {
        return;  // A screen told of a message left the alliance.
    }
    // Token "0" marks a channel that has not yet been given a place in the stream, so this is
    // where it is announced and its past messages are asked for.
    if (subscription->timeToken == "0") {
        OnSubscribed(channel);
        GetHistory(channel, GameSettingsManager::GetInstance()
                                ? GameSettingsManager::settings().GetChatPerChannelMaxMessageCount()
                                : DefaultMessageHistorySize);
    }
    // An empty reply carries no token; the old one is kept, and the next poll asks from the same
    // place.
    if (!response.timeToken.empty()) {
        subscription->timeToken = response.timeToken;
    }
    Succeed();
    // Polls again at once, without waiting for Step. This works only because Subscriber::Resolve
    // has already marked the channel inactive; otherwise Subscribe would return early.
    if (delay == 0) {
        Subscribe(channel);
    }
}

void ChatPubNubC::OnPollRefused(const std::string& channel) {
    Log::Warning("The chat service no longer lets the player hear {}: asking the game server for their alliance",
                 channel);
    // Until the answer comes, and for as long as the refusals last, the channel is polled only at the back-off's
    // ceiling. An answer without the alliance disconnects the chat, and the polls end.
    delay = DelayMaximum;
    throttleTime = Clock::UtcNow();
    if (GameClient* client = GameClient::GetInstance()) {
        client->RefreshCurrentPlayerAlliance();
    }
}

void ChatPubNubC::ParseHistory(const std::string& channel, const std::vector<ChatMessage>& messages) {
    OnGetHistory(channel, messages);
    Succeed();
}

void ChatPubNubC::ParsePublish() {
    Succeed();
}

void ChatPubNubC::Step() {
    // The comparison includes equality, so even with no delay nothing starts until the clock has
    // moved past throttleTime.
    if (Clock::UtcNow() <= throttleTime.AddMilliseconds(delay)) {
        return;
    }
    // A copy of the names, since Subscribe writes to the map.
    std::vector<std::string> ids;
    for (const auto& [channel, subscription] : channels) {
        ids.push_back(channel);
    }
    for (const std::string& channel : ids) {
        const PubNubSubscription* subscription = channels.Find(channel);
        if (!subscription || subscription->IsSubscriptionActive()) {
            continue;
        }
        Subscribe(channel);
        // While backing off, one step starts one thing: first an idle channel's poll, then a
        // queued request, and a message only when neither was due. With two idle channels and one
        // history request, and no answers between, that takes three steps a full delay apart, and
        // the message goes in a fourth. With no delay, everything goes in one step.
        if (delay > 0) {
            return;
        }
    }
    bool sent = false;
    while (!requests.empty()) {
        AwsWebRequestPtr request = std::move(requests.front());
        requests.pop_front();
        request->Submit();
        throttleTime = Clock::UtcNow();
        sent = true;
        if (delay != 0) {
            break;
        }
    }
    if (delay == 0 || !sent) {
        PublishNext();
    }
}

HttpCallbackResult Subscriber::Resolve(WebRequestResult result, HttpExchange& exchange) const {
    ChatPubNubC* chat = RestClient();
    if (chat) {
        // Cleared before the outcome is examined, so that after a failure too the channel counts
        // as idle and Step can poll it again.
        if (PubNubSubscription* subscription = chat->channels.Find(channelID)) {
            subscription->subscriptionActive = false;
        }
    }
    // Tested before IsGoodReply, which would treat a 403 as an ordinary failure and only back off.
    if (result == WebRequestResult::Success && exchange.StatusCode() == kRefused) {
        if (chat && chat->channels.Find(channelID)) {
            chat->OnPollRefused(channelID);
        }
        return HttpCallbackResult::Success;
    }
    if (!IsGoodReply(result, exchange)) {
        // Polled again once the back-off has passed, not at the next frame.
        if (chat && chat->channels.Find(channelID)) {
            chat->Throttle(0);
        }
        return HttpCallbackResult::Success;
    }
    if (!chat) {
        return HttpCallbackResult::Success;
    }
    try {
        chat->ParseSubscription(channelID, GetJsonData(exchange.Text()));
    } catch (const std::exception& error) {
        Log::Error("The chat could not read a poll of its channel: {}", error.what());
        // An unreadable reply leaves the time token as it was, so the same stretch is asked for
        // again, after a wait that grows only up to DelaySubscribe.
        chat->Throttle(ChatPubNubC::DelaySubscribe);
    }
    return HttpCallbackResult::Success;
}

SubscriberResponse Subscriber::GetJsonData(std::string_view body) {
    const Json reply = Json::Parse(body);
    SubscriberResponse response;
    if (!reply.IsArray()) {
        reply.FailExpecting("an array");
    }
    // An empty array is valid: no messages and no token, which ParseSubscription takes as nothing
    // new.
    if (reply.Size() == 0) {
        return response;
    }
    // The reply is a pair, messages first and token second: [[a, b], "17"] gives two messages and
    // the token 17. A missing token is an error, because the next poll would not know where to go
    // on.
    response.timeToken = reply.At(1).AsText();
    if (response.timeToken.empty()) {
        reply.At(1).FailExpecting("a time token");
    }
    const std::optional<std::vector<ChatMessage>> messages = ChatMessage::ListFromStringifiedData(reply.At(0).Dump());
    if (!messages) {
        reply.At(0).FailExpecting("a list of messages");
    }
    response.messages = *messages;
    return response;
}

HttpCallbackResult Historian::Resolve(WebRequestResult result, HttpExchange& exchange) const {
    ChatPubNubC* chat = RestClient();
    if (!chat) {
        return HttpCallbackResult::Success;
    }
    // Raised before the reply is judged; ParseHistory clears it again, while a bad reply returns
    // below with the back-off standing.
    chat->Throttle(0);
    if (!IsGoodReply(result, exchange)) {
        return HttpCallbackResult::Success;
    }
    std::vector<ChatMessage> history;
    try {
        history = ChatMessage::ListFromWebRequest(exchange).value_or(std::vector<ChatMessage>());
    } catch (const std::exception& error) {
        Log::Warning("The chat's history was unreadable: {}", error.what());
    }
    // An unreadable history is passed on as an empty one, so listeners still hear that the request
    // has ended.
    chat->ParseHistory(channelID, history);
    return HttpCallbackResult::Success;
}

HttpCallbackResult Publisher::Resolve(WebRequestResult result, HttpExchange& exchange) const {
    ChatPubNubC* chat = RestClient();
    if (!chat) {
        return HttpCallbackResult::Success;
    }
    // Must come before OnPublished, which resets the delay when the message was sent or held.
    // After a failure this step remains and slows what follows.
    chat->Throttle(0);
    chat->OnPublished(serial, result, exchange.StatusCode());
    return HttpCallbackResult::Success;
}

}  // namespace tsr
