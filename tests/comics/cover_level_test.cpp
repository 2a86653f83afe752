/*
 * Configures one cover three times in a row and, after a UI step each time, reads the level text
 * and the plate's animator label back by object name. The order matters, since the second pass
 * checks what the first could leave behind.
 */
#include <gtest/gtest.h>

#include "core/clips/simple_animator.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/templates.h"
#include "screens/comics/comic_cover_widget.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

// The level plate follows the configuration alone, and a cover that is used again keeps no other comic's level.
TEST(CoverLevel, ThePlateShowsUnlessHiddenAndForgetsTheLevelOfTheComicBefore) {
    TestUI ui;
    auto& cover = Deref(Templates::Instantiate("comics/cover", &ui.Root()).GetComponent<ComicCoverWidget>());
    // Looks the plate up afresh on each call, by name alone, so the test keeps to a single cover.
    const auto plate = [] { return Deref(Deref(SceneObject::Find("textBG")).GetComponent<SimpleAnimator>()).Label(); };
    auto hero = std::make_shared<ComicWidgetSmallConfig>();
    hero->type = ComicKind::Character;
    hero->rarity = 3;
    hero->characterXPLevel = 42;
    cover.Configure(ComicCoverWidget::Configuration{hero});
    ui.Step();
    EXPECT_EQ(TestUI::Text("characterLevel"), "<b>42</b>");
    EXPECT_EQ(plate(), "default");

    // No level is set here, so the text must go from "<b>42</b>" to empty while the plate stays
    // "default".
    auto xp = std::make_shared<ComicWidgetSmallConfig>();
    xp->type = ComicKind::Simple;
    xp->rarity = 2;
    cover.Configure(ComicCoverWidget::Configuration{xp});
    ui.Step();
    EXPECT_EQ(cover.GetComicType(), ComicType::XP);
    EXPECT_EQ(cover.GetCoverType(), CoverType::Image);
    EXPECT_EQ(plate(), "default");
    EXPECT_EQ(TestUI::Text("characterLevel"), "");

    // The same level 42 hero as at first, so only hideLevel can account for "NoLevel".
    ComicCoverWidget::Configuration hidden{hero};
    hidden.hideLevel = true;
    cover.Configure(hidden);
    ui.Step();
    EXPECT_EQ(plate(), "NoLevel");
    EXPECT_FALSE(TestUI::Shows("characterLevel"));
}

}  // namespace
}  // namespace tsr
