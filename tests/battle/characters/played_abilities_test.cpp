#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/abilities/ability.h"
#include "battle/board/events/game_board_effect.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/characters/character.h"
#include "core/random/pseudo_random.h"
#include "engine/reflect/enum.h"
#include "save/game_state_data.h"
#include "support/recording_battle_view.h"
#include "support/test_battle.h"

namespace tsr {
namespace {

// The game's own characters, in a battle drawn on a view that writes down each banner.
struct Played {
    explicit Played(const TestBattleSetUp& setUp) : battle(Shipped(setUp)) {
        view.tiles.flow = &battle.Flow();
        battle.DrawOn(&view);
        battle.Start();
    }

    static TestBattleSetUp Shipped(TestBattleSetUp setUp) {
        setUp.shipped = true;
        setUp.start = false;
        return setUp;
    }

    void Charge(int team, ColorType only, int amount) {
        for (const ColorType color : ColorTypeC::kAPColors) {
            battle.SetAP(color, color == only ? amount : 0, team);
        }
    }

    // The player moves until the foes have spent some of that colour: a match of four or five keeps the move.
    void MoveUntilTheFoesSpend(ColorType color) {
        const int charged = battle.AP(color, kEnemyTeam);
        for (int move = 0; move < 3 && battle.AP(color, kEnemyTeam) == charged; ++move) {
            battle.MakeBestMove();
            battle.RunUntilIdle();
        }
    }

    std::vector<int> Firers(int team) const {
        std::vector<int> firers;
        for (const AbilityActivatedBanner& banner : view.banners) {
            if (banner.team == team) {
                firers.push_back(banner.character);
            }
        }
        return firers;
    }

    RecordingBattleView view;
    TestBattle battle;
};

// One teammate, not Quill and not both, fires one of their abilities, though their own colours hold no AP.
TEST(PlayedQuill, BorrowedSpellHasOneTeammateFireAnAbilityForFree) {
    constexpr int kBorrowedSpell = 2;
    for (const std::uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        Played played(
            {.heroes = {{"Quill"}, {"Ilyra"}, {"Brannoch"}}, .foes = {{"Ashfang"}, {"Sporeback"}}, .seed = seed});
        TestBattle& battle = played.battle;
        const int quill = battle.Hero().GetCharIndex();
        played.Charge(kPlayerTeam, battle.Hero().GetAbilityColor(kBorrowedSpell), 10);

        battle.Flow().TryActivateHeroAbility(quill, kBorrowedSpell);
        battle.RunUntilIdle();
        EXPECT_FALSE(battle.Flow().IsWaitingForAbilityInput());
        const std::vector<int> firers = played.Firers(kPlayerTeam);
        ASSERT_EQ(firers.size(), 2u);
        EXPECT_EQ(firers[0], quill);
        EXPECT_NE(firers[1], quill);
    }
}

// Borrowed Spell picks among the teammates who have an ability that would act now, whatever the draw: Maelis, whose one
// open ability heals a team at full health, never fires for it, and with no one else to call on the cast is refused,
// says why and costs nothing.
TEST(PlayedQuill, BorrowedSpellCallsOnlyOnATeammateWhoseAbilityWouldAct) {
    constexpr int kBorrowedSpell = 2;
    constexpr int kSpringRain = 2;
    for (const bool withIlyra : {true, false}) {
        for (const std::uint64_t seed : {1, 2, 3, 4}) {
            SCOPED_TRACE(fmt::format("{} {}", withIlyra ? "with Ilyra" : "alone", seed));
            std::vector<TestFighter> heroes = {{"Quill"}, {"Maelis"}};
            if (withIlyra) {
                heroes.push_back({"Ilyra"});
            }
            Played played({.board = "RRBGWKPT/GPRBGWKP/WBGPWTGK/KTWKPBRW/PGKTRWBG/BWPGKPTR/TKBWGRKB/GPTRBKWP",
                           .heroes = heroes,
                           .foes = {{"Ashfang"}, {"Sporeback"}},
                           .seed = seed});
            TestBattle& battle = played.battle;
            Character& maelis = battle.Hero(1);
            for (int slot = 0; slot < maelis.GetNumAbilities(); ++slot) {
                maelis.GetAbility(slot)->SetIsAvailable(slot == kSpringRain);
            }
            const ColorType green = battle.Hero().GetAbilityColor(kBorrowedSpell);
            played.Charge(kPlayerTeam, green, 10);

            battle.Flow().TryActivateHeroAbility(0, kBorrowedSpell);
            battle.RunUntilIdle();
            const std::vector<int> firers = played.Firers(kPlayerTeam);
            if (withIlyra) {
                EXPECT_EQ(firers, (std::vector<int>{0, 2}));
            } else {
                EXPECT_EQ(firers, std::vector<int>{});
                EXPECT_EQ(battle.AP(green), 10);
                EXPECT_EQ(battle.State().abilityActivationErrorMessageBodyText,
                          "There is no other ability for this one to call on.");
            }
        }
    }
}

// Asking whether Borrowed Spell could be cast, as a lesson's panel does, leaves a teammate's choices under way as they
// were, though it makes a choice for Marked Prey, Ilyra's one open ability, to see whether it would act.
TEST(PlayedQuill, AskingAfterBorrowedSpellKeepsATeammatesChoices) {
    constexpr int kBorrowedSpell = 2;
    constexpr int kMarkedPrey = 2;
    Played played({.heroes = {{"Quill"}, {"Ilyra"}}, .foes = {{"Ashfang"}, {"Sporeback"}}});
    TestBattle& battle = played.battle;
    const ColorType green = battle.Hero().GetAbilityColor(kBorrowedSpell);
    played.Charge(kPlayerTeam, green, 10);
    Character& ilyra = battle.Hero(1);
    for (int slot = 0; slot < ilyra.GetNumAbilities(); ++slot) {
        ilyra.GetAbility(slot)->SetIsAvailable(slot == kMarkedPrey);
    }
    Ability& prey = Deref(ilyra.GetAbility(kMarkedPrey));
    prey.characterChoices = {"4"};

    EXPECT_TRUE(BattleFlow::CanActivateAbility(green, 0, {}));
    EXPECT_EQ(prey.characterChoices, std::vector<std::string>{"4"});
}

// A lesson's panel asks between the moves whether an ability could be cast, and Borrowed Spell's check picks a teammate
// at random to answer: the battle goes on as it would have gone unasked and not drawn.
TEST(PlayedQuill, AskingWhetherAnAbilityCouldBeCastLeavesTheBattleAsItWouldGo) {
    constexpr int kBorrowedSpell = 2;
    constexpr int kMoves = 6;
    const auto play = [](bool drawn, bool asking) {
        TestBattleSetUp setUp{.board = "RRBGWKPT/GPRBGWKP/WBGPWTGK/KTWKPBRW/PGKTRWBG/BWPGKPTR/TKBWGRKB/GPTRBKWP",
                              .heroes = {{"Quill"}, {"Ilyra"}, {"Brannoch"}},
                              .foes = {{"Ashfang"}, {"Sporeback"}},
                              .seed = 5};
        RecordingBattleView view;
        TestBattle battle(Played::Shipped(setUp));
        if (drawn) {
            view.tiles.flow = &battle.Flow();
            battle.DrawOn(&view);
        }
        battle.Start();
        std::vector<std::string> moments;
        for (int move = 0; move < kMoves && !battle.Rules().gameEnded; ++move) {
            battle.SetAP(battle.Hero().GetAbilityColor(kBorrowedSpell), 10);
            if (asking) {
                EXPECT_TRUE(BattleFlow::CanActivateAbility(ColorType::None, 0, {}));
                EXPECT_TRUE(BattleFlow::CanActivateAbility(ColorType::None, -1, {}));
            }
            battle.MakeBestMove();
            battle.RunUntilIdle();
            std::string moment = battle.Board();
            for (int team : {kPlayerTeam, kEnemyTeam}) {
                for (int slot = 0; slot < battle.Rules().GetNumCharactersInTeam(team); ++slot) {
                    moment += fmt::format(" {}", Deref(battle.Rules().GetCharacter(team, slot)).GetHealthMin());
                }
            }
            moments.push_back(moment);
        }
        return moments;
    };
    const std::vector<std::string> unasked = play(false, false);
    ASSERT_EQ(unasked.size(), static_cast<std::size_t>(kMoves));
    for (const bool drawn : {false, true}) {
        SCOPED_TRACE(drawn ? "drawn" : "not drawn");
        EXPECT_EQ(play(drawn, true), unasked);
    }
    EXPECT_EQ(play(true, false), unasked);
}

// Close Ranks, cast as the foes' turn opens with every pool full, outlasts their own blows of that turn, Rusty Thrust's
// among them, and the player's next blow at Rubblehulk in front lands on Rattleguard.
TEST(PlayedRattleguard, CloseRanksOnTheFoesTurnTakesThePlayersNextBlow) {
    Played played({.heroes = {{"Ilyra"}, {"Brannoch"}}, .foes = {{"Rubblehulk"}, {"Rattleguard"}}});
    TestBattle& battle = played.battle;
    Character& rubblehulk = battle.Foe(0);
    Character& rattleguard = battle.Foe(1);
    for (const ColorType color : ColorTypeC::kBasicColors) {
        battle.SetAP(color, kFullCharge, kEnemyTeam);
    }
    const int heroes = battle.Hero(0).GetHealthMin() + battle.Hero(1).GetHealthMin();

    constexpr int kCloseRanks = 0;
    played.MoveUntilTheFoesSpend(rattleguard.GetAbilityColor(kCloseRanks));
    const std::vector<int> firers = played.Firers(kEnemyTeam);
    ASSERT_EQ(std::ranges::count(firers, rattleguard.GetCharIndex()), 2) << "Close Ranks and Rusty Thrust";
    ASSERT_LT(battle.Hero(0).GetHealthMin() + battle.Hero(1).GetHealthMin(), heroes);
    EXPECT_TRUE(rattleguard.IsGuarding());

    const int front = rubblehulk.GetHealthMin();
    const int guard = rattleguard.GetHealthMin();
    battle.MakeBestMove();
    EXPECT_EQ(rubblehulk.GetHealthMin(), front);
    EXPECT_LT(rattleguard.GetHealthMin(), guard);
    EXPECT_FALSE(rattleguard.IsGuarding());
}

// Morvane's rite, charged and alone, comes on the foes' turn and takes the same from each of the player's full pools.
TEST(PlayedMorvane, DrainTheWorldTakesFromEveryColour) {
    Played played({.heroes = {{"Ilyra"}, {"Brannoch"}}, .foes = {{"Morvane"}}});
    TestBattle& battle = played.battle;
    constexpr int kDrainTheWorld = 2;
    played.Charge(kEnemyTeam, battle.Foe().GetAbilityColor(kDrainTheWorld), kFullCharge);
    for (const ColorType color : ColorTypeC::kBasicColors) {
        battle.SetAP(color, kFullCharge);
    }

    played.MoveUntilTheFoesSpend(battle.Foe().GetAbilityColor(kDrainTheWorld));
    EXPECT_EQ(played.Firers(kEnemyTeam), std::vector<int>{battle.Foe().GetCharIndex()});
    const int left = battle.AP(ColorType::White);
    EXPECT_TRUE(left == kFullCharge - 3 || left == kFullCharge - 1) << left;
    for (const ColorType color : ColorTypeC::kBasicColors) {
        EXPECT_EQ(battle.AP(color), left) << EnumName(color);
    }
}

// Whether Morvane gets her rite right is the battle's own draw: the same seed and moves take the same AP, wherever the
// generator of the draws that are never replayed stands, and the seeds between them meet both the rite and the fumble.
TEST(PlayedMorvane, DrainTheWorldsRollHoldsToTheBattlesSeed) {
    constexpr int kDrainTheWorld = 2;
    const auto taken = [](std::uint64_t seed, PseudoRandomSeed elsewhere) {
        GlobalRandom::Generator().seed = elsewhere;
        Played played({.board = "RRBGWKPT/GPRBGWKP/WBGPWTGK/KTWKPBRW/PGKTRWBG/BWPGKPTR/TKBWGRKB/GPTRBKWP",
                       .heroes = {{"Ilyra"}, {"Brannoch"}},
                       .foes = {{"Morvane"}},
                       .seed = seed});
        TestBattle& battle = played.battle;
        played.Charge(kEnemyTeam, battle.Foe().GetAbilityColor(kDrainTheWorld), kFullCharge);
        for (const ColorType color : ColorTypeC::kBasicColors) {
            battle.SetAP(color, kFullCharge);
        }
        played.MoveUntilTheFoesSpend(battle.Foe().GetAbilityColor(kDrainTheWorld));
        return kFullCharge - battle.AP(ColorType::White);
    };
    // Seeds of well-mixed words, whose first draws fall on either side of the rite's odds, as those of small words do
    // not.
    const std::vector<PseudoRandomSeed> elsewheres = {{0x9E3779B97F4A7C15, 0xBF58476D1CE4E5B9},
                                                      {0x94D049BB133111EB, 0x2545F4914F6CDD1D},
                                                      {0x8EBC6AF09C88C6E3, 0xE7037ED1A0B428DB},
                                                      {0x2545F4914F6CDD1D, 0x94D049BB133111EB}};
    std::vector<int> takes;
    for (const std::uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(seed);
        const int take = taken(seed, elsewheres[0]);
        for (const PseudoRandomSeed& elsewhere : elsewheres) {
            EXPECT_EQ(taken(seed, elsewhere), take);
        }
        takes.push_back(take);
    }
    EXPECT_NE(std::ranges::find(takes, 3), takes.end()) << fmt::format("{}", takes);
    EXPECT_NE(std::ranges::find(takes, 1), takes.end()) << fmt::format("{}", takes);
}

// The foes that a random pick's flash lands on, in order, and those hit, as the view was told.
struct FlashesAndBlows {
    std::vector<int> flashed;
    std::vector<int> hit;
};

FlashesAndBlows FlashesAndBlowsOn(const RecordingBattleView& view) {
    FlashesAndBlows seen;
    for (const GameBoardEffect& effect : view.effects) {
        if (effect.GetTeam() == kEnemyTeam) {
            seen.flashed.push_back(effect.GetChar());
        }
    }
    constexpr std::string_view kFoeHit = "DisplayDamage 1 ";
    for (const std::string& call : view.Calls(std::string(kFoeHit))) {
        seen.hit.push_back(call[kFoeHit.size()] - '0');
    }
    return seen;
}

// Each of Spark Shower's sparks flashes on the foe that it hurts, on every seed.
TEST(PlayedRandomPicks, SparkShowersFlashesLandOnTheFoesThatTheSparksHit) {
    constexpr int kSparkShower = 2;
    for (const std::uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(seed);
        Played played({.heroes = {{"Kessa"}}, .foes = {{"Ashfang"}, {"Sporeback"}}, .seed = seed});
        played.Charge(kPlayerTeam, played.battle.Hero().GetAbilityColor(kSparkShower), kFullCharge);
        played.view.effects.clear();
        played.view.calls.clear();
        played.battle.Flow().TryActivateHeroAbility(0, kSparkShower);
        played.battle.RunUntilIdle();
        const FlashesAndBlows seen = FlashesAndBlowsOn(played.view);
        EXPECT_EQ(seen.flashed.size(), 3u);
        EXPECT_EQ(seen.flashed, seen.hit);
    }
}

// A flash at a random foe lands on the foe that the blow after it picks by the same recipe, though another draw comes
// between them.
TEST(PlayedRandomPicks, AFlashLandsOnTheFoeThatTheBlowPicked) {
    const std::string random = R"({"RandomEnemies": true, "RandomEnemyCountValueName": "__One__"})";
    const std::string members =
        R"("Abilities": [{"Type": "Sparks", "Color": "Red", "ChargeCost": 1, "core": {"Effects": [
        {"Type": "PlayEffect", "Effect": "FxStudioEffect", "EffectToPlay": "Red", "Char": )" +
        random + R"(},
        {"Type": "StoreVariableRandomFloat", "StoredVariableName": "roll", "LowerBound": 0, "UpperBound": 1},
        {"Type": "ModifyHealth", "Char": )" +
        random + R"(, "HealthValueName": "__NegTen__"}]}}])";
    for (const std::uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(seed);
        RecordingBattleView view;
        TestBattle battle({.heroes = {{.id = "hero", .members = members}},
                           .foes = {{"foe"}, {"foe1"}},
                           .seed = seed,
                           .start = false});
        view.tiles.flow = &battle.Flow();
        battle.DrawOn(&view);
        battle.Start();
        battle.SetAP(ColorType::Red, kFullCharge);
        view.effects.clear();
        view.calls.clear();
        battle.Flow().TryActivateHeroAbility(0, 0);
        battle.RunUntilIdle();
        const FlashesAndBlows seen = FlashesAndBlowsOn(view);
        EXPECT_EQ(seen.flashed.size(), 1u);
        EXPECT_EQ(seen.flashed, seen.hit);
    }
}

// Pickpocket and the Cutpurse's steal take from one colour: of those tied for the fullest, the first along the AP bar.
TEST(PlayedThieves, StealFromOneFullestColourTheFirstOnATie) {
    using enum ColorType;
    struct Case {
        const char* thief;
        int slot;
        std::vector<int> pools;  // White to Black, of the side robbed.
        std::vector<int> left;
    };
    const Case cases[] = {
        {"Vesper", 2, {30, 30, 30, 30, 30, 30}, {25, 30, 30, 30, 30, 30}},
        {"Vesper", 2, {4, 4, 12, 4, 12, 4}, {4, 4, 7, 4, 12, 4}},
        {"Vesper", 2, {0, 3, 0, 0, 3, 0}, {0, 0, 0, 0, 3, 0}},
        {"ShardThief", 0, {30, 30, 30, 30, 30, 30}, {27, 30, 30, 30, 30, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}", c.thief, fmt::join(c.pools, " ")));
        Played played({.heroes = {{c.thief}}, .foes = {{"Gloomling"}}});
        TestBattle& battle = played.battle;
        played.Charge(kPlayerTeam, battle.Hero().GetAbilityColor(c.slot), kFullCharge);
        for (int i = 0; const ColorType color : ColorTypeC::kBasicColors) {
            battle.SetAP(color, c.pools[i++], kEnemyTeam);
        }
        battle.Flow().TryActivateHeroAbility(0, c.slot);
        battle.RunUntilIdle();
        std::vector<int> left;
        for (const ColorType color : ColorTypeC::kBasicColors) {
            left.push_back(battle.AP(color, kEnemyTeam));
        }
        EXPECT_EQ(left, c.left);
    }
}

// The panel of a countdown, repeating, trap or target tile says what happens when it goes off, not how it was set.
TEST(PlayedCountdowns, ATilesPanelSaysWhatHappensWhenItGoesOff) {
    struct Case {
        const char* owner;
        int slot;
        const char* panel;
    };
    const Case cases[] = {
        {"Pim", 0, "Turns left: 3. When they run out: deals <b>130</b> damage to every enemy."},
        {"Oswin", 0, "Turns left: 2. When they run out: heals the team by <b>55</b>."},
        {"Greyveil", 0, "Turns left: 3. When they run out: deals <b>110</b> damage to your whole team."},
        {"Morvane", 1, "Turns left: 2. When they run out: deals <b>100</b> damage to your hero in front."},
        {"Vesper", 0, "Your trap, hidden from the enemy. If the enemy matches it, it deals <b>120</b> damage."},
        {"Sabeth", 1, "When it reaches the bottom row it deals <b>420</b> damage."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        Played played({.heroes = {{c.owner}}, .foes = {{"Gloomling"}}});
        TestBattle& battle = played.battle;
        played.Charge(kPlayerTeam, battle.Hero().GetAbilityColor(c.slot), kFullCharge);
        battle.Flow().TryActivateHeroAbility(0, c.slot);
        battle.RunUntilIdle();
        std::vector<std::string> panels;
        for (const TileLocation loc : battle.Rules().GetBoard().Locations()) {
            const TileSubTypeSet& subTypes = battle.Tile(loc).GetSubTypes();
            if (subTypes.IsCountingSubType() || subTypes.HasSubType(TileSubType::Trap) ||
                subTypes.HasSubType(TileSubType::Target)) {
                played.view.panels.clear();
                battle.Flow().ShowTileInfoPanelForColRow(loc.Col(), loc.Row());
                battle.RunUntilIdle();
                for (const TileInfo& panel : played.view.panels) {
                    for (const TileInfo::AbilityInfo& ability : panel.abilityInfos) {
                        panels.push_back(ability.desc);
                    }
                }
            }
        }
        EXPECT_FALSE(panels.empty());
        for (const std::string& panel : panels) {
            EXPECT_EQ(panel, c.panel);
        }
    }
}

}  // namespace
}  // namespace tsr
