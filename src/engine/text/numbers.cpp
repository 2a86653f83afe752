/*
 * Writes numbers and prices through ICU formatters, which are cached by locale, decimals and
 * currency. Each public function passes one status through all its ICU calls and tests it at the
 * end, since ICU does nothing once a status holds a failure. A failed format falls back to a
 * plainer text instead of throwing.
 */
#include "engine/text/numbers.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/ucurr.h>

#include <map>
#include <tuple>

namespace tsr::engine::Numbers {
namespace {

namespace number = icu::number;

icu::Locale LocaleOf(std::string_view tag) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale =
        icu::Locale::forLanguageTag(icu::StringPiece(tag.data(), static_cast<int32_t>(tag.size())), status);
    // A tag that is malformed or empty gives English without a region.
    return U_FAILURE(status) || locale.isBogus() || tag.empty() ? icu::Locale::getEnglish() : locale;
}

// Making a formatter costs more than using one: each is made once for each locale and form.
const number::LocalizedNumberFormatter& FormatterFor(std::string_view locale, int decimals,
                                                     std::string_view currency = {}) {
    // Each thread has its own map, so no lock is needed. Entries are not removed and a map does
    // not move them, so the returned reference holds until the thread ends; it must not go to
    // another thread.
    thread_local std::map<std::tuple<std::string, int, std::string>, number::LocalizedNumberFormatter> formatters;
    auto key = std::make_tuple(std::string(locale), decimals, std::string(currency));
    if (const auto found = formatters.find(key); found != formatters.end()) {
        return found->second;
    }
    // Prices round this way too: 0.125 dollars is "$0.12".
    number::UnlocalizedNumberFormatter form = number::NumberFormatter::with().roundingMode(UNUM_ROUND_HALFEVEN);
    if (currency.empty()) {
        form = form.precision(number::Precision::fixedFraction(decimals)).grouping(UNUM_GROUPING_AUTO);
    } else {
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString code =
            icu::UnicodeString::fromUTF8(icu::StringPiece(currency.data(), static_cast<int32_t>(currency.size())));
        // The currency sets the number of decimals here, so `decimals` is just part of the key.
        form = form.unit(icu::CurrencyUnit(code.getTerminatedBuffer(), status));
    }
    return formatters.emplace(std::move(key), form.locale(LocaleOf(locale))).first->second;
}

std::string ToUtf8(const number::FormattedNumber& formatted, UErrorCode& status) {
    std::string text;
    const icu::UnicodeString units = formatted.toString(status);
    if (U_SUCCESS(status)) {
        units.toUTF8String(text);
    }
    return text;
}

}  // namespace

std::string Grouped(int64_t value, std::string_view locale, int decimals) {
    UErrorCode status = U_ZERO_ERROR;
    // ICU reads the integer as decimal text, so one that a double cannot hold, such as
    // 9007199254740993, keeps its last digit.
    const std::string digits = std::to_string(value);
    const std::string text = ToUtf8(FormatterFor(locale, decimals).formatDecimal(digits, status), status);
    return U_SUCCESS(status) ? text : digits;
}

std::string Grouped(double value, std::string_view locale, int decimals) {
    UErrorCode status = U_ZERO_ERROR;
    const std::string text = ToUtf8(FormatterFor(locale, decimals).formatDouble(value, status), status);
    return U_SUCCESS(status) ? text : std::to_string(value);
}

std::string Price(double amount, std::string_view currency, std::string_view locale) {
    UErrorCode status = U_ZERO_ERROR;
    const std::string text = ToUtf8(FormatterFor(locale, -1, currency).formatDouble(amount, status), status);
    // A code that is not three characters long is written after the number: 5 "GOLD" in English is
    // "5.00 GOLD".
    return U_SUCCESS(status) && currency.size() == 3 ? text : Grouped(amount, locale, 2) + " " + std::string(currency);
}

std::string CurrencyOf(std::string_view locale) {
    UErrorCode status = U_ZERO_ERROR;
    UChar code[4] = {};
    const icu::Locale parsed = LocaleOf(locale);
    // The region is checked first, so "fr" gives nothing while "fr-FR" gives a code. The buffer
    // holds three letters and the closing zero.
    if (parsed.getCountry()[0] == '\0' || ucurr_forLocale(parsed.getName(), code, 4, &status) != 3 ||
        U_FAILURE(status)) {
        return {};
    }
    std::string text;
    icu::UnicodeString(code, 3).toUTF8String(text);
    return text;
}

}  // namespace tsr::engine::Numbers
