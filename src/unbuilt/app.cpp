/*
 * Defines the popup's expired comic transition, whose stated answer is false for any argument.
 */
#include "app/ui/you_got_currency_popup.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

bool UIYouGotCurrencyPopup::TryTransitionToExpiredComicRewards(std::string_view) {
    TSR_UNBUILT();
    return false;
}

}  // namespace tsr
