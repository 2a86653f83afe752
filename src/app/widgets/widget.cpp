/*
 * Moves the focus of keys and controllers through groups of widgets. A binding is handled only by
 * a widget that has the focus; a group offers it to its focused child first, and steps along its
 * own axis if the child declines. Membership is held twice, in the group's list and in the child's
 * parent, so adding and removing go through the group to change both.
 */
#include "app/widgets/widget.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/transform.h"

namespace tsr {

namespace InputBinding = KelmConstants::InputBinding;

TSR_TYPE(Widget, Component) {}

TSR_TYPE(WidgetGroup, Widget) {}

void Widget::OnBindingDown(std::string_view bindingName) {
    if (bfocused) {
        HandleBindingDown(bindingName);
    }
}

void Widget::SetParentWidget(WidgetGroup* group) {
    parent = group;
    GetTransform().SetParent(group ? &group->GetTransform() : nullptr);
}

void WidgetGroup::AddChildWidget(Widget& widget) {
    WidgetGroup* oldGroup = widget.parentWidget();
    if (oldGroup == this) {
        return;
    }
    // Leaving the old group comes first, because removal also clears the parent; done after
    // SetParentWidget, it would undo the new link.
    if (oldGroup) {
        oldGroup->RemoveChildWidget(widget);
    }
    children.emplace_back(&widget);
    widget.SetParentWidget(this);
}

void WidgetGroup::RemoveChildWidget(Widget& widget) {
    widget.SetParentWidget(nullptr);
    if (std::erase(children, Ref(&widget)) == 0) {
        Log::Error("WidgetGroup.RemoveChildWidget: Attempted to remove {} which is not a child of {}", widget.Name(),
                   Name());
    }
}

void WidgetGroup::RemoveAllChildWidgets() {
    for (const Ref<Widget>& child : std::exchange(children, {})) {
        if (child) {
            child->SetParentWidget(nullptr);
        }
    }
}

Widget* WidgetGroup::Sibling(const Widget& widget, int step) {
    const WidgetGroup* group = widget.parentWidget();
    for (int index = 0; group && index < Count(group->children); ++index) {
        // With children A, B and C and a step of -1, B gives A, while A would need index -1, so
        // the search runs out and the answer is null.
        if (group->children[index] == &widget && IsValidIndex(group->children, index + step)) {
            return group->children[index + step];
        }
    }
    return nullptr;
}

void WidgetGroup::SetFocus(Widget* widget) {
    const Ref<Widget> old = focus;
    if (old == widget) {
        return;
    }
    if (old) {
        old->OnBlurred();
    }
    if (widget) {
        widget->OnFocused();
    }
    // Changes only after both widgets have been told, so during OnBlurred and OnFocused the group
    // still holds the old focus. Listeners are called last and see the new one.
    focus = widget;
    onFocusChanged(this, old, widget);
}

bool WidgetGroup::HandleBindingDown(std::string_view bindingName) {
    if (!focus) {
        return false;
    }
    if (focus->HandleBindingDown(bindingName)) {
        return true;
    }
    const bool back = bindingName == (vertical ? InputBinding::kUp : InputBinding::kLeft);
    if (!back && bindingName != (vertical ? InputBinding::kDown : InputBinding::kRight)) {
        return false;
    }
    if (Widget* neighbour = back ? GetPrevSibling(*focus) : GetNextSibling(*focus)) {
        SetFocus(neighbour);
    }
    // An arrow along the axis counts as taken even at the end of the row, so an enclosing group
    // does not move its own focus as well.
    return true;
}

}  // namespace tsr
