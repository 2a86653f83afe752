#include "engine/reflect/describe.h"
#include "rewards/screens/quest_widget.h"
#include "rewards/screens/ui_vip_purchase.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

TSR_TYPE(QuestWidget, ScrollableElement) {}

bool UIVipPurchase::PrepareBattleEndForRewards() {
    TSR_UNBUILT();
    return false;
}

void QuestWidget::Setup(const Arg&) {
    TSR_UNBUILT();
}

void QuestWidget::Setup(const Info&) {
    TSR_UNBUILT();
}

void QuestWidget::OnCreate() {
    ScrollableElement::OnCreate();
}

void QuestWidget::Update() {}

void QuestWidget::ReturnFromChoicePopup(int) {
    TSR_UNBUILT();
}

}  // namespace tsr
