/*
 * Draws small scenes and checks the captured pixels against colours worked out by hand. A test
 * fills the fixture's mesh, Shoot queues it, captures the list and empties both for the next case,
 * and Letter and Grid turn the bitmap into text to compare. Test coordinates grow upwards from the
 * bottom left, while bitmap rows start at the top. The background set on the list has to outlast
 * that emptying, since the blend test sets it once for many captures.
 */
#include "engine/render/display.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/typography/text_layout.h"
#include "support/engine/temp_folder.h"

namespace tsr {
namespace {

constexpr Color kRed{1, 0, 0};
constexpr Color kGreen{0, 1, 0};
constexpr Color kBlue{0, 0, 1};
constexpr Rect kWhole{0, 0, 80, 80};

// Red, green, blue and white quarters, in reading order.
SpritePtr Quarters() {
    return *Sprite::Decode("quarters", R"(<svg viewBox="0 0 2 2"><path d="M0 0h1v1H0z" fill="#f00"/>
        <path d="M1 0h1v1H1z" fill="#0f0"/><path d="M0 1h1v1H0z" fill="#00f"/><path d="M1 1h1v1H1z" fill="#fff"/></svg>)");
}

// Draws with the real renderer, into 80 by 80 pixels.
class Drawing : public testing::Test {
protected:
    void Shoot(const DrawState& state = {}) {
        list.Add(mesh, state);
        picture = display->Capture(list);
        list.Clear();
        mesh.Clear();
    }

    Pixel At(int x, int y) const { return picture.At(x, picture.height - 1 - y); }

    // A pure colour's initial, '.' for black, or '?'.
    char Letter(int x, int y) const {
        // Red counts 4, green 2 and blue 1, so yellow gives index 6, 'Y'. A channel from 4 to 251
        // gives '?', which makes a blurred edge fail the comparison.
        const Pixel pixel = At(x, y);
        for (const int channel : {pixel.r, pixel.g, pixel.b}) {
            if (channel > 3 && channel < 252) {
                return '?';
            }
        }
        return ".BGCRMYW"[(pixel.r > 127) * 4 + (pixel.g > 127) * 2 + (pixel.b > 127)];
    }

    // Four rows of four samples, top first; none lies on a diagonal.
    std::string Grid() const {
        // With x at 10 and 70, samples would lie exactly on the diagonals through (40, 40), where
        // an eighth of a turn ends; starting at 13 settles their side.
        std::string grid;
        for (int y = 70; y > 0; y -= 20) {
            for (int x = 13; x < 80; x += 20) {
                grid += Letter(x, y);
            }
            grid += y > 10 ? "/" : "";
        }
        return grid;
    }

    void ExpectColor(Pixel pixel, Vec3 expected) const {
        EXPECT_NEAR(pixel.r, expected.x * 255, 2.5);
        EXPECT_NEAR(pixel.g, expected.y * 255, 2.5);
        EXPECT_NEAR(pixel.b, expected.z * 255, 2.5);
        EXPECT_EQ(pixel.a, 255);
    }

    std::unique_ptr<Display> display = std::move(*Display::Open({.width = 80, .height = 80, .offscreen = true}));
    DrawList list;
    Mesh mesh;
    Bitmap picture;
};

TEST_F(Drawing, FillsShowTheirShareOfAnUprightSprite) {
    using enum FillMethod;
    // A radial amount is a share of a full turn, clockwise from the top. At 0.125 it reaches 45
    // degrees: the sample at (53, 70) lies at about 23 degrees and shows, the one at (73, 70) at
    // about 48 and does not. The third value reverses the direction and the fourth turns the
    // start.
    const struct {
        Fill fill;
        const char* grid;
    } cases[] = {
        {{None, 0}, "RRGG/RRGG/BBWW/BBWW"},
        {{Horizontal, 0}, "..../..../..../...."},
        {{Horizontal, 0.75f}, "RRG./RRG./BBW./BBW."},
        {{Horizontal, 0.25f, true}, "...G/...G/...W/...W"},
        {{Vertical, 0.25f}, "..../..../..../BBWW"},
        {{Vertical, 0.5f, true}, "RRGG/RRGG/..../...."},
        {{Radial, 0.125f}, "..G./..../..../...."},
        {{Radial, 0.75f}, "..GG/..GG/BBWW/BBWW"},
        {{Radial, 0.25f, true, 180}, "..../..../..WW/..WW"},
    };
    for (const auto& c : cases) {
        mesh.AddSprite(Quarters(), kWhole, {.fill = c.fill});
        Shoot();
        EXPECT_EQ(Grid(), c.grid);
    }
    mesh.AddSprite(Quarters(), kWhole, {.fill = {Horizontal, 0.25f}});
    // x becomes 80 - x, so the strip filled from 0 to 20 lands at 60 to 80. It stays red and blue
    // because the fill is cut before the transform.
    Shoot({.transform = Affine::Translation({80, 0}) * Affine::Scaling({-1, 1})});
    EXPECT_EQ(Grid(), "...R/...R/...B/...B") << "mirrored";
}

TEST_F(Drawing, ClipsInTheWorldAndHonoursOrder) {
    list.view = OrthoView{{0, 0}, 4}.WorldToPixels({80, 80});
    Mesh raised;
    raised.AddBox({-4, -4, 4, 2}, {.paint = kRed});
    list.Add(raised, {.order = 1});
    mesh.AddSprite(Quarters(), {-4, -4, 8, 8});
    // The view makes a world unit 10 pixels with the origin at (40, 40), so this clip covers x 20
    // to 79 and y 0 to 59. It binds this draw only: the red box, on top by its order though added
    // first, still shows at x 13.
    Shoot({.clip = Rect{-2, -4, 6, 6}});
    EXPECT_EQ(Grid(), "..../.RGG/.BWW/RRWW");
    EXPECT_EQ(std::string({Letter(19, 50), Letter(20, 50)}), ".R");
}

TEST_F(Drawing, CustomQuadsTakeTheirOwnPartOfTheSprite) {
    // Texture coordinates grow upwards, so 0 to 0.5 across and 0.5 to 1 up is the red quarter.
    const MeshVertex topLeftQuarter[] = {
        {{0, 0}, {0, 0.5f}}, {{40, 0}, {0.5f, 0.5f}}, {{40, 80}, {0.5f, 1}}, {{0, 80}, {0, 1}}};
    mesh.AddQuads(Quarters(), topLeftQuarter);
    Shoot();
    EXPECT_EQ(Grid(), "RR../RR../RR../RR..");
}

// Two pictures that no square atlas of the first size holds make it taller than wide; both still draw in place.
TEST_F(Drawing, PicturesDrawInPlaceFromAnAtlasTallerThanWide) {
    Mesh lower;
    // Ends at 80 on both axes, so the display sees its top right quarter, green; the other sprite
    // starts at 0 and shows its bottom left, blue.
    lower.AddSprite(Quarters(), {-1420, -1420, 1500, 1500});
    list.Add(lower, {.clip = Rect{40, 0, 40, 80}});
    mesh.AddSprite(Quarters(), {0, 0, 1500, 1500});
    Shoot({.clip = Rect{0, 0, 40, 80}});
    EXPECT_EQ(Grid(), "BBGG/BBGG/BBGG/BBGG");
}

// A landscape window's first atlas is taller than wide from the start, and its first frame draws from it in place.
TEST(LandscapeDrawing, TheFirstFrameDrawsInPlaceFromAnAtlasSizedForTheWindow) {
    const std::unique_ptr<Display> display =
        std::move(*Display::Open({.width = 1280, .height = 720, .offscreen = true}));
    Mesh upper, lower;
    upper.AddSprite(Quarters(), {0, 0, 1500, 1500});
    lower.AddSprite(Quarters(), {-1420, -1420, 1500, 1500});
    DrawList list;
    list.Add(upper);
    list.Add(lower);
    const Bitmap picture = display->Capture(list);
    ASSERT_EQ(picture.width, 1280);
    const auto letter = [&](int x, int y) {
        const Pixel pixel = picture.At(x, picture.height - 1 - y);
        return std::string{pixel.r > 127 ? 'R' : '.', pixel.g > 127 ? 'G' : '.', pixel.b > 127 ? 'B' : '.'};
    };
    EXPECT_EQ(letter(40, 40), ".G.");
    EXPECT_EQ(letter(400, 400), "..B");
    EXPECT_EQ(letter(1000, 400), "RGB");
}

TEST_F(Drawing, SlicedBordersKeepTheirSizeAndVectorsAreSharpAtAnySize) {
    const SpritePtr frame = *Sprite::Decode("frame", R"(<svg width="12" height="12" data-border="2 3 4 1">
        <path d="M0 0h12v12H0z" fill="#f00"/><path d="M2 1h6v8H2z" fill="#0f0"/></svg>)");
    mesh.AddSprite(frame, kWhole, {.sliced = true, .borderScale = 2});
    Shoot();
    // The border reads left, bottom, right, top. Doubled, 2 3 4 1 becomes 4, 6, 8 and 2 pixels, so
    // green runs from x 4 to 71 and y 6 to 77.
    EXPECT_EQ(std::string({Letter(3, 40), Letter(4, 40), Letter(71, 40), Letter(72, 40)}), "RGGR");
    EXPECT_EQ(std::string({Letter(40, 5), Letter(40, 6), Letter(40, 77), Letter(40, 78)}), "RGGR");

    mesh.AddSprite(Quarters(), {0, 0, 80, 40}, {.preserveAspect = true});
    // The square sprite is 40 wide and centred, from x 20 to 60. A shift by part of a pixel must
    // leave no mixed column.
    Shoot({.transform = Affine::Translation({0.3f, 0.2f})});
    EXPECT_EQ(std::string({Letter(19, 30), Letter(20, 30), Letter(39, 30), Letter(40, 30), Letter(60, 30)}), ".RRG.");
}

TEST_F(Drawing, ACoveringSpriteKeepsItsProportionsFillsItsRectangleAndLosesWhatOverflows) {
    // Covering 80 by 40 takes the square sprite at 80 by 80, centred, with 20 pixels cut from top
    // and bottom. Without cover it shrinks to 40 by 40.
    const struct {
        Rect rect;
        bool cover;
        const char* grid;
    } cases[] = {
        {{0, 0, 80, 40}, true, "..../..../RRGG/BBWW"},
        {{0, 0, 40, 80}, true, "RG../RG../BW../BW.."},
        {{0, 40, 80, 40}, true, "RRGG/BBWW/..../...."},
        {{0, 0, 80, 40}, false, "..../..../.RG./.BW."},
    };
    for (const auto& c : cases) {
        mesh.AddSprite(Quarters(), c.rect, {.preserveAspect = true, .cover = c.cover});
        Shoot();
        EXPECT_EQ(Grid(), c.grid) << c.rect.x << " " << c.rect.width << " " << c.cover;
    }
}

TEST_F(Drawing, BoxesHaveCrispSidesRoundCornersOutlinesAndShadows) {
    // The fractional corner lands on whole pixels: x 10 to 69 and y 20 to 69, with the outline
    // inside at 68 and 69. The shadow is 10 lower, so its soft edge is centred on y 10.
    mesh.AddBox(
        {10.3f, 20.4f, 60, 50},
        {.paint = kGreen, .radii = {20, 0, 0, 0}, .outlineWidth = 2, .outline = kRed, .shadow = {kBlue, {0, -10}, 4}});
    Shoot();
    EXPECT_EQ(std::string({Letter(69, 45), Letter(70, 69), Letter(68, 45), Letter(67, 45)}), "R.RG");
    EXPECT_EQ(std::string({Letter(11, 68), Letter(69, 69)}), ".R") << "only the top left corner is round";
    EXPECT_EQ(std::string({Letter(40, 16), Letter(40, 10), Letter(40, 4)}), "B?.") << "the shadow fades";

    // The radius is cut to half the side, 40, which makes a circle, and the outline lies inwards.
    // Summed coverage then nears pi * 375, about 1178 pixels.
    mesh.AddBox(kWhole, {.paint = Color::Clear(), .radii = 99, .outlineWidth = 5, .outline = kRed});
    Shoot();
    float area = 0;
    for (const Pixel& pixel : picture.pixels) {
        area += pixel.r / 255.0f;
    }
    EXPECT_NEAR(area, kPi * (40 * 40 - 35 * 35), 5) << "a ring";

    mesh.AddBox(kWhole, {.paint = Paint::Vertical(kRed, kBlue)});
    Shoot();
    // Row 59 has its centre 59.5 pixels up, and the first colour is at the top, hence 0.744 of
    // red.
    ExpectColor(At(40, 59), {59.5f / 80, 0, 20.5f / 80});
}

TEST_F(Drawing, BlendModesFollowTheirFactors) {
    const Vec3 below{0.2f, 0.4f, 0.3f};
    const float alpha = 0.75f;
    // The blend receives colours multiplied by alpha, here (0.6, 0.15, 0.3). Normal gives 0.6 +
    // 0.2 * 0.25 = 0.65 for red. None of the sums passes 1, so clamping hides no error.
    const Vec3 color = Vec3{0.8f, 0.2f, 0.4f} * alpha;
    using enum BlendMode;
    const std::pair<BlendMode, Vec3> cases[] = {
        {Normal, color + below * (1 - alpha)},
        {Additive, color + below},
        {InvSrcAlphaOne, color * (1 - alpha) + below},
        {InvSrcColorOne, color * (1.0f - color) + below},
        {Lighten, color + below * (1.0f - color)},
        {InvertedAlpha, color + below * alpha},
        {OneSrcColor, color + below * color},
        {CrispyAlpha, color * alpha + below * (1 - alpha)},
        {SrcAlphaInvSrcColor, color * alpha + below * (1.0f - color)},
        {AdditivewCrispyAlpha, color * alpha + below},
        {SrcAlphaSrcAlpha, (color + below) * alpha},
        {Vibrant, color * color + below * (1 - alpha)},
        {SrcColorInvSrcColor, color * color + below * (1.0f - color)},
        {AdditiveVibrant, color * color + below},
        {Darken, below * (1.0f - color)},
        {Tint, below * color},
    };
    list.background = {below.x, below.y, below.z};
    for (const auto& [mode, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(mode));
        mesh.AddBox(kWhole, {.paint = Color{0.8f, 0.2f, 0.4f}});
        Shoot({.tint = {1, 1, 1, alpha}, .blend = Blend::Of(mode)});
        ExpectColor(At(40, 40), expected);
    }
}

TEST_F(Drawing, AMaterialMultipliesAddsAndFadesOnlyWhereThereIsPaint) {
    Material material;
    material.properties.Set(MaterialProperties::IdOf("_MulColor"), Color{0.5f, 1, 1});
    material.properties.Set(MaterialProperties::IdOf("_AddColor"), Color{0, 0.4f, 0, 0});
    material.properties.Set(MaterialProperties::IdOf("_FadeColor"), kBlue);
    material.properties.Set(MaterialProperties::IdOf("_FadeColorAmount"), 0.25f);
    DrawState state;
    material.ApplyTo(state);
    mesh.AddBox(kWhole, {.paint = kRed, .radii = 40});
    Shoot(state);
    // Red is multiplied to (0.5, 0, 0), gains 0.4 of green, then goes a quarter of the way to
    // blue. Fading before adding would leave green at 0.4.
    ExpectColor(At(40, 40), {0.375f, 0.3f, 0.25f});
    EXPECT_EQ(Letter(2, 2), '.');
}

TEST_F(Drawing, TextStandsOnASharpBaselineInsideItsOutline) {
    TextLayout layout;
    layout.SetText("<color=#00ff00>L</color>", {.size = 60, .bold = true});
    layout.Arrange({10, 0, 70, 80});
    layout.AddTo(mesh, {.effect = {.outlineWidth = 3, .outlineColor = kRed}});
    Shoot();
    // The column rises through the foot of the L: three outline pixels end where the letter
    // begins, on the rounded baseline.
    const int baseline = RoundHalfEvenToInt(layout.Lines()[0].baseline);
    std::string column;
    for (int y = baseline - 4; y <= baseline + 1; ++y) {
        column += Letter(30, y);
    }
    EXPECT_EQ(column, ".RRRGG");
}

TEST_F(Drawing, PresentsOnlyChangesAndSavesCapturesThatLoadAgain) {
    mesh.AddSprite(Quarters(), kWhole);
    list.Add(mesh);
    EXPECT_TRUE(display->Present(list));
    EXPECT_FALSE(display->Present(list));
    display->Resize(100, 80);
    EXPECT_TRUE(display->Present(list));
    display->Resize(80, 80);

    const TempFolder folder;
    ASSERT_TRUE(display->Capture(list).SavePng(folder.Path() / "shot.png"));
    EXPECT_TRUE(display->Present(list)) << "the window has not seen what was captured";
    EXPECT_FALSE(display->Capture(list).SavePng(folder.Path() / "missing/shot.png"));

    mesh.Clear();
    mesh.AddSprite(*Sprite::Load(folder.Path() / "shot.png"), {0, 40, 40, 40});
    Shoot();
    EXPECT_EQ(Grid(), "RG../BW../..../....");
}

TEST(Sprites, GradientsSpanTheirShape) {
    // The raw string needs the delimiter x because the bracket and quote after url(#g would end a
    // plain one.
    const SpritePtr sprite = *Sprite::Decode("fade", R"x(<svg viewBox="0 0 100 100"><defs>
        <linearGradient id="g" x2="0" y2="1"><stop stop-color="#000"/><stop offset="1" stop-color="#f00"/></linearGradient>
        </defs><rect y="50" width="100" height="50" fill="url(#g)"/></svg>)x");
    // The gradient spans the rectangle, rows 100 to 199 of 200, so row 150 is half red. Spread
    // over the whole picture it would give about 191 there.
    EXPECT_NEAR(sprite->Rasterize(200).At(100, 150).r, 128, 4);
}

TEST(Sprites, RefuseWhatIsNoPicture) {
    for (const char* contents :
         {"", "text", "\x89PNG broken", "<svg><path></svg>", "<svg/>", "<html/>",
          R"(<svg viewBox="0 0 8 8"><g><text/></g></svg>)", R"(<svg viewBox="0 0 8 8" data-border="1 2"/>)"}) {
        const Result<SpritePtr> sprite = Sprite::Decode("icon", contents);
        EXPECT_FALSE(sprite) << contents;
        EXPECT_NE(sprite.Error().find("icon"), std::string::npos);
    }
    EXPECT_FALSE(Sprite::Load("/no/such/icon.svg"));
}

}  // namespace
}  // namespace tsr
