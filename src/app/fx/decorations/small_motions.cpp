/*
 * Moves, scales and tints objects a little each frame, from public settings that may change while
 * they run.
 */
#include "app/fx/decorations/small_motions.h"

#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/image.h"

namespace tsr {
namespace {

Vec2 StepTowards(Vec2 from, Vec2 to, float step) {
    const float distance = Length(to - from);
    // Never overshoots: from (0, 0) to (3, 4) the distance is 5, so a step of 1 gives (0.6, 0.8)
    // and a step of 5 or more lands on the target. The zero test keeps a negative step from
    // dividing by zero.
    return distance == 0 || distance <= step ? to : from + (to - from) / distance * step;
}

}  // namespace

TSR_TYPE(Move, Component) {
    TSR_FIELD(direction);
    TSR_FIELD(speed);
}

TSR_TYPE(MoveTo, Component) {
    TSR_FIELD(position);
    TSR_FIELD(scale);
    TSR_FIELD(speed);
}

TSR_TYPE(Pulse, Component) {
    TSR_FIELD(frequency);
    TSR_FIELD(maxSize);
    TSR_FIELD(minSize);
    TSR_FIELD(pulseColor);
    TSR_FIELD(target);
}

void Move::Update() {
    // Normalised, so the length of the direction does not change the speed.
    GetTransform().SetLocalPosition(GetTransform().LocalPosition() +
                                    Normalized(direction) * speed * Clock::DeltaTime());
}

void MoveTo::Update() {
    Transform& rect = GetTransform();
    const float step = speed * Clock::DeltaTime();
    rect.SetAnchoredPosition(StepTowards(rect.AnchoredPosition(), position, step));
    rect.SetLocalScale(Vec3(StepTowards(Vec2(rect.LocalScale()), Vec2(scale), step), 0));
}

void Pulse::Update() {
    // Brings the sine from -1..1 to 0..1, so the size runs from minSize to minSize + maxSize.
    const float swell = (std::sin(frequency * Clock::Time()) + 1) / 2;
    target->GetTransform().SetLocalScale(minSize + maxSize * swell);
    target->SetColor(pulseColor);
}

}  // namespace tsr
