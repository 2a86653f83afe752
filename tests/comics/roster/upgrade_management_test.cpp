/*
 * Runs the upgrade roster window inside a whole game and checks what it shows, what it stores and
 * which triggers it sends. Many tests open it through a small flow of that window and an empty
 * state, then use either the roster built from the owned comics or numbered heroes pushed in
 * through the roster setters. Window and tests share the GameStateData singleton, which carries
 * the remembered choice, the rebuild flag and the hero to open. The helpers drain the triggers
 * before a test acts, so that a later TakeTriggers gives the test's own. Layout tests start the
 * game once per window mode, and the ability tests go on to the real character screen.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/records/character_stat_type.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/host/script.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/progress/character_progress_data.h"
#include "save/game_state_data.h"
#include "screens/comics/character/character_info.h"
#include "screens/comics/character_select_icon.h"
#include "screens/comics/roster/ui_upgrade_management.h"
#include "support/scene_census.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The upgrade window between the map and nothing else: its way on to the character screen goes nowhere here.
const std::pair<std::string, std::string> kUpgradeFlow =
    WindowAloneFlow("UpgradeTest", "UIUpgradeManagement", "Back", "Empty");

// The player of a loaded game gets Brannoch and Kessa.
void GiveBrannochAndKessa(TestGame& game) {
    for (const char* hero : {"Brannoch", "Kessa"}) {
        // ASSERT_TRUE works by returning from the function it stands in, so this helper has to
        // return void.
        ASSERT_TRUE(Deref(ComicManager::GetInstance()).MakeNewComic(hero, false));
    }
    // Drops whatever has been fired so far, because tests compare TakeTriggers with one exact
    // name.
    game.TakeTriggers();
}

// The window belongs to the scene, so a test that leaves the state calls this again for a new
// reference and does not go on with the old one.
UpgradeManagement& ShowWindow(TestGame& game) {
    game.GoTo("GameScreens", "UpgradeTest");
    game.RunFor(0.5f);
    game.TakeTriggers();
    return CheckedCast<UpgradeManagement>(TestUI::Find("UIUpgradeManagement"));
}

// Gives ids of the form the window reads a number back from: Id(1) is "comic1001", and the window
// stores 1001 for it when the hero is opened.
std::string Id(int n) {
    return "comic" + std::to_string(1000 + n);
}

// Heroes at levels 1, 2, 3 ... of 100 health each, as the roster build adds them.
void Fill(UpgradeManagement& view, int count) {
    // The window has already listed the owned heroes by now; they go first, so that the indexes
    // from 0 belong to the made-up ones.
    view.portraitPanel->ClearCharInfo();
    for (int n = 0; n < count; ++n) {
        // Index, id, name and level all come from n: hero 1 is "comic1001", "Hero 1", level 2.
        // Tests rely on this when they read the name panel.
        view.SetRosterCharInfo(n, Id(n), "Hero " + std::to_string(n), "of the Tide", n + 1, false, false, false, false,
                               false);
        // This call and the next carry no id: they address the hero by the same index n, so they
        // follow the call that names him.
        view.SetRosterCharInfo2(n, false, 100, 100, false, "", 3, false, false, false, 0, false);
        view.SetRosterCharTrainableInfo(n, false, false, false, false);
    }
    // Ends the batch, and runs with a count of 0 too, which is how a test gets a roster with
    // nobody in it.
    view.portraitPanel->OnFinishedSettingInitialCharData();
}

// The window in the whole game, over a player who owns Brannoch and Kessa; some tests fill the panel themselves, as the
// roster build fills it.
class UpgradeManagementTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        GiveBrannochAndKessa(game);
    }

    UpgradeManagement& Show() { return ShowWindow(game); }

    TestGame game{{.files = {kUpgradeFlow}}};
    // Members are built in the order they are declared, so the singleton is looked up after the
    // game has been constructed. The reference is kept for the whole test and needs that instance
    // to stay in place through loading.
    GameStateData& state = *GameStateData::GetInstance();
};

TEST_F(UpgradeManagementTest, OpensAndClosesTwiceWithNothingLeftBehind) {
    game.GoTo("GameScreens", "Empty");
    game.RunFor(0.5f);
    // The baseline is counted in the empty state, after half a second for the change of state to
    // finish.
    const int before = SceneCensus();
    // Both rounds are held to the same baseline, so an object left by the first closing and one
    // gathered by a reopening would each show.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Show().OnBackClicked();
        EXPECT_EQ(game.TakeTriggers(), "Back");
        game.RunFor(0.1f);
        EXPECT_EQ(TestUI::State("GameScreens"), "Empty");
        // The state is already checked after 0.1 s; the count waits another 0.5 s, to give the
        // closed window time to be torn down.
        game.RunFor(0.5f);
        EXPECT_EQ(SceneCensus(), before);
    }
}

// The build lists each hero owned once, chooses the lowest level, and a rebuild adds nobody a second time.
TEST_F(UpgradeManagementTest, TheBuildListsEachHeroOnceAndChoosesTheFirst) {
    UpgradeManagement& view = Show();
    EXPECT_FALSE(view.loadingScreen->ActiveSelf());
    // Fatal, since the comparison below takes the front of the list of comics, which must not be
    // empty.
    ASSERT_EQ(view.portraitPanel->characterInfo.size(), 2u);
    EXPECT_EQ(view.activeIdentifier,
              UIUpgradeManagement::MakeComicInstanceIDForAS(view.charComics.front()->GetInstanceID()));
    EXPECT_TRUE(TestUI::Shows("activeCharNamePanel"));
    // Asks the open window for a rebuild, which it makes while the game runs.
    state.teamSelectCharacterModified = true;
    game.RunFor(0.1f);
    // The window clears the flag when it rebuilds. Without this check, a count that is still 2
    // could also mean that no rebuild took place.
    EXPECT_FALSE(state.teamSelectCharacterModified);
    EXPECT_EQ(view.portraitPanel->characterInfo.size(), 2u);
}

// A roster that finds nobody to choose leaves the slot empty, with no name panel and no menu.
TEST_F(UpgradeManagementTest, NobodyChosenShowsAnEmptySlot) {
    UpgradeManagement& view = Show();
    Fill(view, 0);
    // Opening the window put a hero in the slot, and refilling the panel does not stand in for
    // emptying it, so the slot is emptied before the update with no id.
    view.teamSlots->SetCharInSlot(0, "", false);
    view.SetSelectedCharAfterRosterUpdate("");
    EXPECT_TRUE(view.activeIdentifier.empty());
    EXPECT_TRUE(view.teamSlots->IsSlotEmpty(0));
    EXPECT_TRUE(TestUI::Shows("characterFillSlotIconUpper"));
    EXPECT_FALSE(TestUI::Shows("activeCharNamePanel"));
}

// A roster that loses its last hero while the window shows, and then opens empty, builds an empty slot with no icon and
// nobody chosen, and looks nobody up.
TEST_F(UpgradeManagementTest, AnEmptyRosterBuildsAnEmptySlot) {
    UpgradeManagement& view = Show();
    ASSERT_FALSE(view.activeIdentifier.empty());
    ComicManager& comics = Deref(ComicManager::GetInstance());
    // Walks a copy of the list, because RemoveComic changes the one the manager holds.
    for (const std::shared_ptr<ComicCharacter>& comic : comics.CopyCharacterComicList()) {
        comics.RemoveComic(comic->GetInstanceID());
    }
    // The order matters: the first pass empties the roster under an open window, and the second
    // closes that window and opens it again with nobody owned.
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "opened empty" : "emptied while open");
        if (reopened) {
            view.OnBackClicked();
            game.GoTo("GameScreens", "Empty");
            game.RunFor(0.5f);
        }
        // After reopening, the checks must use the new window and not the reference taken at the
        // top.
        UpgradeManagement& shown = reopened ? Show() : view;
        // An open window has to be told to rebuild; a newly opened one builds its roster by
        // itself, so the flag stays down in the second pass.
        state.teamSelectCharacterModified = !reopened;
        game.RunFor(0.1f);
        EXPECT_TRUE(shown.charComics.empty());
        EXPECT_TRUE(shown.portraitPanel->characterInfo.empty());
        EXPECT_TRUE(shown.activeIdentifier.empty());
        EXPECT_TRUE(shown.teamSlots->IsSlotEmpty(0));
        EXPECT_TRUE(TestUI::Shows("characterFillSlotIconUpper"));
        EXPECT_FALSE(TestUI::Shows("activeCharNamePanel"));
        // The icon list may still hold icons, and may hold null entries, so the check is that none
        // is active and not that the list is empty.
        EXPECT_TRUE(std::ranges::none_of(shown.portraitPanel->characterSelectIcons, [](const auto& icon) {
            return icon && icon->Object().ActiveInHierarchy();
        })) << "an icon shows for nobody";
    }
}

TEST_F(UpgradeManagementTest, ARememberedHeroIsChosenUnlessAComicWasSold) {
    for (const bool sold : {false, true}) {
        SCOPED_TRACE(sold);
        UpgradeManagement& first = Show();
        // With two heroes owned, the back and the front of the list are different comics, so the
        // result tells which rule chose.
        const int64_t last = first.charComics.back()->GetInstanceID();
        const int64_t front = first.charComics.front()->GetInstanceID();
        game.GoTo("GameScreens", "Empty");
        game.RunFor(0.5f);
        // Both values are set while the window is closed, since it is the next opening that uses
        // them up. With nothing sold the remembered last hero is chosen; after a sale the memory
        // is dropped and the front one is chosen.
        state.upgradeManagementPreviousSelection = last;
        state.teamSelectSoldComic = sold;
        UpgradeManagement& view = Show();
        EXPECT_EQ(view.activeIdentifier, UIUpgradeManagement::MakeComicInstanceIDForAS(sold ? front : last));
        // Both are cleared in either case, so one opening does not steer the next.
        EXPECT_FALSE(state.upgradeManagementPreviousSelection.has_value());
        EXPECT_FALSE(state.teamSelectSoldComic);
    }
}

// The chosen hero is ringed, alone; "In team" stays with the heroes of the last team, whoever is chosen.
TEST_F(UpgradeManagementTest, ChoosingAHeroFillsTheSlotAndTheDisplayAndRingsOnlyThatHero) {
    UpgradeManagement& view = Show();
    Fill(view, 3);
    // Hero 2 is marked before anybody is chosen by hand, so that choosing hero 1 has a mark it
    // could wrongly move.
    view.portraitPanel->SetCharInTeam(Id(2), true);
    view.OnRosterCharSelected(Id(1));
    EXPECT_EQ(view.activeIdentifier, Id(1));
    EXPECT_EQ(view.teamSlots->GetCharIdInSlot(0), Id(1));
    EXPECT_TRUE(view.portraitPanel->GetSelectedForIdentifier(Id(1)));
    EXPECT_FALSE(view.portraitPanel->GetInTeamForIdentifier(Id(1)));
    EXPECT_TRUE(view.portraitPanel->GetInTeamForIdentifier(Id(2)));
    EXPECT_EQ(TestUI::Text("namePanelCharacterNameCharacterName"), "Hero 1");
    // Fill gives hero n the level n + 1, so Hero 1 reads 2.
    EXPECT_EQ(TestUI::Text("namePanelLVLNumberLVLNumber"), "2");
    EXPECT_EQ(TestUI::Text("healthText"), "100/100");
    // Choosing a second hero must move the ring from 1 to 2 and leave the team mark where it was.
    view.OnRosterCharSelected(Id(2));
    EXPECT_FALSE(view.portraitPanel->GetSelectedForIdentifier(Id(1)));
    EXPECT_TRUE(view.portraitPanel->GetSelectedForIdentifier(Id(2)));
    EXPECT_TRUE(view.portraitPanel->GetInTeamForIdentifier(Id(2)));
    EXPECT_FALSE(view.portraitPanel->GetInTeamForIdentifier(Id(1)));
    EXPECT_EQ(view.activeIdentifier, Id(2));
}

TEST_F(UpgradeManagementTest, HealthShowsInjuredDownedOrNothingOnPatrol) {
    // Three rows have the same health of 50, so the difference comes from the flags: downed turns
    // the shown number into 0, and patrol keeps 50 but hides the status.
    const struct {
        const char* why;
        int health;
        bool downed, patrol;
        const char* status;  // "" for no status shown.
        const char* text;
    } cases[] = {
        {"injured", 50, false, false, "Injured", "50/100"},
        {"downed shows no health", 50, true, false, "Downed", "0/100"},
        {"on patrol", 50, false, true, "", "50/100"},
        {"whole", 100, false, false, "", "100/100"},
    };
    UpgradeManagement& view = Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case starts from a cleared panel and builds a roster of one, so no flag carries
        // over from the row before.
        view.portraitPanel->ClearCharInfo();
        view.SetRosterCharInfo(0, Id(0), "Hero", "", 5, false, c.downed, false, c.patrol, false);
        view.SetRosterCharInfo2(0, false, c.health, 100, false, "", 3, false, false, false, 0, false);
        view.portraitPanel->OnFinishedSettingInitialCharData();
        view.OnRosterCharSelected(Id(0));
        // Called directly, so the texts can be read at once without running the game.
        view.UpdateCharacterStatusAndButtonDisplay(Id(0));
        EXPECT_EQ(TestUI::Text("healthText"), c.text);
        // Looks at the first character of the expected status: an empty string starts with the
        // terminating zero, which means the status must be hidden.
        EXPECT_EQ(view.healthInfoAndButtonTopButtonStates->Object().ActiveSelf(), *c.status != 0);
        if (*c.status) {
            // The label is the animator's current frame and the text is what the player reads;
            // they are set apart from each other, so both are checked.
            EXPECT_EQ(view.healthInfoAndButtonTopButtonStates->Label(), c.status);
            EXPECT_EQ(TestUI::Text("txtHealthStatus"), c.downed ? "Downed" : "Injured");
        }
    }
}

// A levelled Brannoch's maximum has a fraction, which his record and the window round alike. At his full health his
// portrait, his slot, the status line and his health read him whole; a point below his maximum and all of them show
// him hurt.
TEST_F(UpgradeManagementTest, AHeroAtTheFullHealthOfHisRecordIsNotHurtWhereHisMaximumIsRounded) {
    // Made before the window opens, so that the window's own build lists him.
    const std::shared_ptr<ComicCharacter> brannoch = TestGame::NewHeroWithARoundedMaximum();
    CharacterProgressData& record = Deref(brannoch->GetCharacterProgressData());
    // The expected numbers are taken from the record, so the test compares the window's rounding
    // with the record's and holds no figures of its own.
    const auto [shown, maximum] =
        record.GetHealthValuesModifiedByMissionAndSupports("", std::to_string(brannoch->GetInstanceID()));

    UpgradeManagement& view = Show();
    const std::string id = UIUpgradeManagement::MakeComicInstanceIDForAS(brannoch->GetInstanceID());
    view.OnRosterCharSelected(id);
    // Runs the game first so that the window can catch up with the record, then gives four marks
    // in order: portrait, slot, status line, health timer. A hero missing from the panel counts as
    // not hurt, which the second comparison would expose.
    const auto hurtMarks = [&] {
        game.RunFor(0.2f);
        const auto& infos = view.portraitPanel->characterInfo;
        const auto info = std::ranges::find(infos, id, &CharacterIconInfo::identifier);
        return std::vector<bool>{info != infos.end() && info->injured, view.teamSlots->teamCharacterSlots[0]->injured(),
                                 view.healthInfoAndButtonTopButtonStates->Object().ActiveSelf(),
                                 view.healthTimer->Object().ActiveSelf()};
    };
    // The test shows something about rounding only if this maximum has a fraction, so it stops
    // here when the hero's level gives a whole one.
    const float stat = record.GetCurrentTotalStat(CharacterStatType::MaxHP);
    ASSERT_NE(stat, std::floor(stat)) << "a level whose maximum holds a fraction";
    ASSERT_EQ(shown, maximum) << "whole, he shows his whole rounded maximum";
    EXPECT_EQ(hurtMarks(), std::vector<bool>(4, false));
    EXPECT_EQ(TestUI::Text("healthText"), fmt::format("{0}/{0}", maximum));
    // Only the record is changed and no window method is called: the window has to notice the new
    // health by itself while the game runs.
    record.SetHealth(record.GetMaxHealth() - 1);
    EXPECT_EQ(hurtMarks(), std::vector<bool>(4, true));
    // The current health is asked for again because it has changed, while the maximum read at the
    // start still holds.
    EXPECT_EQ(
        TestUI::Text("healthText"),
        fmt::format(
            "{}/{}",
            record.GetHealthValuesModifiedByMissionAndSupports("", std::to_string(brannoch->GetInstanceID())).first,
            maximum));
}

TEST_F(UpgradeManagementTest, AVipWhoseMultipliersAreWholeGetsThePlainLabels) {
    UpgradeManagement& view = Show();
    // Being a VIP is not enough: with both multipliers at 1 the flag stays off, and lowering the
    // first to 0.5 turns it on.
    view.SetVIPStatus(true, 1.0f, 1.0f);
    EXPECT_FALSE(view.VIP);
    view.SetVIPStatus(true, 0.5f, 1.0f);
    EXPECT_TRUE(view.VIP);
    // The chosen hero is hurt.
    Deref(view.charComics.front()->GetCharacterProgressData()).SetHealth(10);
    view.UpdateHealthStatusAndHealButtonDisplay(10, 100, false, false);
    // The same injury gives the label "Injured" when the VIP flag is off, so the ending follows
    // the flag.
    EXPECT_EQ(view.healthInfoAndButtonTopButtonStates->Label(), "InjuredVIP");
}

TEST_F(UpgradeManagementTest, TheRaiseLevelButtonShowsItsLookAndArrowsByTheLevelUpsAndTheirCost) {
    // Read the rows against each other: the first two differ in cost, which decides only the
    // arrows; the third has no level-ups and gets the disabled look; the last is not allowed and
    // shows nothing, although its other two inputs are true.
    const struct {
        bool allowed, levelUps, affordable;
        bool enabledLook, disabledLook, arrows;
    } cases[] = {
        {true, true, true, true, false, true},
        {true, true, false, true, false, false},
        {true, false, false, false, true, false},
        {false, true, true, false, false, false},
    };
    UpgradeManagement& view = Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.allowed << c.levelUps << c.affordable);
        // The update takes the level-ups and the cost as arguments but reads this permission from
        // the window, so it is set first.
        view.raiseCharacterLevelButtonVisible = c.allowed;
        view.UpdateRaiseLevelButton(c.levelUps, c.affordable);
        EXPECT_EQ(view.raiseLevelButton->ActiveSelf(), c.enabledLook);
        // The landscape button is switched along with the portrait one, whichever layout is in
        // use.
        EXPECT_EQ(view.raiseLevelButtonH->ActiveSelf(), c.enabledLook);
        EXPECT_EQ(view.mcRaiseLevelButtonDisable->ActiveSelf(), c.disabledLook);
        EXPECT_EQ(view.raiseLevelButtonUpArrow->ActiveSelf(), c.arrows);
    }
}

// Choosing a hero puts him in the slot over the one before, which selects no slot: he still shows his own level button
// and ability arrows, and not those of the hero he replaced.
TEST_F(UpgradeManagementTest, AHeroChosenOverAnotherShowsHisOwnLevelButtonAndArrows) {
    UpgradeManagement& view = Show();
    view.raiseCharacterLevelButtonVisible = true;
    Fill(view, 2);
    // Hero 1 alone can train; hero 0 keeps the four false values from Fill.
    view.SetRosterCharTrainableInfo(1, true, true, true, true);
    // The order 1, 0, 1 makes the button and arrows come on, go off and come on again, so a look
    // left over from the hero before would fail in either direction.
    for (const auto& [id, lit] : {std::pair{Id(1), true}, std::pair{Id(0), false}, std::pair{Id(1), true}}) {
        SCOPED_TRACE(id);
        view.OnRosterCharSelected(id);
        ASSERT_EQ(view.activeIdentifier, id);
        EXPECT_EQ(view.raiseLevelButton->ActiveSelf(), lit);
        EXPECT_EQ(view.mcRaiseLevelButtonDisable->ActiveSelf(), !lit);
        EXPECT_EQ(view.raiseLevelButtonUpArrow->ActiveSelf(), lit);
        EXPECT_EQ(view.upgradeAbilityButtonButtonStatesUpArrow->ActiveSelf(), lit);
    }
}

TEST_F(UpgradeManagementTest, InLandscapeThePagesReadOneOfThreeToThreeOfThree) {
    // Set before the window opens, so that it is built for landscape from the start.
    WindowManager::Mode().SetValue(WindowMode::Landscape);
    UpgradeManagement& view = Show();
    // A full page holds 8 icons, so 20 heroes make pages of 8, 8 and 4.
    Fill(view, 20);
    // Fill talks to the panel and the setters, so the page text is brought up to date by hand.
    view.UpdatePageNumber();
    EXPECT_EQ(TestUI::Text("pageNumberH"), "1/3");
    // On the first page there is nothing to the left, so that button hides; on the last page the
    // right one does. The portrait buttons stay hidden in landscape.
    EXPECT_FALSE(view.leftScrollButtonH->Object().ActiveSelf());
    EXPECT_TRUE(view.rightScrollButtonH->Object().ActiveSelf());
    EXPECT_FALSE(view.rightScrollButtonV->Object().ActiveSelf());
    view.PageCharacterSelectForward();
    view.PageCharacterSelectForward();
    EXPECT_EQ(TestUI::Text("pageNumberH"), "3/3");
    EXPECT_TRUE(view.leftScrollButtonH->Object().ActiveSelf());
    EXPECT_FALSE(view.rightScrollButtonH->Object().ActiveSelf());
    // The mode is held outside the fixture, so it is put back for the tests that follow. The
    // checks above are EXPECT ones, which do not return early and skip this line.
    WindowManager::Mode().SetValue(WindowMode::Portrait);
}

TEST_F(UpgradeManagementTest, TheWaysOnNameTheChosenHero) {
    UpgradeManagement& view = Show();
    Fill(view, 2);
    view.OnRosterCharSelected(Id(1));
    view.OnBoostActiveCharacter();
    EXPECT_EQ(game.TakeTriggers(), "Boost");
    // The number is read out of the chosen id "comic1001".
    EXPECT_EQ(state.comicInfoComicInstanceID, 1001);
    EXPECT_TRUE(state.comicInfoOpenToBoostButton);
    // The triggers were taken after the step before, so each comparison sees one way on and not a
    // string of several.
    view.OnUpgradeAbilityActiveCharacter();
    EXPECT_EQ(game.TakeTriggers(), "UpgradeAbility");
    EXPECT_TRUE(state.comicInfoOpenToAbilitiesPage);
    view.OnInfoClicked();
    EXPECT_EQ(game.TakeTriggers(), "Info");
}

// A tap on a hero and a key in the same moment send two ways on from the roster: the second finds the hero's screen on
// its way already, and is taken there.
TEST(UpgradeManagementFlow, TwoWaysOnInOneMomentOpenTheHeroOnce) {
    // Uses a game with its usual flow, because the small test flow has no character screen to
    // arrive at.
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    game.GoToMainMenu();
    const auto hero = Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false);
    ASSERT_TRUE(hero);
    game.GoTo("GameScreens", "UpgradeManagement");
    game.RunFor(1);
    // The triggers are sent without the window's handlers, which would otherwise store the hero to
    // open, so the test stores him itself.
    GameStateData::GetInstance()->comicInfoComicInstanceID = hero->GetInstanceID();
    // No game time passes between the two triggers, so the second arrives while the first is still
    // being carried out.
    UIManager::TriggerTransition("Info");
    UIManager::TriggerTransition("Boost");
    game.Settle();
    game.RunFor(1);
    EXPECT_EQ(game.State("GameScreens"), "UpgradeManagementCharacterInfo");
}

// --- The menu and the slot ---

TEST_F(UpgradeManagementTest, TheMenuHasOneButtonWhoseLabelsFollowItsSettings) {
    UpgradeManagement& view = Show();
    UpgradeManagementActionMenu& menu = *view.actionMenu;
    menu.SetVisible(true);
    EXPECT_EQ(menu.actionButtons.size(), 1u);
    EXPECT_TRUE(menu.actionButtons.front()->Object().ActiveSelf());
    EXPECT_EQ(menu.actionButtonBGs.front()->Label(), "Info");
    EXPECT_EQ(menu.callbackSetting, UpgradeManagementActionMenu::knAllCallbacks);
    menu.SetShowRestoreHealth(false);
    EXPECT_EQ(menu.callbackSetting, UpgradeManagementActionMenu::knNoHealCallbacks);
    EXPECT_EQ(menu.actionButtonBGs.front()->Label(), "Info");
    // With upgrade off, turning healing back on does not bring back knAllCallbacks.
    menu.SetShowUpgrade(false);
    menu.SetShowRestoreHealth(true);
    EXPECT_EQ(menu.callbackSetting, UpgradeManagementActionMenu::knNoHealCallbacks);
    menu.SetShowFocus(true);
    // The focus text is read after an Update, while clearing it below must take effect without
    // one.
    menu.Update();
    EXPECT_EQ(menu.customize->Text(), "INFO");
    menu.SetShowFocus(false);
    EXPECT_EQ(menu.customize->Text(), "");
}

TEST_F(UpgradeManagementTest, OnlyTheFirstSlotTakesAHeroAndAnEmptiedSlotForgetsItsWounds) {
    UpgradeManagement& view = Show();
    UpgradeManagementTeamSlots& slots = *view.teamSlots;
    slots.SetCharInSlot(0, "", false);
    // SetCharInSlot returns the id it pushed out, and gives an empty string for a refused slot as
    // well. The check after it makes sure the hero was not put in slot 0 instead.
    EXPECT_EQ(slots.SetCharInSlot(1, "comic7", false), "");
    EXPECT_TRUE(slots.IsSlotEmpty(0));
    EXPECT_EQ(slots.SetCharInSlot(0, "comic7", false), "");
    // Here the slot was taken, so the hero who leaves it is returned.
    EXPECT_EQ(slots.SetCharInSlot(0, "comic8", false), "comic7");
    EXPECT_EQ(slots.beamFX.front()->Label(), "AnimIn_BeamFX");
    // Wounds are set by id, so the hero has to be in the slot before these two calls.
    slots.SetCharDownedById("comic8", true);
    slots.SetCharHealthById("comic8", 10, 100);
    UpgradeManagementCharacterSlot& slot = *slots.teamCharacterSlots.front();
    EXPECT_TRUE(slot.downed());
    EXPECT_TRUE(slot.injured());
    // Emptying the slot must clear both marks, or the next hero placed there would look hurt.
    slots.SetCharInSlot(0, "", false);
    EXPECT_FALSE(slot.downed());
    EXPECT_FALSE(slot.injured());
    EXPECT_TRUE(slots.IsSlotEmpty(3));
}

// The window launched in each layout, over a player who owns Brannoch and Kessa.
class UpgradeManagementLayout : public testing::TestWithParam<WindowMode> {
protected:
    void SetUp() override {
        // The layout is chosen when the game is launched; this confirms that it took effect before
        // anything is measured.
        ASSERT_EQ(WindowManager::Mode().Value(), GetParam());
        GiveBrannochAndKessa(game);
    }

    UpgradeManagement& Show() { return ShowWindow(game); }

    TestGame game{{.files = {kUpgradeFlow}, .layout = GetParam()}};
};

// A hero of the team's icon says "In team" on a strip across its top; his portrait stands whole under the strip, and
// fills the icon again once he leaves the team.
TEST_P(UpgradeManagementLayout, TheInTeamStripLeavesThePortraitWhole) {
    UpgradeManagement& view = Show();
    view.portraitPanel->SetCharInTeam(view.activeIdentifier, true);
    game.RunFor(0.1f);
    // Entries may be null or inactive, so both are ruled out before the team mark is asked for.
    const auto icon = std::ranges::find_if(view.portraitPanel->characterSelectIcons, [](const auto& shown) {
        return shown && shown->Object().ActiveSelf() && shown->team();
    });
    ASSERT_NE(icon, view.portraitPanel->characterSelectIcons.end());
    const Transform& root = (*icon)->GetTransform();
    // Looks the part up and measures it on every call, so the rectangles after the hero leaves the
    // team are fresh ones.
    const auto rect = [&](std::string_view name) { return Deref(root.FindDescendant(name)).WorldRect(); };
    ASSERT_TRUE(Deref(root.FindDescendant("statusBar")).Object().ActiveInHierarchy());
    const Rect portrait = rect("bmpPortrait");
    EXPECT_FALSE(rect("statusBar").Overlaps(portrait)) << "the strip covers the hero's head";
    // The intersection equals the portrait only if the portrait lies wholly inside its parent, so
    // this shows that nothing is cut off.
    EXPECT_EQ(rect("portraitParent").Intersection(portrait), portrait);
    view.portraitPanel->SetCharInTeam(view.activeIdentifier, false);
    // The icon is given time to drop the strip and lay the portrait out again before it is
    // measured.
    game.RunFor(0.1f);
    EXPECT_FALSE(Deref(root.FindDescendant("statusBar")).Object().ActiveInHierarchy());
    // Heights are compared within 1 unit, which leaves room for rounding in the layout.
    EXPECT_NEAR(rect("bmpPortrait").height, rect("portraitParent").height, 1) << "the portrait fills the icon";
}

// On a middle page, both page buttons show beside the page marks, clear of every hero's icon; the icons stand clear of
// the chosen hero's panel, and all of it on the screen.
TEST_P(UpgradeManagementLayout, ThePageButtonsAndTheIconsStayClearOfEachOtherOnTheScreen) {
    UpgradeManagement& view = Show();
    Fill(view, 20);
    // One step forward from the first of three pages is the middle one, where there is a page on
    // either side and both buttons must show.
    view.PageCharacterSelectForward();
    game.RunFor(0.1f);
    const Rect screen = view.GetTransform().WorldRect();
    const Rect hero = Deref(view.GetTransform().FindDescendant("hero")).WorldRect();
    std::vector<Rect> buttons;
    // Goes over the buttons of both layouts and keeps the active ones; two are expected, the pair
    // of the layout in use.
    for (const Ref<TSRButton>& button :
         {view.leftScrollButtonV, view.rightScrollButtonV, view.leftScrollButtonH, view.rightScrollButtonH}) {
        if (button->Object().ActiveInHierarchy()) {
            buttons.push_back(button->GetTransform().WorldRect());
        }
    }
    ASSERT_EQ(buttons.size(), 2u);
    for (const Rect& button : buttons) {
        EXPECT_EQ(screen.Intersection(button), button) << "a page button runs off the screen";
        EXPECT_GE(button.Size().x, 80) << "too small to touch";
    }
    int icons = 0;
    for (const Ref<CharacterSelectIcon>& icon : view.portraitPanel->characterSelectIcons) {
        if (!icon || !icon->Object().ActiveInHierarchy()) {
            continue;
        }
        ++icons;
        const Rect rect = icon->GetTransform().WorldRect();
        EXPECT_EQ(screen.Intersection(rect), rect) << "an icon runs off the screen";
        EXPECT_FALSE(rect.Overlaps(hero)) << "an icon lies over the chosen hero";
        for (const Rect& button : buttons) {
            EXPECT_FALSE(rect.Overlaps(button)) << "a page button covers an icon";
        }
    }
    // Proves that the loop measured a full page; with no icon showing, every check inside it would
    // have been passed over.
    EXPECT_EQ(icons, 8);
}

// In French the hero's buttons read whole at their own size.
TEST_P(UpgradeManagementLayout, TheButtonsReadWholeInFrench) {
    // Set before the window opens, so that its labels are laid out with the French words.
    game.UseLanguage(SystemLanguage::French);
    UpgradeManagement& view = Show();
    const std::vector<const char*> buttons =
        GetParam() == WindowMode::Portrait
            ? std::vector<const char*>{"btnRaiseLevel", "btnRaiseLevelDisable", "btnUpgradeAbility", "infoButtonV"}
            : std::vector<const char*>{"btnRaiseLevelH", "btnRaiseLevelDisableH", "btnUpgradeAbilityH"};
    int shown = 0;
    for (const char* name : buttons) {
        SCOPED_TRACE(name);
        const Transform& button = Deref(view.GetTransform().FindDescendant(name));
        // Of the raise button's two looks only one shows.
        if (!button.Object().ActiveInHierarchy()) {
            continue;
        }
        ++shown;
        engine::Label& label = Deref(Deref(button.FindDescendant("label")).Object().GetComponent<engine::Label>());
        // An empty label would pass both size checks below without showing anything.
        ASSERT_FALSE(label.Text().empty());
        // Compares the size the text was laid out at with the size asked for, and allows a loss of
        // at most 1.
        EXPECT_GE(label.Arranged().FontSize(), label.FontSize() - 1) << label.Text() << " shrunk to fit";
        EXPECT_FALSE(label.Arranged().Overflows());
    }
    // One of the two raise looks is hidden, so portrait shows 3 of its 4 names and landscape 2 of
    // its 3.
    EXPECT_EQ(shown, std::ssize(buttons) - 1);
}

// With their arrows up, the level and ability buttons' French words stand clear of the arrows.
TEST_P(UpgradeManagementLayout, TheArrowsStandClearOfTheButtonsWordsInFrench) {
    game.UseLanguage(SystemLanguage::French);
    UpgradeManagement& view = Show();
    // Must come before the update, which hides the button and its arrows when this is false.
    view.raiseCharacterLevelButtonVisible = true;
    view.UpdateRaiseLevelButton(true, true);
    view.ShowAbilityArrowPulse(true);
    game.RunFor(0.1f);
    const bool portrait = GetParam() == WindowMode::Portrait;
    const std::pair<const char*, const char*> buttons[] = {
        {portrait ? "btnRaiseLevel" : "btnRaiseLevelH",
         portrait ? "raiseLevelButtonUpArrow" : "raiseLevelButtonUpArrowH"},
        {portrait ? "btnUpgradeAbility" : "btnUpgradeAbilityH",
         portrait ? "upgradeAbilityButtonButtonStatesUpArrow" : "upgradeAbilityButtonHButtonStatesUpArrow"},
    };
    for (const auto& [name, arrowName] : buttons) {
        SCOPED_TRACE(name);
        const Transform& button = Deref(view.GetTransform().FindDescendant(name));
        const Transform& arrow = Deref(view.GetTransform().FindDescendant(arrowName));
        // Both have to be showing, or two rectangles that do not overlap would prove nothing.
        ASSERT_TRUE(button.Object().ActiveInHierarchy());
        ASSERT_TRUE(arrow.Object().ActiveInHierarchy());
        const Transform& label = Deref(button.FindDescendant("label"));
        // The words are measured, not the button: the arrow may lie over the button so long as it
        // leaves the text free.
        EXPECT_FALSE(label.WorldRect().Overlaps(arrow.WorldRect()))
            << Deref(label.Object().GetComponent<engine::Label>()).Text() << " runs under the arrow";
    }
}

// "Upgrade ability", tapped on the map's upgrade roster, opens the character screen on the chosen hero's ability
// popup: the first ability that can still rise. Brannoch is the only hero owned, so he is the one chosen.
class UpgradeAbilityWay : public testing::TestWithParam<WindowMode> {
protected:
    void SetUp() override {
        ASSERT_EQ(WindowManager::Mode().Value(), GetParam());
        hero = TestGame::NewHeroWithAbilitiesAt("Brannoch", 1);
        game.TakeTriggers();
    }

    // The character screen after the tap, once its loading cover has lifted.
    CharacterInfo& TapUpgradeAbility() {
        game.GoTo("GameScreens", "UpgradeManagement");
        game.RunFor(1);
        // Clicks the button by its name in the current layout, so the way from the touch to the
        // screen is tested and not just the handler.
        game.Click(GetParam() == WindowMode::Landscape ? "btnUpgradeAbilityH" : "btnUpgradeAbility");
        game.RunFor(1.5f);
        // EXPECT is used because a function that returns a value cannot hold a fatal assertion.
        EXPECT_EQ(TestUI::State("GameScreens"), "UpgradeManagementCharacterInfo");
        CharacterInfo& view = CheckedCast<CharacterInfo>(TestUI::Find("UICharacterInfo"));
        EXPECT_FALSE(view.IsLoadingScreenShown());
        return view;
    }

    TestGame game{{.layout = GetParam()}};
    // Kept so that a test can change the hero's record before the tap.
    std::shared_ptr<ComicCharacter> hero;
};

TEST_P(UpgradeAbilityWay, OpensTheFirstAbilityThatCanStillRise) {
    CharacterInfo& view = TapUpgradeAbility();
    EXPECT_TRUE(view.IsStateActive(CharacterInfoStateType::AbilityPopupOpen));
    // Abilities are counted from 0, so this is the first one, which starts at level 1 with room to
    // rise.
    EXPECT_EQ(view.GetAbilityDisplayed(), 0);
}

TEST_P(UpgradeAbilityWay, PassesOverAnAbilityAtItsMaximum) {
    CharacterProgressData& record = Deref(hero->GetCharacterProgressData());
    // Raised to its own maximum before the roster opens, so the search has to go past index 0 and
    // stop at 1.
    record.SetAbilitySlotUpgradeLevel(0,
                                      Deref(record.BaseCharacterData()).GetNthAbilitySlotAbilityMaxUpgradeLevels(0, 0));
    CharacterInfo& view = TapUpgradeAbility();
    EXPECT_TRUE(view.IsStateActive(CharacterInfoStateType::AbilityPopupOpen));
    EXPECT_EQ(view.GetAbilityDisplayed(), 1);
}

TEST_P(UpgradeAbilityWay, TheLevelButtonStillOpensTheHub) {
    game.GoTo("GameScreens", "UpgradeManagement");
    game.RunFor(1);
    CheckedCast<UpgradeManagement>(TestUI::Find("UIUpgradeManagement")).OnBoostActiveCharacter();
    game.RunFor(1.5f);
    ASSERT_EQ(TestUI::State("GameScreens"), "UpgradeManagementCharacterInfo");
    CharacterInfo& view = CheckedCast<CharacterInfo>(TestUI::Find("UICharacterInfo"));
    EXPECT_FALSE(view.IsStateActive(CharacterInfoStateType::AbilityPopupOpen));
    // With the popup closed no ability is displayed, which reads as -1.
    EXPECT_EQ(view.GetAbilityDisplayed(), -1);
}

INSTANTIATE_TEST_SUITE_P(Layouts, UpgradeAbilityWay, testing::Values(WindowMode::Portrait, WindowMode::Landscape),
                         [](const testing::TestParamInfo<WindowMode>& info) {
                             // The names end the test names, as in
                             // Layouts/UpgradeAbilityWay.TheLevelButtonStillOpensTheHub/Portrait,
                             // so a failure tells its layout.
                             return info.param == WindowMode::Landscape ? "Landscape" : "Portrait";
                         });

INSTANTIATE_TEST_SUITE_P(Layouts, UpgradeManagementLayout, testing::Values(WindowMode::Portrait, WindowMode::Landscape),
                         [](const testing::TestParamInfo<WindowMode>& info) {
                             return info.param == WindowMode::Landscape ? "Landscape" : "Portrait";
                         });

}  // namespace
}  // namespace tsr
