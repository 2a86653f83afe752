#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/glyph_source.h"
#include "engine/render/mesh_data.h"
#include "engine/typography/text_layout.h"
#include "game_run.h"

namespace tsr {
namespace {

struct Label {
    std::string text;
    TextStyle style;
    float width;
};

// Lays out the labels and rasterises their glyphs, as the first frame that shows them does, in a process of its own so
// that every face they need is opened cold: the time that takes, and how much the process's resident memory grows.
void MeasureFirstDrawing(benchmark::State& state, const std::function<std::vector<Label>()>& labelsToShow) {
    try {
        for (auto _ : state) {
            const Figures figures = InChild([&](Figures& out) {
                const double before = ResidentMiB("VmRSS");
                const auto started = std::chrono::steady_clock::now();
                std::vector<Mesh> meshes;
                for (const Label& label : labelsToShow()) {
                    TextLayout layout;
                    layout.SetText(label.text, label.style);
                    layout.Arrange({0, 0, label.width, 200});
                    layout.AddTo(meshes.emplace_back(), {});
                }
                DrawList list;
                for (const Mesh& mesh : meshes) {
                    list.Add(mesh);
                }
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

// The first text in a script that the default font lacks opens a fallback face: the Chinese, Japanese and Korean one
// and that of colour emoji are large files, opened only when a text needs them. Each in a process of its own, as the
// game meets its first such name. Latin text (0) stays in the default font and is the measure to compare with.
constexpr const char* kTexts[] = {"Tidecallers", "漢字かな한글", "🌊👍", "שלום abc"};

void FirstTextInAScript(benchmark::State& state) {
    MeasureFirstDrawing(state, [&] { return std::vector<Label>{{kTexts[state.range(0)], {.size = 40}, 1000}}; });
}
BENCHMARK(FirstTextInAScript)->DenseRange(0, 3)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// A chat page in each script that a player's name or message may be written in: eight messages, each its sender's
// name, its wrapped text and its time, one in four a guest's in Latin. Latin (0) needs no fallback; the last page
// holds a message in each of the scripts, fourteen in all.
struct ChatSample {
    const char* name;
    const char* message;
};

constexpr ChatSample kChatSamples[] = {
    {"Tamsin", "Who is up for the raid tonight? We need one more healer."},
    {"สมชาย", "สวัสดีครับ ไปเล่นด้วยกันไหม"},
    {"सुनीता", "नमस्ते! क्षमा करें, आज शाम को युद्ध में मिलते हैं"},
    {"সুমিত্রা", "নমস্কার! আজ রাতে যুদ্ধে দেখা হবে"},
    {"કિરણ", "નમસ્તે! આજે રાત્રે મળીએ"},
    {"ਹਰਪ੍ਰੀਤ", "ਸਤ ਸ੍ਰੀ ਅਕਾਲ! ਅੱਜ ਰਾਤ ਮਿਲਾਂਗੇ"},
    {"ಲಕ್ಷ್ಮಿ", "ನಮಸ್ಕಾರ! ಇಂದು ರಾತ್ರಿ ಸಿಗೋಣ"},
    {"ലക്ഷ്മി", "നമസ്കാരം! ഇന്ന് രാത്രി കാണാം"},
    {"கார்த்திக்", "வணக்கம்! இன்று இரவு சந்திப்போம்"},
    {"శ్రీనివాస్", "నమస్కారం! ఈ రోజు రాత్రి కలుద్దాం"},
    {"නිමල්", "ආයුබෝවන්! අද රෑ හමුවෙමු"},
    {"សុខា", "សួស្តី! យប់នេះជួបគ្នា"},
    {"မောင်မောင်", "မင်္ဂလာပါ! ဒီည တွေ့မယ်"},
    {"አበበ", "ሰላም! ዛሬ ማታ እንገናኝ"},
};
constexpr int kChatScripts = std::size(kChatSamples);
constexpr int kMessagesOnAPage = 8;

void FirstChatPageInAScript(benchmark::State& state) {
    const int script = static_cast<int>(state.range(0));
    MeasureFirstDrawing(state, [&] {
        std::vector<Label> labels;
        const bool everyScript = script == kChatScripts;
        for (int i = 0; i < (everyScript ? kChatScripts : kMessagesOnAPage); ++i) {
            const ChatSample& sample = kChatSamples[everyScript ? i : i % 4 == 3 ? 0 : script];
            labels.push_back({sample.name, {.size = 24, .bold = true}, 400});
            labels.push_back({sample.message, {.size = 28, .wrap = true}, 600});
            labels.push_back({fmt::format("21:{:02}", 10 + i), {.size = 20}, 100});
        }
        return labels;
    });
}
BENCHMARK(FirstChatPageInAScript)
    ->DenseRange(0, kChatScripts)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tsr
