#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/templates.h"
#include "engine/ui/graphics/image.h"
#include "screens/comics/comic_cover_widget.h"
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

// An empty roster slot looks like one: a hero's outline with a plus in a framed well, and none of the store's art
// (it showed a vault).
TEST(CoverEmptySlot, AnEmptyRosterSlotShowsAHerosOutlineAndAPlus) {
    TestUI ui;
    ComicCoverWidget::Configuration options{std::make_shared<ComicWidgetSmallConfig>()};
    options.emptySlot = true;
    auto& cover = Deref(Templates::Instantiate("comics/cover", &ui.Root()).GetComponent<ComicCoverWidget>());
    cover.Configure(options);
    ui.Step();
    ASSERT_EQ(cover.GetCoverType(), CoverType::BuyComic);
    ASSERT_TRUE(TestUI::Shows("buyNewComic/prototype"));
    std::vector<std::string> pictures;
    const Transform& slot = Deref(cover.GetTransform().FindDescendant("buyNewComic"));
    for (const Image* image : slot.Object().GetComponentsInChildren<Image>()) {
        if (image->Object().ActiveInHierarchy() && image->GetSprite()) {
            pictures.push_back(image->GetSprite()->Name());
        }
    }
    EXPECT_EQ(pictures, (std::vector<std::string>{"player", "plus"}));
}

}  // namespace
}  // namespace tsr
