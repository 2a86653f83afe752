#include <unicode/brkiter.h>
#include <unicode/uchar.h>

#include <memory>

#include "engine/base/checked.h"
#include "engine/typography/fonts.h"
#include "engine/typography/text_layout.h"
#include "engine/typography/typeface.h"

namespace tsr::engine {
namespace {

// In ems.
constexpr float kTabWidth = 1;

bool IsControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

}  // namespace

void TextLayout::SetText(std::string_view source, const TextStyle& newStyle) {
    style = newStyle;
    text = RichText::Parse(source, style);
    lines.clear();
    characters.clear();
    ellipses.clear();
    Shape();
    if (style.wrap) {
        FindBreaks();
    }
}

const StyledText::Look& TextLayout::LookOf(int character) const {
    return text.looks[text.characters[character].look];
}

// Null for what has no glyph.
const Typeface* TextLayout::FaceOf(int character) const {
    const StyledText::Look& look = LookOf(character);
    const char32_t code = text.characters[character].code;
    if (look.sprite || IsControl(code)) {
        return nullptr;
    }
    for (const Font* font : {look.font, &Fonts::Default(), &Fonts::Fallback()}) {
        if (const Typeface& face = font->Face(look.bold, look.italic); face.Has(code)) {
            return &face;
        }
    }
    return &look.font->Face(look.bold, look.italic);
}

void TextLayout::Shape() {
    const int count = static_cast<int>(text.characters.size());
    cells.assign(count, {});
    glyphs.clear();
    glyphs.reserve(count);

    int runBegin = 0;
    const Typeface* runFace = nullptr;
    for (int i = 0; i < count; ++i) {
        const StyledText::Look& look = LookOf(i);
        const char32_t code = text.characters[i].code;
        cells[i].isSpace = IsControl(code) || u_isWhitespace(code);
        if (look.sprite) {
            const Vec2 size = look.sprite->Size();
            cells[i].advance = (kSpriteHeight * size.x / size.y + 2 * kSpriteMargin) * look.size;
        } else if (code == U'\t') {
            cells[i].advance = kTabWidth * look.size;
        }

        const Typeface* face = FaceOf(i);
        if (face != runFace || look.size != LookOf(runBegin).size) {
            if (runFace) {
                ShapeRun(runBegin, i, *runFace);
            }
            runBegin = i;
            runFace = face;
        }
    }
    if (runFace) {
        ShapeRun(runBegin, count, *runFace);
    }
}

void TextLayout::ShapeRun(int begin, int end, const Typeface& face) {
    std::u32string codes;
    codes.reserve(end - begin);
    for (int i = begin; i < end; ++i) {
        codes += text.characters[i].code;
    }
    const float size = LookOf(begin).size;
    for (const Typeface::ShapedGlyph& shaped : face.Shape(codes)) {
        const int character = begin + shaped.character;
        Cell& cell = cells[character];
        glyphs.push_back({&face, shaped.index, character, shaped.offset * size + Vec2{cell.advance, 0}});
        cell.advance += (shaped.advance + (shaped.advance != 0 ? style.letterSpacing : 0)) * size;
    }
}

void TextLayout::FindBreaks() {
    static const std::unique_ptr<icu::BreakIterator> breaker = [] {
        UErrorCode status = U_ZERO_ERROR;
        return std::unique_ptr<icu::BreakIterator>(
            icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
    }();

    icu::UnicodeString units;
    for (const StyledText::Character& character : text.characters) {
        // A sprite clings to its neighbours as a letter does, so a price stays with its icon.
        units.append(static_cast<UChar32>(text.looks[character.look].sprite ? U'x' : character.code));
    }
    Deref(breaker.get()).setText(units);

    int boundary = breaker->next();
    for (int i = 0, unit = 0; i < std::ssize(cells); unit += U16_LENGTH(text.characters[i].code), ++i) {
        if (unit == boundary) {
            cells[i].canBreakBefore = !(LookOf(i - 1).noBreak && LookOf(i).noBreak);
            boundary = breaker->next();
        }
    }
}

}  // namespace tsr::engine
