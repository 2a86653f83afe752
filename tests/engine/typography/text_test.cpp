/*
 * Follows a text from markup to mesh: tags become characters with looks, a layout breaks and
 * places the characters, and the outcome is read back as strings, boxes or glyphs. Arranged sets a
 * text and then arranges it, and LinesOf, Seen and Drawn turn the layout into something to
 * compare. Line breaking uses a style with characters 10 units wide, so its expected places can be
 * worked out by hand. The effect and the sprite resolver are registered on RichText itself and not
 * taken back, so they outlast the tests that set them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/glyph_source.h"
#include "engine/render/mesh_data.h"
#include "engine/text/scripts.h"
#include "engine/text/utf16.h"
#include "engine/typography/fonts.h"
#include "engine/typography/text_layout.h"
#include "engine/typography/typeface.h"
#include "support/engine/expect_log.h"

namespace tsr {
namespace {

// Keeps the codes and drops the looks, so a tag that was understood leaves no trace here and one
// that was not stays readable.
std::string Shown(std::string_view source, const TextStyle& style = {}) {
    std::string shown;
    for (const auto& character : RichText::Parse(source, style).characters) {
        AppendCodePoint(shown, character.code);
    }
    return shown;
}

// The base size is 40, and the relative sizes in the tests count from it. A look is stored once in
// a table and the character holds its index. The source must show at least one character, since
// the last one is read unchecked.
StyledText::Look LastLook(std::string_view source) {
    const StyledText text = RichText::Parse(source, {.size = 40});
    return text.looks.at(text.characters.back().look);
}

// Every character is 10 units wide, and a line 20 high.
TextStyle Typewriter() {
    // A character of this font advances 1233 of 2048 units to the em, so the size comes to about
    // 16.61 and the advance to 10. An unscaled line is 1.2 sizes high, about 19.93, and the
    // spacing of about 1.003 brings it to 20. With another font or size the widths worked out in
    // the tests no longer hold.
    return {.font = Fonts::Find("DejaVu Sans Mono"),
            .size = 10 * 2048.0f / 1233,
            .wrap = true,
            .lineSpacing = 20 / (12 * 2048.0f / 1233)};
}

// The text is set before the layout is arranged, because the lines are made from the characters
// for the given rectangle.
TextLayout Arranged(std::string_view text, const TextStyle& style, const Rect& rect) {
    TextLayout layout;
    layout.SetText(text, style);
    layout.Arrange(rect);
    return layout;
}

// Closes each line with a bar. Characters come in reading order, not as drawn, and a newline or a
// trailing space stays with the line that it ends. An ellipsis is not among the characters and
// does not appear.
std::string LinesOf(const TextLayout& layout) {
    std::string lines;
    for (const TextLine& line : layout.Lines()) {
        for (int i = line.begin; i < line.end; ++i) {
            AppendCodePoint(lines, layout.Characters()[i].code);
        }
        lines += '|';
    }
    return lines;
}

// Returns a copy of the mesh, since the list that holds it ends with this function. A layout that
// draws nothing leaves the list empty and gives an empty mesh, so callers can count glyphs without
// a check.
MeshData Drawn(const TextLayout& layout, const TextPaint& paint = {}, std::span<const float> alpha = {}) {
    Mesh mesh;
    layout.AddTo(mesh, paint, alpha);
    DrawList list;
    list.Add(mesh);
    return list.Items().empty() ? MeshData{} : *list.Items()[0].mesh;
}

TEST(RichText, HidesTagsAndShowsWhateverElseLooksLikeOne) {
    // A closing tag with nothing open vanishes, while an unknown name, a bad value or a missing
    // bracket leaves the text as written. In "<<b>x<b" the first bracket is shown, "<b>" is taken
    // as a tag, and the last "<b" is never closed, which gives "<x<b". A font, material or sprite
    // that does not exist still hides its tag. An unclosed noparse runs to the end of the text,
    // and a byte that is not UTF-8 becomes U+FFFD.
    const std::pair<const char*, const char*> cases[] = {
        {"<b>a<I>b</b>c", "abc"},
        {"a</color></b></size>b", "ab"},
        {"a<br>b<br/>c", "a\nb\nc"},
        {"1 < 2 > 0 <3", "1 < 2 > 0 <3"},
        {"<<b>x<b", "<x<b"},
        {"<bold><b and more><me@example.com><>", "<bold><b and more><me@example.com><>"},
        {"<color=#12>a<size=big>b<size=nan>", "<color=#12>a<size=big>b<size=nan>"},
        {R"(<font="Nowhere" material="Nowhere - Glow">a</font>)", "a"},
        {R"(a<sprite name="missing"/>b)", "ab"},
        {"<noparse><b></noparse><b>a<noparse><i>", "<b>a<i>"},
        {"a\xFF", "a\uFFFD"},
    };
    for (const auto& [source, shown] : cases) {
        EXPECT_EQ(Shown(source), shown);
    }
    // Names that try to open or close tags, among them the noparse tag itself. Escaped, they must
    // come out letter for letter, and the closing italic tag after them must still be read as a
    // tag: "a<" ends in a bracket that would otherwise touch it.
    for (const std::string name : {"<size=900>Big", "</noparse><b>x", "<<noparse>", "a<"}) {
        EXPECT_EQ(Shown("<i>" + RichText::Escape(name) + "</i>!"), name + "!");
        // With rich text off the same names need no escaping, as nothing is parsed.
        EXPECT_EQ(Shown(name, {.richText = false}), name);
    }
}

TEST(RichText, TagsNestAndTakeEveryWrittenForm) {
    // Relative forms count from the base size of 40, not from the enclosing tag: 50% inside a size
    // of 10 is 20, not 5. Likewise +4 gives 44, -4 gives 36 and 2em gives 80. In the last case the
    // closing tag brings back the outer size, so the b is 10.
    const std::pair<const char*, float> sizes[] = {
        {"<size=20>a", 20}, {R"(<size="17.7">a)", 17.7f}, {"<size=#24>a", 24}, {"<size=10><size=50%>a", 20},
        {"<size=+4>a", 44}, {"<size=-4>a", 36},           {"<size=2em>a", 80}, {"<size=10><size=20>a</size>b", 10}};
    for (const auto& [source, size] : sizes) {
        EXPECT_FLOAT_EQ(LastLook(source).size, size) << source;
    }
    EXPECT_EQ(LastLook("<color=red><color=#00f>a</color>b").color, (Color{1, 0, 0}));
    // Outside any colour tag the look holds no colour at all, which is different from holding a
    // default one.
    EXPECT_EQ(LastLook("<color=red>a</color>b").color, std::nullopt);
    // The stray closing tag is not counted against later ones, and of the two opened tags one is
    // still open at the b.
    EXPECT_TRUE(LastLook("</b><b><b>a</b>b").bold);

    // The effect must be registered before the parse that names it. The material is matched by the
    // part after the dash, and the font is found although its name is written without the space.
    RichText::SetEffect("Glow", {.outlineWidth = 3});
    const auto look = LastLook(R"(<font="LeagueSpartan" material="%DEFAULT_FONT% - Glow">a)");
    EXPECT_EQ(look.font->Name(), "League Spartan");
    EXPECT_EQ(look.effect.value().outlineWidth, 3);
}

TEST(TextLayout, BreaksLines) {
    // Eight characters fit into 80 units. Spaces at a line's end may hang over its edge, so
    // "12345678" keeps all three of its spaces. A word longer than a line is split after its
    // eighth letter, and a hyphen allows a break after itself. A final newline opens one more,
    // empty line, while an empty text has no line at all. In the last case the first letter lies
    // beyond 16 bits but counts as one character: six characters stand before "efg", and nine
    // would not fit.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"one two three", "one two |three|"},
        {"12345678   next", "12345678   |next|"},
        {"a\n\nb\n", "a\n|\n|b\n||"},
        {"well-meaning", "well-|meaning|"},
        {"abcdefghijk l", "abcdefgh|ijk l|"},
        {"one <nobr>two six</nobr>", "one |two six|"},
        {"one two\u00A0six", "one |two\u00A0six|"},
        {"\U0001D670 bcd efg", "\U0001D670 bcd |efg|"},
    };
    for (const auto& [text, lines] : cases) {
        EXPECT_EQ(LinesOf(Arranged(text, Typewriter(), {0, 0, 80, 200})), lines);
    }
    // Even a line narrower than a character takes one, so that breaking moves on and comes to an
    // end.
    EXPECT_EQ(LinesOf(Arranged("ab", Typewriter(), {0, 0, 1, 200})), "a|b|");
    // The default style does not wrap, whatever the width of the rectangle.
    EXPECT_EQ(LinesOf(Arranged("one two three", {}, {0, 0, 80, 200})), "one two three|");
}

TEST(TextLayout, MeasuresAndAligns) {
    TextStyle style = Typewriter();
    style.align = TextAlign::Center;
    style.verticalAlign = TextVerticalAlign::Bottom;
    const TextLayout layout = Arranged("one two <align=right>three", style, {100, 50, 90, 100});
    // Thirteen characters make 130 units on one line. At a width of 90 the lines are "one two "
    // and "three": the wider measures 70, since its trailing space is not counted, and two lines
    // of 20 make 40.
    EXPECT_NEAR(layout.PreferredSize().x, 130, 0.01);
    EXPECT_NEAR(layout.PreferredSize(90).x, 70, 0.01);
    EXPECT_NEAR(layout.PreferredSize(90).y, 40, 0.01);
    // The first line is centred: 100 + (90 - 70) / 2 = 110. The second carries the tag and ends at
    // the right edge: 190 - 50 = 140. The y axis points up, so a text aligned to the bottom has
    // its last line at the rectangle's own y.
    EXPECT_NEAR(layout.Lines()[0].box.x, 110, 0.01);
    EXPECT_NEAR(layout.Lines()[1].box.x, 140, 0.01);
    EXPECT_NEAR(layout.Lines()[1].box.y, 50, 0.01);
    // Counts in the source, tags included: eight characters stand before the tag and the tag has
    // thirteen, so the "t" begins at 21.
    EXPECT_EQ(layout.Characters()[8].sourceBegin, 21);

    TextLayout kerned;
    kerned.SetText("A<color=red>V</color> and so on", {.size = 37, .wrap = true, .shrinkToFit = true});
    // A text given exactly the size that it asked for must neither wrap nor shrink, so measuring
    // and arranging have to agree to the last fraction.
    kerned.Arrange(Rect::FromCorners({}, kerned.PreferredSize()));
    EXPECT_EQ(kerned.Lines().size(), 1u);
    EXPECT_EQ(kerned.FontSize(), 37);
    // The pair is kerned although a colour tag stands between its letters: the A takes less room
    // before the V than it does alone. The empty rectangle does not matter here, as only the
    // preferred size is read.
    EXPECT_LT(kerned.Characters()[0].box.width, Arranged("A", {.size = 37}, {}).PreferredSize().x);
}

TEST(TextLayout, ShrinksThenCuts) {
    TextStyle style{
        .font = Fonts::Find("DejaVu Sans Mono"), .size = 40, .wrap = true, .shrinkToFit = true, .minSize = 10};
    // Ten characters of 0.602 em in 100 units.
    const TextLayout word = Arranged("abcdefghij", style, {0, 0, 100, 500});
    // At 16 the word is 96.3 units wide and at 17 it is 102.3, so the size goes down in whole
    // steps and stops at 16. At 40 the word could be split over three lines and still fit the
    // height of 500; shrinking goes first so that the word stays whole.
    EXPECT_FLOAT_EQ(word.FontSize(), 16);
    EXPECT_FALSE(word.Overflows());
    // At the smallest size four characters fit into 30 units, which takes three lines, far more
    // than the height of 10. The size stays at its minimum and the layout reports the overflow.
    const TextLayout tooLong = Arranged("abcdefghij", style, {0, 0, 30, 10});
    EXPECT_FLOAT_EQ(tooLong.FontSize(), 10);
    EXPECT_TRUE(tooLong.Overflows());

    style = Typewriter();
    style.overflow = TextOverflow::Ellipsis;
    // A height of 45 holds two lines of 20. The second keeps seven characters and leaves the last
    // 10 of its 80 units to the ellipsis.
    const TextLayout cut = Arranged("one two three go on and on", style, {0, 0, 80, 45});
    EXPECT_EQ(LinesOf(cut), "one two |three g|");
    // Spaces make no glyphs: six letters on each line and one ellipsis, which starts where the
    // seventh character ends, at 70.
    EXPECT_EQ(Drawn(cut).glyphs.size(), 6u + 6 + 1);
    EXPECT_NEAR(Drawn(cut).glyphs.back().pen.x, 70, 0.01);
}

TEST(TextLayout, FindsLinksAndCarets) {
    // The bracket inside the quotes belongs to the link's name and does not end the tag. The text
    // shows eleven characters, six of them on the first line, which lies from y = 20 to 40.
    const TextLayout layout = Arranged(R"(go <link="a?b>c">to this</link>!)", Typewriter(), {0, 0, 60, 40});
    ASSERT_EQ(LinesOf(layout), "go to |this!|");
    // The first point is on the "o" of "go" and the second on the "!", next to the link on either
    // side. The two points below are on the "t" of "to" and of "this", so one link answers on both
    // of its lines.
    EXPECT_EQ(layout.LinkAt({15, 30}), nullptr);
    EXPECT_EQ(layout.LinkAt({45, 10}), nullptr);
    for (const Vec2 point : {Vec2{35, 30}, Vec2{5, 10}}) {
        EXPECT_EQ(Deref(layout.LinkAt(point)), "a?b>c");
    }
    // Eleven characters have twelve caret places, the end of the text included. A caret's own
    // centre must lead back to the same place, also at 6, where the second line starts.
    for (int i = 0; i <= 11; ++i) {
        EXPECT_EQ(layout.CaretAt(layout.CaretRect(i).Center()), i);
    }
    // A point beyond the top right corner goes to the end of the nearest line. That is 5, before
    // the trailing space, since 6 already stands on the next line.
    EXPECT_EQ(layout.CaretAt({500, 500}), 5);
    // An empty text has no line, yet its caret stands where the first letter would, here at the
    // right edge.
    EXPECT_NEAR(Arranged("", {.align = TextAlign::Right}, {0, 0, 60, 40}).CaretRect(0).x, 60, 0.01);
}

TEST(TextLayout, DrawsLayersSpritesAndFallbackGlyphs) {
    // Any name resolves to a picture twice as wide as it is high, so the width of the sprite in
    // the text can be told from its height.
    RichText::SetSpriteResolver(
        [](std::string_view name) { return Sprite::FromBitmap(std::string(name), Bitmap(2, 1)); });
    const TextLayout layout = Arranged(R"(a <sprite name="coin">♞)", {}, {0, 0, 500, 50});
    const MeshData all = Drawn(layout);
    // The letter and the chess piece; the space and the sprite add no glyph. The piece comes from
    // another face with an index other than 0, so the fallback has really drawn it.
    ASSERT_EQ(all.glyphs.size(), 2u);
    EXPECT_NE(all.glyphs[1].face, all.glyphs[0].face);
    EXPECT_NE(all.glyphs[1].index, 0u);
    const auto& coin = std::get<MeshData::Picture>(all.parts.back());
    EXPECT_NEAR(coin.rect.width, 2 * coin.rect.height, 0.01);
    EXPECT_GE(all.glyphs[1].pen.x, coin.rect.Max().x);

    // The fade covers the first character alone. Two visible characters are the letter and the
    // space, so the sprite is left out and one part remains.
    const float fade[] = {0.5f};
    const MeshData first = Drawn(layout,
                                 {.color = {1, 1, 1, 0.5f},
                                  .effect = {.outlineWidth = 2, .shadow = {Color::Black(), {0, -3}}},
                                  .maxVisibleCharacters = 2},
                                 fade);
    EXPECT_EQ(first.parts.size(), 1u);
    // One letter gives three glyphs, drawn from back to front: shadow, outline and the letter
    // itself. The shadow lies 3 lower, and all three take the paint's alpha times the fade, 0.5 *
    // 0.5 = 0.25.
    ASSERT_EQ(first.glyphs.size(), 3u);
    EXPECT_FLOAT_EQ(first.glyphs[0].pen.y, first.glyphs[2].pen.y - 3);
    for (const MeshGlyph& glyph : first.glyphs) {
        EXPECT_EQ(glyph.top.a, 0.25f);
    }
}

// The characters of a laid-out text from left to right, as drawn.
std::u32string Seen(const TextLayout& layout) {
    // The boxes tell where the characters are drawn while their order stays that of reading, so
    // sorting by x turns Hebrew around. Lines are not told apart, which makes this fit for layouts
    // of one line.
    const auto& characters = layout.Characters();
    // Characters at one x keep their logical order. (libstdc++'s stable sort warns of its own deprecated buffer.)
    std::vector<size_t> shown(characters.size());
    std::iota(shown.begin(), shown.end(), size_t{0});
    std::ranges::sort(shown, {}, [&](size_t i) { return std::pair(characters[i].box.x, i); });
    std::u32string seen;
    for (const size_t i : shown) {
        seen += characters[i].code;
    }
    return seen;
}

TEST(TextLayout, DrawsEveryScriptInItsOwnOrder) {
    // The first letter with a direction decides the paragraph's. In the third case it is Hebrew,
    // so "abc" ends up on the left. In the last it is Latin: the Hebrew, its comma and the number
    // form one stretch that runs from the right, within which 12 keeps the order of its digits.
    const struct {
        const char* text;
        std::u32string seen;
        bool pictures;
    } cases[] = {
        {"漢字かな한글", U"漢字かな한글", false},
        {"🌊👍", U"🌊👍", true},
        {"שלום abc", U"abc םולש", false},
        {"abc שלום, 12", U"abc 12 ,םולש", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        const TextLayout layout = Arranged(test.text, {.size = 20}, {0, 0, 1000, 50});
        EXPECT_EQ(Seen(layout), test.seen);
        for (const TextCharacter& c : layout.Characters()) {
            EXPECT_TRUE(std::isfinite(c.box.x) && c.box.width > 0 && c.box.width < 40) << c.box.x << " " << c.box.width;
        }
        const MeshData drawn = Drawn(layout);
        // Without a glyph the loop below would pass without checking anything.
        ASSERT_FALSE(drawn.glyphs.empty());
        for (const MeshGlyph& glyph : drawn.glyphs) {
            // Glyph 0 is the missing glyph, so another index shows that some installed face has
            // the character.
            EXPECT_NE(glyph.index, 0u);
            const auto& face = *static_cast<const Typeface*>(glyph.face);
            EXPECT_EQ(face.IsColored(), test.pictures);
            const GlyphImage image = face.Rasterize({glyph.index, 20});
            ASSERT_GT(image.bitmap.width, 0);
            // A picture keeps its colours: some pixel is not grey.
            EXPECT_EQ(std::ranges::any_of(image.bitmap.pixels, [](Pixel p) { return p.r != p.g || p.g != p.b; }),
                      test.pictures);
        }
    }

    // A picture is as wide as a letter or two, so a short line with one in it keeps to one line.
    EXPECT_EQ(LinesOf(Arranged("\u201C🌊\u201D is one", {.size = 26, .wrap = true}, {0, 0, 300, 100})),
              "\u201C🌊\u201D is one|");

    // Right to left, a word still breaks into lines at its spaces, and each line reads from its right.
    const TextLayout wrapped = Arranged("שלום עולם", {.size = 20, .wrap = true}, {0, 0, 60, 100});
    ASSERT_EQ(wrapped.Lines().size(), 2u);
    EXPECT_EQ(LinesOf(wrapped), "שלום |עולם|");
    const auto& letters = wrapped.Characters();
    EXPECT_GT(letters[0].box.x, letters[3].box.x);
    // The fourth letter is the last one before the space and touches the left end of the line's
    // box, so the trailing space lies outside that box.
    EXPECT_NEAR(letters[3].box.x, wrapped.Lines()[0].box.x, 0.01);
}

// A greeting in each script that a name or a message may hold: the words before its first break, and the last word.
// Thai, Khmer and Myanmar are written without spaces and break between the words of their dictionaries, Ethiopic
// after its word space.
const struct {
    const char* script;
    // Joined, the two parts are the whole text, so a space between words is kept at the end of the
    // first, where a line break leaves it.
    std::string first, rest;
} kGreetings[] = {
    {"Thai", "สวัสดี", "ครับ"},
    {"Devanagari", "नमस्ते ", "दुनिया"},
    {"Bengali", "নমস্কার ", "বাংলা"},
    {"Gujarati", "નમસ્તે ", "ગુજરાતી"},
    {"Gurmukhi", "ਸਤ ", "ਸ੍ਰੀਮਾਨ"},
    {"Kannada", "ನಮಸ್ಕಾರ ", "ಕನ್ನಡ"},
    {"Malayalam", "നമസ്കാരം ", "മലയാളം"},
    {"Tamil", "வணக்கம் ", "தமிழ்"},
    {"Telugu", "నమస్కారం ", "తెలుగు"},
    {"Sinhala", "ආයුබෝවන් ", "ශ්\u200Dරී"},
    {"Khmer", "ភាសាខ្មែរ", "សួស្តី"},
    {"Myanmar", "မင်္ဂလာပါ", "ခင်ဗျား"},
    {"Ethiopic", "ሰላም፡", "እንዴት"},
};

// Vowel signs that Unicode counts as clusters of their own, though a line must not start with them either.
bool IsSpacingVowelSign(char32_t code) {
    return code == 0x102B || code == 0x102C || code == 0x1038;
}

// Where a line starts or a text is cut, a new cluster starts: no mark, no vowel sign, no half of a conjunct stands
// alone, and a cluster that HarfBuzz draws as one (a Khmer or Myanmar syllable) is not parted either.
void ExpectWholeClusters(const TextLayout& layout, const std::string& text) {
    // Line borders are indices of characters, so the codes are gathered in the same order to look
    // up what follows a border.
    std::u32string codes;
    for (const TextCharacter& c : layout.Characters()) {
        codes += c.code;
    }
    for (const TextLine& line : layout.Lines()) {
        // Both ends are needed: a wrapped line's end is the next one's start, but after a cut no
        // line holds the rest, and only the end shows where it fell.
        for (const int edge : {line.begin, line.end}) {
            // The start and the end of the text are no cuts.
            if (edge == 0 || edge == std::ssize(codes)) {
                continue;
            }
            SCOPED_TRACE(::testing::Message() << "at " << edge << " of " << LinesOf(layout));
            EXPECT_EQ(GraphemeStart(text, edge), edge);
            EXPECT_FALSE(IsSpacingVowelSign(codes[edge]));
        }
    }
}

TEST(TextLayout, BreaksEveryScriptBetweenClustersAndThaiAndKhmerAtTheirWords) {
    const TextStyle style{.size = 20, .wrap = true};
    for (const auto& greeting : kGreetings) {
        SCOPED_TRACE(greeting.script);
        const std::string text = greeting.first + greeting.rest;
        TextLayout alone;
        alone.SetText(greeting.first, style);
        const float firstWidth = alone.PreferredSize().x;
        alone.SetText(greeting.rest, style);
        // Wide enough for the wider part but not for both, so the break can fall in one place. The
        // half unit keeps rounding from splitting a word that fits exactly.
        const float width = std::max(firstWidth, alone.PreferredSize().x) + 0.5f;
        EXPECT_EQ(LinesOf(Arranged(text, style, {0, 0, width, 500})), greeting.first + "|" + greeting.rest + "|");

        // Narrower than a word, a line breaks inside it, but between its clusters.
        TextLayout whole;
        whole.SetText(text, style);
        const float full = whole.PreferredSize().x;
        // Some 23 widths, from narrower than a letter to just short of the whole text, so that the
        // edge meets many different clusters.
        for (float narrow = 1; narrow < full; narrow += full / 23) {
            ExpectWholeClusters(Arranged(text, style, {0, 0, narrow, 2000}), text);
        }
    }
}

TEST(TextLayout, CutsEveryScriptWithAnEllipsisBetweenClusters) {
    const TextStyle style{.size = 20, .overflow = TextOverflow::Ellipsis};
    for (const auto& greeting : kGreetings) {
        SCOPED_TRACE(greeting.script);
        const std::string text = greeting.first + greeting.rest;
        TextLayout whole;
        whole.SetText(text, style);
        const float full = whole.PreferredSize().x;
        for (float narrow = 1; narrow < full; narrow += full / 23) {
            const TextLayout cut = Arranged(text, style, {0, 0, narrow, 50});
            ASSERT_EQ(cut.Lines().size(), 1u);
            // The width stays below that of the whole text, so something has to be missing.
            EXPECT_LT(cut.Lines()[0].end, std::ssize(cut.Characters()));
            ExpectWholeClusters(cut, text);
        }
    }
}

// A touch on a letter's right half puts the caret after the whole letter, signs and all, and on its left half before
// it.
TEST(TextLayout, PutsTheCaretBesideAWholeLetterWhereverItIsTouched) {
    const struct {
        // The number counts the characters that make up the first letter: a Khmer one here has
        // four, and "ab" stands for the plain case of one.
        const char* text;
        int letterEnd;
    } cases[] = {{"कि", 2}, {"ที่", 3}, {"ស្តី", 4}, {"ab", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayout layout = Arranged(std::string(c.text) + " x", {.size = 40}, {0, 0, 500, 60});
        // The signs of a letter need not end in the order of their characters, so the letter's
        // right edge is the furthest of all. The " x" after it keeps the letter's end apart from
        // the text's end.
        float right = 0;
        for (int i = 0; i < c.letterEnd; ++i) {
            right = std::max(right, layout.Characters()[i].box.Max().x);
        }
        const float y = layout.Lines()[0].box.Center().y;
        EXPECT_EQ(layout.CaretAt({right * 0.3f, y}), 0);
        EXPECT_EQ(layout.CaretAt({right * 0.7f, y}), c.letterEnd);
        EXPECT_EQ(layout.CaretAt({right * 0.99f, y}), c.letterEnd);
    }
}

TEST(TextLayout, KeepsTheSentencesDirectionAroundTextFromOutside) {
    // An isolated part does not decide the direction of the sentence around it. In the first case
    // the Hebrew letter is the first one with a direction, yet the sentence still runs from the
    // left. In the last the sentence itself is Hebrew, so the "!" after "ok" lands at the far
    // left.
    const struct {
        std::string text;
        std::u32string seen;
    } cases[] = {
        {"\u00AB " + Isolate("\u05DD") + " \u00BB is no letter", U"\u00AB \u05DD \u00BB is no letter"},
        {Isolate("\u05D0\u05D1") + " left", U"\u05D1\u05D0 left"},
        {"\u05D0\u05D1 " + Isolate("ok") + "!", U"!ok \u05D1\u05D0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayout layout = Arranged(c.text, {.size = 20}, {0, 0, 1000, 50});
        // The marks take no room, so they may stand on either side of their neighbours.
        std::u32string seen = Seen(layout);
        std::erase_if(seen, [](char32_t code) { return code == 0x2068 || code == 0x2069; });
        EXPECT_EQ(seen, c.seen);
        // They draw nothing, not even a missing glyph's box.
        EXPECT_EQ(Drawn(layout).glyphs.size(),
                  std::ranges::count_if(c.seen, [](char32_t code) { return code != U' '; }));
    }
}

TEST(TextLayout, AlignsEachParagraphFromItsOwnStartWhenAsked) {
    TextStyle style{.size = 20, .alignByDirection = true};
    // Direction is decided for each paragraph: the Hebrew one ends at the right edge, 500, and the
    // Latin one after the newline starts at 0.
    const TextLayout hebrew = Arranged("\u05E9\u05DC\u05D5\u05DD ok!\nok", style, {0, 0, 500, 100});
    ASSERT_EQ(hebrew.Lines().size(), 2u);
    EXPECT_NEAR(hebrew.Lines()[0].box.Max().x, 500, 0.01);
    EXPECT_NEAR(hebrew.Lines()[1].box.x, 0, 0.01);
    style.alignByDirection = false;
    EXPECT_NEAR(Arranged("\u05E9\u05DC\u05D5\u05DD", style, {0, 0, 500, 100}).Lines()[0].box.x, 0, 0.01);
}

// A run shaped before is answered again as it was first shaped, by its own face and in its own direction, also after
// other runs, a long one among them.
TEST(Typeface, AnswersARunShapedBeforeAsItWasShaped) {
    using Glyphs = std::vector<Typeface::ShapedGlyph>;
    // Copies the glyphs, because the face hands out a view of memory that it owns and later calls
    // may use again.
    const auto shaped = [](const Typeface& face, std::u32string_view text, bool rightToLeft = false) {
        const std::span<const Typeface::ShapedGlyph> glyphs = face.Shape(text, rightToLeft);
        return Glyphs(glyphs.begin(), glyphs.end());
    };
    const auto same = [](const Glyphs& a, const Glyphs& b) {
        return std::ranges::equal(a, b, [](const auto& x, const auto& y) {
            return x.index == y.index && x.character == y.character && x.advance == y.advance && x.offset == y.offset;
        });
    };
    const Typeface& regular = Fonts::Default().Face(false, false);
    const Typeface& bold = Fonts::Default().Face(true, false);
    const Typeface& mono = Fonts::Find("DejaVu Sans Mono")->Face(false, false);
    // One text in three faces, and one run set from right to left: an answer looked up by text
    // alone would mix them up.
    const Glyphs first = shaped(regular, U"1m 5s");
    const Glyphs inMono = shaped(mono, U"1m 5s");
    const Glyphs inBold = shaped(bold, U"1m 5s");
    const Glyphs backwards = shaped(mono, U"ab", true);
    shaped(regular, U"a line far longer than the runs that are kept, shaped for the layout of a whole paragraph");
    // Shows that the faces do differ on this text; otherwise the comparisons below would prove
    // nothing.
    EXPECT_FALSE(same(first, inMono));
    EXPECT_TRUE(same(shaped(regular, U"1m 5s"), first));
    EXPECT_TRUE(same(shaped(mono, U"1m 5s"), inMono));
    EXPECT_TRUE(same(shaped(bold, U"1m 5s"), inBold));
    EXPECT_TRUE(same(shaped(mono, U"ab", true), backwards));
    EXPECT_FALSE(same(shaped(mono, U"ab"), backwards));
}

TEST(TextLayout, DrawsTheMissingGlyphBoxForWhatNoFontHas) {
    // The code in the middle is for private use and no installed font draws it. It still takes
    // room and a glyph of its own between the letters.
    const TextLayout layout = Arranged("a\U0010FFFDb", {}, {0, 0, 500, 50});
    const MeshData drawn = Drawn(layout);
    ASSERT_EQ(drawn.glyphs.size(), 3u);
    EXPECT_EQ(drawn.glyphs[1].index, 0u);
    EXPECT_GT(drawn.glyphs[1].face->Rasterize({0, 20}).bitmap.width, 0);
    EXPECT_GT(layout.Characters()[1].box.width, 0);
}

TEST(Fonts, AFontFileThatIsMissingIsAnErrorAndItsTextsDrawWithTheFallback) {
    // The addresses are compared, so the face handed out is the fallback's own and not a copy. The
    // expected error is set up before the calls that report it.
    const Font missing("Missing", {"/nonexistent/Missing.ttf"});
    const ExpectError error("The font file /nonexistent/Missing.ttf cannot be read.");
    EXPECT_EQ(&missing.Face(false, false), &Fonts::Fallback().Face(false, false));
    EXPECT_FALSE(Fonts::Add("Missing", {"/nonexistent/Missing.ttf"}));
}

}  // namespace
}  // namespace tsr
