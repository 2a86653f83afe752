/*
 * Breaks shaped cells into rows, fits the rows to a rectangle, and turns them into lines and
 * character boxes for hit tests, carets and drawing. Cells and rows stay in full-size units: while
 * a fit is sought the area is divided by the scale, and Place and the drawing methods then
 * multiply by it. Arrange needs the cells and levels that SetText leaves, and the const queries
 * below it read what Arrange stored. Characters are kept in reading order throughout; VisualOrder
 * alone decides their order from left to right.
 */
#include "engine/typography/text_layout.h"

#include <algorithm>
#include <numeric>

#include "engine/render/mesh.h"
#include "engine/typography/fonts.h"
#include "engine/typography/typeface.h"

namespace tsr::engine {
namespace {

// Text given exactly its preferred size must fit it, whatever rounding the layout has done in between.
constexpr float kTolerance = 0.05f;

// In ems, so callers multiply it by a font size.
float CapitalHeight(const StyledText::Look& look) {
    return look.font->Face(look.bold, look.italic).CapitalHeight();
}

// The share of the spare room that goes before the text.
template <typename Align>
float Lead(Align align) {
    // Underlying values 0, 1 and 2 give 0, 0.5 and 1, so this depends on the order of the
    // enumerators.
    return static_cast<int>(align) / 2.0f;
}

}  // namespace

// Measures without touching the last arrangement. At the default infinite width no row can be too
// wide, so only line breaks end rows.
Vec2 TextLayout::PreferredSize(float width) const {
    return Extent(BreakIntoRows(width));
}

void TextLayout::Arrange(const Rect& rect) {
    area = rect;
    scale = 1;
    // EndWithEllipsis only appends, so marks of an earlier arrangement would otherwise be drawn
    // again.
    ellipses.clear();
    std::vector<Row> rows = BreakIntoRows(area.width);
    if (style.shrinkToFit && style.minSize < style.size && !Fits(rows, 1)) {
        scale = LargestFittingScale();
        // Shrinking the text is the same as widening the area: at scale 0.5, an area 100 wide
        // wraps cells at 200.
        rows = BreakIntoRows(area.width / scale);
    }
    // A word split over two lines is worth shrinking for, but is still inside the rectangle.
    for (Row& row : rows) {
        row.splitsWord = false;
    }
    // Taken before the cut, so it stays true for a text that an ellipsis has made to fit.
    overflows = !Fits(rows, scale);
    if (overflows && style.overflow == TextOverflow::Ellipsis) {
        CutToFit(rows);
    }
    Place(rows);
}

// Greedy: `row` grows by one cell at a time, and the two copies remember where it could have
// ended. A returned row holds at least one character, because a copy is used only if it has width;
// BreakIntoRows needs this to come to an end.
TextLayout::Row TextLayout::NextRow(int begin, float width) const {
    const bool wraps = style.wrap && width > 0;
    Row row{begin, begin};
    Row atLastBreak = row;
    Row atLastCluster = row;
    float pen = 0;
    for (int i = begin; i < std::ssize(cells); ++i) {
        const Cell& cell = cells[i];
        if (cell.canBreakBefore) {
            // Copied before this cell is added. With 60-wide words, a 10-wide space and a limit of
            // 100, the second word overflows and the copy is returned: it ends after the space,
            // but its width is 60.
            atLastBreak = row;
        }
        if (cell.startsCluster) {
            atLastCluster = row;
        }
        pen += cell.advance;
        // A word too long for the line is split between its clusters; one cluster wider than the line stays whole.
        if (wraps && !cell.isSpace && cell.advance > 0 && pen > width + kTolerance && row.width > 0) {
            // A break that follows nothing but leading spaces has no width and is passed over, so
            // the word after them is split instead of leaving a blank row.
            if (atLastBreak.width > 0) {
                return atLastBreak;
            }
            if (atLastCluster.width > 0) {
                atLastCluster.splitsWord = true;
                return atLastCluster;
            }
        }
        row.end = i + 1;
        if (text.characters[i].code == U'\n') {
            // A break gives its size only to a line that is otherwise empty; elsewhere the
            // characters before it have set the height.
            row.em = i == begin ? LookOf(i).size : row.em;
            break;
        }
        row.em = std::max(row.em, LookOf(i).size);
        // `pen` counts spaces at once, but the width takes them in only when something visible
        // follows.
        if (!cell.isSpace) {
            row.width = pen;
        }
    }
    return row;
}

std::vector<TextLayout::Row> TextLayout::BreakIntoRows(float width) const {
    const int count = static_cast<int>(cells.size());
    std::vector<Row> rows;
    for (int begin = 0; begin < count; begin = rows.back().end) {
        rows.push_back(NextRow(begin, width));
    }
    // A final break opens one more, empty row, where the caret can stand: "a" and a break give the
    // rows 0 to 2 and 2 to 2.
    if (count > 0 && text.characters.back().code == U'\n') {
        rows.push_back({count, count, 0, LookOf(count - 1).size});
    }
    return rows;
}

float TextLayout::RowHeight(const Row& row) const {
    return row.em * kLineHeight * style.lineSpacing;
}

Vec2 TextLayout::Extent(const std::vector<Row>& rows) const {
    Vec2 extent{0, 0};
    for (const Row& row : rows) {
        extent = {std::max(extent.x, row.width), extent.y + RowHeight(row)};
    }
    return extent;
}

bool TextLayout::Fits(const std::vector<Row>& rows, float atScale) const {
    if (rows.empty()) {
        return true;
    }
    const Vec2 extent = Extent(rows);
    // The blank above the first line and below the last may stick out.
    const float blank = std::max(0.0f, RowHeight(rows.back()) - rows.back().em);
    return extent.x <= area.width / atScale + kTolerance && extent.y - blank <= area.height / atScale + kTolerance &&
           std::ranges::none_of(rows, &Row::splitsWord);
}

// Only whole sizes are tried, so that shrunken labels share their glyphs.
float TextLayout::LargestFittingScale() const {
    // The smallest size is the answer when nothing larger fits, and is not tested itself. The
    // search assumes that a size below a fitting one fits too. From 10 to 20 it covers 11 to 19:
    // it tries 15, and if that fits, 17. The full size has already failed in Arrange.
    float best = std::max(style.minSize, 1.0f);
    for (int low = FloorToInt(best) + 1, high = CeilToInt(style.size) - 1; low <= high;) {
        const int size = low + (high - low) / 2;
        const float trial = size / style.size;
        if (Fits(BreakIntoRows(area.width / trial), trial)) {
            best = size;
            low = size + 1;
        } else {
            high = size - 1;
        }
    }
    return best / style.size;
}

void TextLayout::CutToFit(std::vector<Row>& rows) {
    const float room = area.height / scale + kTolerance;
    // The first row stays even if it is too tall. `rows` must not be empty, which holds because
    // Fits accepts an empty text.
    size_t kept = 1;
    // The last row needs only its em, as in Fits. With 50 of room and rows 24 high at size 20, the
    // second needs 44 and stays, the third needs 68 and goes.
    for (float used = RowHeight(rows[0]); kept < rows.size() && used + rows[kept].em <= room; ++kept) {
        used += RowHeight(rows[kept]);
    }
    // Losing only the empty row after a final break hides no text and earns no ellipsis.
    const bool dropsText = kept < rows.size() && rows[kept].begin < std::ssize(cells);
    rows.resize(kept);
    for (Row& row : rows) {
        if (row.end > row.begin &&
            (row.width > area.width / scale + kTolerance || (dropsText && &row == &rows.back()))) {
            EndWithEllipsis(row);
        }
    }
}

void TextLayout::EndWithEllipsis(Row& row) {
    const StyledText::Look& look = LookOf(row.end - 1);
    const Typeface& face = look.font->Face(look.bold, look.italic);
    const Typeface::ShapedGlyph mark = face.Shape(std::u32string_view(U"…")).front();

    // Whole clusters are kept or cut, and the first always stays.
    float pen = 0;
    int last = row.begin;
    // `i` is the start of a cluster and `next` the start of the one after. With 100 of room, a
    // mark 10 wide and clusters of 30, the widths 40, 70 and 100 pass and 130 does not, so three
    // clusters stay. A space is not accepted as the last one, unless it opens the row.
    for (int i = row.begin, next = i + 1; i < row.end; i = next++) {
        pen += cells[i].advance;
        for (; next < row.end && !cells[next].startsCluster; ++next) {
            pen += cells[next].advance;
        }
        const float width = pen + mark.advance * LookOf(i).size;
        if (i == row.begin || (!cells[i].isSpace && width <= area.width / scale + kTolerance)) {
            last = next - 1;
            row.width = width;
        }
    }
    row.end = last + 1;
    // The offset sets the mark just past its character's advance. It is unscaled, like those of
    // other glyphs, since AddGlyph scales both.
    ellipses.push_back({&face, mark.index, last, {cells[last].advance, 0}});
}

void TextLayout::Place(const std::vector<Row>& rows) {
    lines.clear();
    characters.clear();
    characters.reserve(cells.size());
    for (const StyledText::Character& character : text.characters) {
        // The line stays -1 until a row claims the character, which is how those that were cut off
        // remain hidden.
        characters.push_back({character.code, character.sourceBegin, character.sourceEnd});
    }

    // With y up, the text starts at the upper edge less its share of the spare height: 40 of text
    // centred in 0 to 100 starts at 70. Text that is too tall makes the spare room negative and
    // sticks out by the same shares.
    float top = area.y + area.height - (area.height - Extent(rows).y * scale) * Lead(style.verticalAlign);
    for (const Row& row : rows) {
        const StyledText::Look& look = row.begin < row.end ? LookOf(row.begin) : text.looks.front();
        const float height = RowHeight(row) * scale;
        float pen = area.x + (area.width - row.width * scale) * Lead(AlignOf(row, look));
        // From here on `top` is the lower edge of this row, which the boxes use as their y.
        top -= height;
        // Centring the capitals, not the font's own box, centres every font alike on a button.
        const float baseline = top + (height - CapitalHeight(look) * row.em * scale) / 2;
        lines.push_back({row.begin, row.end, {pen, top, row.width * scale, height}, baseline});
        const std::vector<int> order = VisualOrder(row);
        // The spaces that end a line from right to left stand at its left, outside its width.
        if (row.end > row.begin && levels[row.begin] != 0 && ParagraphLevel(row.begin) % 2 != 0) {
            // VisualOrder puts these spaces first, so the pen backs up by their room and the
            // visible text still starts at the line's box.
            for (int i = row.end - 1; i >= row.begin && cells[i].isSpace; --i) {
                pen -= cells[i].advance * scale;
            }
        }
        for (const int i : order) {
            TextCharacter& character = characters[i];
            character.line = static_cast<int>(lines.size()) - 1;
            character.box = {pen, top, cells[i].advance * scale, height};
            character.visible = !cells[i].isSpace;
            pen += character.box.width;
        }
    }
}

TextAlign TextLayout::AlignOf(const Row& row, const StyledText::Look& look) const {
    if (!style.alignByDirection || row.end <= row.begin || look.align == TextAlign::Center ||
        ParagraphLevel(row.begin) % 2 == 0) {
        return look.align;
    }
    // In a paragraph that runs from right to left, left and right stand for start and end, so they
    // change places.
    return look.align == TextAlign::Left ? TextAlign::Right : TextAlign::Left;
}

// The row's characters from left to right: each run of a level above its neighbours' turns round.
std::vector<int> TextLayout::VisualOrder(const Row& row) const {
    std::vector<int> order(row.end - row.begin);
    std::iota(order.begin(), order.end(), row.begin);
    std::vector<uint8_t> rowLevels(levels.begin() + row.begin, levels.begin() + row.end);
    if (std::ranges::all_of(rowLevels, [](uint8_t level) { return level == 0; })) {
        return order;
    }
    // The spaces that end a line take the direction of its paragraph.
    const uint8_t paragraph = ParagraphLevel(row.begin);
    // Changed in the copy only, as `levels` must still serve other widths and the caret.
    for (int i = row.end - 1; i >= row.begin && cells[i].isSpace; --i) {
        rowLevels[i - row.begin] = paragraph;
    }
    const uint8_t highest = *std::ranges::max_element(rowLevels);
    // Passes stop at the lowest odd level, so a row whose levels are all 2 is not turned at all.
    const uint8_t lowestOdd = std::max<uint8_t>(1, *std::ranges::min_element(rowLevels) | 1);
    for (int level = highest; level >= lowestOdd; --level) {
        for (size_t i = 0; i < order.size();) {
            if (rowLevels[i] < level) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < order.size() && rowLevels[end] >= level) {
                ++end;
            }
            // Levels 0 0 1 1 2 2 first turn the last pair, giving 0 1 2 3 5 4, then the last four,
            // giving 0 1 4 5 3 2: the number inside the right-to-left run reads forwards again.
            std::reverse(order.begin() + i, order.begin() + end);
            // The levels turn along with the order, so that the next, lower pass still finds each
            // level beside its character.
            std::reverse(rowLevels.begin() + i, rowLevels.begin() + end);
            i = end;
        }
    }
    return order;
}

// The level of the paragraph that holds `character`: that of its first strong letter, or 0.
uint8_t TextLayout::ParagraphLevel(int character) const {
    int begin = character;
    while (begin > 0 && text.characters[begin - 1].code != U'\n') {
        --begin;
    }
    // No character's level is below that of its paragraph, so the lowest one found stands for it.
    // 255 is left only when the paragraph has no character but its break.
    uint8_t lowest = 255;
    for (int i = begin; i < std::ssize(levels) && text.characters[i].code != U'\n'; ++i) {
        lowest = std::min(lowest, levels[i]);
    }
    return lowest == 255 ? 0 : lowest;
}

const std::string* TextLayout::LinkAt(Vec2 point) const {
    for (int i = 0; i < std::ssize(characters); ++i) {
        if (LookOf(i).link >= 0 && characters[i].box.Contains(point)) {
            // Points into `text`, so it is good only until the next SetText.
            return &text.links[LookOf(i).link];
        }
    }
    return nullptr;
}

Rect TextLayout::CaretRect(int index) const {
    if (lines.empty()) {
        const float height = style.size * kLineHeight * style.lineSpacing;
        return {area.x + area.width * Lead(style.align),
                area.y + (area.height - height) * (1 - Lead(style.verticalAlign)), 0, height};
    }
    const TextLine* line = &lines.front();
    while (line != &lines.back() && index >= line[1].begin) {
        ++line;
    }
    // An index among characters that were cut off is held to the end of what its line still shows.
    const int before = std::min(index, line->end) - 1;
    if (before < line->begin) {
        return {line->box.x, line->box.y, 0, line->box.height};
    }
    // After a letter that runs from right to left, the caret stands at its left.
    const Rect& box = characters[before].box;
    return {levels[before] % 2 != 0 ? box.x : box.Max().x, line->box.y, 0, line->box.height};
}

int TextLayout::CaretAt(Vec2 point) const {
    if (lines.empty()) {
        return 0;
    }
    const TextLine* line = &lines.front();
    // A line's y is its lower edge, so this goes down until the point is above it. Points above
    // the first line or below the last take that line.
    while (line != &lines.back() && point.y < line->box.y) {
        ++line;
    }
    // Past the break or the space that ends a line, the caret would stand on the next.
    const bool endsInSpace = line != &lines.back() && !characters[line->end - 1].visible;
    const int last = line->end - endsInSpace;
    // It stands beside a whole cluster, whose signs may lie anywhere over its letter.
    int index = line->begin;
    while (index < last) {
        int next = index + 1;
        float left = characters[index].box.x;
        float right = characters[index].box.Max().x;
        for (; next < last && !cells[next].startsCluster; ++next) {
            left = std::min(left, characters[next].box.x);
            right = std::max(right, characters[next].box.Max().x);
        }
        // The nearer side wins: for a cluster from 10 to 20, a point at 14 stays before it and one
        // at 16 goes on.
        if (point.x <= (left + right) / 2) {
            break;
        }
        index = next;
    }
    return index;
}

void TextLayout::AddTo(Mesh& mesh, const TextPaint& paint, std::span<const float> characterAlpha) const {
    // Between SetText and Arrange there are glyphs but no characters to place them by, so the
    // loops below must not run.
    if (lines.empty()) {
        return;
    }
    const auto alphaOf = [&](int i) {
        // A negative limit shows everything. The limit counts characters as stored, so spaces and
        // breaks use it up too.
        const bool hidden =
            characters[i].line < 0 || (paint.maxVisibleCharacters >= 0 && i >= paint.maxVisibleCharacters);
        return hidden ? 0 : paint.color.a * (i < std::ssize(characterAlpha) ? characterAlpha[i] : 1);
    };
    // Layers are the outer loop so that a shadow or outline never covers the face of a
    // neighbouring glyph.
    for (const Layer layer : {Layer::Shadow, Layer::Outline, Layer::Face}) {
        for (const Glyph& glyph : glyphs) {
            if (characters[glyph.character].visible) {
                AddGlyph(mesh, paint, layer, glyph, alphaOf(glyph.character));
            }
        }
        // Not tested for visibility, since the mark may hang on a space that opens its row; it
        // fades with that character.
        for (const Glyph& glyph : ellipses) {
            AddGlyph(mesh, paint, layer, glyph, alphaOf(glyph.character));
        }
    }
    for (int i = 0; i < std::ssize(characters); ++i) {
        // A sprite that was cut off has an alpha of 0, which keeps AddSprite from looking up line
        // -1.
        if (LookOf(i).sprite && alphaOf(i) > 0) {
            AddSprite(mesh, i, alphaOf(i));
        }
    }
}

void TextLayout::AddGlyph(Mesh& mesh, const TextPaint& paint, Layer layer, const Glyph& glyph, float alpha) const {
    const StyledText::Look& look = LookOf(glyph.character);
    // A tag's effect replaces the paint's as a whole; the two are not mixed.
    const TextEffect& effect = look.effect ? *look.effect : paint.effect;
    MeshGlyph placed{glyph.face, glyph.index, glyph.offset, look.size * scale};
    switch (layer) {
        case Layer::Shadow:
            placed.top = placed.bottom = effect.shadow.color;
            // Left unscaled, because the whole pen is scaled at the end; the growth and blur are
            // scaled here.
            placed.pen += effect.shadow.offset;
            placed.grow = (effect.outlineWidth + effect.shadow.spread) * scale;
            placed.blur = effect.shadow.blur * scale;
            break;
        case Layer::Outline:
            // Without a width the outline turns clear, and the alpha test at the end drops it.
            placed.top = placed.bottom = effect.outlineWidth > 0 ? effect.outlineColor : Color::Clear();
            placed.pen += effect.outlineOffset;
            placed.grow = effect.outlineWidth * scale;
            placed.blur = effect.outlineBlur * scale;
            break;
        case Layer::Face:
            // The paint's own alpha is already in `alpha`; keeping it here would count it twice,
            // turning 0.5 into 0.25.
            placed.top = placed.bottom = look.color.value_or(paint.color.WithAlpha(1));
            if (effect.gradient) {
                placed.top = placed.top * effect.gradient->top;
                placed.bottom = placed.bottom * effect.gradient->bottom;
            }
            break;
    }
    // A picture keeps its own colours, and its shadow takes its shape as it stands.
    if (glyph.face->IsColored()) {
        if (layer == Layer::Outline) {
            return;
        }
        placed.grow = placed.blur = 0;
        if (layer == Layer::Face) {
            placed.top = placed.bottom = Color::White();
        }
    }
    placed.top.a *= alpha;
    placed.bottom.a *= alpha;
    if (placed.top.a > 0 || placed.bottom.a > 0) {
        const TextCharacter& character = characters[glyph.character];
        // The box and the baseline are already scaled, so only the glyph's own offset is
        // multiplied.
        placed.pen = placed.pen * scale + Vec2{character.box.x, lines[character.line].baseline};
        mesh.AddGlyph(placed);
    }
}

void TextLayout::AddSprite(Mesh& mesh, int index, float alpha) const {
    const StyledText::Look& look = LookOf(index);
    const TextCharacter& character = characters[index];
    const float em = look.size * scale;
    // Centres the sprite on the capitals: with capitals of 0.7 em it starts 0.2 em below the
    // baseline.
    const float bottom = lines[character.line].baseline + (CapitalHeight(look) - kSpriteHeight) * em / 2;
    // Shape added a margin on both sides to the advance, so taking them off restores the
    // proportions: at size 20 a square sprite has an advance of 24 and is drawn 22 by 22.
    const Rect rect{character.box.x + kSpriteMargin * em, bottom, character.box.width - 2 * kSpriteMargin * em,
                    kSpriteHeight * em};
    mesh.AddSprite(look.sprite, rect, {.paint = Color::White().WithAlpha(alpha)});
}

}  // namespace tsr::engine
