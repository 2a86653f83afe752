/*
 * Fills a store card for one comic offer and turns taps on its pack buttons into purchases, quick
 * claims or the odds screen. Setup takes a view, maps the real packs onto the available buttons,
 * then fills each used button's price, tokens, shards, discount and images. Buttons and packs are
 * numbered separately, so tap handlers go through packIndexByButton before they ask the store for
 * anything. A quick claim spans two screens: the tap leaves its request in GameStateData and
 * Update starts the purchase once an answer is there.
 */
#include "screens/store/ui_combined_store_comic_offer.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/common/kelm_utilities.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "assets/asset_reference_loader.h"
#include "content/localization/localization_manager.h"
#include "content/progression/personal_heroes_config.h"
#include "content/records/comic_pack_records.h"
#include "content/records/forced_comic_offer.h"
#include "content/records/kelm_feature.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/controls/ui_audio_data.h"
#include "core/display/ui_utils.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/store/combined_store.h"
#include "store/store_wall.h"
#include "triggers/old_ftue_manager.h"

namespace tsr {

TSR_TYPE(UICombinedStoreComicOffer, CombinedStoreOfferBase) {
    TSR_FIELDS(comicPackButtons, titleTextLabel, titleTextShadowLabel, detailTextDetailsOfferBanner,
               detailsTextdetailOfferBannerDetailOfferBannerTxtLabel, mcDetailTextDetailOfferBannerDetailOfferBannerArt,
               detailText, recruitBackground, recruitForeground, packs, expiredOfferPostEvent, expiredOffer,
               dynamicImageRegistrationPointHolder, mcExpireTime, mcExpireTimeLabel);
    TSR_METHOD(OnBuyPackClicked);
    TSR_METHOD(OnQuickClaimClicked);
}

namespace {

constexpr char kExpired[] = "Expired";

// A placeholder takes no button, but it still counts in the view's pack numbering, which is why
// button and pack indices can differ.
bool IsPlaceholder(const CombinedStoreComicPackData& pack) {
    return pack.packId.empty() || pack.packId == ComicPackOffer::kEmptyPack;
}

// A missing label is skipped, so a card layout may leave out texts.
void SetOfferText(engine::Label* label, std::string_view text) {
    if (label) {
        label->SetText(text);
    }
}

// Localizes the wrapper first and then puts the finished text in place of the placeholder. If the
// wrapper reads "${Cost} now", a cost text of 500 gives "500 now".
std::string WrappedText(std::string_view wrapperToken, std::string_view placeholder, std::string_view text) {
    return LocalizationManager::Replace(LocalizationManager::Localize(wrapperToken), placeholder, text);
}

void PlayAnimation(SimpleAnimator* animator, std::string_view label) {
    if (animator) {
        animator->GotoAndStopByLabel(label);
    }
}

// An empty token gives an empty string without a lookup, so callers can test the result to decide
// whether to show the element at all.
std::string LocalizedOrEmpty(std::string_view token) {
    return token.empty() ? std::string() : LocalizationManager::Localize(token);
}

}  // namespace

// Builds the per-button lists side by side, so that index i means the same button in each of them.
// Listeners capture the button's index rather than a pack's, because Setup decides later, and
// again on each reuse, which pack a button stands for.
void UICombinedStoreComicOffer::OnCreate() {
    CombinedStoreOfferBase::OnCreate();
    dynamicBGBitmaps.clear();
    btnBuyFullyDisabled.clear();
    dropTableButtonIndividual.clear();
    // -1 marks a button without a pack; RefusesTap turns such a button's taps away.
    packIndexByButton.assign(comicPackButtons.size(), -1);
    for (int i = 0; i < static_cast<int>(comicPackButtons.size()); ++i) {
        ComicPackButton& button = PackButtonAt(i);
        SceneObjects::Show(button.tokenOverlay.Get(), false);
        SceneObjects::Show(button.shardCount.Get(), false);
        SceneObjects::Show(button.quickClaimButtonSmall.Get(), false);
        if (button.quickClaimButtonSmall) {
            button.quickClaimButtonSmall->AddListener(Action(this, [this, i] { OnQuickClaimClicked(i); }));
        }
        if (button.storeButton) {
            button.storeButton->AddListener(Action(this, [this, i] { OnBuyPackClicked(i); }));
        }
        // Added even when the button lacks a store or quick claim button. Skipping an entry would
        // shift the later ones and make the at() lookups hit the wrong button.
        dynamicBGBitmaps.emplace_back();
        btnBuyFullyDisabled.push_back(false);
        if (button.dropTableButton) {
            TSRButton* odds = button.dropTableButton.Get();
            odds->AddListener(Action(this, [this, odds] { OnDropTableClicked(odds); }));
        }
        SceneObjects::Show(button.dropTableButton.Get(), false);
        dropTableButtonIndividual.push_back({button.dropTableButton, {}});
    }
    SetExpiredOfferUIVisible(false);
}

// The index is a button's, not a pack's; at() throws when it is out of range.
ComicPackButton& UICombinedStoreComicOffer::PackButtonAt(int button) {
    return Deref(comicPackButtons.at(static_cast<size_t>(button)).Get());
}

// Data of another type is ignored and leaves the card as it was.
void UICombinedStoreComicOffer::Setup(const Arg& data) {
    if (data.Is<CombinedStoreComicOfferView>()) {
        Setup(data.Get<CombinedStoreComicOfferView>());
    }
}

void UICombinedStoreComicOffer::SetExpiredOfferUIVisible(bool visible) {
    SceneObjects::Show(expiredOfferPostEvent.Get(), visible);
    SceneObjects::Show(expiredOffer.Get(), visible);
}

// Runs again whenever the card is given another offer, so it first hides or clears what the last
// one may have left and then builds up the new state. The steps depend on each other: the pack
// mapping must exist before the per-pack calls, and comicOfferView must be stored before the quick
// claim check at the end.
void UICombinedStoreComicOffer::Setup(const CombinedStoreComicOfferView& view) {
    endTime.reset();
    // A pooled card may have shown another offer's time; the countdown shows this one's when it has one.
    SceneObjects::Show(mcExpireTime.Get(), false);
    SetExpiredOfferUIVisible(false);
    for (int i = 0; i < static_cast<int>(comicPackButtons.size()); ++i) {
        ComicPackButton& button = PackButtonAt(i);
        SceneObjects::Show(button.tokenOverlay.Get(), false);
        SceneObjects::Show(button.shardCount.Get(), false);
        SceneObjects::Show(button.dropTableButton.Get(), false);
        SceneObjects::Show(button.storeButton.Get(), false);
    }
    // Done before the early return below, so that a card left without an offer keeps no images of
    // the previous one.
    ResetBackgroundImages();
    comicOfferView = view;
    if (!view.offer) {
        // An empty offerId is what makes the buy and quick claim handlers ignore taps on a card
        // without an offer.
        offerId.clear();
        return;
    }
    CombinedStoreComicOfferData offerData = view.GetOfferData();
    offerId = offerData.offerId;
    // An offer that can only be opened with tokens keeps its normal look after it expires. For
    // other expired offers the odds buttons are switched off in the local offerData, and the view
    // stays untouched.
    const bool expiredLook = offerData.expired && !offerData.tokenOnlyOffer;
    if (expiredLook) {
        offerData.showDropTable = false;
        offerData.showIndividualDropTables = false;
    }

    // Each button shows the next real pack, and remembers which one it is, so that its taps buy that pack.
    packIndexByButton.assign(comicPackButtons.size(), -1);
    const std::vector<CombinedStoreComicPackData>& offerPacks = view.GetPacks();
    int realPacks = 0;
    for (int index = 0; index < static_cast<int>(offerPacks.size()); ++index) {
        // Packs beyond the number of buttons are dropped. With three buttons and the packs A,
        // placeholder, B, the mapping becomes 0, 2, -1 and realPacks ends at 2.
        if (IsPlaceholder(offerPacks[static_cast<size_t>(index)]) ||
            realPacks >= static_cast<int>(comicPackButtons.size())) {
            continue;
        }
        packIndexByButton[static_cast<size_t>(realPacks)] = index;
        DropTablePackButton& odds = dropTableButtonIndividual.at(static_cast<size_t>(realPacks));
        // Individual odds win when both flags are set. The shared table is marked by an empty
        // packId, which must be cleared here because the entry may still hold a pack of an earlier
        // offer.
        if (offerData.showIndividualDropTables) {
            odds.packId = offerPacks[static_cast<size_t>(index)].packId;
            SceneObjects::Show(odds.button.Get(), true);
        } else if (offerData.showDropTable) {
            odds.packId.clear();
            SceneObjects::Show(odds.button.Get(), true);
        }
        ++realPacks;
    }

    const std::string title =
        WrappedText("UI_CombinedStore_ComicTitleFormat", "${Title}", LocalizedOrEmpty(offerData.titleLocToken));
    SetOfferText(titleTextLabel, title);
    SetOfferText(titleTextShadowLabel, title);
    SetExpiredOfferUIVisible(expiredLook);
    const std::string banner = LocalizedOrEmpty(offerData.bannerLocToken);
    if (!banner.empty()) {
        SetOfferText(detailsTextdetailOfferBannerDetailOfferBannerTxtLabel,
                     WrappedText("UI_CombinedStore_ComicBannerFormat", "${Text}", banner));
    }
    SceneObjects::Show(detailTextDetailsOfferBanner.Get(), !banner.empty());
    PlayAnimation(packs.Get(), realPacks == 1 ? "OnePack" : realPacks == 2 ? "TwoPacks" : "ThreePacks");

    // The same colour name picks the frame of the foreground, the banner art and the pack panels.
    // Just the background swaps it for the expired frame, and the foreground is hidden in that
    // case.
    const std::string color =
        offerData.colorPaletteOverride.empty() ? "Purple" : UIUtils::FirstCharToUpper(offerData.colorPaletteOverride);
    PlayAnimation(recruitBackground.Get(), expiredLook ? kExpired : color);
    PlayAnimation(recruitForeground.Get(), color);
    PlayAnimation(mcDetailTextDetailOfferBannerDetailOfferBannerArt.Get(), color);
    SceneObjects::Show(recruitForeground.Get(), !expiredLook);
    for (int i = 0; i < realPacks; ++i) {
        PlayAnimation(PackButtonAt(i).offerPanel.Get(), color);
    }
    // A default DateTime means the offer has no end, and endTime then stays reset.
    if (offerData.expiresAt != DateTime()) {
        endTime = offerData.expiresAt;
    }

    ResetBackgroundImages();
    if (!expiredLook) {
        for (const DynamicTextureSubstitutionSpec& image : view.GetBackgroundImages()) {
            AddBackgroundImage(-1, image);
        }
    }
    // SetGeneralPackInfo has to come before SetPackDiscountInfo, which reads the panel visibility
    // that the former leaves behind.
    for (int i = 0; i < realPacks; ++i) {
        const CombinedStoreComicPackData& pack =
            offerPacks[static_cast<size_t>(packIndexByButton[static_cast<size_t>(i)])];
        SceneObjects::Show(PackButtonAt(i).storeButton.Get(), true);
        SetGeneralPackInfo(i, offerData, pack);
        SetPackShardInfo(i, pack);
        SetPackDiscountInfo(i, pack);
        SetPackBackgroundImages(i, pack);
    }
    PlayAnimation(detailText.Get(), IsAnyPackShowingQuickClaim() ? "QuickClaim" : "NoQuickClaim");
}

// Decides how the pack is paid for and shows it: a currency price, or tokens. It also records
// whether taps on the button are refused. Tokens take precedence in the display: a pack with a
// price of 500 and 2 held tokens shows the token overlay and no price.
void UICombinedStoreComicOffer::SetGeneralPackInfo(int buttonIndex, const CombinedStoreComicOfferData& offerData,
                                                   const CombinedStoreComicPackData& pack) {
    ComicPackButton& button = PackButtonAt(buttonIndex);
    if (button.storeButton) {
        button.storeButton->SetAudioType(UIAudioData::ButtonType::Confirm);
    }
    const OldFTUEManager* tutorial = OldFTUEManager::GetInstance();
    const bool tutorialFinished = !tutorial || tutorial->IsFTUEFinished();
    // Until the tutorial is finished, a pack can be tapped only if the player holds a token for
    // it. Without a tutorial manager the tutorial counts as finished.
    bool fullyDisabled = !tutorialFinished && pack.haveTokensCount < 1;
    SceneObjects::Show(button.dailyDeal.Get(), false);
    SceneObjects::Show(button.costPanel.Get(), true);

    std::string currency;
    int cost = 0;
    // The first currency with a cost of at least 1 wins, in this order, so a pack priced in both
    // command points and hero points shows command points.
    if (pack.costCommandPoints >= 1) {
        currency = "CommandPoints";
        cost = pack.costCommandPoints;
    } else if (pack.costHeroPoints >= 1) {
        currency = "HeroPoints";
        cost = pack.costHeroPoints;
    } else if (pack.costOrix >= 1) {
        currency = "Orix";
        cost = pack.costOrix;
    }
    // No currency means the pack can be opened with tokens alone.
    if (currency.empty()) {
        SceneObjects::Show(button.costPanel.Get(), false);
        SceneObjects::Show(button.dailyDeal.Get(), false);
        std::string frame =
            offerData.packBackgroundFrameOverride.empty() ? "LegendaryToken" : offerData.packBackgroundFrameOverride;
        // With no token held, the disabled frame replaces even the offer's own frame. The tap is
        // refused as well, unless the offer shows packs with zero tokens; then only the look and
        // the sound change, and the tutorial rule above still applies.
        if (pack.haveTokensCount < 1) {
            frame = "Disabled";
            if (button.storeButton) {
                button.storeButton->SetAudioType(UIAudioData::ButtonType::Disabled);
            }
            if (!offerData.showPacksWithZeroTokens) {
                fullyDisabled = true;
            }
        }
        PlayAnimation(button.buttonStates.Get(), frame);
    } else {
        PlayAnimation(button.buttonStates.Get(),
                      offerData.packBackgroundFrameOverride.empty() ? currency : offerData.packBackgroundFrameOverride);
        PlayAnimation(button.costPanel.Get(), currency);
        PlayAnimation(button.dailyDeal.Get(), currency);
    }
    // The full price also goes into the daily deal panel, where SetPackDiscountInfo adds the
    // reduced price when there is one.
    if (cost > 0) {
        const std::string text =
            WrappedText("UI_CombinedStore_ComicPackCostFormat", "${Cost}", LocalizationManager::FormatNumber(cost));
        SetOfferText(button.costPanelCurrencyValueNewNumberMain, text);
        SetOfferText(button.dailyDealCurrencyValueNumberMain, text);
    }
    btnBuyFullyDisabled.at(static_cast<size_t>(buttonIndex)) = fullyDisabled;

    // Hiding the price panel here also makes SetPackDiscountInfo leave the button alone, so no
    // discount appears over the tokens.
    if (pack.haveTokensCount >= 1) {
        SceneObjects::Show(button.costPanel.Get(), false);
        SceneObjects::Show(button.tokenOverlay.Get(), true);
        SetOfferText(button.tokenOverlayComicPackTokenCountLabel,
                     LocalizationManager::Replace(
                         LocalizationManager::LocalizeByQuantity(
                             pack.haveTokensCount, "UI_CombinedStore_ComicPackHaveTokensCountFormat_Singular",
                             "UI_CombinedStore_ComicPackHaveTokensCountFormat"),
                         "${Count}", LocalizationManager::FormatNumber(pack.haveTokensCount)));
        SceneObjects::Show(button.tokenOverlayComicPackTokenCountTokenIndicatorQuestionMark.Get(), false);
        PlayAnimation(button.tokenOverlay.Get(), offerData.expired && !offerData.tokenOnlyOffer ? kExpired : "Default");
        SceneObjects::Show(button.tokenOverlayGetYourCovers.Get(), true);
        SetOfferText(button.tokenOverlayGetYourCoversTokenOverlayTxtLabel,
                     WrappedText("UI_CombinedStore_ComicPackButtonFormat", "${Text}",
                                 LocalizedOrEmpty(offerData.getYourCoversLocToken)));
    } else {
        SceneObjects::Show(button.tokenOverlay.Get(), false);
    }

    std::string upsell;
    if (!pack.upsellLocToken.empty()) {
        upsell = LocalizationManager::Replace(
            LocalizationManager::Localize(pack.upsellLocToken), "${BonusComicDropRate}",
            KelmUtilities::FormatNumber(static_cast<int64_t>(pack.bonusDropRateForUpsell), 0));
    }
    const std::string large = LocalizedOrEmpty(pack.largeUpsellLocToken);
    if (!large.empty()) {
        upsell += " " + large;
    }
    // The label keeps its old text when there is no upsell, which does not show because the whole
    // panel is hidden below.
    if (!upsell.empty()) {
        SetOfferText(button.offerPanelOfferTextLabel,
                     WrappedText("UI_CombinedStore_ComicUpsellFormat", "${Text}", upsell));
    }
    SceneObjects::Show(button.offerPanel.Get(), !upsell.empty());

    const bool quickClaim = ShouldPackUseQuickClaim(pack);
    SceneObjects::Show(button.quickClaimButtonSmall.Get(), quickClaim);
    if (quickClaim) {
        // One quick claim opens at most maxTokenOpenCount tokens. With 12 tokens held, a limit of
        // 10 and 5 comics per pack, the button promises 50 covers. The same limit is applied again
        // in TryQuickClaimPack, so the two must stay in step.
        const int64_t covers = std::min<int64_t>(pack.haveTokensCount, pack.maxTokenOpenCount) * pack.numComics;
        SetOfferText(
            button.quickClaimButtonSmallQuickClaimButtonSmallPanelLabel,
            LocalizationManager::Replace(LocalizationManager::Localize("UI_CombinedStore_QuickClaim_SmallButton"),
                                         "${NumCovers}", KelmUtilities::FormatNumber(covers, 0)));
    }
    // The pointer shows only on the one button that the forced offer names, and only while this
    // card shows that offer. highlightedPackIndex is compared with the button's index, not with
    // the pack's index in the view.
    const std::optional<ForcedComicOffer>& forced = CombinedStore::forcedComicOffer;
    SceneObjects::Show(button.FTUEPointer.Get(), forced && forced->IsValid() && forced->offerID.ToString() == offerId &&
                                                     forced->highlightedPackIndex == buttonIndex);
}

// Shows the shard count with one icon per kind of shard. Kinds fill the icon slots from the front
// without gaps: a pack with 4S and Support shards uses slots 0 and 1, and the remaining slots are
// hidden.
void UICombinedStoreComicOffer::SetPackShardInfo(int buttonIndex, const CombinedStoreComicPackData& pack) {
    ComicPackButton& button = PackButtonAt(buttonIndex);
    if (pack.numShardsContained < 1) {
        SceneObjects::Show(button.shardCount.Get(), false);
        return;
    }
    std::vector<std::string> frames;
    const std::pair<bool, const char*> kinds[] = {{pack.containsRarity3Shards, "3S"},
                                                  {pack.containsRarity4Shards, "4S"},
                                                  {pack.containsRarity5Shards, "5S"},
                                                  {pack.containsRarity6Shards, "6S"},
                                                  {pack.containsSupportShards, "Support"}};
    for (const auto& [contained, suffix] : kinds) {
        // At most four kinds are shown. The order of the table sets the priority, so when a pack
        // contains all five, Support is the one left out.
        if (contained && frames.size() < 4) {
            frames.push_back(std::string("NewSelectedNotReady") + suffix);
        }
    }
    for (size_t slot = 0; slot < button.shards.size(); ++slot) {
        SimpleAnimator* icon = button.shards[slot].Get();
        SceneObjects::Show(icon, slot < frames.size());
        if (slot < frames.size()) {
            PlayAnimation(icon, frames[slot]);
        }
    }
    SetOfferText(button.txtShardCount, LocalizationManager::Replace(
                                           LocalizationManager::Localize("UI_CombinedStore_ShardButtonCount"),
                                           "${NumShards}", LocalizationManager::FormatNumber(pack.numShardsContained)));
    SceneObjects::Show(button.shardCount.Get(), true);
}

// Swaps the normal price panel for the daily deal panel when the pack is discounted. It acts only
// if SetGeneralPackInfo left the price panel active, which rules out packs without a currency
// price and packs with held tokens.
void UICombinedStoreComicOffer::SetPackDiscountInfo(int buttonIndex, const CombinedStoreComicPackData& pack) {
    ComicPackButton& button = PackButtonAt(buttonIndex);
    if (!button.costPanel || !button.costPanel->Object().ActiveSelf()) {
        return;
    }
    // The discounted flag alone is not enough; a reduced cost must be given too. An Orix cost is
    // preferred over a hero point cost. For a pack at 3000 hero points reduced to 2400, the deal
    // panel holds both numbers and the normal price panel is hidden.
    const bool discount = pack.discounted && (pack.discountCostOrix >= 1 || pack.discountCostHeroPoints > 0);
    const bool tokens = button.tokenOverlay && button.tokenOverlay->Object().ActiveSelf();
    SceneObjects::Show(button.dailyDeal.Get(), discount && !tokens);
    SceneObjects::Show(button.costPanel.Get(), !discount && !tokens);
    if (discount && !tokens) {
        const int cost = pack.discountCostOrix >= 1 ? pack.discountCostOrix : pack.discountCostHeroPoints;
        SetOfferText(button.dailyDealCurrencyValueNewNumberMain,
                     WrappedText("UI_CombinedStore_ComicPackDiscountCostFormat", "${Cost}",
                                 LocalizationManager::FormatNumber(cost)));
    }
}

// A pack need not have a list of images, and invalid entries in a list are skipped.
void UICombinedStoreComicOffer::SetPackBackgroundImages(int buttonIndex, const CombinedStoreComicPackData& pack) {
    if (!pack.backgroundImages) {
        return;
    }
    for (const DynamicTextureSubstitutionSpec& image : *pack.backgroundImages) {
        if (image.IsValid()) {
            AddBackgroundImage(buttonIndex, image);
        }
    }
}

// Clears both the buttons' images and the offer's own. An image that is spawned without being
// added to one of these lists would stay on the card when it is reused.
void UICombinedStoreComicOffer::ResetBackgroundImages() {
    for (std::vector<Ref<SceneObject>>& images : dynamicBGBitmaps) {
        SceneObjects::ClearList(images);
    }
    SceneObjects::ClearList(dynamicOfferBGBitmaps);
}

// A negative buttonIndex means the image belongs to the whole offer and is centred on the offer's
// holder; otherwise it goes to that button's own anchor. If the anchor is missing, nothing is
// spawned.
void UICombinedStoreComicOffer::AddBackgroundImage(int buttonIndex, const DynamicTextureSubstitutionSpec& image) {
    if (buttonIndex < 0) {
        if (dynamicImageRegistrationPointHolder) {
            dynamicOfferBGBitmaps.emplace_back(&image.SpawnImageCenter(*dynamicImageRegistrationPointHolder).Object());
        }
        return;
    }
    ComicPackButton& button = PackButtonAt(buttonIndex);
    if (button.dynamicImageRegistrationPoint) {
        dynamicBGBitmaps.at(static_cast<size_t>(buttonIndex))
            .emplace_back(&image.SpawnImageCenter(*button.dynamicImageRegistrationPoint).Object());
    }
}

// The index is the pack's place in the view, placeholders included, so a button's index must go
// through PackIndexOfButton first. Returns null without an offer or for an index out of range,
// such as the -1 of an unused button. The pointer refers into the stored view and should not be
// kept past the next Setup.
const CombinedStoreComicPackData* UICombinedStoreComicOffer::GetPack(int index) const {
    if (!comicOfferView || !comicOfferView->offer || index < 0 ||
        index >= static_cast<int>(comicOfferView->GetPacks().size())) {
        return nullptr;
    }
    return &comicOfferView->GetPacks()[static_cast<size_t>(index)];
}

// Returns -1 both for an unused button and for an index outside the list.
int UICombinedStoreComicOffer::PackIndexOfButton(int button) const {
    return button >= 0 && button < static_cast<int>(packIndexByButton.size())
               ? packIndexByButton[static_cast<size_t>(button)]
               : -1;
}

// Claiming in bulk needs at least two tokens and a pack that allows two or more to be opened at
// once. With a single token the normal buy button does the same job. The feature must also be
// unlocked for the current player.
bool UICombinedStoreComicOffer::ShouldPackUseQuickClaim(const CombinedStoreComicPackData& pack) const {
    const PlayerData* player = CurrentPlayerOrNull();
    return pack.maxTokenOpenCount >= 2 && pack.haveTokensCount >= 2 && player &&
           player->IsFeatureUnlocked(KelmFeature::QuickClaimTokens);
}

bool UICombinedStoreComicOffer::IsAnyPackShowingQuickClaim() const {
    if (!comicOfferView || !comicOfferView->offer) {
        return false;
    }
    return std::ranges::any_of(comicOfferView->GetPacks(), [this](const CombinedStoreComicPackData& pack) {
        return ShouldPackUseQuickClaim(pack);
    });
}

// The pack index is tested before the disabled flag, so that a button index out of range is
// refused here and does not reach at(), which would throw.
bool UICombinedStoreComicOffer::RefusesTap(int button) {
    return ShouldIgnoreThisPurchaseClick() || PackIndexOfButton(button) < 0 ||
           btnBuyFullyDisabled.at(static_cast<size_t>(button));
}

void UICombinedStoreComicOffer::OnBuyPackClicked(int button) {
    if (!offerId.empty()) {
        TryBuyPack(button);
    }
}

// Passes the pack's index in the view, since that is the numbering the store gets from this card
// in both purchase paths. The last argument is the number of tokens: 1 if the player holds one, so
// that a single tap opens one pack, and 0 otherwise.
void UICombinedStoreComicOffer::TryBuyPack(int button) {
    if (RefusesTap(button)) {
        return;
    }
    const int index = PackIndexOfButton(button);
    const CombinedStoreComicPackData* pack = GetPack(index);
    if (CombinedStore* view = UICombinedStore::FrontEnd()) {
        view->TryReturnToOfferAfterPurchase(offerId);
    }
    if (UICombinedStore* store = UICombinedStore::BackEnd()) {
        store->StartPurchaseComicOffer(offerId, index, pack && pack->haveTokensCount >= 1 ? 1 : 0);
    }
}

void UICombinedStoreComicOffer::OnQuickClaimClicked(int button) {
    if (!offerId.empty()) {
        TryQuickClaimPack(button);
    }
}

// Starts no purchase itself. It remembers the pack, writes the offer and the number of tokens into
// GameStateData and opens the confirmation; Update does the rest.
void UICombinedStoreComicOffer::TryQuickClaimPack(int button) {
    if (RefusesTap(button)) {
        return;
    }
    if (CombinedStore* view = UICombinedStore::FrontEnd()) {
        view->TryReturnToOfferAfterPurchase(offerId);
    }
    pendingQuickClaim = true;
    // The index is fixed at the tap, because Update runs later and has no button to look it up
    // from.
    selectedPackIndex = PackIndexOfButton(button);
    const CombinedStoreComicPackData* pack = GetPack(selectedPackIndex);
    GameStateData& state = *GameStateData::Inst();
    state.quickClaimOfferId = offerId;
    // With 12 tokens held and a limit of 10, this asks for 10. Update reads the number back from
    // the shared state, so that value and not a fresh count decides the purchase.
    state.quickClaimNumTokens =
        pack ? static_cast<int>(std::min<int64_t>(pack->haveTokensCount, pack->maxTokenOpenCount)) : 0;
    UIManager::TriggerTransition(UITrigger::kConfirmQuickClaim);
}

void UICombinedStoreComicOffer::Update() {
    UICombinedStore* store = UICombinedStore::BackEnd();
    GameStateData* state = GameStateData::Inst().Get();
    // The state is shared between cards, so pendingQuickClaim makes sure that only the card that
    // asked reacts. quickClaimConfirmed has three states: empty while there is no answer, then
    // false or true. The store must also be on top again before the answer is used.
    if (store && state && store->IsTop() && pendingQuickClaim && state->quickClaimConfirmed) {
        // Both values are copied out before the shared state is reset. The reset happens for a
        // refusal as well and comes before the purchase starts, so one answer cannot start a
        // second purchase in a later frame.
        const int tokens = state->quickClaimNumTokens;
        const bool confirmed = *state->quickClaimConfirmed;
        state->quickClaimNumTokens = 0;
        state->quickClaimOfferId.clear();
        state->quickClaimConfirmed.reset();
        pendingQuickClaim = false;
        if (confirmed) {
            store->StartPurchaseComicOffer(offerId, selectedPackIndex, tokens);
        }
    }
    CombinedStoreOfferBase::Update();
}

// Leaves the offer and pack ids in GameStateData before the transition. The entry is found by the
// button's pointer; its packId is empty when the offer has one table for all its packs.
void UICombinedStoreComicOffer::OnDropTableClicked(TSRButton* button) {
    GameStateData& state = *GameStateData::Inst();
    state.UIDropTableOfferId = offerId;
    for (const DropTablePackButton& odds : dropTableButtonIndividual) {
        if (odds.button.Get() == button) {
            state.UIDropTableOfferPackId = odds.packId;
        }
    }
    UIManager::TriggerTransition(PersonalHeroesConfig::Enabled(false) ? UITrigger::kPersonalHeroesOdds
                                                                      : UITrigger::kDropTable);
}

void UICombinedStoreComicOffer::ShowEndTime(int32_t seconds) {
    ShowEndTimeTextForComicOrVaultOffer(mcExpireTime.Get(), mcExpireTimeLabel.Get(), seconds);
}

// Empties the text only; the element around it is hidden by the next Setup.
void UICombinedStoreComicOffer::HideEndTime() {
    SetOfferText(mcExpireTimeLabel, "");
}

}  // namespace tsr
