#include <gtest/gtest.h>

#include "comics/screens/comic_cover_widget.h"
#include "engine/templates/templates.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

// Only the configuration of a team-up draws its face; the cover type alone leaves the face that was drawn.
TEST(CoverTeamUp, TheTeamUpFaceComesFromItsConfigurationNotFromTheCoverType) {
    TestUI ui;
    auto comic = std::make_shared<ComicWidgetSmallConfig>();
    ComicCoverWidget::Configuration options{comic};
    auto& cover = Deref(Templates::Instantiate("comics/cover", &ui.Root()).GetComponent<ComicCoverWidget>());
    options.buySlot = options.emptySlot = true;
    cover.Configure(options);
    ui.Step();
    ASSERT_TRUE(TestUI::Shows("addButton/prototype"));

    cover.SetCoverType(CoverType::TeamUp);
    ui.Step();
    EXPECT_EQ(cover.GetCoverType(), CoverType::TeamUp);
    EXPECT_TRUE(TestUI::Shows("addButton/prototype"));
    EXPECT_FALSE(TestUI::Shows("teamUp/levelNumber"));

    options.buySlot = options.emptySlot = false;
    comic->type = ComicKind::Item;
    comic->itemType = "TeamUp";
    comic->teamUpDisplayLevel = 40;
    cover.Configure(options);
    ui.Step();
    EXPECT_EQ(cover.GetCoverType(), CoverType::TeamUp);
    EXPECT_TRUE(TestUI::Shows("teamUp/levelNumber"));
    EXPECT_FALSE(TestUI::Shows("addButton/prototype"));
}

}  // namespace
}  // namespace tsr
