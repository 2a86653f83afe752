#include <gtest/gtest.h>

#include "battle/abilities/action_points.h"
#include "battle/screen/hud/small_widgets.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/templates.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

TEST(SmallBattleWidgets, ABannerDriftsWhileShownAndStartsAgainFromItsPlace) {
    TestUI ui{{{"ui/test/banner.yaml", R"({component: UIBanner, fields: {moveDirection: [1, 0], speed: 100},
        children: [{name: placeholder, size: [200, 60], children: [{name: image, image: {}},
                   {name: title, text: ""}, {name: characterName, text: ""}]}]})"}}};
    UIBanner& banner = Deref(Templates::Instantiate("test/banner", &ui.Root()).GetComponent<UIBanner>());
    ui.Step();
    const SceneObject& placeholder = Deref(banner.GetTransform().FindDescendant("placeholder")).Object();
    EXPECT_FALSE(placeholder.ActiveSelf());
    const float start = 0;  // Where the template puts it.
    banner.Show(true, "Hammerfall", "Brannoch", ColorType::Red);
    ui.RunFor(0.5);
    EXPECT_TRUE(placeholder.ActiveSelf());
    EXPECT_NEAR(placeholder.GetTransform().AnchoredPosition().x - start, 50, 5);
    EXPECT_EQ(ui.Text("placeholder/title"), "Hammerfall");
    banner.Show(false, "", "", ColorType::None);
    EXPECT_FALSE(placeholder.ActiveSelf());
    EXPECT_EQ(placeholder.GetTransform().AnchoredPosition().x, start);
}

TEST(SmallBattleWidgets, APointsCounterShowsEachColour) {
    TestUI ui{{{"ui/test/points.yaml", R"({component: UIActionPoints, row: 8, children: [{repeat: [yellow, red, blue,
        green, purple, black, teamUp], name: $n, size: [60, 40], text: ""}]})"}}};
    UIActionPoints& counter = Deref(Templates::Instantiate("test/points", &ui.Root()).GetComponent<UIActionPoints>());
    ActionPoints points;
    points.yellow = 3;
    points.black = 12;
    points.teamUp = 1;
    counter.OnActionPointChange(points);
    ui.Step();
    EXPECT_EQ(ui.Text("yellow"), "3");
    EXPECT_EQ(ui.Text("red"), "0");
    EXPECT_EQ(ui.Text("black"), "12");
    EXPECT_EQ(ui.Text("teamUp"), "1");
}

}  // namespace
}  // namespace tsr
