#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/typography/text_style.h"

namespace tsr::engine {

// A text with its tags resolved: the characters to show, and how each of them looks.
struct StyledText {
    struct Look {
        const Font* font = nullptr;
        float size = 0;
        bool bold = false;
        bool italic = false;
        bool noBreak = false;
        TextAlign align = TextAlign::Left;
        std::optional<Color> color;
        std::optional<TextEffect> effect;
        // An index into `links`, or -1.
        int link = -1;
        // Set for the one character that stands for an inline sprite.
        SpritePtr sprite;
    };
    struct Character {
        char32_t code = 0;
        // The bytes of the source that it came from.
        int sourceBegin = 0, sourceEnd = 0;
        // An index into `looks`.
        int look = 0;
    };

    std::vector<Character> characters;
    // The first is the look of untagged text.
    std::vector<Look> looks;
    std::vector<std::string> links;
};

// The markup of labels; docs/drawing.md lists the tags. A tag left open lasts to the end, a stray closing tag is
// dropped, and anything that is not a known, well-formed tag is shown as it stands.
namespace RichText {

StyledText Parse(std::string_view text, const TextStyle& style);

// Markup that shows `text` exactly as it is, for putting a player's words inside a rich text.
std::string Escape(std::string_view text);

// Finds the sprite of <sprite name="...">. A tag whose sprite is not found shows nothing.
void SetSpriteResolver(std::function<SpritePtr(std::string_view name)> resolver);

// Makes `effect` available as <font material="name">, and as <font material="Any font - name">.
void SetEffect(std::string name, const TextEffect& effect);

}  // namespace RichText

}  // namespace tsr::engine
