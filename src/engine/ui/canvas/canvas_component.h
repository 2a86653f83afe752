#pragma once

#include <cstdint>

#include "engine/reflect/fwd.h"
#include "engine/scene/component.h"

namespace tsr::engine {

struct CanvasNode;

// A component that takes part in layout, drawing or hit testing while it is enabled.
class CanvasComponent : public Component {
protected:
    // Has the layout around this component done again before the next picture.
    void InvalidateLayout() { ++layoutRevision; }

    // For setters, which must cost nothing when game code repeats them: true when the field changed.
    template <class T>
    static bool Assign(T& field, const T& value) {
        if (field == value) {
            return false;
        }
        field = value;
        return true;
    }

    template <class T>
    void AssignForLayout(T& field, const T& value) {
        if (Assign(field, value)) {
            InvalidateLayout();
        }
    }

private:
    friend class CanvasTree;
    friend class LayoutPass;

    // Notes on its object's node which roles it plays.
    virtual void Join(CanvasNode& node) = 0;
    // Every frame, once the rectangles are settled, if Join made it the node's `follower`.
    virtual void AfterLayout() {}

    std::uint32_t layoutRevision = 0;
    // On the first such component of a layout's root: what the layout was last solved from.
    std::uint64_t solvedSignature = 0;
};

}  // namespace tsr::engine
