#pragma once

namespace tsr::engine {

// A control whose open list hangs over everything around it: a DrawOrder lifts the list out of the drawing order, so
// that no clip or sibling hides it. Lifted, it would also draw over a window that opens over the one that holds it,
// and take that window's touches, so whatever opens over it closes it first.
class IFloatingList {
public:
    virtual bool IsFloatingListOpen() const = 0;
    // As a tap outside it would, with nothing chosen.
    virtual void CloseFloatingList() = 0;

protected:
    ~IFloatingList() = default;
};

}  // namespace tsr::engine
