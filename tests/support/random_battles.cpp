/*
 * Makes set-ups for test battles out of a single number, so that a failing battle can be replayed
 * from it. Two of them draw from a generator seeded with that number, and the third picks shipped
 * characters by arithmetic alone.
 */
#include "support/random_battles.h"

#include <fmt/format.h>

#include <array>

#include "support/test_abilities.h"

namespace tsr {
namespace {

// Draws from the caller's generator, so the order of the draws decides the team: a new draw in
// between changes the teams of every seed.
std::vector<TestFighter> RandomTeam(Random& random, std::string_view side) {
    std::vector<TestFighter> team(random.Range(1, kMaxTeamSize + 1));
    for (int slot = 0; slot < Count(team); ++slot) {
        team[slot] = {fmt::format("{}{}", side, slot), random.Range(1, 600), random.Range(3, 15)};
        team[slot].colorDamage[At(ColorTypeC::kAPColors, random.Range(0, 6))] = random.Range(15, 40);
    }
    return team;
}

}  // namespace

TestBattleSetUp RandomTeamsSetUp(int seed) {
    Random random(seed);
    // Braces evaluate from left to right, so the heroes are drawn before the foes.
    return {.heroes = RandomTeam(random, "hero"),
            .foes = RandomTeam(random, "foe"),
            .seed = static_cast<uint64_t>(seed),
            .start = false};
}

TestBattleSetUp RandomTeamsWithAbilitiesSetUp(int seed) {
    TestBattleSetUp setUp = RandomTeamsSetUp(seed);
    // A fresh generator, which leaves the teams as RandomTeamsSetUp made them.
    Random random(seed);
    for (std::vector<TestFighter>* team : {&setUp.heroes, &setUp.foes}) {
        for (TestFighter& fighter : *team) {
            fighter.members = RandomAbilities(random);
        }
    }
    return setUp;
}

// For n = 13 the heroes are Ilyra, Maelis and Haldric, against Rattleguard, Morvane and Vesper.
// The n / 12 shifts the second hero after each full round, so Brannoch meets Ilyra at 0 and Pim at
// 12. Below 72 the three heroes differ.
TestBattleSetUp ShippedTeamsSetUp(int n) {
    static constexpr std::array kHeroes = {"Brannoch", "Ilyra", "Pim",     "Maelis", "Oswin", "Vesper",
                                           "Rowan",    "Kessa", "Haldric", "Sabeth", "Quill", "Aurelle"};
    static constexpr std::array kFoes = {"Gloomling",  "ShardThief", "Ashfang",     "Greyveil", "Rattleguard",
                                         "Rubblehulk", "Sporeback",  "WailingWisp", "Morvane"};
    const auto pick = [](const auto& names, int k) { return TestFighter{At(names, k % Count(names))}; };
    return {.heroes = {pick(kHeroes, n), pick(kHeroes, n + 1 + n / 12), pick(kHeroes, n + 7)},
            .foes = {pick(kFoes, n), pick(kFoes, n + 4), pick(kHeroes, 5 * n)},
            .shipped = true,
            .start = false};
}

}  // namespace tsr
