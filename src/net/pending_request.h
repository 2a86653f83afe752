#pragma once

#include <string>

#include "engine/base/ordered_map.h"

namespace tsr {

// A request that stays in the player record until the server has answered it. Shared by identity.
class PendingRequest {
public:
    // Takes a new `id`.
    PendingRequest();
    virtual ~PendingRequest() = default;

    int version = 0;
    std::string id;
    std::string url;
    bool resendOnFailure = false;
    bool addPlayerData = false;
    OrderedMap<std::string, std::string> headerData;
    OrderedMap<std::string, std::string> postData;
};

// Reports the end of a story or event mission.
class PVECompletedMissionRequest : public PendingRequest {
public:
};

// Reports the end of a battle against another player.
class PVPBattleResultRequest : public PendingRequest {
public:
};

}  // namespace tsr
