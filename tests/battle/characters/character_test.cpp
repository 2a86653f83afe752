/*
 * Checks how a character keeps its numbers, status, ability levels, event answers and health,
 * first on its own and then inside a small battle. The fixture tests load a knight, a hazard or a
 * team-up against one shared Team; there is no battle, so calls that want the rules get nullptr.
 * The later tests build a TestBattle, drive its hero through calls such as Damage,
 * ApplyEffectsOfClearedTiles and ActivateAbility, and read the outcome from the hero, the foe or
 * the AP. Steps within a test build on one another: status, health and AP carry over, so
 * reordering them changes the expected values.
 */
#include <gtest/gtest.h>
#include "battle/abilities/ability.h"
#include "battle/board/events/game_board_event.h"
#include "battle/board/grid/game_board_tile.h"
#include "battle/board/grid/game_board_tile_modification.h"
#include "battle/board/grid/match_records.h"
#include "battle/board/grid/modification_groups.h"
#include "battle/board/health/health_change.h"
#include "battle/board/teams/team.h"
#include "battle/characters/special_characters.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/records/team_up_token.h"
#include "engine/reflect/enum.h"
#include "heroes/hazard_character_data.h"
#include "heroes/progress/character_progress_data.h"
#include "save/game_state_data.h"
#include "support/test_battle.h"
#include "support/test_catalogue.h"

namespace tsr {

namespace {

using enum StatusType;

// Three rows of five tiles, split by slashes, with no three equal letters in a line, so the board
// holds no match of its own at the start.
constexpr const char* kBoard = "RRBGW/GPRBG/WBGPW";

// Ending a status goes through here too, as None with 0 turns; the default of one turn suits only
// a status that is to last.
StatusChange StatusFor(StatusType status, int turns = 1) {
    StatusChange change(status);
    change.newTurns = turns;
    return change;
}

// Characters of the test catalogue, outside any battle.
class LoneCharacter : public testing::Test {
protected:
    // The levels are by slot. The 0 in the middle leaves the second ability unavailable, which the
    // tests of lent levels rely on.
    std::unique_ptr<Character> Knight(std::vector<int> abilityLevels = {1, 0, 15}) {
        auto progress = std::make_shared<CharacterProgressData>("knight", 5, false, false, false);
        progress->abilitySlotUpgradeLevels = std::move(abilityLevels);
        return Character::Load("knight", progress, &team, "", nullptr);
    }

    TestCatalogue content;
    TestEngine engine;
    // Characters are loaded with a pointer to this team. They are locals of the tests, so they are
    // gone before the fixture destroys it.
    Team team;
};

TEST_F(LoneCharacter, TakesItsNumbersFromItsRecord) {
    const auto knight = Knight();
    EXPECT_EQ(knight->GetHealthMax(), 140);
    EXPECT_EQ(knight->GetTempTotalHealth(), 140);
    EXPECT_EQ(knight->GetModifiedColorStrength(ColorType::Auxiliary), 14);
    EXPECT_EQ(knight->GetModifiedPrecision(), 1);
    EXPECT_EQ(knight->GetUIValue(UIValueType::RarityValue), 3);
    EXPECT_EQ(knight->GetUniqueID(), 1);
    EXPECT_EQ(Character::Load("", nullptr, &team, "", nullptr), nullptr);

    // Health goes back to the roster as a share, so a raised maximum does not outlast the battle.
    knight->ModifyHealthMax(140, 0);
    // The maximum is now 280 while current health is still 140, a share of one half; half of the
    // knight's own maximum of 140 is the 70 expected below.
    knight->WriteToProgress();
    EXPECT_EQ(knight->GetProgressData()->GetHealth(), 70);
}

// Rows set the status held, then the one that tries to follow. The held one has 2 turns, so a
// second stun of 1 turn is refused and one of 3 accepted. The knight is on team 0: source team 1
// is the other side, whose Airborne an invisible knight refuses, while the same change from team 0
// is accepted.
TEST_F(LoneCharacter, ItsStatusDecidesWhichOneMayFollow) {
    const struct {
        StatusType from, to;
        int turns;
        bool isAOE;
        int sourceTeam;
        bool accepted;
    } cases[] = {
        {Stunned, Stunned, 1, false, 1, false},
        {Stunned, Stunned, 3, false, 1, true},
        {Downed, Stunned, 1, true, 1, false},
        {Away, Downed, 0, false, 1, false},
        {Airborne, Downed, 0, false, 1, true},
        {Invisible, Stunned, 1, false, 1, false},
        {Invisible, Stunned, 1, true, 1, true},
        {Invisible, Airborne, 1, false, 1, false},
        {Invisible, Airborne, 1, false, 0, true},
        {InvisibleNoTile, Invisible, 1, false, 1, true},
        {Invisible, static_cast<StatusType>(7), 1, false, 1, false},
    };
    const auto knight = Knight();
    knight->SetTeamAndCharIndex(0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        // The last argument forces the status in, whatever the previous row left behind; without
        // it a row that ends in Downed could block the next one's start.
        ASSERT_TRUE(knight->SetStatus(nullptr, StatusFor(c.from, 2), true));
        StatusChange change = StatusFor(c.to, c.turns);
        change.isAOE = c.isAOE;
        change.sourceTeamIndex = c.sourceTeam;
        EXPECT_EQ(knight->SetStatus(nullptr, change, false), c.accepted);
        // A refused change must also leave the held status in place, not just return false.
        EXPECT_EQ(knight->GetStatus(), c.accepted ? c.to : c.from);
    }
}

TEST_F(LoneCharacter, AStatusCoversABorrowedLookWhileItLasts) {
    const auto knight = Knight();
    const SpriteReference borrowed("art/portraits/pim");
    knight->SetShapeshiftState(1, 0, false, borrowed, borrowed);
    StatusChange stun = StatusFor(Stunned);
    stun.shouldOverrideArt = true;
    stun.newPortraitForm = SpriteReference("art/portraits/quill");
    knight->SetStatus(nullptr, stun, false);
    // The borrowed look is applied again in the middle of the stun, and the stun's portrait must
    // still win. Once None replaces the stun, the borrowed portrait shows again without another
    // call.
    knight->ApplyShapeshiftAppearance();
    EXPECT_TRUE(knight->GetGameBoardPortraitFilePath(false) == stun.newPortraitForm);
    knight->SetStatus(nullptr, StatusFor(None, 0), false);
    EXPECT_TRUE(knight->GetGameBoardPortraitFilePath(false) == borrowed);
}

// The knight starts at levels 1, 0 and 15. Taking 5 from the first would go below zero, yet it
// stays at 1. The lent levels are not plain sums: 0 with 2 lent reads as 5, and 15 with 3 lent
// reads as 20.
TEST_F(LoneCharacter, TheBoardLendsAbilityLevelsButNeverTakesTheLast) {
    const auto knight = Knight();
    EXPECT_FALSE(knight->GetAbility(1)->isAvailable);
    knight->SetAbilityLevelDelta(-5, ColorType::Red);
    knight->SetAbilityLevelDelta(2, ColorType::Blue);
    knight->SetAbilityLevelDelta(3, ColorType::Green);
    knight->ResetAvailableAbilities(nullptr);
    EXPECT_EQ(knight->GetAbilityUpgradeLevelBySlot(0), 1);
    EXPECT_EQ(knight->GetAbilityUpgradeLevelBySlot(1), 5);
    EXPECT_EQ(knight->GetAbilityUpgradeLevelBySlot(2), 20);
    Ability* lent = knight->GetAbility(1);
    EXPECT_EQ(knight->GetGainedAbilities(), std::vector{lent});
    // Taking the loan back makes the same Ability object count as lost: availability changes, the
    // object does not, so the pointer taken above is still good for comparing.
    knight->ResetBoardStateAbilityLevelMod(nullptr);
    EXPECT_EQ(knight->GetLostAbilities(), std::vector{lent});

    knight->SetAbsoluteIndex(2);
    knight->RemoveAbilities();
    EXPECT_FALSE(lent->HasOwner());  // Still there for the tiles that point to it.
}

TEST_F(LoneCharacter, HazardsAndTeamUpsOfferOneAbility) {
    const auto hazard = HazardCharacter::Load({"spire", 5, 3}, &team, "", nullptr);
    EXPECT_EQ(hazard->GetAbilityUpgradeLevelBySlot(0), 10);
    EXPECT_FALSE(hazard->GetAbility(1)->isAvailable);
    EXPECT_FALSE(hazard->CanBeSelectedAsTarget());

    const auto token = std::make_shared<TeamUpToken>();
    token->characterID = "knight";
    token->abilitySlot = 1;
    token->abilityLevel = 5;
    const auto teamUp = TeamUpCharacter::Load(
        token, std::make_shared<CharacterProgressData>("knight", 5, false, false, false), &team, "", nullptr);
    EXPECT_EQ(teamUp->GetAbility(2)->GetColorType(), ColorType::Blue);
    EXPECT_EQ(teamUp->GetAbilityColor(0), ColorType::Auxiliary);
    EXPECT_FALSE(teamUp->CanActivateAbility(0));  // A hazard is no team-mate.
    // Loading a knight into the same team is the only thing that changes between the two checks.
    // It is kept in a local so that the team-mate still exists when the team-up is asked again.
    const auto knight = Knight();
    EXPECT_TRUE(teamUp->CanActivateAbility(0));
    // One activation uses the team-up up, even though its team-mate is still there.
    teamUp->NotifyAbilityActivated(0);
    EXPECT_FALSE(teamUp->CanActivateAbility(0));
}

// A hero whose one slot answers a match in its first set, and being damaged or the twin of being healed in its second.
constexpr const char* kSwitcher = R"("CharacterCategories": ["Hero"],
    "UseAbilitySets": true, "AbilitySlots": [{"Color": "Blue", "AbilityIDs": [0], "AbilitySetUpgradeIDs": [1]}],
    "Abilities": [
        {"Color": "Blue", "ActivationEventComparator": {"Type": "Match"}, "core": {}},
        {"Color": "Blue", "AbilitySet": 1, "core": {},
         "ActivationEventComparators": [{"Type": "Damaged"}, {"Type": "HealedDelayed"}]}])";

// The rules ask a character of each event whether it answers the type: the answer follows the set that the slot uses
// and whether its ability is available, and goes with the abilities.
TEST(CharacterEvents, AnswerTheTypesOfTheAvailableAbilityOfEachSlotsSet) {
    TestBattle battle({.heroes = {{.id = "hero", .members = kSwitcher}}, .foes = {{"foe"}}});
    Character& hero = battle.Hero();
    // Names are joined in the order of this list, each with a space after it, so the expected
    // strings depend on that order. Healed is asked as well to show that an answer to
    // HealedDelayed does not count for it.
    const auto answers = [&] {
        std::string types;
        for (const GameBoardEventType type : {GameBoardEventType::Match, GameBoardEventType::Damaged,
                                              GameBoardEventType::Healed, GameBoardEventType::HealedDelayed}) {
            types += hero.HasEventComparators(type) ? EnumName(type) + " " : "";
        }
        return types;
    };
    EXPECT_EQ(answers(), "Match ");
    // The set comes first and the slot second: this puts slot 0 on its second set.
    hero.SetCurrentAbilitySetIndexForSlot(1, 0);
    EXPECT_EQ(answers(), "Damaged HealedDelayed ");
    // Fetched after the switch, since GetAbility gives the ability of the set in use; before it,
    // this would be the one that answers Match.
    Ability& second = Deref(hero.GetAbility(0));
    hero.SetAbilityAvailable(second, false);
    EXPECT_EQ(answers(), "");
    hero.SetAbilityAvailable(second, true);
    hero.SetCurrentAbilitySetIndexForSlot(0, 0);
    EXPECT_EQ(answers(), "Match ");
    hero.RemoveAbilities();
    EXPECT_EQ(answers(), "");
}

// The battle looks for a listener of every event it raises, and skips the walk of the teams for a type that no
// character has ever answered: it still finds one exactly where a character answers the type now.
TEST(CharacterEvents, TheBattleFindsAListenerJustWhereACharacterAnswersTheType) {
    TestBattle battle({.heroes = {{.id = "hero", .members = kSwitcher}}, .foes = {{"foe"}}});
    Character& hero = battle.Hero();
    // Goes through every event type. An index of -1 stands for any slot or any team, so the three
    // ways of asking must agree, while the foe's team must never have a listener.
    const auto listened = [&] {
        std::string found;
        for (int n = 0; n < static_cast<int>(GameBoardEventType::Count); ++n) {
            const auto type = static_cast<GameBoardEventType>(n);
            const bool byHero = battle.Rules().HasListenerFor(type, kPlayerTeam, -1);
            EXPECT_EQ(battle.Rules().HasListenerFor(type, kPlayerTeam, 0), byHero) << EnumName(type);
            EXPECT_EQ(battle.Rules().HasListenerFor(type, -1, -1), byHero) << EnumName(type);
            EXPECT_FALSE(battle.Rules().HasListenerFor(type, kEnemyTeam, -1)) << EnumName(type);
            found += byHero ? EnumName(type) + " " : "";
        }
        return found;
    };
    EXPECT_EQ(listened(), "Match ");
    // Damaged and HealedDelayed get their first listener only now, after the battle was built, so
    // a record of answered types made once at the start would miss them.
    hero.SetCurrentAbilitySetIndexForSlot(1, 0);
    EXPECT_EQ(listened(), "Damaged HealedDelayed ");
    hero.RemoveAbilities();
    EXPECT_EQ(listened(), "");
}

TEST(CharacterHealth, DamageTakesTemporaryHealthFirstAndHealingStopsAtTheMaximum) {
    TestBattle battle({.board = kBoard, .heroes = {{.id = "hero", .health = 100}}});
    Character& hero = battle.Hero();
    const auto apply = [&](HealthChangeType type, int amount) {
        HealthChange change(type);
        change.SetBaseChangeAmount(amount);
        change.SetSourceCharacter(&battle.Foe());
        change.SetTargetCharacter(&hero);
        change.IsDamage() ? hero.Damage(&battle.Rules(), change, false) : hero.Heal(&battle.Rules(), change);
        return std::pair(hero.GetHealthMin(), hero.GetTempTotalHealth());
    };
    hero.SetNewRegularHealth(50);
    // This sets the total, not an addition: 70 over 50 regular is 20 temporary. The first blow of
    // 15 leaves 5 of it; the second takes those 5 and then 10 regular, giving 40.
    hero.SetNewTemporaryHealth(70);
    EXPECT_EQ(apply(HealthChangeType::Damage, 15), std::pair(50, 55));
    EXPECT_EQ(apply(HealthChangeType::Damage, 15), std::pair(40, 40));
    EXPECT_EQ(apply(HealthChangeType::Healing, 500), std::pair(100, 100));

    battle.State().gameBoardKeepLastCharacterAlive = true;
    EXPECT_EQ(apply(HealthChangeType::Damage, 500), std::pair(1, 1));
    battle.State().gameBoardKeepLastCharacterAlive = false;
    EXPECT_EQ(apply(HealthChangeType::Damage, 500), std::pair(0, 0));
    EXPECT_TRUE(hero.IsDowned());
    EXPECT_EQ(apply(HealthChangeType::Healing, 5), std::pair(0, 0));
    // Only health really lost counts: 15 + 15, then 99 for the blow that stopped at 1, then the
    // last 1, which makes 130 and not 1030.
    EXPECT_EQ(battle.Foe().GetBattleDamageDoneToEnemyTeam(), 130);
}

// A tile is worth 10; a match of four adds 0.25 to the factor, five 0.5 and each further one 0.25; a crit adds 1.1.
TEST(ClearedTiles, GiveDamageAndAP) {
    TestBattle battle({.board = kBoard});
    // Six red tiles give 60 × 1.75 = 105, and three with a crit 30 × 2.1 = 63. Tiles cleared
    // beside the match add their plain 10 outside the factor: 40 × 1.25 + 20 = 70.
    const struct {
        int size, crits, alsoCleared, damage;
    } cases[] = {
        {3, 0, 0, 30}, {4, 0, 0, 50}, {6, 0, 0, 105}, {3, 1, 0, 63}, {4, 0, 2, 70},
    };
    TileMatchSettings settings;
    settings.clearedTilesGenerateDamage = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        GameBoardTileModificationGroup group;
        group.SetIsMatchGroup(ColorType::Red, c.crits, c.size);
        for (int i = 0; i < c.size + c.alsoCleared; ++i) {
            // Locations fill rows of five, so the rows with six tiles run on into the second row
            // of the board.
            const auto mod = std::make_shared<GameBoardTileModification>(TileLocation(i % 5, i / 5));
            battle.Tile(mod->loc).SetType(i < c.size ? TileType::Red : TileType::Blue);
            mod->SetConvertToTypes(TileTypeStruct(TileType::None));
            mod->SetIsMatchTile(i < c.size);
            group.Add(mod);
        }
        // AP adds up between rows, so Red starts again from 0. Only the last row clears blue
        // tiles, so Blue needs no reset.
        battle.SetAP(ColorType::Red, 0);
        battle.Hero().ApplyEffectsOfClearedTiles(&battle.Rules(), nullptr, group, settings);
        EXPECT_EQ(group.damage, c.damage);
        EXPECT_EQ(battle.AP(ColorType::Red), c.size);
        EXPECT_EQ(battle.AP(ColorType::Blue), c.alsoCleared);
    }
    // The damage was worked out into the group but not dealt, so the foe still has its full health
    // after the whole table.
    EXPECT_EQ(battle.Foe().GetHealthMin(), 1000);
}

TEST(CharacterAbility, IsPaidForOnlyWhenItFires) {
    // The ability's core is an empty definition, so even a permitted activation has nothing to do
    // and ends in NoEffect.
    TestContent core({{"idle.json", "{}"}});
    TestBattle battle(
        {.board = kBoard,
         .heroes = {
             {.id = "hero",
              .members =
                  R"("Abilities": [{"Color": "Red", "ChargeCost": 6, "MaxUpgradeLevel": 20, "coreData": "idle"}])"}}});
    const auto fire = [&](int slot) {
        const GameBoardEventPtr event = GameBoardEvent::MakeEvent(GameBoardEventType::AbilityTriggered);
        return battle.Hero().ActivateAbility(slot, nullptr, &battle.Rules(), event).code;
    };
    battle.SetAP(ColorType::Red, 5);
    EXPECT_EQ(fire(0), AbilityActivationResult::NotEnoughAP);
    // 8 covers the cost of 6, so the refusals that follow come from the missing slot and the stun,
    // not from the AP. The 8 must still be there after each of them.
    battle.SetAP(ColorType::Red, 8);
    EXPECT_EQ(fire(1), AbilityActivationResult::InvalidAbility);
    battle.Hero().SetStatus(nullptr, StatusFor(Stunned), false);
    EXPECT_EQ(fire(0), AbilityActivationResult::CantActivate);
    EXPECT_EQ(battle.AP(ColorType::Red), 8);
    battle.Hero().SetStatus(nullptr, StatusFor(None, 0), false);
    EXPECT_EQ(fire(0), AbilityActivationResult::NoEffect);
    EXPECT_EQ(battle.AP(ColorType::Red), 8);
}

TEST(CharacterTexts, ShowEveryValueInOrder) {
    TestBattle battle({.board = kBoard});
    battle.Hero().SetStatus(nullptr, StatusFor(InvisibleNoTile), false);
    std::vector<CharacterUIValuePair> values;
    battle.Hero().GetUIValues(&battle.Rules(), "", 0, values);
    // The texts below are looked up by position, so this must stop the test before a shorter list
    // is indexed. A value added in the middle shifts the later positions.
    ASSERT_EQ(values.size(), 92u);
    const std::pair<int, const char*> texts[] = {{10, "0"},    {17, "1000"}, {19, "3"}, {20, "Invisible"}, {33, "10"},
                                                 {40, "2.1x"}, {60, "1"},    {67, ""},  {90, "1"}};
    for (const auto& [type, text] : texts) {
        EXPECT_EQ(values[type].value, text) << type;
    }
}

}  // namespace

}  // namespace tsr
