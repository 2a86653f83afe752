#pragma once

#include <string_view>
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
    // How opaque the groups on it and above it let it be drawn, from 0 to 1; 0 when it is not shown.
    static float ShownAlpha(const SceneObject& object);
    // Whether something that is drawn over it would take a tap on its centre.
    static bool IsCovered(const SceneObject& object);
    // Whether a touch could reach it: active, neither faded to nothing nor under a group that lets touches through, as
    // a panel going out does. It may still be covered, or scrolled away.
    static bool IsTouchable(const SceneObject& object);

    // Whether something below `root` that covers the whole screen, takes touches and can be seen is drawn over the
    // rest of what `root` shows, as the scrim of a popup is. A backdrop drawn before everything else is none.
    static bool HasOverlay(const Transform& root);
    // Whether nothing that a player reads or touches, drawn under `above`, shows in the area (in world units): a text,
    // a control or a box that stops touches. Pictures and scenery do not count, nor what covers the whole screen,
    // such as a backdrop, nor whatever such a backdrop drawn later hides, nor what lies under an object tagged
    // `passableTag`.
    static bool IsAreaClearUnder(const Transform& above, const Rect& area, std::string_view passableTag = {});
};

}  // namespace tsr::engine
