#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/build.h"

namespace tsr::engine {

struct RegexMatch {
    // In bytes from the start of the searched text.
    size_t position = 0;
    // The whole match, then each group; a group that took no part is empty.
    std::vector<std::string> groups;

    const std::string& Text() const { return groups[0]; }
    size_t End() const { return position + Text().size(); }
};

// A compiled Perl-style pattern over UTF-8. Options go in the pattern: "(?i)", "(?s)", "(?m)".
class Regex {
public:
    // A Misuse when the pattern is malformed.
    explicit Regex(std::string_view pattern);

    bool IsMatch(std::string_view text) const { return Match(text).has_value(); }
    std::optional<RegexMatch> Match(std::string_view text, size_t from = 0) const;
    std::vector<RegexMatch> Matches(std::string_view text) const;

    // "$1" in the replacement stands for a group, "$$" for a dollar sign.
    std::string Replace(std::string_view text, std::string_view replacement) const;
    std::string ReplaceEach(std::string_view text, const std::function<std::string(const RegexMatch&)>& replace) const;

    // The place of a named group in RegexMatch::groups.
    int GroupIndex(const std::string& name) const;

    // A pattern that matches exactly `text`.
    static std::string Escape(std::string_view text);

private:
    struct Compiled;
    std::shared_ptr<const Compiled> compiled;
};

}  // namespace tsr::engine
