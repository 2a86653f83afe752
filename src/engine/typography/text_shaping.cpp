#include <unicode/brkiter.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <memory>

#include "engine/base/checked.h"
#include "engine/typography/fonts.h"
#include "engine/typography/text_layout.h"
#include "engine/typography/typeface.h"

namespace tsr::engine {
namespace {

// In ems.
constexpr float kTabWidth = 1;

// Also the marks that set the direction of what they hold, which take no room and have no glyph.
bool IsControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code < 0xA0) || u_hasBinaryProperty(code, UCHAR_BIDI_CONTROL);
}

// A mark, joiner, selector of variants or modifier of skin tone, which belongs with the character before it.
bool ClingsToPrevious(char32_t code) {
    return u_getCombiningClass(code) != 0 || u_hasBinaryProperty(code, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
           u_hasBinaryProperty(code, UCHAR_EMOJI_MODIFIER) || u_charType(code) == U_NON_SPACING_MARK ||
           u_charType(code) == U_ENCLOSING_MARK;
}

// Shown as a picture rather than as a letter.
bool IsEmoji(std::span<const StyledText::Character> text, int at) {
    constexpr char32_t kPictureVariant = 0xFE0F;
    const char32_t code = text[at].code;
    return u_hasBinaryProperty(code, UCHAR_EMOJI_PRESENTATION) ||
           (at + 1 < std::ssize(text) && text[at + 1].code == kPictureVariant &&
            u_hasBinaryProperty(code, UCHAR_EMOJI));
}

UScriptCode ScriptOf(char32_t code) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(static_cast<UChar32>(code), &status);
    return U_FAILURE(status) ? USCRIPT_COMMON : script;
}

// The text as ICU reads it, with `sprite` standing for each inline sprite.
icu::UnicodeString UnitsOf(const StyledText& text, char32_t sprite) {
    icu::UnicodeString units;
    for (const StyledText::Character& character : text.characters) {
        units.append(static_cast<UChar32>(text.looks[character.look].sprite ? sprite : character.code));
    }
    return units;
}

// A break iterator is costly to make, so each kind is made once; layouts are only made on the main thread.
using MakeBreaker = icu::BreakIterator* (*)(const icu::Locale&, UErrorCode&);
std::unique_ptr<icu::BreakIterator> MakeOnce(MakeBreaker make) {
    UErrorCode status = U_ZERO_ERROR;
    return std::unique_ptr<icu::BreakIterator>(make(icu::Locale::getRoot(), status));
}

constexpr char32_t kObject = 0xFFFC;

}  // namespace

void TextLayout::SetText(std::string_view source, const TextStyle& newStyle) {
    style = newStyle;
    text = RichText::Parse(source, style);
    lines.clear();
    characters.clear();
    ellipses.clear();
    FindDirections();
    Shape();
    FindClusters();
    if (style.wrap) {
        FindBreaks();
    }
}

const StyledText::Look& TextLayout::LookOf(int character) const {
    return text.looks[text.characters[character].look];
}

void TextLayout::FindDirections() {
    const int count = static_cast<int>(text.characters.size());
    levels.assign(count, 0);
    // Only from the Hebrew block on can a character run from right to left.
    constexpr char32_t kFirstRightToLeft = 0x0590;
    if (std::ranges::none_of(text.characters, [](const auto& c) { return c.code >= kFirstRightToLeft; })) {
        return;
    }
    const icu::UnicodeString units = UnitsOf(text, kObject);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(ubidi_open(), &ubidi_close);
    // Each paragraph takes the direction of its first strong letter.
    ubidi_setPara(bidi.get(), units.getBuffer(), units.length(), UBIDI_DEFAULT_LTR, nullptr, &status);
    const UBiDiLevel* found = U_SUCCESS(status) ? ubidi_getLevels(bidi.get(), &status) : nullptr;
    if (!found || U_FAILURE(status)) {
        return;
    }
    for (int i = 0, unit = 0; i < count; unit += U16_LENGTH(text.characters[i].code), ++i) {
        levels[i] = found[unit];
    }
}

// Null for what has no glyph.
const Typeface* TextLayout::FaceOf(int character, const Typeface* previous) const {
    const StyledText::Look& look = LookOf(character);
    const char32_t code = text.characters[character].code;
    if (look.sprite || IsControl(code)) {
        return nullptr;
    }
    if (previous && ClingsToPrevious(code)) {
        return previous;
    }
    if (IsEmoji(text.characters, character)) {
        if (const Typeface* face = Fonts::FallbackFace(code, look.bold, look.italic, true)) {
            return face;
        }
    }
    if (const Typeface& face = look.font->Face(look.bold, look.italic); face.Has(code)) {
        return &face;
    }
    if (const Typeface& face = Fonts::Default().Face(look.bold, look.italic); face.Has(code)) {
        return &face;
    }
    // A sign that several scripts share, such as a danda, stays in the face of the letters before it.
    const UScriptCode script = ScriptOf(code);
    if (previous && (script == USCRIPT_COMMON || script == USCRIPT_INHERITED) && previous->Has(code)) {
        return previous;
    }
    if (const Typeface* face = Fonts::FallbackFace(code, look.bold, look.italic)) {
        return face;
    }
    // Its missing-glyph box, which the text's own font may draw as nothing.
    return &Fonts::Fallback().Face(look.bold, look.italic);
}

void TextLayout::Shape() {
    const int count = static_cast<int>(text.characters.size());
    cells.assign(count, {});
    glyphs.clear();
    glyphs.reserve(count);

    int runBegin = 0;
    const Typeface* runFace = nullptr;
    UScriptCode runScript = USCRIPT_COMMON;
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

        const Typeface* face = FaceOf(i, runFace);
        // Common signs and marks take the script of the letters around them.
        UScriptCode script = ScriptOf(code);
        const bool anyScript = script == USCRIPT_COMMON || script == USCRIPT_INHERITED;
        const bool newScript = !anyScript && runScript != USCRIPT_COMMON && script != runScript;
        if (face != runFace || look.size != LookOf(runBegin).size || levels[i] != levels[runBegin] || newScript) {
            if (runFace) {
                ShapeRun(runBegin, i, *runFace);
            }
            runBegin = i;
            runFace = face;
            runScript = USCRIPT_COMMON;
        }
        if (!anyScript) {
            runScript = script;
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
    for (const Typeface::ShapedGlyph& shaped : face.Shape(codes, levels[begin] % 2 != 0)) {
        const int character = begin + shaped.character;
        Cell& cell = cells[character];
        glyphs.push_back({&face, shaped.index, character, shaped.offset * size + Vec2{cell.advance, 0}});
        cell.advance += (shaped.advance + (shaped.advance != 0 ? style.letterSpacing : 0)) * size;
    }
}

// Extended grapheme clusters, as a reader counts letters: a Thai consonant with the marks stacked on it, or a Khmer
// consonant with its vowel sign, is cut nowhere. Nor is a cluster that the shaper drew as one with the letters before
// it, such as the rest of a Khmer or Myanmar syllable, which takes no room of its own.
void TextLayout::FindClusters() {
    // Below the combining marks every character stands alone, but for a line feed after a carriage return.
    constexpr char32_t kFirstMark = 0x0300;
    if (std::ranges::none_of(text.characters, [](const auto& c) { return c.code >= kFirstMark || c.code == U'\r'; })) {
        return;
    }
    static const std::unique_ptr<icu::BreakIterator> clusters = MakeOnce(&icu::BreakIterator::createCharacterInstance);
    // The iterator reads the units where they stand.
    const icu::UnicodeString units = UnitsOf(text, kObject);
    Deref(clusters.get()).setText(units);
    for (int i = 0, unit = 0; i < std::ssize(cells); unit += U16_LENGTH(text.characters[i].code), ++i) {
        const bool drawnWithPrevious = i > 0 && cells[i].advance == 0 && !cells[i].isSpace;
        cells[i].startsCluster = clusters->isBoundary(unit) != 0 && !drawnWithPrevious;
    }
}

void TextLayout::FindBreaks() {
    static const std::unique_ptr<icu::BreakIterator> breaker = MakeOnce(&icu::BreakIterator::createLineInstance);
    // A sprite clings to its neighbours as a letter does, so a price stays with its icon.
    const icu::UnicodeString units = UnitsOf(text, U'x');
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
