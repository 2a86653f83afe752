#pragma once

#include <string>
#include <vector>

#include "content/records/auth_types.h"
#include "heroes/progress/remote_player_data.h"

namespace tsr {

// The reply to every sign-in with another account.
struct AuthorizeResult {
    // The first way to sign in that is not `type`, or None.
    AuthConnectType GetRemoteAuth(AuthConnectType type) const;

    bool authError = false;
    bool success = false;
    bool choosePlayer = false;
    bool chooseAuth = false;
    bool reload = false;
    std::string remotePlayerGuid;  // Read, but the account's id is the one in `remotePlayerData`.
    RemotePlayerData remotePlayerData;
    std::vector<AuthConnectType> authMethods;
    bool refreshToken = false;
    std::string sessionToken;  // A secret: never log it.
};

// The reply to registering a name: a `message` when it was refused.
struct PvpNameResult {
    std::string name;
    std::string message;
};

}  // namespace tsr
