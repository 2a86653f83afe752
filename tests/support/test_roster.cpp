/*
 * Makes a roster of invented heroes whose every trait is worked out from the hero's number, so a
 * test can compute what to expect. The constructor writes one content file for each hero, and
 * `GiveAll` gives a player a comic of each by the same identifiers, so the game must have been
 * made with those files.
 */
#include "support/test_roster.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <utility>
#include <vector>

#include "comics/comic_progress_data.h"
#include "heroes/progress/character_progress_data.h"
#include "save/player_data.h"

namespace tsr {

namespace {

// In the order of the numbers that `Color` returns, 0 to 5.
constexpr std::array<const char*, 6> kColorNames = {"White", "Red", "Blue", "Green", "Purple", "Black"};

std::vector<std::pair<std::string, std::string>> HeroFiles() {
    std::vector<std::pair<std::string, std::string>> files;
    for (int hero = 0; hero < TestRoster::kHeroes; ++hero) {
        std::vector<std::string> abilities;
        for (int ability = 0; ability < 3; ++ability) {
            // Only the first ability can mention the tide, so a search for it finds a hero once.
            const bool tide = ability == 0 && TestRoster::SpeaksOfTheTide(hero);
            abilities.push_back(fmt::format(
                R"({{"Name": "Power{0}", "Color": "{1}", "Desc": "{2}", "ChargeCost": 6, "MaxUpgradeLevel": 20,
                    "coreData": "test_roster/idle"}})",
                ability, kColorNames[TestRoster::Color(hero, ability)],
                tide ? "Calls the high tide over the board" : "Strikes one foe"));
        }
        files.emplace_back(fmt::format("test_roster/heroes/{}.json", TestRoster::Identifier(hero)),
                           fmt::format(R"({{"Abilities": [{}], "Name": "{}", "Subtitle": "{}", "rarity": {},
                "levelConfigIdentifier": "long", "VisibleCharacterCategories": [{}]}})",
                                       fmt::join(abilities, ", "), TestRoster::Name(hero), TestRoster::Subtitle(hero),
                                       TestRoster::Rarity(hero),
                                       TestRoster::IsTidewatch(hero) ? R"("Tidewatch")" : R"("Emberguild")"));
    }
    return files;
}

}  // namespace

TestRoster::TestRoster() : heroes(HeroFiles()) {}

std::string TestRoster::Identifier(int hero) {
    // Hero 7 is "hero_007"; the zeros keep text order and number order alike up to 999.
    return fmt::format("hero_{:03}", hero);
}

std::string TestRoster::Name(int hero) {
    // Hero 37 takes adjective 7 and noun 3, so no two numbers share a pair.
    return fmt::format("{} {}", kAdjectives[hero % 10], kNouns[hero / 10]);
}

std::string TestRoster::Subtitle(int hero) {
    return fmt::format("of {}", kHouses[hero % 4]);
}

int TestRoster::Color(int hero, int ability) {
    constexpr int kDivisors[] = {1, 6, 36};
    // The digits of the number in base 6, lowest first: hero 37 gives 1, 0 and 1, which is Red,
    // White and Red. `ability` must be 0 to 2.
    return hero / kDivisors[ability] % 6;
}

void TestRoster::GiveAll(PlayerData& player) {
    for (int hero = 0; hero < kHeroes; ++hero) {
        const auto comic = std::make_shared<ComicProgressDataCharacter>();
        // The comic carries the same id that it is filed under below.
        comic->SetInstanceID(InstanceId(hero));
        comic->SetCharacterProgressData(
            PlayerData::CreateCharacterProgressData(Identifier(hero), Level(hero), false, true));
        player.AddComicProgressData(InstanceId(hero), comic);
    }
}

}  // namespace tsr
