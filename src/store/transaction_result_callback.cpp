#include "store/transaction_result_callback.h"

#include "app/ui/ui_manager.h"
#include "store/purchase_result.h"

namespace tsr {

void TransactionResultCallback::OnComplete(EPurchaseResult result) {
    UIManager::BroadcastEventTo(movieTypeName, ksIAPPurchaseEvent, {result}, false);
}

IAPTransactionCompleteCallback::IAPTransactionCompleteCallback(std::string windowName)
    : TransactionResultCallback(std::move(windowName)) {}

void IAPTransactionCompleteCallback::OnComplete(EPurchaseResult result) {
    if (!std::exchange(told, true)) {
        TransactionResultCallback::OnComplete(result);
    }
}

}  // namespace tsr
