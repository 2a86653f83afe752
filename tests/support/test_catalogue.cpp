/*
 * Supplies a small made-up catalogue of characters, level curves and supports for tests that need
 * known numbers. The fixed JSON and the texts built by the helpers are handed to the TestContent
 * base as pairs of path and text, and the constructor does nothing more. The parts refer to one
 * another by name, such as a definition's level curve or an ability's core file, so renaming one
 * means changing its users too.
 */
#include "support/test_catalogue.h"
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <string>
#include <vector>

namespace tsr {

namespace {

// The definitions folder named here is the first part of the paths of the levels and characters
// that TestCatalogue lists, so the two must change together.
constexpr const char* kCatalogue = R"({
    "definitionsFolder": "test_roster",
    "defaultTimeVisibleAt": "1/1/2020 12:00:00 AM",
    "defaultRecoveryFromDownedPctPerMinute": 0.1,
    "maxComicRarity": 6,
    "MaxAbilitySlotsCharacter": 3, "MaxAbilitySlotsSupport": 3, "MaxEquippedSupports": 1,
    "SupportedCharacterMinimumRarity": 2, "EquipsPerSupportPerDay": 3,
    "SupportMaxLevelByRank": [10, 20], "SupportLevelUpCurrency": "SupportPoints",
    "RetroactiveChampionRewardBands": {"wide": {"BandStartIndices": [1, 10, 20], "RewardIndices": [1, 5, 10, 15, 20, 25]}},
    "AscendedBuffOffsets": {"2_1.50": [{"rarity": 4, "levelBuffAdd": 7, "levelBuffMult": 1.25}]},
    "starRatingStatScalars": {"4": {"MaxHP": [0.25, 0.5], "AbilityValue": [0.3]}},
    "templateData": {"abilLevelCosts": [{"costs": [{"orix": 5}]}, {"costs": [{"orix": 10}, {"heroPoints": 20}]}]}
})";

// Four levels with round numbers that are easy to check by hand: maximum health doubles from 100
// to 800. Several lists are shorter than maxLevel: strengthWhite has two values, sellResultOrix
// three and the other strengths one. Filling them up would take the short-list cases away from the
// tests.
constexpr const char* kShortCurve = R"({
    "maxLevel": 4,
    "effectiveLevel": {"BaseValues": [1, 5, 9, 13]},
    "xpNeededForLevel": {"BaseValues": [0, 100, 200, 400]},
    "maxHP": {"BaseValues": [100, 200, 400, 800]},
    "strengthWhite": {"BaseValues": [6, 12]}, "strengthRed": {"BaseValues": [5]}, "strengthBlue": {"BaseValues": [4]},
    "strengthGreen": {"BaseValues": [3]}, "strengthPurple": {"BaseValues": [2]}, "strengthBlack": {"BaseValues": [1]},
    "strengthWhiteMultiplier": 2,
    "minutesForFullHealthRecovery": {"BaseValues": [60]},
    "sellResultOrix": {"BaseValues": [10, 20, 30]}
})";

// Writes 250 values, one for each level of the long curve, starting at the first and rising by the
// step. Ramp(100, 10) runs from 100 to 2590, and a step of 0 repeats the first value. The count
// here must match the maxLevel in LongCurve.
std::string Ramp(int first, int step) {
    std::vector<int> values;
    for (int level = 0; level < 250; ++level) {
        values.push_back(first + step * level);
    }
    return fmt::format(R"({{"BaseValues": [{}]}})", fmt::join(values, ", "));
}

// The numbered fields let one ramp serve several stats: {3}, from 10 to 259, fills all the
// strengths and resourcefulness, and {1}, a constant 100, is both the experience needed and the
// sale result. Only the effective level depends on the argument: LongCurve(5) runs from 5 to 254.
std::string LongCurve(int firstLevel) {
    return fmt::format(R"({{"maxLevel": 250, "effectiveLevel": {0}, "xpNeededForLevel": {1}, "maxHP": {2},
        "strengthWhite": {3}, "strengthRed": {3}, "strengthBlue": {3}, "strengthGreen": {3}, "strengthPurple": {3},
        "strengthBlack": {3}, "resourcefulness": {3}, "precision": {4}, "healthFactor": {4}, "matchDamageFactor": {4},
        "abilityDamageFactor": {4}, "minutesForFullHealthRecovery": {5}, "sellResultOrix": {1}}})",
                       Ramp(firstLevel, 1), Ramp(100, 0), Ramp(100, 10), Ramp(10, 1), Ramp(1, 0), Ramp(60, 0));
}

// A definition with one ability, which does nothing, for each colour.
std::string Definition(const std::vector<std::string>& colors, const std::string& members) {
    // Red and Blue give abilities named RedPower and BluePower. All of them share the one idle
    // core file.
    std::vector<std::string> abilities;
    for (const std::string& color : colors) {
        abilities.push_back(fmt::format(
            R"({{"Name": "{0}Power", "Color": "{0}", "ChargeCost": 6, "MaxUpgradeLevel": 20, "coreData": "test_roster/idle"}})",
            color));
    }
    // A comma always follows the abilities, so the members must hold at least one entry, written
    // without outer braces.
    return fmt::format(R"({{"Abilities": [{}], {}}})", fmt::join(abilities, ", "), members);
}

// Both ranks share a recruitment group and differ only in StartingSupportRank. The category they
// require is the one that the squire and the knight carry.
std::string Lantern(int rank) {
    return Definition({"White"}, fmt::format(R"("CharacterRecruitmentGroup": "lantern", "StartingSupportRank": {},
        "RequiredSupportedCharacterCategory": "Warden", "levelConfigIdentifier": "long")",
                                             rank));
}

}  // namespace

// The characters differ on purpose-relevant points, so check which tests rely on a gap before
// filling it. The squire uses the four-level curve and states no rarity. The knight alone has
// champion settings and costumes, each of which replaces only some of its pictures. knight_4 names
// the knight as its ascension base and lists no abilities of its own. The sage names no level
// curve, but a levels file bears its id and starts at effective level 5. The comet is marked as
// limited and the imp as a minion.
TestCatalogue::TestCatalogue()
    : TestContent({
          {"characters/catalogue.json", kCatalogue},
          {"test_roster/idle.json", R"({"TeamUpEligible": true})"},
          {"test_roster/levels/short.json", kShortCurve},
          {"test_roster/levels/long.json", LongCurve(1)},
          {"test_roster/levels/sage.json", LongCurve(5)},
          {"test_roster/heroes/squire.json", Definition({"Red", "Blue"}, R"("levelConfigIdentifier": "short",
              "strongestColors": ["Blue", "Red"], "healthScale": 1.5, "CharacterCategories": ["Warden"])")},
          {"test_roster/heroes/knight.json", Definition({"Red", "Blue", "Green"}, R"("rarity": 3,
              "levelConfigIdentifier": "long", "BaseDisplayLevel": 10, "DisplayLevelCapGainPerAbilityUpgrade": 5,
              "CharacterCategories": ["Warden"], "CanAscend": true,
              "championConfig": {"UnlockCostHeroPoints": 250, "UnlockCostCommandPoints": 5,
                  "LevelRewards": ["first", "second", "third"], "RetroactiveLevelRewards": {"v1": [1, 3, 12]}},
              "art": {"GameBoardPortraitFilePath": "art/portraits/brannoch",
                  "GameBoardPortraitFlippedFilePath": "art/portraits/oswin",
                  "WeightedFullBodyPortraitFilePaths": [[2, "art/portraits/pim"], [0]],
                  "CostumeData": {"knight_gold": {"GameBoardPortraitFilePath": "art/portraits/haldric"},
                      "knight_left": {"GameBoardPortraitFlippedFilePath": "art/portraits/rowan",
                          "IconFilePath": "art/portraits/kessa"}}})")},
          {"test_roster/heroes/knight_4.json", R"({"ascensionBaseID": "knight", "levelConfigIdentifier": "long",
              "BaseDisplayLevel": 40, "DisplayLevelCapGainPerAbilityUpgrade": 5, "AscensionLevelCoverCost": 2})"},
          {"test_roster/heroes/sage.json", Definition({"Purple"}, R"("rarity": 4)")},
          {"test_roster/heroes/comet.json", Definition({"Black"}, R"("rarity": 6, "levelConfigIdentifier": "long",
              "LifeCycleTimeline": {"limited": true})")},
          {"test_roster/foes/imp.json", Definition({"Black"}, R"("levelConfigIdentifier": "long", "IsMinion": true)")},
          {"test_roster/hazards/spire.json", Definition({"Red", "Blue"}, R"("levelConfigIdentifier": "long")")},
          {"test_roster/supports/lantern_r1.json", Lantern(1)},
          {"test_roster/supports/lantern_r2.json", Lantern(2)},
      }) {}

}  // namespace tsr
