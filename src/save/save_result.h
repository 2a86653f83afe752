#pragma once

#include <string>
#include <vector>

#include "content/records/auth_types.h"
#include "content/records/player_purchase_data.h"
#include "content/shared_keys.h"
#include "engine/time/date_time.h"
#include "save/version_data.h"

namespace tsr {

// The reply to a save download.
struct SaveResult {
    std::string data;  // The player record as JSON text, or empty when the device's own is as new.
    std::string savedOn;
    int saveCounter = -1;
    DateTime timeStamp;
    std::vector<AuthConnectType> auth;
    KelmVersionRequestData requiredVersionData;
    std::string playerGuid;
    std::string linkedEmail;  // The address that the player has linked, when `auth` lists one.
    std::string saveLineage;  // The line of saves of the stored copy; empty for none, or one of before the lines.
    // The device's record does not go on from the stored copy: another device of the account has gone on from it.
    bool playedElsewhere = false;
    std::vector<AccountOrder> orders;  // That the server keeps for the account, from the saves of any of its devices.
    // From a server that runs on its own, for this run.
    SharedKeys::Handed keys;
};

}  // namespace tsr
