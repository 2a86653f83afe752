/*
 * Splits names at their capitals and puts text between a prefix and a suffix.
 */
#include "core/text/string_extension.h"

#include "engine/text/regex.h"
#include "engine/text/strings.h"

namespace tsr::StringExtension {

std::string DivideAtCaps(std::string_view text) {
    static const Regex capital(R"((\p{Lu}))");
    // Trim takes off the space put before a leading capital.
    return std::string(Trim(capital.Replace(ReplaceAll(text, "_", ""), " $1")));
}

std::string Wrap(std::string_view text, std::string_view prefix, std::string_view suffix) {
    return std::string(prefix).append(text).append(suffix);
}

}  // namespace tsr::StringExtension
