#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"
#include "core/components/ossa_behaviour.h"
#include "engine/base/ordered_map.h"
#include "engine/time/date_time.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class CurrencyWidget;
class Leaderboard;
class ShieldPurchase;
class SimpleAnimator;
class TSRButton;
struct LeaderboardShieldOfferInfo;

// One offer button of the shield screen: its name, description, price and whether it is cooling down.
class ShieldMC : public OssaBehaviour {
public:
    using Callback = std::function<void(const std::string&)>;

    void Init(Callback onSelect);
    void OnSelect();

    const std::string& guid() const { return offerGuid; }
    void SetGuid(std::string value) { offerGuid = std::move(value); }
    void SetDisplayName(std::string_view text);
    void SetDesc(std::string_view text);
    void SetDisplayFramePrefix(std::string_view prefix);
    // Plays the shield type's frame, with "Cooldown" after it while on cooldown, and the price's frame.
    void refreshDisplayFrame();
    void SetCost(int orix, int heroPoints);
    // The button takes touches exactly when not on cooldown; on cooldown the text goes into the availability label.
    void SetCooldownState(bool bCooldown, std::string_view text);
    void SetCooldownLength(std::string_view text);

    bool OnCooldown() const { return onCooldown; }
    int OrixCost() const { return orixCost; }
    int HPCost() const { return HPCostValue; }

    Ref<TSRButton> btnMgr;
    Ref<SimpleAnimator> shieldState;
    Ref<SimpleAnimator> shieldPanelCost;
    Ref<engine::Label> shieldButtonTitle;
    Ref<engine::Label> shieldButtonLabel;
    Ref<engine::Label> shieldLabelAvailable;
    Ref<engine::Label> shieldLabelCooldown;
    Ref<engine::Label> shieldPanelCostOrixValueLabel;
    Ref<engine::Label> shieldPanelCostCurrencyValueLabel;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(ShieldMC);

    Callback callback;
    std::string offerGuid;
    std::string displayFramePrefix;
    bool onCooldown = false;
    int orixCost = 0;
    int HPCostValue = 0;
};

// What info mode lists of one offer.
struct ShieldInfo {
    std::string name;
    std::string desc;
    int orixCost = 0;
    int heroPointCost = 0;
    std::string guid;
    bool onCooldown = false;
    std::string cooldownLength;
    std::string cooldownTimeLeft;
};

// Sells the shields of one versus event: up to three offers, paid in Orix and hero points. The price is spent at once
// and the server asked to grant the shield; its refusal gives the currencies back and says so, at once, or, for a
// purchase that waited or whose screen closed meanwhile, as the screen is next shown. In info mode it lists the offers
// that are cooling down instead.
class UIShieldPurchase : public GenericWindow<ShieldPurchase, UIShieldPurchase> {
public:
    struct CachedOfferCooldown {
        std::string offerGuid;
        std::string cachedString;  // Empty once the cooldown is over.
        DateTime expiration;
    };

    void OnLoad() override;

    void OnPurchaseShield(const std::string& sGuid);
    void ShowConfirmation();
    void SendShieldPurchaseToServer(const std::string& sGuid);
    void CompletePurchase(const std::string& sGuid);
    void RefundPurchase(const std::string& sGuid);
    bool CanAffordShieldForGuid(const std::string& sGuid) const;
    bool GetShieldOfferForGuid(const std::string& sGuid, LeaderboardShieldOfferInfo& offer) const;
    static bool GetShieldOfferForGuid(const Leaderboard& leaderboard, const std::string& sGuid,
                                      LeaderboardShieldOfferInfo& offer);
    void UpdateOfferCooldowns();
    // Shows each offer whose purchase waits for the server as waiting, and sells it not; once answered, as its
    // cooldown then stands.
    void UpdateWaitingPurchases();
    // Tells, while a shield on sale would outlast its event, that the event's end ends it.
    void UpdateEventEndNote();
    bool OutlastsEvent(const LeaderboardShieldOfferInfo& offer, DateTime now) const;
    // How long the offer keeps the rating if bought now, as its confirmation says it: its own hours, or the event's
    // rest where the event's end cuts it short.
    std::string DurationBoughtNow(const LeaderboardShieldOfferInfo& offer, DateTime now) const;
    // The confirmation's time follows the clock while it stands, so that it tells what a press buys then.
    void UpdateConfirmationDuration();
    void SetCooldownState(const std::string& sOfferGuid, bool bCooldown, std::string_view sTimeStr);
    void UpdatePlayerCurrency();
    void GoBack();

    bool IsInfoMode() const { return infoMode; }
    const std::string& PendingOfferPurchaseGuid() const { return pendingOfferPurchaseGuid; }
    bool Exiting() const { return exiting; }

protected:
    void Update() override;

private:
    TSR_REFLECTED(UIShieldPurchase);

    bool infoMode = false;
    std::string leaderboardGuid;
    DateTime leaderboardEnd = DateTime::MinValue();
    std::vector<CachedOfferCooldown> cachedOfferCooldownStrings;
    std::string cachedEventEndNote;
    std::vector<std::string> shownOfferGuids;
    std::vector<std::string> waitingOfferGuids;  // Of the shown offers, those whose purchase waits for the server.
    bool waitForCurrencyPurchase = false;
    bool waitForConfirmation = false;
    bool exiting = false;
    std::string pendingOfferPurchaseGuid;
};

// The shield screen's view: the offer buttons, the event's name, the balances and info mode's text.
class ShieldPurchase : public UIShieldPurchase {
public:
    static constexpr int kMaxOfferCount = 3;

    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    void ResetInfoMode();
    void AddShieldOffer(std::string_view name, std::string_view desc, int orixCost, int heroPointCost,
                        std::string_view displayFrame, const std::string& guid, std::string_view cooldownLength);
    void AddShieldInfo(std::string_view name, std::string_view desc, int orixCost, int heroPointCost,
                       const std::string& guid, std::string_view cooldownLength);
    void UpdateShieldInfo(const std::string& guid, bool onCooldown, std::string_view timeLeft);
    void ResetShieldInfo() { shieldInfoMap.Clear(); }
    void ShowShieldInfo();
    void InfoMode();
    void SetOfferCount(int count);
    void SetEventName(std::string_view name);
    // Empty hides it.
    void SetEventEndNote(std::string_view text);
    void SetPlayerCurrency(int64_t orix, int64_t heroPoints, int64_t commandPoints);
    void SetCooldownState(const std::string& guid, bool bCooldown, std::string_view shownText,
                          std::string_view timeStr);
    void OnSelectOffer(const std::string& guid);

    void GoBack() { UIShieldPurchase::GoBack(); }
    void OnClickedDismiss() { GoBack(); }
    void OnBackClicked() { GoBack(); }

    std::vector<Ref<ShieldMC>> shieldButtons;
    OrderedMap<std::string, ShieldInfo> shieldInfoMap;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(ShieldPurchase);

    int currenShieldButtonInitIdx = 0;
    Ref<CurrencyWidget> currencyWidget;
    Ref<SceneObject> infoTxt;
    Ref<SceneObject> detailTxt;
    Ref<SceneObject> headingTxt;
    Ref<SceneObject> eventNameTxt;
    Ref<engine::Label> infoTxtLabel;
    Ref<engine::Label> eventNameTxtLabel;
    Ref<engine::Label> eventNameTxtLabelShadow;
    Ref<engine::Label> eventEndTxtLabel;
    Ref<SimpleAnimator> shieldSet;
    Ref<TSRButton> btnDismiss;
};

}  // namespace tsr
