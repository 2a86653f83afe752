#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace tsr {

// In a French game, no text that shows under the window (or under any node with that name or path) carries English
// words: neither a phrase of the English tables whose French entry differs, nor a name or a description that the
// game's server content writes in English. Players' and alliances' names are not looked at: name the nodes that hold
// them in `leftOut`. Nor does a text show a token of the tables as it stands. A failure is the test's, and names the
// text and the English phrase or the token in it.
// Every entry of a language's tables ("en", "fr"), by token.
std::map<std::string, std::string> LanguageTable(std::string_view language);

void ExpectNoEnglishText(std::string_view path, std::initializer_list<std::string_view> leftOut = {});

}  // namespace tsr
