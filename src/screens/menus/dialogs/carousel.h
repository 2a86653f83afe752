#pragma once

#include <vector>

#include "core/components/ossa_behaviour.h"
#include "engine/base/math.h"
#include "engine/routines/routine.h"

namespace tsr {

// Lays a fixed set of entries along a line from a start to an end, scaling them from a start to an end scale. The
// entry at the end is the front one and is drawn on top. Moves glide each entry a fixed step a frame.
class Carousel : public OssaBehaviour {
public:
    // Rotates one step unless the direction is 0 (1 sends the first entry to the back), then glides.
    void Move(int direction);
    // Swaps that entry with the front one, then glides.
    void MoveToFront(int index);
    // Draws the entry that holds the node on top, unless the carousel animates.
    void MoveToFront(Transform& descendant);
    void Cycle(int direction);
    // Places each entry at once, entries past the third at the end.
    void SetPositionAndScale();
    void Animate(Transform& /*entry*/) {}

    bool animate = false;
    // The largest step in a frame, in position and in scale.
    float animationSpeed = 0;
    Vec2 startPosition{};
    Vec2 endPosition{};
    Vec3 startScale{1, 1, 1};
    Vec3 endScale{1, 1, 1};
    std::vector<Ref<Transform>> components;
    RoutineHandle routine;

protected:
    void OnStart() override;

private:
    TSR_REFLECTED(Carousel);

    void BindSelectables();
    // Ends early once a later move has given the entry another slot.
    Routine MoveRoutine(int move, Ref<Transform> entry, Vec2 position, Vec3 scale);

    int moves = 0;
};

}  // namespace tsr
