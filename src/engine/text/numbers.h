#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Numbers and sums of money as a language writes them, for the player to read. A locale is a tag such as "fr" or
// "en-US"; an unknown one writes as English does.
namespace tsr::engine::Numbers {

// Grouped as the locale groups them, with exactly `decimals` digits after its decimal sign: "1 200" in French (the
// group sign is a narrow no-break space), "1,200" in English. Every digit of the integer is exact.
std::string Grouped(int64_t value, std::string_view locale, int decimals = 0);
// Halves round to even.
std::string Grouped(double value, std::string_view locale, int decimals);
// "$0.99" in "en-US", "0,99 €" in "fr-FR" for EUR and "0,99 $US" for USD.
std::string Price(double amount, std::string_view currency, std::string_view locale);
// The ISO 4217 code of the currency of a locale's region, such as "EUR" for "fr-FR"; empty when it names no region.
std::string CurrencyOf(std::string_view locale);

}  // namespace tsr::engine::Numbers
