#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/common/client_util.h"
#include "battle/flow/battle_flow.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/records/comic_content_records.h"
#include "content/records/currency_type.h"
#include "content/records/kelm_feature.h"
#include "engine/json/serializer.h"
#include "engine/reflect/enum.h"
#include "engine/scene/clock.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "rewards/pending_reward.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/auto_battle.h"
#include "support/test_game.h"
#include "triggers/conditions/condition_screens.h"
#include "triggers/feature_unlock_manager.h"
#include "triggers/game_condition_manager.h"
#include "triggers/quest_manager.h"
#include "triggers/quests/quest_data.h"

namespace tsr {
namespace {

bool Play(TestGame& game, std::string_view missionId) {
    const AutoBattleOutcome outcome = PlayHintedSwaps(game, missionId);
    EXPECT_TRUE(outcome.ended) << missionId << " does not end";
    return outcome.won;
}

std::shared_ptr<QuestData> Daily(std::string_view id) {
    return QuestManager::GetQuest(QuestType::Daily, id);
}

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
    game.RunFor(1);
    // The first quest of each slot.
    ASSERT_TRUE(Daily("Daily_Matches"));
    ASSERT_TRUE(Daily("Daily_Wins"));
    ASSERT_TRUE(Daily("Daily_Hits"));
    EXPECT_EQ(player.dailyQuests.Count(), 3);
    EXPECT_FALSE(Daily("Daily_Gems")) << "the slot's second quest comes tomorrow";
    const std::shared_ptr<QuestData> milestone = QuestManager::GetQuest(QuestType::Permanent, "Milestone_FirstLight");
    ASSERT_TRUE(milestone);
    EXPECT_TRUE(milestone->IsComplete()) << "the milestone of a mission already won is complete at once";
    EXPECT_EQ(milestone->GetDescription(), "Win \"First Light\"");
    EXPECT_FALSE(Deref(QuestManager::GetQuest(QuestType::Permanent, "Milestone_LastWatch")).IsActive())
        << "locked until Cinder Trail";

    const std::shared_ptr<QuestData> matches = Daily("Daily_Matches");
    const std::shared_ptr<QuestData> wins = Daily("Daily_Wins");
    EXPECT_EQ(matches->GetDescription(), "Make 15 matches");
    // The first battle's heroes, now the player's own, fight the next.
    FieldOwnHeroes({"Brannoch", "Ilyra"});
    for (int battle = 0; battle < 6 && !(matches->IsComplete() && wins->IsComplete()); ++battle) {
        Play(game, battle == 0 ? "C1_Cutpurse" : "C1_FirstLight");
    }
    EXPECT_TRUE(player.IsFeatureUnlocked(KelmFeature::Roster));
    ASSERT_TRUE(matches->IsComplete());
    ASSERT_TRUE(wins->IsComplete());
    EXPECT_EQ(matches->GetCurrentProgress(), 15);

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
    player.CheckActiveSeasonPass();
    EXPECT_EQ(player.GetActiveSeasonPass().seasonPassID, season.identifier);
    EXPECT_EQ(player.GetActiveSeasonPass().tiersUnlocked, 1);
    EXPECT_EQ(Deref(player.GetActiveSeasonPass().unclaimedFreeRewards.Lookup(0)), season.freeTiers.at(0));
    EXPECT_EQ(player.GetCurrency(CurrencyType::SeasonPassXP), 0);

    // At ten the next morning each slot offers its next quest.
    const DateTime reset = QuestManager::GetNextDailyQuestResetTime();
    EXPECT_EQ(reset.Hour(), 10);
    engine::Clock::SetUtcNow(engine::Clock::UtcNow() + (reset - GameClient::GetCurrentServerTime()) +
                             TimeSpan::FromMinutes(1));
    game.RunFor(1);
    EXPECT_TRUE(Daily("Daily_Gems"));
    EXPECT_TRUE(Daily("Daily_Abilities"));
    EXPECT_TRUE(Daily("Daily_BigMatches"));
    EXPECT_FALSE(Daily("Daily_Matches"));
    EXPECT_EQ(player.dailyQuests.Count(), 3);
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
    ASSERT_FALSE(player.IsFeatureUnlocked(KelmFeature::Roster));
    // The harder twin, fought by the first battle's heroes and a third of the player's own.
    FieldOwnHeroes({"Brannoch", "Ilyra", "Maelis"});
    ASSERT_TRUE(PlayWithAbilities(game, "C1_Cutpurse_Heroic").won);
    game.RunFor(1);
    ASSERT_TRUE(missions.IsMissionCompleted("C1_Cutpurse_Heroic"));
    ASSERT_FALSE(missions.IsMissionCompleted("C1_Cutpurse")) << "the ordinary battle stays unplayed";
    for (const KelmFeature feature :
         {KelmFeature::Roster, KelmFeature::Supports, KelmFeature::RosterSortAndFilter, KelmFeature::SellingComics}) {
        EXPECT_TRUE(player.IsFeatureUnlocked(feature)) << engine::EnumName(feature);
    }
    EXPECT_FALSE(player.IsFeatureUnlocked(KelmFeature::Shop)) << "the next pin's feature still waits for its battle";
}

// The character information screen, open on top.
struct TopCharacterInfo : CharacterInfoConditionScreen {
    TopCharacterInfo() { SetLive(this); }
    ~TopCharacterInfo() { ClearLive(this); }
    bool IsTop() const override { return true; }
    bool IsStateActive(CharacterInfoStateType) const override { return false; }
    bool ShouldShowAbilityBreadCrumb(int) const override { return false; }
    bool CanUpgradeCurrentAbilityInPopup() const override { return false; }
};

bool ConditionHolds(const std::string& json) {
    const std::shared_ptr<GameCondition> condition =
        GameConditionManager::Create(FromJsonText<std::shared_ptr<GameCondition>>(json));
    return Deref(condition.get()).Evaluate();
}

TEST(QuestContent, TheNewPlayersRosterMissionsAndBattleAnswerTheirConditions) {
    TestGame game({.story = true});
    ASSERT_TRUE(game.RunUntilLoaded());
    PlayerData& player = CurrentPlayer();
    EXPECT_FALSE(ConditionHolds(R"({"Type": "HeroRarity", "Rarity": 1})")) << "the first battle's heroes are lent";
    ASSERT_TRUE(Play(game, "C1_FirstLight"));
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
    const int64_t hero = owned.at(0);
    player.currencies.Overwrite(CurrencyType::Orix, 1'000'000);
    EXPECT_FALSE(ConditionHolds(kCanLevel)) << "its abilities hold it at its level";
    Deref(Deref(comics.GetCharacterComic(hero)).GetCharacterProgressData()).SetAbilitySlotUpgradeLevel(0, 3);
    EXPECT_TRUE(ConditionHolds(kCanLevel));
    player.currencies.Overwrite(CurrencyType::Orix, 0);
    EXPECT_FALSE(ConditionHolds(kCanLevel));
    player.currencies.Overwrite(CurrencyType::Orix, 1'000'000);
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
    ASSERT_TRUE(game.RunUntil([&] { return client.IsPlayerInAlliance(); }));
    EXPECT_TRUE(ConditionHolds(R"({"Type": "PlayerInAlliance"})"));
}

}  // namespace
}  // namespace tsr
