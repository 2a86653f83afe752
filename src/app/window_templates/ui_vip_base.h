#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"
#include "core/ids/hstring.h"
#include "engine/time/date_time.h"

namespace tsr {

class ComicWidgetSmallConfig;

// What the three VIP windows share, without their classes.
namespace vip_base {

// The streak rewards to offer at a load: none unless the window may show them and the offer still runs.
std::vector<HString> StreakRewardsToOffer(bool canDisplayIfEligible);
// A comic's small configuration, or null for an id that no comic (conversion comics included) has.
std::shared_ptr<ComicWidgetSmallConfig> MakeComicConfig(std::string_view comicId, std::string_view textureSymbol,
                                                        bool earned);
DateTime ServerNow();
DateTime StreakRewardExpiration();
// The store item that makes a player VIP.
const std::string& VipItem();
// The comic id of the `index`th reward that a new VIP gets at once, or empty when there are fewer.
std::string InitialReward(size_t index);

// A countdown's text and the moment that it next changes.
struct Countdown {
    std::string text;
    DateTime changesAt;
};
// `textKey` with its "${Countdown}" as the whole time from `now` to `end`, never below zero.
Countdown CountdownTo(std::string_view textKey, DateTime end, DateTime now);
void ClearForceDisplayVipPopup();
// What a window that does not override one of the base's operations says when it is reached.
[[noreturn]] void NotImplemented(std::string_view operation);

}  // namespace vip_base

// The base of the VIP popup, purchase and upsell: it shows the reward comics and the streak-bonus offer while that
// runs, and refreshes the timers. `TFront` is the view, `TBack` the logic that derives from this.
template <class TFront, class TBack>
class UIVipBase : public GenericWindow<TFront, TBack> {
public:
    using ConfigCallback = void (UIVipBase::*)(std::shared_ptr<ComicWidgetSmallConfig>);

    void OnLoad() override {
        const std::vector<HString> streak = vip_base::StreakRewardsToOffer(canDisplayRewardStreakBonusOfferIfEligible);
        if (!streak.empty()) {
            displayingRewardStreakBonusOffer = true;
            for (size_t i = 0; i < streak.size(); ++i) {
                SetComicInfo(&UIVipBase::AddStreakReward, streak[i].ToString(),
                             "VipBase_StreakReward_" + std::to_string(i), false);
            }
            ShowRewardStreakBonusOffer();
        }
        UpdateTimers();
        vip_base::ClearForceDisplayVipPopup();
    }

    // Shows `iNumRewards` ids from `iFirst`; those up to `iLastReward` are earned. Nothing when the list is too short.
    void SetRewardList(int iFirst, int iNumRewards, int iLastReward, const std::vector<HString>& vRewardsList) {
        if (iFirst < 0 || static_cast<int64_t>(vRewardsList.size()) < static_cast<int64_t>(iFirst) + iNumRewards) {
            return;
        }
        InitializeScroller();
        for (int i = 0; i < iNumRewards; ++i) {
            SetComicInfo(&UIVipBase::AddRewardComic, vRewardsList[iFirst + i].ToString(),
                         "VipPurchase_Reward_" + std::to_string(i), iLastReward >= iFirst + i);
        }
    }

    // Hands the comic's configuration to the callback; an unknown comic is skipped.
    void SetComicInfo(ConfigCallback sASFunc, std::string_view sComicIdentifier, std::string_view sTextureSub,
                      bool bEarned) {
        std::shared_ptr<ComicWidgetSmallConfig> config =
            vip_base::MakeComicConfig(sComicIdentifier, sTextureSub, bEarned);
        if (config && sASFunc) {
            (this->*sASFunc)(std::move(config));
        }
    }

    virtual void AddStreakReward(std::shared_ptr<ComicWidgetSmallConfig> /*config*/) {
        vip_base::NotImplemented("AddStreakReward");
    }
    virtual void InitializeScroller() { vip_base::NotImplemented("InitializeScroller"); }
    virtual void AddRewardComic(std::shared_ptr<ComicWidgetSmallConfig> /*config*/) {
        vip_base::NotImplemented("AddRewardComic");
    }
    virtual void OnRewardStreakBonusOfferExpired() { vip_base::NotImplemented("OnRewardStreakBonusOfferExpired"); }
    virtual void ShowRewardStreakBonusOffer() { vip_base::NotImplemented("ShowRewardStreakBonusOffer"); }
    virtual void UpdateTimers() { vip_base::NotImplemented("UpdateTimers"); }

    // The purchase and the upsell offer the streak bonus whenever it runs; the popup decides for each opening.
    bool canDisplayRewardStreakBonusOfferIfEligible = true;
    bool displayingRewardStreakBonusOffer = false;
    // Server time.
    DateTime nextTimerUpdate;

protected:
    void Update() override {
        const DateTime now = vip_base::ServerNow();
        if (displayingRewardStreakBonusOffer && now >= vip_base::StreakRewardExpiration()) {
            displayingRewardStreakBonusOffer = false;
            OnRewardStreakBonusOfferExpired();
        }
        if (now > nextTimerUpdate) {
            UpdateTimers();
        }
    }
};

}  // namespace tsr
