#pragma once

#include <string>
#include <vector>

#include "content/records/alliance_role.h"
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

// When an offer shows.
struct ComicPackOfferVisibilityInfo {
    std::string offerID;
    std::string eventName;
    DateTime endTime;
    DateTime startTime;
};

// The comic packs on offer.
struct ComicPackOffersInfo {
    bool IsInitialized() const { return !defaultOffer.empty(); }

    std::vector<std::string> visibleOffers;
    std::vector<ComicPackOfferVisibilityInfo> comicPackOfferVisibilityInfoList;
    OrderedMap<std::string, std::string> offerForChapter;
    std::string defaultOffer;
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
