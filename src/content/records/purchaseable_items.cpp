/*
 * Stores the contents of a purchase and keeps its two lists. Both are plain vectors, so nothing in
 * the type itself prevents two entries for one currency or comic; the add methods decide what
 * happens to a duplicate, and lookups scan from the front.
 */
#include "content/records/purchaseable_items.h"

#include <algorithm>
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(Currency) {
    TSR_FIELD(currencyType).Key("Type").With(CurrencyNameConverter());
    TSR_FIELD(amount).Key("Amount");
}

TSR_TYPE(PurchaseableComic) {
    TSR_FIELD(comicId).Key("ComicID");
    TSR_FIELD(amount).Key("Amount");
}

TSR_TYPE(PurchaseableItems) {
    TSR_FIELD(currencies).Key("Currencies");
    TSR_FIELD(comics).Key("Comics");
}

// Merging 2 copies into an entry of 3 leaves one entry of 5; without merge a second entry of 2 is
// appended.
void PurchaseableItems::AddComic(PurchaseableComic comic, bool merge) {
    const auto same = std::ranges::find(comics, comic.comicId, &PurchaseableComic::comicId);
    if (merge && same != comics.end()) {
        same->amount += comic.amount;
    } else {
        comics.push_back(comic);
    }
}

// Each comic merges into the result of the ones before it, so duplicates within `added` collapse
// too.
void PurchaseableItems::AddComics(std::vector<PurchaseableComic> added) {
    for (const PurchaseableComic& comic : added) {
        AddComic(comic, true);
    }
}

void PurchaseableItems::AddCurrency(Currency currency) {
    if (!Contains(currency.currencyType)) {
        currencies.push_back(currency);
    }
}

// Sums every entry of the type, since `currencies` can be filled without AddCurrency and may hold
// duplicates; an absent type gives 0.
int64_t PurchaseableItems::GetCurrencyAmount(CurrencyType type) const {
    int64_t sum = 0;
    for (const Currency& currency : currencies) {
        sum += currency.currencyType == type ? currency.amount : 0;
    }
    return sum;
}

bool PurchaseableItems::Contains(CurrencyType type) const {
    return std::ranges::find(currencies, type, &Currency::currencyType) != currencies.end();
}

}  // namespace tsr
