#pragma once

#include <string>
#include <string_view>

namespace tsr::StringExtension {

// "Hero Points X P" for "Hero_PointsXP".
std::string DivideAtCaps(std::string_view text);
std::string Wrap(std::string_view text, std::string_view prefix, std::string_view suffix);

}  // namespace tsr::StringExtension
