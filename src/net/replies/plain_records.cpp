/*
 * Describes three small replies for reflection and reads a free-form reply into pairs of key and
 * text.
 */
#include "net/replies/plain_records.h"

#include <stdexcept>

#include "engine/json/json.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(GenericResult) {
    TSR_FIELD(success);
    TSR_FIELD(message);
}

TSR_TYPE(GenericSuccessResult) {
    TSR_FIELD(success);
}

TSR_TYPE(AppleCredentials) {
    TSR_FIELD(id_token);
    TSR_FIELD(auth_code);
    TSR_FIELD(session_token);
}

std::vector<std::pair<std::string, std::string>> ReadTextsReply(std::string_view body) {
    const Json reply = Json::Parse(body);
    // An array or a bare value has no named members, so it throws; an empty object passes and
    // gives an empty list.
    if (!reply.IsObject()) {
        throw std::runtime_error("The reply is not a JSON object.");
    }
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& [key, value] : reply.Members()) {
        // Appending to a vector keeps the order in which Members gives them.
        texts.emplace_back(key, value.AsText());
    }
    return texts;
}

}  // namespace tsr
