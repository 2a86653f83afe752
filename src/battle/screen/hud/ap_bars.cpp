/*
 * Keeps the AP total of each bar of one side and shows it on that bar's counter. Derived classes
 * extend these methods and call them first.
 */
#include "battle/screen/hud/ap_bars.h"

#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(AbilityChargeIndicator, Component) {
    TSR_FIELD(tileCount);
    TSR_FIELD(tileCountTileCounter);
}

int AbilityChargeIndicator::GetBarCharge(int bar) const {
    return IsValidIndex(barCharge, bar) ? barCharge[bar] : 0;
}

void AbilityChargeIndicator::ModifyAndShowBarCharge(int bar, int total, bool, bool) {
    // The exchange stores the new total and gives back the old one: going from 4 to 7 redraws, a
    // second 7 does not. Totals start at 0, so a first 0 leaves the counter untouched. The index
    // is tested first, which keeps a bad bar from being written.
    if (!IsValidIndex(barCharge, bar) || std::exchange(barCharge[bar], total) == total) {
        return;
    }
    At(tileCountTileCounter, bar)->SetText(std::to_string(total));
    At(tileCount, bar)->GotoAndPlayByLabel("Changed");
}

void AbilityChargeIndicator::EnableAuxiliaryCharge(bool enable) {
    At(tileCount, kAuxiliaryBar)->Object().SetActive(enable);
}

}  // namespace tsr
