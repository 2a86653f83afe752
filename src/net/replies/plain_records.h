#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tsr {

// A reply that says whether the call worked, and why not.
struct GenericResult {
    bool success = false;
    std::string message;
};

// A reply that says only whether the call worked.
struct GenericSuccessResult {
    bool success = false;
};

// What a sign-in on iOS hands to the server. Never log it.
struct AppleCredentials {
    std::string id_token;
    std::string auth_code;
    std::string session_token;
};

// The reply of an e-mail sign-in's steps: a JSON object of texts, numbers and truths, each read as a text, in the
// reply's order. Throws when it is none.
std::vector<std::pair<std::string, std::string>> ReadTextsReply(std::string_view body);

}  // namespace tsr
