#pragma once

#include <cstdint>
#include <string>

#include "content/records/currency_type.h"
#include "core/dictionary/serializable_dictionary.h"

namespace tsr {

namespace CurrencyTypeExtension {

using Amounts = SerializableDictionary<CurrencyType, int64_t>;

// The name under which texts show the currency's icon.
std::string GetTextureReplacementSymbolForCurrencyType(CurrencyType currency);
// Registers the icon of each currency in the table under that name.
void UpdateTextureReplacementForCurrencies(const Amounts& currencies);
void Add(Amounts& to, const Amounts& from);

}  // namespace CurrencyTypeExtension

}  // namespace tsr
