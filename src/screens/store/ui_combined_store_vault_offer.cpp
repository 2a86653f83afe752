/*
 * Fills the store card of one vault offer from its view data and turns taps on its price buttons
 * into purchase requests. Setup stores the offer's id and end time, shows as many buttons as there
 * are prices and slots, then fills the reward list, the title and the collected count. SetPackInfo
 * dresses one button at a time, and the position of a button doubles as the index of its price.
 * OnBuyClicked relies on that match when it turns the tapped button back into an index. The stored
 * offer id also decides which vault a purchase or a reset effect belongs to.
 */
#include "screens/store/ui_combined_store_vault_offer.h"

#include <fmt/format.h>

#include <array>
#include <string>
#include <vector>

#include "app/fx/fx_manager.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/label.h"
#include "screens/store/combined_store.h"

namespace tsr {

TSR_TYPE(UICombinedStoreVaultOffer, CombinedStoreOfferBase) {
    TSR_FIELDS(packButtons, vaultPackSlots, scrollingList, rewardItemTemplate, scrollBar, scrollBarBackground,
               vaultTitleText, vaultTitleShadowText, collectedHeaderText, collectedHeaderArt, vaultTitleExpiredOffer,
               expireTime, expireTimeLabel);
    TSR_METHOD(TryShowVaultReset);
}

namespace {

// Indexed by a button's zero-based position, unlike the slot labels below, which are indexed by
// how many prices there are and so need an extra entry for none.
constexpr std::array<const char*, 4> kShineLabels = {"One", "Two", "Three", "Four"};
constexpr std::array<const char*, 5> kSlotLabels = {"NoButtons", "OneButton", "TwoButtons", "ThreeButtons",
                                                    "FourButtons"};

// A missing label is skipped, so callers can pass optional widgets without checking them first.
void SetVaultText(engine::Label* label, std::string_view text) {
    if (label) {
        label->SetText(text);
    }
}

void PlayVaultAnimation(SimpleAnimator* animator, std::string_view label) {
    if (animator) {
        animator->GotoAndStopByLabel(label);
    }
}

// The token is looked up before the placeholder is filled, because the placeholder sits inside the
// localized string. The inserted text goes in as given, so callers localize or format it
// beforehand.
std::string Localized(std::string_view token, std::string_view placeholder, std::string_view text) {
    return LocalizationManager::Replace(LocalizationManager::Localize(token), placeholder, text);
}

// One currency of a vault price: the cost panel's state, its icon, and its costs before and during the daily deal.
struct VaultCost {
    // Doubles as the animation label played on the cost and daily deal panels, so it has to match
    // their label names exactly.
    const char* currency;
    const char* icon;
    int64_t cost = 0;
    int64_t discount = 0;
};

// Every currency that the price asks, in the order that the button shows them; the first is the panel's.
std::vector<VaultCost> CostsOf(const CombinedStoreVaultPackData& pack) {
    std::vector<VaultCost> costs;
    for (const VaultCost& each :
         {VaultCost{"HeroPoints", "currency/hero_points", pack.costHeroPoints, pack.discountCostHeroPoints},
          VaultCost{"Orix", "currency/orix", pack.costOrix, pack.discountCostOrix},
          VaultCost{"CommandPoints", "currency/command_points", pack.costCommandPoints,
                    pack.discountCostCommandPoints}}) {
        // The regular cost alone decides whether a currency is listed, so one discounted to zero
        // still appears in a daily deal. With costs of 0 hero points, 200 Orix and 50 command
        // points, the result is Orix then CommandPoints, and the panel plays "Orix".
        if (each.cost >= 1) {
            costs.push_back(each);
        }
    }
    return costs;
}

// The first currency's amount in `format`, and after it each other currency that the draw also charges, with its icon.
std::string PriceText(const std::vector<VaultCost>& costs, std::string_view format, int64_t VaultCost::* amount) {
    std::string text;
    for (const VaultCost& each : costs) {
        // The first amount gets no icon here, since the panel's own state already stands for that
        // currency. For 200 Orix and 50 command points the text is the formatted 200, two spaces,
        // the command points sprite, then the formatted 50.
        if (!text.empty()) {
            text += fmt::format("  <sprite name=\"{}\">", each.icon);
        }
        text += Localized(format, "${Cost}", LocalizationManager::FormatNumber(each.*amount));
    }
    return text;
}

}  // namespace

void UICombinedStoreVaultOffer::OnCreate() {
    CombinedStoreOfferBase::OnCreate();
    SceneObjects::Show(vaultTitleExpiredOffer.Get(), false);
    for (size_t i = 0; i < packButtons.size(); ++i) {
        PackButton* button = packButtons[i].Get();
        if (!button) {
            continue;
        }
        // Positions past the fourth reuse the label "Four", which keeps the lookup in range.
        PlayVaultAnimation(button->vaultButtonButtonStateVaultButtonShine.Get(),
                           kShineLabels.at(std::min<size_t>(i, 3)));
        if (button->vaultButtonButtonState) {
            // The listener captures the button itself instead of its position; OnBuyClicked
            // searches for the position at the time of the tap.
            button->vaultButtonButtonState->AddListener(Action(this, [this, button] { OnBuyClicked(button); }));
        }
        SceneObjects::Show(button->tokenOverlayComicPackTokenCountTokenIndicatorQuestionMark.Get(), false);
    }
}

// Data of another type is ignored and leaves the card as it was.
void UICombinedStoreVaultOffer::Setup(const Arg& data) {
    if (data.Is<CombinedStoreVaultOfferView>()) {
        Setup(data.Get<CombinedStoreVaultOfferView>());
    }
}

void UICombinedStoreVaultOffer::Setup(const CombinedStoreVaultOfferView& view) {
    // Cleared before anything else, so a view without an offer or without an expiry can't keep the
    // end time of the previous setup.
    endTime.reset();
    if (!view.offer) {
        offerId.clear();
        return;
    }
    const CombinedStoreVaultOfferData& offerData = view.GetOfferData();
    offerId = offerData.offerId;
    // Hiding every button first removes those left from an earlier setup that showed more prices.
    for (const Ref<PackButton>& button : packButtons) {
        SceneObjects::Show(button.Get(), false);
    }
    // The card has four price buttons: a vault with more prices shows its first four.
    const std::vector<CombinedStoreVaultPackData>& prices = view.GetPacks();
    shownPackCount = static_cast<int>(std::min(prices.size(), packButtons.size()));
    for (int i = 0; i < shownPackCount; ++i) {
        SceneObjects::Show(packButtons[static_cast<size_t>(i)].Get(), true);
        SetPackInfo(i, offerData, prices[static_cast<size_t>(i)]);
    }
    // The label follows the number of prices, capped at four: two prices play "TwoButtons", six
    // play "FourButtons", and none play "NoButtons".
    PlayVaultAnimation(vaultPackSlots.Get(), kSlotLabels.at(std::min<size_t>(prices.size(), 4)));

    if (scrollingList) {
        // Restarting comes before the adds and refreshing after them. If the template lacks the
        // reward component, the list is still restarted and refreshed, but gets no rewards.
        scrollingList->Restart();
        auto* element = rewardItemTemplate ? rewardItemTemplate->GetComponent<CombinedStoreVaultRewardItem>() : nullptr;
        if (element) {
            for (const CombinedStoreVaultRewardData& reward : view.GetRewards()) {
                scrollingList->AddItem(reward, element);
            }
        }
        scrollingList->Refresh();
    }
    const std::string title =
        Localized("UI_CombinedStore_VaultTitleFormat", "${Title}",
                  offerData.titleLocToken.empty() ? "" : LocalizationManager::Localize(offerData.titleLocToken));
    SetVaultText(vaultTitleText, title);
    SetVaultText(vaultTitleShadowText, title);
    // An expired offer skips the count, and its header is hidden below, so text from an earlier
    // setup doesn't show. The total is the length of the reward list: 12 collected out of 40
    // rewards fills in 12 and 40.
    if (!offerData.expired) {
        std::string collected = LocalizationManager::Localize("UI_CombinedStore_VaultCollectedCount");
        collected = LocalizationManager::Replace(collected, "${Collected}", std::to_string(offerData.collected));
        collected = LocalizationManager::Replace(collected, "${Total}", std::to_string(view.GetRewards().size()));
        SetVaultText(collectedHeaderText, collected);
    }
    SceneObjects::Show(collectedHeaderText.Get(), !offerData.expired);
    SceneObjects::Show(collectedHeaderArt.Get(), !offerData.expired);
    // A default DateTime means that the offer has no expiry, and the end time then stays unset.
    if (offerData.expiresAt != DateTime()) {
        endTime = offerData.expiresAt;
    }
    SceneObjects::Show(vaultTitleExpiredOffer.Get(), offerData.expired);
    SceneObjects::Show(scrollingList.Get(), !offerData.expired);
    SceneObjects::Show(scrollBar.Get(), !offerData.expired);
    SceneObjects::Show(scrollBarBackground.Get(), !offerData.expired);
}

// Chooses one of three faces for the button, in this order: tokens held, token required, price in
// currency. Each path sets the visibility of all four panels, because the same button may have
// shown another face before.
void UICombinedStoreVaultOffer::SetPackInfo(int buttonIndex, const CombinedStoreVaultOfferData& offerData,
                                            const CombinedStoreVaultPackData& pack) {
    PackButton& button = Deref(packButtons.at(static_cast<size_t>(buttonIndex)).Get());
    // Expiry overrides a discount, so an expired offer shows its regular price.
    const bool dailyDeal = pack.discounted && !offerData.expired;
    // A draw count of zero marks the pack that resets the vault. Otherwise the count builds the
    // frame label: 10 draws give "Pack10x", or "Pack10xDailyDeal" when discounted or expired.
    if (pack.drawCount != 0) {
        std::string frame = "Pack" + std::to_string(pack.drawCount) + "x";
        if (dailyDeal || offerData.expired) {
            frame += "DailyDeal";
        }
        PlayVaultAnimation(button.packOffer.Get(), frame);
        SetVaultText(button.txtPackOffer, Localized("UI_CombinedStore_VaultButtonDrawCountText", "${DrawCount}",
                                                    LocalizationManager::FormatNumber(pack.drawCount)));
        PlayVaultAnimation(button.vaultButtonButtonStateAnimation.Get(), "RegularButton");
    } else {
        PlayVaultAnimation(button.packOffer.Get(), "PackResetVault");
        SetVaultText(button.txtPackOffer, LocalizationManager::Localize("UI_CombinedStore_VaultButtonResetText"));
        PlayVaultAnimation(button.vaultButtonButtonStateAnimation.Get(), "VaultButton");
    }
    SceneObjects::Show(button.packOffer.Get(), true);
    SceneObjects::Show(button.vaultButtonButtonStateAnimation.Get(), true);
    // Applied ahead of the early returns below, so the lock holds for token faces as well as for
    // prices.
    SceneObjects::Show(button.lockedOverlay.Get(), pack.locked);
    if (button.vaultButtonButtonState) {
        button.vaultButtonButtonState->SetInteractable(!pack.locked);
    }

    // Held tokens win over everything else, even when the pack requires a token or is discounted.
    if (pack.haveTokensCount > 0) {
        SceneObjects::Show(button.costPanel.Get(), false);
        SceneObjects::Show(button.dailyDeal.Get(), false);
        SceneObjects::Show(button.tokenRequiredOverlay.Get(), false);
        SceneObjects::Show(button.tokenOverlay.Get(), true);
        SetVaultText(button.tokenOverlayComicPackTokenCountLabel,
                     LocalizationManager::Replace(
                         LocalizationManager::LocalizeByQuantity(pack.haveTokensCount,
                                                                 "UI_CombinedStore_VaultHaveTokensCountFormat_Singular",
                                                                 "UI_CombinedStore_VaultHaveTokensCountFormat"),
                         "${Count}", LocalizationManager::FormatNumber(pack.haveTokensCount)));
        PlayVaultAnimation(button.tokenOverlay.Get(), offerData.expired ? "Expired" : "Active");
        return;
    }
    if (pack.requiresToken) {
        SceneObjects::Show(button.costPanel.Get(), false);
        SceneObjects::Show(button.dailyDeal.Get(), false);
        SceneObjects::Show(button.tokenOverlay.Get(), false);
        SceneObjects::Show(button.tokenRequiredOverlay.Get(), true);
        SetVaultText(button.tokenRequiredOverlayLabel,
                     LocalizationManager::Localize(pack.missingRequiredTokenLocToken.empty()
                                                       ? std::string_view("UI_CombinedStore_MissingVaultToken")
                                                       : std::string_view(pack.missingRequiredTokenLocToken)));
        return;
    }

    // A price in several currencies charges each of them, and shows each.
    std::vector<VaultCost> costs = CostsOf(pack);
    // A pack without any cost falls back to hero points with both amounts at 0, which also
    // guarantees that the list has a first entry to name the panel.
    if (costs.empty()) {
        costs.push_back({"HeroPoints", "currency/hero_points"});
    }
    const std::string currency = costs.front().currency;
    SceneObjects::Show(button.tokenOverlay.Get(), false);
    SceneObjects::Show(button.tokenRequiredOverlay.Get(), false);
    const std::string price = PriceText(costs, "UI_CombinedStore_VaultCostFormat", &VaultCost::cost);
    // The daily deal panel carries the regular price and the reduced one together, both built from
    // the same currency list so that their order matches.
    if (dailyDeal) {
        SceneObjects::Show(button.costPanel.Get(), false);
        SceneObjects::Show(button.dailyDeal.Get(), true);
        PlayVaultAnimation(button.dailyDeal.Get(), currency);
        SetVaultText(button.dailyNewNumberMain, price);
        SetVaultText(button.dailyNewNumberMainShadow, price);
        const std::string discounted =
            PriceText(costs, "UI_CombinedStore_VaultDiscountCostFormat", &VaultCost::discount);
        SetVaultText(button.dailyNewNumberMainDiscount, discounted);
        SetVaultText(button.dailyNewNumberMainShadowDiscount, discounted);
    } else {
        SceneObjects::Show(button.costPanel.Get(), true);
        PlayVaultAnimation(button.costPanel.Get(), currency);
        SetVaultText(button.costNewNumberMain, price);
        SetVaultText(button.costNewNumberMainShadow, price);
        SceneObjects::Show(button.dailyDeal.Get(), false);
    }
}

// Finds the button's position by comparing pointers. Setup puts price i on button i, so the
// position is also the pack index sent with the purchase; reordering either list alone would buy
// the wrong pack.
void UICombinedStoreVaultOffer::OnBuyClicked(PackButton* button) {
    if (ShouldIgnoreThisPurchaseClick()) {
        return;
    }
    for (size_t i = 0; i < packButtons.size(); ++i) {
        if (packButtons[i].Get() != button) {
            continue;
        }
        // The return to this offer is requested before the purchase starts. The two lookups are
        // independent, so a null one skips only its own call.
        if (CombinedStore* view = UICombinedStore::FrontEnd()) {
            view->TryReturnToOfferAfterPurchase(offerId);
        }
        if (UICombinedStore* store = UICombinedStore::BackEnd()) {
            store->StartPurchaseVaultOffer(offerId, static_cast<int>(i));
        }
        return;
    }
}

// Calls for another vault's id are ignored, so the reset effect plays only on the card that shows
// that vault. The effect is attached to the reward list's transform, and without a list nothing
// plays.
void UICombinedStoreVaultOffer::TryShowVaultReset(std::string_view vaultId) {
    if (vaultId != offerId || !scrollingList) {
        return;
    }
    if (FXManager* effects = FXManager::Inst()) {
        effects->AddChildFx(&scrollingList->GetTransform(), "ResetLG", 0, 0, FxFlags::None);
    }
}

void UICombinedStoreVaultOffer::ShowEndTime(int32_t seconds) {
    ShowEndTimeTextForComicOrVaultOffer(expireTime.Get(), expireTimeLabel.Get(), seconds);
}

void UICombinedStoreVaultOffer::HideEndTime() {
    SceneObjects::Show(expireTime.Get(), false);
}

}  // namespace tsr
