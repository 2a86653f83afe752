/*
 * Turns text with tags into characters, each tied to the stretch of source it came from and to a
 * look, a record of style that neighbours share. Run goes through the source once: ReadTag splits
 * off a possible tag, Obey acts on it, and whatever either refuses is kept as ordinary text. Style
 * tags only change stacks and counters; CurrentLook turns these into a new look when the next
 * character is added. Sprites and effects come from process-wide tables filled through RichText,
 * so they have to be set before a text is parsed.
 */
#include "engine/typography/rich_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "engine/text/utf16.h"
#include "engine/typography/fonts.h"

namespace tsr::engine {
namespace {

constexpr char32_t kSpriteCharacter = U'\uFFFC';
constexpr std::string_view kEndOfLiteral = "</noparse>";
constexpr float kLargestSize = 1000;

struct Resources {
    std::function<SpritePtr(std::string_view)> findSprite;
    std::map<std::string, TextEffect, std::less<>> effects;
};

Resources& TheResources() {
    static Resources resources;
    return resources;
}

// <name>, </name>, <name=value> or <name=value key="value">.
struct Tag {
    std::string name;
    bool closing = false;
    // From the end of the name to the closing bracket.
    std::string_view rest;
    size_t length = 0;

    // A value without quotes runs to the end of the tag.
    static std::string_view Unquoted(std::string_view text) {
        // A value followed by an attribute therefore needs its quotes: with font=A material="B"
        // the value is all of A material="B", not just A.
        return text.starts_with('"') ? text.substr(1, text.find('"', 1) - 1) : text;
    }
    std::string_view Value() const { return rest.starts_with('=') ? Unquoted(rest.substr(1)) : std::string_view{}; }
    // `key` is given as it stands in the tag, " name=".
    std::string_view Attribute(std::string_view key) const {
        const size_t at = rest.find(key);
        return at == rest.npos ? std::string_view{} : Unquoted(rest.substr(at + key.size()));
    }
};

// `text` starts with '<'.
std::optional<Tag> ReadTag(std::string_view text) {
    Tag tag;
    tag.closing = text.starts_with("</");
    size_t at = tag.closing ? 2 : 1;
    for (; at < text.size() && std::isalpha(static_cast<unsigned char>(text[at])); ++at) {
        tag.name += static_cast<char>(std::tolower(text[at]));
    }
    const size_t nameEnd = at;
    // A closing bracket inside quotes belongs to the value. An opening bracket, quoted or not,
    // ends the attempt, so a stray one in front of a real tag becomes text and the real tag is
    // still read.
    for (bool quoted = false; at < text.size() && (quoted || text[at] != '>'); ++at) {
        if (text[at] == '<') {
            return std::nullopt;
        }
        quoted ^= text[at] == '"';
    }
    if (at == text.size()) {
        return std::nullopt;
    }
    tag.length = at + 1;
    tag.rest = text.substr(nameEnd, at - nameEnd);
    if (tag.rest == "/" || tag.rest == " /") {
        tag.rest = {};
    }
    return tag;
}

std::optional<Color> ReadColor(std::string_view value) {
    static const std::map<std::string_view, uint32_t> kNamed = {
        {"black", 0x000000},  {"blue", 0x0000FF}, {"green", 0x00FF00}, {"grey", 0x808080},  {"orange", 0xFF8000},
        {"purple", 0xA020F0}, {"red", 0xFF0000},  {"white", 0xFFFFFF}, {"yellow", 0xFFFF00}};
    const auto named = kNamed.find(value);
    return named != kNamed.end() ? Color::FromRgb(named->second) : Color::Parse(value);
}

// "24", "#24", "+4", "-4", "80%" or "1.5em"; the relative forms start from the label's own size.
std::optional<float> ReadSize(std::string_view value, float base) {
    const bool relative = value.starts_with('+') || value.starts_with('-');
    // from_chars takes a minus but no plus, so only the plus is removed. With a base of 20, "+4"
    // gives 24, "-4" gives 16 and "+50%" gives 20 + 10 = 30.
    if (value.starts_with('+') || value.starts_with('#')) {
        value.remove_prefix(1);
    }
    float number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    const std::string_view unit = value.substr(end - value.data());
    // from_chars reads "inf" and "nan" as numbers, hence the test for a finite one.
    if (error != std::errc{} || !std::isfinite(number) || !(unit.empty() || unit == "%" || unit == "em")) {
        return std::nullopt;
    }
    const float size = unit == "%" ? base * number / 100 : unit == "em" ? base * number : number;
    return Clamp(relative ? base + size : size, 0, kLargestSize);
}

std::optional<TextAlign> ReadAlign(std::string_view value) {
    static const std::map<std::string_view, TextAlign> kNamed = {{"left", TextAlign::Left},
                                                                 {"center", TextAlign::Center},
                                                                 {"right", TextAlign::Right},
                                                                 {"justified", TextAlign::Left},
                                                                 {"justify", TextAlign::Left}};
    const auto named = kNamed.find(value);
    return named != kNamed.end() ? std::optional(named->second) : std::nullopt;
}

std::optional<TextEffect> FindEffect(std::string_view material) {
    const size_t dash = material.find(" - ");
    const auto& effects = TheResources().effects;
    // The effect is named by what follows the first dash with spaces round it: "Title - Outline"
    // looks up "Outline". A material without such a dash is looked up whole.
    const auto found = effects.find(dash == material.npos ? material : material.substr(dash + 3));
    return found != effects.end() ? std::optional(found->second) : std::nullopt;
}

// Keeps a stack for each kind of tag, so that tags may overlap as well as nest.
class Parser {
public:
    Parser(std::string_view source, const TextStyle& style) : source(source) {
        base.font = style.font ? style.font : &Fonts::Default();
        base.size = style.size;
        base.bold = style.bold;
        base.italic = style.italic;
        base.align = style.align;
        // Look 0 is the plain style, so text before the first tag needs no look of its own.
        result.looks.push_back(base);
        result.characters.reserve(source.size());
    }

    // Call it once for each Parser: the result is moved out at the end.
    StyledText Run(bool richText) {
        while (position < source.size()) {
            const size_t start = position;
            const std::optional<Tag> tag =
                richText && source[start] == '<' ? ReadTag(source.substr(start)) : std::nullopt;
            if (tag) {
                // Moved past the tag before Obey runs, because Add takes position as the end of
                // what it adds: for a br tag at offset 1 the newline covers 1 to 5. A refused tag
                // puts position back, and its opening bracket is added as text.
                position += tag->length;
            }
            if (!tag || !Obey(*tag, start)) {
                position = start;
                AddNextCharacter();
            }
        }
        return std::move(result);
    }

private:
    struct FontChoice {
        const Font* font;
        std::optional<TextEffect> effect;
    };

    template <typename T>
    static T Top(const std::vector<T>& stack, const T& otherwise) {
        return stack.empty() ? otherwise : stack.back();
    }

    // `read` gives what an opening tag pushes, or nothing when the tag is malformed.
    template <typename T, typename Read>
    bool PushOrPop(const Tag& tag, std::vector<T>& stack, Read read) {
        // A closing tag with nothing to close is swallowed without effect. read runs only for an
        // opening tag, so a closing one never makes AddLink store a link.
        if (tag.closing) {
            if (!stack.empty()) {
                stack.pop_back();
            }
        } else if (const std::optional<T> value = read()) {
            stack.push_back(*value);
        } else {
            return false;
        }
        lookChanged = true;
        return true;
    }

    // False for what is not a tag after all.
    bool Obey(const Tag& tag, size_t start) {
        const std::string& name = tag.name;
        if (name == "b" || name == "i" || name == "nobr") {
            int& depth = name == "b" ? boldDepth : name == "i" ? italicDepth : noBreakDepth;
            if (tag.rest.empty()) {
                // Kept at 0 or above, so that a stray closing tag does not cancel the next opening
                // one.
                depth = std::max(0, depth + (tag.closing ? -1 : 1));
                lookChanged = true;
            }
            return tag.rest.empty();
        }
        if (name == "color") {
            return PushOrPop(tag, colors, [&] { return ReadColor(tag.Value()); });
        }
        if (name == "size") {
            return PushOrPop(tag, sizes, [&] { return ReadSize(tag.Value(), base.size); });
        }
        if (name == "align") {
            return PushOrPop(tag, aligns, [&] { return ReadAlign(tag.Value()); });
        }
        if (name == "font") {
            return PushOrPop(tag, fonts, [&] { return ChooseFont(tag); });
        }
        if (name == "link") {
            return PushOrPop(tag, links, [&] { return AddLink(tag.Value()); });
        }
        if (tag.closing) {
            // These three have nothing to undo, so their closing tags just vanish; the one that
            // ends a noparse stretch arrives here too. Unknown closing tags stay visible as text.
            return name == "br" || name == "sprite" || name == "noparse";
        }
        if (name == "sprite") {
            AddSprite(tag.Attribute(" name="), start);
        } else if (name == "br" && tag.rest.empty()) {
            Add(U'\n', start, CurrentLook());
        } else if (name == "noparse" && tag.rest.empty()) {
            AddLiteral();
        } else {
            return false;
        }
        return true;
    }

    // Never refuses the tag: an unknown font or effect keeps that of the enclosing font tag.
    // Something is pushed either way, so the closing tag pops its own entry and not the outer one.
    FontChoice ChooseFont(const Tag& tag) const {
        const FontChoice outer = Top(fonts, {base.font, {}});
        const Font* font = Fonts::Find(tag.Value());
        const std::optional<TextEffect> effect = FindEffect(tag.Attribute(" material="));
        return {font ? font : outer.font, effect ? effect : outer.effect};
    }

    // The index is what a look stores, with -1 for no link. The same target given twice makes two
    // links.
    int AddLink(std::string_view target) {
        result.links.emplace_back(target);
        return static_cast<int>(result.links.size()) - 1;
    }

    void AddSprite(std::string_view name, size_t start) {
        const auto& findSprite = TheResources().findSprite;
        if (SpritePtr sprite = findSprite && !name.empty() ? findSprite(name) : nullptr) {
            // The sprite is written into the last look, so it needs one that no earlier character
            // shares. Setting the flag again afterwards keeps the sprite off the characters that
            // follow.
            lookChanged = true;
            Add(kSpriteCharacter, start, CurrentLook());
            result.looks.back().sprite = std::move(sprite);
            lookChanged = true;
        }
    }

    void AddLiteral() {
        // Without an end mark the rest of the source is literal. The end mark itself is left for
        // Run to read.
        const size_t end = std::min(source.find(kEndOfLiteral, position), source.size());
        while (position < end) {
            AddNextCharacter();
        }
    }

    void AddNextCharacter() {
        const size_t start = position;
        const char32_t code = NextCodePoint(source, position);
        Add(code, start, CurrentLook());
    }

    void Add(char32_t code, size_t start, int look) {
        result.characters.push_back({code, static_cast<int>(start), static_cast<int>(position), look});
    }

    // Builds from base and the open tags rather than from the previous look, and only when
    // something has changed, so several tags in a row cost one look.
    int CurrentLook() {
        if (std::exchange(lookChanged, false)) {
            StyledText::Look& look = result.looks.emplace_back(base);
            // A style that is bold or italic by itself stays so; tags can only add to it.
            look.bold |= boldDepth > 0;
            look.italic |= italicDepth > 0;
            look.noBreak = noBreakDepth > 0;
            look.size = Top(sizes, base.size);
            look.align = Top(aligns, base.align);
            look.link = Top(links, -1);
            if (!colors.empty()) {
                look.color = colors.back();
            }
            if (!fonts.empty()) {
                look.font = fonts.back().font;
                look.effect = fonts.back().effect;
            }
        }
        return static_cast<int>(result.looks.size()) - 1;
    }

    std::string_view source;
    size_t position = 0;
    StyledText result;

    StyledText::Look base;
    bool lookChanged = false;
    int boldDepth = 0, italicDepth = 0, noBreakDepth = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::vector<TextAlign> aligns;
    std::vector<FontChoice> fonts;
    std::vector<int> links;
};

}  // namespace

StyledText RichText::Parse(std::string_view text, const TextStyle& style) {
    return Parser(text, style).Run(style.richText);
}

std::string RichText::Escape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        // Each opening bracket is wrapped by itself, so an end mark within the text cannot close
        // the wrapper early: its own bracket is already literal. The result is meant for parsing
        // with richText on; without it the wrappers would show.
        if (c == '<') {
            escaped += "<noparse><";
            escaped += kEndOfLiteral;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// An empty resolver turns sprites off: AddSprite checks for it, and sprite tags then add nothing.
void RichText::SetSpriteResolver(std::function<SpritePtr(std::string_view name)> resolver) {
    TheResources().findSprite = std::move(resolver);
}

void RichText::SetEffect(std::string name, const TextEffect& effect) {
    TheResources().effects.insert_or_assign(std::move(name), effect);
}

}  // namespace tsr::engine
