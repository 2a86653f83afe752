/*
 * Computes sizes and positions for a flat list of boxes, in which the children of a box form one
 * run somewhere after it. Widths are settled completely before heights, because the height of a
 * text depends on its width and the lines of a wrapped row or grid are broken by width. On each
 * axis Measure works from the last box to the first, so children are known before their parents.
 * The placing functions then go from first to last, so a parent's size is final before it is
 * shared out.
 */
#include "engine/ui/layout/layout_solver.h"

#include <algorithm>
#include <cmath>

namespace tsr::engine {
namespace {

using Boxes = std::span<LayoutBox>;

constexpr int kX = 0;
constexpr int kY = 1;
constexpr float kSlack = 0.01f;  // So that rounding never pushes out a child that just fits.

// A stretch of one axis.
struct Extent {
    float start;
    float length;
};

float Limit(const LayoutBox& box, int axis, float length) {
    // The minimum is applied last and so wins over a smaller maximum.
    return std::max(std::min(length, box.item.max[axis]), box.item.min[axis]);
}

bool HasOwnSize(const LayoutBox& box, int axis) {
    return box.item.size[axis] > 0;
}

float LineGap(const FlowStyle& flow) {
    return flow.lineGap.value_or(flow.gap);
}

float Gaps(size_t count, float gap) {
    // The test also keeps a count of 0 from wrapping round in the unsigned subtraction.
    return count > 1 ? static_cast<float>(count - 1) * gap : 0;
}

float Longest(Boxes boxes, int axis) {
    float longest = 0;
    for (const LayoutBox& box : boxes) {
        longest = std::max(longest, box.preferred[axis]);
    }
    return longest;
}

float EndToEnd(Boxes boxes, int axis, float gap) {
    float length = Gaps(boxes.size(), gap);
    for (const LayoutBox& box : boxes) {
        length += box.preferred[axis];
    }
    return length;
}

template <class Visit>
void ForEachLine(Boxes boxes, Visit visit) {
    // A line is a run of neighbours with the same `line`, so the visitor never gets an empty one.
    for (size_t first = 0, end = 0; first < boxes.size(); first = end) {
        while (end < boxes.size() && boxes[end].line == boxes[first].line) {
            ++end;
        }
        visit(boxes.subspan(first, end - first));
    }
}

float LineHeight(const FlowStyle& flow, Boxes line) {
    return flow.kind == LayoutKind::Grid && flow.cell.y > 0 ? flow.cell.y : Longest(line, kY);
}

float CellWidth(const FlowStyle& flow, Boxes children) {
    return flow.cell.x > 0 ? flow.cell.x : Longest(children, kX);
}

float ChildrenWidth(const FlowStyle& flow, Boxes children) {
    if (flow.kind == LayoutKind::Row) {
        return EndToEnd(children, kX, flow.gap);
    }
    if (flow.kind == LayoutKind::Grid) {
        // Without a column count a grid asks for all its children side by side: four cells of 50
        // with gaps of 10 want 230. PlaceGridColumns later uses as many columns as really fit.
        const size_t columns = flow.columns > 0 ? flow.columns : children.size();
        return static_cast<float>(columns) * CellWidth(flow, children) + Gaps(columns, flow.gap);
    }
    return Longest(children, kX);
}

// Relies on the line numbers given while placing widths. Children that share one line, as in a
// stack, make it as tall as the tallest.
float ChildrenHeight(const FlowStyle& flow, Boxes children) {
    if (flow.kind == LayoutKind::Column) {
        return EndToEnd(children, kY, flow.gap);
    }
    float height = 0;
    size_t lines = 0;
    ForEachLine(children, [&](Boxes line) {
        height += LineHeight(flow, line);
        ++lines;
    });
    return height + Gaps(lines, LineGap(flow));
}

void Measure(LayoutBox& box, Boxes children, int axis) {
    float length = 0;
    if (HasOwnSize(box, axis)) {
        length = box.item.size[axis];
    } else if (box.flow) {
        length = (axis == kX ? ChildrenWidth : ChildrenHeight)(*box.flow, children) + box.flow->padding.Total()[axis];
    } else if (box.content) {
        // The height is asked for at the final width, which the pass over the widths has already
        // stored in size.x.
        length = axis == kX ? box.content->PreferredWidth() : box.content->PreferredHeightAt(box.size.x);
    }
    box.preferred[axis] = Limit(box, axis, length);
    // Passes scrolling up to the parent, unless the child's height is fixed. As children are
    // measured first, it climbs through all levels in one sweep.
    box.scrolls = box.scrolls || std::ranges::any_of(children, [](const LayoutBox& child) {
                      return child.scrolls && !HasOwnSize(child, kY);
                  });
}

// Whether a box gives way when there is too little room: text wraps or shrinks, a list scrolls.
bool Yields(const LayoutBox& box, int axis) {
    // In width, every box without a size of its own gives way; in height, only one that scrolls.
    return !HasOwnSize(box, axis) && (axis == kX || box.scrolls);
}

// Shares `room` among the boxes in proportion to `grow`. A box that meets one of its limits stays there, and
// the others share again. Boxes that take part come in with a negative size.
void Share(Boxes boxes, int axis, float room) {
    // Each round either ends the loop or settles at least one more box. With a room of 300 and
    // three boxes of equal grow, one with a minimum of 150, the first unit is 100 and that box
    // stays at 150; the second round gives the others 75 each.
    for (;;) {
        float left = room;
        float weights = 0;
        for (const LayoutBox& box : boxes) {
            if (box.size[axis] < 0) {
                weights += box.item.grow;
            } else {
                left -= box.size[axis];
            }
        }
        const float unit = weights > 0 ? std::max(left, 0.0f) / weights : 0;
        bool limited = false;
        for (LayoutBox& box : boxes) {
            const float share = unit * box.item.grow;
            if (box.size[axis] < 0 && Limit(box, axis, share) != share) {
                // Never negative, because a negative size would mark the box as still open.
                box.size[axis] = std::max(Limit(box, axis, share), 0.0f);
                limited = true;
            }
        }
        if (!limited || std::isnan(unit)) {
            for (LayoutBox& box : boxes) {
                if (box.size[axis] < 0) {
                    box.size[axis] = unit * box.item.grow;
                }
            }
            return;
        }
    }
}

// Takes `excess` from the boxes that yield, the longest first, so that a long text wraps before a short one does.
void Squeeze(Boxes boxes, int axis, float excess) {
    const auto canGive = [axis](const LayoutBox& box) {
        return Yields(box, axis) && box.size[axis] > box.item.min[axis] + kSlack;
    };
    // The cap on rounds ends the loop even if rounding keeps a little excess alive.
    for (size_t round = 0; round < 2 * boxes.size() && excess > kSlack; ++round) {
        float longest = 0;
        for (const LayoutBox& box : boxes) {
            if (!canGive(box)) {
                continue;
            }
            longest = std::max(longest, box.size[axis]);
        }
        float floor = 0;
        int givers = 0;
        for (const LayoutBox& box : boxes) {
            if (!canGive(box)) {
                continue;
            }
            const bool gives = box.size[axis] >= longest - kSlack;
            givers += gives;
            // The longest may sink only to the next shorter box or to the largest of their own
            // minimums; after that the next round picks its givers anew.
            floor = std::max(floor, gives ? box.item.min[axis] : box.size[axis]);
        }
        if (givers == 0) {
            return;
        }
        // For sizes 200, 120 and 80 with an excess of 100 and no minimums, the first round stops
        // at 120 and leaves 20. The second takes 10 from each of two boxes, giving 110, 110 and
        // 80.
        const float level = std::max(floor, longest - excess / static_cast<float>(givers));
        for (LayoutBox& box : boxes) {
            if (canGive(box) && box.size[axis] >= longest - kSlack) {
                excess -= box.size[axis] - level;
                box.size[axis] = level;
            }
        }
    }
}

// What no text could give is taken from every box in proportion, so that a row never runs past its edge.
void ShrinkToFit(Boxes boxes, float room) {
    float used = 0;
    for (const LayoutBox& box : boxes) {
        used += box.size[kX];
    }
    if (used <= room + kSlack) {
        return;
    }
    // Applies to fixed sizes and minimums as well: 400 used in a room of 300 scales every width by
    // 0.75.
    const float share = std::max(room, 0.0f) / used;
    for (LayoutBox& box : boxes) {
        box.size[kX] *= share;
    }
}

void SizeAlong(Boxes boxes, int axis, float room) {
    // Growing children share the width whatever they hold, which gives equal buttons. In height they never get less
    // than their content, unless that scrolls.
    float needed = 0;
    for (LayoutBox& box : boxes) {
        if (box.item.grow > 0 && !Yields(box, axis)) {
            // Writing the content's size into the minimum makes both Squeeze and Share respect it.
            box.item.min[axis] = box.preferred[axis];
        }
        // Growing boxes are counted at their minimum, so the test below asks whether the least
        // they accept fits.
        box.size[axis] = box.item.grow > 0 ? box.item.min[axis] : box.preferred[axis];
        needed += box.size[axis];
    }
    if (needed > room) {
        Squeeze(boxes, axis, needed - room);
        // Heights are not shrunk any further: what Squeeze could not take runs past the end.
        if (axis == kX) {
            ShrinkToFit(boxes, room);
        }
        return;
    }
    for (LayoutBox& box : boxes) {
        if (box.item.grow > 0) {
            // Marks the box as open for Share, which subtracts the settled ones from the room
            // itself.
            box.size[axis] = -1;
        }
    }
    Share(boxes, axis, room);
}

// Where the first of `count` things starts, and the extra space after each.
Extent Spread(Justify justify, float spare, size_t count) {
    const float n = static_cast<float>(count);
    const float room = std::max(spare, 0.0f);
    switch (justify) {
        case Justify::Start: break;
        // Center and End use the signed value, so content that is too long hangs over: a spare of
        // -40 starts it at -20 and lets it stick out equally at both ends.
        case Justify::Center: return {spare / 2, 0};
        case Justify::End: return {spare, 0};
        case Justify::SpaceBetween: return {0, count > 1 ? room / (n - 1) : 0};
        // With 60 to spare and three things, SpaceAround leads with 10 and adds 20 after each,
        // while SpaceEvenly uses 15 for both and SpaceBetween adds 30 without a lead.
        case Justify::SpaceAround: return {room / n / 2, room / n};
        case Justify::SpaceEvenly: return {room / (n + 1), room / (n + 1)};
    }
    return {0, 0};
}

void PlaceAlong(const FlowStyle& flow, Boxes boxes, int axis, Extent extent) {
    // The gaps come off before anything is sized; what the boxes leave over, or overrun, then goes
    // to Spread.
    float spare = extent.length - Gaps(boxes.size(), flow.gap);
    SizeAlong(boxes, axis, spare);
    for (const LayoutBox& box : boxes) {
        spare -= box.size[axis];
    }
    const auto [lead, extra] = Spread(flow.justify, spare, boxes.size());
    float cursor = extent.start + lead;
    for (LayoutBox& box : boxes) {
        box.position[axis] = cursor;
        cursor += box.size[axis] + flow.gap + extra;
    }
}

void PlaceAcross(const FlowStyle& flow, Boxes boxes, int axis, Extent extent) {
    for (LayoutBox& box : boxes) {
        const Align align = box.item.alignSelf.value_or(flow.align);
        float length = box.preferred[axis];
        // A box is fitted to the extent if it stretches, or if it is too long and can give way. A
        // size of its own is kept in both cases.
        if ((align == Align::Stretch && !HasOwnSize(box, axis)) || (length > extent.length && Yields(box, axis))) {
            length = Limit(box, axis, extent.length);
        }
        // Stretch shares the 0.5 of Center, so a box held back by its maximum is centred: 100 wide
        // in an extent of 200, it starts 50 in.
        const float share = align == Align::Start ? 0 : align == Align::End ? 1 : 0.5f;
        box.size[axis] = length;
        box.position[axis] = extent.start + (extent.length - length) * share;
    }
}

void BreakLines(const FlowStyle& flow, Boxes children, float width) {
    int line = 0;
    float used = 0;
    for (LayoutBox& child : children) {
        if (used > 0 && used + child.preferred.x > width + kSlack) {
            ++line;
            used = 0;
        }
        child.line = line;
        used += child.preferred.x + flow.gap;
    }
}

void PlaceGridColumns(const FlowStyle& flow, Boxes children, Extent extent) {
    int columns = flow.columns;
    if (columns <= 0) {
        const float step = std::max(CellWidth(flow, children) + flow.gap, 1.0f);
        // n columns take n cells but only n - 1 gaps, so one gap is added to the width before
        // dividing: 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3. The step is at least
        // 1 to keep the division sound, and there is at least one column.
        columns = std::max(TruncateToInt((extent.length + flow.gap + kSlack) / step), 1);
    }
    const float room = extent.length - Gaps(columns, flow.gap);
    // Without a fixed cell width the columns divide the room equally, which leaves Spread nothing
    // to hand out.
    const float width = flow.cell.x > 0 ? flow.cell.x : std::max(room, 0.0f) / static_cast<float>(columns);
    const auto [lead, extra] = Spread(flow.justify, room - width * static_cast<float>(columns), columns);
    for (int i = 0; i < std::ssize(children); ++i) {
        // The height pass groups the children into rows by this number.
        children[i].line = i / columns;
        const float start = extent.start + lead + static_cast<float>(i % columns) * (width + flow.gap + extra);
        PlaceAcross(flow, children.subspan(i, 1), kX, {start, width});
    }
}

void PlaceWidths(const FlowStyle& flow, Boxes children, float width) {
    // Positions count from the parent's own left edge, so the padding is part of them. If the
    // padding exceeds the width, the extent is empty, not negative.
    const Extent extent{flow.padding.left, std::max(width - flow.padding.Total().x, 0.0f)};
    if (flow.kind == LayoutKind::Row) {
        if (flow.wrap) {
            BreakLines(flow, children, extent.length);
        }
        ForEachLine(children, [&](Boxes line) { PlaceAlong(flow, line, kX, extent); });
    } else if (flow.kind == LayoutKind::Grid) {
        PlaceGridColumns(flow, children, extent);
    } else {
        PlaceAcross(flow, children, kX, extent);
    }
}

void PlaceHeights(const FlowStyle& flow, Boxes children, float height) {
    const Extent extent{flow.padding.top, std::max(height - flow.padding.Total().y, 0.0f)};
    if (flow.kind == LayoutKind::Column) {
        PlaceAlong(flow, children, kY, extent);
    } else if (flow.kind == LayoutKind::Grid || children.back().line > 0) {
        float cursor = extent.start;
        ForEachLine(children, [&](Boxes line) {
            const float lineHeight = LineHeight(flow, line);
            PlaceAcross(flow, line, kY, {cursor, lineHeight});
            cursor += lineHeight + LineGap(flow);
        });
    } else {
        // A single row or a stack aligns its children in the full inner height, not just in that
        // of the tallest child.
        PlaceAcross(flow, children, kY, extent);
    }
}

}  // namespace

// The list must not be empty, and the caller sets the size of the first box on each axis that is
// not fitted.
void SolveLayout(std::span<LayoutBox> boxes, bool fitWidth, bool fitHeight) {
    const auto childrenOf = [&](const LayoutBox& box) { return boxes.subspan(box.firstChild, box.childCount); };
    for (const int axis : {kX, kY}) {
        for (size_t i = boxes.size(); i-- > 0;) {
            Measure(boxes[i], childrenOf(boxes[i]), axis);
        }
        // Comes between measuring and placing: the fitted size needs the children's measures, and
        // they in turn are placed within it.
        if (axis == kX ? fitWidth : fitHeight) {
            boxes.front().size[axis] = boxes.front().preferred[axis];
        }
        for (const LayoutBox& box : boxes) {
            if (box.flow && box.childCount > 0) {
                (axis == kX ? PlaceWidths : PlaceHeights)(*box.flow, childrenOf(box), box.size[axis]);
            }
        }
    }
}

}  // namespace tsr::engine
