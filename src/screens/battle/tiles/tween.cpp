/*
 * Steps tweens through time and writes their values into the shared tile widget. Advance adds up
 * the elapsed time and either interpolates one property or hands over to the fall, which
 * alternates between falling and bouncing phases until the tile is too slow to go on. A fall needs
 * PrepareFall after its tile, start and end are set and before the first Advance. Finished tweens
 * are cleared and kept in a pool for reuse.
 */
#include "screens/battle/tiles/tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/game_settings/game_settings_manager.h"
#include "engine/base/checked.h"

namespace tsr {
namespace {

constexpr size_t kMaxPooledTweens = 10000;

std::vector<std::unique_ptr<Tween>>& Pool() {
    static std::vector<std::unique_ptr<Tween>> pool;
    return pool;
}

}  // namespace

bool Tween::Advance(float deltaSeconds) {
    elapsedInSeconds += deltaSeconds;
    // A duration of zero counts as complete, which also avoids the division.
    const float progress = durationInSeconds > 0 ? Clamp01(elapsedInSeconds / durationInSeconds) : 1;
    if (target == Target::TileFalling) {
        // The fall is stepped before the duration is looked at, so the tile still moves in the
        // last call. The duration is an upper limit on the whole fall.
        return AdvanceFall() || progress >= 1;
    }
    if (target != Target::Timer) {
        Write(ValueAt(progress));
    }
    return progress >= 1;
}

float Tween::ValueAt(float progress) const {
    if (!returnToStartValue) {
        return Lerp(startValue, endValue, progress);
    }
    // From 1 to 2, progress 0.25 and 0.75 both give 1.5, and the tween ends on 1 again.
    return progress < 0.5f ? Lerp(startValue, endValue, 2 * progress)
                           : Lerp(endValue, startValue, 2 * (progress - 0.5f));
}

void Tween::Write(float value) const {
    TileWidget& widget = Deref(tile);
    switch (target) {
        // On a board 8 tiles wide with tiles of 64, a value of 0.5 becomes (8 * 0.5 - 0.5) * 64 =
        // 224.
        case Target::X: widget.position.x = TweenXToGameBoardPos(value); break;
        case Target::Y: widget.position.y = TweenYToGameBoardPos(value); break;
        case Target::ScaleX: widget.scale.x = value; break;
        case Target::ScaleY: widget.scale.y = value; break;
        case Target::Alpha: widget.alpha = value; break;
        case Target::MoveHintSlideProgress: widget.hintSlideProgress = value; break;
        case Target::SpecialIconScaleX: widget.specialIconScale.x = value; break;
        case Target::SpecialIconScaleY: widget.specialIconScale.y = value; break;
        case Target::MoveHint:
            // The hint is a switch, so values between 0 and 1 leave it as it was.
            if (value >= 1 || value <= 0) {
                widget.wantMoveHint = value >= 1;
            }
            break;
        case Target::Timer:
        case Target::TileFalling: break;
    }
}

void Tween::PrepareFall() {
    const TileFallingMotionSettings motion = GameSettingsManager::settings().GetTileFallingMotionSettings();
    curAcceleration = motion.gravityAcceleration / Deref(tile).scale.y;
    initialVelocity = motion.initialVelocity;
    // Speed after a distance d is the root of v * v + 2 * a * d. From rest, with acceleration 2
    // and distance 1, the impact speed is 2 and the phase lasts 1 second. Down is positive, and
    // the acceleration must not be zero.
    const float impact = std::sqrt(initialVelocity * initialVelocity + 2 * curAcceleration * (endValue - startValue));
    timePhaseDurationSec = (impact - initialVelocity) / curAcceleration;
    velocityAtImpact = initialVelocity + curAcceleration * timePhaseDurationSec;
    defaultScale = tile->scale.x;
}

bool Tween::AdvanceFall() {
    const TileFallingMotionSettings motion = GameSettingsManager::settings().GetTileFallingMotionSettings();
    TileWidget& widget = Deref(tile);
    if (elapsedInSeconds - timePhaseStartSec >= timePhaseDurationSec) {
        // Must come before the speed test, which judges the velocity of the new phase. When that
        // is too low, the tile is put exactly on its end with its scale restored.
        BeginNextPhase(motion);
        if (std::abs(initialVelocity) < motion.minFallAndBounceVelocity) {
            widget.position.y = TweenYToGameBoardPos(endValue);
            widget.scale = Vec2(defaultScale);
            return true;
        }
    }
    // A long frame may outlast the new phase too, and must not fling the tile beyond its end.
    const float time = std::min(elapsedInSeconds - timePhaseStartSec, timePhaseDurationSec);
    const float position = startValue + time * initialVelocity + time * time * curAcceleration / 2;
    // Holds once the tile has landed, since each later phase starts and ends at the resting place.
    // A first fall over some distance is not squashed.
    if (startValue == endValue) {
        const float squish = fallingNotBouncing
                                 ? (endValue - position) / (motion.tileHeight * motion.squishFactorFall)
                                 : (position - endValue) / (motion.tileHeight * motion.squishFactorBounce);
        // A squish of 0.2 gives the factor 0.8: height times 0.8 and width divided by 0.8, so the
        // area stays the same. The limit must stay below 1, or the width would be divided by zero.
        const float factor = squish < 0 ? 1 : 1 - std::min(squish, motion.maxSquish);
        widget.scale = {defaultScale / factor, defaultScale * factor};
    }
    widget.position.y = TweenYToGameBoardPos(position);
    return false;
}

// A landing presses the tile into its cell, which throws it up into another fall.
void Tween::BeginNextPhase(const TileFallingMotionSettings& motion) {
    if (fallingNotBouncing) {
        const float damped = motion.landingDampingModifier * velocityAtImpact;
        // The start still differs from the end only at the first landing, so this has to be read
        // before startValue is overwritten below. Later landings have no minimum and can fade out.
        const float least = startValue != endValue ? motion.firstBounceVelocityMin : 0;
        initialVelocity = damped < least ? least : std::min(damped, motion.bounceVelocityMax);
        curAcceleration = motion.bounceAcceleration;
    } else {
        initialVelocity = velocityAtImpact;
        curAcceleration = motion.gravityAcceleration;
    }
    fallingNotBouncing = !fallingNotBouncing;
    startValue = endValue;
    // Adds the planned length instead of taking the current time, so the overrun counts towards
    // the new phase: one due at 0.4 but noticed at 0.45 is already 0.05 old.
    timePhaseStartSec += timePhaseDurationSec;
    // The phase returns to where it began, so velocity and acceleration must have opposite signs.
    // Velocity 2 and acceleration -8 last 0.5 seconds, turn at 0.25 with a delta of 0.25, and
    // arrive at velocity -2.
    timePhaseDurationSec = -initialVelocity / (curAcceleration / 2);
    const float half = timePhaseDurationSec / 2;
    maxHeightDelta = initialVelocity * half + curAcceleration / 2 * half * half;
    velocityAtImpact = -initialVelocity;
}

void Tween::Clear() {
    // Unlinks first, because the assignment would wipe the links and leave the neighbours pointing
    // here.
    Remove();
    *this = {};
}

void Tween::InsertBack(Tween*& chainHead, Tween*& chainTail) {
    Remove();
    head = chainHead;
    tail = chainTail;
    prev = chainTail;
    if (chainTail) {
        chainTail->next = this;
    }
    chainTail = this;
    if (!chainHead) {
        chainHead = this;
    }
    // A set head marks the tween as chained, and Remove does nothing without it. It is read again
    // here because an empty chain only got its head just now.
    head = chainHead;
    tail = chainTail;
}

void Tween::Remove() {
    if (!head) {
        return;
    }
    if (prev) {
        prev->next = next;
    }
    if (next) {
        next->prev = prev;
    }
    head = tail = next = prev = nullptr;
}

std::unique_ptr<Tween> TweenPool::Get() {
    if (Pool().empty()) {
        return std::make_unique<Tween>();
    }
    std::unique_ptr<Tween> tween = std::move(Pool().back());
    Pool().pop_back();
    return tween;
}

void TweenPool::Release(std::unique_ptr<Tween> tween) {
    // Clearing also lets go of the tile and the callback's data, so the pool does not keep them
    // alive. With a full pool the tween is simply destroyed.
    Deref(tween).Clear();
    if (Pool().size() < kMaxPooledTweens) {
        Pool().push_back(std::move(tween));
    }
}

float Regular::easeIn(float time, float start, float change, float duration) {
    // The duration must not be zero in any of the three. Halfway, easeIn has covered a quarter of
    // the change and easeOut three quarters.
    const float u = time / duration;
    return change * u * u + start;
}

float Regular::easeOut(float time, float start, float change, float duration) {
    const float u = time / duration;
    return -change * u * (u - 2) + start;
}

float Regular::easeInOut(float time, float start, float change, float duration) {
    const float w = 2 * time / duration;
    // Both halves meet at w = 1 with half the change covered, and w = 2 gives the whole change.
    return w < 1 ? change / 2 * w * w + start : -change / 2 * ((w - 1) * (w - 3) - 1) + start;
}

}  // namespace tsr
