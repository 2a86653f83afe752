#include "app/ui/ui_movie_helpers.h"

#include "app/common/kelm_utilities.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_names.h"
#include "save/game_state_data.h"
#include "store/confirmation_type.h"
#include "store/purchaseable_items.h"
#include "store/store_wall_manager.h"

namespace tsr::UIMovieHelpers {

void ShowConfirmationPopup(ConfirmationType type, const SerializableDictionary<CurrencyType, int64_t>& cost,
                           std::string sStringSubstitution, std::string sStringSubstitution2,
                           std::shared_ptr<ConfirmationCallback> callback) {
    GameStateData& state = *GameStateData::GetInstance();
    state.confirmationPopupType = type;
    state.confirmationPopupCost = cost;
    state.confirmationPopupStringSubstitution = std::move(sStringSubstitution);
    state.confirmationPopupStringSubstitution2 = std::move(sStringSubstitution2);
    if (callback) {
        state.confirmationPopupConfirmationDelegate = std::move(callback);
    }
    state.confirmationPopupConfirmed.reset();
    UIManager::TriggerTransition(UITrigger::kShowConfirmationPopup);
}

void ShowConfirmationPopupNoDelegate(ConfirmationType type, const SerializableDictionary<CurrencyType, int64_t>& cost,
                                     std::string sStringSubstitution, std::string sStringSubstitution2) {
    ShowConfirmationPopup(type, cost, std::move(sStringSubstitution), std::move(sStringSubstitution2), nullptr);
}

void ShowPurchaseCurrencyPack(const Currency& need, std::string sPurchasedFrom,
                              std::shared_ptr<ConfirmationCallback> pConfirmationCallback) {
    GameStateData& state = *GameStateData::GetInstance();
    state.currencyPurchaseOneItemCurrencyNeeded = {};
    state.currencyPurchaseOneItemCurrencyNeeded.Add(need.currencyType, need.amount);
    state.currencyPurchaseJustInTimePurchasedFrom = std::move(sPurchasedFrom);
    if (pConfirmationCallback) {
        state.mCurrencyPurchaseJustInTimeConfirmationDelegate = std::move(pConfirmationCallback);
    }
    UIManager::TriggerTransition(UITrigger::kOneItemCurrencyPurchase);
}

bool ShouldShowCurrencyWidgetBadge() {
    const StoreWallManager* walls = StoreWallManager::Inst();
    return walls && walls->DoesStorefrontHaveOverridesActive("CurrencyStore");
}

}  // namespace tsr::UIMovieHelpers
