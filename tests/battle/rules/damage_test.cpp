/*
 * Strikes, heals, stuns and shields characters in a small battle and checks the exact health,
 * events and statuses that follow. The fixtures build on CombatRig, which supplies the battle, its
 * rules and helpers such as Hit, Blow, Plant and Grant. The expected numbers count from 1000
 * health for each character. Some tests send a blow all the way through the rules, while others
 * call one step that adjusts its amount and read the blow itself. Owner effects, guards and
 * delayed events live on in the shared rules, so tests that loop over cases renew or clear them
 * between rounds.
 */
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "battle/abilities/status_change.h"
#include "combat_rig.h"

namespace tsr {
namespace {

using Healths = std::vector<int>;
using Effect = TileCharacterEffectType;

struct Damage : testing::Test, CombatRig {};

// The third hero has an ability that answers the twins of the events of damage and healing, though it is not available
// yet as they are raised: someone may answer them by the time they are sent, so each keeps its place and its facts.
struct HeardDamage : testing::Test, CombatRig {
    static TestBattleSetUp Teams() {
        TestBattleSetUp teams = CombatRig::Teams();
        // The ability lists the delayed twins of six events and has no effects of its own, so it
        // can count as a listener without changing the numbers that a test reads.
        teams.heroes[2].members = R"("Abilities": [{"Color": "Blue", "ActivationType": "OnGameBoardEvent",
            "ActivationEventComparators": [{"Type": "AboutToBeDamagedDelayed"}, {"Type": "AboutToBeDownedDelayed"},
                {"Type": "DamagedDelayed"}, {"Type": "DownedDelayed"}, {"Type": "StatusChangedDelayed"},
                {"Type": "HealedDelayed"}],
            "core": {"Effects": []}}])";
        return teams;
    }

    HeardDamage() : CombatRig(Teams()) {
        // The ability exists once the base has built the battle, so it is switched off here and
        // not in the team's description.
        battle.Hero(2).SetAbilityAvailable(Deref(battle.Hero(2).GetAbility(0)), false);
    }
};

TEST_F(HeardDamage, AHitRaisesItsEventsInOrderAndTheDownedGiveWay) {
    using enum GameBoardEventType;
    // With its ability switched off the third hero is no listener at this moment, yet the events
    // must still be queued below.
    ASSERT_FALSE(rules.HasListenerFor(DamagedDelayed, -1, -1));
    // Four tiles tell apart what goes with a downed character: its plain countdown is removed,
    // while its countdown marked keepAlive, its blade and a trap planted without an owner stay.
    Plant({0, 0}, TileSubType::Countdown, battle.Foe(0));
    Plant({1, 0}, TileSubType::Countdown, battle.Foe(0)).keepAlive = true;
    Plant({2, 0}, TileSubType::Blade, battle.Foe(0));
    battle.Tile({3, 0}).SetSubType(TileSubType::Trap);
    // Emptied after the planting, so that the list below holds what the hit alone has raised.
    rules.delayedEvents.clear();
    Hit(battle.Foe(0), 1200);

    std::vector<GameBoardEventType> raised;
    for (const GameModeGameBoard::DelayedEvent& event : rules.delayedEvents) {
        // The queue holds the delayed twins, which are turned back into the immediate types so
        // that the order can be compared with those.
        raised.push_back(GameBoardEventTypeExtension::GetImmediateVersion(event.type));
    }
    ASSERT_EQ(raised, (std::vector{AboutToBeDamaged, AboutToBeDowned, Damaged, Downed, StatusChanged}));
    // Entry 2 is the Damaged event, as the order checked above guarantees. The blow of 1200 meets
    // 1000 health, so the clamped amount is 1000 and the unclamped one keeps the full 1200.
    EXPECT_EQ(rules.delayedEvents[2].parameters->damageAmount, 1000);
    EXPECT_EQ(rules.delayedEvents[2].parameters->damageAmountNoMaxClamp, 1200);
    EXPECT_TRUE(battle.Foe(0).IsDowned());
    // The downed foe in slot 0 gives up its place as the current one, which passes to slot 2 and
    // not to the neighbour in slot 1.
    EXPECT_EQ(rules.currentEnemyChar, 2);
    // The flag follows harm to the player's heroes, so a hit on a foe leaves it unset.
    EXPECT_FALSE(rules.tookAnyDamage);

    rules.ResolveModifications();
    for (const auto [column, stays] : {std::pair(0, false), {1, true}, {2, true}, {3, true}}) {
        EXPECT_EQ(battle.Tile({column, 0}).GetFullType().IsSpecial(), stays) << column;
    }
}

// The guard in slot 1 takes the whole 100 and becomes the current hero. That spends the guard, so
// the next 10 land on the hero they were meant for, leaving 990 and 900.
TEST_F(Damage, AGuardStepsInForOneHit) {
    battle.Hero(1).SetGuarding(true);
    Hit(battle.Hero(0), 100);
    EXPECT_EQ(rules.currentFriendlyChar, 1);
    Hit(battle.Hero(0), 10);
    EXPECT_EQ(Health(kPlayerTeam), (Healths{990, 900, 1000}));
    EXPECT_TRUE(rules.tookAnyDamage);
}

// A guard is spent by a blow on its own side only, whichever side it stands on: the other side's hits leave it.
TEST_F(Damage, AGuardWaitsThroughTheOtherSidesHits) {
    for (const int side : {kPlayerTeam, kEnemyTeam}) {
        SCOPED_TRACE(side);
        Character& guard = Deref(rules.GetCharacter(side, 1));
        Character& ward = Deref(rules.GetCharacter(side, 0));
        // The other side's index is 1 - side, which relies on the two teams being numbered 0 and
        // 1.
        Character& other = Deref(rules.GetCharacter(1 - side, 0));
        guard.SetGuarding(true);
        Hit(other, 10);
        ASSERT_TRUE(guard.IsGuarding());
        // Health is read here and compared as a difference, because the first round leaves its
        // marks on the second: the foe hit for 10 as the other side is then the ward, and starts
        // at 990.
        const int guardHealth = guard.GetHealthMin();
        const int wardHealth = ward.GetHealthMin();
        Hit(ward, 100);
        EXPECT_EQ(guard.GetHealthMin(), guardHealth - 100);
        EXPECT_EQ(ward.GetHealthMin(), wardHealth);
        EXPECT_FALSE(guard.IsGuarding());
    }
}

// A guard that the blow it took downs is spent with it, on either side: the next blow at its ward lands on the ward.
TEST_F(Damage, AGuardDownedByTheBlowItTookGuardsNoMore) {
    for (const int side : {kPlayerTeam, kEnemyTeam}) {
        SCOPED_TRACE(side);
        Character& guard = Deref(rules.GetCharacter(side, 1));
        Character& ward = Deref(rules.GetCharacter(side, 0));
        guard.SetGuarding(true);
        // The guard has 1000 health against a blow of 1500. The 500 left over are not passed on,
        // so the ward still has 1000.
        Hit(ward, 1500);
        EXPECT_TRUE(guard.IsDowned());
        EXPECT_FALSE(guard.IsGuarding());
        EXPECT_EQ(ward.GetHealthMin(), 1000);
        int standing = -1;
        EXPECT_FALSE(rules.GetCurrentGuard(side, standing));
        Hit(ward, 10);
        EXPECT_EQ(ward.GetHealthMin(), 990);
    }
}

TEST_F(Damage, TheWeakestCandidateGuards) {
    // One point of damage breaks the tie between the two candidates: the hero with 999 health is
    // chosen over the one with 1000, although it comes second in the list.
    Hit(battle.Hero(2), 1);
    std::vector candidates = {&battle.Hero(1), &battle.Hero(2)};
    EXPECT_TRUE(rules.PrepGuardingCharacter(kPlayerTeam, candidates));
    EXPECT_EQ(rules.GetPreppedGuardingCharacter(), &battle.Hero(2));
}

// A twin that nobody answers still does, as it is sent, what an unanswered event does: the team that it is offered to
// forgets the guard that it had prepared, while an event for one character or a team that is not there changes none.
// So does each of several such twins in a row.
TEST_F(Damage, AnUnansweredTwinStillClearsThePreparedGuardAsItIsSent) {
    using enum GameBoardEventType;
    using Offers = std::vector<std::pair<int, int>>;
    // A listener would take the events down another path, so the case is worth nothing unless
    // nobody can answer this type.
    ASSERT_FALSE(Character::MayAnyAnswer(TurnStartedDelayed));
    std::vector candidates = {&battle.Hero(1), &battle.Hero(2)};
    // An index of -1 stands for no particular one. An offer to the enemy team clears the guard
    // too, although it was prepared for the player's team, while one to team 7 does not, as there
    // is no such team. In a row of offers, a single one that clears is enough, wherever it stands.
    const struct {
        Offers offers;  // To a team and a character, in a row.
        bool clears;
    } cases[] = {
        {{{kPlayerTeam, -1}}, true},
        {{{-1, -1}}, true},
        {{{kEnemyTeam, -1}}, true},
        {{{kPlayerTeam, 1}}, false},
        {{{7, -1}}, false},
        {{{kPlayerTeam, 1}, {kPlayerTeam, 1}}, false},
        {{{kPlayerTeam, 1}, {kPlayerTeam, -1}}, true},
        {{{kPlayerTeam, 1}, {7, -1}, {kEnemyTeam, -1}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{}", c.offers));
        rules.delayedEvents.clear();
        for (const auto& [team, character] : c.offers) {
            rules.ActivateEventAbilities(TurnStarted, team, character, false);
        }
        ASSERT_FALSE(rules.delayedEvents.empty());
        // The guard is prepared after the events are raised and before they are sent, so if it is
        // gone afterwards, the sending has cleared it.
        ASSERT_TRUE(rules.PrepGuardingCharacter(kPlayerTeam, candidates));
        rules.SendDelayedEvents();
        EXPECT_TRUE(rules.delayedEvents.empty());
        EXPECT_EQ(rules.GetPreppedGuardingCharacter() == nullptr, c.clears);
    }
}

TEST_F(Damage, ARedirectServesOneHit) {
    // The blow is 90 and a plain hit of 1 on the first foe follows, so that foe's result includes
    // both. Split three ways, 90 gives 30 each, and the first foe ends at 1000 - 30 - 1 = 969.
    // Without a split each target takes the full share: at 200 percent both lose 180. An area hit
    // ignores the redirect, leaving 1000 - 90 - 1 = 909.
    const struct {
        const char* why;
        std::vector<int> slots;
        float percent;
        bool split, areaHit;
        Healths left;
    } cases[] = {
        {"moved", {1}, 100, false, false, {999, 910, 1000}},
        {"split, itself included", {1, 0, 2}, 100, true, false, {969, 970, 970}},
        {"raised for each", {1, 2}, 200, false, false, {999, 820, 820}},
        {"lowered", {2}, 50, false, false, {999, 1000, 955}},
        {"wasted on an area hit", {1}, 100, false, true, {909, 1000, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<int> targets;
        for (const int slot : c.slots) {
            targets.push_back(battle.Foe(slot).GetAbsoluteIndex());
        }
        battle.Foe(0).SetRedirect(targets, c.percent, c.split, false);
        const HealthChangePtr blow = Blow(battle.Foe(0), 90);
        blow->isAOE = c.areaHit;
        rules.DamageCharacter(blow, nullptr, nullptr);
        // This second hit shows that the redirect is spent: it lands on the first foe in each
        // case, even after an area hit that the redirect did not move.
        Hit(battle.Foe(0), 1);
        EXPECT_EQ(Health(kEnemyTeam), c.left);
        // The expected healths count from full, so the foes are healed before the next case.
        std::ranges::for_each(rules.enemyChars, &Character::SetCurrentHealthToMaxHealth);
    }
}

TEST_F(Damage, OwnerEffectsAddUp) {
    struct Granted {
        Effect type;
        int value;
        bool stacks = false;
    };
    constexpr Effect kPercent = Effect::ReduceDamageByPercent;
    // The reduction is what gets rounded, a half going to the odd neighbour: 50 percent of 5 is
    // 2.5, taken as 3, which leaves 2, and 50 percent of 7 is 3.5, also taken as 3, which leaves
    // 4. Plain percentages compete while stacking ones are summed, and the larger result counts:
    // 40 beats 10 + 20. Increases come before reductions, so 100 + 20 halved is 60.
    const struct {
        const char* why;
        std::vector<Granted> effects;
        // The extra part is reduced separately from the base: a reduction by 10 turns 100 and 30
        // into 90 and 20, so 110 are dealt.
        int base, extra, dealt;
    } cases[] = {
        {"the largest wins", {{kPercent, 20}, {kPercent, 30}}, 100, 0, 70},
        {"stacking ones add", {{kPercent, 20, true}, {kPercent, 30, true}}, 100, 0, 50},
        {"the larger of the two kinds", {{kPercent, 40}, {kPercent, 10, true}, {kPercent, 20, true}}, 100, 0, 60},
        {"2.5 rounds up", {{kPercent, 50}}, 5, 0, 2},
        {"3.5 rounds down", {{kPercent, 50}}, 7, 0, 4},
        {"a value comes off both parts", {{Effect::ReduceDamageByValue, 10}}, 100, 30, 110},
        {"never below 1", {{Effect::ReduceDamageByValue, 500}}, 100, 0, 1},
        {"raised first", {{kPercent, 50}, {Effect::IncreaseDamageByValue, 20}}, 100, 0, 60},
        {"cancelled", {{Effect::IncreaseDamageByPercent, 50}, {Effect::ReduceDamageEntirely, 0}}, 100, 30, 0},
        {"spared", {{Effect::ReduceDamageToPreventDowned, 5}}, 2000, 0, 995},
        {"heals are another matter", {{Effect::ReduceHealEntirely, 0}}, 100, 0, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        for (const Granted& effect : c.effects) {
            Grant(effect.type, battle.Foe(), effect.value).stacks = effect.stacks;
        }
        const HealthChangePtr blow = Blow(battle.Foe(), c.base);
        blow->extraChangeAmount = c.extra;
        rules.DamageCharacter(blow, nullptr, nullptr);
        EXPECT_EQ(1000 - battle.Foe().GetHealthMin(), c.dealt);
        battle.Foe().SetCurrentHealthToMaxHealth();
        // Granted effects stay in the rules until they are removed, and would otherwise add to
        // those of the next case.
        rules.currentOwnerEffects.Clear();
    }
}

// The effect has one use and a threshold of 10. The hit on another foe and the hit of exactly 10
// both pass without spending it, the 200 are cancelled and use it up, and the last 30 land: 1000 -
// 10 - 30 = 960.
TEST_F(Damage, AnEffectIsSpentOnlyByAHitThatItConcerns) {
    TileCharacterEffectData& ward = Grant(Effect::ReduceDamageEntirely, battle.Foe(), 0);
    ward.useIndefinitely = false;
    ward.baseThreshold = HString::Create("threshold");
    granted->baseThreshold = 10;
    granted->useCount = 1;
    Hit(battle.Foe(1), 50);
    Hit(battle.Foe(), 10);
    Hit(battle.Foe(), 200);
    Hit(battle.Foe(), 30);
    EXPECT_EQ(Health(kEnemyTeam), (Healths{960, 950, 1000}));
}

// A blow gains from the blades of the side opposite its target and loses to the shields of the
// target's own side. On the foe that is 100 + 7 - 3 = 104. On the hero, 100 + 20 - 500 would be
// negative and stops at 1.
TEST_F(Damage, BladesAndShieldsCountForTheirOwnSide) {
    Plant({0, 0}, TileSubType::Blade, battle.Hero(), 7);
    Plant({1, 0}, TileSubType::Blade, battle.Foe(), 20);
    Plant({2, 0}, TileSubType::Shield, battle.Foe(), 3);
    Plant({3, 0}, TileSubType::Shield, battle.Hero(), 500);
    const auto amount = [&](const Character& target) {
        const HealthChangePtr blow = Blow(target, 100);
        // The step changes the amount on the blow, which is never dealt here, so the same tiles
        // can be tried against several targets.
        rules.ModifyHealthChangeBySpecialTiles(nullptr, *blow);
        return blow->GetFinalChangeAmount();
    };
    EXPECT_EQ(amount(battle.Foe()), 104);
    EXPECT_EQ(amount(battle.Hero()), 1);
    // The effect on the target names blades as the kind to be ignored, so the hero's 7 drop out
    // and the foe's own shield still counts: 100 - 3 = 97.
    Grant(Effect::PreventDamageModification, battle.Foe(), 0).ignorableSubTypes = {TileSubType::Blade};
    EXPECT_EQ(amount(battle.Foe()), 97);
}

// The first foe's ability shields its own side from single blows by 5, and sharpens blows on the heroes by 2, and
// area blows on them by 3 more. The modifier of 2 names two kinds of blow but is handed out once, so a single blow
// takes 2; the kind of area blow that it has already answered goes to the next modifier that names it.
// With AP effects in play a match gives no less than nothing, though the effects cancel out; without any, a loss from
// a match passes as it is.
TEST_F(Damage, AMatchsAPNeverGoesBelowNothingWhileAPEffectsAreInPlay) {
    const auto gain = [&](int fromMatches, int fromOther) {
        return rules.AdjustAPMatchGainFromEffects(APChangeContext::Match, battle.Hero().GetAbsoluteIndex(), fromMatches,
                                                  fromOther, ColorType::Red, nullptr);
    };
    EXPECT_EQ(gain(-3, 0), -3);
    Grant(TileCharacterEffectType::IncreaseAPMatchGainByValue, battle.Hero(), 2);
    Grant(TileCharacterEffectType::ReduceAPMatchGainByValue, battle.Hero(), 2);
    // The gain from matches is held at nothing before the rest is added: -3 + 2 - 2 becomes 0, and
    // the -1 from elsewhere then passes in full. A positive gain shows the effects cancelling: 4 +
    // 2 - 2 + 1 = 5.
    EXPECT_EQ(gain(-3, 0), 0);
    EXPECT_EQ(gain(-3, -1), -1);
    EXPECT_EQ(gain(4, 1), 5);
}

struct TargetModifiers : testing::Test, CombatRig {
    static TestBattleSetUp Teams() {
        TestBattleSetUp teams = CombatRig::Teams();
        // Friendly and Enemy are seen from the holder, the first foe: Friendly shapes blows on
        // foes and Enemy blows on heroes. ActAsShield takes the value off and ActAsBlade adds it.
        teams.foes[0].members = R"("Abilities": [{"Color": "Red", "core": {"TargetDamageModifiers": {
            "Friendly": [{"IncludeTargetTypes": ["Single"], "ModifierValueName": "__Five__", "ActAsShield": true}],
            "Enemy": [{"IncludeTargetTypes": ["Single", "AreaOfEffect"], "ModifierValueName": "__Two__",
                "ActAsBlade": true},
                {"IncludeTargetTypes": ["AreaOfEffect"], "ModifierValueName": "__Three__", "ActAsBlade": true}]}}}])";
        return teams;
    }

    TargetModifiers() : CombatRig(Teams()) {}

    int Amount(const Character& target, bool isArea = false) {
        const HealthChangePtr blow = Blow(target, 100);
        blow->SetIsAOEChange(isArea);
        // True does not mean that the amount has changed: it is also expected when no modifier
        // applies and the blow stays at 100.
        EXPECT_TRUE(rules.ModifyHealthChangeByTargetModifiers(*blow));
        return blow->GetFinalChangeAmount();
    }
};

TEST_F(TargetModifiers, EveryoneOnTheFieldShapesABlowBySide) {
    EXPECT_EQ(Amount(battle.Foe(1)), 95);
    EXPECT_EQ(Amount(battle.Foe(0)), 95);
    EXPECT_EQ(Amount(battle.Hero(1)), 102);
    // An area blow meets both modifiers that name its kind, so 100 + 2 + 3 = 105.
    EXPECT_EQ(Amount(battle.Hero(1), true), 105);

    // Whoever strikes, the side of the target decides.
    const HealthChangePtr own = Change(HealthChangeType::Damage, battle.Foe(2), battle.Foe(1), 100);
    rules.ModifyHealthChangeByTargetModifiers(*own);
    EXPECT_EQ(own->GetFinalChangeAmount(), 95);
}

TEST_F(TargetModifiers, OnlyAnAvailableAbilityOfSomeoneAbleToActCounts) {
    Character& holder = battle.Foe(0);
    holder.SetAbilityAvailable(Deref(holder.GetAbility(0)), false);
    EXPECT_EQ(Amount(battle.Foe(1)), 100);
    EXPECT_EQ(Amount(battle.Hero(1)), 100);
    // Switching the ability back on must count at once, so whatever the rules remember about
    // modifiers has to follow each change of availability.
    holder.SetAbilityAvailable(Deref(holder.GetAbility(0)), true);
    EXPECT_EQ(Amount(battle.Hero(1)), 102);
    // The ability is available again, so being downed is the one thing that silences its holder
    // here.
    Hit(holder, 1000);
    EXPECT_EQ(Amount(battle.Foe(1)), 100);
    EXPECT_EQ(Amount(battle.Hero(1)), 100);
}

// A character whose abilities shape the blows on one side only is asked for that side, and passed over for the other:
// the first foe here sharpens single blows on the heroes by 2, and leaves those on its own side as they are.
struct OneSidedTargetModifiers : testing::Test, CombatRig {
    static TestBattleSetUp Teams() {
        TestBattleSetUp teams = CombatRig::Teams();
        teams.foes[0].members = R"("Abilities": [{"Color": "Red", "core": {"TargetDamageModifiers": {
            "Enemy": [{"IncludeTargetTypes": ["Single"], "ModifierValueName": "__Two__", "ActAsBlade": true}]}}}])";
        return teams;
    }

    OneSidedTargetModifiers() : CombatRig(Teams()) {}
};

TEST_F(OneSidedTargetModifiers, OnlyTheSideThatItsAbilitiesNameIsShaped) {
    for (const auto& [target, amount] :
         {std::pair(&battle.Hero(1), 102), {&battle.Hero(0), 102}, {&battle.Foe(1), 100}, {&battle.Foe(0), 100}}) {
        const HealthChangePtr blow = Blow(*target, 100);
        rules.ModifyHealthChangeByTargetModifiers(*blow);
        EXPECT_EQ(blow->GetFinalChangeAmount(), amount) << target->GetTeamIndex() << target->GetCharIndex();
    }
}

// The foe takes 7 + 5 from the two tiles and 300 * 0.5 = 150 from the minion, which leaves 838.
// The foe's own tile of 40 does nothing in the heroes' phase.
TEST_F(Damage, TilesStrikeOverTimeInTheirOwnTeamsPhase) {
    Plant({0, 0}, TileSubType::DamageOverTime, battle.Hero(), 7);
    Plant({1, 0}, TileSubType::DamageOverTime, battle.Hero(), 5);
    Plant({2, 0}, TileSubType::Minion, battle.Hero()).minionBaseStrengthValue = 300;
    battle.Tile({2, 0}).minionPercentStrengthDamageValue = 0.5f;
    Plant({3, 0}, TileSubType::DamageOverTime, battle.Foe(), 40);
    rules.DoHealthChangeOverTimePhase();
    EXPECT_EQ(battle.Foe().GetHealthMin(), 1000 - 12 - 150);
    EXPECT_EQ(battle.Hero().GetHealthMin(), 1000);
}

TEST_F(HeardDamage, HealingStopsAtFullHealthAndOnlyARevivalRaisesTheDowned) {
    Character& hero = battle.Hero(1);
    Hit(hero, 4);
    rules.HealCharacter(Change(HealthChangeType::Healing, hero, hero, 10), nullptr);
    // The hero lacks 4 health, so a heal of 10 reports 4. The event is there to be read because
    // this fixture has an ability that names the healing twin.
    EXPECT_EQ(rules.delayedEvents.back().parameters->healAmount, 4);
    Hit(hero, 1000);
    rules.HealCharacter(Change(HealthChangeType::Healing, hero, hero, 10), nullptr);
    EXPECT_EQ(hero.GetHealthMin(), 0);
    rules.ReviveCharacter(Change(HealthChangeType::Revive, hero, hero, 250), nullptr);
    EXPECT_EQ(hero.GetHealthMin(), 250);
    EXPECT_TRUE(hero.CanTakeAction());
}

TEST_F(Damage, OwnerEffectsShortenOrRefuseAStatus) {
    const auto stun = [&](Character& target, int turns) {
        StatusChange change(StatusType::Stunned);
        change.newTurns = turns;
        change.notifyUI = true;
        change.sourceCharacterAbsoluteIndex = battle.Hero().GetAbsoluteIndex();
        change.targetCharacterAbsoluteIndex = target.GetAbsoluteIndex();
        return rules.ApplyCharacterStatus(&target, change);
    };
    // The effect takes two turns off a stun. A stun of 2 comes to 0 and is refused, while one of 5
    // takes hold for 3.
    Grant(Effect::ModifyStatusChangeTurns, battle.Foe(0), -2).affectedStatusTypes = {StatusType::Stunned};
    EXPECT_FALSE(stun(battle.Foe(0), 2));
    EXPECT_TRUE(stun(battle.Foe(0), 5));
    EXPECT_EQ(battle.Foe(0).GetStatusDurationTurns(), 3);

    TileCharacterEffectData& immunity = Grant(Effect::StatusChangeImmunity, battle.Foe(1), 0);
    immunity.affectedStatusTypes = {StatusType::Stunned};
    immunity.useIndefinitely = false;
    // With a single use, the immunity refuses the first stun and is spent by it, so the same stun
    // then succeeds.
    granted->useCount = 1;
    EXPECT_FALSE(stun(battle.Foe(1), 1));
    EXPECT_TRUE(stun(battle.Foe(1), 1));
}

TEST_F(Damage, InvisibilityLastsAsLongAsItsTile) {
    GameBoardTile& tile = Plant({0, 0}, TileSubType::Invisible, battle.Hero());
    tile.SetTarget(kPlayerTeam, false, battle.Hero().GetAbsoluteIndex());
    rules.UpdateCharacterInvisibility(&battle.Hero());
    EXPECT_TRUE(battle.Hero().IsInvisible());
    // An invisible hero also gives up its place as the current one.
    EXPECT_NE(rules.currentFriendlyChar, 0);
    tile.ClearSubTypes();
    // The tile is the source of the state and the character is brought into line by this call, so
    // it is repeated after the tile has changed.
    rules.UpdateCharacterInvisibility(&battle.Hero());
    EXPECT_FALSE(battle.Hero().IsInvisible());
}

}  // namespace
// A match pays its AP in the colour that an owner effect turns it to, and the other tiles in their own.
TEST(MatchAP, IsPaidInTheColourThatAnOwnerEffectTurnsItTo) {
    TestBattleSetUp setUp = CombatRig::Teams();
    // Rows are listed from row 0. Swapping the red at column 2 of row 1 with the blue above it
    // completes three reds in row 0. The three drops refill those columns without making another
    // match, so the payment is exactly 3.
    setUp.board = "RRBGW/GPRBG/WBGPW";
    setUp.drops = "KTK";
    CombatRig rig(setUp);
    TileCharacterEffectData& turn = rig.Grant(TileCharacterEffectType::ChangeAPGainColor, rig.battle.Hero(), 0);
    turn.affectedColors = {ColorType::Red};
    turn.changeAPGainColorTo = ColorType::Blue;
    turn.apChangeContexts = {APChangeContext::Match};
    // The effect is made to cover the hero team's regular characters, so the outcome does not hang
    // on which of them the match is counted for.
    rig.granted->affectedCharsAbsoluteIndices.clear();
    for (const Character* hero : rig.rules.ListRegularCharacters(kPlayerTeam)) {
        rig.granted->affectedCharsAbsoluteIndices.push_back(hero->GetAbsoluteIndex());
    }
    // Blue is compared with its amount before the swap, while red must still be at 0 after it.
    const int blue = rig.battle.AP(ColorType::Blue);

    ASSERT_EQ(rig.battle.Swap({2, 1}, {2, 0}), SwapResult::Success);
    EXPECT_EQ(rig.battle.AP(ColorType::Red), 0);
    EXPECT_EQ(rig.battle.AP(ColorType::Blue), blue + 3);
}

}  // namespace tsr
