/*
 * Hands a comic's data on to the cover widget, and leaves the cover as it was when the argument
 * holds none.
 */
#include "missions/screens/comic_widget_item_battle_end_sp.h"

#include "comics/screens/comic_cover_widget.h"
#include "engine/reflect/describe.h"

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
