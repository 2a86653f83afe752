/*
 * Holds a list of comic pack offers with their time windows, a string map by chapter and a default
 * offer.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/time/date_time.h"

namespace tsr {

// When an offer shows.
struct ComicPackOfferVisibilityInfo {
    std::string offerID;
    std::string eventName;
    DateTime endTime;
    DateTime startTime;
};

// The comic packs on offer.
struct ComicPackOffersInfo {
    // Only the default offer counts: with visible offers but an empty default, this still returns
    // false.
    bool IsInitialized() const { return !defaultOffer.empty(); }

    std::vector<std::string> visibleOffers;
    std::vector<ComicPackOfferVisibilityInfo> comicPackOfferVisibilityInfoList;
    OrderedMap<std::string, std::string> offerForChapter;
    std::string defaultOffer;
};

}  // namespace tsr
