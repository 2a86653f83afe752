/*
 * Fills the bundle card, the rows that list its contents, and the animation that presents the
 * contents after a purchase. The card's Setup first hides or empties what an earlier offer left,
 * then shows the featured comic, background, contents, price and texts of the new one, in an order
 * where later steps may override earlier ones. Rows and the reward animation share the same item
 * widget, which changes its look by item type. A tap on the buy button goes to the combined store,
 * or to the interstitial offer if there is no store, and the end of the reward animation is
 * reported back to the store.
 */
#include "screens/store/ui_combined_store_bundle_offer.h"

#include <string>

#include "app/common/kelm_utilities.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/ui/window_manager.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "assets/asset_reference_loader.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "content/records/color_type.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/controls/ui_audio_data.h"
#include "core/display/ui_utils.h"
#include "core/hierarchy/scene_objects.h"
#include "core/pools/template_pool.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data_view.h"
#include "heroes/character_manager.h"
#include "screens/comics/comic_cover_widget.h"
#include "screens/store/combined_store.h"
#include "screens/store/ui_interstitial_offer.h"

namespace tsr {

TSR_TYPE(BundleContentItemMC, ScrollableElement) {
    TSR_FIELDS(mcComicCover, btnChild, mcBundleContentItemCountTextLabel, buttonManager, _rectSize);
    // The labels this widget plays: a comic plays Comic, an icon plays Other, and a currency plays
    // the label equal to its own name, so a currency's name has to match one of them.
    TSR_FIELD(thisAnimator).Clips("Comic Other HeroPoints Orix CommandPoints");
}

TSR_TYPE(CombinedStoreBundleReward, Component) {
    TSR_FIELD(bundleRewardPopContentItem);
    TSR_FIELD(thisAnimator).Clips("AnimIn AnimOut");
}

TSR_TYPE(UICombinedStoreBundleOffer, CombinedStoreOfferBase) {
    TSR_FIELDS(comicBook, bundleRarity, bundleCharacterNameTxt, bundleCharacterNameTxtLabel, bundleCharacterSubnameTxt,
               bundleCharacterSubnameTxtLabel, plusSign, bundleUpsellText, bundleUpsellTextLabel, bundleDescriptionText,
               bundleDescriptionTextLabel, bundleAllianceCP, mcBundleTimerLabel, mcBundleRemainingLabel,
               mcComingSoonEndsIn, backgroundHolder, bundleBackgrounds, bundleScrollerOverlay, buyBundleButton,
               buttonArt, buttonArtLabel, comingSoon, bundlePurchasedState, bundleBuyButtonHolder,
               bundleContentScrollerHolder, bundleContentScrollerContent, bundleContentScrollerContentWide,
               contentItemTemplate);
    TSR_METHOD(OnFeaturedComicSelected);
    TSR_METHOD(ComicSelected);
}

namespace {

// Bounds the color numbers accepted from offer data: 0 to 8 can be turned into a ColorType name,
// and other values fall back in SetBackgroundColor.
constexpr int kColorNames = 9;
// What an offer with a count has left, as the store's walls say it.
constexpr char kOfferRemainingToken[] = "UI_Store_WidgetRemaining";
constexpr char kRewardGivenSound[] = "onBundleRewardGiven";

// A label that the scene leaves unset is passed over, so callers need no check of their own.
void SetLabelText(engine::Label* label, std::string_view text) {
    if (label) {
        label->SetText(text);
    }
}

// Puts a text into a localized frame, so that styling and word order stay with the translation. If
// a frame read "x${Amount}", the text 50 would come out as "x50". The placeholder must be spelled
// as it is in the localized string.
std::string Wrapped(std::string_view wrapperToken, std::string_view placeholder, std::string_view text) {
    return LocalizationManager::Replace(LocalizationManager::Localize(wrapperToken), placeholder, text);
}

void Play(SimpleAnimator* animator, std::string_view label) {
    if (animator) {
        animator->GotoAndStopByLabel(label);
    }
}

}  // namespace

// --- One line of the contents ---

void BundleContentItemMC::Setup(const Arg& data) {
    if (data.Is<CombinedStoreBundleContentItem>()) {
        Setup(data.Get<CombinedStoreBundleContentItem>());
    }
}

void BundleContentItemMC::Setup(const CombinedStoreBundleContentItem& item) {
    // The list reuses its rows, so the click action of the previous item must go first; a currency
    // row sets none of its own and would otherwise open the former comic.
    ClearChild();
    if (item.type == CombinedStoreBundleContentItem::CURRENCY) {
        if (item.currencyAmount > 0) {
            SetCurrencyAmount(item.currencyType, item.currencyAmount);
        }
    } else if (item.type == CombinedStoreBundleContentItem::COMIC) {
        InitializeComic(item.comicConfig, true);
        // The id is copied into the click action, because the item passed in may be gone by the
        // time of a tap. The config's identifier is preferred, and the item's own id serves when
        // there is no config.
        const std::string id = item.comicConfig ? item.comicConfig->identifier : item.comicId;
        AddClickedHandler([id] { ComicCallback(id); });
    } else if (item.type == CombinedStoreBundleContentItem::ITEM_ICON) {
        InitializeItemIcon(item.iconFilePath, item.quantity);
        const std::string id = item.comicId;
        AddClickedHandler([id] { ComicCallback(id); });
    } else {
        // An item of an unknown type leaves the row blank instead of showing the previous
        // contents.
        SceneObjects::Show(mcComicCover.Get(), false);
        SceneObjects::Show(btnChild.Get(), false);
        SceneObjects::Show(mcBundleContentItemCountTextLabel.Get(), false);
    }
}

// Used both by list rows and by the reward animation. The currency's name does double duty: it is
// the animation label and also the name of the click sound's resource type, with None for a name
// that the enum does not know.
void BundleContentItemMC::SetCurrencyAmount(std::string_view currencyName, int64_t amount) {
    SceneObjects::Show(mcComicCover.Get(), false);
    SceneObjects::Show(btnChild.Get(), false);
    Play(thisAnimator.Get(), currencyName);
    if (buttonManager) {
        buttonManager->ClearAudioTypes();
        buttonManager->SetAudioType(
            UIAudioData::ButtonType::Basic,
            ParseEnum<UIAudioData::ResourceType>(currencyName).value_or(UIAudioData::ResourceType::None));
    }
    SetAmount(amount);
}

void BundleContentItemMC::SetAmount(int64_t amount) {
    // Shown again here because a comic hides the count, and the same widget may have held a comic
    // before.
    SceneObjects::Show(mcBundleContentItemCountTextLabel.Get(), true);
    SetLabelText(mcBundleContentItemCountTextLabel, Wrapped("UI_DailyBundle_BundleItemAmountWrapper", "${Amount}",
                                                            KelmUtilities::FormatNumber(amount, 0)));
}

// List rows ask for big numbers and the reward animation does not; the rest of the cover is the
// same for both. The count label and the icon are hidden, since the widget may have shown a
// currency or an icon before.
void BundleContentItemMC::InitializeComic(const std::shared_ptr<ComicWidgetSmallConfig>& config, bool bigNumbers) {
    SceneObjects::Show(mcComicCover.Get(), true);
    Play(thisAnimator.Get(), "Comic");
    SceneObjects::Show(mcBundleContentItemCountTextLabel.Get(), false);
    if (buttonManager) {
        buttonManager->SetAudioType(UIAudioData::ButtonType::Comic);
    }
    SceneObjects::Show(btnChild.Get(), false);
    if (!mcComicCover || !config) {
        return;
    }
    ComicCoverWidget::Configuration cover(config);
    cover.shardFrame = "MediumNoProgress";
    cover.hideLevel = true;
    cover.showBigNumbers = bigNumbers;
    // The number appears if at least one ability is above level 1: levels 1, 1 and 3 show it,
    // while 1, 1 and 1 do not.
    cover.showAbilityNumber = false;
    for (const ComicWidgetSmallConfigAbility& ability : config->abilities) {
        cover.showAbilityNumber = cover.showAbilityNumber || ability.level > 1;
    }
    cover.nameVisible = false;
    mcComicCover->Configure(cover);
}

void BundleContentItemMC::InitializeItemIcon(const SpriteReference& icon, int quantity) {
    SceneObjects::Show(mcComicCover.Get(), false);
    Play(thisAnimator.Get(), "Other");
    SetAmount(quantity);
    if (buttonManager) {
        buttonManager->SetAudioType(UIAudioData::ButtonType::Basic);
    }
    // The icon is drawn on the btnChild image, which the comic and currency looks hide, so it has
    // to be shown again before the sprite is set.
    SceneObjects::Show(btnChild.Get(), true);
    AssetReferenceLoader::SetSprite(btnChild.Get(), icon);
}

void BundleContentItemMC::ClearChild() {
    // The button's listener may remain attached; OnClicked finds no action and does nothing.
    clicked = nullptr;
}

void BundleContentItemMC::AddClickedHandler(std::function<void()> action) {
    clicked = std::move(action);
    if (buttonManager) {
        // Listeners of the row's earlier items are removed first, so that a tap on a reused row
        // runs OnClicked once rather than once for each item it has shown.
        buttonManager->RemoveAllListeners();
        buttonManager->AddListener({this, &BundleContentItemMC::OnClicked});
    }
}

void BundleContentItemMC::OnClicked() {
    if (clicked) {
        clicked();
    }
}

void BundleContentItemMC::ComicCallback(std::string_view comicId) {
    UIMovieHelpers::TryShowPreviewForPurchasableComic(comicId);
}

// --- The contents, one after the other ---

void CombinedStoreBundleReward::OnCreate() {
    Object().SetActive(false);
    if (thisAnimator) {
        thisAnimator->AddAnimationEvent("AnimOut", {this, &CombinedStoreBundleReward::PopNextReward}, 0.9f);
    }
}

// Starts from the first item, replacing a list that may be left over. The object is activated
// before PopNextReward plays its clip. An empty list ends at once: the object is hidden again and
// the store is told that the rewards are done.
void CombinedStoreBundleReward::ShowRewards(std::vector<CombinedStoreBundleContentItem> items) {
    bundleContents = std::move(items);
    contentIndex = 0;
    Object().SetActive(true);
    PopNextReward();
}

void CombinedStoreBundleReward::PlayRewardSound() {
    WindowManager::StartSoundEvent(kRewardGivenSound);
}

// Shows one item per call, and the loop goes round again only to pass over items of an unknown
// type. With two items, the first call shows index 0, the second shows index 1, and the third
// finds the index at 2, hides the object and notifies the store.
void CombinedStoreBundleReward::PopNextReward() {
    while (true) {
        if (contentIndex >= static_cast<int32_t>(bundleContents.size())) {
            Object().SetActive(false);
            if (UICombinedStore* store = UICombinedStore::BackEnd()) {
                // Reported after the last item has left, not when it appears, so the purchase
                // learns of it once the whole list has been played.
                store->DoneShowingRewards();
            }
            return;
        }
        PlayRewardSound();
        // The index moves on before the item is shown, so the next animation event continues with
        // the following one.
        const CombinedStoreBundleContentItem item = bundleContents[static_cast<size_t>(contentIndex++)];
        BundleContentItemMC* shown = bundleRewardPopContentItem.Get();
        if (item.type == CombinedStoreBundleContentItem::CURRENCY) {
            if (shown && item.currencyAmount > 0) {
                shown->SetCurrencyAmount(item.currencyType, item.currencyAmount);
            }
        } else if (item.type == CombinedStoreBundleContentItem::COMIC) {
            if (shown) {
                shown->InitializeComic(item.comicConfig, false);
            }
        } else if (item.type == CombinedStoreBundleContentItem::ITEM_ICON) {
            if (shown) {
                shown->InitializeItemIcon(item.iconFilePath, item.quantity);
            }
        } else {
            continue;
        }
        break;
    }
    Play(thisAnimator.Get(), "AnimIn");
}

// --- The card ---

void UICombinedStoreBundleOffer::OnCreate() {
    CombinedStoreOfferBase::OnCreate();
    if (buyBundleButton) {
        // Attached once at creation and not in Setup, which runs again when the card gets new data
        // and would add a second listener.
        buyBundleButton->AddListener({this, &UICombinedStoreBundleOffer::OnBuyButtonClicked});
    }
}

void UICombinedStoreBundleOffer::Setup(const Arg& data) {
    if (data.Is<CombinedStoreBundleOfferView>()) {
        Setup(data.Get<CombinedStoreBundleOfferView>());
    }
}

namespace {

// The place that holds the featured cover, beside the texts: without a cover it goes too, so that the texts and the
// contents take the card's whole width rather than leaving half of it empty.
SceneObject* FeaturedHolder(const ComicCoverWidget* cover) {
    Transform* holder = cover ? cover->GetTransform().Parent() : nullptr;
    return holder ? &holder->Object() : nullptr;
}

}  // namespace

void UICombinedStoreBundleOffer::HideFeaturedArea() {
    SceneObjects::Show(FeaturedHolder(comicBook.Get()), false);
    SceneObjects::Show(comicBook.Get(), false);
    SceneObjects::Show(bundleRarity.Get(), false);
    SceneObjects::Show(bundleCharacterSubnameTxt.Get(), false);
    SceneObjects::Show(plusSign.Get(), false);
    // Pose 1 of the description goes with a card without a featured cover; ShowFeaturedComic plays
    // pose 2 when a cover is shown.
    Play(bundleDescriptionText.Get(), "1");
}

// Fills the card from scratch, whatever it showed before. Texts are hidden first because the later
// steps show just those that have something to say.
void UICombinedStoreBundleOffer::Setup(const CombinedStoreBundleOfferView& view) {
    startTime.reset();
    endTime.reset();
    HideFeaturedArea();
    // Backgrounds are spawned anew for each offer, so those of the previous one are cleared here
    // and do not pile up behind the card.
    SceneObjects::ClearList(dynamicOfferBGBitmaps);
    SceneObjects::Show(bundleCharacterNameTxt.Get(), false);
    SceneObjects::Show(bundleUpsellText.Get(), false);
    SceneObjects::Show(bundleDescriptionText.Get(), false);
    SceneObjects::Show(bundleAllianceCP.Get(), false);

    // SetBackgroundColor, SetPrice and SetDescriptionTexts read bundleContent without a check, so
    // they must run after this test. Without data the card ends with an empty offer id, its times
    // unset and its featured area hidden.
    bundleContent = view.GetOfferData();
    if (!bundleContent) {
        offerId.clear();
        return;
    }
    const CombinedStoreBundleOfferData& data = *bundleContent;
    offerId = data.offerId;
    SceneObjects::Show(backgroundHolder.Get(), true);

    featuredComicId = data.featuredComicId;
    std::shared_ptr<ComicWidgetSmallConfig> featured = CombinedStoreBundleOffer::GetFeaturedComicConfig(data);
    if (featured) {
        ShowFeaturedComic(featured);
    } else {
        // The empty id is also the signal for FillContentList to use the wide list, so it must be
        // settled before the contents are filled in.
        featuredComicId.clear();
        HideFeaturedArea();
    }
    SetBackgroundColor(featured);
    // Has to come before FillContentList, which reads bundleContents.
    bundleContents = CombinedStoreBundleOffer::GenerateContents(data);
    SpawnBackgrounds(view, featured);
    FillContentList();
    SetPrice();

    // The buy button and the coming-soon sign exclude each other. Whether the bundle is bought is
    // a separate matter, handled below through the holder, the contents and the purchased sign.
    SceneObjects::Show(buyBundleButton.Get(), data.currentlyAvailable);
    SceneObjects::Show(comingSoon.Get(), !data.currentlyAvailable);
    // Shown and hidden as objects, not by their own poses: a still pose that hides its own holder is taken again as the
    // holder shows, so that a bought offer put back on sale by the shop's timer with the store open kept no button.
    SceneObjects::Show(bundleBuyButtonHolder.Get(), !data.purchased);
    SceneObjects::Show(bundleContentScrollerHolder.Get(), !data.purchased);
    if (buyBundleButton) {
        buyBundleButton->SetInteractable(!data.purchased);
    }
    SceneObjects::Show(bundlePurchasedState.Get(), data.purchased);
    // A count of 3 on an unbought offer is shown. A count of 0, or a bought offer, hides the label
    // and empties its text.
    const bool counted = data.remaining > 0 && !data.purchased;
    SetLabelText(
        mcBundleRemainingLabel,
        counted ? Wrapped(kOfferRemainingToken, "${Remaining}", KelmUtilities::FormatNumber(data.remaining, 0)) : "");
    SceneObjects::Show(mcBundleRemainingLabel.Get(), counted);
    SceneObjects::Show(bundleAllianceCP.Get(), data.commandPointsForAlliance > 0);
    // Runs after ShowFeaturedComic, because a title of the bundle's own replaces the character's
    // name written there.
    SetDescriptionTexts();
    // A default DateTime means that no time is given. The optional then stays empty, as it was
    // reset at the top, and the card does not keep the times of an earlier offer.
    if (data.startTime != DateTime()) {
        startTime = data.startTime;
    }
    if (data.endTime != DateTime()) {
        endTime = data.endTime;
    }
}

// The config must not be null; Setup checks it. The cover is configured first, and what surrounds
// it depends on the kind of comic. A character that is not a support, or a shard item, gets name,
// subname, rarity and plus sign. For another kind the cover and its texts are hidden again, but
// featuredComicId stays set, so FillContentList still uses the narrow list.
void UICombinedStoreBundleOffer::ShowFeaturedComic(const std::shared_ptr<ComicWidgetSmallConfig>& config) {
    featuredComicId = config->identifier;
    SceneObjects::Show(FeaturedHolder(comicBook.Get()), true);
    SceneObjects::Show(comicBook.Get(), true);
    if (comicBook) {
        ComicCoverWidget::Configuration cover(config);
        cover.shardFrame = "Medium";
        cover.hideLevel = true;
        cover.showAbilityNumber = false;
        cover.nameVisible = false;
        comicBook->Configure(cover);
    }
    const bool character = config->type == ComicKind::Character && !config->isSupport;
    const bool shard = config->type == ComicKind::Item && config->itemType == "Shard";
    if (!character && !shard) {
        // Only the cover's own area goes; the id stays for the preview.
        SceneObjects::Show(comicBook.Get(), false);
        SceneObjects::Show(bundleRarity.Get(), false);
        SceneObjects::Show(bundleCharacterSubnameTxt.Get(), false);
        SceneObjects::Show(plusSign.Get(), false);
        Play(bundleDescriptionText.Get(), "1");
        return;
    }
    SceneObjects::Show(plusSign.Get(), true);
    SetLabelText(bundleCharacterNameTxtLabel,
                 Wrapped("UI_CombinedStore_BundleCharacterNameFormat", "${Name}", config->nameCaps));
    SetLabelText(bundleCharacterSubnameTxtLabel,
                 Wrapped("UI_CombinedStore_BundleCharacterSubnameFormat", "${Subname}", config->subTitleCaps));
    // The rarity is part of the label: a rarity of 4 plays "4star".
    Play(bundleRarity.Get(), std::to_string(config->rarity) + "star");
    SceneObjects::Show(bundleRarity.Get(), true);
    SceneObjects::Show(bundleCharacterNameTxt.Get(), true);
    SceneObjects::Show(bundleCharacterSubnameTxt.Get(), true);
    Play(bundleDescriptionText.Get(), "2");
}

// The color is chosen in three steps: the offer's own, then that of the featured comic's first
// ability above level 0, then Purple. An offer color of 12 is out of range and becomes -1; with
// ability levels 0 and 2, the second ability's color is then taken.
void UICombinedStoreBundleOffer::SetBackgroundColor(const std::shared_ptr<ComicWidgetSmallConfig>& featured) {
    int color = static_cast<int>(bundleContent->backgroundColor);
    if (color < -1 || color >= kColorNames) {
        color = -1;
    }
    if (color == -1 && featured) {
        for (const ComicWidgetSmallConfigAbility& ability : featured->abilities) {
            if (ability.level > 0) {
                color = static_cast<int>(ability.color);
                break;
            }
        }
    }
    // Checked a second time because the color may still be -1, or may have come from an ability
    // and lie outside the named range.
    if (color < 0 || color >= kColorNames) {
        color = static_cast<int>(ColorType::Purple);
    }
    const std::string name = EnumName(static_cast<ColorType>(color));
    Play(bundleBackgrounds.Get(), name);
    Play(bundleScrollerOverlay.Get(), name);
}

void UICombinedStoreBundleOffer::SpawnBackgrounds(const CombinedStoreBundleOfferView& view,
                                                  const std::shared_ptr<ComicWidgetSmallConfig>& featured) {
    if (!backgroundHolder) {
        return;
    }
    for (const DynamicTextureSubstitutionSpec& image : view.GetBackgroundImages()) {
        dynamicOfferBGBitmaps.emplace_back(&image.SpawnImageCenter(*backgroundHolder).Object());
    }
    // Images given with the offer take precedence. The character picture is a fallback for an
    // offer that has none, and it needs a featured comic to look up.
    if (!view.GetBackgroundImages().empty() || !featured) {
        return;
    }
    const std::optional<CharacterBaseDataView> character = CharacterManager::GetCharacterBaseDataView(featuredComicId);
    if (!character) {
        return;
    }
    DynamicTextureSubstitutionSpec image = character->GetStoreBundleFeaturedComicTextureDataOverride();
    // The character's own override is used if it is valid. Otherwise its values are thrown away
    // and the full-body portrait is shown, fully opaque, at 1700 by 1700.
    if (!image.IsValid()) {
        image = {};
        image.imagePath = character->GetFullBodyPortraitFilePath(HString(), false);
        image.alphaValue = 1;
        image.imageWidth = 1700;
        image.imageHeight = 1700;
    }
    dynamicOfferBGBitmaps.emplace_back(&image.SpawnImageCenter(*backgroundHolder).Object());
}

void UICombinedStoreBundleOffer::FillContentList() {
    const bool wide = featuredComicId.empty();
    ReRecycleScrollingList* lists[] = {bundleContentScrollerContent.Get(), bundleContentScrollerContentWide.Get()};
    for (ReRecycleScrollingList* list : lists) {
        // Both lists are restarted, including the one that will be hidden, so that rows of an
        // earlier offer do not remain in it.
        if (list) {
            list->Restart();
        }
    }
    ReRecycleScrollingList* chosen = wide ? bundleContentScrollerContentWide.Get() : bundleContentScrollerContent.Get();
    auto* element = contentItemTemplate ? contentItemTemplate->GetComponent<BundleContentItemMC>() : nullptr;
    if (chosen && element) {
        // Beside a featured comic the first entry is left out; the wide list takes the contents
        // from the start. Four entries give three rows in the narrow list and four in the wide
        // one.
        for (size_t i = wide ? 0 : 1; i < bundleContents.size(); ++i) {
            chosen->AddItem(bundleContents[i], element);
        }
        chosen->Refresh();
    }
    SceneObjects::Show(bundleContentScrollerContent.Get(), !wide);
    SceneObjects::Show(bundleContentScrollerContentWide.Get(), wide);
}

void UICombinedStoreBundleOffer::SetPrice() {
    const CombinedStoreBundleOfferData& data = *bundleContent;
    std::string text;
    // A game currency counts as the price from an amount of 1 upward. CommandPoints with 250 shows
    // that number on the CommandPoints art, whereas CommandPoints with 0 falls through to the
    // real-money art and the ready-made price string.
    if (data.priceCurrencyType == CurrencyType::CommandPoints && data.priceCurrencyAmount >= 1) {
        Play(buttonArt.Get(), "CommandPoints");
        text = LocalizationManager::FormatNumber(data.priceCurrencyAmount);
    } else if (data.priceCurrencyType == CurrencyType::HeroPoints && data.priceCurrencyAmount >= 1) {
        Play(buttonArt.Get(), "HeroPoints");
        text = LocalizationManager::FormatNumber(data.priceCurrencyAmount);
    } else {
        Play(buttonArt.Get(), "RealMoney");
        text = data.customPriceString;
    }
    SetLabelText(buttonArtLabel, Wrapped("UI_CombinedStore_BundlePriceFormat", "${Text}", text));
}

// Title, upsell and description are independent: one whose token is empty, or whose translation is
// empty, is skipped and stays as the earlier steps of Setup left it.
void UICombinedStoreBundleOffer::SetDescriptionTexts() {
    const CombinedStoreBundleOfferData& data = *bundleContent;
    const std::string title = data.titleLocToken.empty() ? "" : LocalizationManager::Localize(data.titleLocToken);
    if (!title.empty()) {
        SetLabelText(bundleCharacterNameTxtLabel, Wrapped("UI_CombinedStore_BundleTitleFormat", "${Text}", title));
        SceneObjects::Show(bundleCharacterNameTxt.Get(), true);
    }
    const std::string upsell = data.upsellLocToken.empty() ? "" : LocalizationManager::Localize(data.upsellLocToken);
    if (!upsell.empty() && bundleUpsellTextLabel) {
        UIUtils::FormatText(*bundleUpsellTextLabel, Wrapped("UI_CombinedStore_BundleUpsellFormat", "${Text}", upsell));
        SceneObjects::Show(bundleUpsellText.Get(), true);
    }
    const std::string description =
        data.descriptionLocToken.empty() ? "" : LocalizationManager::Localize(data.descriptionLocToken);
    if (!description.empty()) {
        SetLabelText(bundleDescriptionTextLabel,
                     Wrapped("UI_CombinedStore_BundleDescriptionFormat", "${Text}", description));
        SceneObjects::Show(bundleDescriptionText.Get(), true);
    }
    // A title or an upsell text takes the place of the character's details, so the subname and
    // rarity that ShowFeaturedComic may have shown are hidden again. A description alone leaves
    // them in view.
    if (!title.empty() || !upsell.empty()) {
        SceneObjects::Show(bundleCharacterSubnameTxt.Get(), false);
        SceneObjects::Show(bundleRarity.Get(), false);
    }
}

void UICombinedStoreBundleOffer::ShowEndTime(int32_t seconds) {
    SetLabelText(mcBundleTimerLabel,
                 Wrapped("UI_CombinedStore_BundleTimeLeft", "${Time}", KelmUtilities::TimeToString(seconds)));
}

void UICombinedStoreBundleOffer::HideEndTime() {
    // The label is emptied rather than hidden, so ShowEndTime just has to write a new text to
    // bring it back. The start time works the same way.
    SetLabelText(mcBundleTimerLabel, "");
}

void UICombinedStoreBundleOffer::ShowStartTime(int32_t seconds) {
    SetLabelText(mcComingSoonEndsIn,
                 Wrapped("UI_CombinedStore_BundleTimeUntil", "${Time}", KelmUtilities::TimeToString(seconds)));
}

void UICombinedStoreBundleOffer::HideStartTime() {
    SetLabelText(mcComingSoonEndsIn, "");
}

void UICombinedStoreBundleOffer::SetBuyButtonDisabled(bool disabled) {
    if (buyBundleButton) {
        buyBundleButton->SetInteractable(!disabled);
    }
}

bool UICombinedStoreBundleOffer::BuyButtonDisabled() const {
    // A card without a buy button counts as disabled.
    return !buyBundleButton || !buyBundleButton->Interactable();
}

void UICombinedStoreBundleOffer::ComicSelected() {
    // Works from the featured id alone, which is kept even for a comic whose cover is hidden on
    // the card.
    UIMovieHelpers::TryShowPreviewForPurchasableComic(featuredComicId);
}

// Needs contentItemTemplate to be set, as it is dereferenced without a check. The copy is
// activated explicitly and named by its number, so an offsetCount of 3 gives "Item3".
SceneObject& UICombinedStoreBundleOffer::CreateBundleContentItem(int offsetCount, Transform& parent) {
    SceneObject& item = TemplatePool::Instantiate(*contentItemTemplate, &parent);
    item.SetActive(true);
    item.SetName("Item" + std::to_string(offsetCount));
    return item;
}

void UICombinedStoreBundleOffer::OnBuyButtonClicked() {
    if (ShouldIgnoreThisPurchaseClick()) {
        return;
    }
    // The card serves two screens. The combined store comes first and is asked for the bundle by
    // id; without a store, the tap goes to the interstitial offer, which buys what it shows itself
    // and needs no id.
    if (UICombinedStore* store = UICombinedStore::BackEnd()) {
        const std::string shown = bundleContent ? bundleContent->offerId : std::string();
        // A difference between the id and the data on show is logged and does not stop the
        // purchase, which goes by offerId.
        if (shown != offerId) {
            Log::Error(
                "[BundleErrorException] The offer about to be purchased does not match the UI being displayed. "
                "Purchase ID: {}, Display Id: {}",
                offerId, shown);
        }
        store->StartPurchaseBundleOffer(offerId);
        return;
    }
    if (InterstitialOffer* interstitial = UIInterstitialOffer::FrontEnd()) {
        interstitial->Purchase();
    }
}

}  // namespace tsr
