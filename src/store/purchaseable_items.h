#pragma once

#include <cstdint>
#include <vector>

#include <string_view>
#include "core/ids/hstring.h"
#include "save/currency_type.h"

namespace tsr {

// An amount of one currency.
struct Currency {
    bool operator==(const Currency&) const = default;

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
