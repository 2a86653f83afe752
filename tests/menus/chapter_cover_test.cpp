/*
 * Checks that a chapter cover shows the right tile, title and art, first on a cover built alone
 * from its template and then inside the main menu's chapter select. Configure picks one of the
 * cover's tiles by layout and gives it the id, title, art and callback; the tests then read the
 * result back through ShownTile. One cover is configured again and again within a test, so
 * whatever an earlier call left behind would show up in a later check. The last test changes tabs
 * in a running game and compares the picture of the first active cover.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/controls/tsr_button.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/templates.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "screens/menus/main_menu/chapter_cover.h"
#include "screens/menus/main_menu/main_menu.h"
#include "screens/menus/main_menu/main_menu_chapter_select_container.h"
#include "support/test_game.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

class ChapterCovers : public testing::Test {
protected:
    TestUI ui;
    // The template is placed under the root of ui, so ui has to be declared before this member.
    ChapterCover& cover = Deref(Templates::Instantiate("menus/chapter_cover", &ui.Root()).GetComponent<ChapterCover>());
    std::string selected;
    // Keeps its own copy of the id, since a string_view may not outlive the call. It captures this
    // and writes to selected, so it must not be called once the fixture is gone.
    ChapterCover::SelectedCallback onSelected{[this](std::string_view id) { selected = id; }};
};

// Only the short-title layout writes the title over the art; the two others carry it in the art itself.
TEST_F(ChapterCovers, EachLayoutShowsItsOwnTile) {
    // One cover goes through the three layouts in turn, so a tile left on by the case before would
    // be counted below.
    const struct {
        ChapterTitleBackgroundType layout;
        bool titleShown;
    } cases[] = {
        {ChapterTitleBackgroundType::None, false},
        {ChapterTitleBackgroundType::Tall, false},
        {ChapterTitleBackgroundType::Short, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.layout));
        cover.Configure("C1", c.layout, "Chapter_C1_Name", {}, onSelected);
        const ChapterContentsTile& tile = Deref(cover.ShownTile());
        EXPECT_TRUE(tile.Object().ActiveSelf());
        EXPECT_EQ(tile.text->Object().ActiveSelf(), c.titleShown);
        // Whatever its name suggests, backgroundTall is expected to be on for the Short layout and
        // off for None and Tall, along with the title.
        EXPECT_EQ(tile.backgroundTall->ActiveSelf(), c.titleShown);
        // The title is filled in for every layout, even where its object is switched off.
        EXPECT_EQ(tile.text->Text(), "The Fading Lowlands");
        int shown = 0;
        // Counts the active tiles among all those under the cover: ShownTile alone would not
        // reveal a second tile left on beside it.
        for (const ChapterContentsTile* other : cover.Object().GetComponentsInChildren<ChapterContentsTile>()) {
            shown += other->Object().ActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(shown, 1);
    }
}

TEST_F(ChapterCovers, ADisabledCoverIsDimmedAndIgnoresPresses) {
    cover.Configure("C2", ChapterTitleBackgroundType::Short, "Chapter_C2_Name", {}, onSelected);
    const ChapterContentsTile& tile = Deref(cover.ShownTile());
    cover.SetDisabled(true);
    EXPECT_TRUE(cover.IsDisabled());
    EXPECT_FALSE(tile.button->Interactable());
    // Dimming is read from the image's alpha, half while disabled and exactly 1 again afterwards,
    // so enabling must undo it in full.
    EXPECT_NEAR(tile.image->GetColor().a, 0.5f, 0.01f);
    cover.SetDisabled(false);
    EXPECT_TRUE(tile.button->Interactable());
    EXPECT_EQ(tile.image->GetColor().a, 1.0f);
    // Calls the handler directly. The id that comes back is the one Configure was given, not the
    // title's key.
    cover.OnButtonClicked();
    EXPECT_EQ(selected, "C2");
}

TEST_F(ChapterCovers, WithoutANameTheTitleStaysEmpty) {
    cover.Configure("C1", ChapterTitleBackgroundType::Short, "", {}, onSelected);
    for (const bool disabled : {false, true}) {
        // Changing the disabled state must leave the title alone, in both directions.
        cover.SetDisabled(disabled);
        EXPECT_EQ(Deref(cover.ShownTile()).text->Text(), "");
    }
}

// Each chapter shows its own art, also on a cover that showed another chapter before.
TEST_F(ChapterCovers, ShowsTheArtOfTheChapterItIsGiven) {
    for (const char* id : {"E1_Tidefair", "C2", "C1"}) {
        SCOPED_TRACE(id);
        cover.Configure(id, ChapterTitleBackgroundType::Short, "",
                        SpriteReference(std::string("art/menus/cover_") + id), onSelected);
        // Gives the art a second of UI time before the sprite is read, so it need not be there as
        // soon as Configure returns.
        ui.RunFor(1);
        const engine::Image& image = Deref(Deref(cover.ShownTile()).image.Get());
        ASSERT_TRUE(image.ShownSprite());
        // The sprite goes by the last part of its path: art/menus/cover_C2 must show as cover_C2.
        EXPECT_EQ(image.ShownSprite()->Name(), std::string("cover_") + id);
    }
}

// The picture of the cover that the chapter select shows, or a word for none.
std::string CoverPicture(const MainMenuChapterSelectContainer& select) {
    // Covers that are inactive in the hierarchy are passed over, as they may still hold another
    // tab's picture. A cover without a tile, image or sprite is skipped too, so the caller gets a
    // readable mismatch instead of a null access.
    for (const ChapterCover* cover : select.Object().GetComponentsInChildren<ChapterCover>()) {
        const ChapterContentsTile* tile = cover->ShownTile();
        if (cover->Object().ActiveInHierarchy() && tile && tile->image && tile->image->ShownSprite()) {
            return tile->image->ShownSprite()->Name();
        }
    }
    return "(none)";
}

// The chapter select shows each chapter and event under its own art, whichever tab the player opens first.
TEST(ChapterSelectCovers, EachTabShowsItsChaptersOwnArt) {
    TestGame game{{.story = true}};
    ASSERT_TRUE(game.GoToMainMenuPastTheTutorial());
    MainMenuChapterSelectContainer& select =
        Deref(Deref(TestUI::Find("UIMainMenu")->GetComponent<MainMenu>()).ChapterSelect());
    select.Show();
    game.RunFor(1);
    // The first arc comes round again at the end, so its art must return after the other tabs have
    // been shown.
    const struct {
        int arc;
        const char* picture;
    } tabs[] = {{0, "cover_C1"}, {1, "cover_E1_Tidefair"}, {2, "cover_V1_IronRing"}, {0, "cover_C1"}};
    for (const auto& tab : tabs) {
        SCOPED_TRACE(tab.picture);
        select.TryChangeArc(tab.arc);
        game.RunFor(1);
        EXPECT_EQ(CoverPicture(select), tab.picture);
    }
}

}  // namespace
}  // namespace tsr
