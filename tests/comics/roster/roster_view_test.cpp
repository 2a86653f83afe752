/*
 * Runs the roster's filter, sort, search and scrolling list together over two hundred fixture
 * heroes and compares what is listed with an order worked out from the fixture's own data. Input
 * goes in through the widgets, and the filtered list is usually read after a UI step, because
 * changes are gathered into one refresh per frame. The chosen filters, sort and search live in
 * static state that outlasts a roster, so the fixture resets them around each test. Closing hides
 * the view without destroying it, and opening again reuses it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "app/widgets/dropdowns/drop_down_list_multiple.h"
#include "app/widgets/dropdowns/drop_down_list_multiple_item.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/templates/templates.h"
#include "heroes/character_manager.h"
#include "heroes/non_player_teammate_data.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "screens/comics/roster/character_portrait_filter.h"
#include "screens/comics/roster/character_portrait_filtered_list.h"
#include "screens/comics/roster/character_portrait_list.h"
#include "screens/comics/roster/character_portrait_search.h"
#include "screens/comics/roster/character_portrait_sorter.h"
#include "support/test_roster.h"
#include "support/test_ui.h"

namespace tsr {

using Entry = CharacterPortraitWidgetItemInfo;

// The element of one hero: it remembers whom it shows.
class TestHeroItem : public ScrollableElement {
public:
    // The same 200 by 260 that hero.yaml gives further down; the two should change together.
    Vec2 rectSize() const override { return {200, 260}; }
    void Setup(const Arg& data) override { shown = data.Get<Entry::Ptr>(); }

    Entry::Ptr shown;
};

// hero.yaml names this component in text, so a new name here has to be carried over there.
TSR_TYPE(TestHeroItem, ScrollableElement) {}

namespace {

using Heroes = std::vector<int>;

// The filter menu's groups as a team selection builds it for a player without supports.
constexpr int kRarityGroup = 1, kColourGroup = 2, kSearchGroup = 5;
// These are positions within a group, not values: item 4 is the option for five stars. For colours
// the position equals the colour's number, so kRed and kBlue also serve in HasColour.
constexpr int kRed = 1, kBlue = 2, kFiveStars = 4;

// Inactive objects are counted too, since a closed roster is merely hidden and its objects still
// exist.
int CountObjects() {
    int count = 0;
    for (const SceneObject* root : SceneObject::Roots()) {
        count += static_cast<int>(root->GetComponentsInChildren<Transform>(engine::Inactive::Include).size());
    }
    return count;
}

// The roster of a team selection over the two hundred heroes, built as the screen builds it.
class RosterView : public testing::Test {
protected:
    RosterView() {
        // Opening the roster would bring back whatever an earlier test in the same process had
        // saved, so the reset has to come first.
        ResetSavedState();
        ui.Spawn<PlayerDataLoader>().selectedPlayerData = player;
        CharacterManager& characters = ui.Spawn<CharacterManager>();
        characters.StartLoading();
        // GoogleTest's ASSERT macros return from the function and cannot be used in a constructor,
        // hence EXPECT: a failed load is reported, but the constructor carries on.
        EXPECT_TRUE(ui.RunUntil([&] { return characters.IsLoaded(); }, 5));
        player->isLoaded = true;
        TestRoster::GiveAll(*player);
        // Set before the first opening, because the filter and sort are remembered for a mission.
        state.gameBoardMission = "Mission_Test";
        Open();
    }
    ~RosterView() override { ResetSavedState(); }

    static void ResetSavedState() {
        CharacterPortraitSearch::ResetSavedState();
        CharacterPortraitFilterSaveState::ResetSavedState();
        CharacterPortraitSorterSaveState::ResetSavedState();
    }

    // The first time the screen is made; later it comes back from its pool.
    void Open() {
        if (view) {
            view->SetActive(true);
        } else {
            view = &Templates::Instantiate("test_roster/roster", &ui.Root());
        }
        filter = view->GetComponentInChildren<CharacterPortraitFilter>();
        sorter = view->GetComponentInChildren<CharacterPortraitSorter>();
        search = view->GetComponentInChildren<CharacterPortraitSearch>();
        list = view->GetComponentInChildren<CharacterPortraitList>();
        filtered = view->GetComponentInChildren<CharacterPortraitFilteredList>();
        // The first argument sets the star options: with 0 the rarity group is a heading with no
        // items.
        filter->Initialise(6, false);
        sorter->Initialise(false);
        list->Clear();
        for (int hero = 0; hero < TestRoster::kHeroes; ++hero) {
            list->AddOwnedCharacterData(std::to_string(TestRoster::InstanceId(hero)), false, false, {});
        }
        list->SetFinishedAddingCharacters();
        // Filling the list does not show it. The owner has to queue a refresh, and the step after
        // it carries the refresh out.
        filtered->QueueRefresh();
        ui.Step();
    }

    // As the screen goes back to its pool: hidden first, then emptied.
    void Close() {
        view->SetActive(false);
        filter->ClearItems();
        sorter->ClearItems();
        ui.Step();
    }

    void Tick(int group, int item, bool on = true) { filter->Dropdown()->SetItemSelected(group, item, on, true); }
    // Mode 0 is highest level first, 1 is A to Z and 2 is Z to A.
    void PickSort(int mode) { sorter->Dropdown()->SetItemSelected(0, mode, true, true); }

    // The heroes listed, by their number in the fixture.
    Heroes Listed() const {
        Heroes heroes;
        for (const Entry::Ptr& entry : *filtered->data.Value()) {
            // Instance ids follow one another in the fixture, so taking away the first hero's id
            // gives the number: the first id plus 12 is hero 12.
            heroes.push_back(static_cast<int>(entry->InstanceId() - TestRoster::InstanceId(0)));
        }
        return heroes;
    }
    // Gives the heroes in rising number, which is also the order in which Open adds them; ByLevel
    // and ByName then rearrange that.
    static Heroes Where(const std::function<bool(int)>& test) {
        Heroes heroes;
        for (int hero = 0; hero < TestRoster::kHeroes; ++hero) {
            if (test(hero)) {
                heroes.push_back(hero);
            }
        }
        return heroes;
    }
    static bool HasColour(int hero, int colour) {
        return TestRoster::Color(hero, 0) == colour || TestRoster::Color(hero, 1) == colour ||
               TestRoster::Color(hero, 2) == colour;
    }
    static Heroes ByLevel(Heroes heroes) {
        // This sort does not keep equal elements in order, so the expected list is certain only
        // while the heroes compared have different levels. The same holds for names in ByName.
        std::ranges::sort(heroes, [](int a, int b) { return TestRoster::Level(a) > TestRoster::Level(b); });
        return heroes;
    }
    static Heroes ByName(Heroes heroes, bool reversed = false) {
        std::ranges::sort(heroes, [&](int a, int b) {
            return reversed ? TestRoster::Name(a) > TestRoster::Name(b) : TestRoster::Name(a) < TestRoster::Name(b);
        });
        return heroes;
    }
    // Looks through inactive nodes as well, because the marks and the empty state are often hidden
    // when asked for. The first node of that name wins, and a missing one throws, so a misspelt
    // name fails the test.
    SceneObject& Node(std::string_view name) const {
        for (Transform* node : view->GetComponentsInChildren<Transform>(engine::Inactive::Include)) {
            if (node->Name() == name) {
                return node->Object();
            }
        }
        throw std::runtime_error(std::string(name));
    }
    // Asks about the whole hierarchy, so the empty state does not count as showing inside a hidden
    // view.
    bool EmptyStateShows() const { return Node("noCharacters").ActiveInHierarchy(); }

    // Members are built from top to bottom and destroyed in reverse: the fixture's content exists
    // before the UI and outlives it, and the game state below can be spawned from a finished UI.
    TestRoster content;
    // The roster keeps its filter and sort for a return to the same mission, as the team selection's does.
    TestUI ui{{{"ui/test_roster/hero.yaml", "{component: TestHeroItem, size: [200, 260]}"},
               {"ui/test_roster/roster.yaml",
                "{anchor: fill, children: [{name: roster, use: roster/roster_view, item: test_roster/hero, set: "
                "{filterMenu: {component: CharacterPortraitFilterSaveState}, "
                "sortMenu: {component: CharacterPortraitSorterSaveState}}}]}"}}};
    GameStateData& state = ui.Spawn<GameStateData>();
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    SceneObject* view = nullptr;
    CharacterPortraitFilter* filter = nullptr;
    CharacterPortraitSorter* sorter = nullptr;
    CharacterPortraitSearch* search = nullptr;
    CharacterPortraitList* list = nullptr;
    CharacterPortraitFilteredList* filtered = nullptr;
};

TEST_F(RosterView, FiltersSortsAndSearchesTwoHundredHeroes) {
    EXPECT_EQ(Listed(), ByLevel(Where([](int) { return true; })));
    EXPECT_FALSE(EmptyStateShows());

    Tick(kRarityGroup, kFiveStars);
    Tick(kColourGroup, kRed);
    ui.Step();
    // Ticks in different groups narrow the list together: a hero needs five stars and red in at
    // least one of three abilities.
    const auto fiveStarRed = [](int hero) { return TestRoster::Rarity(hero) == 5 && HasColour(hero, kRed); };
    EXPECT_EQ(Listed(), ByLevel(Where(fiveStarRed)));
    const Heroes listed = Listed();
    // The number beside a colour counts heroes within the present selection. Blue therefore shows
    // the five-star red heroes that have blue as well, not all the blue ones.
    const auto blue = std::ranges::count_if(listed, [](int hero) { return HasColour(hero, kBlue); });
    EXPECT_EQ(filter->Dropdown()->GetItemText(kColourGroup, kRed), fmt::format("Red ({})", listed.size()));
    EXPECT_EQ(filter->Dropdown()->GetItemText(kColourGroup, kBlue), fmt::format("Blue ({})", blue));

    PickSort(1);
    ui.Step();
    EXPECT_EQ(Listed(), ByName(Where(fiveStarRed)));
    PickSort(2);
    ui.Step();
    EXPECT_EQ(Listed(), ByName(Where(fiveStarRed), true));

    search->OnFinishedInputtingText("EMBER");
    ui.Step();
    // In the fixture, names with Ember belong to numbers ending in 4: heroes 4, 14, 24 and so on
    // up to 194, of which the filters leave the five-star red ones.
    EXPECT_EQ(Listed(), ByName(Where([&](int hero) { return fiveStarRed(hero) && hero % 10 == 4; }), true))
        << "names with Ember, in any case";

    // Moves the search from names to ability texts, so the next term is looked for in a different
    // place.
    Tick(kSearchGroup, 0, false);
    Tick(kSearchGroup, 2);
    search->OnFinishedInputtingText("high tide");
    ui.Step();
    EXPECT_EQ(Listed(),
              ByName(Where([&](int hero) { return fiveStarRed(hero) && TestRoster::SpeaksOfTheTide(hero); }), true))
        << "only ability texts";

    search->OnFinishedInputtingText("the board ");
    ui.Step();
    EXPECT_EQ(Listed(), Heroes{}) << "the text is taken as typed, trailing space and all";
    EXPECT_TRUE(EmptyStateShows());

    // Ticks and search text are cleared separately. The sort is touched by neither call, so the
    // full list still runs from Z to A.
    filter->Dropdown()->OnClearClicked(Deref(filter->Dropdown()->GetItem(0, 0)));
    search->Clear();
    ui.Step();
    EXPECT_EQ(Listed(), ByName(Where([](int) { return true; }), true));
    EXPECT_FALSE(EmptyStateShows());
}

TEST_F(RosterView, AffiliationSearchAndTheNameFallback) {
    // Names are the one place ticked at the start; taking that tick away must fall back to names
    // rather than search nowhere.
    Tick(kSearchGroup, 0, false);
    EXPECT_TRUE(CharacterPortraitSearch::searchByNameSelected) << "with nothing ticked, names are searched";
    Tick(kSearchGroup, 1);
    EXPECT_FALSE(CharacterPortraitSearch::searchByNameSelected);
    search->OnFinishedInputtingText("tidewatch");
    ui.Step();
    EXPECT_EQ(Listed(), ByLevel(Where(&TestRoster::IsTidewatch)));
}

TEST_F(RosterView, SearchChangesOnlyWithANewTextAndOutlivesTheRoster) {
    int refreshes = 0;
    filtered->data.AddListener([&](const auto&) { ++refreshes; });
    search->OnFinishedInputtingText("Jade");
    search->OnSearchButtonPressed();
    ui.Step();
    EXPECT_EQ(refreshes, 1) << "the button with the same text changes nothing";

    Close();
    Open();
    // The new roster was given no text, yet it lists just the numbers ending in 9, the Jade
    // heroes, because the term outlived the closing.
    EXPECT_EQ(Listed(), ByLevel(Where([](int hero) { return hero % 10 == 9; }))) << "another roster keeps searching";
    search->Clear();
    ui.Step();
    EXPECT_EQ(Listed().size(), 200u);
}

TEST_F(RosterView, EnablingTheSearchAgainAddsNoSecondGroup) {
    const int groups = filter->GetLastGroupIndex();
    search->SetEnabled(false);
    // Turning the search back on must find its existing group; a second one would raise the last
    // group index and move the search off group 5.
    search->SetEnabled(true);
    EXPECT_EQ(filter->GetLastGroupIndex(), groups);
    EXPECT_EQ(search->SearchGroupIndex(), kSearchGroup);

    filter->Initialise(6, false);
    EXPECT_EQ(filter->GetLastGroupIndex(), groups) << "a rebuilt menu gets the group again";
    // A last index of 3 means four places to search, numbered from 0.
    EXPECT_EQ(filter->GetLastIndexInGroup(kSearchGroup), 3);
}

TEST_F(RosterView, ColourOptionsStopAtThreeAndAnyTickShowsTheMark) {
    DropDownListMultiple& menu = *filter->Dropdown();
    // Reads the button even when inactive, so the menu need not be open.
    const auto enabled = [&](int colour) {
        return Deref(menu.GetItem(kColourGroup, colour)->GetComponentInChildren<TSRButton>(engine::Inactive::Include))
            .IsInteractable();
    };
    const auto marked = [&] { return Node("mcCheckBox").ActiveSelf(); };
    Tick(kSearchGroup, 0, false);
    EXPECT_FALSE(marked());
    Tick(kColourGroup, 0);
    Tick(kColourGroup, 1);
    EXPECT_TRUE(marked());
    EXPECT_TRUE(enabled(5));
    // The third tick reaches the limit: colours 3 and 5 are locked, while 2, being ticked, stays
    // usable. Unticking 2 frees 5 again.
    Tick(kColourGroup, 2);
    EXPECT_FALSE(enabled(3));
    EXPECT_FALSE(enabled(5));
    EXPECT_TRUE(enabled(2)) << "a ticked colour can be unticked";
    Tick(kColourGroup, 2, false);
    EXPECT_TRUE(enabled(5));
    Tick(kColourGroup, 0, false);
    Tick(kColourGroup, 1, false);
    EXPECT_FALSE(marked());

    filter->Initialise(0, false);
    EXPECT_EQ(filter->GetLastIndexInGroup(kRarityGroup), -1) << "no stars: a heading without options";
}

// The search looks at names from the start, its option ticked; nothing is filtered out, so the menu shows no mark,
// whichever places the search looks in, until an option that leaves heroes out is ticked.
TEST_F(RosterView, TheSearchsOwnOptionsShowNoFilterMark) {
    const auto marked = [&] { return Node("mcCheckBox").ActiveSelf(); };
    ASSERT_TRUE(filter->ItemIsSelected(kSearchGroup, 0));
    EXPECT_FALSE(marked());
    // A second search place changes where the text is looked for and hides no hero by itself, so
    // the mark stays off.
    Tick(kSearchGroup, 1);
    EXPECT_FALSE(marked());
    Tick(kRarityGroup, kFiveStars);
    EXPECT_TRUE(marked());
    Tick(kRarityGroup, kFiveStars, false);
    EXPECT_FALSE(marked());
}

TEST_F(RosterView, TheSelectionAndTheSortComeBackForTheSameMissionOnly) {
    Tick(kRarityGroup, kFiveStars);
    PickSort(2);
    Close();
    Open();
    EXPECT_TRUE(filter->ItemIsSelected(kRarityGroup, kFiveStars));
    EXPECT_EQ(sorter->GetSelectedIndex(), 2);
    EXPECT_EQ(Listed(), ByName(Where([](int hero) { return TestRoster::Rarity(hero) == 5; }), true));

    int changes = 0;
    // The listeners are added before the closing, so they would hear both the emptying of the
    // menus and the restoring of the choices.
    filter->changed.AddListener([&] { ++changes; });
    sorter->changed.AddListener([&] { ++changes; });
    Close();
    Open();
    EXPECT_EQ(changes, 0) << "putting them back notifies nobody";

    Close();
    // The mission changes while the roster is closed, so the next opening finds choices saved for
    // another mission and starts from the defaults.
    state.gameBoardMission = "Mission_Other";
    Open();
    EXPECT_FALSE(filter->ItemIsSelected(kRarityGroup, kFiveStars));
    EXPECT_EQ(sorter->GetSelectedIndex(), 0);
}

TEST_F(RosterView, ASavedSelectionOfAnotherShapeOrSortOutsideTheMenuIsIgnored) {
    // The menu's modes are 0 to 2, so 3 is the first index past its end; the filter selection
    // below has two groups of one item, unlike the real menu.
    CharacterPortraitSorterSaveState::previousSortIndex = 3;
    CharacterPortraitFilterSaveState::previousFilterSelections = {{true}, {true}};
    Close();
    Open();
    EXPECT_EQ(sorter->GetSelectedIndex(), 0) << "team selection has three modes";
    EXPECT_FALSE(filter->ItemIsSelected(1, 0));
    sorter->SetSelectedIndex(-1);
    EXPECT_EQ(sorter->GetSelectedIndex(), 0);

    sorter->DeselectItems();
    // Refreshes at once, so no UI step is needed before reading the list.
    filtered->Refresh();
    Heroes incoming(TestRoster::kHeroes);
    std::iota(incoming.begin(), incoming.end(), 0);
    EXPECT_EQ(Listed(), incoming) << "no mode keeps the order in which the heroes came";
}

TEST_F(RosterView, TiesKeepTheirOrderWhateverTheSort) {
    // Forty loaned copies of one hero are alike in everything and have no comic id: they tie throughout.
    list->Clear();
    std::vector<Entry::Ptr> loans;
    for (int copy = 0; copy < 40; ++copy) {
        loans.push_back(Entry::CreateForLoanedCharacter(
            MissionLoanedTeammateData(HString::Create(TestRoster::Identifier(12)), 5, 0, {1, 1, 1}), false));
    }
    // The copy holds the same pointers, so the comparison after the run checks which loan stands
    // where, although all forty look alike. Forty is also long enough that a sort which does not
    // keep ties is likely to show it.
    std::vector<Entry::Ptr> sorted = loans;
    sorter->Run(sorted);
    EXPECT_EQ(sorted, loans);
}

TEST_F(RosterView, ChangesWithinAFrameMakeOneRefreshAndNoneWhileDisabled) {
    int refreshes = 0;
    filtered->data.AddListener([&](const auto&) { ++refreshes; });
    search->OnFinishedInputtingText("Ivory");
    Tick(kColourGroup, kBlue);
    PickSort(1);
    ui.Step();
    EXPECT_EQ(refreshes, 1);
    // One refresh has to carry all three changes: the Ivory names, numbers ending in 8, then blue,
    // then A to Z.
    EXPECT_EQ(Listed(), ByName(Where([](int hero) { return hero % 10 == 8 && HasColour(hero, kBlue); })));

    filtered->SetEnabled(false);
    // A change made while the list is disabled is not lost: the count stays at 1 now and reaches 2
    // in the step after enabling.
    Tick(kColourGroup, kBlue, false);
    ui.Step();
    EXPECT_EQ(refreshes, 1);
    filtered->SetEnabled(true);
    ui.Step();
    EXPECT_EQ(refreshes, 2);

    list->Clear();
    list->SetFinishedAddingCharacters();
    ui.Step();
    EXPECT_EQ(refreshes, 2) << "a rebuilt roster shows once its owner queues a refresh";
    filtered->QueueRefresh();
    ui.Step();
    EXPECT_TRUE(EmptyStateShows());
}

TEST_F(RosterView, TheListShowsEveryHeroFromTheTopAfterEachChangeAndTheirStatusesEachFrame) {
    ui.Step(2);
    CharacterPortraitScroller& scroller = *view->GetComponentInChildren<CharacterPortraitScroller>();
    ReRecycleScrollingList* shownList = scroller.scrollingList();
    ASSERT_TRUE(shownList);
    EXPECT_EQ(shownList->Count(), 200);
    const std::vector<TestHeroItem*> items = view->GetComponentsInChildren<TestHeroItem>();
    ASSERT_FALSE(items.empty());
    EXPECT_LT(items.size(), 60u) << "elements only for the heroes in sight";

    // Holding the pointer keeps this entry alive and gives the status callback an address to
    // recognise it by.
    const Entry::Ptr top = filtered->data.Value()->front();
    scroller.getCharInfoStatus = [&](const Entry& entry) { return &entry == top.get(); };
    ui.Step();
    EXPECT_TRUE(top->IsActive);
    EXPECT_FALSE(filtered->data.Value()->back()->IsActive);

    ScrollView& scroll = Deref(shownList->scroller.Get());
    // Position 0 is the bottom and 1 the top, so the list is moved as far from the first hero as
    // it goes before the filter changes.
    scroll.SetVerticalNormalizedPosition(0);
    ui.Step(2);
    EXPECT_LT(scroll.NormalizedPosition().y, 0.5f);
    Tick(kColourGroup, kRed);
    ui.Step(2);
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().y, 1) << "back at the first hero";
    EXPECT_EQ(shownList->GetEntity(0)->data.Get<Entry::Ptr>(), filtered->data.Value()->front());
}

TEST_F(RosterView, OpeningAndClosingTwiceLeavesAsManyObjects) {
    std::vector<int> open, closed;
    // Three rounds, because the first closing follows the fixture's own opening, which had no
    // colour ticked. The closed counts are therefore compared from the second round on, while the
    // open ones must all agree.
    for (int time = 0; time < 3; ++time) {
        Close();
        closed.push_back(CountObjects());
        Open();
        Tick(kColourGroup, kRed);
        ui.Step(2);
        open.push_back(CountObjects());
    }
    EXPECT_EQ(open[1], open[0]);
    EXPECT_EQ(open[2], open[0]);
    EXPECT_EQ(closed[2], closed[1]);
}

}  // namespace
}  // namespace tsr
