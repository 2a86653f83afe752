#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "app/settings/global_cache_manager.h"
#include "app/ui/window_manager.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/records/earned_from_data.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "engine/base/math.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/templates.h"
#include "engine/ui/canvas/canvas_system.h"
#include "engine/ui/controls/floating_list.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/rewards/player_xp_notification.h"
#include "support/character_screen.h"
#include "support/layouts_and_languages.h"
#include "support/roster_screen.h"
#include "support/test_game.h"
#include "triggers/tutorial_settings.h"

namespace tsr {
namespace {

// The XP flag over the character screen, in both layouts, on a hero whose abilities allow more levels than it has.
class XPFlagOverScreens : public testing::TestWithParam<WindowMode> {
protected:
    explicit XPFlagOverScreens(bool story = false)
        : game({.story = story, .setUp = ShowTheMenu, .setUpArgument = static_cast<int>(GetParam())}) {}
    static void ShowTheMenu(TestGame& game, int layout) {
        game.LaunchInLayout(static_cast<WindowMode>(layout));
        ASSERT_EQ(WindowManager::Mode().Value(), static_cast<WindowMode>(layout));
        Tutorial().FTUEType = FTUEType::None;
        MadeHero() = TestGame::NewHeroWithAbilitiesAt("Brannoch", 10);
        game.GoToMainMenu();
        // The gains of the way here have shown. The next level is 40 XP away, more than the tests gain.
        game.RunFor(12);
        XP().playerLevel = 1;
        XP().playerXPTotal = 0;
    }
    // The hero that the set-up made, kept where a copy of the game set up so finds it too.
    static std::shared_ptr<ComicCharacter>& MadeHero() {
        static std::shared_ptr<ComicCharacter>& made = *new std::shared_ptr<ComicCharacter>;
        return made;
    }
    void SetUp() override {
        hero = MadeHero();
        ASSERT_NE(hero, nullptr);
        ASSERT_FALSE(Flag().Animating());
        ASSERT_TRUE(Flag().PendingNotifications().empty());
    }

    static FTUESettingsData& Tutorial() { return Deref(GlobalCacheManager::Data().FTUESettingsData); }
    static PlayerXPState& XP() { return CurrentPlayer().playerXPState; }
    static PlayerXPNotification& Flag() {
        return CheckedCast<PlayerXPNotification>(TestUI::Find("UIPlayerXPNotification"));
    }
    static Rect FlagRect() { return TestUI::WorldRect("notificationFlag"); }
    static void Gain(int xp) { XP().AwardConstantXPForEvent(PlayerXPEvent::LevelUpAbility, xp); }
    // The flag shows only where it hides nothing of the screen, and a new player's empty slots fill the roster: with
    // six slots, two rows that the roster's three heroes share, it has room below them.
    static void LeaveTheFlagRoomOnTheRoster() { CurrentPlayer().SetCurrentNumberOfComicSlots(6); }

    void OpenCharacterScreen() { tsr::OpenCharacterScreen(game, *hero, 1.5f); }

    // Opens each drop-down list of the window, over a flag that shows and as a gain comes, and closes it. The flag must
    // never show under it, nor the check report it, and each gain must play to its end. Counts in `listsOverTheFlag`
    // the lists that opened over the place where the flag showed.
    void ExpectTheFlagNeverUnderAnOpenList(const char* window) {
        ASSERT_TRUE(TestUI::Find(window));
        ASSERT_EQ(TestUI::State("Popups"), "Empty");
        ASSERT_TRUE(game.RunUntil([] { return !Flag().Animating() && Flag().PendingNotifications().empty(); }, 20));
        std::vector<Ref<Component>> controls;
        for (engine::IFloatingList* list : TestUI::Find(window)->GetComponentsInChildren<engine::IFloatingList>()) {
            auto& control = dynamic_cast<Component&>(*list);
            if (CanvasSystem::IsShown(control.Object())) {
                controls.emplace_back(&control);
            }
        }
        ASSERT_FALSE(controls.empty()) << "no drop-down list";
        const SceneObject& flagObject = Deref(SceneObject::Find("notificationFlag"));
        const SimpleAnimator& flag = Deref(flagObject.GetComponent<SimpleAnimator>());
        for (const Ref<Component>& control : controls) {
            auto& list = dynamic_cast<engine::IFloatingList&>(*control);
            for (const bool gainFirst : {true, false}) {
                SCOPED_TRACE(testing::Message() << control->Object().Name()
                                                << (gainFirst ? ", opened over the flag" : ", open as a gain comes"));
                if (gainFirst) {
                    Gain(5);
                    game.RunFor(0.6f);
                }
                const Rect firstPlace = flagObject.GetTransform().WorldRect();
                const bool flagShows = TestUI::Shows("notificationFlag");
                ASSERT_TRUE(flagShows || !gainFirst) << "the screen has no room for the flag";
                bool overTheFlag = false;
                bool playedToItsEnd = false;
                std::string overlap;
                std::string covered;
                const auto watch = [&] {
                    const Rect area = list.FloatingListArea();
                    overTheFlag = overTheFlag || (flagShows && list.IsFloatingListOpen() && area.Overlaps(firstPlace));
                    playedToItsEnd = playedToItsEnd || flag.GetCurrentLabel().starts_with("AnimOut");
                    if (overlap.empty() && list.IsFloatingListOpen() && TestUI::Shows("notificationFlag") &&
                        FlagRect().Overlaps(area)) {
                        overlap = testing::PrintToString(std::tuple(FlagRect().x, FlagRect().y));
                    }
                    if (covered.empty()) {
                        covered = Flag().WhatTheFlagCovers();
                    }
                };
                game.Tap(control->GetTransform().WorldRect().Center());
                for (int frame = 0; frame < 2 * 60; ++frame) {
                    game.RunFor(1.0f / 60);
                    if (frame == 0 && !gainFirst) {
                        Gain(5);
                    }
                    watch();
                }
                ASSERT_TRUE(list.IsFloatingListOpen()) << "the list does not open";
                list.CloseFloatingList();
                for (int frame = 0; frame < 8 * 60 && (Flag().Animating() || !Flag().PendingNotifications().empty());
                     ++frame) {
                    game.RunFor(1.0f / 60);
                    watch();
                }
                EXPECT_EQ(overlap, "") << "the flag shows under the open list, at";
                EXPECT_EQ(covered, "");
                EXPECT_TRUE(playedToItsEnd) << "the gain is lost";
                ASSERT_FALSE(Flag().Animating());
                listsOverTheFlag += overTheFlag ? 1 : 0;
            }
        }
    }

    TestGame game;
    std::shared_ptr<ComicCharacter> hero;
    int listsOverTheFlag = 0;
};

// The flag used to come down over the hero in both layouts: under the top bar in portrait, in the lower left corner in
// landscape. It now takes a place where it hides neither the hero nor the abilities, and shows at once there.
TEST_P(XPFlagOverScreens, OnTheCharacterScreenTheFlagLeavesTheHeroAndTheAbilitiesClear) {
    OpenCharacterScreen();
    Gain(5);
    ASSERT_TRUE(Flag().Animating()) << "there is room for it";
    game.RunFor(0.6f);
    EXPECT_TRUE(Flag().XPDisplayVisible());
    const Rect flag = FlagRect();
    for (const char* part : {"heroPane", "abilityButtons0", "abilityButtons1", "abilityButtons2", "topBar/btnBack"}) {
        EXPECT_FALSE(flag.Overlaps(TestUI::WorldRect(part))) << "over " << part;
    }
}

// A popup of the screen's own (the level-up and the ability popups), a popup window over it (the level jump, the
// team-up recall, the player's level) or a dialog: while one is open the flag's gain waits; a flag that shows as one
// opens is put away at once; and once it has closed the flag comes back with that gain, from its start.
TEST_P(XPFlagOverScreens, TheFlagWaitsUnderEveryPopupAndComesBackOnceItHasClosed) {
    OpenCharacterScreen();
    GameStateData& state = *GameStateData::GetInstance();
    hero->GetCharacterProgressData()->MarkRosterPatrolled(true);
    const struct {
        const char* why;
        std::function<void()> open;
        std::function<void()> close;
    } cases[] = {
        {"the level-up popup", [&] { game.Click("btnLevelUp"); }, [&] { game.Click("levelButtonsPopup/btnClose"); }},
        {"the ability popup", [&] { game.Click("abilityButtons0/obj/btn"); },
         [&] { game.Click("abilityPopupRoot/btnClose"); }},
        {"the level jump",
         [&] {
             state.comicInfoComicInstanceID = hero->GetInstanceID();
             game.Trigger("JumpLevelDialog");
         },
         [&] { game.Click("UIJumpLevelDialog/btnClose"); }},
        {"the team-up recall",
         [&] {
             state.teamUpRecallComicInstanceID = hero->GetInstanceID();
             game.Trigger("TeamUpRecallPopup");
         },
         [&] { game.Trigger("Back"); }},
        {"the player's level", [&] { game.Trigger("PlayerXPPopup"); },
         [&] { game.Click("UIPlayerXPPopup/btnDismiss"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Gain(3);
        ASSERT_TRUE(Flag().Animating());
        c.open();
        game.RunFor(0.5f);
        EXPECT_FALSE(Flag().Animating()) << "put away as the popup opened";
        EXPECT_EQ(Deref(Deref(SceneObject::Find("notificationFlag")).GetComponent<SimpleAnimator>()).GetCurrentLabel(),
                  "hide");
        Gain(4);
        game.RunFor(1);
        EXPECT_FALSE(Flag().Animating()) << "a gain waits while the popup is open";
        ASSERT_EQ(Flag().PendingNotifications().size(), 1u) << "gains of one kind wait as one";
        EXPECT_EQ(Flag().PendingNotifications()[0].iXPGained, 7);

        c.close();
        game.RunFor(1);
        EXPECT_TRUE(Flag().Animating()) << "back once the popup has gone";
        EXPECT_EQ(Flag().CurrentInfo().iXPGained, 7);
        EXPECT_TRUE(Flag().PendingNotifications().empty());
        game.RunFor(4);
        ASSERT_FALSE(Flag().Animating());
    }
}

// Where no place leaves the screen clear, the flag waits for a screen that has room, and comes down over that.
TEST_P(XPFlagOverScreens, WithNoRoomOnTheScreenTheFlagWaitsForOneThatHasIt) {
    OpenCharacterScreen();
    // A card over the whole screen, but for a narrow edge.
    Transform& screen = Deref(TestUI::Find("UICharacterInfo")).GetTransform();
    SceneObject& cover = Templates::Instantiate("shared/panel", &screen);
    cover.GetTransform().Stretch();
    cover.GetTransform().SetOffsets({8, 8}, {-8, -8});
    game.RunFor(0.2f);
    Gain(6);
    game.RunFor(1);
    EXPECT_FALSE(Flag().Animating());
    EXPECT_EQ(Flag().PendingNotifications().size(), 1u);
    Destroy(&cover);
    game.RunFor(1);
    EXPECT_TRUE(Flag().Animating());
    EXPECT_EQ(Flag().CurrentInfo().iXPGained, 6);
}

// A screen changes under a flag that shows: a tab, a list that fills, a field that comes with a page. On the alliance
// screen the flag came down under the top bar while the search page had nothing there, then stayed over the chat's
// field and Send. It now goes as soon as its place has something that a player reads or touches, and its gain comes
// back where there is room.
TEST_P(XPFlagOverScreens, AFlagWhosePlaceFillsUnderItGoesAndComesBackWhereThereIsRoom) {
    OpenCharacterScreen();
    Gain(5);
    ASSERT_TRUE(Flag().Animating());
    game.RunFor(0.6f);
    ASSERT_TRUE(Flag().XPDisplayVisible());
    EXPECT_EQ(Flag().WhatTheFlagCovers(), "");
    const Rect place = FlagRect();
    Transform& screen = Deref(TestUI::Find("UICharacterInfo")).GetTransform();
    SceneObject& button = Templates::Instantiate("shared/button", &screen);
    button.GetTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    button.GetTransform().SetSizeDelta({300, 100});
    button.GetTransform().SetAnchoredPosition(place.Center() - screen.WorldRect().Center());
    game.RunFor(0.1f);
    ASSERT_TRUE(place.Overlaps(TestUI::WorldRect(button.GetTransform().Object().Path())));
    EXPECT_FALSE(Flag().Animating()) << "put away";
    ASSERT_EQ(Flag().PendingNotifications().size(), 1u);
    game.RunFor(1);
    if (Flag().Animating()) {
        EXPECT_FALSE(FlagRect().Overlaps(button.GetTransform().WorldRect())) << "elsewhere, where there is room";
        EXPECT_EQ(Flag().WhatTheFlagCovers(), "");
    }
    Destroy(&button);
    game.RunFor(1);
    EXPECT_TRUE(Flag().Animating());
    EXPECT_EQ(Flag().CurrentInfo().iXPGained, 5);
    EXPECT_EQ(Flag().WhatTheFlagCovers(), "");
}

// The flag came down over the screen's bar when nothing else had room, and there hid its title, its counts and its
// buttons, and in landscape stood half off the top of the screen. The bar's texts and controls now count like any
// other: with room only over the bar, the gain waits, and comes once there is room elsewhere.
TEST_P(XPFlagOverScreens, TheFlagNeverComesOverTheScreensBar) {
    OpenCharacterScreen();
    // A card over all of the screen but its bar, so that only the bar's area is free of it.
    Transform& screen = Deref(TestUI::Find("UICharacterInfo")).GetTransform();
    SceneObject& cover = Templates::Instantiate("shared/panel", &screen);
    cover.GetTransform().Stretch();
    const float barBottom = TestUI::WorldRect("topBar").y;
    const Rect all = screen.WorldRect();
    cover.GetTransform().SetOffsets({8, 8}, {-8, barBottom - (all.y + all.height) - 8});
    game.RunFor(0.2f);
    Gain(6);
    game.RunFor(1);
    EXPECT_FALSE(Flag().Animating()) << "over the bar, at " << FlagRect().y;
    EXPECT_EQ(Flag().PendingNotifications().size(), 1u);
    Destroy(&cover);
    game.RunFor(1);
    ASSERT_TRUE(Flag().Animating());
    EXPECT_FALSE(FlagRect().Overlaps(TestUI::WorldRect("topBar")));
}

// The check let the flag lie over a screen's bar, and so passed it over the roster's title and counts. A bar brought
// under a flag that shows is now reported, before the frame's own look at the place takes the flag away.
TEST_P(XPFlagOverScreens, TheCheckReportsTheScreensBarUnderTheFlag) {
    OpenCharacterScreen();
    Gain(6);
    game.RunFor(0.6f);
    ASSERT_TRUE(Flag().XPDisplayVisible());
    ASSERT_EQ(Flag().WhatTheFlagCovers(), "");
    Transform& bar = Deref(SceneObject::Find("UICharacterInfo/topBar")).GetTransform();
    bar.Object().GetOrAddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    bar.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    bar.SetAnchoredPosition(FlagRect().Center() - Deref(bar.Parent()).WorldRect().Center());
    engine::CanvasSystem::UpdateLayout();
    ASSERT_TRUE(FlagRect().Overlaps(bar.WorldRect()));
    EXPECT_NE(Flag().WhatTheFlagCovers().find("topBar/"), std::string::npos) << Flag().WhatTheFlagCovers();
}

// The flag slid down onto its place from above, also where that lies at the foot of the screen, and so crossed what
// stands above it there. It now slides in from the edge that its place is nearer and goes back to it: a control just
// beyond its place, on the side away from that edge, lies on no part of its way.
TEST_P(XPFlagOverScreens, OnItsWayInAndOutTheFlagCrossesNothingBeyondItsPlace) {
    const struct {
        const char* why;
        const char* window;
        std::function<void()> open;
    } cases[] = {
        {"the character screen", "UICharacterInfo", [&] { OpenCharacterScreen(); }},
        {"the roster", "UIComicManagement",
         [&] {
             LeaveTheFlagRoomOnTheRoster();
             OpenRosterWithThreeHeroesAndTwoRewards(game, {});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        game.GoToMainMenu();
        c.open();
        game.RunFor(0.5f);
        Gain(5);
        ASSERT_TRUE(Flag().Animating()) << "there is room for it";
        game.RunFor(1);
        const Rect place = FlagRect();
        game.RunFor(3);
        ASSERT_FALSE(Flag().Animating());

        Transform& screen = Deref(TestUI::Find(c.window)).GetTransform();
        const Rect all = screen.WorldRect();
        const bool lowerHalf = place.Center().y < all.Center().y;
        SceneObject& control = Templates::Instantiate("shared/button", &screen);
        control.GetOrAddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
        control.GetTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        control.GetTransform().SetSizeDelta({300, 60});
        const float away = place.height / 2 + 50;
        control.GetTransform().SetAnchoredPosition(place.Center() + Vec2{0, lowerHalf ? away : -away} - all.Center());
        game.RunFor(0.1f);
        ASSERT_FALSE(place.Overlaps(control.GetTransform().WorldRect()));

        Gain(5);
        ASSERT_TRUE(Flag().Animating()) << "its place is as clear as it was";
        std::string covered;
        int frames = 0;
        for (; frames < 5 * 60 && Flag().Animating(); ++frames) {
            game.RunFor(1.0f / 60);
            if (covered.empty()) {
                covered = Flag().WhatTheFlagCovers();
            }
            if (frames == 60) {
                EXPECT_EQ(FlagRect().y, place.y) << "in the same place";
            }
        }
        EXPECT_EQ(covered, "");
        EXPECT_FALSE(Flag().Animating()) << "gone after " << frames << " frames";
        Destroy(&control);
    }
}

// An open drop-down list hangs over everything, the flag included. In landscape the roster's filter list and the
// support roster's filter opened over the flag's place, and the flag stayed under them. On every screen with such
// lists the flag now goes as one opens over its place, as it does under a popup, and shows its gain to the end where
// the list leaves room, or once it has closed; a gain that comes while a list is open keeps clear of it too. The check
// never reports a list as under the flag.
TEST_P(XPFlagOverScreens, OnEveryScreenAnOpenListAndTheFlagNeverOverlap) {
    for (const KelmFeature feature : {KelmFeature::Roster, KelmFeature::RosterSortAndFilter}) {
        CurrentPlayer().UnlockFeature(feature);
    }
    LeaveTheFlagRoomOnTheRoster();
    for (const char* other : {"Ilyra", "Maelis"}) {
        ASSERT_TRUE(Deref(ComicManager::GetInstance()).MakeNewComic(other, false)) << other;
    }
    const DateTime now = GameClient::GetCurrentServerTime();
    for (const char* reward : {"Pim", "Ilyra"}) {
        CurrentPlayer().AddPendingReward(reward, EarnedFromData(EarnedFrom::MissionReward), now.AddHours(100), false);
    }
    const struct {
        const char* window;
        std::function<void()> open;
    } cases[] = {
        {"UIComicManagement", [&] { game.Trigger("ComicManagement"); }},
        {"UISupportManagment", [&] { game.Trigger("SupportManagement"); }},
        {"UIRewardsCache", [&] { game.GoTo("GameScreens", "RewardsCache"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        game.GoToMainMenu();
        c.open();
        game.RunFor(1.5f);
        // The favourites are introduced over the roster the first time.
        if (TestUI::State("Popups") == "PersonalHeroesTutorial") {
            game.Click("UIPersonalHeroesTutorial/btnContinue");
            game.RunFor(1.5f);
        }
        ASSERT_NO_FATAL_FAILURE(ExpectTheFlagNeverUnderAnOpenList(c.window));
    }
    EXPECT_EQ(listsOverTheFlag > 0, GetParam() == WindowMode::Landscape)
        << "in landscape the roster's filter opens over the flag's place, and in portrait none does";
}

INSTANTIATE_TEST_SUITE_P(Layouts, XPFlagOverScreens, testing::Values(WindowMode::Portrait, WindowMode::Landscape),
                         [](const testing::TestParamInfo<WindowMode>& info) {
                             return info.param == WindowMode::Landscape ? "Landscape" : "Portrait";
                         });

// The flag in both layouts and in English and French.
class XPFlagInLanguages : public testing::TestWithParam<std::tuple<WindowMode, SystemLanguage>> {
protected:
    static void ShowTheMenu(TestGame& game, int layoutAndLanguage) {
        const auto [layout, language] = LayoutAndLanguageOf(layoutAndLanguage);
        game.LaunchInLayout(layout);
        ASSERT_EQ(WindowManager::Mode().Value(), layout);
        game.UseLanguage(language);
        Tutorial().FTUEType = FTUEType::None;
        game.GoToMainMenu();
        game.RunFor(12);
        CurrentPlayer().playerXPState.playerLevel = 1;
        CurrentPlayer().playerXPState.playerXPTotal = 0;
    }
    void SetUp() override { ASSERT_FALSE(Flag().Animating()); }

    static FTUESettingsData& Tutorial() { return Deref(GlobalCacheManager::Data().FTUESettingsData); }
    static PlayerXPNotification& Flag() {
        return CheckedCast<PlayerXPNotification>(TestUI::Find("UIPlayerXPNotification"));
    }
    static engine::Label& Text(const char* name) {
        return Deref(Deref(Flag().GetTransform().FindDescendant(name)).Object().GetComponent<engine::Label>());
    }
    // Shows one gain on a screen that has room for it, and sees it through to its end: the first thing that it
    // covers, and the first of its texts that is cut short.
    void ShowToItsEnd(PlayerXPEvent event, std::string_view unlockToken, std::string& covered, std::string& cut) {
        Flag().DisplayPlayerXPNotification(45, 1, 45, false, unlockToken, event);
        ASSERT_TRUE(Flag().Animating()) << "there is room for it";
        for (int frame = 0; frame < 6 * 60 && Flag().Animating(); ++frame) {
            game.RunFor(1.0f / 60);
            if (covered.empty()) {
                covered = Flag().WhatTheFlagCovers();
            }
            for (const char* name : {"xpGainedText", "xpTypeDescText", "unlockText"}) {
                engine::Label& label = Text(name);
                if (cut.empty() && Flag().XPDisplayVisible() && label.Object().ActiveInHierarchy() &&
                    label.Arranged().Overflows()) {
                    cut = label.Text();
                }
            }
        }
        EXPECT_FALSE(Flag().Animating());
    }

    TestGame game{{.setUp = ShowTheMenu, .setUpArgument = SetUpArgumentOf(GetParam())}};
};

// In French landscape the flag cut its reason short ("Recruter un hér..."). Every reason, with an unlock too, now
// reads whole in both layouts and languages, and the flag covers nothing on its way or at rest.
TEST_P(XPFlagInLanguages, EveryReasonReadsWholeAndTheFlagCoversNothing) {
    std::shared_ptr<ComicCharacter> hero = TestGame::NewHeroWithAbilitiesAt("Brannoch", 10);
    OpenCharacterScreen(game, *hero, 1.5f);
    for (int kind = 0; kind < static_cast<int>(PlayerXPEvent::Count); ++kind) {
        const auto event = static_cast<PlayerXPEvent>(kind);
        for (const char* unlock : {"", "PlayerXP_Unlock_PersonalHeroes"}) {
            SCOPED_TRACE(testing::Message() << "reason " << kind << ", unlock \"" << unlock << "\"");
            std::string covered;
            std::string cut;
            ShowToItsEnd(event, unlock, covered, cut);
            EXPECT_EQ(covered, "");
            EXPECT_EQ(cut, "") << "cut short";
        }
    }
}

// Over the roster the flag hid the counts of its top bar in landscape and its title in portrait, as the check let a
// screen's bar lie under it. On the roster it now hides nothing, and waits where it has no room.
TEST_P(XPFlagInLanguages, OverTheRosterTheFlagHidesNothing) {
    OpenRosterWithThreeHeroesAndTwoRewards(game, {});
    game.RunFor(0.5f);
    for (const char* unlock : {"", "PlayerXP_Unlock_PersonalHeroes"}) {
        SCOPED_TRACE(unlock);
        Flag().DisplayPlayerXPNotification(45, 1, 45, false, unlock, PlayerXPEvent::RecruitCharacter);
        std::string covered;
        for (int frame = 0; frame < 6 * 60; ++frame) {
            game.RunFor(1.0f / 60);
            if (covered.empty()) {
                covered = Flag().WhatTheFlagCovers();
            }
        }
        EXPECT_EQ(covered, "");
        if (Flag().Animating()) {
            EXPECT_FALSE(TestUI::WorldRect("notificationFlag").Overlaps(TestUI::WorldRect("UIComicManagement/topBar")));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndLanguages, XPFlagInLanguages, AllLayoutsAndLanguages(), LayoutAndLanguageName);

// A gain put away under a popup came back over the battle board that followed, and then, held for the board's end,
// over the battle's results, where it seemed to be the battle's own: "+20 XP Recruit a hero" after a defeat, a level
// that the results had passed. A gain still waiting when a battle opens is not shown, then or after it; the battle's
// own gains show once its board has closed.
// With the story's missions.
class XPFlagOverTheBoard : public XPFlagOverScreens {
protected:
    XPFlagOverTheBoard() : XPFlagOverScreens(true) {}
};

TEST_P(XPFlagOverTheBoard, AGainPutAwayBeforeABattleIsNotShownOverItOrAfterIt) {
    // A new player of the story stands before its first battle: no screen is shown instead.
    game.GoTo(UIMachine::kGameScreens, "Empty");
    game.RunFor(1);
    Gain(3);
    ASSERT_TRUE(Flag().Animating());
    game.Trigger("PlayerXPPopup");
    game.RunFor(1);
    ASSERT_FALSE(Flag().Animating());
    ASSERT_EQ(Flag().PendingNotifications().size(), 1u);
    Deref(MissionManager::GetInstance()).ForceStartMission("C1_Cutpurse");
    game.GoTo(UIMachine::kGameScreens, "GameBoard");
    // The popup closes as the board comes in, while its place may still be clear.
    game.Trigger("PlayerLevelUpDone");
    bool shown = false;
    for (int frame = 0; frame < 3 * 60; ++frame) {
        game.RunFor(1.0f / 60);
        shown = shown || Flag().Animating();
    }
    ASSERT_EQ(TestUI::State("GameScreens"), "GameBoard");
    ASSERT_EQ(TestUI::State("PlayerXPUI"), "Empty");
    EXPECT_FALSE(shown) << "not over the board";
    EXPECT_TRUE(Flag().PendingNotifications().empty()) << "it belongs to the screens before the battle";

    // A gain of the battle waits for the board's end, and is the one shown then.
    Gain(5);
    game.RunFor(1);
    EXPECT_FALSE(Flag().Animating());
    game.GoTo(UIMachine::kGameScreens, "Empty");
    game.RunFor(1);
    ASSERT_TRUE(Flag().Animating()) << "the battle's gain, once the board has closed";
    EXPECT_EQ(Flag().CurrentInfo().iXPGained, 5);
    EXPECT_TRUE(Flag().PendingNotifications().empty());
}

INSTANTIATE_TEST_SUITE_P(Layouts, XPFlagOverTheBoard, testing::Values(WindowMode::Portrait, WindowMode::Landscape),
                         [](const testing::TestParamInfo<WindowMode>& info) {
                             return info.param == WindowMode::Landscape ? "Landscape" : "Portrait";
                         });

// A player's record starts at level 0, below the curve's first level, until its first XP raises it. The first flag
// after the tutorial read "Level 0"; the player is level 1, and the flag says so throughout, with no level-up shown.
TEST(XPFlagLevel, TheFirstGainOfANewRecordShowsLevelOne) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    game.GoToMainMenu();
    game.RunFor(12);
    // The main menu's featured tile leaves the flag no room in portrait.
    const std::shared_ptr<ComicCharacter> hero = TestGame::NewHeroWithAbilitiesAt("Brannoch", 10);
    OpenCharacterScreen(game, *hero, 1.5f);
    CurrentPlayer().playerXPState = PlayerXPState();
    ASSERT_EQ(CurrentPlayer().playerXPState.GetPlayerLevel(), 0);
    CurrentPlayer().playerXPState.AwardConstantXPForEvent(PlayerXPEvent::RecruitCharacter, 35);
    auto& flag = CheckedCast<PlayerXPNotification>(TestUI::Find("UIPlayerXPNotification"));
    ASSERT_TRUE(flag.Animating());
    ASSERT_TRUE(flag.CurrentInfo().bLeveledUp) << "the record rose from 0 to 1";
    game.RunFor(0.5f);
    EXPECT_EQ(TestUI::Text("xpWidget/txtLevel"), "Level 1");
    game.RunFor(2);
    EXPECT_EQ(TestUI::Text("xpWidget/txtLevel"), "Level 1") << "no level-up from 0";
}

}  // namespace
}  // namespace tsr
