#pragma once

#include <span>

#include "engine/ui/layout/layout_style.h"

namespace tsr::engine {

// One rectangle of a layout problem. Positions are measured from the container's top-left corner, y downward.
struct LayoutBox {
    ItemStyle item;
    const FlowStyle* flow = nullptr;
    LayoutContent* content = nullptr;
    bool scrolls = false;  // It can be made lower than its content when a column is short of room.
    int firstChild = 0;
    int childCount = 0;

    Vec2 preferred{};
    Vec2 position{};
    Vec2 size{};
    int line = 0;
};

// Sizes and places a tree of boxes, in which every box comes before its children and siblings lie side by side.
// The first box keeps its `size`, except on the axes where it is to fit its content.
// Widths are settled before heights, because the height of a text depends on its width.
void SolveLayout(std::span<LayoutBox> boxes, bool fitWidth, bool fitHeight);

}  // namespace tsr::engine
