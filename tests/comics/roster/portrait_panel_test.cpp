/*
 * Fills a portrait panel with made-up heroes and checks its sorting, paging and lookups by
 * identifier. The fixture loads the character catalogue and gives the panel its comparator before
 * a test fills it. Fill then adds the heroes by index and closes with one finishing call. Sorted
 * lists and slots hold those indexes, while the lookups take identifiers such as "comic2". A test
 * that fills the panel again clears it first.
 */
#include <gtest/gtest.h>

#include "comics/comic_manager.h"
#include "heroes/character_manager.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "screens/comics/roster/portrait_panel.h"
#include "support/test_ui.h"

namespace tsr {

namespace {

class PortraitPanelTest : public testing::Test {
protected:
    PortraitPanelTest() {
        ui.Spawn<GameStateData>();
        ui.Spawn<PlayerDataLoader>().selectedPlayerData = std::make_shared<PlayerData>();
        // Its records look the owned heroes up among the player's comics.
        ui.Spawn<ComicManager>();
        CharacterManager& characters = ui.Spawn<CharacterManager>();
        characters.StartLoading();
        // An EXPECT, since GoogleTest's fatal assertions return from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(ui.RunUntil([&] { return characters.IsLoaded(); }, 5));
        panel.SetSortingComparator([this](int a, int b) { return panel.CompareByLevelWithTieBreaks(a, b); });
    }

    // Heroes "comic<n>" at the given levels, in this order, as an owner adds them.
    void Fill(const std::vector<int>& levels) {
        for (int n = 0; n < static_cast<int>(levels.size()); ++n) {
            // Identifiers count from 1 but indexes and names from 0: "comic1" is index 0 and "Hero
            // 0".
            const std::string id = "comic" + std::to_string(n + 1);
            panel.SetCharInfo(n, id, "Hero " + std::to_string(n), "", levels[n], false, false, false, false, false);
            panel.SetCharInfo2(n, false, 100, 100, false, "", 3, false, false, false, 0, false);
        }
        panel.OnFinishedSettingInitialCharData();
    }

    TestUI ui;
    PortraitPanel& panel = ui.Spawn<PortraitPanel>();
};

TEST_F(PortraitPanelTest, AFillAfterClearingListsEachHeroOnce) {
    Fill({5, 9, 7});
    // The upgrade window builds its roster again whenever a hero changes.
    panel.ClearCharInfo();
    Fill({5, 9, 7});
    EXPECT_EQ(panel.characterInfo.size(), 3u);
    // These are indexes, highest level first: 9 at index 1, 7 at index 2, 5 at index 0.
    EXPECT_EQ(panel.GetSortedChars(), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(panel.GetCharLevelById("comic2"), "9");
}

TEST_F(PortraitPanelTest, AnEmptyRosterAnswersEveryQueryWithItsDefaultAndPagesNowhere) {
    Fill({});
    EXPECT_EQ(panel.GetMaxPages(), 0);
    panel.PageIconsToSelectedCharacter("");
    EXPECT_EQ(panel.GetCurrentPage(), 0);
    EXPECT_EQ(panel.GetFocusedSlotId(), "");
    EXPECT_FALSE(panel.GetDownedStatusForIdentifier(""));
    EXPECT_EQ(panel.GetHealthForIdentifier(""), 0);
    // The default maximum is 1 while health is 0, so a share worked out from the two is 0 and
    // never divides by zero.
    EXPECT_EQ(panel.GetMaxHealthForIdentifier(""), 1);
    EXPECT_TRUE(panel.GetMaxHealthSupportedForIdentifier(""));
    EXPECT_EQ(panel.GetCharNameById(""), "");
    EXPECT_TRUE(panel.GetAbilityLevelsByIdentifier("").empty());
}

TEST_F(PortraitPanelTest, CountsPagesOfEightAndFindsEachHerosPage) {
    const struct {
        int heroes, pages;
    } cases[] = {{0, 0}, {1, 1}, {8, 1}, {9, 2}, {20, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heroes);
        panel.ClearCharInfo();
        // The parentheses matter: they make c.heroes entries of level 1, while braces would make a
        // list of two numbers.
        Fill(std::vector<int>(c.heroes, 1));
        EXPECT_EQ(panel.GetMaxPages(), c.pages);
    }
    // Twenty heroes of levels 20 down to 1 in the order of addition: the lowest stands last, on the third page.
    panel.ClearCharInfo();
    std::vector<int> levels;
    for (int level = 20; level >= 1; --level) {
        levels.push_back(level);
    }
    Fill(levels);
    panel.PageIconsToSelectedCharacter("comic20");
    // Pages and slots count from 0. "comic20" is index 19 and sorts to position 19, which is page
    // 19 / 8 = 2 and slot 19 % 8 = 3. No hero is left for slot 4, so it must be empty and not keep
    // one from an earlier page.
    EXPECT_EQ(panel.GetCurrentPage(), 2);
    EXPECT_EQ(panel.charInSlot[3], 19);
    EXPECT_FALSE(panel.charInSlot[4].has_value());
}

}  // namespace

}  // namespace tsr
