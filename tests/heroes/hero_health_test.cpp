#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/records/realtime_recovered_value.h"
#include "content/server_time.h"
#include "engine/scene/clock.h"
#include "engine/time/date_time.h"
#include "heroes/progress/character_progress_data.h"
#include "net/game_client.h"
#include "net/replies/activity_result.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// Brannoch's second level holds a fraction of health (a maximum of 663 once rounded). Levelled, a hero keeps the
// health that he was missing, and the roster, the team selection and the battle all count him against the same
// whole maximum: whole, he stands at 663/663; six short at the first level, six short at the second.
TEST(HeroHealth, ALevelledHeroKeepsHisWoundAgainstTheMaximumThatEveryScreenAndTheBattleShow) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    struct Case {
        int healthBefore;
        int healthAfter;
    };
    for (const Case& c : {Case{625, 663}, Case{619, 657}, Case{1, 39}}) {
        SCOPED_TRACE(c.healthBefore);
        const auto hero = std::dynamic_pointer_cast<ComicCharacter>(
            Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
        ASSERT_TRUE(hero);
        const std::shared_ptr<CharacterProgressData> record = hero->GetCharacterProgressData();
        const auto shown = [&] {
            return record->GetHealthValuesModifiedByMissionAndSupports("", std::to_string(hero->GetInstanceID()));
        };
        ASSERT_EQ(shown(), std::pair(625, 625)) << "a whole number at the first level";
        record->SetHealth(c.healthBefore);

        record->AwardXP(record->GetXPToNextEffectiveLevel(), 1000, false);
        ASSERT_EQ(record->GetCurrentDisplayLevel(), 2);
        EXPECT_EQ(record->GetMaxHealth(), 663);
        EXPECT_EQ(record->GetHealth(), c.healthAfter);
        EXPECT_EQ(shown(), std::pair(c.healthAfter, 663));

        Team team;
        const auto fighter = Character::Load("Brannoch", record, &team, "", nullptr);
        ASSERT_TRUE(fighter);
        EXPECT_EQ(fighter->GetHealthMin(), c.healthAfter) << "the battle starts him with what the roster showed";
        EXPECT_EQ(fighter->GetHealthMax(), 663);
        EXPECT_EQ(fighter->GetHealthMinWithoutStatModifiers(), c.healthAfter) << "and gives the same back";
    }
}

// A hero marked whole by a clock ahead of the one that reads him, as a returning player's device may be behind the
// server's time that stamped his record, is whole, not downed; levelled, he keeps the health he had rather than get 1
// when a downing that never was would end. A hero really downed stays downed whatever the clock, without health
// until his downing ends.
TEST(HeroHealth, AWholeHeroStampedByAClockAheadIsNotDownedAndKeepsHisHealthWhenLevelled) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    const auto hero =
        std::dynamic_pointer_cast<ComicCharacter>(Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
    ASSERT_TRUE(hero);
    CharacterProgressData& record = Deref(hero->GetCharacterProgressData());
    const DateTime ahead = server_time::Now().AddSeconds(3600);
    record.health.ResetValueAtWorldTime(619, ahead);
    record.downed.ResetValueAtWorldTime(1, ahead);
    EXPECT_FALSE(record.IsRosterDowned());
    EXPECT_EQ(record.GetHealth(), 619);

    record.AwardXP(record.GetXPToNextEffectiveLevel(), 1000, false);
    ASSERT_EQ(record.GetCurrentDisplayLevel(), 2);
    EXPECT_FALSE(record.IsRosterDowned());
    EXPECT_EQ(record.GetHealth(), 657);

    record.downed.ResetValueAtWorldTime(0, ahead);
    EXPECT_TRUE(record.IsRosterDowned()) << "downed by that clock";
    record.MarkRosterDowned(false);
    record.MarkRosterDowned(true);
    EXPECT_TRUE(record.IsRosterDowned());
    EXPECT_EQ(record.GetHealth(), 0) << "until his downing ends";
}

// A hero downed, a hero wounded and two health packs used with the clock an hour to a year ahead: at the next load
// by the right clock each runs its own length from now, rather than until the later date. The packs used are the only
// ones missing; the downed hero rises within his downing's time, the wounded one recovers within his own and a hero
// lent on patrol comes back within its minutes.
TEST(HeroHealth, ADowningAWoundOrPacksStampedByAClockAheadRunTheirOwnLengthFromTheRightTimeAtALoad) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    const DateTime device = Clock::UtcNow();
    const auto record = [](std::string_view id) {
        const auto hero =
            std::dynamic_pointer_cast<ComicCharacter>(Deref(ComicManager::GetInstance()).MakeNewComic(id, false));
        return hero ? hero->GetCharacterProgressData() : nullptr;
    };
    const std::shared_ptr<CharacterProgressData> downed = record("Brannoch");
    const std::shared_ptr<CharacterProgressData> wounded = record("Kessa");
    ASSERT_TRUE(downed && wounded);
    constexpr int64_t kDay = 86400;
    for (const int64_t ahead : {int64_t{3600}, kDay, 7 * kDay, 30 * kDay, 365 * kDay}) {
        SCOPED_TRACE(ahead);
        Clock::SetUtcNow(device.AddSeconds(static_cast<double>(ahead)));
        downed->MarkRosterDowned(true);
        const float downing = downed->GetMaxRosterDownedRecoveryTime();
        wounded->SetHealth(1);
        wounded->MarkRosterPatrolled(true);
        const int recovery = wounded->SecondsUntilFullHealthRecharge();
        RealtimeRecoveredValue packs(10, 1.0f / 1800, 0, 10, 0, RecoveryType::Absolute);
        packs.ModifyValue(-2, false);

        Clock::SetUtcNow(device);
        ASSERT_TRUE(downed->PostLoad() && wounded->PostLoad());
        packs.BringStampBackToTheClock();
        EXPECT_TRUE(downed->IsRosterDowned());
        EXPECT_NEAR(downed->GetRosterDownedRecoveryTime(), downing, 1);
        EXPECT_NEAR(wounded->SecondsUntilFullHealthRecharge(), recovery, 1);
        EXPECT_EQ(wounded->GetHealth(), 1);
        EXPECT_NEAR(wounded->GetRosterPatrolledRemainingTime(), wounded->GetMaxRosterPatrolledTime(), 1)
            << "lent on patrol for his own minutes from now";
        EXPECT_EQ(packs.GetValueAtCurrentWorldTime(), 8);
        EXPECT_NEAR(packs.GetSecondsUntilFullRecovery(), 3600, 1);

        Clock::SetUtcNow(device.AddSeconds(static_cast<double>(downing) + 1));
        EXPECT_FALSE(downed->IsRosterDowned()) << "risen his downing's time after the right time";
        EXPECT_EQ(downed->GetHealth(), 1);
        Clock::SetUtcNow(device.AddSeconds(std::max<double>(recovery, 3600) + 1));
        EXPECT_EQ(wounded->GetHealth(), wounded->GetMaxHealth());
        EXPECT_EQ(packs.GetValueAtCurrentWorldTime(), 10);
        downed->SetHealthToMax();
        wounded->SetHealthToMax();
        wounded->MarkRosterPatrolled(false);
    }
    Clock::SetUtcNow(device);
}

// A downed hero's revival and a wounded hero's recovery count by the server's time on the device's calendar, on a
// device months behind the server: a calendar moved on moves them at once, before the server answers again, and a
// downing whose end has passed leaves a hero standing.
TEST(HeroHealth, TheTimersFollowTheServersTimeOnTheDevicesCalendar) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    const DateTime device = Clock::UtcNow();
    ActivityResult reply;
    reply.currentTimeStamp = device.AddDays(306);
    GameClient::GetInstance()->HandleActivityResult(reply);
    const auto hero =
        std::dynamic_pointer_cast<ComicCharacter>(Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
    ASSERT_TRUE(hero);
    CharacterProgressData& downed = Deref(hero->GetCharacterProgressData());
    downed.MarkRosterDowned(true);
    ASSERT_TRUE(downed.IsRosterDowned());
    const float revival = downed.GetRosterDownedRecoveryTime();
    ASSERT_GT(revival, 120);
    const auto other =
        std::dynamic_pointer_cast<ComicCharacter>(Deref(ComicManager::GetInstance()).MakeNewComic("Kessa", false));
    ASSERT_TRUE(other);
    CharacterProgressData& wounded = Deref(other->GetCharacterProgressData());
    wounded.SetHealth(1);
    const int recovery = wounded.SecondsUntilFullHealthRecharge();
    ASSERT_GT(recovery, 120);

    Clock::SetUtcNow(device.AddSeconds(60));
    EXPECT_NEAR(downed.GetRosterDownedRecoveryTime(), revival - 60, 1);
    EXPECT_NEAR(wounded.SecondsUntilFullHealthRecharge(), recovery - 60, 1);
    Clock::SetUtcNow(device.AddSeconds(static_cast<int64_t>(revival) + 1));
    EXPECT_FALSE(downed.IsRosterDowned()) << "revived once his downing's end has passed";
    EXPECT_EQ(downed.GetRosterDownedRecoveryTime(), 0);
    Clock::SetUtcNow(device);
}

}  // namespace
}  // namespace tsr
