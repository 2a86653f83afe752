#pragma once

#include <memory>
#include <string>

namespace tsr {

enum class EPurchaseResult;
class CombinedStoreBundlePurchase;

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

// Hands the result to the combined store's bundle purchase that started it, while that purchase lives.
class TransactionCompleteCallback : public TransactionResultCallback {
public:
    explicit TransactionCompleteCallback(std::weak_ptr<CombinedStoreBundlePurchase> purchase)
        : purchase(std::move(purchase)) {}
    void OnComplete(EPurchaseResult result) override;

    std::weak_ptr<CombinedStoreBundlePurchase> purchase;
};

// What the canister popup's logic half hears of a purchase; it registers itself while it exists.
class IOrixCanisterPurchaseListener {
public:
    static inline IOrixCanisterPurchaseListener* current = nullptr;
    virtual void OnPurchaseOrixCanisterComplete(EPurchaseResult result) = 0;

protected:
    ~IOrixCanisterPurchaseListener() = default;
};

// What the VIP purchase screen's logic half hears of a purchase; it registers itself while it exists.
class IVipPurchaseListener {
public:
    static inline IVipPurchaseListener* current = nullptr;
    virtual void OnPurchaseVipComplete(EPurchaseResult result) = 0;

protected:
    ~IVipPurchaseListener() = default;
};

// Tells the canister popup, when it is open; nobody otherwise.
class OnPurchaseOrixCanisterCompleteCallback : public TransactionResultCallback {
public:
    void OnComplete(EPurchaseResult result) override;
};

// Tells the VIP purchase screen, when it is open; nobody otherwise.
class OnPurchaseVipCompleteCallback : public TransactionResultCallback {
public:
    void OnComplete(EPurchaseResult result) override;
};

using TransactionResultCallbackPtr = std::shared_ptr<TransactionResultCallback>;

}  // namespace tsr
