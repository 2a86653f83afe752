#pragma once

#include <string>
#include <string_view>

#include "app/latches/latch.h"
#include "engine/base/ordered_set.h"

namespace tsr {

class PlayerData;
// Holds what arrives about the player before the record has loaded, and publishes it once both the public id and the
// loaded record are there: once per run.
class PlayerIdentityLatch : public Latch {
public:
    static constexpr std::string_view conditionPlayerData = "PlayerData";
    static constexpr std::string_view conditionPlayerGUID = "PlayerGUID";

    static PlayerIdentityLatch& Current();

    static void ApplyGUID(std::string_view guid);
    static void ApplyPlayer(PlayerData& player);
    // A repeat is ignored.
    static void ApplyCampaign(std::string_view campaign);
    static void ApplyDeviceToken(std::string_view token);

    void Reset() override;

    std::string GUID;
    std::string name;
    bool spender = false;
    std::string deviceToken;
    OrderedSet<std::string> deepLinkCampaigns;

protected:
    void Execute() override;
};

}  // namespace tsr
