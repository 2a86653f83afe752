/*
 * Covers what a player owns, namely heroes, supports, team-ups, boosts and waiting rewards, and
 * the repairs made to a loaded record. The fixture shares one player with the spawned
 * PlayerDataLoader, so code that reaches the player through the loader sees the same object as the
 * test. The heroes, supports and boosts named here are looked up in a test catalogue, and names
 * that it lacks serve as the broken entries. Several tests check that one removal or prune also
 * clears what refers to the removed thing.
 */
#include <gtest/gtest.h>

#include "comics/comic_progress_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/player_purchase_data.h"
#include "content/records/team_up_token.h"
#include "engine/scene/clock.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "net/pending_request.h"
#include "rewards/pending_reward.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_engine.h"
#include "support/test_catalogue.h"

namespace tsr {
namespace {

using Ids = std::vector<int64_t>;
using Texts = std::vector<std::string>;

class Roster : public testing::Test {
protected:
    Roster() {
        // The player already exists here, because members are initialized before the constructor's
        // body runs.
        engine.Spawn<PlayerDataLoader>().selectedPlayerData = player;
        engine.Spawn<GameStateData>();
    }

    void AddHero(int64_t id, std::string_view character, int level = 1) {
        const auto comic = std::make_shared<ComicProgressDataCharacter>();
        // The comic carries the same id as the key it is stored under; the tests then use that
        // number for the hero.
        comic->SetInstanceID(id);
        comic->SetCharacterProgressData(PlayerData::CreateCharacterProgressData(character, level, false, true));
        player->AddComicProgressData(id, comic);
    }

    // Zero or negative hours make a reward that is already due when it is added.
    void AddReward(std::string_view comic, double hoursLeft, bool canExpire = true) {
        player->AddPendingReward(
            std::make_shared<PendingReward>(comic, EarnedFromData(), Clock::UtcNow().AddHours(hoursLeft), canExpire));
    }

    Texts Cache() const {
        Texts comics;
        for (const auto& reward : player->GetAllPendingRewards()) {
            comics.push_back(reward->GetComicID());
        }
        return comics;
    }

    TestCatalogue catalogue;
    TestEngine engine;
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
};

TEST_F(Roster, AHeroWhoLeavesFreesTheSupportAndThePreference) {
    player->isLoaded = true;
    AddHero(7, "knight");
    AddHero(9, "sage", 5);
    player->AddPreferredCharacterComic(7);
    // Hero 9 was not added as preferred by hand, yet it is in the list and comes first.
    EXPECT_EQ(player->GetPreferredCharacterComics(), (Ids{9, 7}));
    EXPECT_TRUE(player->AddSupportProgressData("lantern_r1"));
    EXPECT_FALSE(player->AddSupportProgressData("lantern_r2")) << "one of a group";
    player->GetSupportProgressData("lantern")->EquipToCharacter(7);
    EXPECT_EQ(player->GetSupportIDEquippedToCharacter("7"), "lantern_r1");

    // One removal has to clear the list of comics, the preference, the ownership and the support's
    // link, or the support would stay bound to a hero who is gone.
    player->RemoveComicProgressData(7);
    EXPECT_EQ(player->GetAllComics(), Ids{9});
    EXPECT_EQ(player->GetPreferredCharacterComics(), Ids{9});
    EXPECT_FALSE(player->OwnsCharacter("knight"));
    EXPECT_FALSE(player->HasSupportEquippedToCharacter(7));
    EXPECT_FALSE(player->GetSupportProgressData("lantern")->IsEquippedToAnyCharacter());
}

TEST_F(Roster, TeamUpsScaleToTheFourLowestHeroes) {
    EXPECT_EQ(player->GetScaledUpTeamUpLevel(80, 1, 70), 80) << "no roster, no clamping";
    // The level doubles as the instance id, which keeps the ids distinct.
    for (const int level : {70, 5, 60, 40, 50}) {
        AddHero(level, "knight", level);
    }
    // The four lowest are 5, 40, 50 and 60: their sum of 155 over 4 is 38.75, cut to 38. A team-up
    // at 10 is raised to that.
    EXPECT_EQ(player->GetScaledUpTeamUpLevel(10, 1, 70), 38);
    EXPECT_EQ(player->GetScaledUpTeamUpLevel(80, 1, 70), 70);
}

TEST_F(Roster, TeamUpsStopAtTheHardCapAndRememberedOnesFindTheirTokens) {
    EXPECT_FALSE(player->AddTeamUp("knight", 3, 10, 1));
    EXPECT_FALSE(player->AddTeamUp("knight", 0, 10, 6));
    EXPECT_TRUE(player->AddTeamUp("knight", 1, 10, 3));
    const std::shared_ptr<TeamUpToken> token = player->teamUpTokens.at(0);
    EXPECT_EQ(token->abilityLevel, 10);
    // Asking for 30 succeeds although only 24 fit beside the one already there, which makes 25.
    // Once the list is full, even a single one is refused.
    EXPECT_TRUE(player->AddTeamUps(30, "knight", 0, 10, 1));
    EXPECT_EQ(player->teamUpTokens.size(), 25u);
    EXPECT_FALSE(player->AddTeamUp("knight", 0, 10, 1));

    // A load leaves copies in the slots.
    player->AddPreviouslyEquippedTeamUp(0, std::make_shared<TeamUpToken>(*token));
    player->AddPreviouslyEquippedTeamUp(2, std::make_shared<TeamUpToken>(*token));
    // Slot 0 gets the owned token itself in place of its equal copy. That token is then taken, so
    // the second copy finds no other and slot 2 is emptied.
    player->VerifyPreviouslyEquippedTeamUps();
    EXPECT_EQ(player->previouslyEquippedTeamUps[0], token);
    EXPECT_FALSE(player->previouslyEquippedTeamUps[2]);
    player->RemoveTeamUp(token);
    EXPECT_FALSE(player->previouslyEquippedTeamUps[0]);
    EXPECT_EQ(player->teamUpTokens.size(), 24u);
}

TEST_F(Roster, BoostsAreCappedAndUsedWholeOrNotAtAll) {
    player->AddBoosts("DawnDraught", 5);
    EXPECT_EQ(player->GetBoostCount("DawnDraught"), 3);
    const GameBoost::EquippedBoost two{HString::Create("DawnDraught"), 2};
    // Three are held and each request needs two. The first is met and leaves 1; the second gets
    // nothing, rather than the one that is left.
    player->OnEquipBoosts(std::array{GameBoost::EquippedBoost(), two, two}, true);
    EXPECT_EQ(player->GetBoostCount("DawnDraught"), 1);
    EXPECT_EQ(player->previouslyEquippedBoost1, "DawnDraught");
    EXPECT_EQ(player->previouslyEquippedBoost1StackSize, 2);
}

TEST_F(Roster, RewardsLeaveTheCacheWhenTheyExpireOrItIsFull) {
    AddReward("keepsake", -5, false);
    // Due exactly now already counts as expired. The keepsake is five hours past its time, but
    // stays because it cannot expire.
    AddReward("overdue", 0);
    AddReward("late", 48);
    AddReward("soon", 10);
    player->CheckAndAutoSellRewards();
    EXPECT_EQ(Cache(), (Texts{"keepsake", "late", "soon"}));

    GameSettingsManager::settings().rewardsCacheMaxSize = 2;
    player->CheckAndAutoSellRewards();
    // Over the limit, the reward with 10 hours left goes before the one with 48.
    EXPECT_EQ(Cache(), (Texts{"keepsake", "late"}));

    AddReward("NoComic", 1);
    ExpectError error("[FAILSAFE]");
    player->CheckForBrokenPendingRewards();
    EXPECT_EQ(Cache(), (Texts{"keepsake", "late"}));
}

TEST_F(Roster, AnOlderVersusResultWaitsForTheServerAmongThePendingRequestsAfterTheLoad) {
    const auto result = std::make_shared<PVPBattleResultRequest>();
    player->pendingPVPResults.Add(result->id, result);

    player->InternalPrepareLoadedData();
    EXPECT_TRUE(player->pendingPVPResults.IsEmpty());
    // The very same request object is moved, under its own id, not a copy of it.
    EXPECT_EQ(player->GetRequestById(result->id), result);
}

TEST_F(Roster, AnOldRecordIsRepairedAtLoad) {
    using enum CurrencyType;
    const DateTime now = Clock::UtcNow();
    player->currencies = {{Orix, 100}, {HeroPoints, 40}};
    player->currenciesEarned = {{Orix, 30}};
    // The totals have to agree with the balance. Of the 100 Orix held, at most 100 can have been
    // bought, which leaves 0 as earned. The 40 hero points have no history and count as earned.
    player->currenciesBought = {{Orix, 200}};
    player->availableBoostQuantities = {{"Retired", 1}, {"DawnDraught", 9}};
    player->personalHeroes = {"nobody", "knight", "lantern"};
    // A null token and one for a character that the catalogue does not know are both dropped.
    player->teamUpTokens = {nullptr, std::make_shared<TeamUpToken>("nobody", 0, 1, 1, "", "", false)};
    player->completedIAPTable = {{"old", now.AddDays(-31)}, {"recent", now.AddDays(-4)}};
    // The purchase that each granted, and the order as granted, go with it.
    player->completedIAPPurchases = {{"old", "tap-1"}, {"recent", "tap-2"}};
    player->grantedOrders = {{"old", std::make_shared<PlayerPurchaseData>()},
                             {"recent", std::make_shared<PlayerPurchaseData>()}};
    player->pendingRequests.Add("empty", nullptr);
    player->seenTimedQuestGroups = {"b", "a", "b"};
    player->saveCounter = 12;
    player->AddSupportProgressData("lantern_r1");
    // No hero has the id 99, so the load has to free the support.
    player->GetSupportProgressData("lantern")->supportedCharacterInstanceID = 99;

    player->InternalPrepareLoadedData();
    EXPECT_EQ(player->currenciesBought[Orix], 100);
    EXPECT_EQ(player->currenciesEarned[Orix], 0);
    EXPECT_EQ(player->currenciesEarned[HeroPoints], 40);
    EXPECT_FALSE(player->HasSeenBoost("Retired"));
    EXPECT_EQ(player->GetBoostCount("DawnDraught"), 3);
    EXPECT_EQ(player->personalHeroes.Items(), (Texts{"knight", "lantern"}));
    EXPECT_TRUE(player->teamUpTokens.empty());
    EXPECT_TRUE(player->pendingRequests.IsEmpty());
    // The first of two equal entries stays, and the order is kept.
    EXPECT_EQ(player->seenTimedQuestGroups, (Texts{"b", "a"}));
    EXPECT_FALSE(player->postR61);
    EXPECT_FALSE(player->GetSupportProgressData("lantern")->IsEquippedToAnyCharacter());
    EXPECT_FALSE(player->completedIAPTable.ContainsKey("old"));
    // All three tables share the transaction id as their key, so pruning one without the others
    // would leave stray entries.
    EXPECT_TRUE(player->completedIAPPurchases.Count() == 1 && player->completedIAPPurchases.ContainsKey("recent"));
    EXPECT_TRUE(player->grantedOrders.Count() == 1 && player->grantedOrders.ContainsKey("recent"));
    // The remaining order is four days old, so a plain limit of three days would have removed it.
    EXPECT_FALSE(player->PruneCompletedIAPs(3)) << "five days are always kept";
}

// The table's pruning remembers how far it forgot by the newest order that it pruned, not by the clock: after a start a
// year ahead and the right time again, the orders it forgot stay forgotten, and none after them is taken as forgotten.
TEST_F(Roster, APruningWithTheClockAheadForgetsOnlyTheOrdersThatItPruned) {
    const DateTime right = Clock::UtcNow();
    player->completedIAPTable = {{"old", right.AddDays(-40)}, {"recent", right.AddDays(-4)}};
    // A year ahead, both orders are older than 30 days, so even the one from four days ago is
    // pruned.
    Clock::SetUtcNow(right.AddDays(365));
    EXPECT_TRUE(player->PruneCompletedIAPs(30));
    EXPECT_TRUE(player->completedIAPTable.IsEmpty());
    Clock::SetUtcNow(right);
    EXPECT_EQ(player->completedIAPsPrunedTo, right.AddDays(-4)) << "orders paid since are granted into a copy";
    player->completedIAPTable = {{"today", right}};
    // Nothing is old enough to go, so the call gives false and the mark stays where the earlier
    // pruning put it.
    EXPECT_FALSE(player->PruneCompletedIAPs(30));
    EXPECT_EQ(player->completedIAPsPrunedTo, right.AddDays(-4));
}

// A shard draw asks for the favourite supports into a list of its own: what the list held before is not kept.
TEST_F(Roster, TheFavouriteSupportsReplaceWhatTheListHeld) {
    player->personalHeroes = {"knight", "lantern"};
    Texts supports = {"stale"};
    player->GetSelectedSupportFavorite(supports);
    // The knight is a hero, not a support, so only the lantern passes from the favourites into the
    // list.
    EXPECT_EQ(supports, (Texts{"lantern"}));
}

}  // namespace
}  // namespace tsr
