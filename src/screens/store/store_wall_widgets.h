#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "comics/widget_configs.h"
#include "core/components/ossa_behaviour.h"
#include "core/events/event_dispatcher.h"
#include "core/ids/dynamic_texture_substitution_spec.h"
#include "core/ids/file_path.h"
#include "core/pools/released_to_pool_handler.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/time/date_time.h"
#include "engine/ui/input/events.h"
#include "store/store_wall.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class ComicCoverWidget;
class SimpleAnimator;
class TSRButton;
class StoreWallItemMC;

// The view of one wall on a store front screen: it holds the views of its items.
class StoreWallMC : public Component {
public:
    virtual void AddWallItem(StoreWallItemMC& item) = 0;
    // The item view named `StoreWallItem::CombinedID` (wall id, bundle id); null when there is none.
    virtual StoreWallItemMC* GetWallItem(std::string_view wallId, std::string_view bundleId) const = 0;
    virtual void RefreshWallItems() {}
    virtual void CleanUp() = 0;
    virtual void ClearWallItems() = 0;

    const std::vector<Ref<StoreWallItemMC>>& WallItems() const { return storeWallItemMCs; }

protected:
    StoreWallItemMC* FindWallItem(std::string_view wallId, std::string_view bundleId) const;

    std::vector<Ref<StoreWallItemMC>> storeWallItemMCs;

private:
    TSR_REFLECTED(StoreWallMC);
};

// Items made under the wall already: it only lists them.
class SimpleStoreWallMC : public StoreWallMC {
public:
    void AddWallItem(StoreWallItemMC& item) override;
    StoreWallItemMC* GetWallItem(std::string_view wallId, std::string_view bundleId) const override;
    void CleanUp() override { ClearWallItems(); }
    void ClearWallItems() override;

private:
    TSR_REFLECTED(SimpleStoreWallMC);
};

// Rows of items under a header and an optional subheader, with a footer that carries the wall's timer.
class BasicMultiColumnStoreWallMC : public StoreWallMC {
public:
    static constexpr int RowLayout_Center = 0;
    static constexpr int RowLayout_Left = 1;
    static constexpr int RowLayout_Right = 2;

    void AddWallItem(StoreWallItemMC& item) override;
    StoreWallItemMC* GetWallItem(std::string_view wallId, std::string_view bundleId) const override;
    void CleanUp() override;
    void ClearWallItems() override;
    virtual void UpdateTimer(const std::string& text);

    void SetWallData(int numColumns, const std::string& header, bool enableSubheader, const std::string& subheader,
                     const std::string& helpLink, bool enableFooter);
    void SetSubheader(bool enable);
    // Stores the layout's values; the template's layout places the items.
    void AllItemsAdded(int betweenItemsPadding, int borderPadding, double horizontalBorderMultiplier,
                       StoreWallDisplayConfig_BasicMultiColumn_RowLayout layout);
    void RefreshWallItemPositions() {}
    void OnClickedHelp();

    int Columns() const { return columns; }
    const std::vector<double>& RowWidths() const { return storeWallRowWidths; }
    const std::string& HelpURL() const { return helpURL; }
    int BetweenItemsVerticalPadding() const { return betweenItemsVerticalPadding; }
    int BorderVerticalPadding() const { return borderVerticalPadding; }
    double BorderHorizontalPaddingMultiplier() const { return borderHorizontalPaddingMultiplier; }
    StoreWallDisplayConfig_BasicMultiColumn_RowLayout RowLayout() const { return rowLayout; }

protected:
    void OnCreate() override;

    int columns = 1;
    std::vector<double> storeWallRowWidths;
    Ref<SceneObject> backgroundShape;
    Ref<engine::Label> timerText;
    std::string helpURL;
    Ref<TSRButton> btnHelp;
    int betweenItemsVerticalPadding = 0;
    int borderVerticalPadding = 0;
    double borderHorizontalPaddingMultiplier = 0;
    StoreWallDisplayConfig_BasicMultiColumn_RowLayout rowLayout =
        StoreWallDisplayConfig_BasicMultiColumn_RowLayout::Center;
    Ref<SceneObject> wallFooter;
    Ref<engine::Label> subheaderSubheader;
    Ref<SceneObject> wallBackgroundShapesWallSubheaderShape;
    Ref<engine::Label> headerHeader;
    // Where the items go; the wall itself when the template names none. Its layout takes the columns and the gap.
    Ref<Transform> itemContainer;

private:
    TSR_REFLECTED(BasicMultiColumnStoreWallMC);

    Transform& ItemParent() const { return itemContainer ? *itemContainer : GetTransform(); }
};

// A multi-column wall that shows the running Orix multiplier in place of its offers while one runs.
class OrixMultiplierStoreWallMC : public BasicMultiColumnStoreWallMC {
public:
    void SetOrixMultiplierData(bool active, float fillAmount, const std::string& capacity,
                               const std::string& multiplierText, DateTime expiration,
                               const DynamicTextureSubstitutionSpec& icon);
    void SetOrixMultiplierActive(bool active);
    void OnTimedRefresh(EventArgs arguments);

    bool IsReadoutActive() const { return isReadoutActive; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    TSR_REFLECTED(OrixMultiplierStoreWallMC);

    void RefreshTimer();

    bool hasExpirationTime = false;
    DateTime expirationTime;
    Ref<engine::Label> capacity;
    Ref<engine::Label> multiplier;
    Ref<engine::Label> timer;
    Ref<engine::Image> fillBar;
    Ref<Transform> imageParent;
    bool isReadoutActive = false;
    Ref<SceneObject> activeMultiplierReadout;
};

// The view of one wall item: it knows its wall and bundle, and hands its click to the open store front screen.
class StoreWallItemMC : public OssaBehaviour {
public:
    virtual void Init(const std::string& wallId, const std::string& bundleId);
    virtual void SetupButton();
    virtual void CleanUp();
    void OnClickedItem();

    const std::string& StoreWallId() const { return storeWallId; }
    const std::string& StoreBundleId() const { return storeBundleId; }
    TSRButton* Button() const { return btnItem.Get(); }

protected:
    std::string storeWallId;
    std::string storeBundleId;
    Ref<TSRButton> btnItem;

private:
    TSR_REFLECTED(StoreWallItemMC);
};

// A currency pack: its name, icon, price and amount, and the command points that come with it.
class CurrencyStoreWallItemMC : public StoreWallItemMC {
public:
    void Init(const std::string& wallId, const std::string& bundleId) override;
    void SetDisplay(const std::string& packName, const FilePath& icon, const std::string& price, int64_t orixAmount,
                    int64_t heroPointsAmount, int commandPoints);

protected:
    int imageWidth = 0;
    int imageHeight = 0;
    Ref<Transform> iconParent;
    Ref<engine::Image> bmpIconImage;
    Ref<SceneObject> buttonStatesCommandPointsBanner;
    Ref<engine::Label> buttonStatesPackName;
    Ref<engine::Label> buttonStatesPackPrice;
    Ref<engine::Label> buttonStatesCurrencyAmount;
    Ref<engine::Label> buttonStatesCommandPointsBannerCommandPointsAmount;

private:
    TSR_REFLECTED(CurrencyStoreWallItemMC);
};

// A currency pack on sale: a banner, the old amount crossed out beside the new, the added value and a countdown.
class CurrencyStoreWallItemSaleMC : public CurrencyStoreWallItemMC {
public:
    void Init(const std::string& wallId, const std::string& bundleId) override;
    void SetSaleDisplay(bool enableBanner, const std::string& bannerText, const std::string& detailsText,
                        bool enableCrossedOut, bool enableAddedValue, int64_t baseAmount, int64_t saleAmount,
                        int64_t adjustedTotal);
    void SetSaleTimer(bool enable, const std::string& text);

private:
    TSR_REFLECTED(CurrencyStoreWallItemSaleMC);

    Ref<SceneObject> buttonStatesCrossedOutValue;
    Ref<SceneObject> buttonStatesSaleBanner;
    Ref<engine::Label> buttonStatesAddedValue;
    Ref<engine::Label> buttonStatesSaleTimer;
    Ref<engine::Label> buttonStatesSaleBannerSaleBannerPercentBonus;
    Ref<engine::Label> buttonStatesSaleBannerSaleBannerOfferDetails;
    Ref<engine::Label> buttonStatesCrossedOutValueOldValue;
    Ref<engine::Label> buttonStatesCrossedOutValueNewValue;
};

// One comic offered for sale, with its cover, its price and how many are left.
class SingleComicWidgetMC : public StoreWallItemMC, public IReleasedToPoolHandler {
public:
    static constexpr char ksActiveState[] = "Active";
    static constexpr char ksDisabledState[] = "Disabled";

    void Init(const std::string& wallId, const std::string& bundleId) override;
    void CleanUp() override;
    void OnReleasedToPool() override;
    void SetDisplay(const ComicWidgetSmallConfig& config, const std::string& price, int remainingCount,
                    int commandPoints, bool active);
    void PlayIntroAnimAndFX(const std::string& startLabel, const std::string& effectName);
    // Opens the preview of the comic offered.
    void ComicSelected();

private:
    TSR_REFLECTED(SingleComicWidgetMC);

    Ref<SceneObject> commandPointsBanner;
    Ref<engine::Label> remaining;
    Ref<ComicCoverWidget> comicCoverWidget;
    Ref<Transform> fxAnchor;
    Ref<SimpleAnimator> thisAnimator;
    std::optional<ComicWidgetSmallConfig> comicWidgetSmallConfig;
    Ref<engine::Label> purchaseButtonWidgetPurchaseButtonStatesPackPrice;
    Ref<engine::Label> commandPointsBannerCommandPointsAmount;
};

// An offer of an Orix multiplier.
class OrixMultiplierWidgetMC : public StoreWallItemMC {
public:
    void SetDisplay(const std::string& price, const std::string& titleText, const std::string& multiplierText,
                    const DynamicTextureSubstitutionSpec& icon);

private:
    TSR_REFLECTED(OrixMultiplierWidgetMC);

    Ref<engine::Image> iconParent;
    Ref<engine::Label> packPrice;
    Ref<engine::Label> title;
    Ref<engine::Label> multiplier;
};

// A jump link's button, a tab of the shared template, that knows whether it is being pressed and whether the pointer
// is over it.
class JumpLinkButton : public Component, public engine::IPressHandler, public engine::IHoverHandler {
public:
    bool interactable() const;
    void SetInteractable(bool value);
    bool IsClicking() const { return clicking; }
    bool IsCursorInside() const { return cursorInside; }
    void AddListener(std::function<void()> onClick);
    // The shared tab's selected or plain look; whether it takes a touch stays as it was.
    void ShowSelected(bool selected);
    bool IsShownSelected() const { return shownSelected; }

    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;
    void OnPointerEnter(engine::PointerEvent& event) override;
    void OnPointerExit(engine::PointerEvent& event) override;

protected:
    void OnEnable() override { clicking = false; }

private:
    TSR_REFLECTED(JumpLinkButton);

    Ref<TSRButton> button;
    bool shownSelected = false;
    bool clicking = false;
    bool cursorInside = false;
};

}  // namespace tsr
