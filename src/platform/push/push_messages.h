/*
 * Describes received push messages as plain data, in one form for Firebase and one for the online
 * services. Listeners are handed the common base, together with the system type that tells which
 * form to expect. Each form keeps the original JSON beside its fields, so a key without a field
 * can still be looked up.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/ordered_map.h"
#include "engine/json/json.h"
#include "engine/time/date_time.h"

namespace tsr {

// A received push message.
struct OssaBaseNotificationMessage {
    // Makes the type polymorphic, so a listener can use dynamic_cast to reach the concrete
    // message, and a message can be deleted through the base.
    virtual ~OssaBaseNotificationMessage() = default;

    Json originalObject;
};

// The visible part of a message.
struct OssaBaseNotification {
    // This base has no virtual destructor, so a derived notification must not be deleted through
    // it; OssaFirebaseMessage holds its own by value.
    Json originalObject;
};

// What a Firebase message shows.
struct OssaFirebaseNotification : OssaBaseNotification {
    std::string badge;
    std::string body;
    std::vector<std::string> bodyLocalizationArgs;
    std::string bodyLocalizationKey;
    std::string clickAction;
    std::string color;
    std::string icon;
    std::string sound;
    std::string tag;
    std::string title;
    std::vector<std::string> titleLocalizationArgs;
    std::string titleLocalizationKey;
};

// A message through Firebase.
struct OssaFirebaseMessage : OssaBaseNotificationMessage {
    std::string collapseKey;
    OrderedMap<std::string, std::string> data;
    std::string error;
    std::string errorDescription;
    std::string from;
    std::string link;
    std::string messageId;
    std::string messageType;
    OssaFirebaseNotification notification;
    bool notificationOpened = false;
    std::string priority;
    Bytes rawData;
    TimeSpan timeToLive;
    std::string to;
};

// A message through the online services, flattened to texts.
struct OssaEngineMessage : OssaBaseNotificationMessage {
    explicit OssaEngineMessage(const Json& payload);

    // An empty text stands for a key that is absent, null or itself empty; only originalObject
    // tells these apart.
    std::string campaignId, cohortId, messageId, launchedFromNotification;
    std::string deepLink, rewardId, rewardAmount, eventType, action;
    std::string title, body, image;
    // The time to live and the priority stay as the payload gave them; a reader who needs a number
    // has to parse the text.
    std::string androidMessageId, timeToLive, priority, senderId, collapseKey;
    // Only iOS sends these.
    std::string subtitle, badge, sound, contentAvailable, mutableContent, category, threadId, interruptionLevel;
};

}  // namespace tsr
