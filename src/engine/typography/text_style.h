#pragma once

#include <optional>

#include "engine/base/math.h"
#include "engine/render/mesh.h"

namespace tsr::engine {

class Font;

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// What becomes of text that is too large for its rectangle, even after wrapping and shrinking.
enum class TextOverflow { Overflow, Ellipsis };

// From the height of a capital down to the baseline, on each line.
struct TextGradient {
    Color top{1, 1, 1, 1};
    Color bottom{1, 1, 1, 1};

    bool operator==(const TextGradient&) const = default;
};

// The dressing of the glyphs. Lengths are in the text's local units, and shrink with the text.
struct TextEffect {
    // Multiplies the text's colour.
    std::optional<TextGradient> gradient;
    // The outline lies outside the glyph.
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};
    float outlineBlur = 0;
    Vec2 outlineOffset{0, 0};
    Shadow shadow;

    bool operator==(const TextEffect&) const = default;
};

// Everything that decides where the glyphs of a text stand.
struct TextStyle {
    // Null is the default font.
    const Font* font = nullptr;
    // The em, in local units.
    float size = 36;
    bool bold = false;
    bool italic = false;
    // False shows the text literally, tags and all.
    bool richText = true;

    TextAlign align = TextAlign::Left;
    // Left and right trade places in a paragraph whose first strong letter reads from right to left.
    bool alignByDirection = false;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    bool wrap = false;
    // Takes the largest size, from `size` down to `minSize`, at which the text fits.
    bool shrinkToFit = false;
    float minSize = 24;
    TextOverflow overflow = TextOverflow::Overflow;

    // A line is 1.2 ems high, times this.
    float lineSpacing = 1;
    // Added after each character, in ems.
    float letterSpacing = 0;

    bool operator==(const TextStyle&) const = default;
};

// Everything that decides how laid-out text looks. Changing it needs no new layout.
struct TextPaint {
    // Of text outside any colour tag. Its alpha also fades tagged text, sprites, outline and shadow.
    Color color{1, 1, 1, 1};
    TextEffect effect;
    // Characters from this index on are hidden; negative shows all.
    int maxVisibleCharacters = -1;

    bool operator==(const TextPaint&) const = default;
};

}  // namespace tsr::engine
