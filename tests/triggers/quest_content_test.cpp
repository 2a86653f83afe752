/*
 * Holds the quest, feature and condition content to what a player sees, by playing story battles
 * or by sending the events that a battle would announce. The first tests drive a whole game, so
 * their steps build on each other: a win opens features, the game then has to run on before the
 * quests appear, and the clock is moved by hand to reach the next day. The clock test starts
 * several processes over one save folder, so that what passes between them goes through the save.
 * The QuestWords tests play no battle; they offer quests afresh and walk tables of actions,
 * comparing the count with the description.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/common/client_util.h"
#include "battle/board/tile_frozen_type.h"
#include "battle/flow/battle_flow.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/records/comic_content_records.h"
#include "content/records/currency_type.h"
#include "content/records/kelm_feature.h"
#include "content/records/script_events.h"
#include "core/events/event_dispatcher.h"
#include "engine/json/serializer.h"
#include "engine/reflect/enum.h"
#include "engine/scene/clock.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/events_manager.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "rewards/pending_reward.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/auto_battle.h"
#include "support/engine/fresh_process.h"
#include "support/engine/temp_folder.h"
#include "support/test_game.h"
#include "triggers/conditions/condition_screens.h"
#include "triggers/feature_unlock_manager.h"
#include "triggers/game_condition_manager.h"
#include "triggers/quest_manager.h"
#include "triggers/quests/quest_data.h"
#include "triggers/quests/quest_kinds.h"

namespace tsr {
namespace {

// A battle that does not end is recorded as a failure here, but a lost one is only returned.
// Callers that need the win assert the result; the loop that fills the daily quests ignores it and
// looks at the quests instead.
bool Play(TestGame& game, std::string_view missionId) {
    const AutoBattleOutcome outcome = PlayHintedSwaps(game, missionId);
    EXPECT_TRUE(outcome.ended) << missionId << " does not end";
    return outcome.won;
}

// The result is null while the quest is not on offer, so the tests use it as a yes or no as well
// as a pointer. It asks QuestManager again on each call, which matters after a reset: a pointer
// kept from before belongs to the earlier day.
std::shared_ptr<QuestData> Daily(std::string_view id) {
    return QuestManager::GetQuest(QuestType::Daily, id);
}

// One new player is followed from the first battle to the next morning. The locked state is read
// before the first win, the balances just before the claims and the season points before the tier
// check spends them, so moving a block changes what the later ones measure.
TEST(QuestContent, TheFirstWinOpensTheDailyQuestsWhichBattlesAdvanceAndWhichPayOnceIntoTheSeasonPass) {
    TestGame game({.story = true});
    ASSERT_TRUE(game.RunUntilLoaded());
    PlayerData& player = CurrentPlayer();
    EXPECT_FALSE(player.IsFeatureUnlocked(KelmFeature::DailyQuests));
    EXPECT_FALSE(Daily("Daily_Matches"));
    EXPECT_EQ(FeatureUnlockManager::GetInstance()->GenerateLockedMessageHeaderAndBody(KelmFeature::DailyQuests)->second,
              "Win \"First Light\" to open this.");
    EXPECT_EQ(FeatureUnlockManager::GetMinimumLevelToUnlock(KelmFeature::SpecialQuests), 5);

    ASSERT_TRUE(Play(game, "C1_FirstLight"));
    EXPECT_TRUE(player.IsFeatureUnlocked(KelmFeature::DailyQuests));
    EXPECT_TRUE(player.IsFeatureUnlocked(KelmFeature::MilestoneQuests));
    EXPECT_FALSE(player.IsFeatureUnlocked(KelmFeature::Roster)) << "it waits for the second mission";
    // The features are open as soon as the battle is won, but the quests are looked for only after
    // the game has run on for a while. The same wait stands before the other checks of a newly
    // offered day.
    game.RunFor(1);
    // The first quest of each slot.
    ASSERT_TRUE(Daily("Daily_Matches"));
    ASSERT_TRUE(Daily("Daily_Wins"));
    ASSERT_TRUE(Daily("Daily_Hits"));
    // Three quests, one for each slot, so the absence of Daily_Gems below means that its slot is
    // taken and not that the day came out short.
    EXPECT_EQ(player.dailyQuests.Count(), 3);
    EXPECT_FALSE(Daily("Daily_Gems")) << "the slot's second quest comes tomorrow";
    const std::shared_ptr<QuestData> milestone = QuestManager::GetQuest(QuestType::Permanent, "Milestone_FirstLight");
    ASSERT_TRUE(milestone);
    EXPECT_TRUE(milestone->IsComplete()) << "the milestone of a mission already won is complete at once";
    EXPECT_EQ(milestone->GetDescription(), "Win \"First Light\"");
    // A locked milestone can still be found by its id; what tells it from an open one is IsActive,
    // so a null check would not do here.
    EXPECT_FALSE(Deref(QuestManager::GetQuest(QuestType::Permanent, "Milestone_LastWatch")).IsActive())
        << "locked until Cinder Trail";

    // Both pointers are kept through the battles and the claims, so the progress, the completion
    // and the second claim are read from the same quest objects.
    const std::shared_ptr<QuestData> matches = Daily("Daily_Matches");
    const std::shared_ptr<QuestData> wins = Daily("Daily_Wins");
    EXPECT_EQ(matches->GetDescription(), "Make 15 matches");
    // The first battle's heroes, now the player's own, fight the next.
    FieldOwnHeroes({"Brannoch", "Ilyra"});
    // Six battles are the limit, and the loop stops earlier once both quests are complete.
    // Cutpurse comes first because winning it is what opens the roster, checked just after; the
    // rest replay First Light. If six are not enough, the assertions after the loop fail rather
    // than the test running on.
    for (int battle = 0; battle < 6 && !(matches->IsComplete() && wins->IsComplete()); ++battle) {
        Play(game, battle == 0 ? "C1_Cutpurse" : "C1_FirstLight");
    }
    EXPECT_TRUE(player.IsFeatureUnlocked(KelmFeature::Roster));
    ASSERT_TRUE(matches->IsComplete());
    ASSERT_TRUE(wins->IsComplete());
    // The battles go on until the wins are complete too and are played to their end, so more than
    // 15 matches may be made. Exactly 15 shows that the progress stops at the target.
    EXPECT_EQ(matches->GetCurrentProgress(), 15);

    // The battles pay currency as well, so the claims are measured as a difference from the
    // balances read here. The two claims together add 150 Orix and 10 HeroPoints, and the empty
    // second claim of the matches must leave those sums as they are.
    const int64_t orix = player.GetCurrency(CurrencyType::Orix);
    const int64_t heroPoints = player.GetCurrency(CurrencyType::HeroPoints);
    EXPECT_EQ(matches->Claim().size(), 2u);
    EXPECT_TRUE(matches->Claim().empty()) << "a second claim grants nothing";
    EXPECT_EQ(wins->Claim().size(), 2u);
    EXPECT_EQ(player.GetCurrency(CurrencyType::Orix), orix + 150);
    EXPECT_EQ(player.GetCurrency(CurrencyType::HeroPoints), heroPoints + 10);
    EXPECT_EQ(player.dailyQuestRecords["Daily_Matches"].ClaimedCount, 1);

    // The season's points of the two claims make its first tier, as the main menu's check finds. Every date of the
    // game's clocks falls in some season.
    EXPECT_EQ(player.GetCurrency(CurrencyType::SeasonPassXP), 100);
    const SeasonPassBaseData& season = Deref(ComicManager::GetActiveSeasonPass());
    // The check turns points into tiers: 100 points become one unlocked tier and leave 0 behind.
    // The points are therefore read before it runs. The first tier's reward waits under key 0, the
    // same index as in the season's free tiers.
    player.CheckActiveSeasonPass();
    EXPECT_EQ(player.GetActiveSeasonPass().seasonPassID, season.identifier);
    EXPECT_EQ(player.GetActiveSeasonPass().tiersUnlocked, 1);
    EXPECT_EQ(Deref(player.GetActiveSeasonPass().unclaimedFreeRewards.Lookup(0)), season.freeTiers.at(0));
    EXPECT_EQ(player.GetCurrency(CurrencyType::SeasonPassXP), 0);

    // At ten the next morning each slot offers its next quest.
    const DateTime reset = QuestManager::GetNextDailyQuestResetTime();
    EXPECT_EQ(reset.Hour(), 10);
    // The time left until the reset is measured on the server's clock and then added to the
    // engine's, so it holds even if the two clocks differ. At noon with the reset at ten the next
    // morning, that is 22 hours, and the extra minute puts the game just past it.
    engine::Clock::SetUtcNow(engine::Clock::UtcNow() + (reset - GameClient::GetCurrentServerTime()) +
                             TimeSpan::FromMinutes(1));
    game.RunFor(1);
    EXPECT_TRUE(Daily("Daily_Gems"));
    EXPECT_TRUE(Daily("Daily_Abilities"));
    EXPECT_TRUE(Daily("Daily_BigMatches"));
    EXPECT_FALSE(Daily("Daily_Matches"));
    // The new quests replace the old ones instead of joining them, the claimed and the unclaimed
    // alike, so the count stays at three.
    EXPECT_EQ(player.dailyQuests.Count(), 3);
}

// The day's quests, one claimed and one under way, then one start with the clock moved back or ahead (looking only,
// or claiming a quest there), then the right time again: the day's quests stand as they were, the claimed one pays
// no more, and the next real day renews them within the day. The day that the clock stood in keeps its own quests for
// when it comes: one claimed there stays claimed.
TEST(QuestContent, AClockMovedEitherWayAndPutRightKeepsEachDaysQuestsAndRenewsThemByTheRightClock) {
    // Each row moves the clock once from the moment of play. The rows of one hour stay within the
    // same quest day and the others leave it; `claimThere` decides whether a quest is claimed at
    // the moved time, and so whether that day is visited a second time.
    const struct {
        const char* why;
        TimeSpan moved;
        bool claimThere;
    } cases[] = {{"an hour back", TimeSpan::FromHours(-1), false},
                 {"a day back", TimeSpan::FromDays(-1), true},
                 {"ten days back", TimeSpan::FromDays(-10), false},
                 {"a month back", TimeSpan::FromDays(-30), true},
                 {"an hour ahead", TimeSpan::FromHours(1), true},
                 {"a day ahead", TimeSpan::FromDays(1), true},
                 {"a week ahead", TimeSpan::FromDays(7), false},
                 {"a week ahead, a claim there", TimeSpan::FromDays(7), true},
                 {"a month ahead", TimeSpan::FromDays(30), false},
                 {"a year ahead, a claim there", TimeSpan::FromDays(365), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TempFolder folder;
        // The clock is set before the launch, so that loading the save already sees the wanted
        // time. Setting it afterwards would let the game renew its quests by a different clock
        // first.
        const auto launch = [&](TestGame& game, DateTime at) {
            engine::Clock::SetUtcNow(at);
            game.Launch();
            ASSERT_TRUE(game.RunUntilLoaded());
            game.Settle();
        };
        // Saving goes on while the game runs, so the helper waits until no save is queued and none
        // is being written. The process ends soon after, and the next one has only the folder to
        // go by.
        const auto save = [](TestGame& game) {
            CurrentPlayer().SaveToSaveGame(0, true);
            ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().queuedLocalSave && !CurrentPlayer().IsSaving(); }));
        };
        // The processes of one case share its folder, and each case has a new one, so no case
        // meets the quests of another. Loading is turned off in the options because `launch` has
        // to set the clock before it starts the game itself.
        const auto options = [&] { return TestGameOptions{.dataFolder = folder.Path(), .load = false, .story = true}; };
        // The progress goes in through QuestManager by id, and the live quest then takes its
        // status from what is stored before it is claimed. Since a claimed quest grants nothing
        // more, the demand for a reward also shows that the quest was still unclaimed.
        const auto claim = [](const std::string& id) {
            ASSERT_TRUE(QuestManager::UpdateQuestProgress(QuestType::Daily, id, 1, true));
            Deref(Daily(id)).UpdateStatusFromPersistance();
            ASSERT_FALSE(Deref(Daily(id)).Claim().empty());
        };
        // The game's clock starts on 2 March 2026 at noon; the day's quests renew at ten.
        const DateTime played = DateTime(2026, 3, 2, 12, 0, 0, DateTimeKind::Utc);
        const DateTime moved = played + c.moved;
        // Taking ten hours off makes the quest day begin at midnight, so that comparing dates is
        // enough. Noon on 2 March becomes 02:00 on 2 March; an hour back gives 01:00 on the same
        // date, while a day ahead gives 02:00 on 3 March, another quest day.
        const bool sameDay = played.AddHours(-10).Date() == moved.AddHours(-10).Date();
        // The day at the right time leaves two different traces for the later launches to find:
        // Daily_Wins claimed, and Daily_Matches under way at 5.
        InFreshProcess([&] {
            TestGame game(options());
            launch(game, played);
            ASSERT_TRUE(Play(game, "C1_FirstLight"));
            game.RunFor(1);
            ASSERT_TRUE(Daily("Daily_Matches") && Daily("Daily_Wins"));
            claim("Daily_Wins");
            ASSERT_TRUE(QuestManager::UpdateQuestProgress(QuestType::Daily, "Daily_Matches", 5, false));
            save(game);
        });
        std::string claimedThere;
        InFreshProcess([&] {
            TestGame game(options());
            launch(game, moved);
            game.RunFor(2);
            EXPECT_EQ(CurrentPlayer().dailyQuests.Count(), 3);
            // Another day may offer Daily_Wins too, so its presence alone proves nothing. Only
            // within the same quest day may it be there and already claimed.
            EXPECT_EQ(static_cast<bool>(Daily("Daily_Wins") && Daily("Daily_Wins")->IsClaimed()), sameDay)
                << "another day's quests are its own";
            if (c.claimThere) {
                for (const auto& [id, quest] : QuestManager::GetAllDailyQuests()) {
                    // Daily_Matches is passed over because its progress of 5 is checked later and
                    // a claim would change it. With the clock an hour ahead, Daily_Wins is already
                    // claimed as well, which leaves Daily_Hits, the third quest of that day.
                    if (quest && !quest->IsClaimed() && id != "Daily_Matches") {
                        claimedThere = id;
                        break;
                    }
                }
                ASSERT_FALSE(claimedThere.empty());
                claim(claimedThere);
            }
            save(game);
        });
        InFreshProcess([&] {
            SCOPED_TRACE("at the right time again");
            TestGame game(options());
            // This is 13:00 on 2 March, within the quest day that was played, whichever way the
            // clock had been moved in between.
            launch(game, played.AddHours(1));
            game.RunFor(2);
            PlayerData& player = CurrentPlayer();
            EXPECT_EQ(player.dailyQuests.Count(), 3);
            const std::shared_ptr<QuestData> wins = Daily("Daily_Wins");
            ASSERT_TRUE(wins) << "the day's quests stand";
            EXPECT_TRUE(wins->IsClaimed());
            EXPECT_TRUE(wins->Claim().empty()) << "paid once";
            ASSERT_TRUE(Daily("Daily_Matches"));
            EXPECT_EQ(Daily("Daily_Matches")->GetCurrentProgress(), 5) << "its progress is kept";
            // A clock that had stood a month ahead could leave the next reset in April, and the
            // player would wait until then for new quests. The reset has to be no later than ten
            // on 3 March.
            EXPECT_LE(QuestManager::GetNextDailyQuestResetTime(), DateTime(2026, 3, 3, 10, 0, 0, DateTimeKind::Utc))
                << "renewed within the day";
            save(game);
        });
        if (!claimedThere.empty()) {
            InFreshProcess([&] {
                SCOPED_TRACE("the day that the clock stood in");
                TestGame game(options());
                // One minute after the earlier visit, so the clock goes forward within that day.
                // The clock jumps away from the real day once more, and the last launch below has
                // to cope with that too.
                launch(game, moved.AddMinutes(1));
                game.RunFor(2);
                const std::shared_ptr<QuestData> quest = Daily(claimedThere);
                ASSERT_TRUE(quest) << "that day's quests wait for it";
                EXPECT_TRUE(quest->IsClaimed());
                EXPECT_TRUE(quest->Claim().empty()) << "paid once";
                save(game);
            });
        }
        InFreshProcess([&] {
            SCOPED_TRACE("the next real day");
            TestGame game(options());
            // This is 13:00 on 3 March, past the reset at ten, so the following reset must be
            // exactly ten on 4 March. In the row of one day ahead it is also the quest day that
            // the moved clock stood in. Daily_Wins may be on offer again, but not as claimed.
            launch(game, played.AddDays(1).AddHours(1));
            game.RunFor(2);
            EXPECT_FALSE(Daily("Daily_Wins") && Daily("Daily_Wins")->IsClaimed()) << "the next day's quests";
            EXPECT_EQ(CurrentPlayer().dailyQuests.Count(), 3);
            EXPECT_EQ(QuestManager::GetNextDailyQuestResetTime(), DateTime(2026, 3, 4, 10, 0, 0, DateTimeKind::Utc));
        });
    }
}

// The Cutpurse's pin offers its heroic twin from the start. A player who wins that one first goes on down the road, as
// the map opens the next pin to either win, and so must get what the Cutpurse opens: the roster, its supports, its
// filter and the selling of covers, which once waited for the ordinary battle that such a player may never play.
TEST(QuestContent, TheCutpursesHeroicTwinOpensWhatTheCutpurseOpens) {
    TestGame game({.story = true});
    ASSERT_TRUE(game.RunUntilLoaded());
    PlayerData& player = CurrentPlayer();
    const MissionManager& missions = Deref(MissionManager::GetInstance());
    ASSERT_TRUE(Play(game, "C1_FirstLight"));
    // The roster has to be shut at this point, or the checks after the heroic win would pass
    // without that win having opened anything.
    ASSERT_FALSE(player.IsFeatureUnlocked(KelmFeature::Roster));
    // The harder twin, fought by the first battle's heroes and a third of the player's own.
    FieldOwnHeroes({"Brannoch", "Ilyra", "Maelis"});
    ASSERT_TRUE(PlayWithAbilities(game, "C1_Cutpurse_Heroic").won);
    game.RunFor(1);
    ASSERT_TRUE(missions.IsMissionCompleted("C1_Cutpurse_Heroic"));
    // If the ordinary battle counted as won along with its twin, the features could have come from
    // it and the test would prove nothing.
    ASSERT_FALSE(missions.IsMissionCompleted("C1_Cutpurse")) << "the ordinary battle stays unplayed";
    for (const KelmFeature feature :
         {KelmFeature::Roster, KelmFeature::Supports, KelmFeature::RosterSortAndFilter, KelmFeature::SellingComics}) {
        EXPECT_TRUE(player.IsFeatureUnlocked(feature)) << engine::EnumName(feature);
    }
    EXPECT_FALSE(player.IsFeatureUnlocked(KelmFeature::Shop)) << "the next pin's feature still waits for its battle";
}

// The character information screen, open on top.
struct TopCharacterInfo : CharacterInfoConditionScreen {
    // The screen counts as open for as long as this object lives: the constructor registers it and
    // the destructor takes it away again. A test therefore asks its question before declaring the
    // object to see the closed case, and after it to see the open one.
    TopCharacterInfo() { SetLive(this); }
    ~TopCharacterInfo() { ClearLive(this); }
    bool IsTop() const override { return true; }
    bool IsStateActive(CharacterInfoStateType) const override { return false; }
    bool ShouldShowAbilityBreadCrumb(int) const override { return false; }
    bool CanUpgradeCurrentAbilityInPopup() const override { return false; }
};

// A new condition is built from the JSON on each call, evaluated once and dropped. The same text
// can thus be asked again after the player's state has changed, and the answer is that of the
// moment.
bool ConditionHolds(const std::string& json) {
    const std::shared_ptr<GameCondition> condition =
        GameConditionManager::Create(FromJsonText<std::shared_ptr<GameCondition>>(json));
    return Deref(condition.get()).Evaluate();
}

// The conditions are asked along one player's path, and many of them twice, on both sides of the
// change that should turn the answer. The state is not put back in between, so a later check may
// lean on an earlier step.
TEST(QuestContent, TheNewPlayersRosterMissionsAndBattleAnswerTheirConditions) {
    TestGame game({.story = true});
    ASSERT_TRUE(game.RunUntilLoaded());
    PlayerData& player = CurrentPlayer();
    EXPECT_FALSE(ConditionHolds(R"({"Type": "HeroRarity", "Rarity": 1})")) << "the first battle's heroes are lent";
    ASSERT_TRUE(Play(game, "C1_FirstLight"));
    // The number of heroes is read from the roster instead of being written down, so the test does
    // not depend on how many the win gives. With 2 heroes, the first condition asks for at least 2
    // and at most 2 and holds; the second asks for at least 3 and does not.
    const int rostered = Deref(ComicManager::GetInstance()).GetNumActiveCharacterComics();
    ASSERT_GT(rostered, 0) << "the win gives a hero";
    EXPECT_TRUE(ConditionHolds(fmt::format(
        R"({{"Type": "RosteredCharacterCount", "MinNumRostered": {0}, "MaxNumRostered": {0}}})", rostered)));
    EXPECT_FALSE(
        ConditionHolds(fmt::format(R"({{"Type": "RosteredCharacterCount", "MinNumRostered": {}}})", rostered + 1)));
    EXPECT_TRUE(ConditionHolds(R"({"Type": "HeroRarity", "Rarity": 1})"));
    EXPECT_FALSE(ConditionHolds(R"({"Type": "HeroRarity", "Rarity": 6})"));
    player.SetCurrentNumberOfComicSlots(rostered);
    EXPECT_FALSE(ConditionHolds(R"({"Type": "HasEmptyRosterSlots"})"));
    // The slot left free here is also needed further down, where a pending hero counts as
    // recruitable only with room for it.
    player.SetCurrentNumberOfComicSlots(rostered + 1);
    EXPECT_TRUE(ConditionHolds(R"({"Type": "HasEmptyRosterSlots"})"));
    Deref(MissionManager::GetInstance())._Update();  // As the chapter map does.
    EXPECT_TRUE(ConditionHolds(R"({"Type": "MissionVisible", "MissionID": "C1_Cutpurse"})"));
    EXPECT_FALSE(ConditionHolds(R"({"Type": "MissionVisible", "MissionID": "C1_GreyThrone"})"));

    EXPECT_FALSE(ConditionHolds(R"({"Type": "CanRecruitReward"})"));
    player.pendingRewards.push_back(std::make_shared<PendingReward>("Aurelle", EarnedFromData(), DateTime(), false));
    EXPECT_TRUE(ConditionHolds(R"({"Type": "CanRecruitReward"})")) << "a hero not yet owned, with a slot free";

    // In the mission's own battle, and only there.
    Deref(MissionManager::GetInstance()).ForceStartMission("C1_Cutpurse");
    {
        // The battle is loaded and disposed within this block, and the same question is put again
        // after it. Starting the mission alone is not what the test relies on: the answer is read
        // while the flow is loaded and once more when it is gone.
        BattleFlow flow;
        flow.Load();
        EXPECT_TRUE(ConditionHolds(R"({"Type": "InMission", "MissionID": "C1_Cutpurse"})"));
        EXPECT_FALSE(ConditionHolds(R"({"Type": "InMission", "FirstFTUEMission": true})"));
        EXPECT_FALSE(ConditionHolds(R"({"Type": "InMission", "FTUEChapterMission": 1})"))
            << "the list of the chapter is empty";
        flow.Dispose();
    }
    EXPECT_FALSE(ConditionHolds(R"({"Type": "InMission", "MissionID": "C1_Cutpurse"})"));
    EXPECT_FALSE(ConditionHolds(R"({"Type": "CanSpendShards"})")) << "no spending of shards is offered";
    // A hero buys its next level with Orix; the viewed one is asked only while its information is the top window.
    constexpr char kCanLevel[] = R"({"Type": "CharacterCanLevelUp"})";
    constexpr char kViewedCanLevel[] = R"({"Type": "CharacterCanLevelUp", "IsCharacterInfoBeingViewed": true})";
    const ComicManager& comics = Deref(ComicManager::GetInstance());
    std::vector<int64_t> owned;
    comics.CopyActiveComicInstanceIDs(owned);
    // The roster was found to hold at least one hero above, so there is a first id to take.
    const int64_t hero = owned.at(0);
    // With a million Orix the price cannot be what stops the hero, so the refusal that follows
    // comes from its abilities. Raising ability slot 0 to 3 lifts that, and taking the Orix away
    // brings the refusal back: both have to allow the level.
    player.currencies.Overwrite(CurrencyType::Orix, 1'000'000);
    EXPECT_FALSE(ConditionHolds(kCanLevel)) << "its abilities hold it at its level";
    Deref(Deref(comics.GetCharacterComic(hero)).GetCharacterProgressData()).SetAbilitySlotUpgradeLevel(0, 3);
    EXPECT_TRUE(ConditionHolds(kCanLevel));
    player.currencies.Overwrite(CurrencyType::Orix, 0);
    EXPECT_FALSE(ConditionHolds(kCanLevel));
    player.currencies.Overwrite(CurrencyType::Orix, 1'000'000);
    // Naming the viewed hero is not enough by itself. The condition also needs a live screen on
    // top, which comes with the object declared after the next check.
    Deref(GameStateData::GetInstance()).comicInfoComicInstanceID = hero;
    EXPECT_FALSE(ConditionHolds(kViewedCanLevel)) << "no character information is open";
    TopCharacterInfo info;
    EXPECT_TRUE(ConditionHolds(kViewedCanLevel));
    player.currencies.Overwrite(CurrencyType::Orix, 0);
    EXPECT_FALSE(ConditionHolds(kViewedCanLevel));

    EXPECT_TRUE(ConditionHolds(R"({"Type": "FTUEComplete"})"))
        << "under the newer tutorial the older one counts as done";

    EXPECT_FALSE(ConditionHolds(R"({"Type": "PlayerInAlliance"})"));
    GameClient& client = Deref(GameClient::GetInstance());
    client.TryCreateAlliance("Lantern Keepers", AllianceType::Private);
    // The alliance is not there as soon as it is asked for, so the game runs until the client
    // reports the membership.
    ASSERT_TRUE(game.RunUntil([&] { return client.IsPlayerInAlliance(); }));
    EXPECT_TRUE(ConditionHolds(R"({"Type": "PlayerInAlliance"})"));
}

// The quests' words, as a player reads them, hold them to what they count.
class QuestWords : public testing::Test {
protected:
    // The features are unlocked directly, since no battle is played here to open them, and the
    // game then runs on so that their quests can appear. If loading fails, the assertion keeps the
    // test body from running at all.
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        game.AcceptConsent();
        for (const KelmFeature feature :
             {KelmFeature::DailyQuests, KelmFeature::SpecialQuests, KelmFeature::MilestoneQuests}) {
            CurrentPlayer().UnlockFeature(feature);
        }
        game.RunFor(1);
    }

    static const QuestDataHolder& Holder() { return Deref(Deref(QuestManager::GetInstance()).GetQuestHolder()); }

    // The ids come from the templates and not from the quests on offer, so a quest whose turn has
    // not come today is listed too. The tables are checked against this list.
    static std::vector<std::string> Ids(QuestType type) {
        std::vector<std::string> ids;
        for (const auto& [id, quest] : Deref(Holder().GetTemplates(type))) {
            ids.push_back(id.ToString());
        }
        return ids;
    }

    // The quest offered afresh, as a new day or a new run of its event offers it, and listening.
    static std::shared_ptr<QuestData> Offer(QuestType type, const std::string& id) {
        // The live quest stops listening first, so that one action is not counted by two quests of
        // the same id. Its progress is then cleared before the new one is made, which therefore
        // starts at 0, and activating it makes it listen. The caller deactivates the quest when it
        // is done with it.
        const RefPointer<QuestData>& questTemplate = Deref(Deref(Holder().GetTemplates(type)).Lookup(HString(id)));
        if (const std::shared_ptr<QuestData> live = QuestManager::GetQuest(type, id)) {
            live->DeactivateQuest();
        }
        QuestManager::ResetQuestProgress(type, id, true);
        std::shared_ptr<QuestData> quest =
            QuestManager::CreateQuest(type, id, questTemplate->Type(), questTemplate.Value);
        Deref(quest).ActivateQuest();
        return quest;
    }

    TestGame game{{.story = true}};  // A new player, whom the events' quests reach.
};

using namespace ScriptEventComparatorConstants;

// What a battle announces, with the arguments that its rules give.
void Match(ColorType color, int size) {
    EventDispatcher::Invoke(kOnTilesMatchedScriptEvent, {color, false, false, size, std::vector<std::string>{}});
}

// One call stands for one removed gem. `byMatch` is what separates a gem cleared by a match, which
// Daily_Gems counts, from one that goes in another way.
void ClearTile(bool byMatch) {
    EventDispatcher::Invoke(kOnTileRemovedScriptEvent,
                            {byMatch, TileType::Red, std::vector<TileSubType>{}, TileFrozenType::None, -1, false,
                             std::string(), std::vector<std::string>{}});
}

// `team` is the side that takes the damage, so Enemy stands for a hit by the player, and the quest
// counts the amount and not the number of hits.
void Damage(TeamType team, int amount) {
    EventDispatcher::Invoke(kOnCharacterDamagedScriptEvent, {static_cast<int>(team), amount, std::string("Brannoch")});
}

// Abilities and finished missions are broadcast through UIManager, while matches, removed tiles
// and damage go through EventDispatcher. A new helper has to use the channel on which its event is
// listened for.
void FireAbility(bool byPlayer) {
    UIManager::BroadcastEvent(kOnAbilityFiredScriptEvent, {byPlayer, std::string("Ability"), ColorType::Red});
}

// `chapter` is the event's, or empty for a battle of the story.
void EndBattle(const std::string& missionId, bool won, std::string_view chapter = {}) {
    // A battle of an event carries the chain of leaderboards found from its chapter, and this is
    // how the same announcement can count for Tidefair or for the Iron Ring. A story battle leaves
    // the chain empty, which makes it the near miss for both.
    std::vector<std::string> chain;
    if (!chapter.empty()) {
        const EventsManager& events = Deref(EventsManager::GetInstance());
        chain = events.GetLeaderboardChain(Deref(events.GetChapterLeaderboard(chapter)).guid);
    }
    UIManager::BroadcastEvent(kOnMissionCompletedScriptEvent, {missionId, won, false, chain, std::vector<std::string>{},
                                                               std::vector<std::string>{}, false, false});
}

// This goes through the mission's record, while EndBattle sends the announcement. The mission
// milestones are tried with this one and the quests that count while running with EndBattle.
void Win(std::string_view missionId) {
    Deref(MissionManager::GetInstance()).ForceCompleteMission(missionId, false, false);
}

// The live quests of the day, each done, and claimed when `claim` says so.
void FinishTheDaysQuests(bool claim) {
    // The loop runs over a copy, so a claim that changes the set of live quests cannot disturb the
    // iteration.
    for (const auto& [id, quest] :
         std::vector(QuestManager::GetAllDailyQuests().begin(), QuestManager::GetAllDailyQuests().end())) {
        quest->UpdateProgress(quest->GetTargetProgress(), true);
        if (claim) {
            quest->Claim();
        }
    }
}

// Each of the day's quests, offered afresh, counts what its words name, as often and as much as they say, and nothing
// that they do not: once for what they name once, and nothing for its near miss. A quest of the content that the table
// does not name fails, so that a new one is read against its words too.
TEST_F(QuestWords, EachDailyQuestCountsWhatItsWordsName) {
    // Most near misses send the same event with one argument changed, such as a match of 3 where 4
    // are needed. Daily_Hits is the row that counts by amount: one hit of 37 adds 37, while the
    // other rows add 1 for each event.
    const struct {
        const char* id;
        const char* words;
        std::function<void()> named;
        int counted;  // For what its words name, done once.
        std::function<void()> nearMiss;
    } cases[] = {
        {"Daily_Matches", "Make 15 matches", [] { Match(ColorType::Blue, 3); }, 1, [] { ClearTile(true); }},
        {"Daily_Gems", "Clear 60 gems by matching", [] { ClearTile(true); }, 1, [] { ClearTile(false); }},
        {"Daily_Wins", "Win 2 battles", [] { EndBattle("C1_Cutpurse", true); }, 1,
         [] { EndBattle("C1_Cutpurse", false); }},
        {"Daily_Abilities", "Use 3 abilities", [] { FireAbility(true); }, 1, [] { FireAbility(false); }},
        {"Daily_RedMatches", "Make 6 red matches", [] { Match(ColorType::Red, 3); }, 1,
         [] { Match(ColorType::Green, 3); }},
        {"Daily_BlueMatches", "Make 6 blue matches", [] { Match(ColorType::Blue, 3); }, 1,
         [] { Match(ColorType::Red, 3); }},
        {"Daily_GreenMatches", "Make 6 green matches", [] { Match(ColorType::Green, 3); }, 1,
         [] { Match(ColorType::Blue, 3); }},
        {"Daily_BigMatches", "Make 2 matches of four or more", [] { Match(ColorType::Red, 4); }, 1,
         [] { Match(ColorType::Red, 3); }},
        {"Daily_Hits", "Deal 800 damage to enemies", [] { Damage(TeamType::Enemy, 37); }, 37,
         [] { Damage(TeamType::Friendly, 37); }},
    };
    std::set<std::string> described;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        described.insert(c.id);
        const std::shared_ptr<QuestData> quest = Offer(QuestType::Daily, c.id);
        ASSERT_TRUE(quest);
        EXPECT_EQ(quest->GetDescription(), c.words);
        EXPECT_EQ(quest->GetCurrentProgress(), 0);
        // The near miss goes first, while the count is still 0, so that anything it adds shows by
        // itself and cannot be mixed up with what the named action adds.
        c.nearMiss();
        EXPECT_EQ(quest->GetCurrentProgress(), 0) << "what its words do not name";
        c.named();
        EXPECT_EQ(quest->GetCurrentProgress(), c.counted);
        quest->DeactivateQuest();
    }
    for (const std::string& id : Ids(QuestType::Daily)) {
        EXPECT_TRUE(described.contains(id)) << id << " has no words in the table";
    }
}

// The events' quests are offered afresh with each run of their event, and count what that run sees: what was done
// before it, the Bell won in an earlier run too, counts for none of them. The milestones, offered once, read what the
// player has done. Each counts what its words name and not its near miss, and is of the kind that counts that.
TEST_F(QuestWords, EachEventQuestCountsItsRunAndEachMilestoneWhatItsWordsName) {
    CurrentPlayer().UnlockFeature(KelmFeature::PVEEventsParticipation);
    ASSERT_TRUE(game.RegisterName("Wren")) << "the events' battles are reported under a name";
    // The table's event quests belong to two events, Tidefair and the Iron Ring, and both have to
    // be running before their quests can be offered.
    ASSERT_TRUE(game.RunUntil([] { return QuestManager::GetActiveTimedQuestGroups().size() == 2; }));
    using Kind = QuestCompletionType;
    // Tidefair_Both counts claims of the event's other quests, so this both completes and claims
    // one. It takes the quest from QuestManager and needs it to be on offer, which the wait for
    // the two groups sees to.
    const auto claimWins = [] {
        const std::shared_ptr<QuestData> wins = QuestManager::GetQuest(QuestType::Event, "Tidefair_Wins");
        wins->UpdateProgress(wins->GetTargetProgress(), true);
        wins->Claim();
    };
    // Six claims, the day's three and the next day's.
    const auto claimTwoDays = [this] {
        // Six claims over two days still have to read as 3, so the second day must not carry the
        // count past the target. The clock stays moved afterwards; the row that uses this is the
        // last of the table, so no other row runs under the later date.
        FinishTheDaysQuests(true);
        engine::Clock::SetUtcNow(engine::Clock::UtcNow() +
                                 (QuestManager::GetNextDailyQuestResetTime() - GameClient::GetCurrentServerTime()) +
                                 TimeSpan::FromMinutes(1));
        game.RunFor(1);
        FinishTheDaysQuests(true);
    };
    const struct {
        QuestType type;
        const char* id;
        const char* words;
        // The kind is compared as well as the count, because two kinds may add the same 1 for a
        // win and yet differ in whether they look at what was done before the quest was offered.
        Kind kind;
        std::function<void()> earlierRun;  // What its words name, done before this run of its event.
        std::function<void()> nearMiss;
        std::function<void()> named;  // Null where its kind reads a state that the test does not make.
        int counted;
    } cases[] = {
        {QuestType::Event, "Tidefair_Wins", "Win 3 Tidefair battles", Kind::CountEventsWhileRunning,
         [] { EndBattle("E1_Tidefair_Ringtoss", true, "E1_Tidefair"); }, [] { EndBattle("C1_Cutpurse", true); },
         [] { EndBattle("E1_Tidefair_Ringtoss", true, "E1_Tidefair"); }, 1},
        {QuestType::Event, "Tidefair_Bell", "Ring the bell: win \"The Tide Bell\"", Kind::CountEventsWhileRunning,
         [] {
             // The earlier win is both recorded and announced, so the quest that starts at 0
             // afterwards has taken it from neither.
             Win("E1_Tidefair_Bell");
             EndBattle("E1_Tidefair_Bell", true, "E1_Tidefair");
         },
         [] { EndBattle("E1_Tidefair_Ringtoss", true, "E1_Tidefair"); },
         [] { EndBattle("E1_Tidefair_Bell", true, "E1_Tidefair"); }, 1},
        {QuestType::Event, "Tidefair_Both", "Claim 2 other Tidefair quests", Kind::CompleteAndClaimQuests, nullptr,
         [] {
             // The bell quest is completed here but left unclaimed, which is just short of what
             // Tidefair_Both asks for.
             const std::shared_ptr<QuestData> bell = QuestManager::GetQuest(QuestType::Event, "Tidefair_Bell");
             bell->UpdateProgress(bell->GetTargetProgress(), true);
         },
         claimWins, 1},
        {QuestType::Event, "IronRing_Bouts", "Fight 3 battles in the Iron Ring", Kind::CountEventsWhileRunning,
         [] { EndBattle("V1_IronRing_Slot1", false, "V1_IronRing"); }, [] { EndBattle("C1_Cutpurse", false); },
         [] { EndBattle("V1_IronRing_Slot1", false, "V1_IronRing"); }, 1},
        {QuestType::Event, "IronRing_Wins", "Win 2 Iron Ring battles", Kind::CountEventsWhileRunning,
         [] { EndBattle("V1_IronRing_Slot1", true, "V1_IronRing"); },
         [] { EndBattle("V1_IronRing_Slot1", false, "V1_IronRing"); },
         [] { EndBattle("V1_IronRing_Slot1", true, "V1_IronRing"); }, 1},
        {QuestType::Permanent, "Milestone_Cutpurse", "Win \"The Cutpurse\"", Kind::MissionCompleted, nullptr,
         [] { Win("C1_Cutpurse_Heroic"); }, [] { Win("C1_Cutpurse"); }, 1},
        {QuestType::Permanent, "Milestone_CinderTrail", "Win \"Cinder Trail\"", Kind::MissionCompleted, nullptr,
         [] { Win("C1_Cutpurse_Heroic"); }, [] { Win("C1_CinderTrail"); }, 1},
        {QuestType::Permanent, "Milestone_LastWatch", "Win \"The Last Watch\"", Kind::MissionCompleted, nullptr,
         [] { Win("C1_Cutpurse_Heroic"); }, [] { Win("C1_LastWatch"); }, 1},
        {QuestType::Permanent, "Milestone_GreyThrone", "Win \"The Grey Throne\"", Kind::MissionCompleted, nullptr,
         [] { Win("C1_Cutpurse_Heroic"); }, [] { Win("C1_GreyThrone"); }, 1},
        {QuestType::Permanent, "Milestone_FirstLight", "Win \"First Light\"", Kind::MissionCompleted, nullptr, nullptr,
         [] { Win("C1_FirstLight"); }, 1},
        {QuestType::Permanent, "Milestone_PlayerLevel5", "Reach player level 5", Kind::ReachPlayerLevel, nullptr,
         nullptr, nullptr, 0},
        {QuestType::Permanent, "Milestone_HeroLevel2", "Raise a hero to level 2", Kind::HaveCharacterOfLevel, nullptr,
         nullptr, nullptr, 0},
        {QuestType::Permanent, "Milestone_HeroLevel10", "Raise a hero to level 10", Kind::HaveCharacterOfLevel, nullptr,
         nullptr, nullptr, 0},
        {QuestType::Permanent, "Milestone_DailyHabit", "Claim all 3 daily quests of a day",
         Kind::CompleteAndClaimQuests, nullptr, [] { FinishTheDaysQuests(false); }, claimTwoDays, 3},
    };
    std::set<std::pair<QuestType, std::string>> described;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        described.emplace(c.type, c.id);
        // This has to come before the offer. Done after it, the same action would belong to the
        // new run and rightly count.
        if (c.earlierRun) {
            c.earlierRun();
        }
        const std::shared_ptr<QuestData> quest = Offer(c.type, c.id);
        ASSERT_TRUE(quest);
        EXPECT_EQ(quest->GetDescription(), c.words);
        EXPECT_EQ(quest->Type(), c.kind) << engine::EnumName(quest->Type());
        // For the milestones of player and hero level, the words and the kind are all that is
        // checked, and the 0 in their rows is not compared with anything.
        if (!c.named) {
            continue;
        }
        EXPECT_EQ(quest->GetCurrentProgress(), 0) << "what was done before its run";
        if (c.nearMiss) {
            c.nearMiss();
            EXPECT_EQ(quest->GetCurrentProgress(), 0) << "what its words do not name";
        }
        c.named();
        EXPECT_EQ(quest->GetCurrentProgress(), c.counted);
        // The expected completion follows from the target instead of being written in the table.
        // With a count of 1, a quest with a target of 3 must still be open and one with a target
        // of 1 must be done.
        EXPECT_EQ(quest->IsComplete(), c.counted >= quest->GetTargetProgress()) << "done when its words are";
        quest->DeactivateQuest();
    }
    // Ids are looked up together with their type, so a row under the wrong type does not cover a
    // quest of the same name.
    for (const QuestType type : {QuestType::Event, QuestType::Permanent}) {
        for (const std::string& id : Ids(type)) {
            EXPECT_TRUE(described.contains({type, id})) << id << " has no words in the table";
        }
    }
}

}  // namespace
}  // namespace tsr
