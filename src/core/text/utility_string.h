#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/device/device.h"

// The in-house library's functions for language codes, packed ids, rich text, file names and e-mail addresses.
namespace tsr::UtilityString {

inline constexpr std::string_view kColorTagFormat = "<color={0}>{1}</color>";
inline constexpr std::string_view kNumberFormat = "N0";
inline constexpr int kIdLength = 5;

// By the code's lower-case prefix, for the languages that the game is translated into.
SystemLanguage GetSystemLanguage(std::string_view code, SystemLanguage defaultValue);

// With thousands separators.
std::string FromNumber(int64_t number);

// An id packs five characters, the first in the lowest byte. A code above 255 spills into the next character.
int64_t MakeId(char16_t a, char16_t b, char16_t c, char16_t d, char16_t e);
// From the characters at five positions; 0 for a text shorter than an id.
int64_t MakeId(std::string_view s, int a, int b, int c, int d, int e);
void SplitId(int64_t id, char16_t& a, char16_t& b, char16_t& c, char16_t& d, char16_t& e);
std::string SplitId(int64_t id);
char16_t SplitFirstCharacter(int64_t id);

std::string AddRichTextTag(std::string_view start, std::string_view text, std::string_view end);
std::string AddColorRichTextTag(std::string_view text, std::string_view color);
// The alpha is dropped.
std::string AddColorRichTextTag(std::string_view text, Color color);

// Only backslashes separate here.
std::string GetFileName(std::string_view filePath);
// Cuts the extension where it first occurs, which need not be at the end.
std::string RemoveFileExtention(std::string_view filePath);
std::string GetFileNameWithoutExtention(std::string_view filePath);
// Cuts the first occurrence.
std::string RemoveString(std::string_view filename, std::string_view removeString);

// A bare address, with nothing but white space around it.
bool IsValidEmailAddress(std::string_view emailAddress);

// Masks the name and the first label of the domain, as in "jo****@ex*****.org". A text that is no address stays.
std::string ObscureEmail(std::string_view email, int nameCharactersVisible, int domainCharactersVisible,
                         char maskCharacter, int maxMaskCharacters);

}  // namespace tsr::UtilityString
