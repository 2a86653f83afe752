#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screens/store/combined_store_offer_base.h"
#include "store/combined/combined_store_offers.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;
class TSRButton;

// The card of one comic pack offer in the store's comic tab: up to three pack buttons with their prices or tokens,
// discounts, upsells and shards, the offer's title, banner, colours and expiry, its odds buttons, and the quick claim
// that opens several token packs at once.
class UICombinedStoreComicOffer : public CombinedStoreOfferBase {
public:
    static constexpr int kPackButtonCount = 3;

    // The odds button of a pack button, and the pack that it shows; empty for the whole offer.
    struct DropTablePackButton {
        Ref<TSRButton> button;
        std::string packId;
    };

    // With a `CombinedStoreComicOfferView`.
    void Setup(const Arg& data) override;
    void Setup(const CombinedStoreComicOfferView& view);

    bool everHasStartTime() const override { return false; }
    void ShowEndTime(int32_t seconds) override;
    void HideEndTime() override;
    void SetExpiredOfferUIVisible(bool visible);

    // The pack at that index of the offer's whole list; null without a view.
    const CombinedStoreComicPackData* GetPack(int index) const;
    // Button `button` shows the pack at this index of the offer's list, or -1 when it shows none.
    int PackIndexOfButton(int button) const;

    void OnBuyPackClicked(int button);
    void TryBuyPack(int button);
    void OnQuickClaimClicked(int button);
    void TryQuickClaimPack(int button);
    void OnDropTableClicked(TSRButton* button);

    bool ShouldPackUseQuickClaim(const CombinedStoreComicPackData& pack) const;
    bool IsAnyPackShowingQuickClaim() const;

    void SetGeneralPackInfo(int button, const CombinedStoreComicOfferData& offerData,
                            const CombinedStoreComicPackData& pack);
    void SetPackShardInfo(int button, const CombinedStoreComicPackData& pack);
    void SetPackDiscountInfo(int button, const CombinedStoreComicPackData& pack);
    void SetPackBackgroundImages(int button, const CombinedStoreComicPackData& pack);
    void ResetBackgroundImages();
    // A negative button index places the image on the offer itself.
    void AddBackgroundImage(int button, const DynamicTextureSubstitutionSpec& image);

    const std::optional<CombinedStoreComicOfferView>& ComicOfferView() const { return comicOfferView; }
    bool PackFullyDisabled(int button) const { return btnBuyFullyDisabled.at(button); }
    bool PendingQuickClaim() const { return pendingQuickClaim; }

protected:
    void OnCreate() override;
    void Update() override;

private:
    TSR_REFLECTED(UICombinedStoreComicOffer);

    ComicPackButton& PackButtonAt(int button);
    bool RefusesTap(int button);

    std::vector<Ref<ComicPackButton>> comicPackButtons;
    std::vector<DropTablePackButton> dropTableButtonIndividual;
    std::optional<CombinedStoreComicOfferView> comicOfferView;
    // Which pack of the offer's list each button shows.
    std::vector<int> packIndexByButton;
    Ref<engine::Label> titleTextLabel;
    Ref<engine::Label> titleTextShadowLabel;
    Ref<SceneObject> detailTextDetailsOfferBanner;
    Ref<engine::Label> detailsTextdetailOfferBannerDetailOfferBannerTxtLabel;
    Ref<SimpleAnimator> mcDetailTextDetailOfferBannerDetailOfferBannerArt;  // A colour's name
    Ref<SimpleAnimator> detailText;                                         // "QuickClaim", "NoQuickClaim"
    Ref<SimpleAnimator> recruitBackground;                                  // A colour's name, "Expired"
    Ref<SimpleAnimator> recruitForeground;                                  // A colour's name
    Ref<SimpleAnimator> packs;                                              // "OnePack", "TwoPacks", "ThreePacks"
    Ref<SceneObject> expiredOfferPostEvent;
    Ref<SceneObject> expiredOffer;
    std::vector<std::vector<Ref<SceneObject>>> dynamicBGBitmaps;
    std::vector<Ref<SceneObject>> dynamicOfferBGBitmaps;
    Ref<Transform> dynamicImageRegistrationPointHolder;
    Ref<SimpleAnimator> mcExpireTime;  // "urgent", "default"
    Ref<engine::Label> mcExpireTimeLabel;
    std::vector<bool> btnBuyFullyDisabled;
    int32_t selectedPackIndex = 0;
    bool pendingQuickClaim = false;
};

}  // namespace tsr
