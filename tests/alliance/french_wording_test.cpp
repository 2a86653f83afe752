#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/untranslated_texts.h"

namespace tsr {
namespace {

// The French game says Claim with one verb on every button, title and notice, and calls Rowan, a grandmother, by the
// feminine of her title.
TEST(FrenchWording, ClaimIsOneVerbAndRowanIsAGuardianInTheFeminine) {
    const auto english = LanguageTable("en");
    const auto french = LanguageTable("fr");
    const std::regex claim(R"(\bclaim)", std::regex::icase);
    const std::regex otherVerb("réclam|Réclam");
    int claims = 0;
    for (const auto& [token, text] : english) {
        const auto found = french.find(token);
        if (found == french.end() || !std::regex_search(text, claim)) {
            continue;
        }
        ++claims;
        EXPECT_FALSE(std::regex_search(found->second, otherVerb)) << token << ": " << found->second;
    }
    EXPECT_GT(claims, 10);
    EXPECT_EQ(french.at("UI_MainMenu_FeaturedHeroRowanSubtitle").rfind("Gardienne ", 0), 0U);
}

// A comic is a "bande dessinée" wherever the French game names one: never the English word nor the abbreviation,
// outside the placeholders that code fills.
TEST(FrenchWording, AComicIsOneWord) {
    const std::regex placeholder(R"(\$\{[^}]*\}|%[A-Za-z]+)");
    const std::regex otherWord(R"(\b(comics?|BD)\b)", std::regex::icase);
    int named = 0;
    for (const auto& [token, text] : LanguageTable("fr")) {
        const std::string read = std::regex_replace(text, placeholder, "");
        EXPECT_FALSE(std::regex_search(read, otherWord)) << token << ": " << text;
        named += read.find("bande dessinée") != std::string::npos ||
                 read.find("bandes dessinées") != std::string::npos || read.find("Bande dessinée") != std::string::npos;
    }
    EXPECT_GT(named, 10);
}

// The leaderboards and the menus spell an event one way.
TEST(FrenchWording, AnEventIsSpelledOneWay) {
    for (const auto& [token, text] : LanguageTable("fr")) {
        EXPECT_EQ(text.find("vènement"), std::string::npos) << token << ": " << text;
    }
}

}  // namespace
}  // namespace tsr
