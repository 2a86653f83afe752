#include <gtest/gtest.h>

#include <string>

#include "core/controls/tsr_button.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/templates.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "menus/screens/main_menu/chapter_cover.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

class ChapterCovers : public testing::Test {
protected:
    TestUI ui;
    ChapterCover& cover = Deref(Templates::Instantiate("menus/chapter_cover", &ui.Root()).GetComponent<ChapterCover>());
    std::string selected;
    ChapterCover::SelectedCallback onSelected{[this](std::string_view id) { selected = id; }};
};

// Only the short-title layout writes the title over the art; the two others carry it in the art itself.
TEST_F(ChapterCovers, EachLayoutShowsItsOwnTile) {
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
        EXPECT_EQ(tile.backgroundTall->ActiveSelf(), c.titleShown);
        EXPECT_EQ(tile.text->Text(), "The Fading Lowlands");
        int shown = 0;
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
    EXPECT_NEAR(tile.image->GetColor().a, 0.5f, 0.01f);
    cover.SetDisabled(false);
    EXPECT_TRUE(tile.button->Interactable());
    EXPECT_EQ(tile.image->GetColor().a, 1.0f);
    cover.OnButtonClicked();
    EXPECT_EQ(selected, "C2");
}

TEST_F(ChapterCovers, WithoutANameTheTitleStaysEmpty) {
    cover.Configure("C1", ChapterTitleBackgroundType::Short, "", {}, onSelected);
    for (const bool disabled : {false, true}) {
        cover.SetDisabled(disabled);
        EXPECT_EQ(Deref(cover.ShownTile()).text->Text(), "");
    }
}

}  // namespace
}  // namespace tsr
