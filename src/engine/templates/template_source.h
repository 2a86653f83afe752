#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json.h"

namespace tsr::engine {

// The YAML of templates and the theme. Values from many files are merged into one tree, so the line that each value
// carries also says which file it came from.
namespace TemplateSource {

// Read once, and kept. `name` is the file's name in messages.
const Json& Read(const std::filesystem::path& file, const std::string& name);
// Puts the true file and line back into an error that was raised on such a value.
JsonError Locate(const JsonError& error, std::string_view fallbackFile);

// Maps merge key by key; anything else replaces. A key whose value is null counts as absent everywhere.
void Merge(Json& base, const Json& over);

// Replaces "$name" and "{name}" in texts and keys. A text that is only "$name" becomes the value itself.
Json Substitute(const Json& value, const Json& variables);
// The variables of each round of a `repeat`: a count, a list of values, or a list of maps.
std::vector<Json> Rounds(const Json& repeat);

// A list as it is; nothing for null; any other value as a list of one.
std::vector<Json> AsList(const Json& value);
// The same, in place.
std::span<const Json> Listed(const Json& value);

// " Did you mean ...?" for the closest of the names, or nothing when none is close.
std::string Suggestion(std::string_view wrong, const std::vector<std::string>& names);
[[noreturn]] void FailUnknown(const Json& where, std::string_view kind, std::string_view name,
                              const std::vector<std::string>& known);
// Fails on a key of the map that is not among these, which are parted by spaces.
void AllowKeys(const Json& map, std::string_view keys);
std::vector<std::string> KeysOf(const Json& map);

// Runs `work`, and adds the key to the place of whatever it fails with.
template <class Work>
void InKey(std::string_view key, const Json& value, Work&& work) {
    try {
        work();
    } catch (JsonError& error) {
        error.InsideKey(key, value.Line());
        throw;
    }
}

}  // namespace TemplateSource

}  // namespace tsr::engine
