#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/dictionary/serializable_dictionary.h"
#include "save/currency_type.h"

namespace tsr {

enum class ConfirmationType;
class ConfirmationCallback;
struct Currency;

// Opens the shared popups: each writes the popup's arguments into `GameStateData` and fires the popup's trigger.
namespace UIMovieHelpers {

// The answer lands in `confirmationPopupConfirmed`, and reaches the callback when one is given; without one, the
// callback stored before stays.
void ShowConfirmationPopup(ConfirmationType type, const SerializableDictionary<CurrencyType, int64_t>& cost,
                           std::string sStringSubstitution, std::string sStringSubstitution2,
                           std::shared_ptr<ConfirmationCallback> callback);
void ShowConfirmationPopupNoDelegate(ConfirmationType type, const SerializableDictionary<CurrencyType, int64_t>& cost,
                                     std::string sStringSubstitution, std::string sStringSubstitution2);
// The just-in-time purchase of the missing amount; it clears `currencyPurchaseOneItemCurrencyNeeded` when it closes.
void ShowPurchaseCurrencyPack(const Currency& need, std::string sPurchasedFrom,
                              std::shared_ptr<ConfirmationCallback> pConfirmationCallback);

// Whether the currency storefront runs an override, which the currency widget shows as a sale tag.
bool ShouldShowCurrencyWidgetBadge();

}  // namespace UIMovieHelpers
}  // namespace tsr
