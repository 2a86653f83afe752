#pragma once

#include <string>
#include <string_view>

#include "engine/base/build.h"

// Case and order for any script, the same in every language.
namespace tsr::engine {

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
// Texts that differ only in case fold to the same text.
std::string FoldCase(std::string_view text);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool ContainsIgnoreCase(std::string_view text, std::string_view part);
bool StartsWithIgnoreCase(std::string_view text, std::string_view start);

// Dictionary order: -1, 0 or 1.
int Collate(std::string_view a, std::string_view b);
int CollateIgnoreCase(std::string_view a, std::string_view b);

// "pt-BR" for "Portuguese (Brazil)", in any case; empty when no locale has that name in English.
std::string FindLocaleTag(std::string_view englishName);

bool IsLetter(char32_t codePoint);
bool IsDigit(char32_t codePoint);
bool IsWhiteSpace(char32_t codePoint);

}  // namespace tsr::engine
