#pragma once

#include "core/components/ossa_behaviour.h"
#include "engine/reflect/arg.h"
#include "engine/reflect/fwd.h"

namespace tsr {

// The view of one entry of a ReRecycleScrollingList. It is used for one entry after another.
class ScrollableElement : public OssaBehaviour {
public:
    // The room that it takes in the list. It is asked of the template, not of a copy.
    virtual Vec2 rectSize() const = 0;
    // Whether, in a list that flows its entries into lines, it begins a line even where it would fit beside the last.
    virtual bool StartsLine() const { return false; }
    virtual void Setup(const Arg& data) = 0;
};

// Gives another element, somewhere inside it, a room of a fixed size.
class SimpleScrollableElement : public ScrollableElement {
public:
    Vec2 rectSize() const override { return _rectSize; }
    void Setup(const Arg& data) override { scrollableElement->Setup(data); }

private:
    TSR_REFLECTED(SimpleScrollableElement);

    Ref<ScrollableElement> scrollableElement;
    Vec2 _rectSize{};
};

}  // namespace tsr
