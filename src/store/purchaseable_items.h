#pragma once

#include <cstdint>
#include <vector>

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
    HString comicId;
    int amount = 1;
};

// Everything that a purchase gives.
struct PurchaseableItems {
    std::vector<Currency> currencies;
    std::vector<PurchaseableComic> comics;
};

}  // namespace tsr
