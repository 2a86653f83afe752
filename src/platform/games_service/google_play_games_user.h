#pragma once

#include "platform/sdk/platform_sdk.h"

namespace tsr::sdk {

// The games service's player, as they were at the sign-in. A sign-out clears the record in place.
class GooglePlayGamesUser final : public IUser {
public:
    GooglePlayGamesUser() { LoadData(); }

    void LoadData();
    void ClearUserData();

    // A hash of the service's id, for use on this device only.
    int64_t UserID() const override { return userId; }
    const std::string& DisplayName() const override { return displayName; }
    bool Authenticated() const override { return authenticated; }
    const std::string& GoogleUserID() const { return googleUserId; }

private:
    int64_t userId = 0;
    std::string displayName;
    bool authenticated = false;
    std::string googleUserId;
};

}  // namespace tsr::sdk
