/*
 * Registers the wall and item display configs for reflection and turns them into ordered screen
 * callbacks. A wall is either built, rebuilt item by item, or lightly updated, and these paths
 * differ in which callbacks open and close them. Item configs fill the view that was added or
 * selected just before, using a bundle snapshot for prices and amounts and ComicManager for comic
 * and multiplier data. Countdowns are measured against server time. Nothing here keeps a view or a
 * cache, but one path changes shared state: the comic widget clears the purchase flag in
 * GameStateData when it plays its intro.
 */
#include <fmt/format.h>

#include <cmath>

#include "app/common/kelm_utilities.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "content/records/comic_content_records.h"
#include "content/records/orix_records.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "store/store_timers.h"
#include "store/store_wall.h"

namespace tsr {

// The listed names must match the enumerators, so a new layout has to be added both in the header
// and here.
TSR_ENUM(StoreWallDisplayConfig_BasicMultiColumn_RowLayout, Center, Left, Right);

TSR_TYPE(StoreWallDisplayConfig) {
    // The base declares no alias and no fields; the concrete classes below bring their own.
    type.Polymorphic();
}

TSR_TYPE(StoreWallDisplayConfigSimple, StoreWallDisplayConfig) {
    type.Alias("StoreWallDisplayConfigSimple");
}

TSR_TYPE(StoreWallDisplayConfigBasicMultiColumn, StoreWallDisplayConfig) {
    // The same text as the type set in the constructor. If one is renamed, the other has to
    // follow.
    type.Alias("StoreWallDisplayConfigBasicMultiColumn");
    // The key differs from the member name here and in several entries below, so renaming a member
    // must leave its key alone for existing data to match.
    TSR_FIELD(numColumns).Key("Columns");
    TSR_FIELD(betweenItemsVerticalPadding).Key("BetweenItemsVerticalPadding");
    TSR_FIELD(borderVerticalPadding).Key("BorderVerticalPadding");
    TSR_FIELD(borderHorizontalPaddingMultiplier).Key("BorderHorizontalPaddingMultiplier");
    TSR_FIELD(wallHeader).Key("Header");
    TSR_FIELD(enableSubheader).Key("EnableSubheader");
    TSR_FIELD(wallSubheader).Key("Subheader");
    TSR_FIELD(wallHelpURLPC).Key("HelpURL_PC");
    TSR_FIELD(wallHelpURL).Key("HelpURL");
    TSR_FIELD(rowLayout).Key("RowLayout");
    TSR_FIELD(storeTimerID).Key("StoreTimerID");
}

// Adds no fields of its own and relies on those registered for its multi-column base.
TSR_TYPE(StoreWallDisplayConfigOrixMultiplierMultiColumn, StoreWallDisplayConfigBasicMultiColumn) {
    type.Alias("StoreWallDisplayConfigOrixMultiplierMultiColumn");
}

TSR_TYPE(StoreWallItemDisplayConfig) {
    type.Polymorphic();
    // Registered once on the base, so the derived item configs do not list it again.
    TSR_FIELD(type).Key("Type");
    // Registered without an explicit key, unlike its neighbours.
    TSR_FIELD(ASPathToWallItemMC);
}

TSR_TYPE(StoreWallItemDisplayConfigCombinedStoreWidget, StoreWallItemDisplayConfig) {
    type.Alias("CombinedStoreWidget");
    TSR_FIELD(backgroundImages).Key("BackgroundImages");
    TSR_FIELD(backgroundColor).Key("BackgroundColor");
}

TSR_TYPE(StoreWallItemDisplayConfigCurrencyPackWidget, StoreWallItemDisplayConfig) {
    type.Alias("CurrencyPackWidget");
    TSR_FIELD(bundleTitle).Key("CurrencyPackTitle");
    TSR_FIELD(currencyImageFilePath).Key("CurrencyImageFilePath");
}

// Names the plain pack widget as its base, so title and image are described there and just the
// sale settings are added here.
TSR_TYPE(StoreWallItemDisplayConfigCurrencyPackWidgetSale, StoreWallItemDisplayConfigCurrencyPackWidget) {
    type.Alias("CurrencyPackWidgetSale");
    TSR_FIELD(enableSaleBanner).Key("EnableSaleBanner");
    TSR_FIELD(saleBannerOfferDetailsLocToken).Key("SaleBannerOfferDetailsLocToken");
    TSR_FIELD(enableCrossedOutValueWithNewValue).Key("EnableCrossedOutValueWithNewValue");
    TSR_FIELD(enableAddedValue).Key("EnableAddedValue");
    TSR_FIELD(enableSaleTimer).Key("EnableSaleTimer");
}

TSR_TYPE(StoreWallItemDisplayConfigSingleComicWidget, StoreWallItemDisplayConfig) {
    type.Alias("SingleComicWidget");
    TSR_FIELD(remainingNum).Key("Remaining");
    TSR_FIELD(activeButtonUI).Key("ActiveButtonUI");
    TSR_FIELD(introAnimStartFrame).Key("IntroAnimStartFrame");
    TSR_FIELD(introFxName).Key("IntroFxName");
}

TSR_TYPE(StoreWallItemDisplayConfigOrixMultiplierWidget, StoreWallItemDisplayConfig) {
    type.Alias("OrixMultiplierWidget");
}

namespace {

// Calls a callback if it is set and does nothing otherwise. The arguments are evaluated before the
// test, so texts are localized and amounts read even when no callback is there to take them.
template <class F, class... Args>
void Call(const F& callback, Args&&... args) {
    if (callback) {
        callback(std::forward<Args>(args)...);
    }
}

// Rounds down to whole seconds: 90.7 seconds left gives 90. A time already past gives a negative
// number, for example -0.5 becomes -1, and is not raised to zero here.
int64_t SecondsUntil(DateTime time) {
    return static_cast<int64_t>(std::floor((time - GameClient::GetCurrentServerTime()).TotalSeconds()));
}

// A multiplier's label counts the Orix that it gives for each one earned: 0.5 more reads "1.5".
std::string MultiplierLabel(float multiplier) {
    // The stored value is the extra share, so 1 is added for the Orix earned anyway.
    return LocalizationManager::LocalizeAndReplace("UI_OrixMultiplier_MultiplierLabel", "%Multiplier",
                                                   fmt::format("{}", multiplier + 1));
}

}  // namespace

// --- Wall configs ---

bool StoreWallDisplayConfig::PolymorphicCopyFrom(const StoreWallDisplayConfig& other) {
    // False tells the caller that the two configs are of different kinds; the log line records
    // both names.
    if (type != other.type) {
        Log::Info("Detected Update in Polymorphic class: {} != {}", type, other.type);
        return false;
    }
    return true;
}

void StoreWallDisplayConfig::InitWallMovieClip(const StoreWallCallbacks& callbacks, std::string_view wallId) const {
    // The wall id is copied into a string because the callback takes a std::string and the view
    // may not be null-terminated.
    Call(callbacks.addNewWall, actionScriptClassName(), std::string(wallId));
}

void StoreWallDisplayConfig::WallMovieClipInitComplete(const StoreWallCallbacks& callbacks) const {
    Call(callbacks.onNewWallPopulated);
}

void StoreWallDisplayConfig::InitWallItemsInUI(const StoreWallCallbacks& callbacks, std::string_view wallId,
                                               std::string_view storefrontId,
                                               const std::vector<std::shared_ptr<StoreWallItem>>& items) const {
    // Has to come first: it creates the wall view to which the items are added.
    InitWallMovieClip(callbacks, wallId);
    for (const std::shared_ptr<StoreWallItem>& item : items) {
        item->InitNewWallItemInDisplay(callbacks, wallId, storefrontId, true);
    }
    // Runs after the loop, since overrides send layout data that concerns the items already added.
    WallMovieClipInitComplete(callbacks);
}

void StoreWallDisplayConfig::ClearAndResetWallItemsInUI(
    const StoreWallCallbacks& callbacks, std::string_view wallId, std::string_view storefrontId,
    const std::vector<std::shared_ptr<StoreWallItem>>& items,
    const std::vector<std::shared_ptr<StoreWallItem>>& previousItems) const {
    // Selects the wall before clearing, because clearWallItems takes no id and acts on the current
    // wall.
    Call(callbacks.setWallForUpdate, std::string(wallId));
    Call(callbacks.clearWallItems);
    for (const std::shared_ptr<StoreWallItem>& item : items) {
        // Compares pointers, not bundle ids. If the same bundle is now held by a new item object,
        // that item counts as fresh.
        const bool fresh = std::ranges::find(previousItems, item) == previousItems.end();
        item->InitNewWallItemInDisplay(callbacks, wallId, storefrontId, fresh);
    }
    // Sent once after the loop, so the screen refreshes a full list and not each partial one.
    Call(callbacks.refreshWallItems);
    Call(callbacks.onFinishedWallUpdate);
}

void StoreWallDisplayConfig::UpdateWallItemsInUI(const StoreWallCallbacks& callbacks, std::string_view wallId,
                                                 const std::vector<std::shared_ptr<StoreWallItem>>& items) const {
    // UpdateWallMovieClip sends callbacks without a wall id, so the selection must come before it.
    Call(callbacks.setWallForUpdate, std::string(wallId));
    UpdateWallMovieClip(callbacks);
    for (const std::shared_ptr<StoreWallItem>& item : items) {
        item->UpdateWallItemInDisplay(callbacks, wallId);
    }
    // Sent after the items, and also for an empty list, so that the selection made above is always
    // closed.
    Call(callbacks.onFinishedWallUpdate);
}

void StoreWallDisplayConfigBasicMultiColumn::InitWallMovieClip(const StoreWallCallbacks& callbacks,
                                                               std::string_view wallId) const {
    // Creates the view; setWallData has no id and relies on this wall being the current one.
    StoreWallDisplayConfig::InitWallMovieClip(callbacks, wallId);
    // The last argument turns the footer on when a timer id is set, whether or not that timer can
    // be found.
    Call(callbacks.setWallData, numColumns, LocalizationManager::Localize(wallHeader), enableSubheader,
         LocalizationManager::Localize(wallSubheader), GetHelpURL(), !storeTimerID.empty());
    UpdateTimer(callbacks);
}

void StoreWallDisplayConfigBasicMultiColumn::WallMovieClipInitComplete(const StoreWallCallbacks& callbacks) const {
    // Sent before onNewWallPopulated, so the screen has padding and row layout by the time it is
    // told that the wall is done.
    Call(callbacks.allItemsAdded, betweenItemsVerticalPadding, borderVerticalPadding, borderHorizontalPaddingMultiplier,
         rowLayout);
    Call(callbacks.onNewWallPopulated);
}

std::string StoreWallDisplayConfigBasicMultiColumn::GetHelpURL() const {
    return Device::Get().IsDesktop() ? wallHelpURLPC : wallHelpURL;
}

// Sends the time left until the next refresh as localized text. With no manager, no id or no
// matching timer it sends nothing, so the view keeps the text it had.
void StoreWallDisplayConfigBasicMultiColumn::UpdateTimer(const StoreWallCallbacks& callbacks) const {
    const StoreTimerManager* timers = StoreTimerManager::Inst();
    // The conditions are checked in this order so that the manager is not used when it is null and
    // no lookup is made for an empty id.
    const StoreTimer* timer = timers && !storeTimerID.empty() ? timers->GetStoreTimer(storeTimerID) : nullptr;
    if (!timer) {
        return;
    }
    // Both the next refresh and the time left are worked out from server time, so the device clock
    // does not shift the countdown.
    const DateTime next = timer->GetNextRefresh(GameClient::GetCurrentServerTime());
    Call(callbacks.updateTimer,
         LocalizationManager::LocalizeAndReplace("BasicMultiColumnStoreWall_TimerFormat", "${TimeRemaining}",
                                                 KelmUtilities::TimeToString(SecondsUntil(next))));
}

void StoreWallDisplayConfigOrixMultiplierMultiColumn::InitWallMovieClip(const StoreWallCallbacks& callbacks,
                                                                        std::string_view wallId) const {
    // The base call creates the view and sends the wall data once. The call below sends it again
    // with wallHelpURL on all devices, and the later values are the ones that the view receives
    // last.
    StoreWallDisplayConfigBasicMultiColumn::InitWallMovieClip(callbacks, wallId);
    Call(callbacks.setWallData, numColumns, LocalizationManager::Localize(wallHeader), enableSubheader,
         LocalizationManager::Localize(wallSubheader), wallHelpURL, !storeTimerID.empty());
    UpdateTimer(callbacks);
}

void StoreWallDisplayConfigOrixMultiplierMultiColumn::WallMovieClipInitComplete(
    const StoreWallCallbacks& callbacks) const {
    // Repeats the layout call of the multi-column wall instead of calling its version, because
    // that one would also send onNewWallPopulated before the multiplier data below.
    Call(callbacks.allItemsAdded, betweenItemsVerticalPadding, borderVerticalPadding, borderHorizontalPaddingMultiplier,
         rowLayout);
    const PlayerData* player = CurrentPlayerOrNull();
    const OrixMultiplierInfo* active = player ? &player->GetActiveOrixMultiplier() : nullptr;
    // The id "None" marks that no multiplier is in force. The null test comes first, so a missing
    // player ends up in the same branch as an unknown id.
    const OrixMultiplierBaseData* multiplier =
        active && active->multiplierID != "None" ? ComicManager::FindOrixMultiplier(active->multiplierID) : nullptr;
    if (!multiplier) {
        // Sent explicitly so that the view is told to hide its multiplier display, not left
        // without any state.
        Call(callbacks.setOrixMultiplierData, false, 0.0f, std::string(), std::string(), DateTime(),
             DynamicTextureSubstitutionSpec());
    } else {
        // The casts avoid integer division, which would turn 250 of 1000 into 0 instead of 0.25. A
        // capacity of zero or less gives an empty bar and no division.
        const float fill = multiplier->capacity > 0
                               ? static_cast<float>(active->contents) / static_cast<float>(multiplier->capacity)
                               : 0.0f;
        // Contents and expiry come from the player's active multiplier, while capacity, strength
        // and icon come from the base data found by its id.
        Call(callbacks.setOrixMultiplierData, true, fill,
             LocalizationManager::LocalizeAndReplace("UI_OrixCanisterPopup_Contents", "%Contents",
                                                     LocalizationManager::FormatNumber(active->contents), "%Capacity",
                                                     LocalizationManager::FormatNumber(multiplier->capacity)),
             MultiplierLabel(multiplier->multiplier), active->expirationDate, multiplier->icon);
    }
    // Sent in both branches, after the multiplier state, so the wall is complete when it is
    // announced.
    Call(callbacks.onNewWallPopulated);
}

// --- Item configs ---

bool StoreWallItemDisplayConfig::PolymorphicCopyFrom(const StoreWallItemDisplayConfig& other) {
    // Checked before any assignment, so a refused copy leaves this config as it was.
    if (type != other.type) {
        return false;
    }
    type = other.type;
    ASPathToWallItemMC = other.ASPathToWallItemMC;
    return true;
}

void StoreWallItemDisplayConfig::GetContent(std::vector<AssetDefinition>&, std::optional<HString>) const {}

void StoreWallItemDisplayConfig::AddNewWallItemToUI(const StoreWallCallbacks& callbacks, std::string_view wallId,
                                                    const StoreBundle::Snapshot& snapshot, bool fresh) const {
    // The snapshot's id is the bundle id under which an update later finds this view.
    Call(callbacks.addNewWallItem, MCName(), std::string(wallId), snapshot.GetID());
    InitWallItemContentsUI(callbacks, snapshot, fresh);
    // Also sent when the subclass returned early without filling the view, so each added item is
    // closed.
    Call(callbacks.onNewWallItemPopulated);
}

void StoreWallItemDisplayConfig::SetWallItemForUpdate(const StoreWallCallbacks& callbacks, std::string_view wallId,
                                                      std::string_view bundleId) {
    Call(callbacks.setWallItemForUpdate, std::string(wallId), std::string(bundleId));
}

void StoreWallItemDisplayConfig::OnWallItemFinishedUpdating(const StoreWallCallbacks& callbacks) {
    Call(callbacks.onWallItemUpdated);
}

void StoreWallItemDisplayConfigCombinedStoreWidget::GetContent(std::vector<AssetDefinition>& outList,
                                                               std::optional<HString> overrideLabel) const {
    // One asset per image, in list order and without removing duplicates.
    for (const DynamicTextureSubstitutionSpec& image : backgroundImages) {
        // Without an override label the asset gets a default-constructed HString as its label.
        outList.push_back({"Store", overrideLabel.value_or(HString()), image.imagePath});
    }
}

void StoreWallItemDisplayConfigCurrencyPackWidget::GetContent(std::vector<AssetDefinition>& outList,
                                                              std::optional<HString> overrideLabel) const {
    outList.push_back({"Store", overrideLabel.value_or(HString()), currencyImageFilePath});
}

void StoreWallItemDisplayConfigCurrencyPackWidget::InitWallItemContentsUI(const StoreWallCallbacks& callbacks,
                                                                          const StoreBundle::Snapshot& snapshot,
                                                                          bool) const {
    // The amounts are the adjusted ones; the base and sale parts are sent separately by the sale
    // widget. The fresh flag is unused because this widget has no intro.
    Call(callbacks.setDisplay, LocalizationManager::Localize(bundleTitle), currencyImageFilePath,
         snapshot.GetPriceString(), snapshot.GetAdjustedCurrencyAmount(CurrencyType::Orix),
         snapshot.GetAdjustedCurrencyAmount(CurrencyType::HeroPoints), snapshot.GetAllianceCP());
}

int StoreWallItemDisplayConfigCurrencyPackWidgetSale::SalePercent(int64_t baseAmount, int64_t saleAmount) {
    // Avoids a division by zero for a currency that the bundle does not contain; the banner then
    // reads 0 percent.
    if (baseAmount == 0) {
        return 0;
    }
    const float share = static_cast<float>(saleAmount) / static_cast<float>(baseAmount);
    return static_cast<int>(std::nearbyint(static_cast<double>(share) * 100.0));
}

void StoreWallItemDisplayConfigCurrencyPackWidgetSale::InitWallItemContentsUI(const StoreWallCallbacks& callbacks,
                                                                              const StoreBundle::Snapshot& snapshot,
                                                                              bool fresh) const {
    // Fills the common part first. The sale calls below go to the same current view.
    StoreWallItemDisplayConfigCurrencyPackWidget::InitWallItemContentsUI(callbacks, snapshot, fresh);
    // Orix wins when the pack gives at least 1 of it. A pack with 500 Orix and 100 hero points
    // therefore shows sale figures for Orix alone; one with no Orix uses hero points.
    const CurrencyType currency =
        snapshot.GetAdjustedCurrencyAmount(CurrencyType::Orix) >= 1 ? CurrencyType::Orix : CurrencyType::HeroPoints;
    // Base, sale and adjusted amounts are read for the same currency, so the numbers shown side by
    // side can be compared.
    const int64_t base = snapshot.GetBaseCurrencyAmount(currency);
    const int64_t sale = snapshot.GetSaleCurrencyAmount(currency);
    // The text is built even when the banner is disabled; enableSaleBanner decides in the view.
    const std::string banner = LocalizationManager::LocalizeAndReplace(
        "UI_CurrencyStoreWallItemSale_Banner", "${SalePercentNum}", std::to_string(SalePercent(base, sale)));
    Call(callbacks.setSaleDisplay, enableSaleBanner, banner,
         LocalizationManager::Localize(saleBannerOfferDetailsLocToken), enableCrossedOutValueWithNewValue,
         enableAddedValue, base, sale, snapshot.GetAdjustedCurrencyAmount(currency));
    ShowSaleTimer(callbacks, snapshot);
}

void StoreWallItemDisplayConfigCurrencyPackWidgetSale::UpdateWallItemContentsUI(
    const StoreWallCallbacks& callbacks, std::string_view wallId, const StoreBundle::Snapshot& snapshot) const {
    // Must come before the timer call, which has no id and would otherwise go to whichever item
    // view was current.
    SetWallItemForUpdate(callbacks, wallId, snapshot.GetID());
    ShowSaleTimer(callbacks, snapshot);
    OnWallItemFinishedUpdating(callbacks);
}

void StoreWallItemDisplayConfigCurrencyPackWidgetSale::ShowSaleTimer(const StoreWallCallbacks& callbacks,
                                                                     const StoreBundle::Snapshot& snapshot) const {
    // A default DateTime stands for no end time. The timer is then switched off explicitly, which
    // also clears one shown earlier.
    if (snapshot.GetEndTime() == DateTime()) {
        Call(callbacks.setSaleTimer, false, std::string());
        return;
    }
    // With an end time set, the text is sent in any case and enableSaleTimer decides whether it is
    // shown.
    Call(callbacks.setSaleTimer, enableSaleTimer, KelmUtilities::TimeToString(SecondsUntil(snapshot.GetEndTime())));
}

void StoreWallItemDisplayConfigSingleComicWidget::InitWallItemContentsUI(const StoreWallCallbacks& callbacks,
                                                                         const StoreBundle::Snapshot& snapshot,
                                                                         bool fresh) const {
    const std::vector<PurchaseableComic>& comics = snapshot.GetAllItems().comics;
    // The empty test guards front(), which is undefined on an empty vector.
    const ComicBaseData* comic =
        comics.empty() ? nullptr : ComicManager::GetComicBaseData(comics.front().comicId.ToString(), true);
    // Returning here also leaves completedShardShopPurchase set, so a later fresh widget can still
    // play the intro.
    if (!comic) {
        return;
    }
    ComicWidgetSmallConfig config;
    // The bundle id is part of the widget name, so widgets of different bundles get different
    // names.
    config.InitFromComicBaseData(comic, "SingleComicWidget_" + snapshot.GetID(), -1);
    Call(callbacks.setDisplayWidget, config, snapshot.GetPriceString(), remainingNum, snapshot.GetAllianceCP(),
         activeButtonUI);
    GameStateData* state = GameStateData::Inst();
    // The order of the tests matters: exchange clears the flag and must run only for a fresh item
    // with a valid state. If several fresh comic widgets are built after one purchase, the first
    // takes the flag and the others find it false.
    if (fresh && state && std::exchange(state->completedShardShopPurchase, false)) {
        Call(callbacks.playIntroAnimAndFX, introAnimStartFrame.ToString(), introFxName.ToString());
    }
}

void StoreWallItemDisplayConfigOrixMultiplierWidget::InitWallItemContentsUI(const StoreWallCallbacks& callbacks,
                                                                            const StoreBundle::Snapshot& snapshot,
                                                                            bool) const {
    const std::vector<PurchaseableComic>& comics = snapshot.GetAllItems().comics;
    // An empty bundle has no id to look up, so the view gets no display call.
    if (comics.empty()) {
        return;
    }
    // The id stored as a comic id is looked up among the multipliers, so a bundle for this widget
    // must list the multiplier first.
    const OrixMultiplierBaseData* multiplier = ComicManager::FindOrixMultiplier(comics.front().comicId.ToString());
    if (!multiplier) {
        return;
    }
    // Capacity and duration go into one localized text, with the strength as a separate label.
    // Price comes from the snapshot, the rest from the multiplier's base data.
    Call(callbacks.setDisplayOrixMultiplier, snapshot.GetPriceString(),
         LocalizationManager::LocalizeAndReplace("UI_OrixMultiplier_Capacity", "%Capacity",
                                                 LocalizationManager::FormatNumber(multiplier->capacity),
                                                 "%DurationDays", std::to_string(multiplier->durationDays)),
         MultiplierLabel(multiplier->multiplier), multiplier->icon);
}

}  // namespace tsr
