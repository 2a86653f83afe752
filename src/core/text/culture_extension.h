#pragma once

#include <string>
#include <string_view>

// From the English name of a culture, in any case. A name that none has comes back as it is.
namespace tsr::CultureExtension {

// "pt" for "Portuguese (Brazil)".
std::string ToISO639(std::string_view languageName);
// "pt-BR".
std::string GetCultureName(std::string_view languageName);

}  // namespace tsr::CultureExtension
