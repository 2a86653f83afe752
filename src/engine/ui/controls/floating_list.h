#pragma once

#include "engine/base/math.h"

namespace tsr::engine {

// A control whose open list hangs over everything around it: a DrawOrder lifts the list out of the drawing order, so
// that no clip or sibling hides it. Lifted, it would also draw over a window that opens over the one that holds it,
// and take that window's touches, so whatever opens over it closes it first.
class IFloatingList {
public:
    virtual bool IsFloatingListOpen() const = 0;
    // Where the open list hangs, in world units, for what must keep clear of it; empty while it is closed.
    virtual Rect FloatingListArea() const = 0;
    // As a tap outside it would, with nothing chosen.
    virtual void CloseFloatingList() = 0;

protected:
    ~IFloatingList() = default;
};

}  // namespace tsr::engine
