#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/records/currency_type.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"

namespace tsr {

struct PurchaseableItems;

// Amounts of several currencies, as wallets and costs hold them. A type that is absent counts as 0.
using CurrencyTable = SerializableDictionary<CurrencyType, int64_t>;

// An amount of one currency. The default one, of type None, stands for no currency.
struct Currency {
    static constexpr char kTextFormatLocToken[] = "Currency_TextFormat";
    static constexpr char kAmountPlaceholder[] = "${CurrencyAmount}";
    static constexpr char kImagePlaceholder[] = "${CurrencyImage}";
    static constexpr char kFreeLocToken[] = "UI_VipPurchase_Free";

    bool operator==(const Currency&) const = default;

    CurrencyType GetCurrencyType() const { return currencyType; }
    int64_t GetAmount() const { return amount; }
    void SetAmount(int64_t value) { amount = value; }
    bool IsValid() const { return currencyType != CurrencyType::None; }

    // The localised text of the amount with the currency's icon.
    std::string Format() const;
    // This amount plus every bonus of the same type; the record itself is unchanged.
    std::pair<CurrencyType, int64_t> Adjust(const PurchaseableItems* bonusItems) const;

    static int64_t GetAmount(const CurrencyTable& table, CurrencyType type);
    // Whether `other` holds at least every amount of `toCheck`.
    static bool IsCurrencyAffordableByOther(const CurrencyTable& toCheck, const CurrencyTable& other);
    // The wallet's shortfalls against the cost, in the cost's order; empty when it covers the cost.
    static CurrencyTable GetCurrenciesNeededToAffordCost(const CurrencyTable& cost, const CurrencyTable& wallet);
    // The currency's sprite for rich text, or the empty text.
    static std::string_view GetHTMLTextSourceForCurrencyType(CurrencyType type);

    CurrencyType currencyType = CurrencyType::None;
    int64_t amount = 0;
};

// A comic that a purchase gives so many times.
struct PurchaseableComic {
    PurchaseableComic() = default;
    PurchaseableComic(std::string_view comicId, int amount) : comicId(HString::Create(comicId)), amount(amount) {}

    HString comicId;
    int amount = 1;
};

// Everything that a purchase gives.
struct PurchaseableItems {
    // With `merge`, it adds to the first entry of the same comic, if there is one.
    void AddComic(PurchaseableComic comic, bool merge);
    void AddComics(std::vector<PurchaseableComic> added);
    // Changes nothing when that currency is there already: the amounts are not summed.
    void AddCurrency(Currency currency);

    int64_t GetCurrencyAmount(CurrencyType type) const;
    bool ContainsVIP() const { return Contains(CurrencyType::VIP); }
    bool Contains(CurrencyType type) const;

    std::vector<Currency> currencies;
    std::vector<PurchaseableComic> comics;
};

}  // namespace tsr
