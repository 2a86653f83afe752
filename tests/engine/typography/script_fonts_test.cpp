#include <gtest/gtest.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/glyph_source.h"
#include "engine/render/mesh_data.h"
#include "engine/text/utf16.h"
#include "engine/typography/fonts.h"
#include "engine/typography/text_layout.h"
#include "engine/typography/typeface.h"

namespace tsr {
namespace {

constexpr float kSize = 40;

// The glyphs of one line of text at 40 units to the em, in the order in which they were shaped.
std::vector<MeshGlyph> GlyphsOf(std::string_view text, bool bold = false) {
    TextLayout layout;
    layout.SetText(text, {.size = kSize, .bold = bold});
    layout.Arrange({0, 0, 2000, 100});
    Mesh mesh;
    layout.AddTo(mesh, {});
    DrawList list;
    list.Add(mesh);
    return list.Items().empty() ? std::vector<MeshGlyph>{} : list.Items()[0].mesh->glyphs;
}

// Where a glyph puts ink, y up from the baseline.
struct Ink {
    float left, right, bottom, top;

    bool OverlapsAcross(const Ink& other) const { return left < other.right && other.left < right; }
};

Ink InkOf(const MeshGlyph& glyph) {
    const GlyphImage image = glyph.face->Rasterize({glyph.index, glyph.size});
    const float left = glyph.pen.x + static_cast<float>(image.left);
    const float top = glyph.pen.y + static_cast<float>(image.top);
    return {left, left + static_cast<float>(image.bitmap.width), top - static_cast<float>(image.bitmap.height), top};
}

const Typeface& FaceOfScript(const char* font) {
    const engine::Font* found = Fonts::Find(font);
    if (!found) {
        throw std::runtime_error(std::string("No font ") + font);
    }
    return found->Face(false, false);
}

// Other players' names and messages may be written in any of these, and each letter is drawn by a face that has
// it, in plain and in bold, never as the missing-glyph box.
TEST(ScriptFonts, DrawEveryScriptOfANameOrMessageWithAFaceThatHasIt) {
    const char* const samples[] = {
        "สมชาย",   "सुनीता", "সুমিত্রা",     "કિરણ",         "ਹਰਪ੍ਰੀਤ",           "ಲಕ್ಷ್ಮಿ",    "ലക്ഷ്മി",
        "கார்த்திக்", "శ్రీనివాస్", "ආයුබෝවන් නිමල්", "សួស្តី សុខា",      "မင်္ဂလာပါ မောင်မောင်", "ሰላም አበበ", "ნინო",
        "Արամ",    "سلام",  "שלום",       "漢字かな한글", "สวัสดีครับ नमस्ते",     "नमस्ते।",   "হ্যাঁ।",
    };
    for (const char* sample : samples) {
        for (const bool bold : {false, true}) {
            SCOPED_TRACE(testing::Message() << sample << (bold ? " bold" : ""));
            const std::vector<MeshGlyph> glyphs = GlyphsOf(sample, bold);
            ASSERT_FALSE(glyphs.empty());
            for (const MeshGlyph& glyph : glyphs) {
                EXPECT_NE(glyph.index, 0u);
            }
            EXPECT_TRUE(std::ranges::any_of(glyphs, [](const MeshGlyph& glyph) {
                return glyph.face->Rasterize({glyph.index, glyph.size}).bitmap.width > 0;
            }));
        }
    }
}

// A player may write in any script that is in use today, as Unicode counts them, and each has a face.
TEST(ScriptFonts, DrawALetterOfEveryScriptInUseToday) {
    int scripts = 0;
    for (int code = 0; code < USCRIPT_CODE_LIMIT; ++code) {
        const auto script = static_cast<UScriptCode>(code);
        const UScriptUsage usage = uscript_getUsage(script);
        char16_t sample[8];
        UErrorCode status = U_ZERO_ERROR;
        const int length = uscript_getSampleString(script, sample, std::size(sample), &status);
        if ((usage != USCRIPT_USAGE_RECOMMENDED && usage != USCRIPT_USAGE_LIMITED_USE) || U_FAILURE(status) ||
            length == 0) {
            continue;
        }
        char32_t letter = 0;
        int at = 0;
        U16_NEXT(sample, at, length, letter);
        std::string text;
        AppendCodePoint(text, letter);
        ++scripts;
        for (const bool bold : {false, true}) {
            SCOPED_TRACE(testing::Message() << uscript_getName(script) << (bold ? " bold" : ""));
            const std::vector<MeshGlyph> glyphs = GlyphsOf(text, bold);
            ASSERT_EQ(glyphs.size(), 1u);
            EXPECT_NE(glyphs[0].index, 0u);
        }
    }
    EXPECT_GT(scripts, 60);
}

// Conjuncts, vowel signs drawn before the consonant that they follow, and marks stacked above or below it: each
// script shaped by its own rules.
TEST(ScriptFonts, ShapeEachScriptByItsOwnRules) {
    // Three characters, one conjunct.
    EXPECT_LT(GlyphsOf("क्ष").size(), 3u);

    const struct {
        const char* text;
        const char* font;
        std::u32string consonant;
    } reordered[] = {
        {"कि", "Noto Sans Devanagari", U"क"}, {"কে", "Noto Sans Bengali", U"ক"}, {"கொ", "Noto Sans Tamil", U"க"},
        {"කෙ", "Noto Sans Sinhala", U"ක"},    {"မေ", "Noto Sans Myanmar", U"မ"},
    };
    for (const auto& c : reordered) {
        SCOPED_TRACE(c.text);
        const uint32_t consonant = FaceOfScript(c.font).Shape(c.consonant)[0].index;
        std::vector<MeshGlyph> glyphs = GlyphsOf(c.text);
        ASSERT_GE(glyphs.size(), 2u);
        std::ranges::sort(glyphs, {}, [](const MeshGlyph& glyph) { return glyph.pen.x; });
        EXPECT_NE(glyphs.front().index, consonant);
        EXPECT_TRUE(std::ranges::any_of(glyphs, [&](const MeshGlyph& glyph) { return glyph.index == consonant; }));
    }

    // Ko kai, then sara ii above it and mai ek above that.
    const std::vector<MeshGlyph> thai = GlyphsOf("กี่");
    ASSERT_EQ(thai.size(), 3u);
    const Ink letter = InkOf(thai[0]), vowel = InkOf(thai[1]), tone = InkOf(thai[2]);
    EXPECT_TRUE(vowel.OverlapsAcross(letter));
    EXPECT_TRUE(tone.OverlapsAcross(letter));
    EXPECT_GE(vowel.bottom, letter.top - 0.05f * kSize);
    EXPECT_GE(tone.bottom, vowel.top - 0.05f * kSize);

    // Ka, and ka again written under it after the coeng.
    const std::vector<MeshGlyph> khmer = GlyphsOf("ក្ក");
    ASSERT_EQ(khmer.size(), 2u);
    const Ink base = InkOf(khmer[0]), below = InkOf(khmer[1]);
    EXPECT_TRUE(below.OverlapsAcross(base));
    EXPECT_LT(below.bottom, khmer[1].pen.y - 0.1f * kSize);
    EXPECT_LE(below.top, base.bottom + 0.1f * kSize);
}

// A fallback is opened when a text needs a character that it is tried for, and no other: Latin opens none, a word in
// one script only the font of that script.
TEST(ScriptFonts, OpenOnlyTheFallbackThatATextNeeds) {
    const auto open = [] {
        std::vector<std::string> names;
        for (const engine::Font* font : Fonts::Fallbacks()) {
            if (font->IsOpen()) {
                names.push_back(font->Name());
            }
        }
        return names;
    };
    using Names = std::vector<std::string>;
    GlyphsOf("Tidecallers won 3-1, at 21:04!");
    EXPECT_EQ(open(), Names{});
    // The danda, which several scripts share, is taken from the font of the letters before it.
    GlyphsOf("হ্যাঁ।");
    EXPECT_EQ(open(), Names{"Noto Sans Bengali"});
    GlyphsOf("नमस्ते");
    EXPECT_EQ(open(), (Names{"Noto Sans Bengali", "Noto Sans Devanagari"}));
    GlyphsOf("漢字 🌊 สมชาย");
    EXPECT_EQ(open(), (Names{"Noto Sans CJK", "Noto Color Emoji", "Noto Sans Bengali", "Noto Sans Devanagari",
                             "Noto Sans Thai"}));
    GlyphsOf("ნინო");
    EXPECT_EQ(open(), (Names{"DejaVu Sans", "Noto Sans CJK", "Noto Color Emoji", "Noto Sans Bengali",
                             "Noto Sans Devanagari", "Noto Sans Thai"}));
}

}  // namespace
}  // namespace tsr
