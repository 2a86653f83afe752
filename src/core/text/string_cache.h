#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Texts that counters and labels ask for again and again: each is made once, and asking again allocates nothing.
// Equal results are one string, which lives as long as the process. Any thread may call these.
namespace tsr::StringCache {

const std::string& GetInt(int value);
const std::string& GetLong(int64_t value);
const std::string& GetFloat(float value);

// Grouped as the locale, such as "fr" or "en-US", groups thousands: "1 200" in French, "1,200" in English.
const std::string& GetIntFormatted(int value, int decimalPlaces = 0, std::string_view locale = "en");
const std::string& GetLongFormatted(int64_t value, int decimalPlaces = 0, std::string_view locale = "en");

const std::string& Concat(std::string_view a, std::string_view b, std::string_view c = {}, std::string_view d = {});

// The pattern is a composite one, with "{0}" and "{1}".
const std::string& Format(std::string_view format, int argument);
const std::string& Format(std::string_view format, std::string_view argument);
const std::string& Format(std::string_view format, std::string_view first, std::string_view second);

// Throws when `oldText` is empty.
const std::string& Replace(std::string_view source, std::string_view oldText, std::string_view newText);

// The same for texts that one window needs: ClearCache forgets what these were asked, though not their results.
const std::string& ConcatTemp(std::string_view a, std::string_view b, std::string_view c = {});
const std::string& FormatTemp(std::string_view format, float argument);
const std::string& FormatTemp(std::string_view format, std::string_view argument);
const std::string& FormatTemp(std::string_view format, std::string_view first, std::string_view second);
const std::string& ReplaceTemp(std::string_view source, std::string_view oldText, std::string_view newText);
void ClearCache();

}  // namespace tsr::StringCache
