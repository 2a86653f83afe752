#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/untranslated_texts.h"

namespace tsr {
namespace {

// The French game says Claim with one verb on every button, title and notice.
TEST(FrenchWording, ClaimIsOneVerb) {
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
}

// One thing is one word wherever the French game names it, outside the placeholders that code fills: a comic is a
// "bande dessinée", never the English word nor the abbreviation; a pack a "paquet"; a shard an "éclat"; the Standard
// token the "jeton standard" that the item is called.
TEST(FrenchWording, OneThingIsOneWord) {
    const std::regex placeholder(R"(\$\{[^}]*\}|%[A-Za-z]+)");
    const struct {
        const char* word;
        std::regex other;
        std::string chosen;
    } cases[] = {
        {"comic", std::regex(R"(\b(comics?|BD)\b)", std::regex::icase), "bande dessinée"},
        {"pack", std::regex(R"(\bpacks?\b)", std::regex::icase), "paquet"},
        {"shard", std::regex(R"(\bfragments?\b)", std::regex::icase), "éclat"},
        {"token", std::regex("jetons? de paquet standard", std::regex::icase), "jeton standard"},
        {"health pack", std::regex(R"(trousses? de soin\b)", std::regex::icase), "trousse de soins"},
        {"alliance war", std::regex("guerres? des alliances", std::regex::icase), "uerre d'alliances"},
        {"team-up request", std::regex("demande des renforts", std::regex::icase), "Demande de renforts"},
        {"the Tidefair", std::regex(R"(\b[Ff]oire\b|combats de la fête\b|la fête ferme)"), "Fête des marées"},
    };
    const auto french = LanguageTable("fr");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        int named = 0;
        for (const auto& [token, text] : french) {
            const std::string read = std::regex_replace(text, placeholder, "");
            EXPECT_FALSE(std::regex_search(read, c.other)) << token << ": " << text;
            named += read.find(c.chosen) != std::string::npos;
        }
        EXPECT_GT(named, 0) << "no text says " << c.chosen;
    }
}

// The leaderboards and the menus spell an event one way.
TEST(FrenchWording, AnEventIsSpelledOneWay) {
    for (const auto& [token, text] : LanguageTable("fr")) {
        EXPECT_EQ(text.find("vènement"), std::string::npos) << token << ": " << text;
    }
}

// A comic's cover, the copy of it that joins a roster or trains a hero, is a "couverture" wherever the French game
// names one, and never a "bande dessinée", which is the comic itself: one word for each thing, outside placeholders.
TEST(FrenchWording, ACoverIsACouvertureAndNeverTheComic) {
    const auto english = LanguageTable("en");
    const auto french = LanguageTable("fr");
    const std::regex placeholder(R"(\$\{[^}]*\}|%[A-Za-z]+|\{[A-Za-z]+\})");
    const std::regex cover(R"(\bcovers?\b)", std::regex::icase);
    const std::regex comic("bandes? dessinées?", std::regex::icase);
    int covers = 0;
    for (const auto& [token, text] : english) {
        const auto found = french.find(token);
        if (found == french.end() || !std::regex_search(std::regex_replace(text, placeholder, ""), cover)) {
            continue;
        }
        const std::string read = std::regex_replace(found->second, placeholder, "");
        EXPECT_FALSE(std::regex_search(read, comic)) << token << ": " << found->second;
        covers += read.find("couverture") != std::string::npos || read.find("Couverture") != std::string::npos;
    }
    EXPECT_GT(covers, 20);
}

}  // namespace
}  // namespace tsr
