/*
 * Sets up roster cells and a count row from their UI templates with hand-made data, calls their
 * handlers directly and compares what they then show. The fixture builds a hero configuration,
 * wraps it in an entry and gives that to one shared cell; the entry's callbacks report back into
 * the fixture's counter and list. A cell shows its data only through Setup, so a test that changes
 * a hero sets the cell up again before it looks.
 */
#include <gtest/gtest.h>

#include "app/ui/window_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/templates.h"
#include "screens/comics/roster/roster_list_items.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

class RosterListItems : public testing::Test {
protected:
    // A three-star hero whose shards are ready, shown with its favourite toggle.
    static std::shared_ptr<ComicCoverWidget::Configuration> Hero(std::string_view group) {
        auto comic = std::make_shared<ComicWidgetSmallConfig>();
        comic->type = ComicKind::Character;
        comic->rarity = comic->baseRarity = 3;
        comic->characterRecruitGroup = group;
        comic->favoriteHeroEligible = true;
        auto configuration = std::make_shared<ComicCoverWidget::Configuration>(comic);
        configuration->showFavoriteHeroUI = true;
        return configuration;
    }
    static ShardWidgetConfig Shards(int needed) {
        ShardWidgetConfig shards;
        shards.rarity = 3;
        shards.shardsNeeded = needed;
        return shards;
    }
    std::shared_ptr<RosterContentItemInfo> Entry(std::shared_ptr<ComicCoverWidget::Configuration> configuration,
                                                 std::optional<ShardWidgetConfig> shards = {}, bool enable = true) {
        // The callbacks capture the fixture, so an entry must not be called after its test ends.
        // The two flags fixed at false are the ones the support test turns on.
        return std::make_shared<RosterContentItemInfo>(
            std::move(configuration), std::move(shards), false, enable, false,
            [this](ComicCoverWidget&) { ++selections; },
            [this](std::string_view group, bool favourite) { toggles.emplace_back(group, favourite); });
    }
    ComicManagmentPersonalHero* Toggle() const { return cell.personalHero.As<ComicManagmentPersonalHero>(); }

    // Must stay declared before cell, whose initialiser hangs the template under this root.
    TestUI ui;
    RosterContentsRosterItemMC& cell =
        Deref(Templates::Instantiate("roster/roster_item", &ui.Root()).GetComponent<RosterContentsRosterItemMC>());
    int selections = 0;
    std::vector<std::pair<std::string, bool>> toggles;
};

TEST_F(RosterListItems, TheShardMeterShowsOnlyWhileShardsAreNeeded) {
    cell.Setup(Entry(Hero("Kessa"), Shards(0)));
    EXPECT_FALSE(cell.shardWidget.IsActive());
    // Reusing one cell shows that the meter comes back after being hidden, and that an entry
    // without shards hides it again.
    cell.Setup(Entry(Hero("Kessa"), Shards(25)));
    EXPECT_TRUE(cell.shardWidget.IsActive());
    cell.Setup(Entry(Hero("Kessa")));
    EXPECT_FALSE(cell.shardWidget.IsActive());
}

TEST_F(RosterListItems, TheFavouriteToggleTellsItsOwnerAndFlipsOnlyAHeroWithAGroup) {
    const auto hero = Hero("Kessa");
    cell.Setup(Entry(hero));
    ASSERT_TRUE(Toggle());
    cell.OnComicPersonalHeroSelected();
    cell.OnComicPersonalHeroSelected();
    // The owner gets the state from before each flip: false on the first tap, true on the second,
    // which leaves the hero no favourite again.
    EXPECT_EQ(toggles, (std::vector<std::pair<std::string, bool>>{{"Kessa", false}, {"Kessa", true}}));
    EXPECT_FALSE(hero->nativeConfig->favoriteHero);

    const auto nameless = Hero("");
    cell.Setup(Entry(nameless));
    cell.OnComicPersonalHeroSelected();
    // The owner is still told here; only the flip is left out.
    EXPECT_EQ(toggles.back(), (std::pair<std::string, bool>{"", false}));
    EXPECT_FALSE(nameless->nativeConfig->favoriteHero) << "Without a group the cell stays as it was.";
    EXPECT_FALSE(cell.bPersonalHero);
}

// Shown because its shards are full, the toggle may still be locked by the list.
TEST_F(RosterListItems, AToggleShownForFullShardsCanBeLocked) {
    const auto hero = Hero("Kessa");
    hero->showFavoriteHeroUI = false;
    hero->disablePersonalHeroButtonWhenShardsAreFull = true;
    hero->nativeConfig->characterReadyToUseShards = true;
    cell.Setup(Entry(hero, {}, false));
    ASSERT_TRUE(cell.personalHero.IsActive());
    EXPECT_FALSE(Toggle()->btn->IsInteractable());

    hero->disablePersonalHeroButtonWhenShardsAreFull = false;
    hero->showFavoriteHeroUI = true;
    cell.Setup(Entry(hero));
    EXPECT_TRUE(Toggle()->btn->IsInteractable());
    EXPECT_EQ(Toggle()->states->Label(), "Hidden") << "Not a favourite.";

    // The shards are still marked ready from the first part and the rarity is 3, so the favourite
    // flag is all that changes the label from "Hidden".
    hero->nativeConfig->favoriteHero = true;
    cell.Setup(Entry(hero));
    EXPECT_EQ(Toggle()->states->Label(), "NewSelectedReady3S");
}

TEST_F(RosterListItems, TheCellShowsItsSupportAndPassesOnItsSelection) {
    // Built by hand because Entry keeps both support flags off.
    cell.Setup(std::make_shared<RosterContentItemInfo>(
        Hero("Kessa"), std::nullopt, true, true, true, [this](ComicCoverWidget&) { ++selections; },
        [](std::string_view, bool) {}));
    EXPECT_EQ(cell.top->Label(), "Synergy");
    EXPECT_TRUE(cell.rosterFlagEquippedToThisCharacter.IsActive());
    cell.ComicSelected();
    EXPECT_EQ(selections, 1);

    // Data of another type must clear the previous entry; otherwise the handlers below would still
    // reach its callbacks and the count would become 2.
    cell.Setup(std::string("not an entry"));
    EXPECT_EQ(cell.itemInfo, nullptr);
    cell.ComicSelected();
    cell.OnComicPersonalHeroSelected();
    EXPECT_EQ(selections, 1);
}

TEST_F(RosterListItems, TheCountRowTakesTheSizeOfItsLayout) {
    auto& row =
        Deref(Templates::Instantiate("roster/heroes_count_row", &ui.Root()).GetComponent<RosterHeroesCountMC>());
    row.Setup(RosterHeroesCountMC::ItemInfo{"UI_OK", 12});
    EXPECT_EQ(row.heroes->Text(), "OK");
    EXPECT_EQ(row.count->Text(), "12");
    for (const auto& [mode, size] : {std::pair(WindowMode::Landscape, row.rectLandscape),
                                     {WindowMode::Portrait, row.rectPortrait},
                                     {WindowMode::Both, row.rectPortrait}}) {
        // Setup is not repeated, so the row has to follow the mode by itself. Both counts as
        // portrait.
        WindowManager::Mode().SetValue(mode);
        EXPECT_EQ(row.rectSize(), size);
    }
    // With equal sizes the loop would pass even for a row that ignores the mode.
    EXPECT_NE(row.rectLandscape, row.rectPortrait);
}

}  // namespace
}  // namespace tsr
