/*
 * Runs the popup that exchanges pending covers of one hero for another's at a price in hero
 * points. UICoverSwap holds the purchase logic and reaches the display through View(), while
 * CoverSwap derives from it and turns buttons and slider into an amount. The source, the
 * destination and the remembered amount live in GameStateData, so they survive the trip to the
 * roster that picks the destination. Buying is spread over frames: a click opens a top-up or a
 * confirmation popup, and Update polls the shared state for the outcome before DoCoverSwap acts.
 */
#include "screens/comics/roster/ui_cover_swap.h"

#include <string>

#include "app/game_app.h"
#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/ui/window_manager.h"
#include "assets/audio/audio_manager.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/widget_configs.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/localization/localize_text.h"
#include "content/records/confirmation_type.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/base/math.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/comic_cover_widget.h"

namespace tsr {

TSR_TYPE(UICoverSwap, Window) {}

TSR_TYPE(CoverSwap, UICoverSwap) {
    TSR_FIELDS(popupContent, txtHeading, ccSourceComic, ccDestComic, destComic, noComic, btnDestComic, txtAmountLabel,
               minusOneButton, txtMinusOneLabel, btnMinusOne, sliderAmount, plusOneButton, txtPlusOneLabel, btnPlusOne,
               dismissButton, btnDismiss, helpButton, btnHelp, purchaseButton, purchaseButtonLabel,
               purchaseButtonCurrencyLabel, txtPurchaseButtonLabel, btnPurchase);
    TSR_FIELD(top).Clips("AnimIn AnimOut");
    TSR_METHOD(OnDoneClicked);
    TSR_METHOD(OnClickedHelp);
    TSR_METHOD(OnDestComicClicked);
    TSR_METHOD(OnMinusOneClicked);
    TSR_METHOD(OnPlusOneClicked);
    TSR_METHOD(OnPurchaseClicked);
}

namespace {

constexpr char kSpentOn[] = "cover_swap";
// The help centre's article on exchanging covers.
constexpr char kHelpArticle[] = "https://help.tessoran.example/cover-exchange";

std::shared_ptr<ComicWidgetSmallConfig> ConfigFor(const std::string& comicId) {
    return std::make_shared<ComicWidgetSmallConfig>(ComicManager::GetComicBaseData(comicId, true), comicId, -1);
}

// Missing base data gives rarity 0, which is then used for the price lookup.
int RarityOf(const std::string& comicId) {
    const ComicBaseData* comic = ComicManager::GetComicBaseData(comicId, true);
    return comic ? comic->GetRarityValue() : 0;
}

int64_t HeroPoints() {
    return CurrentPlayer().GetCurrency(CurrencyType::HeroPoints);
}

// Swap buys only for a hero shown in the box: with none it wears the look of every disabled button, and a press on it
// is refused aloud; with one it sounds as the primary button it is. Its price reads the same either way.
void ShowPurchasable(TSRButton& purchase, bool purchasable) {
    purchase.SetInteractable(purchasable);
    purchase.SetAudioType(purchasable ? UIAudioData::ButtonType::Confirm : UIAudioData::ButtonType::Disabled);
}

}  // namespace

// --- The logic ---

void UICoverSwap::OnLoad() {
    Window::OnLoad();
    // Every wait is dropped on load, so a purchase left half done in an earlier opening cannot
    // continue in this one.
    pendingComicSelection_ = false;
    waitingOnCurrencyPurchaseForCoverSwap = false;
    waitForConfirmationForCoverSwap = false;
    RefreshData();
    // Back from the roster without a new pick, the hero picked before in this opening is still the one bought for:
    // the box shows him.
    const GameStateData& state = *GameStateData::GetInstance();
    // Has to follow RefreshData, because SetData empties the destination box. A pick still flagged
    // as new is left to Update, which also works out the price again.
    if (!state.coverSwapDestComic.empty() && !state.coverSwapUpdateDestCover) {
        View().SetSelectedComic(ConfigFor(state.coverSwapDestComic));
    }
}

void UICoverSwap::RefreshData() {
    const GameStateData& state = *GameStateData::GetInstance();
    const std::string& source = state.coverSwapSourceComic;
    const int rarity = RarityOf(source);
    // Without a destination, the price depends on the source's rarity alone. Once one is picked,
    // it depends on both, so this must run again after each pick.
    costPerCover = state.coverSwapDestComic.empty()
                       ? GameSettingsManager::GetCoverSwapCost(rarity)
                       : GameSettingsManager::GetSwapToComicCost(state.coverSwapDestComic, rarity);
    View().SetData(ConfigFor(source), costPerCover, CurrentPlayer().GetNumPendingCovers(source), false);
}

// The flag is raised before the transition. The roster's Tick finds it, clears it and reloads as a
// list of covers to choose from.
void UICoverSwap::OnSelectDestination() {
    pendingComicSelection_ = true;
    GameStateData::GetInstance()->coverSwapSelectionMode = true;
    UIManager::TriggerTransition("SelectSwapCover");
}

void UICoverSwap::OnPurchaseClicked(int amount) {
    const GameStateData& state = *GameStateData::GetInstance();
    if (state.coverSwapSourceComic.empty() || state.coverSwapDestComic.empty()) {
        return;
    }
    // Amount and cost are fixed at the click. The later steps use these copies, so the price
    // confirmed and the number swapped belong to the same click.
    pendingSwapAmount = amount;
    pendingTotalCost = amount * costPerCover;
    waitForConfirmationForCoverSwap = true;
    const int64_t heroPoints = HeroPoints();
    if (heroPoints >= pendingTotalCost) {
        ConfirmCoverSwap();
        return;
    }
    waitingOnCurrencyPurchaseForCoverSwap = true;
    // Asks only for the shortfall. For 3 covers at 500 the total is 1500, and with 1200 hero
    // points in hand the request is for 300.
    UIMovieHelpers::ShowPurchaseCurrencyPack({CurrencyType::HeroPoints, pendingTotalCost - heroPoints}, kSpentOn,
                                             nullptr);
}

void UICoverSwap::ConfirmCoverSwap() {
    // An answer left over from an earlier popup would be taken by Update as the answer to this
    // one, so it is wiped before the popup opens.
    GameStateData::GetInstance()->confirmationPopupConfirmed.reset();
    SerializableDictionary<CurrencyType, int64_t> cost;
    cost.Overwrite(CurrencyType::HeroPoints, pendingTotalCost);
    UIMovieHelpers::ShowConfirmationPopupNoDelegate(ConfirmationType::CoverSwap, cost, "", "");
}

void UICoverSwap::DoCoverSwap() {
    GameStateData& state = *GameStateData::GetInstance();
    if (state.coverSwapSourceComic.empty() || state.coverSwapDestComic.empty()) {
        return;
    }
    const int swapped =
        CurrentPlayer().SwapPendingCovers(state.coverSwapSourceComic, state.coverSwapDestComic, pendingSwapAmount);
    // If nothing was swapped, the popup stays open with its source, destination and amount intact.
    if (swapped < 1) {
        return;
    }
    state.UIRewardsCacheForceRefresh = true;
    UIManager::TriggerTransition("Done");
    // Emptied only after a successful swap, so the next opening starts without the old pair.
    // Closing without a swap goes through OnDoneClicked, which keeps the source.
    state.coverSwapSourceComic.clear();
    state.coverSwapDestComic.clear();
    state.coverSwapTappedCover = 0;
    state.coverSwapSliderAmount = 0;
}

void UICoverSwap::Update() {
    GameStateData* state = GameStateData::GetInstance();
    if (!state) {
        return;
    }
    // Handles a pick brought back from the roster. RefreshData comes first because it sets the new
    // price and empties the box that SetSelectedComic then fills. Lowering the flag makes this
    // happen once for each pick.
    if (!state->coverSwapDestComic.empty() && state->coverSwapUpdateDestCover) {
        pendingComicSelection_ = false;
        RefreshData();
        View().SetSelectedComic(ConfigFor(state->coverSwapDestComic));
        state->coverSwapUpdateDestCover = false;
    }
    const bool top = IsTop();

    if (waitingOnCurrencyPurchaseForCoverSwap) {
        // The top-up fills the need record as it opens and empties it as it closes: only then is its outcome known.
        if (state->currencyPurchaseOneItemCurrencyNeeded.IsEmpty() &&
            !state->currencyPurchaseOneItemWaitingForPurchaseResult && top) {
            // The balance decides, whatever the top-up reported. If it still falls short, the
            // purchase is given up and the player has to press the button again.
            if (HeroPoints() >= pendingTotalCost) {
                ConfirmCoverSwap();
            } else {
                waitForConfirmationForCoverSwap = false;
            }
            waitingOnCurrencyPurchaseForCoverSwap = false;
            state->currencyPurchaseOneItemWaitingForPurchaseResult = false;
        }
        // While the top-up is pending, no confirmation is read. One opened just above is answered
        // in a later frame at the earliest.
        return;
    }
    if (waitForConfirmationForCoverSwap && state->confirmationPopupConfirmed.has_value() && top) {
        // The balance is checked again, as it may have changed while the popup was open. A refusal
        // and a shortage end the same way: the answer is used up and the wait is over.
        if (*state->confirmationPopupConfirmed && HeroPoints() >= pendingTotalCost) {
            DoCoverSwap();
        }
        state->confirmationPopupConfirmed.reset();
        waitForConfirmationForCoverSwap = false;
    }
}

// --- The view ---

void CoverSwap::OnCreate() {
    UICoverSwap::OnCreate();
    btnDismiss->AddListener(Action(this, &CoverSwap::OnDoneClicked));
    btnHelp->AddListener(Action(this, &CoverSwap::OnClickedHelp));
    btnDestComic->AddListener(Action(this, &CoverSwap::OnDestComicClicked));
    btnMinusOne->AddListener(Action(this, &CoverSwap::OnMinusOneClicked));
    btnPlusOne->AddListener(Action(this, &CoverSwap::OnPlusOneClicked));
    btnPurchase->AddListener(Action(this, &CoverSwap::OnPurchaseClicked));
    // Added once, however often the set-up runs.
    sliderAmount->onValueChanged -= {this, &CoverSwap::OnAmountChanged};
    sliderAmount->onValueChanged += {this, &CoverSwap::OnAmountChanged};
    LocalizeText::Show(*txtHeading, "UI_CoverSwap_Header");
    txtMinusOneLabel->SetText("<b>-1</b>");
    txtPlusOneLabel->SetText("<b>+1</b>");
}

void CoverSwap::OnLoad() {
    const SimpleAnimator::EventCallback out{this, &CoverSwap::AnimOutDone};
    // Removed before it is added, so repeated loads leave one listener and the closing transition
    // fires once.
    top->RemoveEventListener("AnimOut", out);
    top->AddAnimationEvent("AnimOut", out, 0.9f);
    closing = false;
    ClearSelectedComic();
    StartSoundEvent("onOpen");
    top->GotoAndPlayByLabel("AnimIn");
    // The base load comes last because it may show a destination picked earlier, which the
    // ClearSelectedComic above would otherwise hide.
    UICoverSwap::OnLoad();
}

void CoverSwap::OnBindingDown(std::string_view bindingName) {
    if (bindingName == KelmConstants::InputBinding::kCancel) {
        if (AudioManager* audio = AudioManager::Inst()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        OnDoneClicked();
    }
}

void CoverSwap::SetData(std::shared_ptr<ComicWidgetSmallConfig> source, int hpPerCover, int max, bool usePCHelp) {
    // The maximum and the price must be stored before SetCurrentAmount, which clamps to the one
    // and displays a total made from the other.
    maxAmount = max;
    minusOneButton->SetActive(maxAmount >= 2);
    plusOneButton->SetActive(maxAmount >= 2);
    hpCostPerCover = hpPerCover;
    usePCHelpURL = usePCHelp;
    const int remembered = GameStateData::GetInstance()->coverSwapSliderAmount;
    // The remembered amount brings the choice back after a visit to the roster; 0 means none is
    // stored, and the amount starts at 1.
    SetCurrentAmount(remembered != 0 ? remembered : 1);
    purchaseButtonLabel->GotoAndStopByLabel("HeroPoints");
    UpdateAmountDisplay();
    ccSourceComic->Configure(ComicCoverWidget::Configuration(std::move(source)));
    ClearSelectedComic();
}

void CoverSwap::SetSelectedComic(std::shared_ptr<ComicWidgetSmallConfig> destination) {
    noComic->SetActive(false);
    destComic->SetActive(true);
    ccDestComic->Configure(ComicCoverWidget::Configuration(std::move(destination)));
    ShowPurchasable(*btnPurchase, true);
}

void CoverSwap::ClearSelectedComic() {
    noComic->SetActive(true);
    destComic->SetActive(false);
    ShowPurchasable(*btnPurchase, false);
}

void CoverSwap::SetCurrentAmount(int amount) {
    // The lower limit is applied first and the maximum second, so the maximum wins: with no
    // pending covers the amount becomes 0, not 1.
    currentAmount = amount < 2 ? 1 : amount;
    if (currentAmount > maxAmount) {
        currentAmount = maxAmount;
    }
    // Spreads 1 to maxAmount evenly over the slider. Amount 3 of 5 gives (3 - 1) / (5 - 1) = 0.5.
    // With fewer than two covers the division would be by zero or negative, so the handle rests in
    // the middle.
    const float share =
        maxAmount < 2 ? 0.5f : static_cast<float>(currentAmount - 1) / static_cast<float>(maxAmount - 1);
    // Set without notifying, or the change would come back through OnAmountChanged and be computed
    // a second time.
    sliderAmount->SetValueWithoutNotify(share);
    UpdateAmountDisplay();
}

// The reverse of the mapping in SetCurrentAmount. With a maximum of 5, a value of 0.4 gives 4 *
// 0.4 = 1.6, rounded to 2, plus 1, so 3 covers. The handle is not moved to the exact position of
// that amount.
void CoverSwap::OnAmountChanged(float value) {
    if (value <= 0) {
        currentAmount = 1;
    } else if (value >= 1) {
        currentAmount = maxAmount;
    } else {
        // Halves go away from zero here.
        currentAmount = engine::TruncateToInt(std::round(static_cast<float>(maxAmount - 1) * value)) + 1;
    }
    UpdateAmountDisplay();
}

void CoverSwap::OnMinusOneClicked() {
    // May ask for 0 at the lower end; SetCurrentAmount limits it, and moves the slider to match.
    SetCurrentAmount(currentAmount - 1);
}

void CoverSwap::OnPlusOneClicked() {
    SetCurrentAmount(currentAmount + 1);
}

void CoverSwap::UpdateAmountDisplay() {
    // Every change of the amount passes through here, which keeps the stored copy in step with the
    // label and the price.
    GameStateData::GetInstance()->coverSwapSliderAmount = currentAmount;
    txtAmountLabel->SetText(fmt::format("<b>{}</b>", currentAmount));
    const std::string price = LocalizationManager::LocalizeAndReplace(
        "UI_CoverSwap_Price", "%Cost",
        LocalizationManager::FormatNumber(static_cast<int64_t>(currentAmount) * hpCostPerCover));
    purchaseButtonCurrencyLabel->SetText(price);
    txtPurchaseButtonLabel->SetText(price);
}

void CoverSwap::OnDestComicClicked() {
    OnSelectDestination();
}

void CoverSwap::OnPurchaseClicked() {
    UICoverSwap::OnPurchaseClicked(currentAmount);
}

void CoverSwap::OnDoneClicked() {
    // A second press during the closing animation would start it over. The guard is lifted by the
    // next OnLoad.
    if (closing) {
        return;
    }
    closing = true;
    // Left without a swap, the popup forgets the hero picked in it too: the next opening shows none, and buys for none.
    GameStateData& state = *GameStateData::GetInstance();
    state.coverSwapSliderAmount = 0;
    state.coverSwapDestComic.clear();
    state.coverSwapUpdateDestCover = false;
    top->GotoAndPlayByLabel("AnimOut");
}

void CoverSwap::OnClickedHelp() {
    GameApp::OpenURL(kHelpArticle);
}

// The transition waits for this animation event, so the popup can play its exit before the screen
// changes.
void CoverSwap::AnimOutDone() {
    UIManager::TriggerTransition("Done");
}

}  // namespace tsr
