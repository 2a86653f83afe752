#pragma once

#include <string>
#include <vector>

#include "content/records/alliance_role.h"
#include "content/records/comic_pack_replies.h"
#include "engine/base/ordered_map.h"
#include "engine/time/date_time.h"

namespace tsr {

// More currency in a bundle, for a time and for players of some age.
struct CurrencySale {
    std::string storeBundleID;
    int currencyAwardIncrease = 0;
    DateTime endTime;
    DateTime startTime;
    int playerDaysMin = 0;
    int playerDaysMax = 0;
};

// A friend's gift.
struct ReceivedFacebookGift {
    std::string requestID;
    std::string senderID;
    std::string data;
    std::string senderGUID;
    std::string senderPlayerName;
    std::string senderAllianceName;
    std::string senderAllianceGuid;
    AllianceRole senderAllianceRole = AllianceRole::Applicant;
};

}  // namespace tsr
