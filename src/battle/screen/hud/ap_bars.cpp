#include "battle/screen/hud/ap_bars.h"

#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(AbilityChargeIndicator, Component) {
    TSR_FIELD(tileCount);
    TSR_FIELD(tileCountTileCounter);
}

void AbilityChargeIndicator::SetBarCharge(int bar, int units) {
    At(barCharge, bar) = units;
    tileCountTileCounter[bar]->SetText(std::to_string(units));
}

int AbilityChargeIndicator::GetBarCharge(int bar) const {
    return At(barCharge, bar);
}

void AbilityChargeIndicator::ModifyAndShowBarCharge(int bar, int total, bool, bool) {
    if (total != GetBarCharge(bar)) {
        tileCount[bar]->GotoAndPlayByLabel("Pulse");
    }
    SetBarCharge(bar, total);
}

void AbilityChargeIndicator::EnableAuxiliaryCharge(bool enable) {
    tileCount[kAuxiliaryBar]->Object().SetActive(enable);
}

}  // namespace tsr
