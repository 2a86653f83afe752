#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/typography/rich_text.h"
#include "engine/typography/text_style.h"

namespace tsr::engine {

class Mesh;
class Typeface;

// One shown code point, line break or inline sprite. Tags are not characters.
struct TextCharacter {
    char32_t code = 0;
    // The bytes of the source that it came from.
    int sourceBegin = 0, sourceEnd = 0;
    // -1 when an ellipsis has cut it off.
    int line = -1;
    // Its advance, by the height of its line.
    Rect box;
    // False for white space and for what is cut off.
    bool visible = false;
};

struct TextLine {
    // The characters from `begin` up to `end`, with the spaces or the break that end the line.
    int begin = 0, end = 0;
    // Without trailing spaces.
    Rect box;
    float baseline = 0;
};

// A text, shaped and broken into lines, in local units (y up). It needs no display and does not depend on the
// window's size. SetText is the costly step; measuring and arranging reuse its work.
class TextLayout {
public:
    static constexpr float kUnbounded = std::numeric_limits<float>::infinity();

    void SetText(std::string_view text, const TextStyle& style);

    // The room that the text wants at its full size, wrapped at `width` if its style wraps.
    Vec2 PreferredSize(float width = kUnbounded) const;

    // Wraps, shrinks and aligns the text in `rect`. Everything below describes the last arrangement.
    void Arrange(const Rect& rect);

    // After shrinking.
    float FontSize() const { return style.size * scale; }
    // The text does not fit its rectangle, or has been cut to fit.
    bool Overflows() const { return overflows; }
    // An empty text has no lines.
    std::span<const TextLine> Lines() const { return lines; }
    std::span<const TextCharacter> Characters() const { return characters; }

    // The target of the link under `point`, or null.
    const std::string* LinkAt(Vec2 point) const;
    // The caret before character `index` (after the last, for the count), as a rectangle with no width.
    Rect CaretRect(int index) const;
    // The caret position nearest to `point`.
    int CaretAt(Vec2 point) const;

    // Appends shadows, outlines, glyphs and sprites. `characterAlpha` fades single characters, by index; it may be
    // shorter than the text.
    void AddTo(Mesh& mesh, const TextPaint& paint, std::span<const float> characterAlpha = {}) const;

private:
    struct Glyph {
        const Typeface* face = nullptr;
        uint32_t index = 0;
        int character = 0;
        // From its character's pen position, before shrinking.
        Vec2 offset{0, 0};
    };
    // A character's room, before shrinking.
    struct Cell {
        float advance = 0;
        // A line may end, a text be cut or a touch put the caret before it: no mark, vowel sign or half of a conjunct
        // is left on its own.
        bool startsCluster = true;
        bool canBreakBefore = false;
        // Takes no room at the end of a line.
        bool isSpace = false;
    };
    // A line before it is placed or shrunk.
    struct Row {
        int begin = 0, end = 0;
        float width = 0;
        float em = 0;
        bool splitsWord = false;
    };

    // In ems.
    static constexpr float kLineHeight = 1.2f;
    static constexpr float kSpriteHeight = 1.1f;
    static constexpr float kSpriteMargin = 0.05f;

    const StyledText::Look& LookOf(int character) const;
    void FindDirections();
    void Shape();
    // `previous` is the face of the character before, in the same run.
    const Typeface* FaceOf(int character, const Typeface* previous) const;
    void ShapeRun(int begin, int end, const Typeface& face);
    void FindClusters();
    void FindBreaks();

    Row NextRow(int begin, float width) const;
    std::vector<Row> BreakIntoRows(float width) const;
    float RowHeight(const Row& row) const;
    Vec2 Extent(const std::vector<Row>& rows) const;
    bool Fits(const std::vector<Row>& rows, float atScale) const;
    float LargestFittingScale() const;
    void CutToFit(std::vector<Row>& rows);
    void EndWithEllipsis(Row& row);
    void Place(const std::vector<Row>& rows);
    TextAlign AlignOf(const Row& row, const StyledText::Look& look) const;
    std::vector<int> VisualOrder(const Row& row) const;
    uint8_t ParagraphLevel(int character) const;

    enum class Layer { Shadow, Outline, Face };
    void AddSprite(Mesh& mesh, int character, float alpha) const;
    void AddGlyph(Mesh& mesh, const TextPaint& paint, Layer layer, const Glyph& glyph, float alpha) const;

    TextStyle style;
    StyledText text;
    std::vector<Cell> cells;
    // Each character's embedding level: odd runs from right to left.
    std::vector<uint8_t> levels;
    std::vector<Glyph> glyphs;

    Rect area;
    float scale = 1;
    bool overflows = false;
    std::vector<TextLine> lines;
    std::vector<TextCharacter> characters;
    // Each stands at the end of the line that holds its character.
    std::vector<Glyph> ellipses;
};

}  // namespace tsr::engine
