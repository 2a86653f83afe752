#pragma once

#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/base/ordered_map.h"

namespace tsr {
namespace StringExtensions {

// The engine's hash of names; 0 for the empty text.
int ToHash(std::string_view s, bool useLowerCase = false);

bool ContainsInvariantCultureIgnoreCase(std::string_view sourceString, std::string_view toCheck);

// Replaces each key by its value in turn, so later pairs see the results of earlier ones. An empty key throws.
std::string Replace(std::string value, const OrderedMap<std::string, std::string>& substitutions);

}  // namespace StringExtensions

namespace HelperExtensions {

enum class StringComparison { Exact, IgnoreCase };

// Empty for 0, and a sentence that says so for a value below that or above 3999.
std::string ToRoman(int value);

bool ContainsCaseInsenitive(std::string_view text, std::string_view value,
                            StringComparison stringComparison = StringComparison::IgnoreCase);

// The byte position of the n-th occurrence, counted from 1; -1 when there is none.
int NthIndexOf(std::string_view text, char character, int n);

// A UTF-8 mark with nothing after it stays.
ByteView StripByteOrderMark(ByteView bytes);

}  // namespace HelperExtensions

namespace HTTPUtils {

// Percent-encodes the UTF-8 bytes, all but letters, digits and !$'()*,-._; a lone line feed becomes CR LF first.
std::string URLEncode(std::string_view text);

}  // namespace HTTPUtils

// The script engine's filter of team names. It lets no name through.
class ScriptEngineWordFilter {
public:
    std::string FilterString(std::string_view /*newTeamName*/) const { return {}; }
};

}  // namespace tsr
