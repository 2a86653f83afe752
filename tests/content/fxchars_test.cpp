/*
 * Fires shipped abilities in real story battles and checks health, team lists, abilities and
 * portraits against the values the abilities themselves report, so most expectations follow the
 * content when it is tuned. The fixture loads a game for each test, and a ShippedBattle built on
 * it starts one mission and plays the board until it is idle. Tests then look characters up by
 * name, wound them with plain blows and fire abilities without regard to charge. Both kinds of
 * action settle the board before returning, so health can be read straight afterwards. Baselines
 * have to be taken before the action they are compared with.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "battle/abilities/ability.h"
#include "battle/board/events/game_board_events.h"
#include "battle/board/health/health_change.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/localization/localization_manager.h"
#include "heroes/abilities/ability_base_data.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/mission_manager.h"
#include "save/game_state_data.h"
#include "support/auto_battle.h"
#include "support/test_game.h"

// The shipped foes, bosses and heroes that guard, pass blows on, summon, raise and harden, each in a battle of the
// story with its own mission's foes, against three heroes on loan.
namespace tsr {
namespace {

// What a battle shows of a character's health.
int Health(const Character& character) {
    return character.GetTempTotalHealth();
}

// Owns the battle flow of one mission and borrows the game, which must outlive it. A test declares
// it as a local, so it is torn down before the fixture's game.
class ShippedBattle {
public:
    // The first hero comes with two of his usual companions.
    ShippedBattle(TestGame& game, std::string_view mission, std::string_view firstHero = "Brannoch") : game(game) {
        // The loans and the tile setup live in a GameStateData instance outside this class, so
        // they are emptied before the mission is started. The team is lent after that and before
        // Load, and the constructor returns only once the board accepts input.
        GameStateData& state = Deref(GameStateData::GetInstance());
        state.gameBoardLoanedCharacterIdentifier0.clear();
        state.gameBoardLoanedCharacterIdentifier1.clear();
        state.gameBoardLoanedCharacterIdentifier2.clear();
        state.gameBoardTileSetup.clear();
        Deref(MissionManager::GetInstance()).ForceStartMission(mission);
        LendTeam(firstHero, "Ilyra", "Pim", 2, {1, 1, 1});
        flow.Load();
        Settle();
    }

    ~ShippedBattle() {
        // The flow is disposed of while the mission's name is still set, and only then is the name
        // cleared from the shared state.
        flow.Dispose();
        Deref(GameStateData::GetInstance()).gameBoardMission.clear();
    }

    GameModeGameBoard& Rules() { return Deref(flow.GetGameBoard()); }

    // Lets the board's queue play out, as its window would.
    void Settle() {
        // Each poll advances the flow by one sixtieth of a second. Both conditions are needed: an
        // empty queue alone does not mean that the flow takes input again. A false result marks
        // the test as failed but lets it go on.
        EXPECT_TRUE(game.RunUntil([&] {
            flow.Update(1.0f / 60);
            return flow.IsQueueEmpty() && flow.AcceptingInput();
        }));
    }

    // The first standing character of that name, or else the first fallen one.
    Character* Find(std::string_view identifier) {
        // Downed characters stay in the team lists, so a standing namesake on either team wins
        // over a fallen one met earlier. The fallback lets a test still look up a character it has
        // just felled; null means that neither team lists the name.
        Character* fallen = nullptr;
        for (const int team : {kPlayerTeam, kEnemyTeam}) {
            for (Character* character : Rules().ListRegularCharacters(team)) {
                if (character->GetIdentifier() == identifier) {
                    if (!character->IsDowned()) {
                        return character;
                    }
                    fallen = fallen ? fallen : character;
                }
            }
        }
        return fallen;
    }

    Character& Get(std::string_view identifier) {
        Character* character = Find(identifier);
        EXPECT_NE(character, nullptr) << identifier;
        return Deref(character);
    }

    // Counts the downed as well as the standing, so zero means that the character has left the
    // team's list, not merely that it has fallen.
    int Count(int team, std::string_view identifier) {
        int count = 0;
        for (const Character* character : Rules().ListRegularCharacters(team)) {
            count += character->GetIdentifier() == identifier;
        }
        return count;
    }

    // Searches the abilities the owner holds at this moment, passing over empty slots. A type that
    // has been swapped out of its slot is not found, and the throw then ends the test, as there is
    // no reference to return.
    Ability& AbilityOf(const Character& owner, std::string_view type) {
        for (int slot = 0; slot < owner.GetNumAbilities(); ++slot) {
            if (Ability* ability = owner.GetAbility(slot); ability && ability->GetBaseData()->type.ToString() == type) {
                return *ability;
            }
        }
        ADD_FAILURE() << owner.GetIdentifier() << " has no " << type;
        throw std::runtime_error("no such ability");
    }

    // Asks the ability for its value under the current rules. A missing name fails the test and
    // yields 0, so the caller's arithmetic can carry on.
    int Value(const Character& owner, std::string_view type, std::string_view name) {
        const std::optional<int> value = AbilityOf(owner, type).IntValue(&Rules(), HString(name));
        EXPECT_TRUE(value.has_value()) << type << " has no " << name;
        return value.value_or(0);
    }

    // The description that the player reads states the ability's own numbers.
    void ExpectDescribed(const Character& owner, std::string_view type, std::initializer_list<std::string_view> names) {
        // A leftover "${" would be a placeholder that was not filled in. Each value is searched
        // for together with its bold tags, so 12 is not found inside "<b>120</b>".
        const std::string text = AbilityOf(owner, type).GetLocDescription(&Rules());
        EXPECT_EQ(text.find("${"), std::string::npos) << text;
        for (const std::string_view name : names) {
            EXPECT_NE(text.find(fmt::format("<b>{}</b>", LocalizationManager::FormatNumber(Value(owner, type, name)))),
                      std::string::npos)
                << name << " in " << text;
        }
    }

    // Fires the ability as its owner would with a full charge, and plays out what follows.
    AbilityActivationResult Fire(Character& owner, std::string_view type) {
        const int slot = AbilityOf(owner, type).GetOwnerAbilitySlotIndex();
        const GameBoardEventPtr event = std::make_shared<GameBoardEventAbilityTriggered>();
        const AbilityActivationResult code = owner.ActivateAbilityIgnoringAP(slot, nullptr, &Rules(), event).code;
        // Pending changes are resolved before the follow-ups run, because a follow-up may depend
        // on their outcome, as Unmaking's Feast depends on who has fallen. The activation code is
        // kept from before these steps and returned after the board has settled.
        Rules().ResolveModifications();
        Rules().DoAbilityFollowUps();
        Settle();
        return code;
    }

    // A plain blow from the front of the other team, with nothing of the board's to change it.
    void Hit(const Character& target, int amount) {
        // The blow is credited to the active character of the opposing team, but its target is
        // named directly, so a character behind the front can be hit too. Target and initial
        // target start out the same; any guarding or redirecting is left to DamageCharacter.
        const int other = GameModeGameBoard::GetOpposingTeam(target.GetTeamIndex());
        auto blow = std::make_shared<HealthChange>(HealthChangeType::Damage);
        blow->SetSourceCharacter(Rules().GetCharacter(other, Rules().GetActiveCharIndex(other)));
        blow->SetTargetCharacter(&target);
        blow->SetInitialTargetCharacter(&target);
        blow->baseChangeAmount = amount;
        blow->useTemporaryHealth = true;  // As the game's settings have every change in a battle.
        Rules().DamageCharacter(blow, nullptr, nullptr);
        Settle();
    }

    // Leaves it that much health.
    void WoundTo(const Character& target, int health) { Hit(target, Health(target) - health); }

private:
    TestGame& game;
    BattleFlow flow;
};

class ShippedAbilities : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running on a game that has not loaded.
    void SetUp() override { ASSERT_TRUE(game.RunUntilLoaded()); }

    TestGame game{{.story = true}};
};

TEST_F(ShippedAbilities, RattleguardTakesTheBlowAimedAtTheAllyInFrontAndMends) {
    ShippedBattle battle(game, "C2_DrownedSteps");
    Character& guard = battle.Get("Rattleguard");
    Character& wisp = battle.Get("WailingWisp");
    // Puts the wisp in front, so that the guard has an ally to cover and a later change of the
    // active index shows that he stepped forward.
    battle.Rules().SetActiveCharIndex(kEnemyTeam, wisp.GetCharIndex());
    // Opens a gap in the guard's health, so that the mend has something to restore and can be
    // checked as an exact sum.
    battle.Hit(guard, 100);
    const int wounded = Health(guard);

    battle.ExpectDescribed(guard, "CloseRanks", {"Mend", "Tiles", "Strength"});
    ASSERT_EQ(battle.Fire(guard, "CloseRanks"), AbilityActivationResult::Success);
    EXPECT_EQ(Health(guard), wounded + battle.Value(guard, "CloseRanks", "Mend")) << "the follow-up mends";
    EXPECT_TRUE(guard.IsGuarding());

    const int wisp0 = Health(wisp), guard0 = Health(guard);
    battle.Hit(wisp, 80);
    EXPECT_EQ(Health(wisp), wisp0) << "the blow aimed at the wisp";
    EXPECT_LT(Health(guard), guard0) << "lands on the guard";
    EXPECT_EQ(battle.Rules().GetActiveCharIndex(kEnemyTeam), guard.GetCharIndex()) << "who has stepped to the front";
    EXPECT_FALSE(guard.IsGuarding());

    // Names the wisp again although the guard now stands in front. With the guard spent, the full
    // 80 comes off the wisp.
    battle.Hit(wisp, 80);
    EXPECT_EQ(Health(wisp), wisp0 - 80) << "it guards against one blow only";
}

TEST_F(ShippedAbilities, TheShardThiefPassesTheWholeOfItsNextBlowToItsAlly) {
    // The Glass Tide, where the thief has a Sporeback beside him.
    ShippedBattle battle(game, "C2_GlassTide");
    Character& thief = battle.Get("ShardThief");
    Character& ally = battle.Get("Sporeback");
    battle.ExpectDescribed(thief, "Cutpurse", {"Damage", "Points"});
    ASSERT_EQ(battle.Fire(thief, "Cutpurse"), AbilityActivationResult::Success);
    ASSERT_TRUE(thief.IsRedirecting());

    // From thief T and ally A, the first blow should leave T and A - 90, the second T - 90 and A -
    // 90. Checking both after each blow shows that the damage moves and is not dealt twice.
    const int thief0 = Health(thief), ally0 = Health(ally);
    battle.Hit(thief, 90);
    EXPECT_EQ(Health(thief), thief0);
    EXPECT_EQ(Health(ally), ally0 - 90);

    battle.Hit(thief, 90);
    EXPECT_EQ(Health(thief), thief0 - 90) << "only the next blow is passed on";
    EXPECT_EQ(Health(ally), ally0 - 90);
}

TEST_F(ShippedAbilities, MorvaneFeedsOnTheHeroesThatHisUnmakingFellsAtOnce) {
    ShippedBattle battle(game, "C1_GreyThrone");
    Character& boss = battle.Get("Morvane");
    // Makes room for the Feast, whose healing is checked as an exact sum below.
    battle.Hit(boss, 600);
    const std::vector<Character*> heroes = battle.Rules().ListRegularCharacters(kPlayerTeam);
    ASSERT_EQ(heroes.size(), 3U);
    // The blow fells this one; the batched damage must have landed before the feast counts the fallen.
    battle.WoundTo(*heroes[1], 20);
    // Taken after the wounding, so that the two survivors' losses are down to Unmaking alone.
    std::vector<int> before;
    for (const Character* hero : heroes) {
        before.push_back(Health(*hero));
    }
    const int boss0 = Health(boss);

    battle.ExpectDescribed(boss, "Unmaking", {"Damage", "Feast"});
    ASSERT_EQ(battle.Fire(boss, "Unmaking"), AbilityActivationResult::Success);
    EXPECT_TRUE(heroes[1]->IsDowned());
    EXPECT_FALSE(heroes[0]->IsDowned());
    EXPECT_FALSE(heroes[2]->IsDowned());
    EXPECT_LT(Health(*heroes[0]), before[0]);
    EXPECT_LT(Health(*heroes[2]), before[2]);
    // One hero fell, so the boss gains the Feast value once.
    EXPECT_EQ(Health(boss), boss0 + battle.Value(boss, "Unmaking", "Feast"));
}

TEST_F(ShippedAbilities, MorvaneSweepsAwayHisFallenAndCallsAGloomlingIntoTheGap) {
    ShippedBattle battle(game, "C1_GreyThrone");
    Character& boss = battle.Get("Morvane");
    // Far more than is needed to fell her, so that there is a fallen ally to sweep away.
    battle.Hit(battle.Get("Greyveil"), 100000);
    ASSERT_TRUE(battle.Get("Greyveil").IsDowned());
    battle.ExpectDescribed(boss, "CrownOfAsh", {"Damage", "Minions", "MinionHealth"});

    ASSERT_EQ(battle.Fire(boss, "CrownOfAsh"), AbilityActivationResult::Success);
    EXPECT_EQ(battle.Count(kEnemyTeam, "Greyveil"), 0) << "swept away";
    ASSERT_EQ(battle.Count(kEnemyTeam, "Gloomling"), battle.Value(boss, "CrownOfAsh", "Minions"));
    const Character& minion = battle.Get("Gloomling");
    // The minion's health is capped by its own maximum: a MinionHealth of 300 on a maximum of 250
    // would give 250.
    EXPECT_EQ(Health(minion), std::min(battle.Value(boss, "CrownOfAsh", "MinionHealth"), minion.GetHealthMax()));
    EXPECT_EQ(
        minion.GetCharacterProgressData()->GetCurrentDisplayLevel(),
        boss.GetCharacterProgressData()->GetCurrentDisplayLevel() + battle.Value(boss, "CrownOfAsh", "MinionLevels"));
    EXPECT_TRUE(minion.CanBeSelectedAsTarget());
    // Morvane and one Gloomling make two, which also shows that Greyveil's place is not still held
    // by a fallen body.
    EXPECT_EQ(battle.Rules().ListRegularCharacters(kEnemyTeam).size(), 2U);
}

TEST_F(ShippedAbilities, GreyveilRaisesAFallenGloomlingAsAWailingWisp) {
    ShippedBattle battle(game, "C1_GreyThrone");
    Character& boss = battle.Get("Morvane");
    Character& veil = battle.Get("Greyveil");
    ASSERT_EQ(battle.Fire(boss, "CrownOfAsh"), AbilityActivationResult::Success);
    ASSERT_EQ(battle.Count(kEnemyTeam, "Gloomling"), 1) << "called into the empty third place";
    // The index is saved as a number because the Gloomling will have left the list by the time the
    // risen wisp's place is compared with it.
    const int place = battle.Get("Gloomling").GetCharIndex();
    battle.Hit(battle.Get("Gloomling"), 100000);
    ASSERT_TRUE(battle.Get("Gloomling").IsDowned());

    battle.ExpectDescribed(veil, "DullComfort", {"Healing", "RisenHealth"});
    ASSERT_EQ(battle.Fire(veil, "DullComfort"), AbilityActivationResult::Success);
    EXPECT_EQ(battle.Count(kEnemyTeam, "Gloomling"), 0);
    const Character& risen = battle.Get("WailingWisp");
    EXPECT_EQ(risen.GetCharIndex(), place);
    EXPECT_EQ(Health(risen), std::min(battle.Value(veil, "DullComfort", "RisenHealth"), risen.GetHealthMax()));
    EXPECT_FALSE(risen.IsDowned());

    // With no fallen Gloomling nobody is replaced, and the boss himself is never one.
    battle.Hit(boss, 100000);
    ASSERT_EQ(battle.Fire(veil, "DullComfort"), AbilityActivationResult::Success);
    // The felled boss is still listed, so a count of one shows that he was not replaced, and the
    // single wisp is the one raised earlier.
    EXPECT_EQ(battle.Count(kEnemyTeam, "Morvane"), 1);
    EXPECT_EQ(battle.Count(kEnemyTeam, "WailingWisp"), 1);
}

TEST_F(ShippedAbilities, RubblehulksHideTakesItsHardnessOffEachOfTheNextBlows) {
    ShippedBattle battle(game, "E1_Tidefair_Bell");
    Character& hulk = battle.Get("Rubblehulk");
    battle.ExpectDescribed(hulk, "Landslide", {"Damage", "Turns", "Tiles", "Hardness", "Blows"});
    ASSERT_EQ(battle.Fire(hulk, "Landslide"), AbilityActivationResult::Success);
    const int hardness = battle.Value(hulk, "Landslide", "Hardness");
    const int blows = battle.Value(hulk, "Landslide", "Blows");
    // Strictly between 0 and 100, so that a hardened blow of 100 still hurts, yet differs from a
    // plain one.
    ASSERT_GT(hardness, 0);
    ASSERT_LT(hardness, 100);
    // Runs one blow past the count on purpose. With Hardness 40 and Blows 3, the losses would be
    // 60, 60, 60 and then 100, the last showing that the hide has worn off.
    for (int blow = 0; blow <= blows; ++blow) {
        SCOPED_TRACE(blow);
        const int before = Health(hulk);
        battle.Hit(hulk, 100);
        EXPECT_EQ(before - Health(hulk), blow < blows ? 100 - hardness : 100);
    }
}

TEST_F(ShippedAbilities, AscendedBrannochTurnsToStoneAndBackAsHisBlackAbilityChanges) {
    ShippedBattle battle(game, "C1_Cutpurse_Heroic", "Brannoch_2");
    Character& warden = battle.Get("Brannoch_2");
    constexpr int kBlackSlot = 2;
    // Looks the slot up afresh on each call, since the ability in it changes during the test.
    const auto slotType = [&] { return warden.GetAbility(kBlackSlot)->GetBaseData()->type.ToString(); };
    const auto portrait = [&] { return warden.GetGameBoardPortraitFilePath(false).Key(); };
    ASSERT_EQ(slotType(), "Stoneblood");
    const std::string ownLook = portrait();
    // Read before firing, because Stoneblood leaves the slot once cast and could not be found
    // afterwards.
    const int healing = battle.Value(warden, "Stoneblood", "Healing");
    // Wounds him by twice the healing, so that the whole of it fits: with 150, he loses 300 and
    // gets 150 back.
    battle.Hit(warden, 2 * healing);
    const int wounded = Health(warden);

    battle.ExpectDescribed(warden, "Stoneblood", {"Healing", "Turns"});
    ASSERT_EQ(battle.Fire(warden, "Stoneblood"), AbilityActivationResult::Success);
    EXPECT_EQ(Health(warden), wounded + healing);
    EXPECT_EQ(portrait(), "art/portraits/brannoch_stone");
    EXPECT_EQ(slotType(), "Rockfall");
    EXPECT_EQ(warden.GetCurrentAbilitySetIndexForSlot(kBlackSlot), 1);
    EXPECT_EQ(warden.GetAbility(0)->GetBaseData()->type.ToString(), "Hammerfall") << "the other slots stay";

    // The foe in front is fixed before the cast, so the same character is checked even if the blow
    // fells it and another steps up.
    Character& front = Deref(battle.Rules().GetCharacter(kEnemyTeam, battle.Rules().GetActiveCharIndex(kEnemyTeam)));
    const int foe = Health(front);
    // Rockfall's damage also has to be read while it holds the slot, as casting it brings
    // Stoneblood back.
    const int damage = battle.Value(warden, "Rockfall", "Damage");
    battle.ExpectDescribed(warden, "Rockfall", {"Damage"});
    ASSERT_EQ(battle.Fire(warden, "Rockfall"), AbilityActivationResult::Success);
    // Health stops at zero: a foe with 80 left who takes 200 ends at 0, not at -120.
    EXPECT_EQ(Health(front), std::max(foe - damage, 0));
    EXPECT_EQ(portrait(), ownLook);
    EXPECT_EQ(slotType(), "Stoneblood");
}

}  // namespace
}  // namespace tsr
