/*
 * Wraps text in rich-text tags, strips tags from it, and changes how labels draw their characters.
 * The prefix functions write only an opening tag, and their partners add the value and the closing
 * tag. The fade works on a label's characters one by one and is meant to be called again as the
 * percentage grows.
 */
#include "core/display/text_utils.h"

#include <fmt/format.h>

#include "engine/ui/controls/text_input.h"
#include "engine/ui/graphics/label.h"

namespace tsr::TextUtils {

std::string Bold(std::string_view text) {
    return fmt::format("{}{}{}", kBoldOpenTag, text, kBoldCloseTag);
}

std::string Italic(std::string_view text) {
    return fmt::format("{}{}{}", kItalicOpenTag, text, kItalicCloseTag);
}

std::string ColorToHex(Color color) {
    // The alpha is the lowest byte, so the shift drops it: FF800080 becomes FF8000. Padding to six
    // digits keeps leading zeros, as in "0000FF" for blue.
    return fmt::format("{:06X}", color.ToRgba() >> 8);
}

std::string ColorString(Color color, std::string_view value) {
    // The value is appended and not formatted, so braces in it stay as they are.
    return fmt::format(kColorOpenTag, ColorToHex(color)).append(value).append(kColorCloseTag);
}

std::string SizeStringPrefix(int size) {
    return fmt::format("<size=#{}>", size);
}

std::string SizeString(int size, std::string_view value) {
    return SizeStringPrefix(size).append(value).append("</size>");
}

std::string SizePercentStringPrefix(int percent) {
    return fmt::format("<size={}%>", percent);
}

std::string SizePercentString(int percent, std::string_view value) {
    return SizePercentStringPrefix(percent).append(value).append("</size>");
}

std::string GetSignForValue(double value) {
    return value > 0 ? "+" : "";
}

std::string RemoveTags(std::string_view text) {
    std::string plain;
    for (;;) {
        const size_t open = text.find('<');
        const size_t close = text.find('>');
        // With no ">" left, or one before the next "<", the rest is kept whole. A lone "<" pairs
        // with the next ">", so "1 < 2 <b>x" becomes "1 x".
        if (close == std::string_view::npos || close < open) {
            return plain.append(text);
        }
        plain += text.substr(0, open);
        text.remove_prefix(close + 1);
    }
}

std::string GetTextMinusTags(const Label& label) {
    return RemoveTags(label.Text());
}

std::string GetTextMinusTags(const TextInput& input) {
    return RemoveTags(input.Text());
}

bool IsBold(int fontStyle) {
    return (fontStyle & 1) != 0;
}

void SetBold(int& fontStyle, bool bold) {
    // The other style bits are kept: clearing bold turns 3 into 2, and setting it turns 2 into 3.
    fontStyle = bold ? fontStyle | 1 : fontStyle & ~1;
}

void SetBold(Label& label, bool bold) {
    TextStyle style = label.Style();
    style.bold = bold;
    label.SetStyle(style);
}

void AnimateThroughTextByPercentageFunction(Label* target, float percentage, float startAlpha, float endAlpha,
                                            float fadeInPercentage) {
    if (!target) {
        return;
    }
    const int count = target->CharacterCount();
    for (int i = 0; i < count; ++i) {
        // Starts are squeezed into the part before the last fade, so the last character can finish
        // by 1. With 10 characters and a fade of 0.2, character 5 starts at 0.4 and is halfway at
        // 0.5.
        const float position = static_cast<float>(i) / count * (1 - fadeInPercentage);
        if (position > percentage + fadeInPercentage) {
            // Starts rise with the index, so the later characters are further off still. They keep
            // the alpha they had, which the caller must have set.
            break;
        }
        // Without a fade time, a character that has been reached goes straight to the end alpha,
        // and nothing is divided by zero.
        const float progress = fadeInPercentage > 0 ? (percentage - position) / fadeInPercentage : 1;
        target->SetCharacterAlpha(i, RoundHalfEven(Lerp(startAlpha, endAlpha, progress) * 255) / 255);
    }
}

}  // namespace tsr::TextUtils
