#pragma once

#include <string>
#include <string_view>

#include "core/display/html_to_rich_text_parser.h"
#include "engine/scene/fwd.h"

namespace tsr::engine {
class Label;
class ScrollView;
}  // namespace tsr::engine

// Small services for labels and scroll views.
namespace tsr::UIUtils {

// Sets the text without its colours, if asked, and without its sizes when the label chooses its own.
void FormatText(Label& label, std::string_view text, bool removeColor = false);

// A simpler converter than `HtmlToRichTextParser`, which lets tags that it does not know through. A font size that is
// no number throws.
std::string ParseHTML(std::string_view html);

// Moves the content so that the target lies where the content's origin does when nothing is scrolled.
void SnapTo(const ScrollView& scroller, Transform& contentHolder, const Transform& target);

std::string FirstCharToUpper(std::string_view input);
std::string ToRarityStars(int value);

}  // namespace tsr::UIUtils
