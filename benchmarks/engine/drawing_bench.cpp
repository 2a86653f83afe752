/*
 * Times two steps of drawing apart from the scene: batching 2,000 ready meshes, and laying out one
 * paragraph of rich text. BatchBusyScreen builds its meshes once and refills the draw list on each
 * frame, so that only the transforms change between frames. LayOutParagraph uses one layout and
 * one mesh throughout, clearing the mesh before each filling.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "allocations.h"
#include "engine/render/batching/batcher.h"
#include "engine/typography/text_layout.h"

namespace tsr {
namespace {

// 2,000 objects, all on screen: 200 labels, 600 icons and 1,200 boxes.
std::vector<Mesh> BusyScreen() {
    const SpritePtr icon = *Sprite::Decode("icon", R"(<svg viewBox="0 0 2 2"><circle cx="1" cy="1" r="1"/></svg>)");
    std::vector<Mesh> meshes(2000);
    for (int i = 0; i < std::ssize(meshes); ++i) {
        // Twenty objects to a row, in 100 rows: i = 45 is column 5 of row 2, at x = 250 and y =
        // 86. The objects are larger than the steps of 40 and 18, so neighbours overlap.
        const Rect rect{50.0f + i % 20 * 40, 50.0f + i / 20 * 18, 48, 32};
        if (i % 10 == 0) {
            TextLayout layout;
            layout.SetText("Level " + std::to_string(i), {.size = 28});
            layout.Arrange(rect);
            layout.AddTo(meshes[i], {});
        } else if (i % 10 < 4) {
            meshes[i].AddSprite(icon, rect);
        } else {
            meshes[i].AddBox(rect, {.radii = 8});
        }
    }
    return meshes;
}

// The argument is how many of the objects move on each frame.
void BatchBusyScreen(benchmark::State& state) {
    const std::vector<Mesh> meshes = BusyScreen();
    Batcher batcher;
    DrawList list;
    // At half scale the lowest edge, 1864, comes to 932, within the height of 960.
    list.view = Affine::Scaling({0.5f, 0.5f});
    int frame = 0;
    const auto draw = [&] {
        ++frame;
        list.Clear();
        for (int i = 0; i < std::ssize(meshes); ++i) {
            // The first objects of the list move down a unit a frame and return to 0 on each
            // sixteenth.
            list.Add(meshes[i], {.transform = Affine::Translation(Vec2(0, i < state.range(0) ? frame % 16 : 0))});
        }
        batcher.Build(list, {540, 960});
    };
    // One frame is drawn ahead, so that the first filling of the list and batcher isn't counted.
    draw();
    {
        AllocationReport allocations(state);
        for (auto _ : state) {
            draw();
        }
    }
    state.counters["draw_calls"] = batcher.Batches().size();
}
BENCHMARK(BatchBusyScreen)->Arg(0)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

void LayOutParagraph(benchmark::State& state) {
    TextLayout layout;
    Mesh mesh;
    for (auto _ : state) {
        layout.SetText(
            "Deals <b><color=#e8ce26>1,240</color> damage</b> to the first enemy, then turns three basic tiles into "
            "<i>countdown</i> tiles that heal the whole team when they run out.",
            {.wrap = true, .shrinkToFit = true});
        layout.Arrange({0, 0, 600, 160});
        mesh.Clear();
        layout.AddTo(mesh, {});
    }
}
BENCHMARK(LayOutParagraph)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tsr
