#pragma once

#include <memory>
#include <string>

namespace tsr {

enum class EPurchaseResult;

// How a screen that started a purchase learns how it ended. The base sends "OnPurchaseTransactionComplete" with the
// result to the window that it names, or to every open window when it names none.
class TransactionResultCallback {
public:
    static constexpr char ksIAPPurchaseEvent[] = "OnPurchaseTransactionComplete";
    static constexpr char ksInGameCurrencyPurchaseEvent[] = "OnInGameCurrencyPurchaseComplete";

    TransactionResultCallback() = default;
    explicit TransactionResultCallback(std::string movieTypeName) : movieTypeName(std::move(movieTypeName)) {}
    virtual ~TransactionResultCallback() = default;

    virtual void OnComplete(EPurchaseResult result);

    std::string movieTypeName;
};

// Tells one window, once.
class IAPTransactionCompleteCallback : public TransactionResultCallback {
public:
    explicit IAPTransactionCompleteCallback(std::string windowName);
    void OnComplete(EPurchaseResult result) override;

private:
    bool told = false;
};

using TransactionResultCallbackPtr = std::shared_ptr<TransactionResultCallback>;

}  // namespace tsr
