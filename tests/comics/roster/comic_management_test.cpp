/*
 * Tests the roster window on a small flow of two states, with real heroes loaded but no server and
 * no other screens. The fixture wires a hand-made PlayerData into the loader, gives it the test
 * roster and clears the static search, filter and sort state on both sides of a test. Tests then
 * open the window, either directly or through the ComicManagement trigger, and talk to it through
 * its methods, its buttons and the fields of GameStateData. What the window decides is read back
 * from those fields and from the triggers it sends, which TakeTriggers returns and empties. A
 * derived fixture unlocks sorting and filtering for the tests of the menu and the search.
 */
#include <gtest/gtest.h>

#include "app/widgets/dropdowns/drop_down_list_multiple_item.h"
#include "comics/comic_progress_data.h"
#include "content/localization/localization_manager.h"
#include "content/records/earned_from_data.h"
#include "content/records/kelm_feature.h"
#include "core/controls/tsr_button.h"
#include "engine/templates/templates.h"
#include "engine/text/unicode.h"
#include "engine/ui/controls/text_input.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "rewards/pending_reward.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "screens/comics/comic_cover_widget.h"
#include "screens/comics/roster/character_portrait_filter.h"
#include "screens/comics/roster/character_portrait_search.h"
#include "screens/comics/roster/character_portrait_sorter.h"
#include "screens/comics/roster/ui_comic_management.h"
#include "support/test_roster.h"
#include "support/test_ui.h"

namespace tsr {

namespace {

// The roster between two empty screens, so that nothing else loads.
const std::pair<std::string, std::string> kFlow{"flows/roster.yaml", R"(
windows:
  UIComicManagement: roster/comic_management
preload: [UIComicManagement]
machines:
  GameScreens:
    states:
      Empty:
        transitions: {triggers: ComicManagement, target: ComicManagement}
      ComicManagement:
        movies: UIComicManagement
        transitions: {triggers: Done, target: Empty}
)"};

// The player's roster window over the two hundred heroes, opened as the state machines open it.
class ComicManagementTest : public testing::Test {
protected:
    // The order matters: saved state is cleared before anything can read it, GameStateData and the
    // loader exist before the characters load, and the roster is given once the definitions it
    // names are there. Members are complete by the time this body runs, so `player` can be used
    // although it is declared last.
    ComicManagementTest() {
        ResetSavedState();
        ui.Spawn<GameStateData>();
        // The loader is given this player directly, so the window finds it as the selected one
        // without a login or a saved game.
        ui.Spawn<PlayerDataLoader>().selectedPlayerData = player;
        CharacterManager& characters = ui.Spawn<CharacterManager>();
        characters.StartLoading();
        // An EXPECT, because the fatal ASSERT forms return from the function and cannot be used in
        // a constructor.
        EXPECT_TRUE(ui.RunUntil([&] { return characters.IsLoaded(); }, 5));
        // Set by hand, since no real load runs that would mark the data as ready.
        player->isLoaded = true;
        TestRoster::GiveAll(*player);
        // Asks the roster to start from a fresh scroll position instead of one remembered from an
        // earlier visit.
        GameStateData::GetInstance()->comicManagementResetScroller = true;
    }
    // Runs before the members are destroyed, so the statics are cleared while the scene still
    // exists.
    ~ComicManagementTest() override { ResetSavedState(); }

    // These parameters are static and survive both the window and the fixture. Without the reset,
    // a search or filter left by one test would hide heroes in the next, and results would depend
    // on the order of the tests.
    static void ResetSavedState() {
        ComicManagement::ResetPersistentSearchParameters();
        CharacterPortraitSearch::ResetSavedState();
        CharacterPortraitFilterSaveState::ResetSavedState();
        CharacterPortraitSorterSaveState::ResetSavedState();
    }

    // Opens the window without going through the state machine. Tests that check the GameScreens
    // state send the ComicManagement trigger instead.
    UIComicManagement& Open() { return ui.Open<UIComicManagement>("UIComicManagement"); }

    // A second copy of a hero, at level 1.
    int64_t GiveCopy(int hero, int64_t instanceId) {
        // The instance id is chosen by the caller and must not belong to a comic that the player
        // already has, since it is also the key under which the copy is stored. The hero's
        // identifier is shared with the original, which is what makes it a copy.
        const auto comic = std::make_shared<ComicProgressDataCharacter>();
        comic->SetInstanceID(instanceId);
        comic->SetCharacterProgressData(
            PlayerData::CreateCharacterProgressData(TestRoster::Identifier(hero), 1, false, true));
        player->AddComicProgressData(instanceId, comic);
        return instanceId;
    }

    // Builds a cover as the list would hold it, carrying just the two fields that identify the
    // choice. The object is placed under the scene's root, which owns it; the reference is good
    // while that object lives.
    ComicCoverWidget& Cover(int64_t instanceId, std::string_view group) {
        SceneObject& object = Templates::Instantiate("comics/cover", &ui.Root());
        ComicCoverWidget& cover = *object.GetComponent<ComicCoverWidget>();
        cover.instanceID = instanceId;
        cover.characterRecruitmentGroup = std::string(group);
        return cover;
    }

    TestRoster roster;
    TestUI ui{{kFlow}};
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
};

// Compares the count after the first closing with that after the second, not with the count before
// any opening, so objects that the first visit creates and keeps do not fail the test.
TEST_F(ComicManagementTest, OpensAndClosesTwiceLeavingTheSameObjects) {
    ui.Trigger("ComicManagement");
    EXPECT_EQ(TestUI::State("GameScreens"), "ComicManagement");
    ui.Click("btnBack");
    EXPECT_EQ(TestUI::State("GameScreens"), "Empty");
    const int afterFirst = TestUI::LiveObjects();
    ui.Trigger("ComicManagement");
    EXPECT_EQ(TestUI::State("GameScreens"), "ComicManagement");
    ui.Click("btnBack");
    EXPECT_EQ(TestUI::State("GameScreens"), "Empty");
    EXPECT_EQ(TestUI::LiveObjects(), afterFirst);
}

// The expected number is the maximum less the current count, but not below zero: 2 of 8 gives 6,
// while 9 of 8 would give -1 and must give 0. The last row covers a roster with no hero at all.
TEST_F(ComicManagementTest, OffersAnEmptySlotForEachFreeSlotAndNoneAtOrPastTheMaximum) {
    const struct {
        int current, max, emptySlots;
    } cases[] = {{2, 8, 6}, {8, 8, 0}, {9, 8, 0}, {0, 1, 1}};
    UIComicManagement& window = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " of " << c.max);
        // One window serves all four rows, so its entries are cleared first; otherwise the count
        // would include the slots added for the row before.
        window.ClearComicInfo();
        window.SetScreenInfo("Roster", c.current, c.max, 0, true, false);
        window.AddEmptySlots();
        EXPECT_EQ(window.EntryCount(), c.emptySlots);
    }
}

// Each candidate is tried twice: first as a silent question, which must answer no without opening
// a dialogue, then as a real choice, which must open one with the matching reason.
TEST_F(ComicManagementTest, RefusesAnAscensionSacrificeThatIsNotALevelledCopyAndSaysWhy) {
    // Instance ids beyond 32 bits: a copy whose id differs from the hero's only above them is still another comic.
    const int64_t ascending = TestRoster::InstanceId(5);
    // Adding 2 to the power 32 leaves the low 32 bits equal. If the ids were cut to 32 bits
    // anywhere, this copy would pass for the hero itself and the third row would get the message
    // of the first.
    const int64_t copy = GiveCopy(5, ascending + (int64_t{1} << 32));
    GameStateData& state = *GameStateData::GetInstance();
    state.ascensionAscensionComicInstanceID = ascending;
    UIComicManagement& window = Open();
    // The mode works on the hero whose id was stored above, so that field is filled before the
    // mode is switched on.
    window.EnableAscensionSacrificeSelectionMode();
    const struct {
        const char* why;
        int64_t candidate;
        const char* body;
    } cases[] = {
        {"the hero itself", ascending, "UI_ComicManagement_AscensionSameHero_Body"},
        {"another hero", TestRoster::InstanceId(11), "UI_ComicManagement_AscensionDuplicateHero_Body"},
        {"a copy below its top level", copy, "UI_ComicManagement_AscensionLevelTooLow_Body"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Drops the triggers of the opening or of the previous row, so that the empty result
        // expected below speaks for this candidate alone.
        ui.TakeTriggers();
        // Cleared so that the text left by the previous row cannot satisfy the comparison.
        state.genericTextDialogueBody.clear();
        EXPECT_FALSE(window.CanComicBeUsedForAscensionBinding(c.candidate, false));
        EXPECT_EQ(ui.TakeTriggers(), "");
        window.OnComicSelected(Cover(c.candidate, ""));
        ui.Settle();
        // Looks for the name within the string rather than for equality, so other triggers sent
        // along with the dialogue do not matter.
        EXPECT_NE(ui.TakeTriggers().find("ShowGenericTextDialogue"), std::string::npos);
        // The duplicate message names the hero, so only its opening is compared.
        const std::string expected = LocalizationManager::Localize(c.body);
        // substr takes what there is when a text is shorter than 20 characters, so a short message
        // is compared whole.
        EXPECT_EQ(state.genericTextDialogueBody.substr(0, 20), expected.substr(0, 20));
        // A refusal must leave no sacrifice chosen, and the mode stays on so that the player can
        // pick another hero.
        EXPECT_FALSE(state.ascensionAscensionSacrificeComicInstanceID.has_value());
        EXPECT_TRUE(window.ascensionSacrificeSelectionMode);
    }
}

TEST_F(ComicManagementTest, AChosenHeroIsHandedToTheCharacterScreen) {
    UIComicManagement& window = Open();
    const int64_t id = TestRoster::InstanceId(7);
    // Opening the window may have sent triggers; they are taken away so that the exact comparison
    // below sees just those of the choice.
    ui.TakeTriggers();
    window.OnComicSelected(Cover(id, TestRoster::Identifier(7)));
    EXPECT_EQ(ui.TakeTriggers(), "SelectedComic");
    const GameStateData& state = *GameStateData::GetInstance();
    // The id and the two flags are what the next screen gets to work with, since the trigger
    // itself carries no data.
    EXPECT_EQ(state.comicInfoComicInstanceID, id);
    EXPECT_TRUE(state.characterInfoFromRoster);
    EXPECT_TRUE(state.comicInfoHideUnlockedNotification);
}

TEST_F(ComicManagementTest, BackFromAModeEndsItAndHandsNothingBack) {
    GameStateData& state = *GameStateData::GetInstance();
    state.ascensionAscensionComicInstanceID = TestRoster::InstanceId(5);
    UIComicManagement& window = Open();
    window.EnableAscensionSacrificeSelectionMode();
    ui.TakeTriggers();
    // Called without a sacrifice having been chosen. The return mode must then stay off, so that
    // the ascension screen is not told to expect a result.
    window.BackClicked();
    EXPECT_FALSE(window.ascensionSacrificeSelectionMode);
    EXPECT_TRUE(state.comicManagementModifiedComicList);
    EXPECT_FALSE(state.ascensionComicManagementReturnMode);
    // Done is the trigger that the flow at the top maps from ComicManagement back to Empty.
    EXPECT_EQ(ui.TakeTriggers(), "Done");
}

TEST_F(ComicManagementTest, ACoverSwapOffersNeitherTheSourceNorAnotherRarity) {
    GameStateData& state = *GameStateData::GetInstance();
    // The source has to be stored before the mode starts, as both refusals are judged against it:
    // the first by identity, the second by the number of stars.
    state.coverSwapSourceComic = TestRoster::Identifier(0);
    UIComicManagement& window = Open();
    window.EnableCoverSwapSelectionMode();
    EXPECT_FALSE(window.CanComicBeUsedForCoverSwap(TestRoster::Identifier(0)));
    // Hero 1 has two stars where hero 0 has one.
    EXPECT_FALSE(window.CanComicBeUsedForCoverSwap(TestRoster::Identifier(1)));
}

// A roster that picks for the ascension or the cover swap leads nowhere else: no slot for sale, no empty slot and no
// way to the rewards cache, which the plain roster offers while covers wait there.
TEST_F(ComicManagementTest, APickForAnotherScreenOffersNoSlotsAndNoWayToTheRewardsCache) {
    GameStateData& state = *GameStateData::GetInstance();
    // Something must wait in the cache, or its button would be hidden in the plain roster as well
    // and the test would show nothing.
    player->AddPendingReward(std::make_shared<PendingReward>(
        TestRoster::Identifier(0), EarnedFromData(EarnedFrom::MissionReward), DateTime(), false));
    state.coverSwapSourceComic = TestRoster::Identifier(0);
    state.ascensionAscensionComicInstanceID = TestRoster::InstanceId(5);
    const struct {
        const char* why;
        // A pointer to member, so that a row can name the GameStateData flag to raise and the loop
        // can set it with `state.*c.mode`.
        bool GameStateData::* mode;
    } cases[] = {
        {"the cover swap", &GameStateData::coverSwapSelectionMode},
        {"the ascension", &GameStateData::ascensionComicManagementSacrificeMode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        UIComicManagement& window = Open();
        ui.RunFor(0.5f);
        // Both buttons must show first; without this, the checks that they are gone could pass for
        // a window that lacks them altogether.
        EXPECT_TRUE(TestUI::Shows("btnRewardsCache")) << "the plain roster";
        EXPECT_TRUE(TestUI::Shows("btnAddSlot"));
        // The mode is raised in the game state while the window is open, not by a call to the
        // window, so the window has to notice the flag as it runs. Half a second is allowed for
        // that.
        state.*c.mode = true;
        ui.RunFor(0.5f);
        // Confirms that the window took the flag up, in whichever of the two modes, before the
        // missing buttons are put down to it.
        ASSERT_TRUE(window.coverSwapSelectionMode || window.ascensionSacrificeSelectionMode);
        EXPECT_FALSE(TestUI::Shows("btnRewardsCache"));
        EXPECT_FALSE(TestUI::Shows("btnAddSlot"));
        // Ends the mode, so that the next row starts from a plain roster again.
        window.BackClicked();
        ui.Settle();
    }
}

// The roster's own filter menu and search, with the sorting and filtering feature open.
class ComicManagementMenus : public ComicManagementTest {
protected:
    // Runs after the base constructor, when the player and its roster exist, and before any test
    // opens the window, so the window finds the feature unlocked from the start.
    ComicManagementMenus() { player->UnlockFeature(KelmFeature::RosterSortAndFilter); }

    // Finds the menu anew through the window's filter at each call, so no reference is kept across
    // a reopening.
    static DropDownListMultiple& Menu(UIComicManagement& window) {
        return Deref(window.GetComponentInChildren<CharacterPortraitFilter>()->Dropdown());
    }
    // An option that does not exist counts as not enabled. The button is looked up among inactive
    // objects too, so the answer does not depend on whether the menu is expanded.
    static bool Enabled(UIComicManagement& window, int group, int item) {
        const DropDownListMultipleItem* option = Menu(window).GetItem(group, item);
        return option && option->GetComponentInChildren<TSRButton>(engine::Inactive::Include)->Interactable();
    }
    // Ticks an option through the menu, as a touch does.
    void Toggle(UIComicManagement& window, int group, int item) {
        // Reads the present tick and asks for its opposite, so calling it twice on an option that
        // is free to change restores it.
        DropDownListMultiple& menu = Menu(window);
        menu.SetItemSelected(group, item, !menu.IsItemSelected(group, item), true);
        ui.Settle();
    }
    // Goes the player's way: select the field, enter the text, press the button. Setting the text
    // alone would not submit it; an empty term is sent in the same way and ends the search.
    void Search(std::string_view term) {
        ui.Click("txtSearchInputTxt");
        engine::TextInput& box = *TestUI::Find("UIComicManagement")->GetComponentInChildren<engine::TextInput>();
        box.SetText(term);
        ui.Click("btnSearch");
        ui.Settle();
    }
    // The heroes that the search lets the list show, by their identifiers.
    static int Heroes(const UIComicManagement& window) {
        // Asks the window's own test for each hero of the roster and adds true as 1. Counting list
        // entries instead would mix in headings and empty slots.
        int shown = 0;
        for (int hero = 0; hero < TestRoster::kHeroes; ++hero) {
            shown += window.ShouldShowNonOwnedCharacter(TestRoster::Identifier(hero));
        }
        return shown;
    }
};

// Of six colours at most three can be ticked. With 0 and 1 ticked the rest stay free; ticking 2
// disables 3, 4 and 5 but keeps the ticked ones enabled, since they must remain possible to
// untick. Unticking 1 leaves 0 and 2, which is below the limit, so all six are free again.
TEST_F(ComicManagementMenus, AThirdColourLocksTheOthersAndLettingOneGoFreesThem) {
    UIComicManagement& window = Open();
    const int colours = window.colorFilterGroup;
    // A negative index would mean that the menu has no such group, so the test stops before using
    // it.
    ASSERT_GE(colours, 0);
    Toggle(window, colours, 0);
    Toggle(window, colours, 1);
    for (int item = 2; item < 6; ++item) {
        EXPECT_TRUE(Enabled(window, colours, item)) << item;
    }
    Toggle(window, colours, 2);
    for (int item = 0; item < 6; ++item) {
        EXPECT_EQ(Enabled(window, colours, item), item < 3) << item;
    }
    Toggle(window, colours, 1);
    for (int item = 0; item < 6; ++item) {
        EXPECT_TRUE(Enabled(window, colours, item)) << item;
    }
}

// Option 0 searches names and option 1 affiliations. The ticks go from {0} to {0, 1}, then {1};
// unticking 1 would leave none, so the window ticks 0 again, both in the static flags and in the
// menu.
TEST_F(ComicManagementMenus, UntickingEverySearchOptionSearchesNamesAgain) {
    UIComicManagement& window = Open();
    const int search = window.searchFilterGroup;
    ASSERT_GE(search, 0);
    // The load ticks names, since nothing else is.
    EXPECT_TRUE(Menu(window).IsItemSelected(search, 0));
    Toggle(window, search, 1);
    Toggle(window, search, 0);
    EXPECT_FALSE(ComicManagement::searchByName);
    EXPECT_TRUE(ComicManagement::searchByAffiliation);
    Toggle(window, search, 1);
    EXPECT_TRUE(ComicManagement::searchByName);
    EXPECT_FALSE(ComicManagement::searchByAffiliation);
    EXPECT_TRUE(Menu(window).IsItemSelected(search, 0));
}

TEST_F(ComicManagementMenus, ASubmittedTermShowsTheHeroesWhoseNameHoldsItAndAnEmptyOneShowsAll) {
    UIComicManagement& window = Open();
    const int all = Heroes(window);
    ASSERT_EQ(all, TestRoster::kHeroes);
    // Every hero whose name or subtitle holds the term, whatever its case.
    const std::string term = "eMbEr";
    // The expected number is worked out from the roster's own texts, independently of the window.
    // The space between name and subtitle keeps a match from arising across their join.
    int expected = 0;
    for (int hero = 0; hero < TestRoster::kHeroes; ++hero) {
        const std::string text = engine::ToLower(TestRoster::Name(hero) + " " + TestRoster::Subtitle(hero));
        expected += text.find("ember") != std::string::npos;
    }
    // The term must match some heroes but not all of them; otherwise a search that hid everything
    // or did nothing could pass.
    ASSERT_GT(expected, 0);
    ASSERT_LT(expected, all);
    // Sent in mixed case while the count above uses lower case, so the numbers agree only if the
    // search ignores case.
    Search(term);
    EXPECT_TRUE(ComicManagement::isSearchMode);
    EXPECT_EQ(Heroes(window), expected);
    Search("");
    EXPECT_FALSE(ComicManagement::isSearchMode);
    EXPECT_EQ(Heroes(window), all);
}

// A search that finds no hero says so, where the list showed only its empty slots; the filter menu, whose search
// options alone are ticked, shows no mark of a filter; an empty search brings the heroes back without the notice.
TEST_F(ComicManagementMenus, ASearchThatFindsNoHeroSaysSoAndNoFilterIsMarked) {
    // Leaves eight slots free beyond the roster, so that empty slots would be listed if the failed
    // search did not suppress them.
    player->SetCurrentNumberOfComicSlots(TestRoster::kHeroes + 8);
    UIComicManagement& window = Open();
    const auto marked = [] { return TestUI::Shows("filterMenu/mcCheckBox"); };
    EXPECT_FALSE(marked());
    EXPECT_FALSE(TestUI::Shows("noHeroesFound"));
    Search("no hero is called this");
    EXPECT_TRUE(TestUI::Shows("noHeroesFound"));
    EXPECT_FALSE(marked());
    EXPECT_LE(window.EntryCount(), 2) << "the two headings, and no empty slot";
    Search("");
    EXPECT_FALSE(TestUI::Shows("noHeroesFound"));
}

// Back with the filter menu open closes the menu, and the roster stays; the next Back leaves it.
TEST_F(ComicManagementMenus, BackClosesAnOpenMenuBeforeItLeaves) {
    // Opened by the trigger rather than by Open, so that the state machine is in ComicManagement
    // and its later move to Empty can be observed.
    ui.Trigger("ComicManagement");
    ui.Click("filterMenu");
    UIComicManagement& window = CheckedCast<UIComicManagement>(TestUI::Find("UIComicManagement"));
    ASSERT_TRUE(Menu(window).IsExpanded());
    // Sends the cancel binding straight to the window. The first press is used up by the expanded
    // menu, so the screen's state must not change; the second finds the menu closed and leaves.
    window.OnBindingDown("UI.Cancel");
    ui.Settle();
    EXPECT_FALSE(Menu(window).IsExpanded());
    EXPECT_EQ(TestUI::State("GameScreens"), "ComicManagement");
    window.OnBindingDown("UI.Cancel");
    ui.Settle();
    EXPECT_EQ(TestUI::State("GameScreens"), "Empty");
}

// The search parameters are static and would outlast the closed window, so leaving by Back has to
// clear them; otherwise the next visit would open on the old, shortened list.
TEST_F(ComicManagementMenus, BackForgetsTheSearch) {
    ui.Trigger("ComicManagement");
    Search("Ember");
    ASSERT_TRUE(ComicManagement::isSearchMode);
    ui.Click("btnBack");
    EXPECT_FALSE(ComicManagement::isSearchMode);
    EXPECT_EQ(ComicManagement::searchString, "");
}

}  // namespace

}  // namespace tsr
