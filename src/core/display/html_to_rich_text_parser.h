#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/build.h"

namespace tsr::engine {
struct HtmlNode;
}  // namespace tsr::engine

namespace tsr::UIUtils {

// From HTML font sizes to rich-text ones.
inline constexpr float kFontScale = 1.77f;

// Turns the HTML of event and leaderboard descriptions into rich text. An element that it does not know loses its tags
// and keeps its text, and no attribute's value can break out of the tag that it goes into.
class HtmlToRichTextParser {
public:
    // What the converter has met while `debug` was on.
    struct State {
        void ClearDebugInfo() { *this = {}; }

        std::set<std::string> links;
        std::set<std::string> sprites;
        std::set<std::string> foundFontEffects;
        std::set<std::string> missingFontEffects;
        std::set<std::string> ignoredHtmlTags;
    };

    // The shared converter, which knows every text effect.
    static HtmlToRichTextParser& Default();
    // Makes the effects known to labels, and answers their names.
    static std::vector<std::string> LoadAllTextEffects();
    // The size in rich-text units.
    static bool TryGetSize(std::string_view value, float& size);

    // Empty, with errors logged, after a failure.
    std::string ParseHTML(std::string_view html);
    std::string ParseHtmlNode(const HtmlNode& src);

    std::vector<std::string> fontEffects;
    State state;
    bool debug = false;

private:
    std::string ParseChildren(const HtmlNode& src);
    std::string ParseElement(const HtmlNode& src);
    std::string WrapInFont(const HtmlNode& font, std::string content);
    void Note(std::set<std::string>& met, const std::string& name) const;
};

}  // namespace tsr::UIUtils
