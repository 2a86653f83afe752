/*
 * Builds draw lists of boxes and sprites with a Batcher and checks the quads, the batches and the
 * atlas that holds the rasterised pictures. A Batcher remembers its last frame: Build tells
 * whether anything changed, and Rewritten gives the range of quads to upload again. Most tests
 * therefore call Build several times on one Batcher, and what they check depends on the calls
 * before.
 */
#include "engine/render/batching/batcher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "support/engine/expect_log.h"

namespace tsr {
namespace {

constexpr Vec2 kViewport{500, 500};

// The circle fills its view box, and as an SVG it can be rasterised at whatever size a test draws
// it.
SpritePtr Disc() {
    return *Sprite::Decode("disc", R"(<svg viewBox="0 0 2 2"><circle cx="1" cy="1" r="1"/></svg>)");
}

float TexelsAcross(const Quad& quad) {
    return quad[1].u - quad[0].u;
}

TEST(Batcher, KeepingTheLastFrameNeverChangesThePicture) {
    // The fixed seed gives the same frames on every run, so a reported frame number can be reached
    // again.
    std::mt19937 random(7);
    std::vector<Mesh> meshes(12);
    std::vector<DrawState> states(meshes.size());
    Batcher kept;
    // What the renderer's buffer holds, given only the rewritten ranges.
    std::vector<Quad> uploaded(1000);
    for (int frame = 0; frame < 300; ++frame) {
        const size_t i = random() % meshes.size();
        switch (random() % 5) {
            case 0: meshes[i].Clear(); break;
            // Goes up to 699 in a viewport 500 wide, so meshes also leave the picture and come
            // back.
            case 1: states[i].transform.origin.x = random() % 700; break;
            case 2: states[i].order = random() % 2; break;
            // Takes two of the five outcomes, so meshes grow more often than they are emptied.
            default: meshes[i].AddBox({random() % 90 * 1.0f, 5, 30, 20}, {});
        }
        DrawList list;
        for (size_t j = 0; j < meshes.size(); ++j) {
            list.Add(meshes[j], states[j]);
        }
        kept.Build(list, kViewport);
        const auto [begin, end] = kept.Rewritten();
        // Nothing else ever refreshes uploaded, so a range reported too small leaves old quads
        // behind, and the comparison with the fresh Batcher fails.
        std::ranges::copy(kept.Quads().subspan(begin, end - begin), uploaded.begin() + begin);

        Batcher fresh;
        fresh.Build(list, kViewport);
        ASSERT_EQ(kept.Quads().size(), fresh.Quads().size());
        for (size_t j = 0; j < fresh.Quads().size(); ++j) {
            ASSERT_EQ(std::memcmp(&uploaded[j], &fresh.Quads()[j], sizeof(Quad)), 0) << "frame " << frame;
        }
        // The same list again has to count as no change.
        ASSERT_FALSE(kept.Build(list, kViewport));
    }
}

TEST(Batcher, OnlyAnUnusualBlendCostsADrawCall) {
    Mesh mesh;
    mesh.AddBox({0, 0, 50, 50}, {.radii = 8});
    mesh.AddSprite(Disc(), {0, 0, 50, 50});
    DrawList list;
    list.Add(mesh);
    list.Add(mesh, {.clip = Rect{10, 10, 20, 20}});
    list.Add(mesh, {.add = {1, 0, 0}, .blend = Blend::Of(BlendMode::Additive)});
    // Starts at x 900, outside the viewport, so it adds no batch whatever its blend would need.
    list.Add(mesh, {.transform = Affine::Translation({900, 0}), .blend = Blend::Of(BlendMode::Tint)});
    Batcher batcher;
    batcher.Build(list, kViewport);
    EXPECT_EQ(batcher.Batches().size(), 1u);

    list.Add(mesh, {.blend = Blend::Of(BlendMode::Darken)});
    batcher.Build(list, kViewport);
    EXPECT_EQ(batcher.Batches().size(), 2u);
}

TEST(Batcher, AScaleAnimationSharesRastersAndEndsSharp) {
    Mesh mesh;
    mesh.AddSprite(Disc(), {0, 0, 100, 100});
    Batcher batcher;
    DrawList list;
    // The scale runs from 1 to 1.5, so the disc passes through 51 sizes from 100 to 150.
    for (int frame = 0; frame <= 50; ++frame) {
        list.Clear();
        list.Add(mesh, {.transform = Affine::Scaling(Vec2(1 + frame / 100.0f))});
        batcher.Build(list, kViewport);
    }
    // Far fewer rasters than sizes: while the scale moves, frames stretch a raster made for a
    // nearby size.
    EXPECT_LE(batcher.Pictures().TakeUploads().size(), 4u);
    // The scale now stands still, so this Build changes the quad to a raster of exactly 150
    // texels, and the one after it finds nothing left to do.
    EXPECT_TRUE(batcher.Build(list, kViewport));
    EXPECT_EQ(TexelsAcross(batcher.Quads()[0]), 150);
    EXPECT_FALSE(batcher.Build(list, kViewport));
}

TEST(Batcher, AFullAtlasIsRenewedOrGrownWithoutLosingAPicture) {
    Batcher batcher(256, 64);
    Mesh lasting, passing;
    lasting.AddSprite(Disc(), {0, 0, 40, 40});
    DrawList list;
    for (int frame = 0; frame < 40; ++frame) {
        passing.Clear();
        // A new size each frame, from 30 up to 147, keeps filling the atlas with pictures that the
        // next frame no longer needs.
        passing.AddSprite(Disc(), {0, 0, 30.0f + frame * 3, 30.0f + frame * 3});
        list.Clear();
        list.Add(lasting);
        list.Add(passing);
        batcher.Build(list, kViewport);
        ASSERT_EQ(batcher.Quads().size(), 2u);
        const auto texels = [&](int i) {
            const Quad& quad = batcher.Quads()[i];
            // Corner 3 has the smallest u and v and corner 1 the largest, so together they span
            // the picture's area in the atlas.
            return Edges{quad[3].u, quad[3].v, quad[1].u, quad[1].v};
        };
        const Atlas& atlas = batcher.Pictures();
        EXPECT_TRUE(texels(0).Intersection(texels(1)).IsEmpty());
        EXPECT_TRUE((Edges{0, 0, float(atlas.Width()), float(atlas.Height())}.Contains(texels(0).Union(texels(1)))));
    }

    ExpectWarning warning("do not all fit");
    // The list is not filled again, so it has to notice the change in passing. At 400 the sprite
    // exceeds the atlas limit of 256: it is left out, the other two quads stay, and the second
    // Build does not repeat the warning.
    passing.AddSprite(Disc(), {0, 0, 400, 400});
    batcher.Build(list, kViewport);
    batcher.Build(list, kViewport);
    EXPECT_EQ(batcher.Quads().size(), 2u);
    EXPECT_EQ(warning.Count(), 1);
}

// A texture costs its whole area, so the atlas grows by the least that fits: taller first, then wider.
TEST(Batcher, AnAtlasGrowsOneSideAtATime) {
    Batcher batcher(256, 64);
    const SpritePtr square = *Sprite::Decode("square", R"(<svg viewBox="0 0 2 2"><rect width="2" height="2"/></svg>)");
    Mesh first, second;
    DrawList list;
    const auto sizeFor = [&](float side, bool both = false) {
        first.Clear();
        first.AddSprite(Disc(), {0, 0, side, side});
        list.Clear();
        list.Add(first);
        if (both) {
            second.Clear();
            // A different sprite, so that the two cannot share one raster.
            second.AddSprite(square, {0, 0, side, side});
            list.Add(second);
        }
        batcher.Build(list, kViewport);
        EXPECT_EQ(batcher.Quads().size(), list.Items().size());
        return std::pair(batcher.Pictures().Width(), batcher.Pictures().Height());
    };
    EXPECT_EQ(sizeFor(40), std::pair(64, 64));
    // 102 texels with the margin: too wide for a taller atlas too.
    EXPECT_EQ(sizeFor(100), std::pair(128, 128));
    // 122 texels with the margin do not fit beside or below the 102 already there, so the old
    // picture has to give way without the atlas growing.
    EXPECT_EQ(sizeFor(120), std::pair(128, 128));
    // Two of them fit one above the other.
    EXPECT_EQ(sizeFor(100, true), std::pair(128, 256));
}

// Growing costs a driver the old texture and the new at once, and every picture rasterised again, so the first atlas
// is sized for its screen: a phone's keeps the first size, a desktop window's starts taller.
TEST(Batcher, TheFirstAtlasIsSizedForItsScreen) {
    struct Case {
        Vec2 screen;
        std::pair<int, int> atlas;
    };
    // The sizes follow the same order of growth, taller before wider, and the last screen shows
    // that both sides stop at 8192.
    for (const auto& [screen, atlas] : {Case{{540, 960}, {2048, 2048}},
                                        {{1280, 720}, {2048, 4096}},
                                        {{1920, 1080}, {4096, 4096}},
                                        {{20000, 20000}, {8192, 8192}}}) {
        Batcher batcher;
        batcher.FitAtlasTo(screen);
        EXPECT_EQ(std::pair(batcher.Pictures().Width(), batcher.Pictures().Height()), atlas) << screen.x;
    }
}

}  // namespace
}  // namespace tsr
