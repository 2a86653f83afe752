#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "screens/store/combined_store_offer_base.h"
#include "store/combined/combined_store_offers.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class ReRecycleScrollingList;
class SimpleAnimator;

// The card of one vault in the store's vault tab: its title, how much of it has been collected, the list of its
// comics, up to four price buttons (draws and the reset) and the expiry.
class UICombinedStoreVaultOffer : public CombinedStoreOfferBase {
public:
    static constexpr int kPackButtonCount = 4;

    // With a `CombinedStoreVaultOfferView`.
    void Setup(const Arg& data) override;
    void Setup(const CombinedStoreVaultOfferView& view);

    bool everHasStartTime() const override { return false; }
    void ShowEndTime(int32_t seconds) override;
    void HideEndTime() override;

    void OnBuyClicked(PackButton* button);
    // After a reset of this vault.
    void TryShowVaultReset(std::string_view vaultId);
    void SetPackInfo(int button, const CombinedStoreVaultOfferData& offerData, const CombinedStoreVaultPackData& pack);

    int ShownPackCount() const { return shownPackCount; }

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(UICombinedStoreVaultOffer);

    std::vector<Ref<PackButton>> packButtons;
    Ref<SimpleAnimator> vaultPackSlots;  // "NoButtons" ... "FourButtons"
    Ref<ReRecycleScrollingList> scrollingList;
    Ref<SceneObject> rewardItemTemplate;
    Ref<SceneObject> scrollBar;
    Ref<SceneObject> scrollBarBackground;
    Ref<engine::Label> vaultTitleText;
    Ref<engine::Label> vaultTitleShadowText;
    Ref<engine::Label> collectedHeaderText;
    Ref<SceneObject> collectedHeaderArt;
    Ref<SceneObject> vaultTitleExpiredOffer;
    Ref<SimpleAnimator> expireTime;  // "urgent", "default"
    Ref<engine::Label> expireTimeLabel;
    int shownPackCount = 0;
};

}  // namespace tsr
