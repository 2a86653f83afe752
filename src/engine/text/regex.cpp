/*
 * Wraps PCRE2 for UTF-8 text. The constructor compiles the pattern, and all searching goes through
 * `Match`, which `Matches` repeats along the text and both replacing functions build on. Positions
 * are byte offsets. A bad pattern or an unknown group name throws `Misuse`, while a search that
 * fails gives no match.
 */
#include "engine/text/regex.h"

// Must stand before the include: `pcre2.h` uses it to choose the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <fmt/format.h>
#include <pcre2.h>

#include "engine/base/checked.h"
#include "engine/text/strings.h"
#include "engine/text/utf16.h"

namespace tsr::engine {
namespace {

PCRE2_SPTR Units(std::string_view text) {
    // An empty view may hold a null pointer, so PCRE2 gets an empty string instead.
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

std::string Expand(std::string_view replacement, const RegexMatch& match) {
    std::string result;
    for (size_t at = 0; at < replacement.size(); ++at) {
        const char next = replacement[at] == '$' && at + 1 < replacement.size() ? replacement[at + 1] : '\0';
        // A group number is one digit, so "$12" is group 1 followed by "2". A number the pattern
        // has no group for stays as written, and "$$" gives one "$".
        if (next >= '0' && next <= '9' && IsValidIndex(match.groups, next - '0')) {
            result += match.groups[next - '0'];
            ++at;
        } else {
            result += replacement[at];
            at += next == '$' ? 1 : 0;
        }
    }
    return result;
}

}  // namespace

struct Regex::Compiled {
    ~Compiled() { pcre2_code_free(code); }
    pcre2_code* code = nullptr;
};

Regex::Regex(std::string_view pattern) {
    auto made = std::make_shared<Compiled>();
    int error = 0;
    size_t offset = 0;
    // Text that is not valid UTF-8 can still be searched; the broken bytes match nothing.
    made->code = pcre2_compile(Units(pattern), pattern.size(), PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &error,
                               &offset, nullptr);
    if (!made->code) {
        throw Misuse(fmt::format("the regular expression \"{}\" is malformed at {}", pattern, offset));
    }
    compiled = std::move(made);
}

std::optional<RegexMatch> Regex::Match(std::string_view text, size_t from) const {
    const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(compiled->code, nullptr), pcre2_match_data_free);
    // The whole text is passed with an offset, not cut, so that lookbehind and "^" still see what
    // comes before `from`.
    const int found = pcre2_match(compiled->code, Units(text), text.size(), from, 0, data.get(), nullptr);
    if (found <= 0) {
        return std::nullopt;
    }
    const size_t* bounds = pcre2_get_ovector_pointer(data.get());
    // There is a place for every group of the pattern, though `found` ends at the last one that
    // took part. "(a)|(b)" on "a" finds 2 of 3, and group 2 stays empty.
    RegexMatch match{bounds[0], std::vector<std::string>(pcre2_get_ovector_count(data.get()))};
    for (int group = 0; group < found; ++group, bounds += 2) {
        if (bounds[0] != PCRE2_UNSET) {
            match.groups[group] = text.substr(bounds[0], bounds[1] - bounds[0]);
        }
    }
    return match;
}

std::vector<RegexMatch> Regex::Matches(std::string_view text) const {
    std::vector<RegexMatch> matches;
    size_t from = 0;
    while (std::optional<RegexMatch> match = Match(text, from)) {
        from = match->End();
        // An empty match would be found again at the same place forever, so the search moves on by
        // one whole character, or stops at the end. "x*" on "ab" gives three empty matches, at 0,
        // 1 and 2.
        if (matches.emplace_back(std::move(*match)).Text().empty()) {
            if (from == text.size()) {
                break;
            }
            NextCodePoint(text, from);
        }
    }
    return matches;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
    return ReplaceEach(text, [replacement](const RegexMatch& match) { return Expand(replacement, match); });
}

std::string Regex::ReplaceEach(std::string_view text,
                               const std::function<std::string(const RegexMatch&)>& replace) const {
    std::string result;
    size_t copied = 0;
    // The matches are in order and do not overlap, so the text between them is copied once. They
    // are all found beforehand, so replacements are not searched.
    for (const RegexMatch& match : Matches(text)) {
        result.append(text.substr(copied, match.position - copied)).append(replace(match));
        copied = match.End();
    }
    result.append(text.substr(copied));
    return result;
}

int Regex::GroupIndex(const std::string& name) const {
    // PCRE2 needs a name that ends in a zero, which a `std::string` has and a view may not.
    const int index = pcre2_substring_number_from_name(compiled->code, Units(name));
    if (index < 0) {
        throw Misuse(fmt::format("the regular expression has no group \"{}\"", name));
    }
    return index;
}

std::string Regex::Escape(std::string_view text) {
    std::string result;
    for (const char c : text) {
        // "-" has a meaning in a character class, and "#" and the space in extended patterns, so
        // the result can be put in those too.
        if (Contains(R"(\^$.|?*+()[]{}-# )", {&c, 1})) {
            result += '\\';
        }
        result += c;
    }
    return result;
}

}  // namespace tsr::engine
