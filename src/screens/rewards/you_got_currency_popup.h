#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/ui/you_got_currency_popup.h"
#include "app/widgets/lists/scrollable_element.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class ReRecycleScrollingList;
class SimpleAnimator;
class TSRButton;

// One currency of the popup and its amount.
class YouGotCurrencyPopupGroupedReward : public ScrollableElement {
public:
    class UpdateData {
    public:
        CurrencyType currencyType{};
        std::string localizedCurrencyAmount;
    };

    Vec2 rectSize() const override { return _rectSize; }
    void Setup(const Arg& data) override;

private:
    TSR_REFLECTED(YouGotCurrencyPopupGroupedReward);

    Ref<engine::Label> currencyName, currencyAmount;
    Ref<engine::Image> bmpCurrencyIcon;
    Vec2 _rectSize{};
};

// The popup's view: a title, a subtitle, the list of currencies (one list for each orientation) and Claim.
class YouGotCurrencyPopup : public UIYouGotCurrencyPopup {
public:
    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    void SetTitleAndSubtitle(std::string_view title, std::string_view subtitle);
    // An empty key keeps its "Claim".
    void SetButtonText(std::string_view key);
    void AddGroupedClaimAllRewardInfo(CurrencyType currency, std::string_view amount);
    void OnRewardsListPopulated();
    void AnimateIn();
    void AnimateOut();
    void OnClaimClicked();
    void ClaimClicked();

    // The list of the window's orientation.
    ReRecycleScrollingList& claimAllPrizeList() const;
    bool AnimatingOut() const { return animatingOut; }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(YouGotCurrencyPopup);

    void OnAnimInComplete();
    void OnAnimOutComplete();
    void FitListAreaToRows();

    Ref<TSRButton> btnClaim;
    Ref<engine::Label> btnClaimLabel;
    Ref<SimpleAnimator> top;
    bool animatingOut = false;
    Ref<ReRecycleScrollingList> claimAllPrizeListLandscape, claimAllPrizeListPortrait;
    Ref<YouGotCurrencyPopupGroupedReward> itemTemplate;
    Ref<engine::Label> headerLabel, subHeaderLabel;
    // Holds both lists; as tall as the rows, up to the most that the layout lets show at once.
    Ref<Transform> listArea;
};

}  // namespace tsr
