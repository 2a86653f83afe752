#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ui/window_manager.h"
#include "app/widgets/dropdowns/drop_down_list_multiple_item.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/earned_from_data.h"
#include "content/records/kelm_feature.h"
#include "engine/base/math.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/label.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/comics/roster/comic_management.h"
#include "screens/comics/roster/roster_list_items.h"
#include "support/layouts_and_languages.h"
#include "support/roster_screen.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The player's roster in both layouts, over the main menu, with three heroes: Brannoch and Ilyra, who have one
// ability each, and Maelis; two rewards wait in the cache.
class RosterLayout : public testing::TestWithParam<WindowMode> {
protected:
    void SetUp() override {
        ASSERT_EQ(WindowManager::Mode().Value(), GetParam());
        ASSERT_NO_FATAL_FAILURE(
            OpenRosterWithThreeHeroesAndTwoRewards(game, {KelmFeature::Roster, KelmFeature::RosterSortAndFilter,
                                                          KelmFeature::FavoriteHeroes, KelmFeature::Supports}));
    }

    static Rect RectOf(const Transform& within, std::string_view name) {
        return Deref(within.FindDescendant(name)).WorldRect();
    }

    // The hero entries that show, in list order.
    static std::vector<RosterContentsRosterItemMC*> Entries() {
        std::vector<RosterContentsRosterItemMC*> shown;
        for (RosterContentsRosterItemMC* entry :
             Deref(TestUI::Find("UIComicManagement")).Object().GetComponentsInChildren<RosterContentsRosterItemMC>()) {
            if (entry->Object().ActiveInHierarchy()) {
                shown.push_back(entry);
            }
        }
        return shown;
    }

    TestGame game{{.layout = GetParam()}};
};

// With the rewards button beside the counts, the title keeps its whole word and none of the top bar's parts lies over
// another; its buttons stay large enough to touch.
TEST_P(RosterLayout, TheTopBarKeepsTheTitleWithTheCountsAndTheRewardsButton) {
    ASSERT_TRUE(TestUI::Shows("btnRewardsCache"));
    Label& title = Deref(Deref(Deref(SceneObject::Find("topBar")).GetTransform().FindDescendant("title"))
                             .Object()
                             .GetComponent<Label>());
    EXPECT_EQ(title.Text(), "Roster");
    EXPECT_GE(TestUI::WorldRect("topBar/title").Size().x, title.PreferredWidth()) << "the title is squeezed";
    EXPECT_FALSE(title.Arranged().Overflows()) << "the title is cut short";
    const char* parts[] = {"topBar/btnBack", "topBar/title",    "counts",
                           "btnAddSlot",     "btnRewardsCache", "topBar/currency"};
    const Rect bar = TestUI::WorldRect("topBar");
    for (size_t i = 0; i < std::size(parts); ++i) {
        const Rect rect = TestUI::WorldRect(parts[i]);
        EXPECT_EQ(bar.Intersection(rect), rect) << parts[i] << " runs out of the top bar";
        for (size_t j = i + 1; j < std::size(parts); ++j) {
            EXPECT_FALSE(rect.Overlaps(TestUI::WorldRect(parts[j]))) << parts[i] << " over " << parts[j];
        }
    }
    for (const char* button : {"btnAddSlot", "btnRewardsCache"}) {
        EXPECT_GE(TestUI::WorldRect(button).Size().y, 80) << button;
        EXPECT_GE(TestUI::WorldRect(button).Size().x, 80) << button;
    }
    EXPECT_LE(TestUI::WorldRect("toolbar").Max().y, bar.Min().y) << "the search runs under the top bar";
}

// A rewards cache of a thousand or more reads grouped on its button, as the language writes numbers, and the button
// still lies inside the top bar clear of the balances.
TEST_P(RosterLayout, ALargeRewardsCacheReadsGroupedOnItsButton) {
    GameSettingsManager::settings().rewardsCacheMaxSize = 2000;
    const DateTime later = GameClient::GetCurrentServerTime().AddHours(100);
    for (int i = 2; i < 1234; ++i) {
        CurrentPlayer().AddPendingReward("Pim", EarnedFromData(EarnedFrom::MissionReward), later, false);
    }
    game.GoToMainMenu();
    game.Trigger("ComicManagement");
    game.RunFor(1);
    ASSERT_EQ(TestUI::State("GameScreens"), "ComicManagement");
    EXPECT_EQ(TestUI::Text("btnRewardsCache/label"), "1,234");
    const Rect bar = TestUI::WorldRect("topBar");
    const Rect button = TestUI::WorldRect("btnRewardsCache");
    EXPECT_EQ(bar.Intersection(button), button) << "the button runs out of the top bar";
    EXPECT_FALSE(button.Overlaps(TestUI::WorldRect("topBar/currency")));
}

// Each cover's favourite badge stands clear of its ability flags, its level and its name, and the covers stand
// centred under the header, whose count ends over the last column.
TEST_P(RosterLayout, TheFavouriteBadgeLeavesTheCoverReadableAndTheGridIsCentred) {
    const std::vector<RosterContentsRosterItemMC*> entries = Entries();
    ASSERT_GE(entries.size(), 3u);
    float left = 1e9f;
    float right = -1e9f;
    int badges = 0;
    for (RosterContentsRosterItemMC* entry : entries) {
        const Transform& cell = entry->GetTransform();
        left = std::min(left, cell.WorldRect().Min().x);
        right = std::max(right, cell.WorldRect().Max().x);
        const Transform* badge = cell.FindDescendant("favouriteSlot");
        if (!badge || !badge->Object().ActiveInHierarchy() || badge->ChildCount() == 0) {
            continue;
        }
        ++badges;
        const Rect rect = badge->WorldRect();
        EXPECT_GE(rect.Size().x, 80) << "too small to touch";
        for (const char* part : {"abilityFlags0", "abilityFlags1", "abilityFlags2", "textBG", "comicName"}) {
            const Transform* node = cell.FindDescendant(part);
            if (node && node->Object().ActiveInHierarchy()) {
                EXPECT_FALSE(rect.Overlaps(node->WorldRect())) << "over " << part;
            }
        }
    }
    EXPECT_GT(badges, 0) << "no favourite badge shows";
    const Rect screen = Deref(TestUI::Find("UIComicManagement")).GetTransform().WorldRect();
    EXPECT_NEAR((left + right) / 2, screen.Center().x, 4) << "the grid is not centred";
    const Rect header = TestUI::WorldRect("count");
    EXPECT_NEAR(header.Max().x, right, 24) << "the count does not end over the last column";
}

// Each cover's round favourite badge stands within the cover, not astride its left edge.
TEST_P(RosterLayout, TheFavouriteBadgeStandsWithinItsCover) {
    int badges = 0;
    for (RosterContentsRosterItemMC* entry : Entries()) {
        const Transform& cell = entry->GetTransform();
        const Transform& badge = Deref(cell.Find("favouriteSlot"));
        if (!badge.Object().ActiveInHierarchy() || badge.ChildCount() == 0) {
            continue;
        }
        ++badges;
        const Rect cover = Deref(cell.Find("cover")).WorldRect();
        const Rect rect = badge.WorldRect();
        EXPECT_EQ(cover.Intersection(rect), rect) << "the badge runs over the cover's edge";
    }
    EXPECT_GT(badges, 0) << "no favourite badge shows";
}

// The shard meter of a hero to recruit stands under its own cover, inside its entry, and never in the gap between two
// rows, where it would read as nobody's or lie over the next row's cover. The list is walked from top to bottom, since
// the heroes who gather shards come after the player's own.
TEST_P(RosterLayout, AShardMeterStandsWithItsOwnCoverInsideItsEntry) {
    ReRecycleScrollingList* list = nullptr;
    for (ReRecycleScrollingList* candidate :
         Deref(TestUI::Find("UIComicManagement")).Object().GetComponentsInChildren<ReRecycleScrollingList>()) {
        if (candidate->Object().ActiveInHierarchy()) {
            list = candidate;
        }
    }
    ASSERT_NE(list, nullptr);
    int meters = 0;
    for (const float position : {1.0f, 0.75f, 0.5f, 0.25f, 0.0f}) {
        Deref(list->scroller).SetVerticalNormalizedPosition(position);
        game.RunFor(0.3f);
        const std::vector<RosterContentsRosterItemMC*> entries = Entries();
        for (RosterContentsRosterItemMC* entry : entries) {
            const Transform& cell = entry->GetTransform();
            const Transform* meter = cell.FindDescendant("txtProgress");
            if (!meter || !meter->Object().ActiveInHierarchy() ||
                Deref(meter->Object().GetComponent<Label>()).Text().empty()) {
                continue;
            }
            ++meters;
            const Rect bar = Deref(meter->Parent()).WorldRect();
            const Rect cover = Deref(cell.Find("cover")).WorldRect();
            EXPECT_EQ(cell.WorldRect().Intersection(bar), bar) << "the meter runs out of its entry";
            EXPECT_LE(bar.Max().y, cover.Min().y) << "the meter is not under its cover";
            EXPECT_LT(cover.Min().y - bar.Max().y, 24) << "the meter stands away from its cover";
            for (RosterContentsRosterItemMC* other : entries) {
                if (other != entry) {
                    EXPECT_FALSE(bar.Overlaps(Deref(other->GetTransform().Find("cover")).WorldRect()))
                        << "the meter lies over another cover";
                }
            }
        }
    }
    EXPECT_GT(meters, 0) << "no hero to recruit shows a shard meter";
}

INSTANTIATE_TEST_SUITE_P(Layouts, RosterLayout, testing::Values(WindowMode::Portrait, WindowMode::Landscape),
                         [](const testing::TestParamInfo<WindowMode>& info) {
                             return info.param == WindowMode::Landscape ? "Landscape" : "Portrait";
                         });

// The roster of RosterLayout, in both layouts and in English and French.
class RosterFilterInLanguages : public testing::TestWithParam<LayoutAndLanguage> {
protected:
    void SetUp() override {
        ShowInLanguage(game, GetParam());
        ASSERT_NO_FATAL_FAILURE(
            OpenRosterWithThreeHeroesAndTwoRewards(game, {KelmFeature::Roster, KelmFeature::RosterSortAndFilter,
                                                          KelmFeature::FavoriteHeroes, KelmFeature::Supports}));
    }

    TestGame game{{.layout = std::get<WindowMode>(GetParam())}};
};

// In landscape the filter's longest option shrank to fit its narrow list, and so read smaller than the others. Every
// option, the special ones too, now reads at the size of its text style, whole within its row, in a list that lies on
// the screen.
TEST_P(RosterFilterInLanguages, EveryFilterOptionReadsWholeAtTheStylesSize) {
    game.Click("filterMenu");
    game.RunFor(0.5f);
    ASSERT_TRUE(TestUI::Shows("filterMenu/listArea"));
    const Rect screen = Deref(TestUI::Find("UIComicManagement")).GetTransform().WorldRect();
    const Rect list = TestUI::WorldRect("filterMenu/listArea");
    EXPECT_EQ(screen.Intersection(list), list) << "the list runs off the screen";
    std::vector<float> sizes;
    for (const DropDownListMultipleItem* option :
         Deref(SceneObject::Find("filterMenu")).GetComponentsInChildren<DropDownListMultipleItem>()) {
        if (!option->Object().ActiveInHierarchy() || !option->Object().Name().starts_with("mcSelectableOption")) {
            continue;
        }
        const Transform& row = option->GetTransform();
        Label& label = Deref(Deref(row.FindDescendant("label")).Object().GetComponent<Label>());
        SCOPED_TRACE(label.Text());
        EXPECT_FLOAT_EQ(label.Arranged().FontSize(), label.FontSize()) << "shrunk below its style's size";
        EXPECT_FALSE(label.Arranged().Overflows()) << "cut short";
        const Rect text = label.GetTransform().WorldRect();
        EXPECT_EQ(row.WorldRect().Intersection(text), text) << "runs out of its row";
        sizes.push_back(label.Arranged().FontSize());
    }
    ASSERT_GT(sizes.size(), 5u);
    EXPECT_EQ(std::ranges::min(sizes), std::ranges::max(sizes)) << "the options read at more than one size";
    game.Click("filterMenu");
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndLanguages, RosterFilterInLanguages, AllLayoutsAndLanguages(), LayoutAndLanguageName);

}  // namespace
}  // namespace tsr
