/*
 * Binds the purchase item structs to the key names of their serialized form; currency types go
 * through a name converter.
 */
#include "store/purchaseable_items.h"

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

}  // namespace tsr
