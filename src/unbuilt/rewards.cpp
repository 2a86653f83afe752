/*
 * Defines the currency popup's load and close steps with just the TSR_UNBUILT marker.
 */
#include "app/ui/you_got_currency_popup.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void UIYouGotCurrencyPopup::OnLoad() {
    TSR_UNBUILT();
}

void UIYouGotCurrencyPopup::Close() {
    TSR_UNBUILT();
}

}  // namespace tsr
