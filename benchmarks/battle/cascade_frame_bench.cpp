#include <benchmark/benchmark.h>

#include "app/fx/particle_studio.h"
#include "app/fx/ui_fx_particle_renderer.h"
#include "engine/render/batching/batcher.h"
#include "engine/render/draw_list.h"
#include "engine/scene/engine.h"
#include "engine/ui/canvas/canvas_system.h"
#include "screens/battle/hud/game_status.h"
#include "support/test_tile_view.h"

namespace tsr {
namespace {

// A frame of the board up to the graphics driver, while rows break, tiles fall and three matches throw particles.
// With an argument of 1 the status panel is drawn around the board too: busts, health bars and the open AP tray,
// whose counters shine as each cascade pays both sides.
void CascadeFrame(benchmark::State& state) {
    constexpr int kFramesToACascade = 60;
    TestTileView screen;
    UIGameBoardTilesBehavior& board = screen.tiles.behavior();
    GameStatus* hud = nullptr;
    if (state.range(0) != 0) {
        hud = Templates::Instantiate("battle/game_status", &screen.canvas).GetComponent<GameStatus>();
        hud->Init();
        hud->SetShowAPBar(true);
        hud->Tray().PostInitialize();
        for (const int team : {0, 1}) {
            for (int slot = 0; slot < 3; ++slot) {
                hud->SetHealth(team, slot, slot, "Brannoch", 300, 420, 500, 500, false);
            }
        }
    }
    int paid = 0;
    std::vector<ParticleStudio*> effects;
    for (const char* name : {"fx/rows/red", "fx/columns/blue", "fx/ap/green"}) {
        effects.push_back(Templates::Instantiate(name, &screen.canvas).GetComponent<ParticleStudio>());
    }
    const auto breakRow = [&] {
        for (int col = 0; col < 8; ++col) {
            board.ClearTile({col, 6});
            board.QueueDropTile({col, 0}, {TileTypeStruct(TileType::Red)});
        }
        board.SettleTiles();
        board.FinishDropTile();
        for (ParticleStudio* effect : effects) {
            effect->Stop(false);
            effect->Play(FxFlags::None, {});
        }
        if (hud) {
            ++paid;
            for (const int team : {0, 1}) {
                Deref(hud->GetAbilityChargeIndicator(team)).ModifyAndShowBarCharge(paid % 6, paid, true, true);
            }
        }
    };

    DrawList list;
    Batcher batcher;
    size_t drawCalls = 0;
    size_t quads = 0;
    int particles = 0;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % kFramesToACascade == 0) {
            breakRow();
        }
        board.Advance(TestTileView::kFrame);
        Engine::Step();
        CanvasSystem::Fill(list);
        batcher.Build(list, {540, 960});
        drawCalls = std::max(drawCalls, batcher.Batches().size());
        quads = std::max(quads, batcher.Quads().size());
        int drawn = 0;
        for (ParticleStudio* effect : effects) {
            for (UiFxParticleRenderer* renderer : effect->GetComponentsInChildren<UiFxParticleRenderer>()) {
                drawn += renderer->GetSprite() ? renderer->InstanceCount() : 0;
            }
        }
        particles = std::max(particles, drawn);
    }
    // The quads and particles show that the effects are really drawn in the counted calls.
    state.counters["draw_calls"] = drawCalls;
    state.counters["quads"] = quads;
    state.counters["particles"] = particles;
}
BENCHMARK(CascadeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tsr
