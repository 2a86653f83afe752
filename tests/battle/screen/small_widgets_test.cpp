/*
 * Checks four small battle widgets by building them from templates, feeding them values and
 * reading back what the scene shows. The banner and the points counter use tiny templates written
 * in the test, which hold just the named children the widget fills. The tile and the ability
 * banner use the game's own templates. Values go in before the call that displays them, and a step
 * or a short run follows where the scene needs time to take them up.
 */
#include <gtest/gtest.h>

#include "content/records/action_points.h"
#include "core/clips/simple_animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/templates.h"
#include "screens/battle/hud/battle_messages.h"
#include "screens/battle/hud/small_widgets.h"
#include "screens/battle/hud/team_up_selection_widget.h"
#include "screens/battle/tiles/tile_widget_mono.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

TEST(SmallBattleWidgets, ABannerDriftsWhileShownAndStartsAgainFromItsPlace) {
    // The file handed to TestUI is what the name "test/banner" resolves to below. Its direction of
    // (1, 0) and speed of 100 give the drift its expected length.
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
    // Half a second at 100 units a second is 50 units, and the tolerance of 5 leaves room for
    // whole frames.
    EXPECT_NEAR(placeholder.GetTransform().AnchoredPosition().x - start, 50, 5);
    EXPECT_EQ(ui.Text("placeholder/title"), "Hammerfall");
    banner.Show(false, "", "", ColorType::None);
    EXPECT_FALSE(placeholder.ActiveSelf());
    // Hiding also undoes the drift. Otherwise the next showing would begin 50 units off.
    EXPECT_EQ(placeholder.GetTransform().AnchoredPosition().x, start);
}

TEST(SmallBattleWidgets, ATileOutsideTheBoardWearsItsOwnersSymbol) {
    TestUI ui;
    TileWidgetMono& widget =
        Deref(Templates::Instantiate("battle/tile_widget", &ui.Root()).GetComponent<TileWidgetMono>());
    const SceneObject& overlay = Deref(widget.GetTransform().FindDescendant("_overlayIconParent")).Object();
    struct Case {
        int team;
        TileSubType subType;
        TileSubTypeDisplay display;
        const char* symbol;  // Empty when none shows.
    };
    // Without an owner, team -1, even a Blade shows nothing. An explicit display gives a symbol
    // although the subtype is None, and Hidden suppresses the symbol of a subtype that has one.
    // Most names end in the owner's side, while SkullNeutral and Web read the same whoever owns
    // them.
    const Case cases[] = {
        {-1, TileSubType::Blade, TileSubTypeDisplay::Default, ""},
        {1, TileSubType::None, TileSubTypeDisplay::DupeRed, "TileSpecial_DupeRedEnemy"},
        {0, TileSubType::Minion, TileSubTypeDisplay::Default, "TileSpecial_MinionPlayer"},
        {1, TileSubType::DamageOverTime, TileSubTypeDisplay::Default, "TileSpecial_DamageOverTimeEnemy"},
        {0, TileSubType::None, TileSubTypeDisplay::SkullNeutral, "TileSpecial_SkullNeutral"},
        {0, TileSubType::Web, TileSubTypeDisplay::Default, "TileSpecial_Web"},
        {0, TileSubType::Blade, TileSubTypeDisplay::Hidden, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.symbol);
        // One widget serves all the cases, so it is reset as the pool would do it, and nothing of
        // the previous case shows in the next.
        widget.OnReleasedToPool();
        widget.SetSubType(test.subType);
        widget.SetSubTypeDisplay(test.display);
        widget.SetOwningTeam(test.team);
        EXPECT_EQ(overlay.ActiveSelf(), *test.symbol != 0);
        if (*test.symbol != 0) {
            // The overlay's name is read from the end of the widget's text description, after the
            // word "overlay".
            EXPECT_TRUE(widget.ToString().ends_with(std::string(" overlay ") + test.symbol)) << widget.ToString();
        }
    }
}

TEST(SmallBattleWidgets, APointsCounterShowsEachColour) {
    // The repeat makes one label for each listed name, and the counter's values are read back from
    // the labels by those names.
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
    // Red was never set, so a colour without points shows a zero and not an empty label.
    EXPECT_EQ(ui.Text("red"), "0");
    EXPECT_EQ(ui.Text("black"), "12");
    EXPECT_EQ(ui.Text("teamUp"), "1");
}

TEST(SmallBattleWidgets, AnAbilityBannerNamesItsAbilityAndATeamUpsShowsItsCard) {
    TestUI ui;
    // Both banners come from the same template, so their parts carry the same names.
    const auto spawn = [&] {
        return &Deref(
            Templates::Instantiate("battle/ability_banner", &ui.Root()).GetComponent<UIAbilityActivatedMessage>());
    };
    UIAbilityActivatedMessage& regular = *spawn();
    regular.sAbilityName = "Hammerfall";
    regular.sCharName = "Brannoch";
    regular.abilityColorFrame = 1;
    regular.isPlayerTeam = true;
    regular.PlayAnimation();
    ui.Step();
    EXPECT_EQ(ui.Text("regular/abilityNameText"), "Hammerfall");
    // The colour frame, a number, picks the animators' look by its text: frame 1 becomes the label
    // "1".
    EXPECT_EQ(Deref(Deref(SceneObject::Find("bolt")).GetComponent<SimpleAnimator>()).Label(), "1");
    EXPECT_EQ(Deref(Deref(SceneObject::Find("abilityName")).GetComponent<SimpleAnimator>()).GetCurrentLabel(), "1");
    EXPECT_FALSE(ui.Shows("teamUpWidget"));
    // Removed at once, so that the lookups by name below meet the second banner's parts and not
    // this one's. The reference must not be used after this.
    DestroyImmediate(&regular.Object());

    UIAbilityActivatedMessage& teamUp = *spawn();
    teamUp.sAbilityName = "Ember Volley";
    teamUp.abilityColorFrame = 2;
    teamUp.characterLevel = 142;
    // This flag makes the banner show the card in place of the regular part, as the two visibility
    // checks below confirm.
    teamUp.isTeamUpAbility = true;
    teamUp.SetTeamUpBitmapInfo({.imageKey = "AuxAbilityCharPort0", .offsetX = 12, .flippedX = true});
    teamUp.PlayAnimation();
    ui.RunFor(0.5);
    EXPECT_TRUE(ui.Shows("teamUpWidget"));
    EXPECT_FALSE(ui.Shows("regular"));
    EXPECT_EQ(ui.Text("teamUpWidget/txtAbilityName"), "Ember Volley");
    EXPECT_EQ(ui.Text("teamUpWidget/txtCharacterLevel"), "142");
    const auto& card = Deref(Deref(SceneObject::Find("teamUpWidget")).GetComponent<TeamUpSelectionWidget>());
    // The card is looked up through the scene, which shows that the banner filled in the card it
    // displays and passed the colour frame on to it.
    EXPECT_EQ(card.id, "TeamUpActivation");
    EXPECT_EQ(Deref(card.mcAbilityInfoContainer.Get()).Label(), "2");
}

}  // namespace
}  // namespace tsr
