/*
 * Turns the store wall manager's callbacks into wall and item views inside a scrolling container.
 * The callbacks work through two cursors, one for the wall and one for the item being built or
 * updated: a call selects or creates the target, the setters fill it, and a closing call hands it
 * over and empties the cursor. A wall is therefore chosen before its items, and an item before its
 * display data. A finished purchase asks the manager to update through the same callbacks, and a
 * click goes back to the manager's own wall item. A deep link that arrives during loading is kept
 * until the walls can be found.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ui/generic_window.h"
#include "app/ui/ui_manager.h"
#include "content/records/purchase_result.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/pools/template_pool.h"
#include "engine/base/ref.h"
#include "engine/reflect/arg.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/layout/layout.h"
#include "save/game_state_data.h"
#include "screens/store/store_wall_widgets.h"
#include "services/deep_links/deep_link_manager.h"
#include "store/store_wall.h"
#include "store/store_wall_manager.h"

namespace tsr {

inline constexpr char kStorefrontItemPurchasedEvent[] = "SCRIPT_OnStorefrontItemPurchased";
// The deep link's key that names a wall: the name of `DeepLinkManager::DeepLinkKeyType::ID`.
inline constexpr char kStorefrontDeepLinkWallKey[] = "ID";

// The base of a store window: it names its storefront, keeps the store wall callbacks that the concrete window makes
// when it loads, forwards its item views' clicks and answers a finished purchase in game currency.
template <class TFront, class TBack>
class StorefrontUIMovie : public GenericWindow<TFront, TBack> {
public:
    // The base names no storefront. The id selects the walls that are refreshed, their order and
    // the argument of the purchase event, so a concrete window overrides it.
    virtual std::string storefrontId() const { return {}; }
    virtual void OnPurchaseTransactionComplete(EPurchaseResult /*eResult*/) {}
    // On success the storefront's walls are refreshed, every screen shows its currency again and the purchase is
    // announced with the storefront id; on failure nothing happens.
    virtual void OnInGameCurrencyPurchaseComplete(bool bPurchaseSuccessful) {
        if (!bPurchaseSuccessful) {
            return;
        }
        // The manager and the game state are each optional here: if one is absent its step is
        // skipped, and the purchase is still announced. The broadcast comes last, after the walls
        // and currencies were told to update.
        if (StoreWallManager* manager = StoreWallManager::Inst()) {
            manager->UpdateStorefrontUI(storefrontId(), callbacks, true);
        }
        if (GameStateData* state = GameStateData::GetInstance()) {
            state->SetAllCurrencyUpdateValues(true);
        }
        UIManager::BroadcastEvent(kStorefrontItemPurchasedEvent, {Arg(storefrontId())});
    }

    // An item view's button: the wall item of that wall and bundle buys or shows itself.
    void OnItemClick(std::string_view sWallId, std::string_view sStoreBundleId) {
        // The ids lead to the manager's StoreWallItem, not to the view that was clicked. A click
        // is dropped when there is no manager or it does not know that pair.
        StoreWallManager* manager = StoreWallManager::Inst();
        if (StoreWallItem* item = manager ? manager->GetWallItem(sWallId, sStoreBundleId) : nullptr) {
            item->OnClick(callbacks);
        }
    }

    const StoreWallCallbacks& Callbacks() const { return callbacks; }

protected:
    // The functions made by MakeStoreWallCallbacks capture the window itself, so a copy of this
    // set must not be called after the window is gone.
    StoreWallCallbacks callbacks;
};

// Builds and updates the views of a storefront's walls as the store wall manager drives it through the callbacks, and
// scrolls to a wall, also one that a deep link names.
template <class TFront, class TBack>
class StoreFront : public StorefrontUIMovie<TFront, TBack> {
public:
    // Each concrete window supplies it.
    virtual void OnAllStoreWallsPopulated() {}
    // Cleans up every wall and forgets them; the concrete window removes their objects.
    virtual void ClearAllWalls() {
        // Both cursors are dropped first, so that the typed setters find no target among the walls
        // being cleaned up.
        storeWallToPopulate = nullptr;
        storeWallItemToAppend = nullptr;
        for (const Ref<StoreWallMC>& wall : storeWalls) {
            if (wall) {
                wall->CleanUp();
            }
        }
        storeWalls = {};
    }
    // Scrolls the content so that the wall of that name shows at its top; nothing for a wall that is not shown.
    virtual void JumpToWall(std::string_view wallId) {
        StoreWallMC* wall = FindWall(wallId);
        if (!wall || !scrollerContentContainer) {
            return;
        }
        const Transform& rect = wall->GetTransform();
        const Vec3 position = rect.LocalPosition();
        // For a wall at y -600 with height 200 and pivot 0.5 this gives 600 - 100 = 500.
        float y = std::fabs(position.y) - rect.SizeDelta().y * rect.Pivot().y;
        if (const engine::LayoutGroup* group = scrollerContentContainer->Object().GetComponent<engine::LayoutGroup>();
            group && group->Style().kind == engine::LayoutKind::Column) {
            // A column keeps its top padding above the wall: with a padding of 20, the 500 becomes
            // 480.
            y -= group->Style().padding.top;
        }
        scrollerContentContainer->SetAnchoredPosition({position.x, y});
    }

    // During loading the wall is only remembered and the result is false, because a wall cannot be
    // found before OnNewWallPopulated has listed it. Later the jump happens at once, and true
    // means that the link named a wall, not that the wall is shown. A missing value or one that is
    // not a string gives false and leaves the target unchanged.
    bool TryNavigateToDeepLink(const Window::DeepLinkParams& deepLinkParams, bool isOnLoad) override {
        const Arg* value = deepLinkParams.Find(kStorefrontDeepLinkWallKey);
        if (!value || !value->template Is<std::string>()) {
            return false;
        }
        if (isOnLoad) {
            targetWallId = value->template Get<std::string>();
            return false;
        }
        JumpToWall(value->template Get<std::string>());
        return true;
    }

    // Call it once the walls are listed. The target is dropped whether or not its wall was found,
    // so a later call does not scroll back to it.
    void JumpToTargetWallAndClear() {
        JumpToWall(targetWallId.value_or(std::string()));
        targetWallId.reset();
    }

    // --- What the store wall callbacks call ---

    // A class without a template makes nothing, and the cursor keeps what it held.
    void AddNewWall(const std::string& sWallClass, const std::string& sWallId) {
        StoreWallMC& wall =
            engine::Instantiate(Deref(storeWallTemplates.GetValue(sWallClass).Get()), scrollerContentContainer.Get());
        // The object's name serves as the wall's key: FindWall, SetWallItemForUpdate and the
        // ordering in OnNewWallPopulated all compare it. Renaming the object would cut the wall
        // off from its updates.
        wall.Object().SetName(sWallId);
        // The wall is not in the list yet; until OnNewWallPopulated adds it, only this cursor
        // leads to it.
        storeWallToPopulate = &wall;
    }
    // Reaches the wall under the cursor only if it is a BasicMultiColumnStoreWallMC; for another
    // kind, or with no wall selected, the data is ignored. The other wall setters follow the same
    // pattern.
    void SetWallData(int uNumColumns, const std::string& sHeaderText, bool bEnableSubheader,
                     const std::string& sSubheaderText, const std::string& sHelpURL, bool bEnableFooter) {
        if (auto* wall = WallAs<BasicMultiColumnStoreWallMC>()) {
            wall->SetWallData(uNumColumns, sHeaderText, bEnableSubheader, sSubheaderText, sHelpURL, bEnableFooter);
        }
    }
    void UpdateTimer(const std::string& sTimerText) {
        if (auto* wall = WallAs<BasicMultiColumnStoreWallMC>()) {
            wall->UpdateTimer(sTimerText);
        }
    }
    void SetOrixMultiplierData(bool active, float fillAmount, const std::string& localizedCapacityLabel,
                               const std::string& localizedMultiplierLabel, DateTime expirationTime,
                               const DynamicTextureSubstitutionSpec& iconSpec) {
        if (auto* wall = WallAs<OrixMultiplierStoreWallMC>()) {
            wall->SetOrixMultiplierData(active, fillAmount, localizedCapacityLabel, localizedMultiplierLabel,
                                        expirationTime, iconSpec);
        }
    }
    void AllItemsAdded(int uBetweenItemsVerticalPadding, int uBorderVerticalPadding,
                       float nBorderHorizontalPaddingMultiplier,
                       StoreWallDisplayConfig_BasicMultiColumn_RowLayout uRowLayout) {
        if (auto* wall = WallAs<BasicMultiColumnStoreWallMC>()) {
            wall->AllItemsAdded(uBetweenItemsVerticalPadding, uBorderVerticalPadding,
                                static_cast<double>(nBorderHorizontalPaddingMultiplier), uRowLayout);
        }
    }
    // A wall built while the store is open, once its items show, goes before the shown walls that follow it in the
    // storefront's order, and not below them all.
    void OnNewWallPopulated() {
        // Needs a wall under the cursor. The cursor is emptied right away, so both ways out of the
        // method leave it clear.
        StoreWallMC& wall = Deref(storeWallToPopulate.Get());
        storeWallToPopulate = nullptr;
        const StoreWallManager* manager = StoreWallManager::Inst();
        std::vector<HString> order;
        // Without a known order the wall simply goes to the end of the list. The call needs
        // "this->" because the base class depends on the template parameters.
        if (!manager || !manager->GetWallIdsForStorefront(this->storefrontId(), order)) {
            storeWalls.push_back(&wall);
            return;
        }
        // The position of a wall in the storefront's order. A name that is not in the order gets
        // the order's length, which places it after all the known ones.
        const auto place = [&](const StoreWallMC& shown) {
            return std::ranges::find(order, HString::Create(shown.Object().Name())) - order.begin();
        };
        // With the order A, B, C and A and C already shown, a new B has place 1, and the first
        // shown wall with a greater place is C. B takes C's sibling index and is inserted before
        // it in the list, so the scene and the list agree. The comparison is strict, so walls of
        // equal place keep their order of arrival.
        const auto next = std::ranges::find_if(
            storeWalls, [&](const Ref<StoreWallMC>& shown) { return shown && place(*shown) > place(wall); });
        if (next != storeWalls.end()) {
            wall.GetTransform().SetSiblingIndex((*next)->GetTransform().SiblingIndex());
        }
        // This has to come after the last use of the iterator, since inserting can invalidate it.
        // When no later wall was found the iterator is the end, and the wall is appended.
        storeWalls.insert(next, Ref<StoreWallMC>(&wall));
    }
    // An id that is not shown leaves the cursor as it was. As a finished build or update empties
    // it, the typed setters that follow then find no wall and do nothing.
    void SetWallForUpdate(const std::string& sWallId) {
        if (StoreWallMC* wall = FindWall(sWallId)) {
            storeWallToPopulate = wall;
        }
    }
    // Unlike the typed setters, this requires a wall under the cursor, so SetWallForUpdate must
    // have found one first.
    void ClearWallItems() { Deref(storeWallToPopulate.Get()).ClearWallItems(); }
    // Goes over the listed walls and does not use or change the cursor. A wall still being built
    // is not reached.
    void RefreshWallItems() {
        for (const Ref<StoreWallMC>& wall : storeWalls) {
            if (wall) {
                wall->RefreshWallItems();
            }
        }
    }
    void OnFinishedWallUpdate() { storeWallToPopulate = nullptr; }
    // Needs a wall under the cursor, as the item is spawned beneath its transform. The ids given
    // to Init are the pair that identifies the item to the manager. The wall itself does not
    // receive the item until OnNewWallItemPopulated.
    void AddNewWallItem(const std::string& sWallItemClass, const std::string& sWallId,
                        const std::string& sStoreBundleId) {
        StoreWallItemMC& item = TemplatePool::Spawn(Deref(storeWallItemTemplates.GetValue(sWallItemClass).Get()),
                                                    &Deref(storeWallToPopulate.Get()).GetTransform());
        storeWallItemToAppend = &item;
        item.Init(sWallId, sStoreBundleId);
        item.Object().SetName(StoreWallItem::CombinedID(sWallId, sStoreBundleId));
    }
    void SetWallItemForUpdate(const std::string& sWallId, const std::string& sStoreBundleId) {
        // Cleared first, so that when the wall or the item is not found, the display calls that
        // follow change nothing instead of altering an item selected earlier.
        storeWallItemToAppend = nullptr;
        for (const Ref<StoreWallMC>& wall : storeWalls) {
            if (wall && wall->Object().Name() == sWallId) {
                storeWallItemToAppend = wall->GetWallItem(sWallId, sStoreBundleId);
            }
        }
    }
    // Applies to currency items only. Comic widgets and Orix multiplier items take different data,
    // so each has its own display call, and a call that does not fit the selected item's class is
    // ignored.
    void SetDisplay(const std::string& sBundleName, const FilePath& sIconSymbol, const std::string& sFormattedPrice,
                    int64_t uOrixAmount, int64_t uHPAmount, int uCommandPointsAmount) {
        if (auto* item = ItemAs<CurrencyStoreWallItemMC>()) {
            item->SetDisplay(sBundleName, sIconSymbol, sFormattedPrice, uOrixAmount, uHPAmount, uCommandPointsAmount);
        }
    }
    void SetSaleDisplay(bool bEnableSaleBanner, const std::string& sLocalizedSaleBannerPercentBonusText,
                        const std::string& sLocalizedSaleBannerOfferDetailsText,
                        bool bEnableCrossedOutValueWithNewValue, bool bEnableAddedValue, int64_t uBaseAmount,
                        int64_t uSaleAmount, int64_t uAdjustedTotalAmount) {
        // An item of another class has no sale display, so these values are dropped for it.
        if (auto* item = ItemAs<CurrencyStoreWallItemSaleMC>()) {
            item->SetSaleDisplay(bEnableSaleBanner, sLocalizedSaleBannerPercentBonusText,
                                 sLocalizedSaleBannerOfferDetailsText, bEnableCrossedOutValueWithNewValue,
                                 bEnableAddedValue, uBaseAmount, uSaleAmount, uAdjustedTotalAmount);
        }
    }
    void SetSaleTimer(bool bEnableSaleTimer, const std::string& sFormattedTimerString) {
        if (auto* item = ItemAs<CurrencyStoreWallItemSaleMC>()) {
            item->SetSaleTimer(bEnableSaleTimer, sFormattedTimerString);
        }
    }
    void SetDisplayWidget(const ComicWidgetSmallConfig& comicWidgetSmallConfig, const std::string& sFormattedPrice,
                          int iRemaining, int iCommandPointsAmount, bool bActive) {
        if (auto* item = ItemAs<SingleComicWidgetMC>()) {
            item->SetDisplay(comicWidgetSmallConfig, sFormattedPrice, iRemaining, iCommandPointsAmount, bActive);
        }
    }
    void PlayIntroAnimAndFX(const std::string& sAnimStartFrame, const std::string& sFXName) {
        if (auto* item = ItemAs<SingleComicWidgetMC>()) {
            item->PlayIntroAnimAndFX(sAnimStartFrame, sFXName);
        }
    }
    void SetDisplayOrixMultiplier(const std::string& sFormattedPrice, const std::string& sLocalizedTitle,
                                  const std::string& sLocalizedMultiplier,
                                  const DynamicTextureSubstitutionSpec& iconSpec) {
        if (auto* item = ItemAs<OrixMultiplierWidgetMC>()) {
            item->SetDisplay(sFormattedPrice, sLocalizedTitle, sLocalizedMultiplier, iconSpec);
        }
    }
    // Hands the finished item to the wall, so its display should be set before this call. Both
    // cursors must be filled. Only the item cursor is emptied, since more items may follow for the
    // same wall.
    void OnNewWallItemPopulated() {
        Deref(storeWallToPopulate.Get()).AddWallItem(Deref(storeWallItemToAppend.Get()));
        storeWallItemToAppend = nullptr;
    }
    // An updated item already belongs to its wall, so there is nothing to add and only the cursor
    // is released.
    void OnWallItemUpdated() { storeWallItemToAppend = nullptr; }
    std::string GetMovieTypeName() const { return this->windowName; }

    // Every callback but the two that the concrete window supplies, bound to this window.
    StoreWallCallbacks MakeStoreWallCallbacks() {
        StoreWallCallbacks set;
        // ClearAllWalls is virtual, so this runs the concrete window's override, including the
        // removal of the objects that it adds.
        set.clearAllWalls = [this] { ClearAllWalls(); };
        set.addNewWall = [this](const std::string& cls, const std::string& id) { AddNewWall(cls, id); };
        set.setWallData = [this](int columns, const std::string& header, bool enableSubheader,
                                 const std::string& subheader, const std::string& help, bool footer) {
            SetWallData(columns, header, enableSubheader, subheader, help, footer);
        };
        set.updateTimer = [this](const std::string& text) { UpdateTimer(text); };
        set.setOrixMultiplierData = [this](bool active, float fill, const std::string& capacity,
                                           const std::string& multiplier, DateTime expiration,
                                           const DynamicTextureSubstitutionSpec& icon) {
            SetOrixMultiplierData(active, fill, capacity, multiplier, expiration, icon);
        };
        set.allItemsAdded = [this](int between, int border, float multiplier,
                                   StoreWallDisplayConfig_BasicMultiColumn_RowLayout layout) {
            AllItemsAdded(between, border, multiplier, layout);
        };
        set.onNewWallPopulated = [this] { OnNewWallPopulated(); };
        set.setWallForUpdate = [this](const std::string& id) { SetWallForUpdate(id); };
        set.clearWallItems = [this] { ClearWallItems(); };
        set.refreshWallItems = [this] { RefreshWallItems(); };
        set.onFinishedWallUpdate = [this] { OnFinishedWallUpdate(); };
        set.addNewWallItem = [this](const std::string& cls, const std::string& wall, const std::string& bundle) {
            AddNewWallItem(cls, wall, bundle);
        };
        set.setWallItemForUpdate = [this](const std::string& wall, const std::string& bundle) {
            SetWallItemForUpdate(wall, bundle);
        };
        // Orix and hero points are neighbours of the same type, so swapping them would compile and
        // show the wrong amounts. The three amounts of the sale display below need the same care.
        set.setDisplay = [this](const std::string& name, const FilePath& icon, const std::string& price, int64_t orix,
                                int64_t heroPoints,
                                int commandPoints) { SetDisplay(name, icon, price, orix, heroPoints, commandPoints); };
        set.setSaleDisplay = [this](bool banner, const std::string& bannerText, const std::string& details,
                                    bool crossedOut, bool addedValue, int64_t base, int64_t sale, int64_t total) {
            SetSaleDisplay(banner, bannerText, details, crossedOut, addedValue, base, sale, total);
        };
        set.setSaleTimer = [this](bool enable, const std::string& text) { SetSaleTimer(enable, text); };
        set.setDisplayWidget = [this](const ComicWidgetSmallConfig& config, const std::string& price, int remaining,
                                      int commandPoints, bool active) {
            SetDisplayWidget(config, price, remaining, commandPoints, active);
        };
        set.playIntroAnimAndFX = [this](const std::string& label, const std::string& fx) {
            PlayIntroAnimAndFX(label, fx);
        };
        set.setDisplayOrixMultiplier = [this](const std::string& price, const std::string& title,
                                              const std::string& multiplier,
                                              const DynamicTextureSubstitutionSpec& icon) {
            SetDisplayOrixMultiplier(price, title, multiplier, icon);
        };
        set.onNewWallItemPopulated = [this] { OnNewWallItemPopulated(); };
        set.onWallItemUpdated = [this] { OnWallItemUpdated(); };
        set.getMovieTypeName = [this] { return GetMovieTypeName(); };
        return set;
    }

    const std::vector<Ref<StoreWallMC>>& StoreWalls() const { return storeWalls; }
    StoreWallMC* WallToPopulate() const { return storeWallToPopulate.Get(); }
    StoreWallItemMC* WallItemToAppend() const { return storeWallItemToAppend.Get(); }
    const std::optional<std::string>& TargetWallId() const { return targetWallId; }

protected:
    void OnCreate() override {
        Window::OnCreate();
        storeWalls = {};
    }

    // Finds listed walls only, by object name, and returns the first match or null. Empty
    // references in the list are skipped.
    StoreWallMC* FindWall(std::string_view wallId) const {
        for (const Ref<StoreWallMC>& wall : storeWalls) {
            if (wall && wall->Object().Name() == wallId) {
                return wall.Get();
            }
        }
        return nullptr;
    }

    // The wall that the setters act on: set by AddNewWall or SetWallForUpdate, and emptied by
    // OnNewWallPopulated, OnFinishedWallUpdate or ClearAllWalls.
    Ref<StoreWallMC> storeWallToPopulate;
    // The item that the display calls act on. It is set by AddNewWallItem or SetWallItemForUpdate
    // and emptied when that item is finished.
    Ref<StoreWallItemMC> storeWallItemToAppend;
    // Kept in the storefront's order where the manager knows one; OnNewWallPopulated relies on
    // this to find the insertion point.
    std::vector<Ref<StoreWallMC>> storeWalls;
    // The parent of the walls, and also what JumpToWall moves to scroll.
    Ref<Transform> scrollerContentContainer;
    // Keyed by the class name that the callback passes. Each class used for a wall or an item
    // needs an entry in its dictionary.
    SerializableDictionary<std::string, Ref<StoreWallMC>> storeWallTemplates;
    SerializableDictionary<std::string, Ref<StoreWallItemMC>> storeWallItemTemplates;
    // Holds a wall id only between a deep link received during loading and
    // JumpToTargetWallAndClear.
    std::optional<std::string> targetWallId;

private:
    template <class T>
    T* WallAs() const {
        // The cast gives null both for an empty cursor and for a wall of another class, so callers
        // need just one check. ItemAs does the same for items.
        return dynamic_cast<T*>(storeWallToPopulate.Get());
    }
    template <class T>
    T* ItemAs() const {
        return dynamic_cast<T*>(storeWallItemToAppend.Get());
    }
};

// An offer id with the record that its view shows, copied in.
template <class T>
class OfferViewWrapper {
public:
    // The second parameter has the same name as the member. Inside the initializer the name means
    // the parameter, so the argument is moved into the member; code added to the body would need
    // "this->" to reach the member.
    OfferViewWrapper(std::string sOfferId, T offerView)
        : offerId(std::move(sOfferId)), offerView(std::move(offerView)) {}

    std::string offerId;
    T offerView;
    // Shown in the list since an earlier refresh of this opening.
    bool listed = false;
};

}  // namespace tsr
