/*
 * Checks the small value types behind the battle board on their own, with no battle running:
 * events and their records, tile messages, health changes, team pools, effect phases, tile prompts
 * and colour names. Each test builds its own objects, but the numbering of events carries over
 * from one MakeEvent call to the next. The first test relies on absolute numbers, so the count
 * must stand at its start when it begins. The Null event test reads its first number and counts on
 * from there, so it can follow tests that made events.
 */
#include <gtest/gtest.h>

#include "battle/board/display/tile_colors.h"
#include "battle/board/events/game_board_effect.h"
#include "battle/board/events/game_board_events.h"
#include "battle/board/events/player_input.h"
#include "battle/board/grid/game_board_tile.h"
#include "battle/board/grid/game_board_tile_modification.h"
#include "battle/board/health/health_change.h"
#include "battle/board/teams/team.h"
#include "engine/base/checked.h"

namespace tsr {

namespace {

TEST(BoardEvents, EveryTypeIsMadeAndClassifiedByItsNumber) {
    using namespace GameBoardEventTypeExtension;
    // Starts at -1, which MakeEvent must also turn into an event. That event gets number 1, the
    // one for 0 gets 2, and so on, hence n + 2 below.
    for (int n = -1; n <= 57; ++n) {
        SCOPED_TRACE(n);
        const auto type = static_cast<GameBoardEventType>(n);
        const GameBoardEventPtr event = GameBoardEvent::MakeEvent(type);
        ASSERT_TRUE(event);
        EXPECT_EQ(event->GetEventType(), type);
        EXPECT_EQ(event->GetUniqueID(), n + 2);
        EXPECT_EQ(event->IsDelayed(), n >= 2 && n % 2 == 0 && n != 52);
        // An odd type maps to the even one after it, and an even type to itself: 3 and 4 both give
        // 4. 51 and 57 have no delayed partner and map to themselves. So does -1, since -1 % 2 is
        // -1 in C++, not 1.
        EXPECT_EQ(static_cast<int>(GetDelayVersion(type)), n % 2 == 1 && n != 51 && n != 57 ? n + 1 : n);
        EXPECT_EQ(IsAbilityFiredType(type), n == 25 || n == 26 || n == 47 || n == 48);
        EXPECT_EQ(IsPassiveType(type),
                  (n >= 3 && n <= 24) || (n >= 27 && n <= 46) || n == 49 || n == 50 || (n >= 53 && n <= 56));
    }
    // Count is no event type, and asking for it yields null instead of an event.
    EXPECT_FALSE(GameBoardEvent::MakeEvent(GameBoardEventType::Count));
}

TEST(BoardEvents, KeepTheirNumbersAndShareTheirRecord) {
    const auto facts = std::make_shared<GameBoardEventParameters>();
    facts->damageAmount = 40;
    const GameBoardEventPtr event = GameBoardEvent::MakeEvent(GameBoardEventType::DamagedDelayed, facts, 1, 2, true);
    // Changing the record after the event is made tells copied facts from shared ones. The damage
    // stays 40, so it was taken when the event was made, while the context added on the next line
    // is seen through the event.
    facts->damageAmount = 1;
    facts->healthChangeContexts.Add(HealthChangeContext::Cascade);

    const auto& damaged = CheckedCast<GameBoardEventDamaged>(event);
    EXPECT_EQ(damaged.GetDamage(), 40);
    EXPECT_TRUE(damaged.GetContexts().Contains(HealthChangeContext::Cascade));
    EXPECT_EQ(damaged.ActivateForChar(), 2);
}

TEST(BoardEvents, ARecordMadeAgainHasNoneOfTheFactsOfTheLastAndItsTilesAreLetGo) {
    // A weak pointer watches the tile without keeping it alive. Once the scope below drops the
    // last handle to the record, expiry proves that the record let go of its tile copies then, not
    // at the next Make.
    std::weak_ptr<GameBoardTile> copy;
    {
        const GameBoardEventParametersPtr facts = GameBoardEventParameters::Make();
        facts->damageAmount = 40;
        facts->color = ColorType::Red;
        facts->healthChangeContexts.Add(HealthChangeContext::Cascade);
        facts->tileLocs = {{1, 2}, {3, 4}};
        facts->tileCopies.push_back(std::make_shared<GameBoardTile>());
        facts->fullyDestroyed = {true};
        copy = facts->tileCopies.front();
    }
    EXPECT_TRUE(copy.expired());

    const GameBoardEventParametersPtr again = GameBoardEventParameters::Make();
    EXPECT_EQ(again->damageAmount, 0);
    EXPECT_EQ(again->color, ColorType::None);
    // The index of nobody is -1, not 0, because 0 could be a real index.
    EXPECT_EQ(again->charAbsoluteIndex, -1);
    EXPECT_FALSE(again->healthChangeContexts.Contains(HealthChangeContext::Cascade));
    EXPECT_TRUE(again->tileLocs.empty());
    EXPECT_TRUE(again->tileCopies.empty());
    EXPECT_TRUE(again->tileCopiesPostConvert.empty());
    EXPECT_TRUE(again->fullyDestroyed.empty());
    // Two records alive at once are two.
    EXPECT_NE(GameBoardEventParameters::Make(), again);
}

// The rules make a Null event for every resolution. Each is a new event, with its own number and nothing of the last,
// and one that someone still holds stays as it was.
TEST(BoardEvents, EachNullEventIsNewAndOneStillHeldIsLeftAlone) {
    using enum GameBoardEventType;
    const auto expectNew = [](const GameBoardEvent& event, std::int64_t id) {
        EXPECT_EQ(event.GetUniqueID(), id);
        EXPECT_EQ(event.GetEventType(), Null);
        EXPECT_EQ(event.GetNumMatches(), 0);
        EXPECT_EQ(event.ActivateForTeam(), -1);
        EXPECT_EQ(event.ActivateForChar(), -1);
        EXPECT_FALSE(event.IsDelayed());
        EXPECT_FALSE(event.ShouldSkipBoardResolve());
        EXPECT_FALSE(event.TryTagInNextEnemy());
        EXPECT_EQ(event.GetParams(), GameBoardEventParameters::Empty());
    };
    GameBoardEventPtr held = GameBoardEvent::MakeEvent(Null);
    const std::int64_t first = held->GetUniqueID();
    expectNew(*held, first);
    // Two rounds, each changing everything that expectNew looks at except the number, so that any
    // value carried over into the next event would show.
    for (std::int64_t next = first + 1; next < first + 3; ++next) {
        held->SetType(TileSwapped);
        held->SetNumMatches(3);
        held->SetActivateForTeam(1);
        held->SetActivateForChar(2);
        held->SetIsDelayed(true);
        held->SetSkipBoardResolve(true);
        held->SetTryTagInNextEnemy(true);
        held->SetParams(GameBoardEventParameters::Make());
        // Let go before the next event is made. With the assignment alone, the old event would
        // live until the new one existed, and the case of making one after the last is gone would
        // not be tested.
        held.reset();
        held = GameBoardEvent::MakeEvent(Null);
        SCOPED_TRACE(next);
        expectNew(*held, next);
    }
    held->SetNumMatches(5);
    const GameBoardEventPtr another = GameBoardEvent::MakeEvent(Null);
    EXPECT_NE(another, held);
    // The numbers run on without gaps: the first event, two from the loop, then this one at first
    // + 3. The held one keeps first + 2.
    expectNew(*another, first + 3);
    EXPECT_EQ(held->GetNumMatches(), 5);
    EXPECT_EQ(held->GetUniqueID(), first + 2);
}

TEST(TileModification, KeepsItsMessagesInOrder) {
    GameBoardTileModification mod({0, 0});
    EXPECT_EQ(mod.GetNumMessages(), 0);
    EXPECT_EQ(mod.GetNthMessageNumber(0), -1);
    EXPECT_EQ(mod.GetNthMessageText(0), "");

    mod.AddMessage(-30, "");
    mod.AddMessage(12, "Healed");
    mod.AddMessage(5, "Shield");
    EXPECT_EQ(mod.GetNumMessages(), 3);
    // Positions 3 and -1 lie outside the list and give -1 and an empty text. Message 0 also has an
    // empty text, so only its number, -30, shows that it is there.
    for (const auto& [n, number, text] : {std::tuple(0, -30, ""), std::tuple(1, 12, "Healed"),
                                          std::tuple(2, 5, "Shield"), std::tuple(3, -1, ""), std::tuple(-1, -1, "")}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(mod.GetNthMessageNumber(n), number);
        EXPECT_EQ(mod.GetNthMessageText(n), text);
    }
}

// The amount is base plus extra less reduction, raised to the minimum, cut to the maximum, and
// then lessened by the health floor, but never below 0. With 50 + 5, a maximum of 30 and a floor
// of 10, it goes 55, 30, 20. With a floor of 40 it ends at 0 despite a minimum of 1. Where minimum
// 5 and maximum 3 conflict, the maximum wins.
TEST(HealthChange, TakesItsFinalAmountFromItsParts) {
    constexpr int kAny = HealthChange::kMaxChange;
    const struct {
        int base, reduction, min, max, floor, expected;
    } cases[] = {
        {10, 3, 1, kAny, 0, 12}, {10, 20, 1, kAny, 0, 1}, {10, 20, 0, kAny, 0, 0},
        {50, 0, 1, 30, 10, 20},  {50, 0, 1, 30, 40, 0},   {0, 5, 5, 3, 0, 3},
    };
    for (const auto& c : cases) {
        HealthChange change(HealthChangeType::Damage);
        change.SetBaseChangeAmount(c.base);
        change.SetExtraChangeAmount(5);
        change.SetChangeReductionAmount(c.reduction);
        change.SetMinChangeAmount(c.min);
        change.SetMaxChangeAmount(c.max);
        change.SetMinHealthValue(c.floor);
        EXPECT_EQ(change.GetFinalChangeAmount(), c.expected);
    }
}

TEST(HealthChange, ACopyIsANewHitAndOnlyACloneMerges) {
    HealthChange hit(HealthChangeType::Damage);
    hit.SetBaseChangeAmount(10);
    hit.SetHasRedirected();
    const HealthChange copy = hit;
    EXPECT_FALSE(copy.HasRedirected());
    EXPECT_FALSE(hit.MergeHealthChange(copy));
    EXPECT_TRUE(hit.Clone()->HasRedirected());
    EXPECT_TRUE(hit.MergeHealthChange(*hit.Clone()));
    // 10 + 10 from the clone alone; had the refused copy been added as well, this would be 30.
    EXPECT_EQ(hit.GetBaseChangeAmount(), 20);
}

TEST(Team, ClampsItsPoolsAndReportsEachCachedOneOnce) {
    struct Screen : NotifyTeamEvent {
        void NotifyUITeamValueChanged(UITeamValueType slot, bool, bool) override {
            told.push_back(UITeamValueTypeExtension::GetColorForActionPointsType(slot));
        }
        std::vector<ColorType> told;
    };
    const auto screen = std::make_shared<Screen>();
    Team team;
    team.SetTeamNumber(1);
    team.SetNotifyTeamEvent(screen);
    team.SetCacheUINotifications(true);
    team.SetActionPointPoolCapRed(20);
    team.SetActionPointPoolCapAuxiliary(5);

    team.SetTeamActionPointsForColor(ColorType::Red, 25, true, true);
    EXPECT_EQ(team.GetTeamActionPointsForColor(ColorType::Red), 20);
    // Blue is set to 0 on a new team, and the flush below must not report it.
    team.SetTeamActionPointsForColor(ColorType::Blue, 0, true, true);
    team.SetTeamActionPointsForColor(ColorType::Auxiliary, 9, true, true);
    team.SetTeamActionPointsForColor(ColorType::Red, 18, true, true);
    EXPECT_EQ(team.GetTeamActionPointsForColor(ColorType::Auxiliary), 5);
    EXPECT_EQ(team.GetTeamActionPointsForColor(ColorType::None), 0);
    // Red stands at 18 under a cap of 20, so a gain of 5 is cut to 2, and a loss of 30 to the 18
    // that are there.
    EXPECT_EQ(team.GetClampedAPChangeForColor(5, ColorType::Red), 2);
    EXPECT_EQ(team.GetClampedAPChangeForColor(-30, ColorType::Red), -18);

    EXPECT_TRUE(screen->told.empty());
    team.FlushCacheUINotifications(true);
    // The second flush must add nothing, as the first empties what was cached. Red changed twice
    // but is told once.
    team.FlushCacheUINotifications(true);
    EXPECT_EQ(screen->told, (std::vector{ColorType::Red, ColorType::Auxiliary}));
}

TEST(BoardEffect, PlaysInItsContextsPhaseUnlessOverriddenOrADowning) {
    using enum UIInteractionPhase;
    using Phases = GameBoardEffect::Phases;
    GameBoardEffect effect;
    effect.SetContext(EffectContext::Ability);
    EXPECT_EQ(effect.GetUIPhaseAndPosePhaseBasedOnContext(true),
              (Phases{SecondaryAbilityUse, PostSecondaryAbilityUse}));
    effect.SetUIIPostPhase(PostTileModify);
    EXPECT_EQ(effect.GetUIPhaseAndPosePhaseBasedOnContext(false), (Phases{AbilityUse, PostTileModify}));
    // A downing outranks even a phase set by hand, so TileSwap is passed over, while the post
    // phase set earlier still holds.
    effect.SetUIIPhase(TileSwap);
    effect.SetType(EffectType::DownedCharacter);
    EXPECT_EQ(effect.GetUIPhaseAndPosePhaseBasedOnContext(false), (Phases{DownedNotification, PostTileModify}));
}

TEST(TilePrompt, IsTheTightestThatStillApplies) {
    std::vector<TilePrompt> prompts(3);
    prompts[1].selectionsMadeLessThan = 3;
    prompts[2].useWhenAllSelectionsMade = true;
    // The numbers are the selections left and the total. 4 left of 5 means 1 made, which is below
    // 3; 2 left means 3 made, so the limit no longer applies and the plain prompt is used; 0 left
    // means all are made. The result points into the vector, which must outlive it.
    EXPECT_EQ(TilePrompt::Choose(prompts, 4, 5), &prompts[1]);
    EXPECT_EQ(TilePrompt::Choose(prompts, 2, 5), &prompts[0]);
    EXPECT_EQ(TilePrompt::Choose(prompts, 0, 5), &prompts[2]);
}

TEST(TileColors, AreNamedBesideTheirSwatch) {
    EXPECT_EQ(TileColorExtension::AsRichString(ColorType::White), "<color=#FFEB04>█</color> White");
    EXPECT_EQ(ColorTypeNameHelper::GetColorName(ColorType::Wild), "Wild");
}

}  // namespace

}  // namespace tsr
