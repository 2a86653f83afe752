/*
 * Flattens a push payload into the text fields of OssaEngineMessage, trying a second key where a
 * value can come under two names, and keeps the whole payload beside them.
 */
#include "platform/push/push_messages.h"

#include "platform/push/online_services.h"

namespace tsr {

OssaEngineMessage::OssaEngineMessage(const Json& payload) {
    originalObject = payload;

    // The second key counts only when the first is absent; a first key that holds null gives an
    // empty text. Texts are taken as they are and other values as JSON, so the number 5 becomes
    // "5".
    const auto read = [&](std::string_view key, std::string_view otherKey = {}) -> std::string {
        const Json& value = payload[payload.Has(key) || otherKey.empty() ? key : otherKey];
        return value.IsNull() ? "" : value.IsText() ? value.Text() : value.Dump();
    };
    // Tries "campaign_id" first, for example, and then "services.campaign_id".
    const auto readOwn = [&](const std::string& key) {
        return read(key, std::string(IOnlineServices::kPayloadKeyPrefix) + key);
    };

    campaignId = readOwn("campaign_id");
    cohortId = readOwn("cohort_id");
    messageId = readOwn("message_id");
    launchedFromNotification = readOwn("launched_from_notification");
    deepLink = read("deep_link");
    rewardId = read("reward_id");
    rewardAmount = read("reward_amount");
    eventType = read("event_type");
    action = read("action");
    title = read("title", "gcm.notification.title");
    body = read("body", "gcm.notification.body");
    image = read("image", "gcm.notification.image");
    androidMessageId = read("google.message_id");
    timeToLive = read("google.ttl");
    priority = read("google.delivered_priority", "google.original_priority");
    senderId = read("from");
    collapseKey = read("collapse_key");
}

}  // namespace tsr
