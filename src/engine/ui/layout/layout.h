#pragma once

#include "engine/ui/canvas/canvas_component.h"
#include "engine/ui/layout/layout_style.h"

namespace tsr::engine {

// Places its object's active children in a row, a column, a grid or a stack. A child is as large as its content unless
// it has a size of its own. Outside any other layout the group itself fits its children, on each axis where it has no
// size of its own and is not stretched between anchors; a label or an image does the same.
class LayoutGroup : public CanvasComponent {
public:
    explicit LayoutGroup(const FlowStyle& style = {}) : style(style) {}

    const FlowStyle& Style() const { return style; }
    void SetStyle(const FlowStyle& value) { AssignForLayout(style, value); }
    void SetGap(float value) { AssignForLayout(style.gap, value); }
    void SetPadding(const Insets& value) { AssignForLayout(style.padding, value); }
    void SetColumns(int value) { AssignForLayout(style.columns, value); }

protected:
    void OnChildrenChanged() override { InvalidateLayout(); }

private:
    void Join(CanvasNode& node) override;

    FlowStyle style;
};

// What its object asks of the layout around it.
class LayoutElement : public CanvasComponent {
public:
    explicit LayoutElement(const ItemStyle& style = {}) : style(style) {}

    const ItemStyle& Style() const { return style; }
    void SetStyle(const ItemStyle& value) { AssignForLayout(style, value); }
    // Holds over the transform's own size, on each axis where it is above 0.
    void SetPreferredSize(Vec2 value) { AssignForLayout(style.size, value); }
    void SetMinSize(Vec2 value) { AssignForLayout(style.min, value); }
    void SetGrow(float value) { AssignForLayout(style.grow, value); }

    bool IgnoresLayout() const { return ignoreLayout; }
    // Takes the object out of the flow: its anchors place it.
    void SetIgnoreLayout(bool value) { AssignForLayout(ignoreLayout, value); }

private:
    void Join(CanvasNode& node) override;

    ItemStyle style;
    bool ignoreLayout = false;
};

// Makes its object as large as its content, whatever its own size and anchors say.
class SizeFitter : public CanvasComponent {
public:
    bool fitWidth = false;
    bool fitHeight = true;

private:
    void Join(CanvasNode& node) override;
};

}  // namespace tsr::engine
