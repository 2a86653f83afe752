/*
 * Checks how heroes, supports, teams and the player's own XP change through play, from a first
 * cover to the save file. The tests share a fixture that hands a player to the engine and makes a
 * level 10 knight; they change these or build objects of their own, then read the result back
 * through getters. They move the clock instead of sleeping, and team loans travel through the
 * engine's GameStateData. Steps within a test mostly build on the state that the ones before them
 * left, so their order matters.
 */
#include <gtest/gtest.h>

#include "content/progression/player_xp_config.h"
#include "content/records/earned_from_data.h"
#include "content/records/team_up_token.h"
#include "engine/reflect/walk.h"
#include "engine/scene/clock.h"
#include "heroes/character_base_data.h"
#include "heroes/player_team_description.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "save/save_test_support.h"
#include "support/test_catalogue.h"

namespace tsr {
namespace {

using Levels = std::vector<int>;

class Progress : public testing::Test {
protected:
    Progress() {
        // The loader holds the same PlayerData as the tests do, so Orix put into it later is the
        // purse that limits the knight's reachable level.
        engine.Spawn<PlayerDataLoader>().selectedPlayerData = player;
        engine.Spawn<GameStateData>();
    }

    // Covers go in one at a time: the first opens the ability at level 1, the next ones lift it to
    // 5, 10, 15 and 20, and a sixth leaves it at 20.
    void UseCovers(int slot, int count) {
        for (int i = 0; i < count; ++i) {
            knight->UpgradeAbilitySingleLevel(slot, AbilityUpgradeContext::UsingCover, "cover", {}, false);
        }
    }

    // Asks for a level far out of reach, so the hero stops where the abilities stop it. Returns
    // the XP taken, which is 0 while no ability is open.
    int64_t LevelUpFully() { return knight->AwardXPToLevel(1000, 1000, false, true, false); }
    static void Wait(double minutes) { Clock::SetUtcNow(Clock::UtcNow().AddMinutes(minutes)); }

    // Members are built in this order and destroyed in reverse, so the catalogue and the engine
    // are there for the knight's whole life in the fixture.
    TestCatalogue catalogue;
    TestEngine engine;
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<CharacterProgressData> knight =
        std::make_shared<CharacterProgressData>("knight", 0, false, false, false);
};

TEST_F(Progress, AHeroGoesFromFirstCoverToAscensionAndIsTheSameAfterTheSaveFile) {
    EXPECT_EQ(knight->GetCurrentDisplayLevel(), 10);
    EXPECT_EQ(LevelUpFully(), 0) << "abilities open the levels";

    UseCovers(0, 1);
    // Five levels at 100 XP each; at 10 health a level, the maximum goes from 190 to 240.
    EXPECT_EQ(LevelUpFully(), 500);
    EXPECT_EQ(knight->GetMaxHealth(), 240);

    UseCovers(0, 5);
    UseCovers(1, 5);
    UseCovers(2, 4);
    EXPECT_EQ(knight->abilitySlotUpgradeLevels, (Levels{20, 20, 15}));
    EXPECT_TRUE(knight->CanBankCover(0, false));
    EXPECT_FALSE(knight->CanBankCover(2, false)) << "that cover still has a use";
    // One step costs five banked covers: 6 become 1, and slot 2 goes from 15 to 20.
    knight->SetBankedCovers(6);
    ASSERT_TRUE(knight->CanUpgradeAbilityUsingBankedCovers(2));
    knight->UpgradeAbilityUsingBankedCovers(2, false);
    EXPECT_EQ(knight->GetBankedCovers(), 1);

    EXPECT_FALSE(knight->CanUnlockChampionStatus()) << "levels are left to buy";
    LevelUpFully();
    ASSERT_TRUE(knight->CanUnlockChampionStatus() && knight->UnlockChampionStatus());
    // The short text counts ability steps, not levels, so a slot at 20 shows as 5.
    EXPECT_EQ(knight->ToStringShort(), "knight_5_5_5_75_c");
    EXPECT_EQ(knight->GetCurrentChampionRank(), 0);
    EXPECT_FALSE(knight->CanAscend());
    knight->SetChampMax();
    EXPECT_EQ(knight->GetCurrentChampionRank(), 100);

    ASSERT_TRUE(knight->CanAscend() && knight->Ascend());
    EXPECT_EQ(knight->GetIdentifier(), "knight_4");
    EXPECT_EQ(knight->GetCurrentDisplayLevel(), 105);
    // The first level added after ascending leaves the display at 105, and only the second moves
    // it to 106.
    for (const int levelAfterCover : {105, 106}) {
        int xp = 0;
        EXPECT_TRUE(knight->InternalAddChampionLevel(xp));
        EXPECT_EQ(knight->GetCurrentDisplayLevel(), levelAfterCover);
    }
    EXPECT_FALSE(knight->Ascend()) << "the catalogue has no higher form";

    // The knight must be in characterData before the save, and OnPostLoad runs on the loaded hero
    // before the two are compared.
    player->characterData.Add("knight", knight);
    const auto saves = SaveGame::For<PlayerData>({}, std::make_shared<MemoryStorage>());
    ASSERT_EQ(SaveNow(engine, *saves, player), SaveLoadResult::success);
    ASSERT_EQ(LoadNow(engine, *saves), SaveLoadResult::success);
    const auto loaded = saves->DataStore<PlayerData>()->characterData["knight"];
    Deref(loaded).OnPostLoad();
    EXPECT_TRUE(DeepEquals(*loaded, *knight));
}

TEST_F(Progress, XPStopsAtTheLevelTheCapAndThePlayersPurse) {
    UseCovers(0, 2);
    // The 101 XP is more than the 100 that the level needs and leaves nothing behind. The 30
    // stays, so 70 are missing, and reaching level 12 takes 70 + 100 = 170.
    knight->AwardXP(101, 1000, false);
    knight->AwardXP(30, 1000, false);
    EXPECT_EQ(knight->GetXPToNextEffectiveLevel(), 70) << "too much is refused whole";
    EXPECT_EQ(knight->AwardXPToLevel(1000, 12, false, false, false), 170);

    // From level 12, 250 Orix cover two whole levels of 100, hence 14 and 200; the last 50 buy no
    // part of a level.
    player->currencies.Overwrite(CurrencyType::Orix, 250);
    EXPECT_EQ(knight->GetHighestReachableLevel().effectiveLevel, 14);
    EXPECT_EQ(knight->AwardXPToLevel(1000, 1000, false, true, true), 200);
}

TEST_F(Progress, HurtAndDownedHeroesRecoverWithTheClock) {
    ASSERT_EQ(knight->GetMaxHealth(), 190);
    knight->SetHealth(10);
    // Half an hour gives back half of the maximum: 10 + 190 / 2 = 105.
    Wait(30.1);
    EXPECT_EQ(knight->GetHealth(), 105);
    knight->AwardXPToLevel(11, 11, false, false, false);
    EXPECT_EQ(knight->GetHealth(), 115) << "a level adds to both ends";

    // Being downed lasts past 9 minutes and is over by 10.1. The hero then stands up with 1
    // health, not with the 115 from before.
    knight->MarkRosterDowned(true);
    Wait(9);
    EXPECT_TRUE(knight->IsRosterDowned());
    Wait(1.1);
    EXPECT_FALSE(knight->IsRosterDowned());
    EXPECT_EQ(knight->GetHealth(), 1);

    EXPECT_TRUE(knight->ApplyHealthPack());
    EXPECT_FALSE(knight->ApplyHealthPack());
}

TEST_F(Progress, ALoanedCopySharesItsOriginsWounds) {
    CharacterProgressData loan("knight", 1, false, true, true);
    // The link has to come before the wound, as it is what carries the loan's health and downed
    // state to the knight.
    loan.SetOriginProgressDataToMatch(knight);
    loan.SetHealth(loan.GetMaxHealth() / 2);
    EXPECT_EQ(knight->GetHealth(), 95);
    loan.MarkRosterDowned(true);
    EXPECT_TRUE(knight->IsRosterDowned());
}

TEST_F(Progress, AbilityLevelsMoveByWholeSteps) {
    // A level between steps, such as 6, falls to the step below it. An open ability stays open at
    // 1, and a closed one stays at 0. The first pair is spelled out so that the list's element
    // type can be deduced.
    for (const auto [from, to] : {std::pair(20, 15), {6, 5}, {5, 1}, {1, 1}, {0, 0}}) {
        knight->SetAbilitySlotUpgradeLevel(0, from);
        knight->DowngradeAbility(0);
        EXPECT_EQ(knight->GetAbilitySlotUpgradeLevel(0), to);
    }
    // These agree with the steps above: 60 is three slots of 20, 5 + 5 + 5 = 15, and 50 is 20 + 20
    // + 10, 5 + 5 + 3 = 13. A total as low as 12 gives 0.
    for (const auto [total, shown] : {std::pair(50, 13), {60, 15}, {12, 0}, {0, 0}}) {
        EXPECT_EQ(CharacterProgressData::TryGetMaxPossibleScaledLevel(total), shown);
    }

    CharacterProgressData ascended("knight_4", 0, false, false, false);
    EXPECT_EQ(ascended.ToStringShort(), "knight_5_5_3_105_c");
    // These levels are 5 + 2 + 5 = 12 steps, one short of the 13 that a new knight_4 has; the
    // check lifts the weak slot from 5 to 10.
    ascended.abilitySlotUpgradeLevels = {20, 5, 20};
    ascended.CheckAscensionLevel(false);
    EXPECT_EQ(ascended.abilitySlotUpgradeLevels, (Levels{20, 10, 20}));
}

TEST_F(Progress, TeamsAreRatedOnALogarithmicScale) {
    // From 60 to 500 the score grows more than eightfold, the rating only about threefold.
    for (const auto [scores, rating] : {std::pair(0.f, 0), {60.f, 800}, {132.f, 1418}, {500.f, 2549}}) {
        EXPECT_EQ(CharacterProgressData::DifficultyAdjustLevelScoresToRating(scores), rating);
    }
}

TEST_F(Progress, ASupportOnlyEverRisesAndTakesTheDefinitionOfItsRank) {
    SupportProgressData lantern("lantern_r1");
    EXPECT_TRUE(lantern.LevelUpToLevel(10));
    // Each call runs only if those before it were refused, so a single success fails the line.
    // Level 10 blocks LevelUp until the rank rises.
    EXPECT_FALSE(lantern.LevelUpToLevel(4) || lantern.LevelUp() || lantern.RankUp(2));
    EXPECT_TRUE(lantern.RankUp(1));
    EXPECT_EQ(lantern.GetIdentifier(), "lantern_r2");
    EXPECT_TRUE(lantern.IsAtMaxRank() && lantern.LevelUp());
}

TEST_F(Progress, ATeamUpNeedsARealAbilityAndLevel) {
    EXPECT_TRUE(TeamUpToken("knight", 2, 10, 20, "", "", false).IsValidTeamUp());
    // Each token breaks one value of a sound one; slot 2 and level 20 passed above, so 3 and 21
    // are just past the end.
    for (const TeamUpToken& bad : {TeamUpToken("nobody", 0, 10, 1, "", "", false),
                                   {"knight", 3, 10, 1, "", "", false},
                                   {"knight", 0, 0, 1, "", "", false},
                                   {"knight", 0, 10, 21, "", "", false}}) {
        EXPECT_FALSE(bad.IsValidTeamUp());
    }
}

TEST_F(Progress, LoansReachTheGameStateButTemporaryPicksDoNot) {
    PlayerTeamDescriptionFromGameStateData team;
    team.SetLoanedCharacter(0, "knight", Levels{1, 5, 0}, {}, 3, 0, 77);
    team.SetLoanedCharacter(1, "squire", Levels{1}, {}, 1, 0, 78);
    // Takes the place of the squire, whose instance ID 78 must not stay with the new pick.
    team.SetTemporaryChar(1, "sage");
    EXPECT_EQ(team.GetComicOrAscendedInstanceID(1), 0) << "the last occupant's origin is gone";
    team.WriteToGameStateData();

    // A second, fresh description, so what it returns can only have come through the game state.
    PlayerTeamDescriptionFromGameStateData read;
    read.ReadFromGameStateData();
    EXPECT_EQ(read.GetCharIdentifier(0), "knight");
    EXPECT_EQ(read.GetCharacterEffectiveLevel(0), 3);
    EXPECT_EQ(read.GetComicOrAscendedInstanceID(0), 77);
    EXPECT_TRUE(read.IsEmpty(1));
}

TEST_F(Progress, PlayerXPPaysAFirstTimeOnceAndRaisesEveryLevelThatItCrosses) {
    PlayerXPState& xp = player->playerXPState;
    // Stored first because order counts: the same event pays its bonus on the first call only, so
    // the difference is that bonus.
    const int first = xp.AwardXPForEvent(PlayerXPEvent::CompletePVEMission, 0);
    EXPECT_EQ(first - xp.AwardXPForEvent(PlayerXPEvent::CompletePVEMission, 0),
              PlayerXPConfigManager::GetXPRewardForFirstTimeEvent(PlayerXPEvent::CompletePVEMission));

    xp.OnClaimedLevelUp();
    // This comes on top of the XP from the missions. The reward shown must add up levels 2 and 3,
    // not just the last one reached.
    xp.AwardConstantXPForEvent(PlayerXPEvent::Debug, PlayerXPConfigManager::GetTotalXPNeededForLevel(3));
    EXPECT_EQ(xp.GetPlayerLevel(), 3);
    EXPECT_EQ(xp.pendingLevelUpDisplay.orixReward, PlayerXPConfigManager::GetOrixRewardForLevelingUpTo(2) +
                                                       PlayerXPConfigManager::GetOrixRewardForLevelingUpTo(3));
}

}  // namespace
}  // namespace tsr
