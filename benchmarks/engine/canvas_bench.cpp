/*
 * Times whole interface frames of a screen full of cards in three states: nothing changes, one
 * label gets a new text, or one node is switched on or off. BusyScreen builds the cards once, and
 * RunFrames repeats the same frame on it, with the change passed in as a function. The difference
 * between the results is thus the cost of the change alone.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "allocations.h"
#include "engine/render/batching/batcher.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/shape.h"
#include "engine/ui/layout/layout.h"
#include "support/engine/test_screen.h"

namespace tsr {
namespace {

constexpr int kCards = 200;

// A grid of 200 buttons, all on screen. Each has ten nodes: itself, a label, a row, and three icons and four pips in
// it.
struct BusyScreen : TestScreen {
    BusyScreen() {
        const SpritePtr icon = Sprite::FromBitmap("icon", Bitmap(16, 16, {255, 200, 0, 255}));
        Transform& grid = Box("grid", {1080, 1920});
        // Eight columns put the 200 cards in 25 rows.
        grid.Object().AddComponent<LayoutGroup>(FlowStyle{.kind = LayoutKind::Grid, .gap = 4, .columns = 8});
        grid.Object().AddComponent<Clip>();
        for (int i = 0; i < kCards; ++i) {
            auto& card = Add<Shape>("card", {}, {}, &grid);
            card.SetRadii(10);
            card.SetColor(Color::FromRgb(0x303060));
            card.Object().AddComponent<Button>();
            card.Object().AddComponent<LayoutGroup>(FlowStyle{.padding = {4, 4, 4, 4}});
            // The pointers let the benchmarks change a label without searching the scene. The
            // labels belong to the screen's nodes, so the pointers are good only while those
            // exist.
            labels.push_back(&Add<Label>("name", {}, {}, &card.GetTransform()));
            labels.back()->SetFontSize(24);
            labels.back()->SetText(fmt::format("Hero <b>{}</b>", i));
            Transform& row = Box("row", {}, {}, &card.GetTransform());
            row.Object().AddComponent<LayoutGroup>(FlowStyle{.kind = LayoutKind::Row});
            for (int n = 0; n < 3; ++n) {
                Add<Image>("icon", {}, {}, &row).SetSprite(icon);
            }
            for (int n = 0; n < 4; ++n) {
                // A radius of half the side makes the pip a circle.
                Add<Shape>("pip", {12, 12}, {}, &row).SetRadii(6);
            }
        }
        MoveTo({0, 0});
    }

    std::vector<Label*> labels;
    DrawList list;
};

// A whole frame up to the graphics driver: input, layout, filling the list, and batching it.
void RunFrames(benchmark::State& state, void (*change)(BusyScreen&)) {
    BusyScreen screen;
    Batcher batcher;
    const auto frame = [&] {
        // The change comes before the step, so its layout and drawing fall in the same frame.
        change(screen);
        screen.Step();
        CanvasSystem::Fill(screen.list);
        batcher.Build(screen.list, {540, 960});
    };
    // The first frames lay out everything, so they run before the timing and the allocation
    // report.
    for (int warmUp = 0; warmUp < 10; ++warmUp) {
        frame();
    }
    {
        AllocationReport allocations(state);
        for (auto _ : state) {
            frame();
        }
    }
    state.counters["draw_calls"] = batcher.Batches().size();
}

void CanvasFrameAtRest(benchmark::State& state) {
    RunFrames(state, [](BusyScreen& screen) {
        for (Label* label : screen.labels) {
            // Sets the text the label already has, as a screen does that refreshes its labels
            // without news.
            label->SetText(label->Text());
        }
    });
}
BENCHMARK(CanvasFrameAtRest)->Unit(benchmark::kMicrosecond);

void CanvasFrameWithANewText(benchmark::State& state) {
    RunFrames(state, [](BusyScreen& screen) { screen.labels[0]->SetText(std::to_string(Clock::FrameCount())); });
}
BENCHMARK(CanvasFrameWithANewText)->Unit(benchmark::kMicrosecond);

void CanvasFrameWithANodeSwitched(benchmark::State& state) {
    // The label is on in frames with an even count and off in the others, and its card has to be
    // laid out again.
    RunFrames(state, [](BusyScreen& screen) { screen.labels[0]->Object().SetActive(Clock::FrameCount() % 2 == 0); });
}
BENCHMARK(CanvasFrameWithANodeSwitched)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tsr
