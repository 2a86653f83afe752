#pragma once

#include <string>
#include <string_view>

#include "content/records/currency_type.h"

namespace tsr::engine {
class Image;
}  // namespace tsr::engine

// The names and icons of currencies.
namespace tsr::CurrencyUtil {

inline constexpr char kCurrencySymbol[] = "Currency_{0}_Icon_Symbol";
inline constexpr int kIconWidth = 350;
inline constexpr int kIconHeight = 350;

void SetIcon(CurrencyType currency, Image& image);
// In the current language; empty for a currency that has no name to show.
std::string GetLocalizedCurrencyName(CurrencyType currency);
// From a name in any case, or a number; else `None`.
CurrencyType StringToEnum(std::string_view text);

}  // namespace tsr::CurrencyUtil
