/*
 * Checks how texts are looked up, filled in and switched between languages, and then whether the
 * shipped translations agree with the English texts. The tests of the first kind start a
 * LocalizationManager over a few in-memory texts and run the engine until a language has loaded.
 * Those of the second kind walk through every language in the shipped settings; they reduce a text
 * and its translation to the parts that must survive translation and compare the two, and that
 * reduction has a test of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include "content/localization/localization_data.h"
#include "content/localization/localization_manager.h"
#include "content/localization/localize_text.h"
#include "core/ids/hstring.h"
#include "engine/base/checked.h"
#include "engine/content/content.h"
#include "engine/device/device.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/templates.h"
#include "engine/typography/fonts.h"
#include "engine/ui/graphics/label.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_content.h"
#include "support/engine/test_engine.h"

namespace tsr {

namespace {

// Gives each test an engine, a handful of texts and a manager. A test that needs the manager calls
// Start first, and `changes` counts the locale changes from then on.
class Localization : public testing::Test {
protected:
    LocalizationManager& Start(SystemLanguage language) {
        // The device language is set before the manager exists, because the manager takes its
        // first language from it. The handler below is added before Initialize, so that a change
        // announced during start-up would be counted.
        Device::Get().language = language;
        auto& manager = SceneObject::Create("languages").AddComponent<LocalizationManager>();
        LocalizationManager::OnLocaleChanged += [this] { ++changes; };
        Routines::Run(manager.Initialize());
        EXPECT_TRUE(engine.RunUntil([&] { return manager.IsInitialized(); }, 1));
        return manager;
    }

    TestEngine engine;
    // French leaves out OnlyEnglish on purpose, to exercise the fallback. The "@" marks the
    // template's text as a token.
    TestContent content{{
        {"texts/en/sample.json",
         R"({"Hello": "Hello", "OnlyEnglish": "${A} of ${B} in %DEFAULT_FONT%", "Left": "hero left",
             "LeftPlural": "heroes left"})"},
        {"texts/fr/sample.json", R"({"Hello": "Bonjour", "Left": "héros restant", "LeftPlural": "héros restants"})"},
        {"ui/sample/greeting.yaml", "children:\n  - {name: greeting, text: \"@Hello\"}\n"},
    }};
    int changes = 0;
};

TEST_F(Localization, AMissingTokenFallsBackToEnglishAndThenToItself) {
    LocalizationManager& manager = Start(SystemLanguage::French);
    EXPECT_EQ(manager.GetLanguageCode(), "fr");
    EXPECT_EQ(manager.Localize("Hello"), "Bonjour");
    // The pairs are applied in turn over the whole text, so the ${B} that replaces ${A} is itself
    // replaced by 2. The font name is filled in without being passed.
    EXPECT_EQ(manager.LocalizeAndReplace("OnlyEnglish", "${A}", "${B}", "${B}", "2"), "2 of 2 in Lato");
    // Validity looks at the current language alone, without the fallback that Localize uses.
    EXPECT_FALSE(manager.IsValidToken("OnlyEnglish"));
    EXPECT_EQ(manager.Localize("Nowhere"), "Nowhere");
    manager.ToggleDontUseFallbackLanguage();
    EXPECT_EQ(manager.Localize("OnlyEnglish"), "OnlyEnglish");
}

TEST_F(Localization, AQuantityTakesTheSingularForOneAndInFrenchForNoneToo) {
    const struct {
        SystemLanguage language;
        const char* zero;
        const char* one;
        const char* two;
    } cases[] = {
        {SystemLanguage::English, "heroes left", "hero left", "heroes left"},
        {SystemLanguage::French, "héros restant", "héros restant", "héros restants"},
    };
    LocalizationManager& manager = Start(SystemLanguage::English);
    for (const auto& c : cases) {
        manager.SetLanguage(c.language);
        ASSERT_TRUE(engine.RunUntil([&] { return manager.CurrentLocale()->languageId == c.language; }, 1));
        EXPECT_EQ(manager.LocalizeByQuantity(0, "Left", "LeftPlural"), c.zero);
        EXPECT_EQ(manager.LocalizeByQuantity(1, "Left", "LeftPlural"), c.one);
        EXPECT_EQ(manager.LocalizeByQuantity(2, "Left", "LeftPlural"), c.two);
        EXPECT_EQ(manager.LocalizeByQuantity(100, "Left", "LeftPlural"), c.two);
    }
}

TEST_F(Localization, FrenchElidesDeAndQueBeforeAValueThatStartsWithAVowel) {
    // The value's first letter decides, past any tag or direction sign before it, so a bold
    // Aurelle still gives "qu'". Accented vowels count, while H and digits do not. The word before
    // must be "de" or "que" as a whole, so "monde" is left alone, and a capital "De" gives "D'".
    const struct {
        const char* text;
        const char* value;
        const char* french;
    } cases[] = {
        {"Effectif de ${Name}", "Orla Venn", "Effectif d'Orla Venn"},
        {"Effectif de ${Name}", "Éloi", "Effectif d'Éloi"},
        {"De ${Name} : merci", "Ilyra", "D'Ilyra : merci"},
        {"aussi fort que ${Name}", "<b>Aurelle</b>", "aussi fort qu'<b>Aurelle</b>"},
        {"Effectif de ${Name}", "Brannoch", "Effectif de Brannoch"},
        {"Lot de ${Name}", "8", "Lot de 8"},
        {"Effectif de ${Name}", "Hugo", "Effectif de Hugo"},
        {"le monde ${Name}", "Orla", "le monde Orla"},
        {"de ${Name} et de ${Name}", "Oswin", "d'Oswin et d'Oswin"},
        // A name kept in its own direction.
        {"Effectif de ${Name}", "\u2068Orla\u2069", "Effectif d'\u2068Orla\u2069"},
    };
    LocalizationManager& manager = Start(SystemLanguage::French);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(manager.Replace(c.text, "${Name}", c.value), c.french);
    }
    manager.SetLanguage(SystemLanguage::English);
    ASSERT_TRUE(engine.RunUntil([&] { return manager.GetLanguageCode() == "en"; }, 1));
    // The rule belongs to the current language, not to the text: the same French words stay
    // unelided in English.
    EXPECT_EQ(manager.Replace("Effectif de ${Name}", "${Name}", "Orla Venn"), "Effectif de Orla Venn");
}

TEST_F(Localization, AnUnsupportedLanguageStartsQuietlyInEnglish) {
    EXPECT_EQ(Start(SystemLanguage::Thai).GetCurrentLanguage(), "English");
    // Falling back at start-up is no change of language, so listeners hear nothing.
    EXPECT_EQ(changes, 0);
}

TEST_F(Localization, TemplateTextsFollowTheLanguageLive) {
    LocalizationManager& manager = Start(SystemLanguage::English);
    const Label& label = Deref(Templates::Instantiate("sample/greeting").GetComponentInChildren<Label>());
    EXPECT_EQ(label.Text(), "Hello");

    // The French load is overtaken by the choice after it.
    manager.SetLanguage(SystemLanguage::French);
    manager.SetLanguage(SystemLanguage::English);
    // Waits the full 0.2 for a change that must not come: a late French load would show here as
    // "Bonjour".
    EXPECT_FALSE(engine.RunUntil([&] { return label.Text() != "Hello"; }, 0.2f));

    // The change of platform is refused with an error, but the language still changes.
    ExpectError error("Changing platforms not allowed.");
    manager.ChangeLanguage("French", LocalizationPlatform::PC);
    EXPECT_TRUE(engine.RunUntil([&] { return label.Text() == "Bonjour"; }, 1));
    // The test content has no Korean texts, so the label returns to English at once, before
    // another frame runs.
    manager.SetLanguage(SystemLanguage::Korean);
    EXPECT_EQ(label.Text(), "Hello");
}

TEST_F(Localization, StartUpTextsCarryTheirOwnWordsAndAppendToTheUncutText) {
    SceneObject& object = SceneObject::Create("status");
    object.GetTransform().SetSize({600, 400});
    const Label& label = object.AddComponent<Label>();
    auto& text = object.AddComponent<LocalizeTextBeforeInit>();
    // Only English words are given while the device is French, so they serve as the fallback.
    // SetText shows them in place of "Hello", without any manager having been started.
    text.UnlocalizedText = {{SystemLanguage::English, "Loading"}};
    Device::Get().language = SystemLanguage::French;
    text.SetText("Hello", false);
    EXPECT_EQ(label.Text(), "Loading");

    text.ForceSetText("one\ntroisième\nlast");
    text.TruncateToMaxLines(2);
    // The dots replace the end of the last line kept, and the two-byte "è" before them stays
    // whole.
    EXPECT_EQ(label.Text(), "one\ntroisiè...");
    // Appending starts from the full text, so the dropped third line comes back and no dots remain
    // in the middle.
    text.AppendText("!", true);
    EXPECT_EQ(label.Text(), "one\ntroisième\nlast!");
}

// The second unit is the next one down, so that "2d 30s" never leaves out the hours between.
TEST(LocalizedDurations, ShowTheLargestUnitAndTheNextOneDown) {
    // 86465 is a day, no hours, a minute and 5 seconds: as the hours are zero, "1d" stands alone
    // and the minute does not take their place. 7199 gives "1h 59m", because the rest is dropped
    // and not rounded.
    const std::pair<int, const char*> cases[] = {{0, "0s"},        {59, "59s"},   {3600, "1h"},   {3661, "1h 1m"},
                                                 {90061, "1d 1h"}, {86465, "1d"}, {172830, "2d"}, {7199, "1h 59m"},
                                                 {3601, "1h"},     {61, "1m 1s"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(LocalizationManager::TimeToString(seconds, "d", "h", "m", "s"), text);
    }
}

TEST(ShippedTexts, EveryTranslatedTokenIsInEnglishToo) {
    // Catches a token that only a translation has, such as a misspelt one.
    for (const auto& locale : Content::Get<LocalizationHolder>("settings/languages").localeDatas) {
        for (const HString token : Content::Get<LocalizationData>(locale.data.Key()).entries.Keys()) {
            EXPECT_TRUE(LocalizationManager::DefaultLocale().IsValidToken(token)) << token.ToString();
        }
    }
}

// What a translation must keep of a text: the values that code puts into it ("${Damage}", "{$Level}", "%ShardCount",
// "%DEFAULT_FONT%"), each once; every tag of its markup; and every number that it writes out, with "," read as "."
// unless it groups a whole number in threes.
std::multiset<std::string> WhatATranslationKeeps(const std::string& text) {
    // A whole number grouped in threes ("2,500", or "2 500" with a narrow or plain no-break space) is one number;
    // any other comma or point stands for a decimal sign.
    static const std::string grouped = "\\d{1,3}(?:(?:,|\xE2\x80\xAF|\xC2\xA0)\\d{3})+(?!\\d)";
    // The order of the alternatives matters: the grouped form stands before the plain number, or
    // "2,500" would be read as the decimal 2.500. A percent sign needs a letter after it to start
    // a value, so "50%" gives just 50. Digits inside a value or a tag are taken with it and not
    // counted apart.
    static const std::regex pattern(R"(\$\{[^}]*\}|\{\$[^}]*\}|%[A-Za-z_]+%?|<[^>]*>|)" + grouped +
                                    R"(|\d+(?:[.,]\d+)?)");
    static const std::regex groupedNumber(grouped);
    // The no-break spaces are several bytes in UTF-8 and the pattern works on bytes, so they are
    // written as alternatives and not as a character class.
    static const std::regex groupSign(",|\xE2\x80\xAF|\xC2\xA0");
    std::set<std::string> values;
    std::multiset<std::string> kept;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern); match != std::sregex_iterator();
         ++match) {
        std::string piece = match->str();
        if (piece.front() == '$' || piece.front() == '{' || piece.front() == '%') {
            // An inserted value counts once however often it stands in the text, so a translation
            // may repeat it; tags and numbers count each time.
            if (values.insert(piece).second) {
                kept.insert(piece);
            }
        } else if (std::regex_match(piece, groupedNumber)) {
            kept.insert(std::regex_replace(piece, groupSign, ""));
        } else {
            std::ranges::replace(piece, ',', '.');
            kept.insert(piece);
        }
    }
    // The set keeps no word order, so a translation may arrange its values differently.
    return kept;
}

TEST(ShippedTexts, TheComparisonSeesInsertedValuesMarkupAndNumbers) {
    const std::pair<const char*, std::multiset<std::string>> cases[] = {
        {"Deals ${Damage} damage, twice: ${Damage}.", {"${Damage}"}},
        {"Lv {$DisplayLevel}", {"{$DisplayLevel}"}},
        {"%ShardCount/%ShardsNeeded in %DEFAULT_FONT%", {"%ShardCount", "%ShardsNeeded", "%DEFAULT_FONT%"}},
        {"<b>Goal:</b> 50% more<br>", {"<b>", "</b>", "50", "<br>"}},
        {"${COLOR0}: 2 of 2 turns, 1,5 fois", {"${COLOR0}", "2", "2", "1.5"}},
        {"Chest of 2,500 Hero Points", {"2500"}},
        {"Malle de 2\u202F500 points, 12\u00A0000 et 0,5", {"2500", "12000", "0.5"}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(WhatATranslationKeeps(text), expected) << text;
    }
}

TEST(ShippedTexts, EveryEnglishTokenIsTranslatedWithTheSameInsertedValuesMarkupAndNumbers) {
    const LocalizationData& english = LocalizationManager::DefaultLocale();
    // Without this, an empty table would pass with nothing compared.
    ASSERT_GT(english.entries.Count(), 0);
    for (const auto& locale : Content::Get<LocalizationHolder>("settings/languages").localeDatas) {
        const LocalizationData& language = Content::Get<LocalizationData>(locale.data.Key());
        if (language.languageId == english.languageId) {
            continue;
        }
        for (const auto& [token, text] : english.entries) {
            std::string translation;
            if (!language.TryGetEntry(LocalizationPlatform::PC, token, translation)) {
                // Not fatal, so one run reports every missing token.
                ADD_FAILURE() << language.languageName << " has no text for " << token.ToString();
            } else {
                EXPECT_EQ(WhatATranslationKeeps(translation), WhatATranslationKeeps(text))
                    << language.languageName << ": " << token.ToString() << "\n  " << text << "\n  " << translation;
            }
        }
    }
}

// A text that shows for any hero shows for heroes and heroines alike, so it never calls the hero he or she: "grows
// with his level" showed under every heroine's strengths. One hero's own ability, a mission's foes and a story line
// may.
TEST(ShippedTexts, NoEnglishTextForAnyHeroCallsTheHeroHeOrShe) {
    // The word boundaries matter: without them "the" and "this" would match.
    static const std::regex pronoun(R"(\b(he|his|him|himself|she|her|hers|herself)\b)", std::regex::icase);
    const LocalizationData& english = LocalizationManager::DefaultLocale();
    ASSERT_GT(english.entries.Count(), 0);
    for (const auto& [token, text] : english.entries) {
        const std::string name = token.ToString();
        // The exemption goes by the token's prefix, with its case, so a new text about one
        // character needs one of these prefixes before it may use a pronoun.
        const bool ofOneCharacter =
            name.starts_with("Ability_") || name.starts_with("Mission_") || name.starts_with("STORY_");
        if (!ofOneCharacter) {
            EXPECT_FALSE(std::regex_search(text, pronoun)) << name << ": " << text;
        }
    }
}

}  // namespace

}  // namespace tsr
