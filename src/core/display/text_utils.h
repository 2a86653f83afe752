#pragma once

#include <string>
#include <string_view>

#include "engine/base/math.h"

namespace tsr::engine {
class Label;
class TextInput;
}  // namespace tsr::engine

// Builds and strips single rich-text tags.
namespace tsr::TextUtils {

inline constexpr std::string_view kBoldOpenTag = "<b>";
inline constexpr std::string_view kBoldCloseTag = "</b>";
inline constexpr std::string_view kItalicOpenTag = "<i>";
inline constexpr std::string_view kItalicCloseTag = "</i>";
inline constexpr std::string_view kColorOpenTag = "<color=#{0}>";
inline constexpr std::string_view kColorCloseTag = "</color>";

std::string Bold(std::string_view text);
std::string Italic(std::string_view text);
// "FF8000": without the alpha.
std::string ColorToHex(Color color);
std::string ColorString(Color color, std::string_view value);
std::string SizeStringPrefix(int size);
std::string SizeString(int size, std::string_view value);
std::string SizePercentStringPrefix(int percent);
std::string SizePercentString(int percent, std::string_view value);

// "+" above zero. A negative number brings its own minus.
std::string GetSignForValue(double value);

// Stops at a "<" that nothing closes, or a ">" that nothing opened, and keeps the rest as it is.
std::string RemoveTags(std::string_view text);
std::string GetTextMinusTags(const Label& label);
std::string GetTextMinusTags(const TextInput& input);

// Bit 0 of a font style's flags is bold.
bool IsBold(int fontStyle);
void SetBold(int& fontStyle, bool bold);
void SetBold(Label& label, bool bold);

// Fades the characters in from the first to the last as `percentage` goes from 0 to 1. Each takes `fadeInPercentage`
// of the whole.
void AnimateThroughTextByPercentageFunction(Label* target, float percentage, float startAlpha, float endAlpha,
                                            float fadeInPercentage);

}  // namespace tsr::TextUtils
