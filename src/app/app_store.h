#pragma once

#include <string>
#include <string_view>

namespace tsr {

enum class EPurchaseResult;
enum class ERefreshResult;
struct PurchaseReceiptData;

// What the app asks of the store above it: whether a storefront shows its overrides, for the badge of the currency
// widget, and the device store's callbacks, which the application's root hands on to the commerce. The app owns this,
// so that it includes none of the store; the store implements it, and sets itself up as the answer as the program
// starts. A question with nobody to answer it is a fault, and throws.
class AppStore {
public:
    static AppStore& Get();
    static void SetAnswer(AppStore* answer);

    // False while the store walls' manager is not in the scenes.
    virtual bool DoesStorefrontHaveOverridesActive(std::string_view storefrontId) = 0;

    // False while the commerce manager or the game client is not in the scenes, or before the items' information has
    // come.
    virtual bool CanHandlePurchasedItems() = 0;
    // Nothing happens while the commerce manager is not in the scenes.
    virtual void OnItemPurchased(const std::string& itemId, EPurchaseResult result,
                                 const PurchaseReceiptData& receipt) = 0;
    virtual void OnItemInfoRefreshed(ERefreshResult result) = 0;

protected:
    ~AppStore() = default;
};

}  // namespace tsr
