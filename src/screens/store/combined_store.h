#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/auto_game_test.h"
#include "content/records/forced_comic_offer.h"
#include "core/ids/file_path.h"
#include "engine/routines/routine.h"
#include "screens/store/combined_store_sorting.h"
#include "screens/store/ui_combined_store.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class CombinedStoreSettings;
class CurrencyWidget;
class ReRecycleScrollingList;
class SimpleAnimator;
class TSRButton;

// The combined store as the player sees it: the Comics, Bundles and Vaults tabs, one list of the active tab's offers,
// the comic tab's jump links, a badge per tab, the currency bar and the back button. Other screens open it with the
// UI trigger "CombinedStore", after naming an offer in the game state when they want one.
class CombinedStore : public UICombinedStore, public IAutoGameTestController {
public:
    // One tab button with its badge.
    class TabButton {
    public:
        // Hides the badge and zeroes the counter.
        void Setup(std::string localizedTabName, std::function<void()> onClick, std::string tabFrameLabel);

        Ref<TSRButton> button;
        Ref<engine::Label> label;
        std::string localizedName;
        Ref<engine::Label> txtNotifications;
        std::string frameLabel;
        int64_t notificationCounter = 0;
    };

    static constexpr const char* ksLegacyJumpLinkHiddenFrameLabel = "legacyHidden";
    static constexpr const char* ksLegacyJumpLinkVisibleFrameLabel = "legacyVisible";

    void OnBindingDown(std::string_view bindingName) override;
    // The keys: Left and Right press the next tab that way, as a tap would; Up and Down hand the keys to the first
    // offer in sight, ringed, from which the arrows move on and Return presses.
    void MoveTab(int step);
    void GiveOfferKeys();
    void OnLoad() override;
    bool TryNavigateToDeepLink(const DeepLinkParams& parameters, bool isOnLoad) override;
    void Update() override;

    // From the logic, per tab.
    void AddComicOffer(const CombinedStoreComicOfferView& view);
    void RefreshComicOffer(const CombinedStoreComicOfferView& newView);
    void RemoveComicOffer(std::string_view offerId);
    void ComicOffersRefreshed();
    void AddBundleOffer(const CombinedStoreBundleOfferView& view);
    void RefreshBundleOffer(const CombinedStoreBundleOfferView& newView);
    void RemoveBundleOffer(std::string_view offerId);
    void BundleOffersRefreshed();
    void AddVaultOffer(const CombinedStoreVaultOfferView& view);
    void RefreshVaultOffer(const CombinedStoreVaultOfferView& newView);
    void RemoveVaultOffer(std::string_view offerId);
    void VaultOffersRefreshed();

    // A widget's buy: the next opening returns to the offer.
    void TryReturnToOfferAfterPurchase(std::string_view offerId);
    // The purchases' results.
    void ShowVaultReset(std::string_view offerId);
    void StartVaultPull(const SpriteReference& cover, bool showComicRewardFlow);
    // From the purchase's own offer: a once-only bundle's card has left the store as soon as it was granted.
    void ShowBundlePurchaseRewards(const CombinedStoreBundleOfferData& offer);

    void SwitchToComicsTab();
    void SwitchToBundlesTab();
    void SwitchToVaultsTab();
    void OnComicOfferJumpLinkClicked(JumpLinkButton* button);
    void OnBackClicked();
    void GoBack();

    void RefreshScroller(bool tabChanged, bool forceScrollToTarget);
    int IndexOfOfferWithId(Tab tab, std::string_view offerId) const;
    void TryScrollToIndex(int index);
    int GetTopmostDisplayedOfferIndex() const;
    void UpdateTabButtonNotifications(Tab tab);
    static int MaxNotificationsForTab(Tab tab);
    static void UpdateNotificationText(engine::Label* text, int64_t count, int maximum);
    static void ResetLastPurchaseTracking();

    Tab ActiveTab() const { return activeTab; }
    const std::vector<ComicOfferViewWrapper>& ComicOffers() const { return comicOffers; }
    const std::vector<BundleOfferViewWrapper>& BundleOffers() const { return bundleOffers; }
    const std::vector<VaultOfferViewWrapper>& VaultOffers() const { return vaultOffers; }
    ReRecycleScrollingList* scrollingList() const;
    static const CombinedStoreSettings& settings();

    // The play-tester's side.
    const AutoGameTestRecordData& AutoGameTestRecordingData() const override { return *_recordData; }
    void OnPreAutoGameTest(const AutoGameTestInitData* initData) override;
    const AutoGameTestRecordData& OnPostAutoGameTest() override { return *_recordData; }
    Routine AutoGameTestLoop() override;

    // Set and cleared by a tutorial step, which reaches it by the content's record that it stands for.
    static inline std::optional<ForcedComicOffer>& forcedComicOffer = CombinedStoreShared::forcedComicOffer;
    // The last purchase started from a widget, for the next opening.
    static inline std::optional<Tab> lastPurchaseTab;
    static inline std::string lastPurchaseOfferId;
    static inline std::optional<int> lastPurchaseIndex;

private:
    TSR_REFLECTED(CombinedStore);

    void OnCreate() override;
    bool DetectOrderChangesForActiveTab() const;
    void RebuildScrollerList(bool tryTarget);
    Routine DelayedScroll(int index);
    void EnableTabsAndJumpLinks();
    void MarkJumpLink(ComicOfferJumpLinkCategory category);
    void RefreshCurrencyBar();
    const Weights& GetWeightingDictionary();

    std::unique_ptr<AutoGameTestRecordData_Empty> _recordData = std::make_unique<AutoGameTestRecordData_Empty>();
    std::optional<Weights> _cachedWeightingItems;
    Ref<CurrencyWidget> currencyWidget;
    std::array<TabButton, 3> tabButtons;
    Tab activeTab = Tab::COUNT;
    std::vector<ComicOfferViewWrapper> comicOffers;
    std::vector<BundleOfferViewWrapper> bundleOffers;
    std::vector<VaultOfferViewWrapper> vaultOffers;
    std::vector<std::string> sortedOfferIdsForCurrentTab;
    Ref<ReRecycleScrollingList> scrollingListPortrait;
    Ref<ReRecycleScrollingList> scrollingListLandscape;
    Ref<SceneObject> combinedStoreComicOfferTemplate;
    Ref<SceneObject> combinedStoreBundleOfferTemplate;
    Ref<SceneObject> combinedStoreVaultOfferTemplate;
    std::string targetOfferId;
    std::optional<int> targetIndex;
    Ref<SceneObject> emptyScrollerMessage;
    std::array<ComicOfferJumpLink, 4> comicJumpLinks;
    Ref<TSRButton> btnBack;
    Ref<SimpleAnimator> jumpLink;
    Ref<SimpleAnimator> tabContents;
    DateTime lastCurrencyRefreshTime;
    // The jump links' buttons keep the listener that the first load gave them.
    bool jumpLinksBound = false;
    // The jump link that wears the selected look: the one tapped, or the one of the offers at the list's top.
    std::optional<ComicOfferJumpLinkCategory> markedJumpLink;
};

}  // namespace tsr
