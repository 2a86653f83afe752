#include "store/transaction_result_callback.h"

#include "app/ui/ui_manager.h"
#include "content/records/purchase_result.h"
#include "store/combined/combined_store_purchase.h"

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

void TransactionCompleteCallback::OnComplete(EPurchaseResult result) {
    if (const std::shared_ptr<CombinedStoreBundlePurchase> target = purchase.lock()) {
        target->OnAsyncPurchaseCompleted(result);
    }
}

void OnPurchaseOrixCanisterCompleteCallback::OnComplete(EPurchaseResult result) {
    if (IOrixCanisterPurchaseListener* listener = IOrixCanisterPurchaseListener::current) {
        listener->OnPurchaseOrixCanisterComplete(result);
    }
}

void OnPurchaseVipCompleteCallback::OnComplete(EPurchaseResult result) {
    if (IVipPurchaseListener* listener = IVipPurchaseListener::current) {
        listener->OnPurchaseVipComplete(result);
    }
}

}  // namespace tsr
