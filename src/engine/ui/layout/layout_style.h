#pragma once

#include <limits>
#include <optional>

#include "engine/base/math.h"

namespace tsr::engine {

// Space kept free inside the edges of a rectangle.
struct Insets {
    float top = 0;
    float right = 0;
    float bottom = 0;
    float left = 0;

    Vec2 Total() const { return {left + right, top + bottom}; }
    bool operator==(const Insets&) const = default;
};

// A stack puts its children on top of one another.
enum class LayoutKind { Row, Column, Grid, Stack };

// Where children sit across the flow. Start is the left or the top. Stretch centres a child that has a size of its own.
enum class Align { Stretch, Start, Center, End };

// Where the space that is left along the flow goes.
enum class Justify { Start, Center, End, SpaceBetween, SpaceAround, SpaceEvenly };

// How a container places its children.
struct FlowStyle {
    LayoutKind kind = LayoutKind::Column;
    float gap = 0;
    std::optional<float> lineGap;  // Between the lines of a grid or a wrapped row; `gap` when absent.
    Insets padding;
    Align align = Align::Stretch;
    Justify justify = Justify::Start;
    bool wrap = false;  // A row goes on in a new line when it is full.
    bool reverse = false;
    int columns = 0;  // Of a grid; 0 for as many as fit.
    Vec2 cell{};      // Of a grid; with width 0 the columns share the width, with height 0 a line fits its children.

    bool operator==(const FlowStyle&) const = default;
};

inline constexpr float kUnbounded = std::numeric_limits<float>::max();

// What a child asks of its container.
struct ItemStyle {
    Vec2 size{};  // 0 on an axis: as large as the content.
    Vec2 min{};
    Vec2 max{kUnbounded};
    float grow = 0;  // Its share of the space that the children without `grow` leave.
    std::optional<Align> alignSelf;

    bool operator==(const ItemStyle&) const = default;
};

// Something with a natural size: a text, a picture, the content of a scroll view.
class LayoutContent {
public:
    virtual float PreferredWidth() = 0;
    virtual float PreferredHeightAt(float width) = 0;
    // Whether, outside a layout, it decides one side of its rectangle when the other is given.
    virtual bool FitsOneAxis() const { return true; }

protected:
    ~LayoutContent() = default;
};

}  // namespace tsr::engine
