/*
 * Turns HTML into rich-text tags by two routes over the same parsed node tree. The free ParseHTML
 * walks the tree once, lets unknown elements through with their tags, and lets a bad font size
 * throw. The class's ParseHTML catches failures and dispatches on each node's kind, with
 * ParseElement converting the children before it wraps them. Both read attributes through one
 * filter, so no value can close its tag early. The shared converter loads the text effects when it
 * is built, and its font handling accepts only effect names from that list.
 */
#include "core/display/html_to_rich_text_parser.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/display/tsr_text_effect.h"
#include "core/display/ui_utils.h"
#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/content/content.h"
#include "engine/markup/html.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/typography/rich_text.h"

namespace tsr::UIUtils {
namespace {

// Without the characters that would end the tag that it goes into, or start another.
std::string TagSafe(std::string value) {
    std::erase_if(value, [](char c) { return c == '"' || c == '<' || c == '>'; });
    return value;
}

// An attribute that is present but empty still answers a value. Only an absent one answers
// nothing, so callers can tell the two apart.
std::optional<std::string> Attribute(const HtmlNode& element, std::string_view name) {
    const std::optional<std::string> value = element.attributes.Find(name);
    return value ? std::optional(TagSafe(*value)) : std::nullopt;
}

// "Gem" for "art/Gem.png".
std::string SpriteName(const std::string& source) {
    // Without a slash, rfind gives npos, and adding 1 wraps it to 0, so the whole source is kept.
    // The name ends at the first dot: "art/Gem.big.png" also gives "Gem".
    const std::string file = source.substr(source.rfind('/') + 1);
    return file.substr(0, file.find('.'));
}

std::string SpriteTag(std::string_view name) {
    return fmt::format("<sprite name=\"{}\">", name);
}

// Only text nodes come through here, so the entities are replaced in what the reader sees and not
// inside attributes.
std::string ShownText(const HtmlNode& text) {
    std::string shown = ReplaceAll(text.rawText, "Ⓒ", "©");
    for (const std::string_view blank : {"&nbsp;", "&blank;", "&ZeroWidthSpace;"}) {
        shown = ReplaceAll(shown, blank, " ");
    }
    // A "<" in a script, or one that opens no element, must not open a tag in the label.
    return Contains(shown, "<") ? RichText::Escape(shown) : shown;
}

// What the single-pass converter puts before and after an element's content.
struct ParseData {
    std::string Name;
    std::string Value;
};

// With both attributes set, the size tag opens first and the colour tag second. The closing colour
// tag is therefore inserted before the closing size tag, which keeps the pairs nested.
ParseData FontTags(const HtmlNode& font) {
    ParseData tags;
    if (const auto written = Attribute(font, "size")) {
        float size = 0;
        if (!HtmlToRichTextParser::TryGetSize(*written, size)) {
            ThrowMisuse(fmt::format("the font size \"{}\" is no number", *written));
        }
        tags = {Format("<size={0}>", size), "</size>"};
    }
    if (const auto color = Attribute(font, "color")) {
        // The mark is added only when the value has none: "ff0000" and "#ff0000" give the same
        // tag.
        tags.Name += fmt::format("<color={}{}>", Contains(*color, "#") ? "" : "#", Trim(*color));
        tags.Value.insert(0, "</color>");
    }
    return tags;
}

// A paragraph loses its tags here. An element with no case of its own, including an "a" without
// "href", gets its bare name back as a tag and loses its attributes.
ParseData TagsAround(const HtmlNode& element) {
    if (element.name == "font") {
        return FontTags(element);
    }
    if (element.name == "p") {
        return {};
    }
    if (const auto target = Attribute(element, "href"); target && element.name == "a") {
        return {fmt::format("<link={}>", Trim(*target)), "</link>"};
    }
    return {fmt::format("<{}>", element.name), fmt::format("</{}>", element.name)};
}

std::string ConvertInOnePass(const HtmlNode& parent) {
    std::string text;
    for (const HtmlNode& node : parent.children) {
        // This runs before the check for children, so a font element with a bad size throws even
        // when it is empty.
        const ParseData tags = TagsAround(node);
        if (!node.children.empty()) {
            text += tags.Name + ConvertInOnePass(node) + tags.Value;
        } else if (const auto source = Attribute(node, "src"); source && node.name == "img") {
            text += SpriteTag(SpriteName(*source));
        } else {
            // Text, comments and childless elements are copied as they were written. An empty font
            // element thus keeps its HTML form, and the tags worked out above are dropped.
            text += node.OuterHtml();
        }
    }
    return text;
}

}  // namespace

std::string ParseHTML(std::string_view html) {
    std::string text = ConvertInOnePass(ParseHtml(html));
    // TagsAround lets this element through like any unknown one, so its tags are taken out of the
    // finished text.
    text = ReplaceAll(text, "<vertical_centered>", "");
    text = ReplaceAll(text, "</vertical_centered>", "");
    return ReplaceAll(text, "&nbsp;", " ");
}

HtmlToRichTextParser& HtmlToRichTextParser::Default() {
    // Built on the first call, which also registers the effects with RichText. Later calls share
    // the same state, so what one caller's debugging collects is visible to the others.
    static HtmlToRichTextParser defaultParser{.fontEffects = LoadAllTextEffects(), .state = {}};
    return defaultParser;
}

std::vector<std::string> HtmlToRichTextParser::LoadAllTextEffects() {
    std::vector<std::string> names;
    for (const std::string& key : Content::Keys("TsrTextEffects")) {
        // The effect's name is the key after its last slash, and it is what "effect" in the HTML
        // must match exactly. Two keys with the same last part register under one name, and the
        // later one is set last.
        names.push_back(key.substr(key.rfind('/') + 1));
        RichText::SetEffect(names.back(), Content::Get<TsrTextEffect>(key).ToTextEffect());
    }
    return names;
}

bool HtmlToRichTextParser::TryGetSize(std::string_view value, float& size) {
    // Text that is no number becomes NAN, which the finite check then refuses. The output is
    // written even on failure, so a caller must test the result before using it. "10" gives 17.7.
    size = ParseFloat(value).value_or(NAN) * kFontScale;
    return std::isfinite(size);
}

std::string HtmlToRichTextParser::ParseHTML(std::string_view html) {
    std::string text;
    // The text is assigned only once the whole tree is converted, so a failure part way leaves it
    // empty rather than cut short.
    if (!Guarded("an HTML conversion", [&] { text = ParseHtmlNode(ParseHtml(html)); })) {
        Log::Error("Failed to parse: '{}'", html);
    }
    return text;
}

std::string HtmlToRichTextParser::ParseHtmlNode(const HtmlNode& src) {
    switch (src.kind) {
        case HtmlNode::Kind::Document: return ParseChildren(src);
        case HtmlNode::Kind::Element: return ParseElement(src);
        case HtmlNode::Kind::Text: return ShownText(src);
        case HtmlNode::Kind::Comment: break;
    }
    return {};
}

std::string HtmlToRichTextParser::ParseChildren(const HtmlNode& src) {
    std::string text;
    for (const HtmlNode& child : src.children) {
        text += ParseHtmlNode(child);
    }
    return text;
}

std::string HtmlToRichTextParser::ParseElement(const HtmlNode& src) {
    const std::string& name = src.name;
    if (name == "img") {
        // A missing "src" becomes an empty name, which is neither recorded nor shown. The image
        // then vanishes from the text.
        const std::string sprite = SpriteName(Attribute(src, "src").value_or(""));
        Note(state.sprites, sprite);
        return sprite.empty() ? "" : SpriteTag(sprite);
    }
    if (name == "br") {
        return "<br>";
    }

    // Converted first, so that the tags of nested elements end up inside this element's own.
    // Images and line breaks have returned by now, and anything nested in them is not converted.
    std::string content = ParseChildren(src);
    if (name == "p") {
        const auto align = Attribute(src, "align");
        return align ? fmt::format("<align=\"{}\">{}</align>", Trim(*align), content) : content;
    }
    if (name == "font") {
        return WrapInFont(src, std::move(content));
    }
    if (name == "a") {
        const auto target = Attribute(src, "href");
        // A link without a target is not recorded, and below it keeps only its text.
        Note(state.links, target.value_or(""));
        return target ? fmt::format("<link=\"{}\">{}</link>", *target, content) : content;
    }
    if (name == "b" || name == "i") {
        return fmt::format("<{0}>{1}</{0}>", name, content);
    }
    // An e-mail address in angle brackets reads as an element.
    if (Contains(name, "@")) {
        std::string address = TagSafe(name);
        std::erase(address, '=');
        // No closing tag follows, because the address is itself the text to show. Whatever the
        // HTML parser took for its children comes after it.
        return fmt::format("<{}>{}", address, content);
    }
    // Dropping this element's tags is expected, so it is not reported among the ignored ones.
    if (name != "vertical_centered") {
        Note(state.ignoredHtmlTags, name);
    }
    return content;
}

// Each step wraps the result of the one before, so the colour ends up innermost, then the size,
// then the effect. Attributes that are absent add no layer.
std::string HtmlToRichTextParser::WrapInFont(const HtmlNode& font, std::string content) {
    if (const auto written = Attribute(font, "color")) {
        const std::string_view color = Trim(*written);
        content = fmt::format("<color={}{}>{}</color>", color.starts_with('#') ? "" : "#", color, content);
    }
    // A size that is zero or not finite leaves the content unwrapped, where the single-pass
    // converter throws for the latter.
    if (float size = 0; TryGetSize(Attribute(font, "size").value_or(""), size) && size != 0) {
        content = Format("<size=\"{0}\">{1}</size>", size, content);
    }
    if (const auto written = Attribute(font, "effect")) {
        const std::string effect(Trim(*written));
        const bool exists = std::ranges::count(fontEffects, effect) > 0;
        // The name is recorded either way, but an unknown effect adds no tag and the content stays
        // as it is. An effect "Gold" asks for the material "%DEFAULT_FONT% - Gold".
        Note(exists ? state.foundFontEffects : state.missingFontEffects, effect);
        if (exists) {
            content =
                fmt::format(R"(<font="%DEFAULT_FONT%" material="%DEFAULT_FONT% - {}">{}</font>)", effect, content);
        }
    }
    return content;
}

// Const although it records, because the set comes in by reference from the caller. The sets hold
// each name once, however often it is met.
void HtmlToRichTextParser::Note(std::set<std::string>& met, const std::string& name) const {
    if (debug && !name.empty()) {
        met.insert(name);
    }
}

}  // namespace tsr::UIUtils
