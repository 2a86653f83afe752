/*
 * Sets a battle going with instantiated board tiles under a canvas of its own, and plays it by
 * hand. The constructor ties the tiles to the battle's flow and hands them to the recording view
 * before the battle is drawn and restarted. `Run` then advances the battle's flow alone, while
 * `Drag` steps the engine to have its input handled.
 */
#pragma once

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/templates.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/input/input.h"
#include "screens/battle/tiles/ui_game_board_tiles_behavior.h"
#include "support/recording_battle_view.h"
#include "support/test_battle.h"

namespace tsr {

// A battle whose tiles are really drawn, while the rest of its screen only takes notes.
class TestTileView {
public:
    explicit TestTileView(const TestBattleSetUp& setUp = {})
        : battle(setUp),
          tiles(Deref(Templates::Instantiate("battle/board", &canvas).GetComponent<UIGameBoardTiles>())) {
        tiles.Initialize(battle.Flow());
        view.realTiles = &tiles.behavior();
        battle.DrawOn(&view);
        battle.Restart(setUp.board, setUp.drops);
        Settle();
        Engine::Step();
    }

    void Run(float seconds) {
        // A time of zero or less runs no frame, and a part of a frame counts as a whole one.
        for (float time = 0; time < seconds; time += kFrame) {
            battle.Flow().Update(kFrame);
        }
    }

    // Until the player may move and the last bounce is over.
    void Settle() {
        battle.RunUntilIdle();
        Run(1);
    }

    // A step follows each event, so that press, move and release fall in different frames.
    void Drag(Vec2i from, Vec2i to) {
        const auto pixel = [this](Vec2i cell) {
            return Camera::Main().WorldToScreenPoint(tiles.GetWorldPosition(cell));
        };
        Input::PostPointerDown(pixel(from), pointerId);
        Engine::Step();
        Input::PostPointerMove(pixel(to), pointerId);
        Engine::Step();
        Input::PostPointerUp(pixel(to), pointerId);
        Engine::Step();
    }

    static constexpr float kFrame = 1.0f / 60;

    RecordingBattleView view;
    TestBattle battle;
    // Declared before `tiles`, which the constructor instantiates under it: members are made in
    // order of declaration.
    Transform& canvas = SceneObject::Create("canvas").AddComponent<Canvas>().GetTransform();
    UIGameBoardTiles& tiles;
    int pointerId = kMousePointer;
};

}  // namespace tsr
