/*
 * Brings battles to their end in different ways and checks the result, the enemies that step in
 * before it, and what is reported afterwards. The Ending fixture downs the foes, asks the rules
 * whether the battle is over and then lets the battle run until idle, so that waves and
 * replacements can arrive. Waiting waves or a pending change of characters can postpone the end,
 * and several tests therefore ask more than once. The later tests skip the fighting and call the
 * reporting functions directly on a hand-made mission and outcome.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/board/teams/new_character_info.h"
#include "battle/rules/ending/battle_analytics.h"
#include "battle/rules/ending/outcome.h"
#include "combat_rig.h"
#include "engine/scene/scene_object.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "net/war/attack_bodies.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "support/engine/expect_log.h"

namespace tsr {
namespace {

using Names = std::vector<std::string>;

struct Ending : testing::Test, CombatRig {
    BattleResult Result() { return battle.State().gameBoardBattleResult; }

    Names Foes() const {
        Names names;
        rules.ListEnemyCharacterIDs(names);
        return names;
    }

    // The first wave's entry lists those who are still to come.
    void SendWaves(const std::vector<Names>& waves) {
        for (const Names& wave : waves) {
            // The two lists run in parallel: each wave adds one entry to both, and the support
            // entry is sized to the number of its characters.
            auto& queue = rules.hordeWaveCharacterData.emplace_back();
            for (const std::string& name : wave) {
                queue.push_back(std::make_shared<CharacterProgressData>(name, 1, false, false, false));
            }
            rules.hordeWaveSupportData.emplace_back(wave.size());
        }
    }

    bool DownFoesAndCheck() {
        DownTeam(kEnemyTeam);
        // The answer is taken before the battle runs on, so it tells how the rules judged the
        // moment of the fall. Newcomers are to be looked for after the run.
        const bool ended = rules.CheckForAndHandleEndGame();
        battle.RunUntilIdle();
        return ended;
    }

    static NewCharacterInfo Newcomer(const char* identifier) {
        NewCharacterInfo info;
        info.characterIdentifier = identifier;
        return info;
    }
};

TEST_F(Ending, WhenBothSidesFallThePlayerWinsOnce) {
    DownTeam(kPlayerTeam);
    EXPECT_TRUE(DownFoesAndCheck());
    // The battle is already decided, so neither a retreat nor a second check may change the win or
    // count the battle again: the counter stays at 1.
    rules.RetreatEvent();
    EXPECT_TRUE(rules.CheckForAndHandleEndGame());
    EXPECT_EQ(Result(), BattleResult::Win);
    EXPECT_EQ(battle.State().battleEndSPBattlesCompleted, 1);
    EXPECT_FALSE(battle.Flow().AcceptingInput());
}

TEST_F(Ending, AnAbilitysVerdictOverridesTheEnemysFall) {
    // Passing Friendly makes the battle a loss for the player, even though it is the foes who are
    // down.
    rules.SetShouldEndBattleManually(TeamType::Friendly);
    EXPECT_TRUE(DownFoesAndCheck());
    EXPECT_EQ(Result(), BattleResult::Lose);
}

TEST_F(Ending, NothingHappensWhileAWarRulingIsAwaited) {
    rules.awaitingWarRuling = true;
    // The check answers true, so callers treat the battle as over, yet gameEnded stays unset and a
    // retreat is ignored until the ruling comes.
    EXPECT_TRUE(DownFoesAndCheck());
    rules.RetreatEvent();
    EXPECT_FALSE(rules.retreat);
    EXPECT_FALSE(rules.gameEnded);
    EXPECT_FALSE(battle.Flow().AcceptingInput());
}

TEST_F(Ending, AHordeIsBeatenWaveByWave) {
    // The first foes are wave 0, so hero0 is their one reserve, and the two entries after it are
    // waves 1 and 2.
    SendWaves({{"hero0"}, {"hero1", "hero2"}, {"foe1"}});
    Hit(battle.Foe(2), 1000);
    Hit(battle.Foe(1), 1000);
    // Two slots are open but one reserve waits. It takes slot 1 although the foe in slot 2 fell
    // first, and that downed foe stays in the list.
    EXPECT_TRUE(rules.TryTagInNextHordeWaveOrWaveEnemy(false));
    EXPECT_EQ(Foes(), (Names{"foe0", "hero0", "foe2"}));
    EXPECT_EQ(rules.currentEnemyChar, 1);

    // The battle goes on while waves are left. The next wave replaces the whole team, even with
    // fewer members, and the current slot goes back to 0.
    EXPECT_FALSE(DownFoesAndCheck());
    EXPECT_EQ(Foes(), (Names{"hero1", "hero2"}));
    EXPECT_EQ(rules.currentEnemyChar, 0);
    Pass();
    EXPECT_FALSE(DownFoesAndCheck());
    EXPECT_EQ(Foes(), Names{"foe1"});
    EXPECT_EQ(battle.Foe().GetHordeWave(), 2);
    EXPECT_TRUE(DownFoesAndCheck());
    EXPECT_EQ(Result(), BattleResult::Win);
}

TEST_F(Ending, UnknownEnemiesAndEmptyWavesAreSkipped) {
    ExpectError unknown("nobody"), empty("has no enemies");
    SendWaves({{"nobody"}, {}, {"nobody", "foe2"}, {}});
    // One check has to pass over the unknown name and the empty wave and reach foe2 in the third
    // entry, or the battle would be left without standing foes.
    EXPECT_FALSE(DownFoesAndCheck());
    EXPECT_EQ(Foes(), Names{"foe2"});
    // The last entry is empty, so it must not hold up the end.
    EXPECT_TRUE(DownFoesAndCheck());
    EXPECT_EQ(empty.Count(), 2);
}

TEST_F(Ending, ADelayedReplacementPostponesTheEndAndThenReleasesIt) {
    rules.AddToReplaceCharacters(kEnemyTeam, 1, Newcomer("hero2"));
    rules.SendUIForReplaceCharacters(UIInteractionPhase::None);
    // The pending change is what keeps the battle going: all the foes are down at the check, but
    // the newcomer is still to take slot 1.
    rules.SetIsPendingCharacterChange(kEnemyTeam, true);
    EXPECT_FALSE(DownFoesAndCheck());
    EXPECT_EQ(Foes(), (Names{"foe0", "hero2", "foe2"}));
    // The newcomer is the one enemy standing, so it becomes the current one. With it down and
    // nothing pending, the next check ends the battle.
    EXPECT_EQ(rules.currentEnemyChar, 1);
    EXPECT_TRUE(DownFoesAndCheck());
}

TEST_F(Ending, ADelayedChangeThatChangesNothingStillLetsARetreatThrough) {
    // No hero has fallen, so there is no empty slot for this newcomer and the change comes to
    // nothing.
    rules.AddToFillEmptyCharacters(kPlayerTeam, Newcomer("foe0"));
    rules.SendUIForFillCharacters(UIInteractionPhase::None);
    rules.SetIsPendingCharacterChange(kPlayerTeam, true);
    rules.RetreatEvent();
    // The retreat is remembered while the change is pending. The mark has to be lifted even though
    // nobody was added, or the battle would never end.
    EXPECT_FALSE(rules.gameEnded);
    battle.RunUntilIdle();
    EXPECT_EQ(Result(), BattleResult::Retreat);
}

TEST_F(Ending, ClearedSlotsAreFilledWithinTheNewcomersHealth) {
    Hit(battle.Foe(0), 1000);
    Hit(battle.Foe(1), 1000);
    ASSERT_TRUE(rules.ClearAllReplaceableCharacters(kEnemyTeam));
    rules.FinishClearingTeamMembers(kEnemyTeam);
    // Clearing closes the gaps: the surviving foe moves from slot 2 to slot 0, and the current
    // slot follows it.
    EXPECT_EQ(battle.Foe().GetCharIndex(), 0);
    EXPECT_EQ(rules.currentEnemyChar, 0);

    NewCharacterInfo frail = Newcomer("hero0"), sturdy = Newcomer("hero1");
    // Both starting healths are held between 1 and the maximum of 1000: a share of 0.0001 would be
    // 0.1 and is raised to 1, while 5000 is cut to 1000.
    frail.characterHealthPercent = 0.0001f;
    sturdy.characterHealthValue = 5000;
    // Without a slot to fill, given as -1, the newcomer is refused. Slots 1 and 2 are the ones
    // freed by the clearing.
    EXPECT_FALSE(rules.FillEmptyCharacters(kEnemyTeam, -1, -1, frail));
    EXPECT_TRUE(rules.FillEmptyCharacters(kEnemyTeam, -1, 1, frail));
    EXPECT_TRUE(rules.FillEmptyCharacters(kEnemyTeam, -1, 2, sturdy));
    rules.FinishFillingTeamMembers(kEnemyTeam);
    EXPECT_EQ(Foes(), (Names{"foe2", "hero0", "hero1"}));
    EXPECT_EQ(battle.Foe(1).GetTempTotalHealth(), 1);
    EXPECT_EQ(battle.Foe(2).GetTempTotalHealth(), 1000);
}

// A share of the maximum that lands on a half rounds to the odd neighbour, as the rules' whole points do: 12.5 up to
// 13, and 13.5 down to 13.
TEST_F(Ending, AFilledSlotsShareOfHealthRoundsAHalfToTheOddNeighbour) {
    Hit(battle.Foe(1), 1000);
    Hit(battle.Foe(2), 1000);
    ASSERT_TRUE(rules.ClearAllReplaceableCharacters(kEnemyTeam));
    rules.FinishClearingTeamMembers(kEnemyTeam);
    NewCharacterInfo below = Newcomer("hero0"), above = Newcomer("hero1");
    below.characterHealthPercent = 0.0125f;
    above.characterHealthPercent = 0.0135f;
    ASSERT_TRUE(rules.FillEmptyCharacters(kEnemyTeam, -1, 1, below));
    ASSERT_TRUE(rules.FillEmptyCharacters(kEnemyTeam, -1, 2, above));
    rules.FinishFillingTeamMembers(kEnemyTeam);
    // The names are checked first, so that the healths below are known to belong to the newcomers
    // in slots 1 and 2.
    ASSERT_EQ(Foes(), (Names{"foe0", "hero0", "hero1"}));
    EXPECT_EQ(battle.Foe(1).GetTempTotalHealth(), 13);
    EXPECT_EQ(battle.Foe(2).GetTempTotalHealth(), 13);
}

TEST_F(Ending, AnalyticsListTheTeams) {
    battle.State().gameBoardPlayerBoost1 = "edge";
    battle.State().gameBoardPlayerBoost1StackSize = 2;
    BattleSummary record;
    DescribeTeams(rules, record);
    EXPECT_EQ(record.enemyTeam, "foe0_0_0_0_1_n;foe1_0_0_0_1_n;foe2_0_0_0_1_n;");
    EXPECT_EQ(record.playerCostumes, "EmptyEmptyEmpty");
    // A hero without a support still adds its separator, so the three places can be told apart,
    // whereas costumes are joined without any.
    EXPECT_EQ(record.playerSupports, ";;;");
    EXPECT_EQ(record.playerBoostEquiped, "edge_2;");
    EXPECT_EQ(record.enemyTeamMaxHp, 3000);
}

// A versus battle may start without its rival's record, as when the rival was dismissed and no other had come yet: it
// then fights the mission's own foes, and its end has no attack on a player to complete.
TEST_F(Ending, AVersusBattleWithoutItsRivalsRecordEndsAsAnyOther) {
    auto player = std::make_shared<PlayerData>();
    player->isLoaded = true;
    SceneObject::Create("record").AddComponent<PlayerDataLoader>().selectedPlayerData = player;
    SceneObject::Create("missions").AddComponent<MissionManager>();
    Mission versus;
    versus.pvp = true;
    // The mission is a versus one and yet has no rival data, which is the combination that the
    // report has to cope with.
    ASSERT_EQ(versus.GetPVPData(), nullptr);
    rules.retreat = true;
    BattleOutcome outcome{.result = BattleResult::Retreat};
    BattleEndState analytics;
    ReportOutcomeToMission(rules, versus, outcome, analytics);
    // A retreat counts as a loss in versus battles.
    EXPECT_EQ(versus.NumPVPLosses(), 1);
}

// A loss lapses with the chapter's leaderboard even once that leaderboard no longer counts battles.
TEST_F(Ending, ALossIsDatedByItsChaptersLeaderboardEvenWhenThatNoLongerCounts) {
    auto player = std::make_shared<PlayerData>();
    player->isLoaded = true;
    SceneObject::Create("record").AddComponent<PlayerDataLoader>().selectedPlayerData = player;
    SceneObject::Create("missions").AddComponent<MissionManager>();
    EventsManager& events = SceneObject::Create("events").AddComponent<EventsManager>();
    const DateTime now = GameClient::GetCurrentServerTime();
    auto fair = std::make_shared<Leaderboard>();
    fair->guid = "fair";
    fair->chapter = "Fairground";
    fair->startTime = now.AddHours(-1);
    fair->previewAfterTime = now.AddHours(-2);
    fair->endTime = now.AddHours(5);
    // The leaderboard is received while it is valid and marked invalid afterwards, so the manager
    // knows it when the loss is reported. It is tied to the mission by the chapter name, which
    // both share.
    events.OnReceiveLeaderboards(true, {fair});
    fair->SetIsValid(false);

    Mission stall;
    stall.chapter = HString::Create("Fairground");
    stall.numberOfLossesToLock = 2;
    rules.missionIdentifier = "Stall";
    BattleOutcome outcome{.result = BattleResult::Lose};
    BattleEndState analytics;
    ReportOutcomeToMission(rules, stall, outcome, analytics);
    const MissionWinLossCount& count = player->missionWins.GetValue("Stall");
    EXPECT_EQ(count.losses, 1);
    // The loss lapses at the leaderboard's end, five hours from now. It is one of the two that
    // would lock the mission.
    EXPECT_EQ(count.expiresAt, fair->endTime);
    EXPECT_TRUE(outcome.lostTip) << "an event that does not count reports nothing";
}

// Only heroes with a progress record defend in a war; anything else standing with the foes is left out.
TEST_F(Ending, AWarsDefendersAreTheFoesWithAProgressRecord) {
    Team& foes = Deref(battle.Foe().GetTeam());
    // The added character carries support progress in place of character progress, so it stands
    // among the foes but must not appear in the request.
    rules.AddRegularCharacter(
        std::make_unique<Character>("hero1", std::make_shared<SupportProgressData>("hero1"), &foes, "", &rules),
        kEnemyTeam);
    Mission war;
    ResolveAttackRequestBody body;
    AddDefenders(rules, war, body);
    EXPECT_EQ(body.defenderHealth.Keys(), (Names{"foe0", "foe1", "foe2"}));
}

}  // namespace
}  // namespace tsr
