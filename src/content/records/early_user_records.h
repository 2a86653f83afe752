#pragma once

#include <cstdint>
#include <string>

#include "content/records/server_message.h"
#include "core/ids/hstring.h"

namespace tsr {

// More currency in a bundle during a player's first hours.
class EarlyUserSale {
public:
    std::string GetBundleId() const { return storeBundleID.ToString(); }

    HString storeBundleID;
    int currencyAwardIncrease = 0;
    int64_t saleHours = 0;  // From the player's creation.
};

// A message of the day during those hours. With `maxPlayerHours` 0 or less it is never shown.
class EarlyUserMOTD {
public:
    int64_t minPlayerHours = 0;
    int64_t maxPlayerHours = 0;
    ServerMessage message;
};

}  // namespace tsr
