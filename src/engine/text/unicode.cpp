/*
 * Maps case, folds, orders and classifies characters through ICU, with the root locale for
 * collation so that the device's language has no say. Comparisons that ignore case fold both texts
 * in full and then work on the folded bytes, whereas ToLower and ToUpper map each code point to
 * exactly one other.
 */
#include "engine/text/unicode.h"

#include <unicode/coll.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>
#include <span>

#include "engine/base/checked.h"
#include "engine/text/strings.h"
#include "engine/text/utf16.h"

namespace tsr::engine {
namespace {

// Character for character, so that a text keeps its length.
std::string MapCharacters(std::string_view text, UChar32 (*map)(UChar32)) {
    std::string result;
    // Only a first guess: a mapped character may take more or fewer UTF-8 bytes than the one it
    // replaces.
    result.reserve(text.size());
    for (size_t position = 0; position < text.size();) {
        AppendCodePoint(result, static_cast<char32_t>(map(static_cast<UChar32>(NextCodePoint(text, position)))));
    }
    return result;
}

// Each strength has its own collator, made on the first call and kept, so setting one strength
// cannot disturb comparisons at the other.
template <icu::Collator::ECollationStrength kStrength>
int CollateAt(std::string_view a, std::string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    static const std::unique_ptr<icu::Collator> collator = [&] {
        std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        Deref(made).setStrength(kStrength);
        return made;
    }();
    return collator->compareUTF8(a, b, status);
}

}  // namespace

std::string ToLower(std::string_view text) {
    return MapCharacters(text, u_tolower);
}

// A single-character mapping cannot turn "ß" into "SS", so "ß" stays as it is.
std::string ToUpper(std::string_view text) {
    return MapCharacters(text, u_toupper);
}

// The full folding, which may change a text's length: "Straße" and "STRASSE" fold alike.
std::string FoldCase(std::string_view text) {
    std::string folded;
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
        .foldCase(U_FOLD_CASE_DEFAULT)
        .toUTF8String(folded);
    return folded;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Identical bytes fold alike, so equal texts skip the cost of folding.
    return a == b || FoldCase(a) == FoldCase(b);
}

bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    return Contains(FoldCase(text), FoldCase(part));
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view start) {
    return FoldCase(text).starts_with(FoldCase(start));
}

// Tertiary strength tells both accents and case apart, so "a" and "A" do not compare as equal.
int Collate(std::string_view a, std::string_view b) {
    return CollateAt<icu::Collator::TERTIARY>(a, b);
}

// Secondary strength drops case but keeps accents: "e" equals "E" but not "é".
int CollateIgnoreCase(std::string_view a, std::string_view b) {
    return CollateAt<icu::Collator::SECONDARY>(a, b);
}

// Builds the English name of one ICU locale after another until one matches, so the cost grows
// with the list; the first match wins.
std::string FindLocaleTag(std::string_view englishName) {
    int32_t count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    for (const icu::Locale& locale : std::span(locales, count)) {
        icu::UnicodeString shown;
        // Declared inside the loop because toUTF8String appends, and a kept string would still
        // hold the earlier names.
        std::string name;
        if (EqualsIgnoreCase(locale.getDisplayName(icu::Locale::getEnglish(), shown).toUTF8String(name), englishName)) {
            return ReplaceAll(locale.getName(), "_", "-");
        }
    }
    return {};
}

bool IsLetter(char32_t codePoint) {
    return u_isalpha(static_cast<UChar32>(codePoint));
}

// True for decimal digits of any script, not just 0 to 9.
bool IsDigit(char32_t codePoint) {
    return u_isdigit(static_cast<UChar32>(codePoint));
}

// Follows Unicode's White_Space property, so it includes the no-break space, which kWhiteSpace
// lacks.
bool IsWhiteSpace(char32_t codePoint) {
    return u_isUWhiteSpace(static_cast<UChar32>(codePoint));
}

}  // namespace tsr::engine
