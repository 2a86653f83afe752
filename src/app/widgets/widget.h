#pragma once

#include <vector>

#include "app/ui/input/binding_handlers.h"
#include "engine/base/delegate.h"
#include "engine/scene/component.h"

namespace tsr {

class WidgetGroup;

// A part of a window that can hold the focus of keys and controllers.
class Widget : public Component, public IBindingDownHandler {
public:
    // Hands the binding to HandleBindingDown while it has the focus.
    void OnBindingDown(std::string_view bindingName) final;
    // True when it took the binding.
    virtual bool HandleBindingDown(std::string_view /*bindingName*/) { return false; }
    virtual void OnFocused() { bfocused = true; }
    virtual void OnBlurred() { bfocused = false; }

    bool focused() const { return bfocused; }
    WidgetGroup* parentWidget() const { return parent; }
    // Also moves its object under the group's or, with none, to the root of the scene.
    void SetParentWidget(WidgetGroup* group);

private:
    Ref<WidgetGroup> parent;
    bool bfocused = false;
};

// A row or a column of widgets, along which the arrow bindings move the focus.
class WidgetGroup : public Widget {
public:
    // Gets the group, the old focus and the new.
    Delegate<void(WidgetGroup*, Widget*, Widget*)> onFocusChanged;

    void Setup(bool isVertical) { vertical = isVertical; }
    // Takes it from the group that it is in.
    void AddChildWidget(Widget& widget);
    void RemoveChildWidget(Widget& widget);
    void RemoveAllChildWidgets();
    int GetChildWidgetCount() const { return Count(children); }
    Widget* GetChildWidget(int index) const { return At(children, index); }
    // Null at either end of its group.
    static Widget* GetPrevSibling(const Widget& widget) { return Sibling(widget, -1); }
    static Widget* GetNextSibling(const Widget& widget) { return Sibling(widget, 1); }

    // Null for none.
    void SetFocus(Widget* widget);
    bool HandleBindingDown(std::string_view bindingName) override;

private:
    static Widget* Sibling(const Widget& widget, int step);

    std::vector<Ref<Widget>> children;
    Ref<Widget> focus;
    bool vertical = false;
};

}  // namespace tsr
