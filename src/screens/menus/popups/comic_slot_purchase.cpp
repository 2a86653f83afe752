/*
 * Sells roster slots for hero points, with the rules in UIComicSlotPurchase and the widgets in its
 * subclass ComicSlotPurchase, reached through View(). A confirm runs from ConfirmClicked through
 * TryBuySlot to CompleteSlotPurchase, which reports success to the view; the view plays AnimOut,
 * and AnimOutComplete fires the transition that matches the outcome. When hero points are short,
 * TryBuySlot opens a top-up and Update finishes the purchase in a later frame. Results for the
 * opener travel through flags in GameStateData, one of which OnDisable clears again.
 */
#include "screens/menus/popups/comic_slot_purchase.h"

#include <string>

#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/widgets/currency_widget.h"
#include "assets/asset_reference_loader.h"
#include "assets/audio/audio_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/purchaseable_items.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/events/event_dispatcher.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "services/analytics/analytics_events.h"

namespace tsr {

TSR_TYPE(UIComicSlotPurchase, Window) {}

TSR_TYPE(ComicSlotPurchase, UIComicSlotPurchase) {
    TSR_FIELDS(btnCancel, btnConfirm, currencyWidget, imageSwapTarget, bmImage, topSlotPurchaseRecruit,
               topSlotPurchaseRoster, confirmButtonButtonStateLabel, confirmButtonButtonStateCurrencyValueLabel,
               topSlotPurchaseRosterSlotCountLabel, topSlotPurchaseRosterSlotCountShadowLabel, topHeadingTxtLabel,
               topHeadingTxtLabelShadow, topSlotPurchaseRosterRosterInfoTxtLabel);
    TSR_FIELD(top).Clips("AnimIn AnimOut");
    TSR_METHOD(ConfirmClicked);
    TSR_METHOD(CancelClicked);
    TSR_METHOD(AnimOutComplete);
}

namespace {

constexpr char kSpentOn[] = "roster_slot";
constexpr char kPortraitSymbol[] = "ComicSlotPurchase_CharacterPortrait";

void PlaySlotSound(UIAudioData::SpecialType type) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(type);
    }
}

}  // namespace

// --- The logic ---

ComicSlotPurchaseInfo UIComicSlotPurchase::NextOffer() {
    // Worked out afresh from the player's record at each call and not stored, so a change in slot
    // count, tokens used or the legacy setting shows up in the next offer.
    const PlayerData& player = CurrentPlayer();
    return GameSettingsManager::settings().GetComicSlotPurchaseInfoForNextSlot(
        player.GetCurrentNumberOfComicSlots(), player.UseLegacyComicSlotPurchaseOptions(),
        player.GetComicSlotTokensUsed());
}

void UIComicSlotPurchase::OnLoad() {
    Window::OnLoad();
    waitingOnCurrencyPurchase = false;
    UpdateCurrency();
    const ComicSlotPurchaseInfo offer = NextOffer();
    const GameStateData& state = *GameStateData::GetInstance();
    const std::string& characterId = state.UIRewardsCacheConfirmComicSlotPurchaseCharacterID;
    // An empty ID, or one for which the lookup gives null, makes this an ordinary roster purchase:
    // fromRewardsCache becomes false, and the name and subtitle go to the view empty.
    const CharacterBaseData* character = characterId.empty() ? nullptr : CharacterManager::TryGetData(characterId);
    fromRewardsCache = character != nullptr;
    std::string name;
    std::string subtitle;
    if (character) {
        name = LocalizationManager::Localize(character->GetName());
        subtitle = LocalizationManager::Localize(character->GetSubtitle());
        UIManager::UpdateTextureReplacement(kPortraitSymbol, character->GetFullBodyPortraitFilePath({}, false).Get());
    }
    View().SetScreenInfo(offer.heroPointCost, offer.count, fromRewardsCache, name, subtitle);
}

void UIComicSlotPurchase::UpdateCurrency() {
    // Update calls this method for as long as the flag is up, so leaving it raised would rewrite
    // the labels in every frame.
    GameStateData::GetInstance()->comicSlotPurchaseUpdateCurrency = false;
    const PlayerData& player = CurrentPlayer();
    View().SetCurrencyAmount(player.GetCurrency(CurrencyType::Orix), player.GetCurrency(CurrencyType::HeroPoints),
                             player.GetCurrency(CurrencyType::CommandPoints));
}

bool UIComicSlotPurchase::TryBuySlot() {
    const ComicSlotPurchaseInfo offer = NextOffer();
    PlayerData& player = CurrentPlayer();
    // The limit is inclusive: with a maximum of 50, a player with 45 slots can take an offer of 5,
    // while one with 48 is refused because 53 exceeds 50.
    const int maxSlots = GameSettingsManager::settings().GetMaxComicSlots();
    // An offer of no slots sells nothing, and one past the maximum is not sold: the player may still leave.
    if (offer.count <= 0 || player.GetCurrentNumberOfComicSlots() + offer.count > maxSlots) {
        View().OnPurchaseFailure();
        return false;
    }
    const int64_t heroPoints = player.GetCurrency(CurrencyType::HeroPoints);
    if (heroPoints >= offer.heroPointCost) {
        if (!CompleteSlotPurchase(offer)) {
            View().OnPurchaseFailure();
            return false;
        }
        return true;
    }
    // Failure is reported although the purchase may still go through: it frees the confirm button,
    // which would otherwise stay locked if the top-up comes to nothing.
    View().OnPurchaseFailure();
    // Requests just the shortfall: a price of 100 against a balance of 30 asks for 70.
    UIMovieHelpers::ShowPurchaseCurrencyPack({CurrencyType::HeroPoints, offer.heroPointCost - heroPoints}, kSpentOn,
                                             nullptr);
    waitingOnCurrencyPurchase = true;
    return false;
}

bool UIComicSlotPurchase::CompleteSlotPurchase(const ComicSlotPurchaseInfo& offer) {
    PlayerData& player = CurrentPlayer();
    // Taken before the count changes, since analytics reports both ends. From 30 slots, an offer
    // of 5 gives the description Roster_35 and the pair 30 and 35.
    const int oldSlots = player.GetCurrentNumberOfComicSlots();
    const int newSlots = oldSlots + offer.count;
    CurrencySpendParameters spend;
    spend.spentOn = kSpentOn;
    spend.description = fmt::format("Roster_{}", newSlots);
    // The slots come only with a good spend.
    if (!player.SpendCurrency(CurrencyType::HeroPoints, offer.heroPointCost, spend)) {
        return false;
    }
    player.SetCurrentNumberOfComicSlots(newSlots);
    GameStateData& state = *GameStateData::GetInstance();
    state.spentMoneyForRecruitCharacter = player.HasUnusedHeroPointsPurchase();
    player.AnalyticsRecordLastCurrencySpent(CurrencyType::HeroPoints, spend);
    AnalyticsEvents::OnPurchaseRosterSlots(oldSlots, newSlots);
    // Counts slots, not transactions: an offer of 5 raises it by 5. This and the legacy switch are
    // set ahead of SaveToSaveGame so that the save holds them together with the new slot count.
    player.SetComicSlotPurchaseCount(player.GetComicSlotPurchaseCount() + offer.count);
    player.SetUseLegacyComicSlotPurchaseOptions(false);
    EventDispatcher::Invoke("SCRIPT_OnRosterSlotsPurchased", {Arg(offer.count)});
    player.SaveToSaveGame();
    View().OnPurchaseSuccess();
    state.comicManagementModifiedComicList = true;
    state.SetAllCurrencyUpdateValues(true);
    state.UIRewardsCacheForceUpdateCurrency = true;
    if (fromRewardsCache) {
        state.UIRewardsCacheComicSlotPurchaseCompleteRecruit = true;
    } else {
        state.comicManagementPlayComicSlotPurchasedEffect = true;
    }
    return true;
}

void UIComicSlotPurchase::Update() {
    GameStateData* state = GameStateData::GetInstance();
    if (!state) {
        return;
    }
    // An empty request is taken as the end of the top-up, not as proof of payment, so balance and
    // slot limit are checked again on a fresh offer. The wait is dropped first, which gives each
    // top-up one attempt; if the points still fall short, the popup stays open with its confirm
    // button usable.
    if (waitingOnCurrencyPurchase && state->currencyPurchaseOneItemCurrencyNeeded.IsEmpty()) {
        waitingOnCurrencyPurchase = false;
        const ComicSlotPurchaseInfo offer = NextOffer();
        const PlayerData& player = CurrentPlayer();
        if (offer.count > 0 && player.GetCurrency(CurrencyType::HeroPoints) >= offer.heroPointCost &&
            player.GetCurrentNumberOfComicSlots() + offer.count <= GameSettingsManager::settings().GetMaxComicSlots()) {
            CompleteSlotPurchase(offer);
        }
    }
    if (state->comicSlotPurchaseUpdateCurrency) {
        UpdateCurrency();
    }
}

void UIComicSlotPurchase::OnClose() {
    // A cancelled offer is not bought when the top-up's hero points come after all.
    waitingOnCurrencyPurchase = false;
    GameStateData& state = *GameStateData::GetInstance();
    // False tells the rewards cache that no slot was bought, which differs from the empty value
    // that OnDisable leaves. CancelClicked runs this before the way out starts, so the answer is
    // there when the Cancel transition fires.
    if (fromRewardsCache) {
        state.UIRewardsCacheComicSlotPurchaseCompleteRecruit = false;
    }
    state.characterInfoCharacterPendingRecruitId.clear();
}

void UIComicSlotPurchase::OnDisable() {
    if (GameStateData* state = GameStateData::GetInstance()) {
        // Back to no answer at all, so that a result from this showing can't be read as the result
        // of the next one.
        state->UIRewardsCacheComicSlotPurchaseCompleteRecruit.reset();
    }
    Window::OnDisable();
}

// --- The view ---

void ComicSlotPurchase::OnCreate() {
    UIComicSlotPurchase::OnCreate();
    btnConfirm->AddListener(Action(this, &ComicSlotPurchase::ConfirmClicked));
    btnCancel->AddListener(Action(this, &ComicSlotPurchase::CancelClicked));
}

void ComicSlotPurchase::OnLoad() {
    // A popup reused after an earlier showing can still have closing set and its buttons disabled.
    // Without these resets ConfirmClicked and CancelClicked would return at once, and the popup
    // could not be left through them.
    confirmClicked = false;
    closing = false;
    btnConfirm->SetInteractable(true);
    currencyWidget->SetButtonEnabled(true);
    const SimpleAnimator::EventCallback out{this, &ComicSlotPurchase::AnimOutComplete};
    // Removed before being added, so that a repeated load leaves one callback; two would fire the
    // closing transition twice.
    top->RemoveEventListener("AnimOut", out);
    top->AddAnimationEvent("AnimOut", out, 0.9f);
    currencyWidget->Object().SetActive(false);
    imageSwapTarget->SetActive(false);
    topSlotPurchaseRecruit->SetActive(false);
    topSlotPurchaseRoster->SetActive(true);
    top->GotoAndPlayByLabel("AnimIn");
    PlaySlotSound(UIAudioData::SpecialType::Open);
    // Comes last because it calls back into SetScreenInfo and SetCurrencyAmount. The latter shows
    // the currency widget, which the lines above hide; loading the base earlier would leave the
    // balances hidden.
    UIComicSlotPurchase::OnLoad();
}

void ComicSlotPurchase::OnReleasedToPool() {
    confirmClicked = false;
    UIComicSlotPurchase::OnReleasedToPool();
}

void ComicSlotPurchase::OnBindingDown(std::string_view bindingName) {
    if (bindingName == KelmConstants::InputBinding::kAction) {
        ConfirmClicked();
    } else if (bindingName == KelmConstants::InputBinding::kCancel) {
        PlaySlotSound(UIAudioData::SpecialType::Back);
        CancelClicked();
    }
}

void ComicSlotPurchase::SetScreenInfo(int priceValue, int count, bool recruit, std::string_view characterName,
                                      std::string_view characterSubtitle) {
    const std::string countText = std::to_string(count);
    const std::string slots =
        LocalizationManager::LocalizeAndReplace("UI_ComicSlotPurchase_SlotCount", "${Count}", countText);
    topSlotPurchaseRosterSlotCountLabel->SetText(slots);
    topSlotPurchaseRosterSlotCountShadowLabel->SetText(slots);
    // One slot has its own wording: a count of 1 picks the _Single key, a count of 5 the general
    // key with ${Count} replaced by 5.
    confirmButtonButtonStateLabel->SetText(LocalizationManager::LocalizeAndReplace(
        count == 1 ? "UI_ComicSlotPurchase_SlotCount_Button_Single" : "UI_ComicSlotPurchase_SlotCount_Button",
        "${Count}", countText));
    confirmButtonButtonStateCurrencyValueLabel->SetText(fmt::format("<b>{}</b>", priceValue));
    std::string heading;
    std::string info;
    if (recruit) {
        heading = LocalizationManager::Localize("UI_ComicSlotPurchase_Heading_Recruit");
        info = LocalizationManager::LocalizeAndReplace("UI_ComicSlotPurchase_RecruitChar", "${Name}", characterName,
                                                       "${Subtitle}", characterSubtitle);
    } else {
        heading = LocalizationManager::Localize("UI_ComicSlotPurchase_Heading");
        info = LocalizationManager::Localize("UI_ComicSlotPurchase_Info");
    }
    topHeadingTxtLabel->SetText(heading);
    topHeadingTxtLabelShadow->SetText(heading);
    topSlotPurchaseRosterRosterInfoTxtLabel->SetText(info);
    topSlotPurchaseRecruit->SetActive(false);
}

void ComicSlotPurchase::SetCurrencyAmount(int64_t orix, int64_t heroPoints, int64_t commandPoints) {
    currencyWidget->Object().SetActive(true);
    currencyWidget->SetOrix(orix);
    currencyWidget->SetHeroPoints(heroPoints);
    currencyWidget->SetCommandPoints(commandPoints);
}

void ComicSlotPurchase::OnPurchaseSuccess() {
    // Also after a top-up, which had cleared the press: the way out must say that the slots were bought.
    confirmClicked = true;
    StartSoundEvent("onBuySlot");
    CompleteConfirmAnimation();
}

void ComicSlotPurchase::CompleteConfirmAnimation() {
    LeaveWithAnimOut();
}

void ComicSlotPurchase::LeaveWithAnimOut() {
    closing = true;
    // The popup is on its way out and answers its opener as it goes: its balances no longer open the currency store in
    // its place, where that answer would find nothing to take it.
    currencyWidget->SetButtonEnabled(false);
    top->GotoAndPlayByLabel("AnimOut");
}

void ComicSlotPurchase::OnPurchaseFailure() {
    confirmClicked = false;
    btnConfirm->SetInteractable(true);
}

void ComicSlotPurchase::ConfirmClicked() {
    if (confirmClicked || closing) {
        return;
    }
    // Locked before TryBuySlot, because a refusal inside that call unlocks again through
    // OnPurchaseFailure; locking afterwards would leave the button dead after a failed attempt.
    confirmClicked = true;
    btnConfirm->SetInteractable(false);
    TryBuySlot();
}

void ComicSlotPurchase::CancelClicked() {
    // Besides stopping a second animation, this protects a finished sale: OnClose would otherwise
    // turn the rewards cache's answer from true to false.
    if (closing) {
        return;
    }
    OnClose();
    confirmClicked = false;
    LeaveWithAnimOut();
}

void ComicSlotPurchase::AnimOutComplete() {
    // The outcome is read now, not when the way out began, so confirmClicked has to keep its value
    // for the length of the animation.
    UIManager::TriggerTransition(confirmClicked ? "SlotPurchased" : "Cancel");
}

}  // namespace tsr
