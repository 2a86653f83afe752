/*
 * Models a store page as a wall of items and draws it through a set of screen callbacks. A
 * StoreWall owns its items and a wall display config; a StoreWallItem ties one bundle to its own
 * display config by id and keeps a snapshot of that bundle. Display configs hold no view: they
 * turn their settings and a snapshot into calls on StoreWallCallbacks, whose target is whatever
 * wall or item view was added or selected last. The order of those calls is therefore part of the
 * contract, and an override must keep it. Taps go the other way, through OnClick of the item.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/kelm_utilities.h"
#include "content/dynamic_content.h"
#include "content/records/color_type.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/dynamic_texture_substitution_spec.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "store/store_bundle.h"

namespace tsr {

// Forward declarations are enough here because both types are used by reference; a source file
// that builds or reads one needs its full header.
class ComicWidgetSmallConfig;
class StoreBundleVisibilityContext;

// Which of a wall's visible items it keeps.
enum class StoreWallItemFilter { None, Special_CurrencyJustInTime_Need, OnlyFirst };

// The chosen value is passed unchanged to allItemsAdded, so the screen does the actual placing of
// the rows.
enum class StoreWallDisplayConfig_BasicMultiColumn_RowLayout { Center, Left, Right };

// How walls build and refresh their views on a store front screen. A screen fills one set when it loads.
struct StoreWallCallbacks {
    // Members may stay empty: the display configs test each callback before calling it, so a
    // screen without some feature can leave its slot unset.
    std::function<void()> clearAllWalls;
    // Creates the wall view that the following wall and item calls fill. The class name comes from
    // actionScriptClassName of the wall's config.
    std::function<void(const std::string& wallClassName, const std::string& wallId)> addNewWall;
    // Adds an item view and makes it the target of the display calls that follow, up to
    // onNewWallItemPopulated. Those calls carry no wall or bundle id, so two items must not be
    // filled in an interleaved way.
    std::function<void(const std::string& itemClassName, const std::string& wallId, const std::string& bundleId)>
        addNewWallItem;
    std::function<void()> onNewWallItemPopulated;
    std::function<void()> onAllStoreWallsPopulated;
    // Selects an existing wall for a rebuild or an update; onFinishedWallUpdate closes that
    // selection.
    std::function<void(const std::string& wallId)> setWallForUpdate;
    // Used on a rebuild, after setWallForUpdate and before the items are added again.
    std::function<void()> clearWallItems;
    std::function<void()> refreshWallItems;
    std::function<void()> onFinishedWallUpdate;
    // Closes the building of a new wall, after its items and any layout data have been sent.
    std::function<void()> onNewWallPopulated;
    std::function<std::string()> getAnalyticsPurchasedFrom;
    std::function<std::string()> getMovieTypeName;
    // Receives the finished, localized text rather than a number of seconds.
    std::function<void(const std::string& timer)> updateTimer;
    // The three amounts refer to one currency, either Orix or hero points, picked by the sale
    // widget. Texts and amounts are sent even when their enable flags are false, so the view must
    // go by the flags.
    std::function<void(bool enableBanner, const std::string& bannerText, const std::string& detailsText,
                       bool enableCrossedOutValue, bool enableAddedValue, int64_t baseAmount, int64_t saleAmount,
                       int64_t adjustedTotal)>
        setSaleDisplay;
    // Gets false and an empty text for a bundle without an end time.
    std::function<void(bool enable, const std::string& timer)> setSaleTimer;
    std::function<void()> onWallItemUpdated;
    // Makes the shown item view of that wall and bundle the one being filled; none when there is no such view.
    std::function<void(const std::string& wallId, const std::string& bundleId)> setWallItemForUpdate;
    // Here price is the formatted price text, while remaining and active come from the widget's
    // config and not from the bundle.
    std::function<void(const ComicWidgetSmallConfig& config, const std::string& price, int remaining, int commandPoints,
                       bool active)>
        setDisplayWidget;
    // Sent by the single comic widget for a newly shown item after a completed shard shop
    // purchase, and then once for that purchase.
    std::function<void(const std::string& startLabel, const std::string& effectName)> playIntroAnimAndFX;
    std::function<void(const std::string& packName, const FilePath& icon, const std::string& price, int64_t orix,
                       int64_t heroPoints, int commandPoints)>
        setDisplay;
    // Header and subheader arrive localized. The footer is enabled when the wall names a store
    // timer.
    std::function<void(int columns, const std::string& header, bool enableSubheader, const std::string& subheader,
                       const std::string& helpLink, bool enableFooter)>
        setWallData;
    std::function<void(const std::string& price, const std::string& title, const std::string& multiplier,
                       const DynamicTextureSubstitutionSpec& icon)>
        setDisplayOrixMultiplier;
    // Sent after the items of a new wall are in place, since the layout depends on them.
    std::function<void(int betweenItemsPadding, int borderPadding, float horizontalBorderMultiplier,
                       StoreWallDisplayConfig_BasicMultiColumn_RowLayout rowLayout)>
        allItemsAdded;
    // The fill amount is contents divided by capacity, so 250 of 1000 gives 0.25; it is not
    // clamped here. With no multiplier in force, active is false and the rest are zero or empty
    // values.
    std::function<void(bool active, float fillAmount, const std::string& capacity, const std::string& multiplier,
                       DateTime expiration, const DynamicTextureSubstitutionSpec& icon)>
        setOrixMultiplierData;
};

// Declared early because the display configs below take lists of shared pointers to it, while the
// class itself comes later.
class StoreWallItem;

// How one item of a wall looks. A bundle holds these by id.
class StoreWallItemDisplayConfig {
public:
    virtual ~StoreWallItemDisplayConfig() = default;
    // Returns false when the other config is of a different type, in which case this object is
    // left unchanged. The base version copies only the fields declared in this class.
    virtual bool PolymorphicCopyFrom(const StoreWallItemDisplayConfig& other);
    // The GetContent overrides below write the group "Store" into their assets themselves, so
    // overriding this alone does not change the group of those assets.
    virtual std::string_view addressableGroupId() const { return "Store"; }
    // Appends to outList without clearing it, so one list can gather the assets of many configs.
    // The base adds nothing; a config with images of its own must override it for them to be
    // listed.
    virtual void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const;
    // Class name of the item view, handed to addNewWallItem.
    virtual std::string MCName() const = 0;
    // Fills the view that AddNewWallItemToUI has just added, which is why no wall id is passed.
    // The fresh flag tells a newly shown item from one that is merely being drawn again.
    virtual void InitWallItemContentsUI(const StoreWallCallbacks& callbacks, const StoreBundle::Snapshot& snapshot,
                                        bool fresh) const = 0;
    // Runs on views that already exist. An override that changes something must first select its
    // view with SetWallItemForUpdate and end with OnWallItemFinishedUpdating, as the sale widget
    // does.
    virtual void UpdateWallItemContentsUI(const StoreWallCallbacks& callbacks, std::string_view wallId,
                                          const StoreBundle::Snapshot& snapshot) const = 0;

    // Fixed frame around the virtual InitWallItemContentsUI: it adds the view, lets the subclass
    // fill it, then reports it as populated. Subclasses change the contents and not this order.
    void AddNewWallItemToUI(const StoreWallCallbacks& callbacks, std::string_view wallId,
                            const StoreBundle::Snapshot& snapshot, bool fresh) const;
    // Makes the shown view of that wall's item of the bundle the one being filled; the store front screen does it.
    static void SetWallItemForUpdate(const StoreWallCallbacks& callbacks, std::string_view wallId,
                                     std::string_view bundleId);
    static void OnWallItemFinishedUpdating(const StoreWallCallbacks& callbacks);

    // Set by the constructor of each concrete config and compared by PolymorphicCopyFrom. It must
    // equal the alias under which the class is registered.
    HString type;
    std::string ASPathToWallItemMC;
};

// An offer that the combined store draws itself.
class StoreWallItemDisplayConfigCombinedStoreWidget : public StoreWallItemDisplayConfig {
public:
    StoreWallItemDisplayConfigCombinedStoreWidget() { type = HString::Create("CombinedStoreWidget"); }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;
    // The name is empty and both content methods do nothing, so this config feeds no wall item
    // view. Its part in the shared path is to list its background images in GetContent.
    std::string MCName() const override { return {}; }
    void InitWallItemContentsUI(const StoreWallCallbacks&, const StoreBundle::Snapshot&, bool) const override {}
    void UpdateWallItemContentsUI(const StoreWallCallbacks&, std::string_view,
                                  const StoreBundle::Snapshot&) const override {}

    std::vector<DynamicTextureSubstitutionSpec> backgroundImages;
    ColorType backgroundColor = ColorType::None;
};

// Shows the title, picture, price and amounts of a currency pack. They are sent when the view is
// built; the update method is empty, so a changed price appears after a rebuild.
class StoreWallItemDisplayConfigCurrencyPackWidget : public StoreWallItemDisplayConfig {
public:
    StoreWallItemDisplayConfigCurrencyPackWidget() { type = HString::Create("CurrencyPackWidget"); }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;
    std::string MCName() const override { return "CurrencyStoreWallItemMCInstance"; }
    void InitWallItemContentsUI(const StoreWallCallbacks& callbacks, const StoreBundle::Snapshot& snapshot,
                                bool fresh) const override;
    void UpdateWallItemContentsUI(const StoreWallCallbacks&, std::string_view,
                                  const StoreBundle::Snapshot&) const override {}

    // A localization token, not display text; it is looked up each time the view is filled.
    std::string bundleTitle;
    FilePath currencyImageFilePath;
};

// Sends all that the plain pack widget sends and then adds the sale figures and the countdown. Its
// view class must therefore accept both sets of calls.
class StoreWallItemDisplayConfigCurrencyPackWidgetSale : public StoreWallItemDisplayConfigCurrencyPackWidget {
public:
    // The base constructor has already stored "CurrencyPackWidget"; this body runs after it, so
    // the sale name is the one that stays.
    StoreWallItemDisplayConfigCurrencyPackWidgetSale() { type = HString::Create("CurrencyPackWidgetSale"); }
    std::string MCName() const override { return "CurrencyStoreWallItemSaleMC"; }
    void InitWallItemContentsUI(const StoreWallCallbacks& callbacks, const StoreBundle::Snapshot& snapshot,
                                bool fresh) const override;
    // Refreshes the countdown alone. Banner and amounts keep the values sent when the view was
    // built.
    void UpdateWallItemContentsUI(const StoreWallCallbacks& callbacks, std::string_view wallId,
                                  const StoreBundle::Snapshot& snapshot) const override;
    // The sale's share of the base amount, in percent.
    static int SalePercent(int64_t baseAmount, int64_t saleAmount);

    bool enableSaleBanner = false;
    // A localization token, resolved when the view is built.
    std::string saleBannerOfferDetailsLocToken;
    bool enableCrossedOutValueWithNewValue = false;
    bool enableAddedValue = false;
    // Has an effect only for a bundle with an end time; without one the timer is switched off
    // whatever this says.
    bool enableSaleTimer = false;

private:
    // Shared by the build and the update path, and assumes that the right item view is already the
    // current one.
    void ShowSaleTimer(const StoreWallCallbacks& callbacks, const StoreBundle::Snapshot& snapshot) const;
};

// Shows the first comic of the bundle; further comics are ignored. If the bundle has no comic, or
// its data is not found, the view is still added but stays unfilled.
class StoreWallItemDisplayConfigSingleComicWidget : public StoreWallItemDisplayConfig {
public:
    StoreWallItemDisplayConfigSingleComicWidget() { type = HString::Create("SingleComicWidget"); }
    std::string MCName() const override { return "SingleComicWidgetMC"; }
    void InitWallItemContentsUI(const StoreWallCallbacks& callbacks, const StoreBundle::Snapshot& snapshot,
                                bool fresh) const override;
    void UpdateWallItemContentsUI(const StoreWallCallbacks&, std::string_view,
                                  const StoreBundle::Snapshot&) const override {}

    // Sent to the view as configured. The widget does not count it down or derive it from the
    // bundle.
    int remainingNum = 0;
    bool activeButtonUI = true;
    // Start label of the intro animation. It is paired with introFxName and goes unused unless the
    // intro plays.
    HString introAnimStartFrame;
    HString introFxName;
};

// An offer of an Orix multiplier: its capacity, length and strength.
class StoreWallItemDisplayConfigOrixMultiplierWidget : public StoreWallItemDisplayConfig {
public:
    StoreWallItemDisplayConfigOrixMultiplierWidget() { type = HString::Create("OrixMultiplierWidget"); }
    std::string MCName() const override { return "OrixMultiplierWidgetMC"; }
    // Reads the bundle's first comic id as the id of a multiplier. An empty bundle or an unknown
    // id leaves the view unfilled.
    void InitWallItemContentsUI(const StoreWallCallbacks& callbacks, const StoreBundle::Snapshot& snapshot,
                                bool fresh) const override;
    void UpdateWallItemContentsUI(const StoreWallCallbacks&, std::string_view,
                                  const StoreBundle::Snapshot&) const override {}
};

// How a wall looks.
class StoreWallDisplayConfig {
public:
    virtual ~StoreWallDisplayConfig() = default;
    virtual bool PolymorphicCopyFrom(const StoreWallDisplayConfig& other);
    virtual std::string actionScriptClassName() const = 0;
    // Last step of building a wall. An override that does not call the base must itself send
    // onNewWallPopulated, as both overrides below do, or the screen never learns that the wall is
    // complete.
    virtual void WallMovieClipInitComplete(const StoreWallCallbacks& callbacks) const;
    // First step of building a wall. An override has to call the base version before sending wall
    // data, because that call creates the view which receives the data.
    virtual void InitWallMovieClip(const StoreWallCallbacks& callbacks, std::string_view wallId) const;
    // Called after the wall has been selected for update and before its items are updated.
    virtual void UpdateWallMovieClip(const StoreWallCallbacks& callbacks) const = 0;

    // Builds a wall that has no view yet: the wall view first, then its items in list order, then
    // the closing step. All items count as fresh.
    void InitWallItemsInUI(const StoreWallCallbacks& callbacks, std::string_view wallId, std::string_view storefrontId,
                           const std::vector<std::shared_ptr<StoreWallItem>>& items) const;
    // Rebuilds the items inside an existing wall view. The wall's own header, timer and layout
    // data are not sent again, so a change to those needs InitWallItemsInUI.
    void ClearAndResetWallItemsInUI(const StoreWallCallbacks& callbacks, std::string_view wallId,
                                    std::string_view storefrontId,
                                    const std::vector<std::shared_ptr<StoreWallItem>>& items,
                                    const std::vector<std::shared_ptr<StoreWallItem>>& previousItems) const;
    // The light path: it keeps the existing views and lets the wall and its items refresh what
    // changes over time.
    void UpdateWallItemsInUI(const StoreWallCallbacks& callbacks, std::string_view wallId,
                             const std::vector<std::shared_ptr<StoreWallItem>>& items) const;

    // Assigned in constructors and not registered as a reflected field, unlike the type of an item
    // config.
    std::string type;
};

class StoreWallDisplayConfigSimple : public StoreWallDisplayConfig {
public:
    StoreWallDisplayConfigSimple() { type = "StoreWallDisplayConfigSimple"; }
    // This name is all that the simple wall adds. It has no header, timer or layout data, so its
    // update step is empty.
    std::string actionScriptClassName() const override { return "SimpleStoreWallMC"; }
    void UpdateWallMovieClip(const StoreWallCallbacks&) const override {}
};

// Rows of items under a header, with a countdown to a store timer's renewal.
class StoreWallDisplayConfigBasicMultiColumn : public StoreWallDisplayConfig {
public:
    StoreWallDisplayConfigBasicMultiColumn() { type = "StoreWallDisplayConfigBasicMultiColumn"; }
    std::string actionScriptClassName() const override { return "BasicMultiColumnStoreWallMC"; }
    void WallMovieClipInitComplete(const StoreWallCallbacks& callbacks) const override;
    void InitWallMovieClip(const StoreWallCallbacks& callbacks, std::string_view wallId) const override;
    // The countdown is the only part of this wall view that changes between rebuilds.
    void UpdateWallMovieClip(const StoreWallCallbacks& callbacks) const override { UpdateTimer(callbacks); }
    std::string GetHelpURL() const;
    void UpdateTimer(const StoreWallCallbacks& callbacks) const;

    int numColumns = 0;
    // The three padding values and rowLayout travel together in allItemsAdded, so they take effect
    // when the wall is built and not on a light update.
    int betweenItemsVerticalPadding = 0;
    int borderVerticalPadding = 0;
    float borderHorizontalPaddingMultiplier = 0;
    // Header and subheader are localization tokens. The subheader is looked up and sent even when
    // enableSubheader is false.
    std::string wallHeader;
    bool enableSubheader = false;
    std::string wallSubheader;
    // Used on desktop devices; wallHelpURL serves the others. Neither falls back to the other when
    // it is empty.
    std::string wallHelpURLPC;
    std::string wallHelpURL;
    StoreWallDisplayConfig_BasicMultiColumn_RowLayout rowLayout =
        StoreWallDisplayConfig_BasicMultiColumn_RowLayout::Center;
    // Empty means no countdown and no footer. An id without a matching timer still enables the
    // footer, but no time text is sent.
    std::string storeTimerID;
};

// A multi-column wall that also shows the Orix multiplier in force; its offers hide while one runs.
class StoreWallDisplayConfigOrixMultiplierMultiColumn : public StoreWallDisplayConfigBasicMultiColumn {
public:
    StoreWallDisplayConfigOrixMultiplierMultiColumn() { type = "StoreWallDisplayConfigOrixMultiplierMultiColumn"; }
    std::string actionScriptClassName() const override { return "OrixMultiplierStoreWallMC"; }
    // Adds the state of the active multiplier to the closing step. That state is read when the
    // wall is built; the inherited update refreshes the countdown and not the fill amount.
    void WallMovieClipInitComplete(const StoreWallCallbacks& callbacks) const override;
    void InitWallMovieClip(const StoreWallCallbacks& callbacks, std::string_view wallId) const override;
};

// One bundle on one wall, with its place, its look and conditions of its own.
class StoreWallItem {
public:
    virtual ~StoreWallItem() = default;
    virtual bool PolymorphicCopyFrom(const StoreWallItem& other);
    virtual std::string_view addressableGroupId() const { return "Store"; }
    virtual void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const;
    virtual void OnClick(const StoreWallCallbacks& callbacks) = 0;

    // Returns a new string by value, so the result stays valid after the item's id changes.
    std::string GetStoreBundleId() const { return storeBundleId.ToString(); }
    std::string GetDisplayConfigId() const { return displayConfigId.ToString(); }
    int GetLocationIndex() const { return locationIndex; }
    // Returns a reference to the item's own list. A caller must not keep it beyond the life of the
    // item.
    const std::vector<std::shared_ptr<StoreBundleCondition>>& GetWallSpecificConditions() const { return conditions; }
    // Also the owner of every condition.
    void SetStoreBundleId(HString id);

    bool MeetsWallSpecificDisplayConditions() const;
    StoreBundleCanPurchaseResult EvaluateWallSpecificPurchaseConditions() const;
    bool IsVisible(const StoreBundleVisibilityContext& context) const;
    bool IsOverride() const;
    void SnapshotBundle(std::shared_ptr<StoreBundle> bundle, std::string_view storefrontId, std::string_view wallId);
    bool NeedsHardRefresh() const;
    // Takes fresh as true for all items of a newly built wall. On a rebuild it is true just for
    // items that were not on the previous list.
    void InitNewWallItemInDisplay(const StoreWallCallbacks& callbacks, std::string_view wallId,
                                  std::string_view storefrontId, bool fresh);
    // Called between setWallForUpdate and onFinishedWallUpdate, so the wall that owns the view is
    // already selected.
    void UpdateWallItemInDisplay(const StoreWallCallbacks& callbacks, std::string_view wallId) const;
    static std::string CombinedID(std::string_view wallId, std::string_view bundleId);

    HString type;
    // Empty on a new item, so code must check that it holds a value before reading it.
    std::optional<StoreBundle::Snapshot> currentBundleSnapshot;
    HString storeBundleId;
    HString displayConfigId;
    int locationIndex = 0;
    // Shared pointers let conditions of different concrete types sit in one list.
    std::vector<std::shared_ptr<StoreBundleCondition>> conditions;
};

// Shown only.
class StoreWallItemNoBehaviour : public StoreWallItem {
public:
    StoreWallItemNoBehaviour() { type = HString::Create("StoreWallItemNoBehaviour"); }
    // A deliberate no-op, needed because OnClick is pure virtual in the base.
    void OnClick(const StoreWallCallbacks&) override {}
};

// Bought when tapped.
class StoreWallItemPurchase : public StoreWallItem {
public:
    static constexpr char ksCannotPurchaseItemsTrigger[] = "CannotPurchaseItems";
    static constexpr char ksSoundEventPurchase[] = "Store_Purchase";
    static constexpr char ksIAPAttemptTrigger[] = "IAP_Attempt";
    static constexpr char ksInGameCurrencyPurchaseEvent[] = "OnInGameCurrencyPurchaseComplete";
    static constexpr char ksIAPPurchaseEvent[] = "OnPurchaseTransactionComplete";
    static constexpr char ksSubtitleAmountReplace[] = "${Amount}";
    static constexpr char ksSubtitleComicNameReplace[] = "${Name}";

    // Spends and grants the bundle when the player confirms the price.
    class ConfirmationPopupCallback : public ConfirmationCallback {
    public:
        // Takes its arguments by value and keeps them as members, so an answer that comes later
        // does not need the wall item. Inside the parentheses the names mean the parameters, not
        // the members of the same name.
        ConfirmationPopupCallback(std::string movieTypeName, StoreBundle::Snapshot bundleSnapshot)
            : movieTypeName(std::move(movieTypeName)), bundleSnapshot(std::move(bundleSnapshot)) {}
        void OnConfirm(bool confirmed) override;

        std::string movieTypeName;
        StoreBundle::Snapshot bundleSnapshot;
    };

    // Asks for the price once the just-in-time purchase has given the player enough.
    class CurrencyPurchasePopupCallback : public ConfirmationCallback {
    public:
        // Besides the snapshot it carries both popup tokens, because the second question is asked
        // later, when the item that started the purchase may no longer be at hand.
        CurrencyPurchasePopupCallback(std::string movieTypeName, StoreBundle::Snapshot bundleSnapshot,
                                      std::string titleToken, std::string subtitleToken)
            : movieTypeName(std::move(movieTypeName)),
              bundleSnapshot(std::move(bundleSnapshot)),
              confirmationPopupTitleLocToken(std::move(titleToken)),
              confirmationPopupSubtitleLocToken(std::move(subtitleToken)) {}
        void OnConfirm(bool bought) override;

        std::string movieTypeName;
        StoreBundle::Snapshot bundleSnapshot;
        std::string confirmationPopupTitleLocToken;
        std::string confirmationPopupSubtitleLocToken;
    };

    StoreWallItemPurchase() { type = HString::Create("StoreWallItemPurchase"); }
    void OnClick(const StoreWallCallbacks& callbacks) override;
    bool PolymorphicCopyFrom(const StoreWallItem& other) override;
    // The subtitle's text, with the amount and name of the bundle's first comic.
    static std::string GetConfirmationPopupSubtitleLocalized(std::string_view token,
                                                             const StoreBundle::Snapshot& snapshot);

    HString confirmationPopupTitle;
    HString confirmationPopupSubtitle;
};

// One page of a storefront: items that each show a bundle.
class StoreWall {
public:
    using Items = std::vector<std::shared_ptr<StoreWallItem>>;

    // Plain member-wise assignment: the shared pointers in displayConfig and cachedItems are
    // copied, not their targets. Changing such a target through one wall is seen by the other.
    void CopyFrom(const StoreWall& other) { *this = other; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const;

    const SerializableDictionary<HString, std::shared_ptr<StoreWallItem>>& GetAllItems() const { return items; }
    // The raw pointer does not own the item, so it must not be deleted or kept once the wall has
    // let the item go.
    StoreWallItem* GetStoreWallItemForBundle(std::string_view bundleId) const;
    void AddStoreWallItem(std::shared_ptr<StoreWallItem> item, std::string_view wallId);
    void AppendOrOverwriteStoreWallItem(std::shared_ptr<StoreWallItem> item, std::string_view wallId);

    void GetVisibleItems(Items& list, const StoreBundleVisibilityContext& context) const;
    void FilterItems(Items& list) const;
    static std::shared_ptr<StoreWallItem> SpecialCurrencyNeedSelection(const Items& list);
    void PrepItems(const StoreBundleVisibilityContext& context, Items& list) const;
    static bool SortStoreWallItemByLocationIndex(const std::shared_ptr<StoreWallItem>& a,
                                                 const std::shared_ptr<StoreWallItem>& b);
    bool HasOverrideItems(const StoreBundleVisibilityContext& context) const;
    void InitVisibleItemsInDisplay(const StoreWallCallbacks& callbacks, const StoreBundleVisibilityContext& context,
                                   std::string_view wallId, std::string_view storefrontId);
    // True when the wall's view was built or rebuilt: on a refresh, a wall that showed nothing is built once its items
    // show.
    bool UpdateVisibleItemsInDisplay(const StoreWallCallbacks& callbacks, const StoreBundleVisibilityContext& context,
                                     std::string_view wallId, std::string_view storefrontId, bool refresh);

    SerializableDictionary<HString, std::shared_ptr<StoreWallItem>> items;  // By bundle id.
    // Null until assigned, so a wall must be given a config before anything is drawn through it.
    std::shared_ptr<StoreWallDisplayConfig> displayConfig;
    StoreWallItemFilter itemFilter = StoreWallItemFilter::None;
    Items cachedItems;
    bool requireLocationIndices = false;
    bool requireUniqueLocationIndices = false;
    bool requireWallItemDisplayConfigs = false;
};

}  // namespace tsr
