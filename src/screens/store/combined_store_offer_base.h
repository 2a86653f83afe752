#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/widgets/lists/scrollable_element.h"
#include "core/ids/dynamic_texture_substitution_spec.h"
#include "engine/time/date_time.h"
#include "store/combined/combined_store_offers.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class ComicCoverWidget;
class SimpleAnimator;
class TSRButton;

// The base of the store's offer widgets: counts the offer's start and end down on screen and guards the buy buttons
// against repeated clicks.
class CombinedStoreOfferBase : public ScrollableElement {
public:
    static constexpr int32_t kiHiddenSeconds = 2147483647;

    Vec2 rectSize() const override { return _rectSize; }
    // Whether the widget shows a start time.
    virtual bool everHasStartTime() const = 0;
    virtual void HideStartTime() {}
    virtual void ShowStartTime(int32_t /*seconds*/) {}
    virtual void HideEndTime() = 0;
    virtual void ShowEndTime(int32_t seconds) = 0;

    // Asked by every buy and quick-claim click first: true drops the click.
    bool ShouldIgnoreThisPurchaseClick();
    // Whole seconds from now to the time, or `kiHiddenSeconds` outside one second to a hundred days.
    static int32_t GetSecondsFromNow(const std::optional<DateTime>& time);
    // Tells the widget when the shown second changes; returns the new cached value.
    static std::optional<int32_t> CheckAndUpdateTime(const std::optional<DateTime>& time,
                                                     const std::optional<int32_t>& cached,
                                                     const std::function<void()>& hide,
                                                     const std::function<void(int32_t)>& show);
    static void ShowEndTimeTextForComicOrVaultOffer(SimpleAnimator* timeAnimator, engine::Label* timeLabel,
                                                    int32_t seconds);
    static engine::Image* PlaceDisplayObjectCentered(Transform* parent, const DynamicTextureSubstitutionSpec& spec);

    std::string offerId;
    std::optional<DateTime> endTime;
    std::optional<DateTime> startTime;

protected:
    void OnCreate() override {}
    void Update() override;

    std::optional<DateTime> lastPurchaseTime;
    std::optional<int32_t> cachedStartSecondsFromNow;
    std::optional<int32_t> cachedEndSecondsFromNow;
    std::function<void()> hideStartTime;
    std::function<void(int32_t)> showStartTime;
    std::function<void()> hideEndTime;
    std::function<void(int32_t)> showEndTime;
    Vec2 _rectSize{};

private:
    TSR_REFLECTED(CombinedStoreOfferBase);
};

// One comic of a vault in the vault offer's list.
class CombinedStoreVaultRewardItem : public ScrollableElement {
public:
    Vec2 rectSize() const override { return _rectSize; }
    // With a `CombinedStoreVaultRewardData`.
    void Setup(const Arg& data) override;
    void Setup(const CombinedStoreVaultRewardData& data);
    // Opens the comic's preview.
    void ComicSelected();

    const std::string& ComicIdentifier() const { return comicIdentifier; }

private:
    TSR_REFLECTED(CombinedStoreVaultRewardItem);

    std::string comicIdentifier;
    Ref<engine::Label> vaultCoverName;
    Ref<ComicCoverWidget> comicBook;
    Ref<SceneObject> strokeFG;
    Ref<SceneObject> strokeBG;
    Ref<SimpleAnimator> thisAnimator;
    Vec2 _rectSize{};
};

// The parts of one pack button of the comic offer widget.
class ComicPackButton : public Component {
public:
    Ref<SimpleAnimator> tokenOverlay;
    Ref<SceneObject> shardCount;
    Ref<engine::Label> txtShardCount;
    std::vector<Ref<SimpleAnimator>> shards;
    Ref<engine::Label> costPanelCurrencyValueNewNumberMain;
    Ref<engine::Label> dailyDealCurrencyValueNumberMain;
    Ref<engine::Label> dailyDealCurrencyValueNewNumberMain;
    Ref<Transform> dynamicImageRegistrationPoint;
    Ref<SimpleAnimator> dailyDeal;
    Ref<SimpleAnimator> costPanel;
    Ref<SimpleAnimator> buttonStates;
    Ref<SimpleAnimator> offerPanel;
    Ref<TSRButton> quickClaimButtonSmall;
    Ref<TSRButton> storeButton;
    Ref<TSRButton> dropTableButton;
    Ref<engine::Label> tokenOverlayComicPackTokenCountLabel;
    Ref<SceneObject> tokenOverlayComicPackTokenCountTokenIndicatorQuestionMark;
    Ref<SceneObject> tokenOverlayGetYourCovers;
    Ref<engine::Label> tokenOverlayGetYourCoversTokenOverlayTxtLabel;
    Ref<engine::Label> offerPanelOfferTextLabel;
    Ref<engine::Label> quickClaimButtonSmallQuickClaimButtonSmallPanelLabel;
    Ref<SceneObject> FTUEPointer;

private:
    TSR_REFLECTED(ComicPackButton);
};

// The parts of one price button of the vault offer widget.
class PackButton : public OssaBehaviour {
public:
    Ref<SimpleAnimator> packOffer;
    Ref<engine::Label> txtPackOffer;
    Ref<TSRButton> vaultButtonButtonState;
    Ref<SimpleAnimator> vaultButtonButtonStateAnimation;
    Ref<SceneObject> lockedOverlay;
    Ref<SimpleAnimator> costPanel;
    Ref<SimpleAnimator> dailyDeal;
    Ref<SimpleAnimator> tokenOverlay;
    Ref<SceneObject> tokenRequiredOverlay;
    Ref<engine::Label> tokenOverlayComicPackTokenCountLabel;
    Ref<SceneObject> tokenOverlayComicPackTokenCountTokenIndicatorQuestionMark;
    Ref<engine::Label> tokenRequiredOverlayLabel;
    Ref<SimpleAnimator> vaultButtonButtonStateVaultButtonShine;
    Ref<engine::Label> dailyNewNumberMainShadowDiscount;
    Ref<engine::Label> dailyNewNumberMainDiscount;
    Ref<engine::Label> dailyNewNumberMainShadow;
    Ref<engine::Label> dailyNewNumberMain;
    Ref<engine::Label> costNewNumberMainShadow;
    Ref<engine::Label> costNewNumberMain;

private:
    TSR_REFLECTED(PackButton);
};

}  // namespace tsr
