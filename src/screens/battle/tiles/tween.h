#pragma once

#include <any>
#include <functional>
#include <memory>

#include "screens/battle/tiles/tile_widget.h"

namespace tsr {

struct TileFallingMotionSettings;

// Moves one property of a tile in a straight line, or lets the tile fall and bounce. Positions are in tween space,
// which runs from 0 to 1 across and down the board.
class Tween {
public:
    enum class Target {
        Timer,
        X,
        Y,
        ScaleX,
        ScaleY,
        Alpha,
        MoveHint,
        MoveHintSlideProgress,
        SpecialIconScaleX,
        SpecialIconScaleY,
        TileFalling
    };
    // The owner calls it with the tile and the user data once the tween has ended.
    using CompletionCallback = std::function<void(const TileWidgetPtr& tile, const std::any& userData)>;

    // Sets up the first phase of a fall between the two values.
    void PrepareFall();
    // True once it has ended. The owner then calls the callback.
    bool Advance(float deltaSeconds);
    // Back to a new tween, out of any chain.
    void Clear();

    // An optional chain of tweens, whose owner keeps its head and tail. Removing a tween leaves the owner's two
    // links as they were.
    void InsertBack(Tween*& head, Tween*& tail);
    void Remove();
    Tween* GetNext() const { return next; }
    Tween* GetPrev() const { return prev; }

    float TweenXToGameBoardPos(float x) const { return (boardSize.x * x - 0.5f) * tileSize.x; }
    float TweenYToGameBoardPos(float y) const { return (boardSize.y * y - 0.5f) * tileSize.y; }

    TileWidgetPtr tile;
    Target target = Target::Timer;
    float startValue = 0;  // Of a fall: where its present phase began.
    float endValue = 0;
    float durationInSeconds = 0;
    bool returnToStartValue = false;  // Out in the first half, and back in the second.
    CompletionCallback completionCallback;
    std::any completionCallbackUserData;
    Vec2 boardSize{};  // In tiles.
    Vec2 tileSize{};
    float defaultScale = 1;  // What a fall's squash returns to.

private:
    float ValueAt(float progress) const;
    void Write(float value) const;
    bool AdvanceFall();
    void BeginNextPhase(const TileFallingMotionSettings& motion);

public:
    float GetMaxHeightDelta() const { return maxHeightDelta; }
    bool IsFallingNotBouncing() const { return fallingNotBouncing; }

private:
    float curAcceleration = 0;
    float initialVelocity = 0;
    float timePhaseStartSec = 0;
    float timePhaseDurationSec = 0;
    float maxHeightDelta = 0;  // How far the tile rises at the middle of a bounce.
    float velocityAtImpact = 0;
    bool fallingNotBouncing = true;
    float elapsedInSeconds = 0;
    Tween* head = nullptr;
    Tween* tail = nullptr;
    Tween* next = nullptr;
    Tween* prev = nullptr;
};

// Keeps finished tweens for the next cascade.
namespace TweenPool {
std::unique_ptr<Tween> Get();
void Release(std::unique_ptr<Tween> tween);
}  // namespace TweenPool

// Quadratic easing from `start` by `change` over `duration`.
namespace Regular {
float easeIn(float time, float start, float change, float duration);
float easeOut(float time, float start, float change, float duration);
float easeInOut(float time, float start, float change, float duration);
}  // namespace Regular

}  // namespace tsr
