#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/scene/fwd.h"

namespace tsr::engine {

class DrawList;

// An object under a screen point.
struct Hit {
    Ref<SceneObject> object;
    Vec2 screenPosition{};
    Vec2 worldPosition{};
};

// The passes over all that is on screen. Input and layout run by themselves in every frame; the host asks for the
// picture when it wants one.
class CanvasSystem {
public:
    // Settles every rectangle now, instead of at the end of the frame.
    static void UpdateLayout();
    // Settles the rectangles of an object, of what is below it, and of the layout that it is a part of.
    // The object need not be active.
    static void RebuildLayout(Transform& transform);

    // Replaces the list's items and view.
    static void Fill(DrawList& list);

    // Front to back. Transparency makes no difference.
    static std::vector<Hit> HitsAt(Vec2 screenPoint);
    // With no object when nothing is there.
    static Hit TopHitAt(Vec2 screenPoint);

    // Whether some of it is on screen: active, not faded out by a group, and not clipped or scrolled away.
    static bool IsShown(const SceneObject& object);
    // Whether something that is drawn over it would take a tap on its centre.
    static bool IsCovered(const SceneObject& object);
};

}  // namespace tsr::engine
