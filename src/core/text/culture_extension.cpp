/*
 * Looks a language name up as a locale tag; one function returns the whole tag, the other the part
 * before its first hyphen.
 */
#include "core/text/culture_extension.h"

#include "engine/text/unicode.h"

namespace tsr::CultureExtension {

std::string ToISO639(std::string_view languageName) {
    const std::string tag = FindLocaleTag(languageName);
    // Without a hyphen find gives npos, and substr keeps the whole tag.
    return tag.empty() ? std::string(languageName) : tag.substr(0, tag.find('-'));
}

std::string GetCultureName(std::string_view languageName) {
    const std::string tag = FindLocaleTag(languageName);
    return tag.empty() ? std::string(languageName) : tag;
}

}  // namespace tsr::CultureExtension
