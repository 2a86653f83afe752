/*
 * Passes a list item's data on to its cover; an item without data leaves the cover as it was.
 */
#include "screens/missions/comic_widget_item_battle_end_sp.h"

#include "engine/reflect/describe.h"
#include "screens/comics/comic_cover_widget.h"

namespace tsr {

TSR_TYPE(ComicWidgetItemBattleEndSP, ScrollableElement) {
    TSR_FIELD(cover);
    TSR_FIELD(_rectSize);
}

void ComicWidgetItemBattleEndSP::Setup(const Arg& data) {
    if (!data.IsNone()) {
        cover->Setup(data);
    }
}

}  // namespace tsr
