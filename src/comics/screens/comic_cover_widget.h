#pragma once

#include "app/widgets/lists/scrollable_element.h"

namespace tsr {

// Shows a comic's cover.
class ComicCoverWidget : public ScrollableElement {
public:
    Vec2 rectSize() const override;
    void Setup(const Arg& data) override;
};

}  // namespace tsr
