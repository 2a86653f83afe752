#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/settings/global_cache_manager.h"
#include "content/progression/player_xp_config.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/templates.h"
#include "missions/events_manager.h"
#include "platform/platform_manager.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/rewards/player_xp_notification.h"
#include "screens/rewards/player_xp_popup.h"
#include "screens/rewards/player_xp_widget_mc.h"
#include "support/readable_texts.h"
#include "support/test_game.h"
#include "triggers/tutorial_settings.h"

namespace tsr {
namespace {

// A player of the shipped level curve: 40 XP to level 2 and 60 more to level 3, which pay 500 and 750 Orix. Its
// unlocks are the fixture's own, one at each of the first three levels, so that the popup and the flag show unlocks
// whichever levels the shipped content opens its features at.
class PlayerLevel : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        shippedUnlocks = PlayerXPConfigManager::config().levelUnlocks;
        PlayerXPConfigManager::config().levelUnlocks = {
            {"Tier1", {PlayerXPUnlockType::Tier1, 1, "PlayerXP_Unlock_Tier1"}},
            {"PVE", {PlayerXPUnlockType::PVE, 2, "PlayerXP_Unlock_PVE"}},
            {"PVP", {PlayerXPUnlockType::PVP, 3, "PlayerXP_Unlock_PVP"}}};
        Deref(PlatformManager::Inst()).SetGDPRAccepted(true);
        game.SetCondition("GDPRCheckAccepted", true);
        // No screen, so that the flag always has room.
        game.GoTo("GameScreens", "Empty");
        game.RunFor(0.5f);
        game.TakeTriggers();
    }
    void TearDown() override {
        Tutorial().FTUEType = shippedTutorial;
        PlayerXPConfigManager::config().levelUnlocks = shippedUnlocks;
    }

    static FTUESettingsData& Tutorial() { return Deref(GlobalCacheManager::Data().FTUESettingsData); }
    static PlayerXPState& XP() { return CurrentPlayer().playerXPState; }
    static int64_t Orix() { return CurrentPlayer().GetCurrency(CurrencyType::Orix); }

    PlayerXPPopup& OpenPopup() {
        game.Trigger("PlayerXPPopup");
        game.RunFor(0.5f);
        return CheckedCast<PlayerXPPopup>(TestUI::Find("UIPlayerXPPopup"));
    }
    static PlayerXPNotification& Flag() {
        return CheckedCast<PlayerXPNotification>(TestUI::Find("UIPlayerXPNotification"));
    }
    // Outside the new tutorial, which tells of unlocks itself, once the flag of a first gain has come and gone.
    PlayerXPNotification& FlagAtRestWithoutTheTutorial() {
        Tutorial().FTUEType = FTUEType::None;
        XP().AwardConstantXPForEvent(PlayerXPEvent::Debug, 1);
        XP().OnClaimedLevelUp();
        game.RunFor(4);
        return Flag();
    }

    TestGame game;
    const FTUEType shippedTutorial = Tutorial().FTUEType;
    SerializableDictionary<std::string, PlayerXPUnlockInfo> shippedUnlocks;
};

// The level-up leaves through the exit clip of its layout, whose end closes the popup; with unlocks shown that is the
// clip whose event was once registered under another name, so the popup never closed.
TEST_F(PlayerLevel, ALevelUpPopupGrantsItsOrixOnceAndClosesWithOrWithoutUnlocks) {
    const struct {
        const char* why;
        FTUEType tutorial;
        bool feed;
        const char* exit;
    } cases[] = {{"the newer tutorial tells of unlocks itself", FTUEType::Version2021, false, "AnimOutLevelUp"},
                 {"no tutorial: the unlocks show", FTUEType::None, true, "AnimOutLevelUpUnlock"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Tutorial().FTUEType = c.tutorial;
        XP().playerXPTotal = 0;
        XP().playerLevel = 0;
        XP().pendingLevelUpDisplay.Reset();
        XP().AwardConstantXPForEvent(PlayerXPEvent::Debug, 100);
        ASSERT_EQ(XP().GetPlayerLevel(), 3);
        const int64_t before = Orix();

        PlayerXPPopup& popup = OpenPopup();
        EXPECT_TRUE(popup.DisplayingLevelUp());
        EXPECT_EQ(TestUI::Text("levelUp"), "You are now level 3");
        EXPECT_EQ(TestUI::Text("orixRewardOrixAmount"), "1,250 Orix");
        EXPECT_EQ(popup.Unlocks().size(), 3u) << "levels 1, 2 and 3 each open something";
        EXPECT_EQ(TestUI::Shows("unlockFeed"), c.feed);
        EXPECT_FALSE(TestUI::Shows("btnDismiss"));
        EXPECT_EQ(popup.AnimOut(), c.exit);
        if (c.feed) {
            EXPECT_EQ(TestUI::Text("unlockMessage"), "Event tier 1 is open.");
        }

        popup.Close();
        popup.Close();
        EXPECT_EQ(Orix(), before + 1250);
        EXPECT_FALSE(XP().HasPendingLevelUpDisplay());
        game.RunFor(1);
        EXPECT_EQ(game.TakeTriggers(), "PlayerLevelUpDone");
        EXPECT_EQ(TestUI::State("PlayerXPUI"), "Empty");
        EXPECT_FALSE(TestUI::Find("UIPlayerXPPopup"));
        EXPECT_EQ(Orix(), before + 1250) << "claimed once";
    }
}

// The popup of a player with a name, with a level-up and its unlocks and without: every word, the name and the XP
// under the level too, reads whole inside the panel and clear of the others.
TEST_F(PlayerLevel, ThePopupsWordsReadWholeInsideItsPanel) {
    Tutorial().FTUEType = FTUEType::None;
    CurrentPlayer().SetName("Wren");
    for (const bool levelUp : {true, false}) {
        SCOPED_TRACE(levelUp ? "a level-up" : "no level-up");
        XP().AwardConstantXPForEvent(PlayerXPEvent::Debug, 100);
        if (!levelUp) {
            XP().OnClaimedLevelUp();
        }
        PlayerXPPopup& popup = OpenPopup();
        game.RunFor(1);
        ASSERT_EQ(popup.DisplayingLevelUp(), levelUp);
        EXPECT_TRUE(TestUI::Shows("topHeadText"));
        EXPECT_TRUE(TestUI::Shows("xpWidget/txtXPProgress"));
        ExpectEveryTextReadable("UIPlayerXPPopup/panel");
        ExpectTextsInsideAndApart("UIPlayerXPPopup", "panel");
        popup.Close();
        game.RunFor(1);
    }
}

TEST_F(PlayerLevel, WithoutALevelUpThePopupShowsTheNextRewardAndLeavesOnDismissAsOftenAsItOpens) {
    XP().AwardConstantXPForEvent(PlayerXPEvent::Debug, 50);
    XP().OnClaimedLevelUp();
    int afterFirstClose = 0;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int64_t before = Orix();
        PlayerXPPopup& popup = OpenPopup();
        EXPECT_FALSE(popup.DisplayingLevelUp());
        EXPECT_FALSE(TestUI::Shows("btnContinue"));
        EXPECT_EQ(TestUI::Text("xpWidget/txtLevel"), "Level 2");
        EXPECT_EQ(TestUI::Text("xpWidget/txtXPProgress"), "10 / 60 XP");
        EXPECT_EQ(TestUI::Text("nextRewardOrix"), "750 Orix");
        EXPECT_EQ(TestUI::Text("nextRewardLevel"), "at level 3");
        game.Click("btnDismiss");
        game.RunFor(1);
        EXPECT_EQ(game.TakeTriggers(), "PlayerLevelUpDone");
        EXPECT_FALSE(TestUI::Find("UIPlayerXPPopup"));
        EXPECT_EQ(Orix(), before);
        if (round == 0) {
            afterFirstClose = TestUI::LiveObjects();
        } else {
            EXPECT_EQ(TestUI::LiveObjects(), afterFirstClose);
        }
    }
}

TEST_F(PlayerLevel, GainsOfOneKindShowAsOneFlagAndAnUnlockWaitsForItsOwn) {
    PlayerXPNotification& flag = FlagAtRestWithoutTheTutorial();
    ASSERT_FALSE(flag.Animating());

    XP().AwardConstantXPForEvent(PlayerXPEvent::CompletePVEMission, 5);
    XP().AwardConstantXPForEvent(PlayerXPEvent::CompletePVEMission, 7);
    EXPECT_TRUE(flag.Animating());
    EXPECT_TRUE(flag.PendingNotifications().empty());
    EXPECT_EQ(flag.CurrentInfo().iXPGained, 12);
    game.RunFor(0.6f);
    EXPECT_TRUE(flag.XPDisplayVisible());
    EXPECT_EQ(TestUI::Text("xpGainedText"), "+12 XP");
    EXPECT_EQ(TestUI::Text("xpTypeDescText"), "Win a story mission");

    // Past level 2, which opens story events: the unlock never merges, and the next gain of the first kind waits
    // behind it.
    XP().AwardConstantXPForEvent(PlayerXPEvent::CompletePVEMission, 30);
    XP().AwardConstantXPForEvent(PlayerXPEvent::CompletePVEMission, 2);
    ASSERT_EQ(flag.PendingNotifications().size(), 2u);
    EXPECT_TRUE(flag.PendingNotifications()[0].bLeveledUp);
    EXPECT_EQ(flag.PendingNotifications()[0].sUnlockMessage, "Story events are open.");
    EXPECT_EQ(flag.PendingNotifications()[1].iXPGained, 2);

    game.RunFor(3);
    EXPECT_TRUE(flag.ShowUnlock()) << "the level-up's flag has come";
    EXPECT_EQ(TestUI::Text("unlockText"), "Unlocked: Story events are open.");
    EXPECT_EQ(TestUI::Text("xpWidget/txtLevel"), "Level 1") << "the old level first";
    game.RunFor(1);
    EXPECT_EQ(TestUI::Text("xpWidget/txtLevel"), "Level 2") << "the new level, from 0.45 of the clip";
    game.RunFor(8);
    EXPECT_FALSE(flag.Animating());
    EXPECT_TRUE(flag.PendingNotifications().empty());
}

// A flag on screen while the language changes speaks the new one at once: why the XP came and what it unlocked.
TEST_F(PlayerLevel, AFlagOnScreenFollowsAChangeOfLanguage) {
    PlayerXPNotification& flag = FlagAtRestWithoutTheTutorial();
    ASSERT_FALSE(flag.Animating());
    XP().AwardConstantXPForEvent(PlayerXPEvent::CompletePVEMission, 40);
    game.RunFor(0.6f);
    ASSERT_TRUE(flag.ShowUnlock());
    ASSERT_EQ(TestUI::Text("xpTypeDescText"), "Win a story mission");
    ASSERT_EQ(TestUI::Text("unlockText"), "Unlocked: Story events are open.");

    game.UseLanguage(SystemLanguage::French);
    game.RunFor(0.1f);
    ASSERT_TRUE(flag.Animating());
    EXPECT_EQ(TestUI::Text("xpTypeDescText"), "Gagner une mission d'histoire");
    EXPECT_EQ(TestUI::Text("unlockText"), "Débloqué : Les événements d'histoire sont ouverts.");
    game.UseLanguage(SystemLanguage::English);
}

// The ring fills clockwise from the top, and the glow rides on it.
// The flag tells of XP over every screen and under every popup: the prize window, the VIP popup and the level popup
// that open while it shows cover it, and it stays where it is while they do. Among the layers, a later one is drawn
// over an earlier one.
TEST_F(PlayerLevel, TheFlagStandsUnderThePopupsThatOpenOverIt) {
    const auto layer = [](std::string_view window) {
        return Deref(Deref(TestUI::Find(window)).GetTransform().Parent()).SiblingIndex();
    };
    XP().AwardConstantXPForEvent(PlayerXPEvent::CompletePVEMission, 5);
    ASSERT_TRUE(Flag().Animating());
    const struct {
        const char* trigger;
        const char* window;
        const char* leave;
    } cases[] = {{"PrizeNotification", "UIPrizeNotifyPopup", "UIPrizeNotifyPopup/btnClaim"},
                 {"VipPopup", "UIVipPopup", "UIVipPopup/btnClose"},
                 {"PlayerXPPopup", "UIPlayerXPPopup", nullptr}};
    Deref(EventsManager::GetInstance())
        .EnqueueDailyReward("DailyReward_Day1", "DailyReward_Day1", "", "Orix100", 1, {}, {}, false);
    CurrentPlayer().BeginVipMode(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        game.Trigger(c.trigger);
        game.RunFor(0.5f);
        ASSERT_TRUE(TestUI::Find(c.window));
        ASSERT_TRUE(TestUI::Find("UIPlayerXPNotification"));
        EXPECT_LT(layer("UIPlayerXPNotification"), layer(c.window));
        EXPECT_EQ(TestUI::State("PlayerXPFlag"), "Empty");
        if (c.leave) {
            game.Trigger(c.window == std::string("UIVipPopup") ? "Back" : "Done");
            game.RunFor(1);
        }
    }
}

TEST_F(PlayerLevel, TheRingFillsToItsTargetAndItsGlowTurnsClockwise) {
    auto& widget =
        Deref(Templates::Instantiate("rewards/player_xp_widget", &game.Root()).GetComponent<PlayerXPWidgetMC>());
    game.RunFor(0.1f);
    widget.Init("4", "PlayerXP_XPProgressFraction", 150, 100, true, false, false, false);
    EXPECT_FLOAT_EQ(widget.XPPercent(), 1) << "kept within the level";
    EXPECT_EQ(TestUI::Text("txtXPProgress"), "100 / 100 XP");
    widget.Init("4", "PlayerXP_XPProgressFraction", 10, 100, true, false, false, false);
    EXPECT_FLOAT_EQ(widget.XPPercent(), 0.1f);
    widget.AnimateXPBar(60);
    game.RunFor(1);
    EXPECT_FLOAT_EQ(widget.XPPercent(), 0.6f);
    EXPECT_EQ(TestUI::Text("txtXPProgress"), "60 / 100 XP");

    const SceneObject* glow = SceneObject::Find("glow");
    ASSERT_TRUE(glow);
    const struct {
        float fraction;
        float x, y;
    } positions[] = {{0, 0, 36}, {0.25f, 36, 0}, {0.5f, 0, -36}};
    for (const auto& p : positions) {
        SCOPED_TRACE(p.fraction);
        widget.SetXPPercent(p.fraction);
        EXPECT_NEAR(glow->GetTransform().AnchoredPosition().x, p.x, 0.01f);
        EXPECT_NEAR(glow->GetTransform().AnchoredPosition().y, p.y, 0.01f);
    }
    widget.Init("60", "PlayerXP_XPProgressFraction", 10, 100, true, false, true, false);
    EXPECT_FLOAT_EQ(widget.XPPercent(), 0) << "the last level shows an empty ring";
    EXPECT_FALSE(TestUI::Shows("xpContainer"));
}

}  // namespace
}  // namespace tsr
