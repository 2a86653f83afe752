/*
 * Binds the fields of two structs about comic pack offers to snake_case JSON keys, the nested
 * visibility list included. The keys are independent of the C++ names, so a member can be renamed
 * without changing the data.
 */
#include "content/records/comic_pack_replies.h"

#include "core/json/converters.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(ComicPackOfferVisibilityInfo) {
    TSR_FIELD(offerID).Key("offer_id");
    TSR_FIELD(eventName).Key("event_name");
    // Both times are whole Unix milliseconds: 1000 means one second after the start of 1970 UTC.
    TSR_FIELD(endTime).Key("ends_at").With(UnixMillisecondsConverter());
    TSR_FIELD(startTime).Key("starts_at").With(UnixMillisecondsConverter());
}

TSR_TYPE(ComicPackOffersInfo) {
    TSR_FIELD(visibleOffers).Key("visible_offers");
    TSR_FIELD(comicPackOfferVisibilityInfoList).Key("offer_visibility_info");
    TSR_FIELD(offerForChapter).Key("offer_for_chapter");
    TSR_FIELD(defaultOffer).Key("default_offer");
}

}  // namespace tsr
