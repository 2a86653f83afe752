#pragma once

#include "app/widgets/lists/scrollable_element.h"

namespace tsr {

class ComicCoverWidget;

// One cover in the list of a battle's rewards.
class ComicWidgetItemBattleEndSP : public ScrollableElement {
public:
    Vec2 rectSize() const override { return _rectSize; }
    void Setup(const Arg& data) override;

    Ref<ComicCoverWidget> cover;
    Vec2 _rectSize{};
};

}  // namespace tsr
