/*
 * Checks how a control's state and theme choose a colour, a flag, a sprite or a material, and how
 * named palette colours reach graphics. The first test asks the lists directly. The next ones send
 * states through a controller or a transitioner to an Image and look at what lands there, at once
 * or after some frames. The palette test starts managers with given data and colours an image
 * through a picker.
 */
#include <gtest/gtest.h>

#include "core/controls/ossa_button.h"
#include "core/controls/visuals/color_palette.h"
#include "engine/content/content.h"
#include "engine/scene/name_hash.h"
#include "engine/ui/graphics/image.h"
#include "support/engine/expect_log.h"
#include "support/engine/test_screen.h"

namespace tsr {
namespace {

using enum VisualStateFlagType;

constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1};

// One entry may cover several states: the blue one answers for Locked as well as for Pressed, but
// only under the Night theme.
VisualStateThemeColorData Colors() {
    return {{{{"", Normal}, kRed}, {{"Default", Locked}, kGreen}, {{"Night", Locked | Pressed}, kBlue}}};
}

TEST(VisualStates, ListsPreferTheThemeThenTheDefaultThenNormal) {
    // Pressed has an entry only under Night, so asked for without that theme it falls back to the
    // red of Normal. Locked beats Normal when both flags are set, and an entry stored as Night is
    // found by the hash of "night".
    const struct {
        VisualStateFlagType state;
        const char* theme;
        Color color;
    } cases[] = {
        {Normal | Locked, "", kGreen}, {Locked, "night", kBlue}, {Locked, "default", kGreen},
        {Pressed, "", kRed},           {None, "night", kRed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Colors().GetThemeData(c.state, NameHash(c.theme)), c.color) << static_cast<int>(c.state) << c.theme;
    }
    EXPECT_EQ(VisualStateThemeColorData().GetThemeData(Pressed, 0), Color::Clear());

    const VisualStateThemeActiveData active{{{{"", Normal}, true}, {{"", Locked}, false}}};
    // Here the combined flags give true, the Normal entry's value, whereas the colour list above
    // prefers the Locked entry for the same flags.
    EXPECT_TRUE(active.GetThemeState(Normal | Locked, 0));
    EXPECT_FALSE(active.GetThemeState(Locked, 0));
}

TEST(VisualStates, ALateControllerCatchesUpWithItsButton) {
    TestScreen screen;
    auto& button = screen.Add<OssaButton>("button", {200, 200});
    // Set before any controller exists, so ChangeSource must fetch the current state itself. The
    // check follows with no frame between.
    button.SetCustomVisualState(Locked, true);
    auto& image = screen.Add<Image>("image", {1, 1}, {400, 0});
    auto& colors = image.Object().AddComponent<ColorTransitioner>();
    colors.Colors = Colors();
    colors.Targets = {&image};
    auto& controller = screen.Spawn<SelectableVisualController>();
    controller.Targets = {&colors};
    controller.ChangeSource(&button);
    EXPECT_EQ(image.Tint(), kGreen);
    button.SetVisualTheme("NIGHT", true);
    EXPECT_EQ(image.Tint(), kBlue);
    button.SetCustomVisualState(None, true);
    EXPECT_EQ(image.Tint(), kRed);

    screen.Press({0, 0});
    // A press fades instead of jumping: the tint is not yet blue right after it and is blue 0.2
    // seconds later, as Night's entry covers Pressed.
    EXPECT_NE(image.Tint(), kBlue);
    screen.RunFor(0.2f);
    EXPECT_EQ(image.Tint(), kBlue);
}

TEST(VisualStates, OnlyTheLastSpriteLandsAndOnlyOnceActive) {
    TestScreen screen;
    const auto sprite = [](const char* key) { return Content::Get<Sprite>(key).shared_from_this(); };
    auto& image = screen.Add<Image>("image", {1, 1});
    auto& sprites = screen.Spawn<SpriteTransitioner>();
    sprites.Targets = {&image};
    sprites.Sprites.Data = {{{"", Normal}, sprite("art/icons/star")}, {{"", Locked}, sprite("art/icons/close")}};
    sprites.Object().SetActive(false);
    // Both requests arrive while the object is inactive. Three frames later nothing has landed,
    // and activation brings only the later one.
    sprites.DoStateTransition("", Normal, true);
    sprites.DoStateTransition("", Locked, true);
    screen.Step(3);
    EXPECT_FALSE(image.OverrideSprite());
    sprites.Object().SetActive(true);
    screen.Step(2);
    EXPECT_EQ(image.OverrideSprite(), sprite("art/icons/close"));
}

TEST(VisualStates, AStateWithoutAMaterialRestoresTheOriginal) {
    TestScreen screen;
    auto& image = screen.Add<Image>("image", {1, 1});
    const MaterialPtr own = image.material = std::make_shared<Material>(), grey = std::make_shared<Material>();
    VisualStateThemeMaterialData materials{{{{"", Disabled}, grey}}};
    materials.Apply({&image}, Disabled, 0);
    EXPECT_EQ(image.material, grey);
    // The image holds grey by now, so the original must have been remembered when the first Apply
    // replaced it.
    materials.Apply({&image}, Normal, 0);
    EXPECT_EQ(image.material, own);
}

TEST(ColorPalettes, ColourPickersAndRefuseANameThatComesTwice) {
    TestScreen screen;
    ColorPalette palette{{{NameHash("Alarm"), kRed}}};
    const auto startManager = [](std::vector<ColorPalette*> palettes) {
        // Created inactive so that Data is filled in before activation starts the manager.
        auto& manager = SceneObject::CreateInactive("palettes").AddComponent<ColorPaletteManager>();
        manager.Data = std::move(palettes);
        manager.Object().SetActive(true);
    };
    ExpectError twice("two palette colours");
    startManager({&palette, &palette});
    // The same palette given twice repeats its colour name. The error is logged and the lookup
    // yields white, not the palette's red.
    EXPECT_EQ(ColorPaletteManager::GetColor("Alarm", "Alarm"), Color::White());

    startManager({&palette});
    auto& image = screen.Add<Image>("image", {1, 1});
    image.SetAlpha(0.5f);
    auto& picker = screen.Spawn<ColorPaletteGroupPicker>();
    // The null entry must be skipped, not followed.
    picker.ColorableGraphics = {&image, nullptr};
    picker.KeepGraphicsAlpha = true;
    picker.SetGraphicColors("Alarm");
    ExpectError unknown("No color matching name: alarm, hash: ");
    // Palette names are case sensitive, unlike theme names. The unknown one is logged and leaves
    // the image red with its alpha of 0.5.
    picker.SetGraphicColors("alarm");
    EXPECT_EQ(image.GetColor(), kRed.WithAlpha(0.5f));
}

}  // namespace
}  // namespace tsr
