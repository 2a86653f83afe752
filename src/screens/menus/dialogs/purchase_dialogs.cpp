/*
 * Supplies the texts and exits of the store's notices on top of UITextDialog. Wording comes from
 * GameStateData, with a generic localized text where a field there is empty, or from fixed keys.
 * Some of that shared state is reset when a dialog goes back to its pool.
 */
#include "screens/menus/dialogs/purchase_dialogs.h"

#include "app/ui/ui_manager.h"
#include "content/localization/localization_manager.h"
#include "engine/reflect/describe.h"
#include "save/game_state_data.h"

namespace tsr {

TSR_TYPE(UICannotPurchaseItems, UITextDialog) {}

void UICannotPurchaseItems::OnLoad() {
    UITextDialog::OnLoad();
    // The message alone decides: with a title set but no message, the dialog still leaves at once.
    if (GameStateData::Inst()->cannotPurchaseItemsLocalizedErrorMessage.empty()) {
        UIManager::TriggerTransition(UITrigger::kDone);
    }
}

std::string UICannotPurchaseItems::GetTitle() {
    const std::string& given = GameStateData::Inst()->cannotPurchaseItemsLocalizedTitle;
    return given.empty() ? LocalizationManager::Localize("Purchase_GenericCannotGetItems_Title") : given;
}

std::string UICannotPurchaseItems::GetBody() {
    const std::string& given = GameStateData::Inst()->cannotPurchaseItemsLocalizedErrorMessage;
    return given.empty() ? LocalizationManager::Localize("Purchase_GenericCannotGetItems") : given;
}

void UICannotPurchaseItems::OnReleasedToPool() {
    UITextDialog::OnReleasedToPool();
    // Both fields outlive the dialog; a title left here would head the next refusal that sets only
    // a message.
    GameStateData::Inst()->cannotPurchaseItemsLocalizedTitle.clear();
    GameStateData::Inst()->cannotPurchaseItemsLocalizedErrorMessage.clear();
}

TSR_TYPE(UIIAPNotification, UITextDialog) {}

void UIIAPNotification::OnLoad() {
    SetUITrigger(UITrigger::kIAPDone);
    UITextDialog::OnLoad();
}

void UIIAPNotification::OnReleasedToPool() {
    UITextDialog::OnReleasedToPool();
    // Lowered on release, not when the player answers, and also for the failure notice, which
    // inherits this method.
    GameStateData::Inst()->currencyPurchaseOneItemWaitingForPurchaseResult = false;
}

TSR_TYPE(UIIAPPurchaseFailNotification, UIIAPNotification) {}

std::string UIIAPPurchaseFailNotification::GetTitle() {
    const std::string& token = GameStateData::Inst()->IAPErrorTitleKey;
    // Title and body fall back separately: a title key without a body key shows that title over
    // the generic body.
    return LocalizationManager::Localize(token.empty() ? "UI_IAP_PurchaseFail_Title" : token);
}

std::string UIIAPPurchaseFailNotification::GetBody() {
    // The result's name is a code for developers: the player reads words only.
    const std::string& token = GameStateData::Inst()->IAPErrorBodyKey;
    return LocalizationManager::Localize(token.empty() ? "UI_IAP_PurchaseFail_Body" : token);
}

TSR_TYPE(UICantAffordUnlockNotification, UITextDialog) {}

void UICantAffordUnlockNotification::OnLoad() {
    titleLocKey = "UI_RosterManagement_CantAffordUnlockNotificationTitle";
    bodyLocKey = "UI_RosterManagement_CantAffordUnlockNotificationBody";
    UITextDialog::OnLoad();
}

void UICantAffordUnlockNotification::Done() {
    // The base Done is not called, so this trigger takes the place of the usual exit.
    UIManager::TriggerTransition(UITrigger::kCurrencyWidgetBuy);
}

}  // namespace tsr
