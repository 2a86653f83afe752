#include "engine/reflect/describe.h"
#include "rewards/screens/player_xp_widget_mc.h"
#include "rewards/screens/quest_widget.h"
#include "rewards/screens/ui_vip_purchase.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

TSR_TYPE(PlayerXPWidgetMC, OssaBehaviour) {}
TSR_TYPE(QuestWidget, OssaBehaviour) {}

void UIVipPurchase::PrepareBattleEndForRewards() {
    TSR_UNBUILT();
}

void PlayerXPWidgetMC::SetXPProgress(std::string_view, std::string_view, int, int, bool, bool, bool, bool) {
    TSR_UNBUILT();
}

void QuestWidget::Setup(const Info&) {
    TSR_UNBUILT();
}

const std::shared_ptr<QuestData>& QuestWidget::GetQuest() const {
    TSR_UNBUILT();
    static const std::shared_ptr<QuestData> none;
    return none;
}

void QuestWidget::ReturnFromChoicePopup(int) {
    TSR_UNBUILT();
}

}  // namespace tsr
