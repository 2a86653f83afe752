/*
 * Tests the main menu's navigation bar, the quest tile beside it in the menu code, and the rule by
 * which that tile picks its quest. The bar tests build a bar from its template, change the player
 * or the shared game state, call the matching refresh and then read the badges, locks or triggers.
 * The tile tests cover the wait for claim animations and, without a running game, the static
 * ranking functions on made-up quests.
 */
#include <gtest/gtest.h>

#include "app/ui/window_manager.h"
#include "content/records/kelm_feature.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/templates.h"
#include "engine/ui/graphics/label.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/menus/main_menu/main_menu_feature_unlock_button.h"
#include "screens/menus/main_menu/main_menu_nav_bar.h"
#include "screens/menus/main_menu/main_menu_quest_tile.h"
#include "support/test_game.h"
#include "triggers/ftue_settings_manager.h"
#include "triggers/quests/quest_data.h"

namespace tsr {
namespace {

class MainMenuNavBarTest : public testing::Test {
protected:
    // Completes the first mission and leaves the running tutorial sequence, so that neither stands
    // in the way of the menu. The triggers all this fires are dropped last.
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        game.SetCondition("GDPRCheckAccepted", true);
        Deref(MissionManager::GetInstance()).ForceCompleteMission("C1_FirstLight", true, false);
        FTUESettingsManager::ForceExitCurrentFTUESequence(false);
        game.RunFor(0.5f);
        game.TakeTriggers();
    }
    // The window mode is reached through a static accessor and outlives the test, so a test that
    // turned to landscape would otherwise pass that on to the next.
    void TearDown() override { WindowManager::Mode().SetValue(WindowMode::Portrait); }

    // Each call instantiates a new bar under the game's root, so a test calls it once and keeps
    // the reference.
    MainMenuNavBar& Make() {
        return Deref(Templates::Instantiate("shared/nav_bar", &game.Root()).GetComponent<MainMenuNavBar>());
    }
    // The count on the badge, or "hidden".
    static std::string Badge(InstanceSpawned& slot) {
        // An active badge without text gives an empty string, which is distinct from "hidden"; the
        // chat badge below depends on that difference.
        const MainMenuFeatureUnlockButton& button = *slot.As<MainMenuFeatureUnlockButton>();
        return button.tokenCount->ActiveSelf() ? button.rewarCount->Text() : "hidden";
    }

    // The game is declared first because state binds to the instance while the fixture is being
    // built.
    TestGame game{{.story = true}};
    GameStateData& state = Deref(GameStateData::GetInstance());
};

TEST_F(MainMenuNavBarTest, TheStoreBadgeCountsTokensUpToItsCapAndTheOthersFollowTheirOwnCounts) {
    MainMenuNavBar& bar = Make();
    // The cap starts above 99: 99 is written out, 150 becomes "99+", and 0 hides the badge.
    const struct {
        int tokens;
        const char* badge;
    } cases[] = {{150, "99+"}, {99, "99"}, {1, "1"}, {0, "hidden"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tokens);
        CurrentPlayer().comicPackTokens.Overwrite("Standard", c.tokens);
        // Makes sure that no other pack adds tokens, since the badge counts the total over all
        // packs.
        ASSERT_EQ(CurrentPlayer().GetTotalComicPackTokenCount(), c.tokens) << "The content has a Standard pack.";
        bar.RefreshVolatileData();
        EXPECT_EQ(Badge(bar.storeButton()), c.badge);
    }
    EXPECT_EQ(Badge(bar.rosterButton()), "hidden") << "Nothing waits in the rewards cache.";
    EXPECT_EQ(Badge(bar.allianceButton()), "hidden");
    state.metagameMapPendingChatMessage = true;
    bar.RefreshVolatileData();
    EXPECT_EQ(Badge(bar.allianceButton()), "") << "A badge with no count.";

    // The message is cleared after the bar is disabled, so a refresh that still ran would hide the
    // badge. Seeing it unchanged shows that the refresh did nothing.
    bar.disabled = true;
    state.metagameMapPendingChatMessage = false;
    bar.RefreshVolatileData();
    EXPECT_EQ(Badge(bar.allianceButton()), "") << "A disabled bar changes nothing.";
}

TEST_F(MainMenuNavBarTest, TurningToLandscapeSetsUpTheLandscapeButtonsAndKeepsThePortraitOnes) {
    MainMenuNavBar& bar = Make();
    ASSERT_EQ(bar.Buttons().size(), 5u);
    EXPECT_FALSE(bar.Slot(MainMenuNavBar::ButtonId::QuestsLandscape).Get()) << "Made only when its mode shows.";

    // Setting the mode is enough: the bar follows the change without a refresh call and adds its
    // five landscape buttons to the five portrait ones.
    WindowManager::Mode().SetValue(WindowMode::Landscape);
    EXPECT_EQ(bar.Buttons().size(), 10u);
    SceneObject* landscapeQuests = bar.Slot(MainMenuNavBar::ButtonId::QuestsLandscape).Get();
    ASSERT_TRUE(landscapeQuests);
    EXPECT_TRUE(landscapeQuests->GetTransform().Parent()->Object().ActiveSelf());

    // A feature unlocked now reaches the portrait buttons too.
    CurrentPlayer().UnlockFeature(KelmFeature::Alliance);
    // The portrait buttons are off screen by now, yet the refresh must reach them too, or they
    // would show an old lock after turning back.
    bar.RefreshFeatureUnlocks();
    EXPECT_TRUE(bar.Slot(MainMenuNavBar::ButtonId::AlliancePortrait).As<MainMenuFeatureUnlockButton>()->IsUnlocked());
    EXPECT_TRUE(bar.Slot(MainMenuNavBar::ButtonId::AllianceLandscape).As<MainMenuFeatureUnlockButton>()->IsUnlocked());
}

TEST_F(MainMenuNavBarTest, AButtonFiresItsTriggerOnlyWhenUnlockedAndTheBarIsEnabled) {
    MainMenuNavBar& bar = Make();
    // Roster is locked for the first click, while Shop and DailyQuests open the other two buttons.
    // The refresh has to follow, as it passes these changes on to the buttons.
    CurrentPlayer().LockFeature(KelmFeature::Roster);
    CurrentPlayer().UnlockFeature(KelmFeature::Shop);
    CurrentPlayer().UnlockFeature(KelmFeature::DailyQuests);
    bar.RefreshFeatureUnlocks();
    game.TakeTriggers();

    bar.rosterButton().As<MainMenuFeatureUnlockButton>()->OnClick();
    EXPECT_EQ(game.TakeTriggers(), "ShowGenericTextDialogue") << "A locked button tells what opens it.";
    bar.questsButton().As<MainMenuFeatureUnlockButton>()->OnClick();
    EXPECT_EQ(game.TakeTriggers(), "Quests") << "Any one of its features unlocks the quests button.";
    bar.storeButton().As<MainMenuFeatureUnlockButton>()->OnClick();
    EXPECT_EQ(game.TakeTriggers(), "CombinedStore");

    int overridden = 0;
    // The callback replaces the store button's trigger rather than adding to it: the count rises
    // to 1 and no trigger is fired.
    bar.OverrideStoreButtonCallback([&] { ++overridden; });
    bar.storeButton().As<MainMenuFeatureUnlockButton>()->OnClick();
    EXPECT_EQ(overridden, 1);
    EXPECT_EQ(game.TakeTriggers(), "");

    // Disabling the bar holds back the callback as well as the triggers, so the count stays at 1.
    bar.disabled = true;
    bar.questsButton().As<MainMenuFeatureUnlockButton>()->OnClick();
    bar.storeButton().As<MainMenuFeatureUnlockButton>()->OnClick();
    EXPECT_EQ(game.TakeTriggers(), "");
    EXPECT_EQ(overridden, 1);
}

// The bar stands on the chapter map as on the main menu, and each of its buttons opens its screen from the map too.
TEST_F(MainMenuNavBarTest, EachButtonOpensItsScreenFromTheChapterMap) {
    // The map shows the player's current chapter, so one is set from a known mission before going
    // there.
    CurrentPlayer().SetChapterName(
        Deref(Deref(MissionManager::GetInstance()).GetMission("C1_FirstLight")).chapter.ToString());
    for (const char* trigger : {"CombinedStore", "SupportManagement", "ComicManagement", "AllianceView", "Quests"}) {
        SCOPED_TRACE(trigger);
        // Each pass goes back to the map, because the trigger of the pass before has left it.
        game.GoTo("GameScreens", "MetagameMap");
        ASSERT_TRUE(game.RunUntil([&] { return game.State("GameScreens") == "MetagameMap"; }, 10));
        game.Trigger(trigger);
        EXPECT_NE(game.State("GameScreens"), "MetagameMap");
    }
}

TEST_F(MainMenuNavBarTest, TheQuestTileAsksForARefreshOnlyWhenTheLastClaimAnimationEnds) {
    MainMenuQuestTile& tile =
        Deref(Templates::Instantiate("menus/quest_tile", &game.Root()).GetComponent<MainMenuQuestTile>());
    state.metagameMapForceRefresh = false;
    // An unlock id waits here, so the last animation to end also fires the trigger that presents
    // the character.
    state.UIUnlockNotificationIds = {"kessa"};
    tile.AddPendingWidgetClaimAnimation();
    tile.AddPendingWidgetClaimAnimation();
    // Two animations are pending. The first to end leaves one and changes nothing; the second
    // brings the count to 0 and asks for the refresh.
    tile.OnWidgetClaimAnimationComplete(true);
    EXPECT_FALSE(state.metagameMapForceRefresh);
    EXPECT_EQ(game.TakeTriggers(), "");
    tile.OnWidgetClaimAnimationComplete(true);
    EXPECT_TRUE(state.metagameMapForceRefresh);
    EXPECT_EQ(game.TakeTriggers(), "QuestClaimCharacterUnlock");
}

// A quest of any kind, complete or claimed as the case says.
class FixedQuest : public QuestData {
public:
    // The id and the type belong to the base class, so they are assigned in the body and cannot
    // stand in the initializer list.
    FixedQuest(std::string questId, QuestType type, bool complete, bool claimed)
        : complete(complete), claimed(claimed) {
        id = std::move(questId);
        questType = type;
    }
    QuestCompletionType Type() const override { return QuestCompletionType::CompleteAndClaimQuests; }
    // Progress agrees with the complete flag: 1 of 1 when complete, 0 of 1 otherwise.
    int GetCurrentProgress() override { return complete ? 1 : 0; }
    int GetTargetProgress() const override { return 1; }
    bool IsComplete() const override { return complete; }
    bool IsClaimed() const override { return claimed; }

private:
    bool complete, claimed;
};

std::shared_ptr<QuestData> Quest(std::string id, QuestType type, bool complete, bool claimed) {
    return std::make_shared<FixedQuest>(std::move(id), type, complete, claimed);
}

TEST(MainMenuQuestTileRanking, FeaturesTheFirstOfTheLowestBucketOrTheForcedQuest) {
    using enum QuestType;
    using Bucket = MainMenuQuestTile::FeaturedQuestBucket;
    // The bucket follows from three things: the type, whether the quest is complete and whether it
    // is claimed. A type value outside the three named kinds lands in Ignored, even when it could
    // be claimed.
    const struct {
        QuestType type;
        bool complete, claimed;
        Bucket bucket;
    } buckets[] = {
        {Daily, true, false, Bucket::ClaimableDaily},
        {Event, true, false, Bucket::ClaimableEvent},
        {Permanent, true, false, Bucket::ClaimableMilestone},
        {Daily, true, true, Bucket::CompleteDaily},
        {Event, true, true, Bucket::CompleteEvent},
        {Permanent, true, true, Bucket::CompleteMilestone},
        {Daily, false, false, Bucket::IncompleteDaily},
        {Event, false, false, Bucket::IncompleteEvent},
        {Permanent, false, false, Bucket::IncompleteMilestone},
        {static_cast<QuestType>(7), true, false, Bucket::Ignored},
    };
    for (const auto& c : buckets) {
        EXPECT_EQ(MainMenuQuestTile::BucketOf(*Quest("q", c.type, c.complete, c.claimed)), c.bucket)
            << static_cast<int>(c.type) << c.complete << c.claimed;
    }

    // The daily quest comes first in the list but the event is expected, so an open event ranks
    // ahead of an open daily one. List order decides only within a bucket, where eventOpen comes
    // before eventOpen2.
    const std::vector<std::shared_ptr<QuestData>> quests = {
        Quest("dailyOpen", Daily, false, false), Quest("eventOpen", Event, false, false),
        Quest("eventOpen2", Event, false, false), Quest("strange", static_cast<QuestType>(7), false, false)};
    const struct {
        const char* why;
        std::optional<std::string> forced;
        const char* featured;
    } picks[] = {
        {"the earlier of two in the best bucket", std::nullopt, "eventOpen"},
        {"a forced quest even when it ranks Ignored", "strange", "strange"},
        {"a forced id that names no quest changes nothing", "gone", "eventOpen"},
        {"an empty forced id changes nothing", "", "eventOpen"},
    };
    for (const auto& c : picks) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(MainMenuQuestTile::PickFeatured(quests, c.forced)->GetID(), c.featured);
    }
    // Ignored quests are passed over unless forced, so callers must be ready for a null result.
    EXPECT_EQ(MainMenuQuestTile::PickFeatured({quests[3]}, std::nullopt), nullptr) << "Only Ignored: none.";
}

}  // namespace
}  // namespace tsr
