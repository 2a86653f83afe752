/*
 * Carries out the commands that finish in a single frame: each Go here returns true at once. A
 * null view skips the drawing, but a delegate still runs, since it carries a step of the rules.
 */
#include "battle/flow/queue/commands.h"

#include "battle/flow/battle_view.h"
#include "battle/flow/queue/ui_interaction_queue.h"
#include "engine/base/checked.h"

namespace tsr {

bool UIIActivateDelegate::Go(float, BattleView*) {
    deleg();
    return true;
}

bool UIISelectTile::Go(float, BattleView* ui) {
    if (ui) {
        ui->Tiles().SetTileSelected(loc, select);
    }
    return true;
}

bool UIIPlayHighlightTileSubtypeEffect::Go(float, BattleView* ui) {
    if (ui && loc.IsValid()) {
        ui->Tiles().PlayHighlightTileSubtypeEffect(loc);
    }
    return true;
}

void UIIPlayHighlightTileSubtypeEffect::NotifyTileLocChanged(TileLocation oldLoc, TileLocation newLoc) {
    if (loc == oldLoc) {
        loc = newLoc;
    }
}

bool UIISettleTiles::Go(float, BattleView* ui) {
    if (ui) {
        ui->Tiles().SettleTiles();
        for (int i = 0; i < Count(oldLocs); ++i) {
            // The pairs are applied one by one, so their order counts.
            queue.NotifyTileLocationChanged(oldLocs[i], At(newLocs, i));
        }
    }
    return true;
}

}  // namespace tsr
