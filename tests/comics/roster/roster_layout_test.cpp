#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/window_manager.h"
#include "comics/comic_manager.h"
#include "comics/screens/roster/comic_management.h"
#include "engine/base/math.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/label.h"
#include "menus/dialogs/roster_list_items.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "services/analytics/earned_from_data.h"
#include "support/roster_screen.h"
#include "support/test_game.h"
#include "triggers/kelm_feature.h"

namespace tsr {
namespace {

// The player's roster in both layouts, over the main menu, with three heroes: Brannoch and Ilyra, who have one
// ability each, and Maelis; two rewards wait in the cache.
class RosterLayout : public testing::TestWithParam<WindowMode> {
protected:
    void SetUp() override {
        game.LaunchInLayout(GetParam());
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

    TestGame game{{.load = false}};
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

// The filter's long options take a second line at a readable size rather than shrinking out of sight.
TEST_P(RosterLayout, TheFilterOptionsStayReadable) {
    game.Click("filterMenu");
    game.RunFor(0.5f);
    int options = 0;
    for (int group = 0; group < 8; ++group) {
        for (int index = 0; index < 12; ++index) {
            const std::string name = "mcSelectableOption" + std::to_string(group) + "_" + std::to_string(index);
            if (!TestUI::Shows(name)) {
                continue;
            }
            const Transform& option = Deref(SceneObject::Find(name)).GetTransform();
            Label& label = Deref(Deref(option.FindDescendant("label")).Object().GetComponent<Label>());
            ++options;
            EXPECT_GE(label.Arranged().FontSize(), 24) << label.Text();
            EXPECT_FALSE(label.Arranged().Overflows()) << label.Text();
        }
    }
    EXPECT_GT(options, 5);
    game.Click("filterMenu");
}

INSTANTIATE_TEST_SUITE_P(Layouts, RosterLayout, testing::Values(WindowMode::Portrait, WindowMode::Landscape),
                         [](const testing::TestParamInfo<WindowMode>& info) {
                             return info.param == WindowMode::Landscape ? "Landscape" : "Portrait";
                         });

}  // namespace
}  // namespace tsr
