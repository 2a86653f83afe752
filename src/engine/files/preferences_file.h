#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace tsr::engine {

// The values of `preferences.json`, which keeps each kind in a section of its own.
using PreferenceValue = std::variant<int, float, std::string>;
using PreferenceValues = std::map<std::string, PreferenceValue, std::less<>>;

// Throws, naming `file`, when the text is not such a file.
PreferenceValues ReadPreferencesFile(std::string_view text, std::string_view file);

}  // namespace tsr::engine
