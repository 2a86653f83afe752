/*
 * Converts and dresses up short texts: language codes, ids packed into a number, rich text tags,
 * file names and email addresses. The functions keep no state beyond patterns compiled on first
 * use. MakeId and the SplitId functions are two sides of one layout, 8 bits a character with the
 * first lowest, and must change together.
 */
#include "core/text/utility_string.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/checked.h"
#include "engine/text/format.h"
#include "engine/text/regex.h"
#include "engine/text/strings.h"
#include "engine/text/unicode.h"
#include "engine/text/utf16.h"

namespace tsr::UtilityString {
namespace {

constexpr size_t kNowhere = std::string_view::npos;

char16_t CharacterOf(int64_t id, int place) {
    return static_cast<char16_t>(id >> (8 * place) & 0xFF);
}

std::string Masked(std::string_view part, int visible, char maskCharacter, int maxMaskCharacters) {
    if (visible < 0 || maxMaskCharacters < 0) {
        ThrowMisuse("a mask needs counts that are not negative");
    }
    // At least one character counts as hidden, so a part shown in full still gets a mask unless
    // the maximum is 0. "hero" with 1 visible and at most 2 masks gives "h**"; "ab" with 5 visible
    // gives "ab*".
    const int hidden = std::max(Utf16Length(part) - visible, 1);
    return std::string(TruncateUtf16(part, visible)).append(std::min(hidden, maxMaskCharacters), maskCharacter);
}

}  // namespace

SystemLanguage GetSystemLanguage(std::string_view code, SystemLanguage defaultValue) {
    using enum SystemLanguage;
    static constexpr std::pair<std::string_view, SystemLanguage> kPrefixes[] = {
        {"en", English}, {"fr", French},     {"de", German},  {"it", Italian}, {"jp", Japanese}, {"ja", Japanese},
        {"es", Spanish}, {"pt", Portuguese}, {"ru", Russian}, {"ko", Korean},  {"kr", Korean},
    };
    // Only the start is compared, so "en-US" is English. The case must match: "EN" gives the
    // default.
    for (const auto& [prefix, language] : kPrefixes) {
        if (code.starts_with(prefix)) {
            return language;
        }
    }
    if (code.starts_with("zh")) {
        // The region is looked for anywhere and in either case: "zh-TW" is traditional, while "zh"
        // alone is simplified.
        return ContainsIgnoreCase(code, "tw") ? ChineseTraditional : ChineseSimplified;
    }
    return defaultValue;
}

std::string FromNumber(int64_t number) {
    return ToText(number, kNumberFormat);
}

int64_t MakeId(char16_t a, char16_t b, char16_t c, char16_t d, char16_t e) {
    // Five characters fill the low 40 bits: "A" then "B" and three zeros give 0x4241. Each must be
    // at most 0xFF, or its high bits would overlap the next place.
    return int64_t{a} | int64_t{b} << 8 | int64_t{c} << 16 | int64_t{d} << 24 | int64_t{e} << 32;
}

int64_t MakeId(std::string_view s, int a, int b, int c, int d, int e) {
    const std::u16string units = ToUtf16(s);
    // `a` to `e` are positions in the text, counted in UTF-16 units, so the characters can be
    // picked in any order. A text shorter than an id gives 0.
    return Count(units) < kIdLength ? 0 : MakeId(At(units, a), At(units, b), At(units, c), At(units, d), At(units, e));
}

void SplitId(int64_t id, char16_t& a, char16_t& b, char16_t& c, char16_t& d, char16_t& e) {
    int place = 0;
    // The order of this list is the order of the places: `a` reads bits 0 to 7, `e` bits 32 to 39.
    for (char16_t* character : {&a, &b, &c, &d, &e}) {
        *character = CharacterOf(id, place++);
    }
}

std::string SplitId(int64_t id) {
    std::string text;
    for (int place = 0; place < kIdLength; ++place) {
        AppendCodePoint(text, CharacterOf(id, place));
    }
    return text;
}

char16_t SplitFirstCharacter(int64_t id) {
    return CharacterOf(id, 0);
}

std::string AddRichTextTag(std::string_view start, std::string_view text, std::string_view end) {
    return std::string(start).append(text).append(end);
}

std::string AddColorRichTextTag(std::string_view text, std::string_view color) {
    // The format takes the color as its first argument and the text as its second.
    return Format(kColorTagFormat, color, text);
}

std::string AddColorRichTextTag(std::string_view text, Color color) {
    // The shift drops the lowest byte, the alpha: 0xFF8000FF gives "#FF8000". Six digits are
    // padded with zeros, so a dark color keeps its full length.
    return AddColorRichTextTag(text, fmt::format("#{:06X}", color.ToRgba() >> 8));
}

std::string GetFileName(std::string_view filePath) {
    // Folders are split at backslashes only; a path without one comes back whole.
    const size_t separator = filePath.rfind('\\');
    return std::string(separator == kNowhere ? filePath : filePath.substr(separator + 1));
}

std::string RemoveFileExtention(std::string_view filePath) {
    const size_t stop = filePath.rfind('.');
    return stop == kNowhere ? std::string(filePath) : RemoveString(filePath, filePath.substr(stop));
}

std::string GetFileNameWithoutExtention(std::string_view filePath) {
    return RemoveFileExtention(GetFileName(filePath));
}

std::string RemoveString(std::string_view filename, std::string_view removeString) {
    std::string rest(filename);
    // Only the first occurrence goes.
    if (const size_t start = rest.find(removeString); start != kNowhere) {
        rest.erase(start, removeString.size());
    }
    return rest;
}

bool IsValidEmailAddress(std::string_view emailAddress) {
    // The plain address of RFC 5322 (local part, "@", domain), with any character beyond ASCII allowed in an atom.
    static const std::string kAtom = R"([^\x00-\x20\x7F()<>\[\]:;@\\,."]+)";
    // Each dot must stand between two atoms, so a leading, trailing or doubled dot does not match.
    static const std::string kDotAtom = kAtom + R"((?:\.)" + kAtom + ")*";
    static const std::string kQuoted = R"("(?:[^\x00-\x1F"\\]|\\[ -~])*")";
    static const std::string kLiteral = R"(\[[!-Z^-~]+\])";
    static const Regex kAddress(fmt::format("^(?:{0}|{1})@(?:{0}|{2})$", kDotAtom, kQuoted, kLiteral));
    // Spaces around the address are forgiven, as the pattern is anchored at both ends and would
    // refuse them.
    return kAddress.IsMatch(Trim(emailAddress));
}

std::string ObscureEmail(std::string_view email, int nameCharactersVisible, int domainCharactersVisible,
                         char maskCharacter, int maxMaskCharacters) {
    const size_t at = email.find('@');
    // Searched from the "@" on, so dots in the name don't count. Without an "@" the search starts
    // past the end and finds nothing, so the one test below covers both cases.
    const size_t stop = email.find('.', at);
    if (stop == kNowhere) {
        return std::string(email);
    }
    const std::string_view name = email.substr(0, at);
    const std::string_view domain = email.substr(at + 1, stop - at - 1);
    // From the first dot of the domain on, the text stays readable: "mail.co.uk" masks "mail" and
    // keeps ".co.uk".
    return fmt::format("{}@{}{}", Masked(name, nameCharactersVisible, maskCharacter, maxMaskCharacters),
                       Masked(domain, domainCharactersVisible, maskCharacter, maxMaskCharacters), email.substr(stop));
}

}  // namespace tsr::UtilityString
