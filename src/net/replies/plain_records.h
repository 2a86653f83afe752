#pragma once

#include <string>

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

}  // namespace tsr
