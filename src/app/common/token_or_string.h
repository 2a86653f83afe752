#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tsr {

// A text that is given either finished, or as a token that is localised when it is first needed.
class TokenOrString {
public:
    // Forgets the finished text.
    void SetToken(std::string_view token);
    void SetString(std::string_view text) { stringValue = text; }
    const std::string& ResolveLoc();

    std::string tokenValue;
    std::string stringValue;
};

// A token that has no text gives itself.
namespace TokenOrStringExtension {

std::string ResolveLoc(std::string_view token);
std::string ResolveLoc(std::string_view token, std::string_view oldText, std::string_view newText);

}  // namespace TokenOrStringExtension

namespace LongExtension {

// With the current language's separators.
std::string Localize(int64_t value);

}  // namespace LongExtension

namespace IntExtension = LongExtension;

}  // namespace tsr
