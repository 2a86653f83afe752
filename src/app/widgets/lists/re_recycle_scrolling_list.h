#pragma once

#include "app/widgets/lists/base_scrolling_list.h"
#include "engine/ui/controls/scroll_view.h"

namespace tsr {

// A list that flows its entries into rows or columns by itself, and has views only for those in sight.
// `use: shared/flow_list` gives one.
class ReRecycleScrollingList : public BaseScrollingList {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    // Margins inside the content.
    struct Padding {
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
    };

    void Restart(bool resetContainerPosition = true) override;
    // Lays out if need be, and gives views to the entries in sight. It runs by itself late in a frame.
    void Refresh();
    // Places the entries without giving them views: the next refresh does, also when nothing else has changed.
    void RecalculateLayout();
    // The entries, the size or the scroll position have changed since the last refresh.
    bool IsDirty() const;
    // Makes every view anew.
    void TryAgain();
    // All zero until the entry has been laid out.
    Rect PositionAt(int index) const { return At(entities, index)->rect.value_or(Rect()); }
    // Hands the keys, ringed, to the first control in sight that a tap could press among the entries' own (not those
    // of a list inside an entry), from which the arrows then move on; false when there is none.
    bool GiveKeysToFirstControl() const;

    Ref<ScrollView> scroller;
    ScrollDirection direction = ScrollDirection::Horizontal;
    // Where the entries sit when they leave room.
    Alignment alignment = Alignment::MiddleCenter;
    Padding padding;
    Vec2 spacing{};
    // Added to the size of the window in which entries count as in sight, half on each side.
    Vec2 viewRectSizeAddup{};
    bool clampIfNotEnoughElements = true;

protected:
    void OnCreate() override;
    void LateUpdate() override;
    // After the scroll view has moved its content.
    int ExecutionOrder() const override { return 10; }

private:
    // Answers the size of the block of entries.
    Vec2 FlowEntities(Vec2 room);
    void UpdateViews(const Rect& window);
    void ShowEntity(Entity& entity, int index, int siblingIndex);
    void ClampIfContentFits();

    // As of the last refresh.
    std::optional<Vec2> originalContainerSize;
    std::optional<Vec2> scrollOffset;
    std::optional<ScrollMovement> initialMovementType;
    // Laid out since the views were last placed.
    bool viewsBehindLayout = false;
};

}  // namespace tsr
