#pragma once

#include <string>

#include "engine/base/delegate.h"

namespace tsr {

enum class EPurchaseResult;
enum class ERefreshResult;
struct PurchaseReceiptData;

// How the store's back end reaches the application. The application root fills one and installs it.
struct EngineVirtuals {
    // The one that is installed, or null.
    static inline EngineVirtuals* engineVirtuals = nullptr;

    Delegate<bool()> canHandlePurchasedItems;
    Delegate<void(const std::string& itemId, EPurchaseResult, const PurchaseReceiptData&)> onItemPurchased;
    Delegate<void(ERefreshResult)> onItemInfoRefreshed;
};

}  // namespace tsr
