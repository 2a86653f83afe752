#pragma once

#include <memory>
#include <string>

#include "content/records/item_info.h"

namespace tsr {

enum class EPurchaseResult;

// How a refresh of the store's products ended.
enum class ERefreshResult { RefreshSuccess, RefreshFailure, RefreshNoProducts };

// The store's receipt of a transaction. A failure carries an empty one.
struct PurchaseReceiptData {
    std::string payload;
    std::string payload2;
    std::string store;
    std::string transactionID;
    std::string purchaseToken;
};

// A transaction that a back end reported: a success, a payment the store holds, or a failure.
struct CompletedTransaction {
    ProductID productID;
    EPurchaseResult result{};
    PurchaseReceiptData purchaseReceiptData;
    std::string transactionID;  // Empty for failures made here.
};

using CompletedTransactionPtr = std::shared_ptr<CompletedTransaction>;

// How a currency writes its prices.
struct CurrencyInfo {
    std::string currencyCode;
    std::string currencySymbol;
    bool symbolBeforeAmount = false;
    int digitsAfterDecimalPoint = 0;
};

}  // namespace tsr
