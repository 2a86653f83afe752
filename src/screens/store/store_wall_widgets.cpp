/*
 * Fills and empties the store walls and the item views in them, and passes an item's click to the
 * open store screen. A caller sets up a multi-column wall with SetWallData, adds items one by one,
 * then calls AllItemsAdded, which needs the columns and the first item to work out a row's width.
 * An item gets its wall and bundle ids through Init and its texts through a display call, and
 * keeps the ids for the click. Emptying a wall runs CleanUp on its items before their objects are
 * destroyed or offered back to the pool. The Orix multiplier wall also listens for a timed refresh
 * while enabled, to count down and bring its offers back.
 */
#include "screens/store/store_wall_widgets.h"

#include <algorithm>

#include "app/common/kelm_utilities.h"
#include "app/fx/fx_manager.h"
#include "app/fx/particle_studio.h"
#include "app/game_app.h"
#include "app/ui/ui_movie_helpers.h"
#include "assets/asset_reference_loader.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tab_look.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "core/pools/template_pool.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout.h"
#include "net/game_client.h"
#include "screens/comics/comic_cover_widget.h"
#include "screens/store/ui_currency_purchase.h"
#include "screens/store/ui_currency_purchase_just_in_time.h"

namespace tsr {

// Each registration names a class and its base, and the member names must match those in the
// header. The item list is not registered, since AddWallItem fills it at run time.
TSR_TYPE(StoreWallMC, Component) {}

TSR_TYPE(SimpleStoreWallMC, StoreWallMC) {}

TSR_TYPE(BasicMultiColumnStoreWallMC, StoreWallMC) {
    TSR_FIELDS(backgroundShape, timerText, btnHelp, wallFooter, subheaderSubheader,
               wallBackgroundShapesWallSubheaderShape, headerHeader);
    TSR_FIELD(columns);
    TSR_FIELD(itemContainer).Optional();
}

TSR_TYPE(OrixMultiplierStoreWallMC, BasicMultiColumnStoreWallMC) {
    TSR_FIELDS(capacity, multiplier, timer, fillBar, imageParent, activeMultiplierReadout);
}

TSR_TYPE(StoreWallItemMC, OssaBehaviour) {
    TSR_FIELD(btnItem);
}

TSR_TYPE(CurrencyStoreWallItemMC, StoreWallItemMC) {
    TSR_FIELDS(bmpIconImage, buttonStatesCommandPointsBanner, buttonStatesPackName, buttonStatesPackPrice,
               buttonStatesCurrencyAmount, buttonStatesCommandPointsBannerCommandPointsAmount);
    TSR_FIELD(iconParent).Optional();
    TSR_FIELDS(imageWidth, imageHeight);
}

TSR_TYPE(CurrencyStoreWallItemSaleMC, CurrencyStoreWallItemMC) {
    TSR_FIELDS(buttonStatesCrossedOutValue, buttonStatesSaleBanner, buttonStatesAddedValue, buttonStatesSaleTimer,
               buttonStatesSaleBannerSaleBannerPercentBonus, buttonStatesSaleBannerSaleBannerOfferDetails,
               buttonStatesCrossedOutValueOldValue, buttonStatesCrossedOutValueNewValue);
}

TSR_TYPE(SingleComicWidgetMC, StoreWallItemMC) {
    TSR_FIELDS(commandPointsBanner, remaining, comicCoverWidget, fxAnchor,
               purchaseButtonWidgetPurchaseButtonStatesPackPrice, commandPointsBannerCommandPointsAmount);
    // The two names match ksActiveState and ksDisabledState, which Init and SetDisplay play by
    // label, so a rename has to cover both places.
    TSR_FIELD(thisAnimator).Clips("Active Disabled");
    TSR_METHOD(ComicSelected);
}

TSR_TYPE(OrixMultiplierWidgetMC, StoreWallItemMC) {
    TSR_FIELDS(iconParent, packPrice, title, multiplier);
}

TSR_TYPE(JumpLinkButton, Component) {
    TSR_FIELD(button);
}

namespace {

// Subscribing and unsubscribing share this constant, so the two cannot drift apart.
constexpr char kTimedRefreshEvent[] = "SCRIPT_OnTimedRefresh";

constexpr char kOrixAmountToken[] = "UI_CurrencyPurchase_Orix_Amount";
constexpr char kHeroPointsAmountToken[] = "UI_CurrencyPurchase_HP_Amount";
constexpr char kCommandPointsAmountToken[] = "UI_CurrencyPurchase_AllianceCommandPointsAmount";
constexpr char kSaleTotalAmountToken[] = "UI_CurrencyPurchase_Sale_TotalAmount";
constexpr char kSaleAddedValueToken[] = "UI_CurrencyStoreWallItemSale_AddedValue";
constexpr char kRemainingToken[] = "UI_Store_WidgetRemaining";
// This placeholder has no dollar sign while the ones below do. Each has to be spelled exactly as
// in the localized text it is used with, or the number does not appear.
constexpr char kAmountReplace[] = "{Amount}";
constexpr char kCommandPointsReplace[] = "${CommandPoints}";
constexpr char kAddedValueReplace[] = "${AddedValue}";
constexpr char kRemainingReplace[] = "${Remaining}";
constexpr char kMediumShardFrame[] = "Medium";

// A label missing from a template is skipped, so the display methods can set every text without
// checking each one.
void SetText(engine::Label* label, std::string_view text) {
    if (label) {
        label->SetText(text);
    }
}

std::string Formatted(int64_t amount) {
    return KelmUtilities::FormatNumber(amount, 0);
}

// Localizes first and fills in the number afterwards, so a translation may put the amount
// anywhere. With amount 5, the placeholder in the localized text gives way to the formatted 5.
std::string LocalizedWith(std::string_view token, std::string_view placeholder, int64_t amount) {
    return LocalizationManager::Replace(LocalizationManager::Localize(token), placeholder, Formatted(amount));
}

// The command points that come with a pack: the banner shows only when there are some.
void ShowCommandPoints(SceneObject* banner, engine::Label* amountText, int commandPoints) {
    // Zero and negative counts hide the banner and leave its old text in place; that text is
    // rewritten before the banner is shown again.
    if (commandPoints < 1) {
        SceneObjects::Show(banner, false);
        return;
    }
    SetText(amountText, LocalizedWith(kCommandPointsAmountToken, kCommandPointsReplace, commandPoints));
    SceneObjects::Show(banner, true);
}

}  // namespace

// --- Walls ---

StoreWallItemMC* StoreWallMC::FindWallItem(std::string_view wallId, std::string_view bundleId) const {
    // The lookup goes by the scene object's name, not by the ids stored in the item. An object
    // that was not named with the combined id, or was renamed later, is not found; of two with the
    // same name the earlier one is returned.
    const std::string name = StoreWallItem::CombinedID(wallId, bundleId);
    for (const Ref<StoreWallItemMC>& item : storeWallItemMCs) {
        if (item && item->Object().Name() == name) {
            return item.Get();
        }
    }
    return nullptr;
}

// The item is not moved to a new parent here. ClearWallItems destroys just the wall's own
// children, so the item must already be under the wall to be destroyed with it.
void SimpleStoreWallMC::AddWallItem(StoreWallItemMC& item) {
    storeWallItemMCs.emplace_back(&item);
}

StoreWallItemMC* SimpleStoreWallMC::GetWallItem(std::string_view wallId, std::string_view bundleId) const {
    return FindWallItem(wallId, bundleId);
}

void SimpleStoreWallMC::ClearWallItems() {
    // Walks a copy of the list, so the loop stays valid even if a CleanUp override changes the
    // wall's own list.
    for (const Ref<StoreWallItemMC>& item : std::vector(storeWallItemMCs)) {
        if (item) {
            item->CleanUp();
        }
    }
    // Comes after the CleanUp calls, which need the items alive. It removes whatever is under the
    // wall, listed or not.
    SceneObjects::DestroyChildren(GetTransform());
    storeWallItemMCs = {};
}

void BasicMultiColumnStoreWallMC::OnCreate() {
    StoreWallMC::OnCreate();
    if (btnHelp) {
        // The listener is added once, and OnClickedHelp reads helpURL at the click, so a later
        // SetWallData changes the target without touching the button.
        btnHelp->AddListener({this, &BasicMultiColumnStoreWallMC::OnClickedHelp});
    }
}

void BasicMultiColumnStoreWallMC::OnClickedHelp() {
    GameApp::OpenURL(helpURL);
}

void BasicMultiColumnStoreWallMC::SetWallData(int numColumns, const std::string& header, bool enableSubheader,
                                              const std::string& subheader, const std::string& helpLink,
                                              bool enableFooter) {
    // Must be set before items are added: AddWallItem uses it to decide which items start a row.
    columns = numColumns;
    helpURL = helpLink;
    SetSubheader(enableSubheader);
    // A help button that leads nowhere is not offered.
    SceneObjects::Show(btnHelp.Get(), !helpURL.empty());
    SetText(headerHeader, header);
    SetText(subheaderSubheader, subheader);
    SceneObjects::Show(wallFooter, enableFooter);
}

// The label and the shape behind it are switched together, so no empty strip is left when the
// subheader is off.
void BasicMultiColumnStoreWallMC::SetSubheader(bool enable) {
    SceneObjects::Show(subheaderSubheader.Get(), enable);
    SceneObjects::Show(wallBackgroundShapesWallSubheaderShape, enable);
}

void BasicMultiColumnStoreWallMC::UpdateTimer(const std::string& text) {
    SetText(timerText, text);
}

void BasicMultiColumnStoreWallMC::AddWallItem(StoreWallItemMC& item) {
    // Taken before the item is added, so it is the new item's index. With 3 columns, items 0, 3
    // and 6 start a row, and 7 items give 3 row entries.
    const int count = static_cast<int>(storeWallItemMCs.size());
    // With no columns only the first item starts a row.
    if (columns == 0 ? count == 0 : count % columns == 0) {
        storeWallRowWidths.push_back(0);
    }
    storeWallItemMCs.emplace_back(&item);
    // AllItemsAdded adjusts the layout on this same parent, so the two must keep using ItemParent.
    item.GetTransform().SetParent(&ItemParent(), Keep::Local);
}

StoreWallItemMC* BasicMultiColumnStoreWallMC::GetWallItem(std::string_view wallId, std::string_view bundleId) const {
    return FindWallItem(wallId, bundleId);
}

void BasicMultiColumnStoreWallMC::AllItemsAdded(int betweenItemsPadding, int borderPadding,
                                                double horizontalBorderMultiplier,
                                                StoreWallDisplayConfig_BasicMultiColumn_RowLayout layout) {
    // These values are kept for the getters; the border values do not affect the layout set below.
    betweenItemsVerticalPadding = betweenItemsPadding;
    borderVerticalPadding = borderPadding;
    borderHorizontalPaddingMultiplier = horizontalBorderMultiplier;
    rowLayout = layout;
    // The template's row places the items: it takes the gap and the alignment of a row, and, as wide as the columns, it
    // starts a new line after each full row.
    auto* row = ItemParent().Object().GetComponent<engine::LayoutGroup>();
    if (!row) {
        return;
    }
    // Works on a copy of the style and writes it back whole, so what is not changed here stays as
    // the template has it.
    engine::FlowStyle style = row->Style();
    // Zero or a negative padding keeps the template's own gap, which then also counts in the width
    // below.
    if (betweenItemsPadding > 0) {
        style.gap = static_cast<float>(betweenItemsPadding);
        style.lineGap = style.gap;
    }
    switch (layout) {
        case StoreWallDisplayConfig_BasicMultiColumn_RowLayout::Left: style.justify = engine::Justify::Start; break;
        case StoreWallDisplayConfig_BasicMultiColumn_RowLayout::Right: style.justify = engine::Justify::End; break;
        // Center and any value not listed above end up centred.
        default: style.justify = engine::Justify::Center; break;
    }
    row->SetStyle(style);
    const StoreWallItemMC* first = storeWallItemMCs.empty() ? nullptr : storeWallItemMCs.front().Get();
    // A width limit makes sense just for a row that wraps. Without columns or a first item there
    // is nothing to measure, and the template's limit stays.
    if (style.kind == engine::LayoutKind::Row && style.wrap && columns > 0 && first) {
        auto& element = ItemParent().Object().GetOrAddComponent<engine::LayoutElement>();
        engine::ItemStyle bounds = element.Style();
        // The first item's width stands for all of them, and there is one gap fewer than columns:
        // 3 columns of 200 with a gap of 10 give 3 * 200 + 2 * 10 = 620.
        bounds.max.x = static_cast<float>(columns) * first->GetTransform().SizeDelta().x +
                       static_cast<float>(columns - 1) * style.gap;
        element.SetStyle(bounds);
    }
}

void BasicMultiColumnStoreWallMC::ClearWallItems() {
    // Each item cleans up while the wall still holds it, and only then goes to the pool. The loop
    // runs over a copy, so changes to the list on the way do no harm.
    for (const Ref<StoreWallItemMC>& item : std::vector(storeWallItemMCs)) {
        if (item) {
            item->CleanUp();
            TemplatePool::TryRelease(&item->Object());
        }
    }
    storeWallItemMCs = {};
    // Cleared along with the items, because AddWallItem starts again at index 0 and would
    // otherwise append new rows after the old ones.
    storeWallRowWidths = {};
}

void BasicMultiColumnStoreWallMC::CleanUp() {
    // After this the wall no longer holds its help button, so a later SetWallData does not show or
    // hide it.
    btnHelp = nullptr;
    ClearWallItems();
}

void OrixMultiplierStoreWallMC::OnEnable() {
    BasicMultiColumnStoreWallMC::OnEnable();
    EventDispatcher::Subscribe(kTimedRefreshEvent, {this, &OrixMultiplierStoreWallMC::OnTimedRefresh});
}

void OrixMultiplierStoreWallMC::OnDisable() {
    // Names the same object and method as OnEnable did, so it is that subscription which ends; a
    // disabled wall gets no more refreshes.
    EventDispatcher::UnSubscribe(kTimedRefreshEvent, {this, &OrixMultiplierStoreWallMC::OnTimedRefresh});
    BasicMultiColumnStoreWallMC::OnDisable();
}

void OrixMultiplierStoreWallMC::SetOrixMultiplierData(bool active, float fillAmount, const std::string& capacityText,
                                                      const std::string& multiplierText, DateTime expiration,
                                                      const DynamicTextureSubstitutionSpec& icon) {
    if (active) {
        SetText(capacity, capacityText);
        SetText(multiplier, multiplierText);
        // The expiration has to be stored before RefreshTimer, which computes the remaining time
        // from it.
        expirationTime = expiration;
        hasExpirationTime = true;
        RefreshTimer();
        if (fillBar) {
            fillBar->SetFillAmount(fillAmount);
        }
        if (imageParent) {
            // Clears the previous icon first; otherwise repeated calls would pile up images under
            // the parent.
            SceneObjects::DestroyChildren(*imageParent);
            icon.SpawnImage(*imageParent);
        }
    } else {
        hasExpirationTime = false;
        SetText(capacity, "");
        SetText(multiplier, "");
        SetText(timer, "");
    }
    SetOrixMultiplierActive(active);
}

// Switches just the items listed at the time of the call, so an item added later keeps its own
// state until the next call.
void OrixMultiplierStoreWallMC::SetOrixMultiplierActive(bool active) {
    isReadoutActive = active;
    // The offers to buy a multiplier make no sense while one runs.
    for (const Ref<StoreWallItemMC>& item : storeWallItemMCs) {
        if (item) {
            item->Object().SetActive(!active);
        }
    }
    SceneObjects::Show(activeMultiplierReadout, active);
}

void OrixMultiplierStoreWallMC::OnTimedRefresh(EventArgs) {
    if (!isReadoutActive) {
        return;
    }
    // Turning the readout on without an expiration lasts until the next refresh, which ends it
    // here. An expiration equal to the current server time already counts as over.
    if (!hasExpirationTime || expirationTime <= GameClient::GetCurrentServerTime()) {
        SetOrixMultiplierActive(false);
        SetText(timer, "");
        return;
    }
    RefreshTimer();
}

void OrixMultiplierStoreWallMC::RefreshTimer() {
    const TimeSpan left = expirationTime - GameClient::GetCurrentServerTime();
    // The cast drops fractions of a second, so 59.9 seconds left is passed on as 59.
    SetText(timer, KelmUtilities::TimeToString(static_cast<int64_t>(left.TotalSeconds())));
}

// --- Items ---

void StoreWallItemMC::Init(const std::string& wallId, const std::string& bundleId) {
    storeWallId = wallId;
    storeBundleId = bundleId;
    // Runs after the ids are stored, because SetupButton picks the sound from the wall id.
    SetupButton();
}

void StoreWallItemMC::SetupButton() {
    if (!btnItem) {
        return;
    }
    btnItem->AddListener({this, &StoreWallItemMC::OnClickedItem});
    using Button = UIAudioData::ButtonType;
    using Resource = UIAudioData::ResourceType;
    // Wall ids not listed here leave the button's audio type as it was.
    if (storeWallId == "HeroPoints") {
        btnItem->SetAudioType(Button::Basic, Resource::HeroPoints);
    } else if (storeWallId == "Orix" || storeWallId == "OrixMultiplier") {
        btnItem->SetAudioType(Button::Basic, Resource::Orix);
    } else if (storeWallId == "CurrencyJustInTime") {
        btnItem->SetAudioType(Button::Confirm, Resource::HeroPoints);
    }
}

// With neither screen open the click does nothing.
void StoreWallItemMC::OnClickedItem() {
    // The top-up lies over the currency store when both are open.
    if (UICurrencyPurchaseJustInTime* topUp = UICurrencyPurchaseJustInTime::BackEnd()) {
        topUp->OnItemClick(storeWallId, storeBundleId);
    } else if (UICurrencyPurchase* store = UICurrencyPurchase::BackEnd()) {
        store->OnItemClick(storeWallId, storeBundleId);
    }
}

void StoreWallItemMC::CleanUp() {
    btnItem = nullptr;
}

void CurrencyStoreWallItemMC::Init(const std::string& wallId, const std::string& bundleId) {
    StoreWallItemMC::Init(wallId, bundleId);
    // Hidden until SetDisplay knows whether the pack brings command points.
    SceneObjects::Show(buttonStatesCommandPointsBanner, false);
}

void CurrencyStoreWallItemMC::SetDisplay(const std::string& packName, const FilePath& icon, const std::string& price,
                                         int64_t orixAmount, int64_t heroPointsAmount, int commandPoints) {
    SetText(buttonStatesPackName, packName);
    SetText(buttonStatesPackPrice, price);
    AssetReferenceLoader::SetSprite(bmpIconImage.Get(), icon.Get());
    // Orix wins when both amounts are given: 100 Orix with 50 hero points shows just the Orix. If
    // both are below 1, the label keeps its earlier text. The audio type set here replaces the one
    // SetupButton chose from the wall id.
    if (orixAmount >= 1) {
        SetText(buttonStatesCurrencyAmount, LocalizedWith(kOrixAmountToken, kAmountReplace, orixAmount));
        if (btnItem) {
            btnItem->SetAudioType(UIAudioData::ButtonType::Basic, UIAudioData::ResourceType::Orix);
        }
    } else if (heroPointsAmount >= 1) {
        SetText(buttonStatesCurrencyAmount, LocalizedWith(kHeroPointsAmountToken, kAmountReplace, heroPointsAmount));
        if (btnItem) {
            btnItem->SetAudioType(UIAudioData::ButtonType::Basic, UIAudioData::ResourceType::HeroPoints);
        }
    }
    ShowCommandPoints(buttonStatesCommandPointsBanner, buttonStatesCommandPointsBannerCommandPointsAmount,
                      commandPoints);
}

void CurrencyStoreWallItemSaleMC::Init(const std::string& wallId, const std::string& bundleId) {
    CurrencyStoreWallItemMC::Init(wallId, bundleId);
    // The sale parts start hidden, so a pack looks plain until SetSaleDisplay or SetSaleTimer
    // turns them on.
    SceneObjects::Show(buttonStatesSaleBanner, false);
    SceneObjects::Show(buttonStatesCrossedOutValue, false);
    SceneObjects::Show(buttonStatesAddedValue.Get(), false);
    SceneObjects::Show(buttonStatesSaleTimer.Get(), false);
}

void CurrencyStoreWallItemSaleMC::SetSaleDisplay(bool enableBanner, const std::string& bannerText,
                                                 const std::string& detailsText, bool enableCrossedOut,
                                                 bool enableAddedValue, int64_t baseAmount, int64_t saleAmount,
                                                 int64_t adjustedTotal) {
    SceneObjects::Show(buttonStatesSaleBanner, enableBanner);
    SetText(buttonStatesSaleBannerSaleBannerPercentBonus, bannerText);
    SetText(buttonStatesSaleBannerSaleBannerOfferDetails, detailsText);
    SceneObjects::Show(buttonStatesCrossedOutValue, enableCrossedOut);
    // The crossed-out pair takes the place of the plain amount, so one or the other is visible,
    // never both.
    SceneObjects::Show(buttonStatesCurrencyAmount.Get(), !enableCrossedOut);
    SetText(buttonStatesCrossedOutValueOldValue, Formatted(baseAmount));
    // The three amounts are shown as passed, with no sum made here. For base 1000, sale 200 and
    // total 1200, the old value shows 1000, the new 1200 and the added value 200.
    SetText(buttonStatesCrossedOutValueNewValue, LocalizedWith(kSaleTotalAmountToken, kAmountReplace, adjustedTotal));
    SceneObjects::Show(buttonStatesAddedValue.Get(), enableAddedValue);
    SetText(buttonStatesAddedValue, LocalizedWith(kSaleAddedValueToken, kAddedValueReplace, saleAmount));
}

void CurrencyStoreWallItemSaleMC::SetSaleTimer(bool enable, const std::string& text) {
    SceneObjects::Show(buttonStatesSaleTimer.Get(), enable);
    SetText(buttonStatesSaleTimer, text);
}

// Does not call the base Init, so SetupButton is not run and the button keeps its own audio type;
// the click still goes through the shared OnClickedItem.
void SingleComicWidgetMC::Init(const std::string& wallId, const std::string& bundleId) {
    storeWallId = wallId;
    storeBundleId = bundleId;
    if (btnItem) {
        btnItem->AddListener({this, &StoreWallItemMC::OnClickedItem});
    }
    if (thisAnimator) {
        thisAnimator->GotoAndPlayByLabel(ksActiveState);
    }
}

void SingleComicWidgetMC::SetDisplay(const ComicWidgetSmallConfig& config, const std::string& price, int remainingCount,
                                     int commandPoints, bool active) {
    // Kept for ComicSelected, which has nothing to preview until this has run. The cover gets a
    // separate copy of its own.
    comicWidgetSmallConfig = config;
    if (comicCoverWidget) {
        ComicCoverWidget::Configuration configuration(std::make_shared<ComicWidgetSmallConfig>(config));
        configuration.shardFrame = kMediumShardFrame;
        comicCoverWidget->Configure(configuration);
    }
    SetText(purchaseButtonWidgetPurchaseButtonStatesPackPrice, price);
    // A count below 1 hides the label rather than showing a zero.
    if (remainingCount >= 1) {
        SetText(remaining, LocalizedWith(kRemainingToken, kRemainingReplace, remainingCount));
        SceneObjects::Show(remaining.Get(), true);
    } else {
        SceneObjects::Show(remaining.Get(), false);
    }
    ShowCommandPoints(commandPointsBanner, commandPointsBannerCommandPointsAmount, commandPoints);
    if (thisAnimator) {
        // Changes the look alone; the button's ability to take clicks is not touched here.
        thisAnimator->GotoAndPlayByLabel(active ? ksActiveState : ksDisabledState);
    }
}

void SingleComicWidgetMC::ComicSelected() {
    if (comicWidgetSmallConfig) {
        UIMovieHelpers::TryShowPreviewForPurchasableComic(comicWidgetSmallConfig->identifier);
    }
}

// The animation and the effect are independent, and an empty name skips its part. Call it after
// SetDisplay, which plays a state label itself and would replace the intro.
void SingleComicWidgetMC::PlayIntroAnimAndFX(const std::string& startLabel, const std::string& effectName) {
    if (!startLabel.empty() && thisAnimator) {
        thisAnimator->GotoAndPlayByLabel(startLabel);
    }
    if (!effectName.empty() && fxAnchor) {
        if (FXManager* effects = FXManager::Inst()) {
            effects->AddChildFx(fxAnchor.Get(), effectName, 0, 0, FxFlags::None);
        }
    }
}

void SingleComicWidgetMC::CleanUp() {
    StoreWallItemMC::CleanUp();
    if (comicCoverWidget) {
        // The cover is part of this widget, so its release is passed on from here.
        comicCoverWidget->OnReleasedToPool();
    }
}

void SingleComicWidgetMC::OnReleasedToPool() {
    if (!fxAnchor) {
        return;
    }
    // Effects started by PlayIntroAnimAndFX hang under the anchor, so searching there finds them.
    // Each is stopped before it is unloaded, so a reused widget does not show an old effect.
    for (ParticleStudio* effect : fxAnchor->Object().GetComponentsInChildren<ParticleStudio>()) {
        effect->Stop(true);
        FXManager::UnloadFX(effect->Object());
    }
}

void OrixMultiplierWidgetMC::SetDisplay(const std::string& price, const std::string& titleText,
                                        const std::string& multiplierText, const DynamicTextureSubstitutionSpec& icon) {
    SetText(packPrice, price);
    SetText(title, titleText);
    SetText(multiplier, multiplierText);
    // Puts the spec's image path on an existing image, whereas the wall's readout spawns a new
    // image from its spec.
    AssetReferenceLoader::SetSprite(iconParent.Get(), icon.imagePath.Get());
}

// --- Jump links ---

bool JumpLinkButton::interactable() const {
    // Without a button the link counts as not interactable.
    return button && button->Interactable();
}

void JumpLinkButton::SetInteractable(bool value) {
    if (button) {
        button->SetInteractable(value);
    }
}

void JumpLinkButton::AddListener(std::function<void()> onClick) {
    if (button) {
        // Append adds the action beside those already on the button, so calling this twice with
        // the same action does not replace the first.
        button->AddListener(TSRButtonActionEmpty(Action(std::move(onClick)), DuplicateActionPolicy::Append));
    }
}

void JumpLinkButton::ShowSelected(bool selected) {
    // Recorded even when there is no button, so IsShownSelected reports the last request.
    shownSelected = selected;
    ShowTabLook(button.Get(), selected);
}

void JumpLinkButton::OnPointerDown(engine::PointerEvent&) {
    // Stays true from press to release. OnEnable resets it too, since a link disabled in mid-press
    // may not receive the release.
    clicking = true;
}

void JumpLinkButton::OnPointerUp(engine::PointerEvent&) {
    clicking = false;
}

void JumpLinkButton::OnPointerEnter(engine::PointerEvent&) {
    cursorInside = true;
}

void JumpLinkButton::OnPointerExit(engine::PointerEvent&) {
    cursorInside = false;
}

}  // namespace tsr
