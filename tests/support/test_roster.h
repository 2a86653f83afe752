#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "support/engine/test_content.h"
#include "support/test_catalogue.h"

namespace tsr {

class PlayerData;

// Two hundred heroes for roster lists, laid over the small test catalogue. Hero i (0 to 199) is "hero_i", named
// "<adjective i % 10> <noun i / 10>" and subtitled "of <house i % 4>"; its rarity is 1 + i % 6, its three abilities
// have the colours i % 6, i / 6 % 6 and i / 36 % 6, every seventh one's first ability text speaks of the tide, and
// every third one is of the visible category "Tidewatch". Given to a player, hero i is comic `InstanceId(i)`, above 32
// bits, at the effective level `Level(i)`: the levels are 1 to 200, each once.
class TestRoster {
public:
    static constexpr int kHeroes = 200;
    static constexpr std::array<const char*, 10> kAdjectives = {"Ashen",  "Briny",  "Copper", "Dusky", "Ember",
                                                                "Frosty", "Gilded", "Hollow", "Ivory", "Jade"};
    static constexpr std::array<const char*, 20> kNouns = {
        "Warden", "Corsair", "Sage",   "Lancer", "Tinker", "Herald", "Ranger", "Oracle", "Duelist", "Smith",
        "Piper",  "Sentry",  "Weaver", "Mystic", "Rover",  "Bard",   "Keeper", "Hunter", "Seer",    "Marshal"};
    static constexpr std::array<const char*, 4> kHouses = {"Saltmere", "Greyveil", "Thornwick", "Ossary"};

    TestRoster();

    static std::string Identifier(int hero);
    static std::string Name(int hero);
    static std::string Subtitle(int hero);
    static int Rarity(int hero) { return 1 + hero % 6; }
    static int Color(int hero, int ability);
    static bool SpeaksOfTheTide(int hero) { return hero % 7 == 0; }
    static bool IsTidewatch(int hero) { return hero % 3 == 0; }
    static int Level(int hero) { return 1 + hero * 37 % kHeroes; }
    static int64_t InstanceId(int hero) { return 5'000'000'000 + hero; }

    // Gives the player every hero.
    static void GiveAll(PlayerData& player);

private:
    TestCatalogue catalogue;
    TestContent heroes;
};

}  // namespace tsr
