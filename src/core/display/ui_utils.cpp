/*
 * Prepares text for labels and scrolls content to a target. The text functions strip or build
 * rich-text markup, and the scrolling one compares positions in the scroll view's own space.
 */
#include "core/display/ui_utils.h"

#include "engine/scene/transform.h"
#include "engine/text/regex.h"
#include "engine/text/unicode.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"

namespace tsr::UIUtils {

void FormatText(Label& label, std::string_view text, bool removeColor) {
    // Matches the quoted sizes that HtmlToRichTextParser writes, such as "17.7", with one or two
    // quotes. The patterns are static so that they are built once.
    static const Regex sizeTags(R"(<size=""?\d+(\.\d+)?"?"?>|</size>)");
    static const Regex colorTags(R"(<color=[^>]+>(.*?)<\/color>)");
    const std::string sized = label.ShrinksToFit() ? sizeTags.Replace(text, "") : std::string(text);
    label.SetText(removeColor ? colorTags.Replace(sized, "$1") : sized);
}

void SnapTo(const ScrollView& scroller, Transform& contentHolder, const Transform& target) {
    // The positions read below depend on the layout, so pending changes must be applied first.
    CanvasSystem::UpdateLayout();
    const Transform& view = scroller.GetTransform();
    // Both points are taken into the view's space, so their difference is in its units. With the
    // content at y 0 and the target at y -300, the content moves to y 300.
    contentHolder.SetAnchoredPosition(view.InverseTransformPoint(contentHolder.Position()) -
                                      view.InverseTransformPoint(target.Position()));
}

std::string FirstCharToUpper(std::string_view input) {
    // Empty input has no first character to match, so it comes back empty.
    static const Regex firstCharacter("^.");
    return firstCharacter.ReplaceEach(input, [](const RegexMatch& match) { return ToUpper(match.Text()); });
}

std::string ToRarityStars(int value) {
    std::string stars;
    // Zero or a negative value gives an empty string.
    for (int i = 0; i < value; ++i) {
        stars += "<sprite name=\"RarityStars\">";
    }
    return stars;
}

}  // namespace tsr::UIUtils
