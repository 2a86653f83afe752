/*
 * Writes an amount of currency as text with its icon and compares tables of prices with tables of
 * holdings. The comparisons read the holdings through GetAmount, so a type that is missing from a
 * table counts as zero.
 */
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/purchaseable_items.h"
#include "core/text/string_cache.h"

namespace tsr {

std::string Currency::Format() const {
    if (currencyType == CurrencyType::Free) {
        return LocalizationManager::Localize(kFreeLocToken);
    }
    const std::string format = LocalizationManager::Localize(kTextFormatLocToken);
    // Grouped as every other number that the player reads, so that a card never shows "5000" beside "5,000".
    const std::string& withAmount =
        StringCache::Replace(format, kAmountPlaceholder, LocalizationManager::FormatNumber(amount));
    HString icon;
    GameSettingsManager::settings().GetCurrencyIconNames(currencyType, icon);
    return StringCache::Replace(withAmount, kImagePlaceholder, icon.ToString());
}

// Sums up every bonus entry of this currency's own type and ignores the others. A base of 500 with
// bonuses of 50 and 20 in the same type gives 570; without bonus items it stays 500.
std::pair<CurrencyType, int64_t> Currency::Adjust(const PurchaseableItems* bonusItems) const {
    int64_t sum = amount;
    if (bonusItems) {
        for (const Currency& bonus : bonusItems->currencies) {
            if (bonus.currencyType == currencyType) {
                sum += bonus.amount;
            }
        }
    }
    return {currencyType, sum};
}

int64_t Currency::GetAmount(const CurrencyTable& table, CurrencyType type) {
    const int64_t* found = table.Lookup(type);
    return found ? *found : 0;
}

// Each price is checked on its own type, with no exchange between types. Holding exactly the price
// is enough, and an empty price list is affordable.
bool Currency::IsCurrencyAffordableByOther(const CurrencyTable& toCheck, const CurrencyTable& other) {
    for (const auto& [type, price] : toCheck) {
        if (GetAmount(other, type) < price) {
            return false;
        }
    }
    return true;
}

// Lists only what is missing: a price of 300 with 120 held gives 180. The result is empty exactly
// when IsCurrencyAffordableByOther would say yes.
CurrencyTable Currency::GetCurrenciesNeededToAffordCost(const CurrencyTable& cost, const CurrencyTable& wallet) {
    CurrencyTable needed;
    for (const auto& [type, price] : cost) {
        const int64_t held = GetAmount(wallet, type);
        if (held < price) {
            needed.Add(type, price - held);
        }
    }
    return needed;
}

std::string_view Currency::GetHTMLTextSourceForCurrencyType(CurrencyType type) {
    switch (type) {
        case CurrencyType::Orix: return "Orix_Icon";
        case CurrencyType::HeroPoints: return "HeroPoints_Icon";
        case CurrencyType::CommandPoints: return "CommandPoints_Icon";
        case CurrencyType::SupportPoints: return "Red_Orix_Icon.png";
        case CurrencyType::EventReplayTickets: return "EventReplayTickets_Icon";
        case CurrencyType::Free: return "Orix_Icon";
        // A type without an icon gives an empty text.
        default: return {};
    }
}

}  // namespace tsr
