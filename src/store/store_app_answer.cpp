/*
 * Connects the app layer to the store without the app knowing the store's classes. Each call looks
 * up the wall manager or the commerce afresh, so the answer follows them as they come and go:
 * queries say no and notifications are dropped while they are absent.
 */
#include <string>
#include <string_view>

#include "app/app_store.h"
#include "engine/base/ref.h"
#include "net/game_client.h"
#include "store/kelm_commerce.h"
#include "store/store_wall_manager.h"

namespace tsr {
namespace {

// The store answers the app from its walls and its commerce, each when it is in the scenes.
class StoreAsAppStore final : public AppStore {
public:
    bool DoesStorefrontHaveOverridesActive(std::string_view storefrontId) override {
        const StoreWallManager* walls = StoreWallManager::Inst();
        return walls && walls->DoesStorefrontHaveOverridesActive(storefrontId);
    }

    bool CanHandlePurchasedItems() override {
        const KelmCommerce* commerce = KelmCommerce::Inst();
        return commerce && GameClient::GetInstance() && commerce->HasReceivedItemInfo() &&
               commerce->CanHandlePurchasedItems();
    }
    void OnItemPurchased(const std::string& itemId, EPurchaseResult result,
                         const PurchaseReceiptData& receipt) override {
        if (KelmCommerce* commerce = KelmCommerce::Inst()) {
            commerce->OnItemPurchased(itemId, result, receipt);
        }
    }
    void OnItemInfoRefreshed(ERefreshResult result) override {
        if (KelmCommerce* commerce = KelmCommerce::Inst()) {
            commerce->OnItemInfoRefreshed(result);
        }
    }
};

// The initializer runs for its side effect, registering the answer during static initialization.
// The object is a function static because its address must stay valid after the lambda returns.
const bool kStoreAnswersTheApp = [] {
    static StoreAsAppStore answer;
    AppStore::SetAnswer(&answer);
    return true;
}();

}  // namespace
}  // namespace tsr
