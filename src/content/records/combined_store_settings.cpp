/*
 * Lists the store's offer orders and sorting switches for the reflection layer; the notification
 * maximums stay out, being compile-time constants.
 */
#include "content/records/combined_store_settings.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(CombinedStoreSettings) {
    TSR_FIELD(FallbackTargetComicOfferId);
    TSR_FIELD(OrderedStandardComicOfferIds);
    TSR_FIELD(OrderedCommandPointComicOfferIds);
    TSR_FIELD(OrderedVaultOfferIds);
    TSR_FIELD(OffersSortByStartNotEnd);
    TSR_FIELD(OffersSortAscending);
    TSR_FIELD(UseSortPriority);
}

}  // namespace tsr
