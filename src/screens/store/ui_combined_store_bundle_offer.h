#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ids/file_path.h"
#include "engine/content/asset_reference.h"
#include "screens/store/combined_store_offer_base.h"
#include "store/combined/combined_store_offers.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class ComicCoverWidget;
class ComicWidgetSmallConfig;
class ReRecycleScrollingList;
class SimpleAnimator;
class TSRButton;

// One line of a bundle's contents: an amount of a currency, a comic's cover or
// an item's icon with its count.
class BundleContentItemMC : public ScrollableElement {
public:
    Vec2 rectSize() const override { return _rectSize; }
    // With a `CombinedStoreBundleContentItem`.
    void Setup(const Arg& data) override;
    void Setup(const CombinedStoreBundleContentItem& item);

    // `currencyName` is the currency type's name, which is also the frame of its
    // icon.
    void SetCurrencyAmount(std::string_view currencyName, int64_t amount);
    void SetAmount(int64_t amount);
    void InitializeComic(const std::shared_ptr<ComicWidgetSmallConfig>& config, bool bigNumbers);
    void InitializeItemIcon(const SpriteReference& icon, int quantity);
    void ClearChild();
    void AddClickedHandler(std::function<void()> action);
    // Opens the preview of a comic that can be bought.
    static void ComicCallback(std::string_view comicId);

private:
    TSR_REFLECTED(BundleContentItemMC);

    void OnClicked();

    Ref<ComicCoverWidget> mcComicCover;
    Ref<engine::Image> btnChild;
    Ref<SimpleAnimator> thisAnimator;  // A currency's name, "Comic", "Other"
    Ref<engine::Label> mcBundleContentItemCountTextLabel;
    Ref<TSRButton> buttonManager;
    std::function<void()> clicked;
    Vec2 _rectSize{};
};

// Shows a bundle's contents one after the other, each popping in and out.
class CombinedStoreBundleReward : public Component {
public:
    void ShowRewards(std::vector<CombinedStoreBundleContentItem> items);
    void PopNextReward();
    void PlayRewardSound();

    int ContentIndex() const { return contentIndex; }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(CombinedStoreBundleReward);

    std::vector<CombinedStoreBundleContentItem> bundleContents;
    int32_t contentIndex = 0;
    Ref<BundleContentItemMC> bundleRewardPopContentItem;
    Ref<SimpleAnimator> thisAnimator;
};

// The card of one bundle in the store's bundle tab and in the interstitial
// offer: the featured comic with its name, the title, upsell and description,
// the contents, the price on the buy button, and the coming-soon, purchased and
// time-left states.
class UICombinedStoreBundleOffer : public CombinedStoreOfferBase {
public:
    // With a `CombinedStoreBundleOfferView`.
    void Setup(const Arg& data) override;
    void Setup(const CombinedStoreBundleOfferView& view);

    bool everHasStartTime() const override { return true; }
    void ShowEndTime(int32_t seconds) override;
    void HideEndTime() override;
    void ShowStartTime(int32_t seconds) override;
    void HideStartTime() override;
    void SetBuyButtonDisabled(bool disabled);

    void ComicSelected();
    void OnFeaturedComicSelected() { ComicSelected(); }
    void OnBuyButtonClicked();

    // The featured comic's cover, or null.
    static std::shared_ptr<ComicWidgetSmallConfig> GetFeaturedComicConfig(const CombinedStoreBundleOfferData& data);
    static std::vector<CombinedStoreBundleContentItem> GenerateContents(const CombinedStoreBundleOfferData& data);
    SceneObject& CreateBundleContentItem(int offsetCount, Transform& parent);

    const std::string& FeaturedComicId() const { return featuredComicId; }
    const std::vector<CombinedStoreBundleContentItem>& BundleContents() const { return bundleContents; }
    const std::shared_ptr<CombinedStoreBundleOfferData>& BundleContent() const { return bundleContent; }
    bool BuyButtonDisabled() const;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(UICombinedStoreBundleOffer);

    void HideFeaturedArea();
    void ShowFeaturedComic(const std::shared_ptr<ComicWidgetSmallConfig>& config);
    void SetBackgroundColor(const std::shared_ptr<ComicWidgetSmallConfig>& featured);
    void SpawnBackgrounds(const CombinedStoreBundleOfferView& view,
                          const std::shared_ptr<ComicWidgetSmallConfig>& featured);
    void FillContentList();
    void SetPrice();
    void SetDescriptionTexts();

    // The featured area.
    Ref<ComicCoverWidget> comicBook;
    Ref<SimpleAnimator> bundleRarity;  // "{rarity}star"
    Ref<SceneObject> bundleCharacterNameTxt;
    Ref<engine::Label> bundleCharacterNameTxtLabel;
    Ref<SceneObject> bundleCharacterSubnameTxt;
    Ref<engine::Label> bundleCharacterSubnameTxtLabel;
    Ref<SceneObject> plusSign;
    // The texts.
    Ref<SceneObject> bundleUpsellText;
    Ref<engine::Label> bundleUpsellTextLabel;
    Ref<SimpleAnimator> bundleDescriptionText;  // "1" no featured comic, "2" a featured comic
    Ref<engine::Label> bundleDescriptionTextLabel;
    Ref<SceneObject> bundleAllianceCP;
    Ref<engine::Label> mcBundleTimerLabel;
    Ref<engine::Label> mcBundleRemainingLabel;
    Ref<engine::Label> mcComingSoonEndsIn;
    // The backgrounds.
    Ref<Transform> backgroundHolder;
    std::vector<Ref<SceneObject>> dynamicOfferBGBitmaps;
    Ref<SimpleAnimator> bundleBackgrounds;      // A colour's name
    Ref<SimpleAnimator> bundleScrollerOverlay;  // A colour's name
    // Buying.
    Ref<TSRButton> buyBundleButton;
    Ref<SimpleAnimator> buttonArt;  // "CommandPoints", "HeroPoints", "RealMoney"
    Ref<engine::Label> buttonArtLabel;
    Ref<SceneObject> comingSoon;
    Ref<SceneObject> bundlePurchasedState;
    Ref<SimpleAnimator> bundleBuyButtonHolder;        // "Show", "Hide"
    Ref<SimpleAnimator> bundleContentScrollerHolder;  // "Show", "Hide"
    // The contents: the narrow list beside a featured comic, the wide one
    // without.
    Ref<ReRecycleScrollingList> bundleContentScrollerContent;
    Ref<ReRecycleScrollingList> bundleContentScrollerContentWide;
    Ref<SceneObject> contentItemTemplate;
    std::vector<CombinedStoreBundleContentItem> bundleContents;

    std::string featuredComicId;
    std::shared_ptr<CombinedStoreBundleOfferData> bundleContent;
};

}  // namespace tsr
