#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/render/draw_list.h"
#include "engine/render/glyph_source.h"
#include "engine/render/mesh_data.h"
#include "engine/typography/text_layout.h"
#include "game_run.h"

// The first text in a script that the default font lacks opens a fallback face: the Chinese, Japanese and Korean one
// and that of colour emoji are large files, opened only when a text needs them. How long that first text takes to lay
// out and rasterise, and how much the process's resident memory grows with it; each in a process of its own, as the
// game meets its first such name. Latin text (0) stays in the default font and is the measure to compare with.
namespace tsr {
namespace {

constexpr const char* kTexts[] = {"Tidecallers", "漢字かな한글", "🌊👍", "שלום abc"};

void FirstTextInAScript(benchmark::State& state) {
    const char* const text = kTexts[state.range(0)];
    try {
        for (auto _ : state) {
            const Figures figures = InChild([&](Figures& out) {
                const double before = ResidentMiB("VmRSS");
                const auto started = std::chrono::steady_clock::now();
                TextLayout layout;
                layout.SetText(text, {.size = 40});
                layout.Arrange({0, 0, 1000, 100});
                Mesh mesh;
                layout.AddTo(mesh, {});
                DrawList list;
                list.Add(mesh);
                for (const DrawList::Item& item : list.Items()) {
                    for (const MeshGlyph& glyph : item.mesh->glyphs) {
                        benchmark::DoNotOptimize(glyph.face->Rasterize({glyph.index, glyph.size}));
                    }
                }
                out["seconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                out["rss_MiB"] = ResidentMiB("VmRSS") - before;
            });
            state.SetIterationTime(figures.at("seconds"));
            state.counters["rss_MiB"] = figures.at("rss_MiB");
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(FirstTextInAScript)->DenseRange(0, 3)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tsr
