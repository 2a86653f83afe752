/*
 * Binds a forced offer to its keys; an empty OfferID makes it invalid, whatever the index.
 */
#include "content/records/forced_comic_offer.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(ForcedComicOffer) {
    TSR_FIELD(offerID).Key("OfferID");
    TSR_FIELD(highlightedPackIndex).Key("HighlightedPackIndex");
}

}  // namespace tsr
