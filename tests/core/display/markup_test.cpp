/*
 * Checks the conversion of HTML to the engine's rich text and the helpers that build, strip and
 * fade marked-up text. Most expectations compare the converted string itself, but one test parses
 * it again and looks at the style of each character, since what counts there is how the text is
 * shown. The label test needs a screen, and the effect test reads its settings from JSON.
 */
#include <gtest/gtest.h>

#include "core/display/text_utils.h"
#include "core/display/tsr_text_effect.h"
#include "core/display/ui_utils.h"
#include "core/text/culture_extension.h"
#include "core/text/string_extension.h"
#include "engine/typography/rich_text.h"
#include "engine/ui/graphics/label.h"
#include "support/engine/test_screen.h"

namespace tsr {
namespace {

std::string Convert(std::string_view html) {
    return UIUtils::HtmlToRichTextParser::Default().ParseHTML(html);
}

TEST(HtmlToRichText, ConvertsTheKnownElementsAndKeepsTheTextOfTheRest) {
    TestEngine engine;
    // Elements and attributes that can't be used disappear and their text stays: size=big and an
    // unknown effect both leave a plain x. A bare colour gains its #, align is trimmed, and a
    // sprite is named by what lies between the last slash and the first dot after it, so
    // a.b/Gem.big.png gives Gem.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"<P align=' center '>Hi</P><p>there</p>", R"(<align="center">Hi</align>there)"},
        {"<font color=ff0000 size=10>x</font>", R"(<size="17.7"><color=#ff0000>x</color></size>)"},
        {"<font size=big effect=Unknown>x</font>", "x"},
        {"<font effect=Gold>x</font>", R"(<font="%DEFAULT_FONT%" material="%DEFAULT_FONT% - Gold">x</font>)"},
        {"<img src='a.b/Gem.big.png'><img><br>", R"(<sprite name="Gem"><br>)"},
        {"<a href=go>x</a><a>y</a>", R"(<link="go">x</link>y)"},
        {"<div><b>x</b><!-- no --></div>", "<b>x</b>"},
        {"a&nbsp;b &amp; Ⓒ", "a b &amp; ©"},
        {"<help@keep.example>!", "<help@keep.example>!"},
    };
    for (const auto& [html, richText] : cases) {
        EXPECT_EQ(Convert(html), richText);
    }
    // This second converter writes its values without quotes, and it throws on a bad size where
    // the other drops it.
    EXPECT_EQ(UIUtils::ParseHTML("<p><font size=10 color=#f00><u>a</u>&nbsp;</font><img src=x/Gem.png></p>"),
              R"(<size=17.7><color=#f00><u>a</u> </color></size><sprite name="Gem">)");
    EXPECT_THROW(UIUtils::ParseHTML("<font size=big>x</font>"), Misuse);
}

TEST(HtmlToRichText, HostileHtmlShowsAsHarmlessText) {
    TestEngine engine;
    // Each input tries to get a size tag into the output, through an attribute, an entity, a
    // script or a leftover. In the last one, taking out <x> would join the rest into a new tag.
    // The size 1e39 is beyond the range of a float.
    for (const char* html : {
             R"(<a href='x"><size=900>'>text</a>)",
             R"(<a href="x&quot;&gt;&lt;size=900&gt;">text</a>)",
             R"(<font color='f00><size=900'>text</font>)",
             R"(<p align='left"><size=900'>text</p>)",
             R"(<img src='x"><size=900>'>text)",
             R"(<size=900>text)",
             R"(<font size=1e39>text</font>)",
             R"(&lt;size=900&gt;text)",
             R"(<script><size=900>text</script>)",
             R"(<textarea><size=900>text</textarea>)",
             R"(<<x>size=900>text)",
         }) {
        const StyledText shown = RichText::Parse(Convert(html), {});
        std::u32string characters;
        for (const StyledText::Character& character : shown.characters) {
            characters += character.code;
            // Checked for each character, as a tag could affect only part of the text.
            EXPECT_EQ(shown.looks[character.look].size, TextStyle().size) << html;
        }
        // Only the end is compared, because remains of the tag may be shown as ordinary characters
        // before it.
        EXPECT_TRUE(characters.ends_with(U"text")) << html;
    }
}

TEST(TextUtils, BuildsAndRemovesTags) {
    // An opening bracket that is never closed stays. After a stray closing one the rest is left as
    // it is, <c> included.
    for (const auto& [text, plain] : {std::pair("<b>x</b>y", "xy"), {"<b>a<b", "a<b"}, {"<i>a>b<c>", "a>b<c>"}}) {
        EXPECT_EQ(TextUtils::RemoveTags(text), plain);
    }
    // The alpha of 0.5 is left out of the tag.
    EXPECT_EQ(TextUtils::ColorString(Color::FromRgb(0x0a80ff, 0.5f), "x"), "<color=#0A80FF>x</color>");
    EXPECT_EQ(UIUtils::FirstCharToUpper("élan vital"), "Élan vital");
    // The underscore and the capital after it give one space together, but each capital in a run
    // gets its own.
    EXPECT_EQ(StringExtension::DivideAtCaps("Hero_PointsXP"), "Hero Points X P");
    EXPECT_EQ(CultureExtension::ToISO639("german"), "de");
    EXPECT_EQ(CultureExtension::GetCultureName("Portuguese (Brazil)"), "pt-BR");
    EXPECT_EQ(CultureExtension::ToISO639("Elvish"), "Elvish");
}

TEST(TextUtils, CleansAndFadesALabel) {
    TestScreen screen;
    auto& label = screen.Add<Label>("label", {900, 100});
    const char* text = R"(<size="17.7"><color=#f00>ab</color></size>cd)";
    UIUtils::FormatText(label, text);
    EXPECT_EQ(label.Text(), text);
    label.SetShrinkToFit(true);
    UIUtils::FormatText(label, text, true);
    EXPECT_EQ(label.Text(), "abcd");

    TextUtils::AnimateThroughTextByPercentageFunction(&label, 0.25f, 0, 1, 0.5f);
    // Alpha is held in bytes, so the maximum of 0.5 becomes 128 of 255. The fade falls along the
    // text, to half of that at the second letter and nothing at the last.
    EXPECT_FLOAT_EQ(label.CharacterAlpha(0), 128 / 255.0f);
    EXPECT_FLOAT_EQ(label.CharacterAlpha(1), 64 / 255.0f);
    EXPECT_EQ(label.CharacterAlpha(3), 0);
}

TEST(TsrTextEffect, TakesOnlyListsOfTheRightLength) {
    TsrTextEffect effect;
    effect.OverrideFromJson(R"({"Color": [0, 0, 0, 1], "ShadowOffset": [1, 2]})");
    // A Color of three entries leaves white, not the black set before, while ShadowOffset isn't
    // named and keeps its value. An empty ColorBottom keeps the gradient off although ColorTop is
    // complete.
    effect.OverrideFromJson(R"({"Color": [1, 0, 0], "ColorTop": [1, 0, 0, 1], "ColorBottom": []})");
    EXPECT_EQ(effect.color, Color::White());
    EXPECT_FALSE(effect.useGradient);
    EXPECT_EQ(effect.shadowOffset, Vec2(1, 2));
}

}  // namespace
}  // namespace tsr
