/*
 * Sells health packs for hero points in steps that span several frames, and runs the widget that
 * shows the stock of packs. A pack button leads to TryBuyHealthPacks, which opens either a
 * currency top-up or the confirmation popup and records in flags what it waits for. Update then
 * watches GameStateData for the outcome, moves from top-up to confirmation, and on a yes calls
 * BuyHealthPacks, which spends the points, adds the packs and closes the panel through the view.
 * The buttons and labels are in PurchasePanel, reached through View().
 */
#include "screens/menus/popups/health_pack_purchase.h"

#include <string>

#include "app/common/kelm_utilities.h"
#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/widgets/currency_widget.h"
#include "assets/audio/audio_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/confirmation_type.h"
#include "content/records/purchaseable_items.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/label.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "services/analytics/analytics_events.h"
#include "triggers/old_ftue_manager.h"

namespace tsr {

TSR_TYPE(UIPurchasePanel, Window) {
    TSR_METHOD(CurrencyChanged);
}

TSR_TYPE(PurchasePanel, UIPurchasePanel) {
    TSR_FIELDS(btnDone, singlePack, multiPack, heading, subHeading, singlePackName, multiPackName, enticementText,
               costLeft, costRight, currencyWidget);
    TSR_FIELD(panelArt);
    // The labels match ksOpenPanelLabel and ksClosePanelLabel in the header, which the code plays,
    // so they have to change together.
    TSR_FIELD(dialogueTop).Clips("Open Close");
    TSR_METHOD(OnBuySingleHealthPack);
    TSR_METHOD(OnBuyMultiHealthPack);
    TSR_METHOD(OnDoneClicked);
    TSR_METHOD(PurchaseCurrency);
}

TSR_TYPE(BattleTeamHealthPackWidget, OssaBehaviour) {
    TSR_FIELDS(btnPurchase, healthPackCount, timeRemaining);
    TSR_METHOD(OnPurchaseClicked);
}

namespace {

constexpr char kHealthPackSpentOn[] = "health_packs";

void PlayHealthPackSound(UIAudioData::SpecialType type) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(type);
    }
}

}  // namespace

// --- The logic ---

UIPurchasePanel::Pack UIPurchasePanel::PackFor(bool multi) const {
    const GameSettingsData& settings = GameSettingsManager::settings();
    // A single pack is fixed at 1, while the size of the multi-pack comes from the settings.
    // Callers ask again at each step rather than keep the result, so a step works with the
    // settings as they are then.
    return multi ? Pack{settings.GetMultiHealthPackHardCurrencyCost(), settings.GetMultiHealthPackAmount()}
                 : Pack{settings.GetHealthPackHardCurrencyCost(), 1};
}

void UIPurchasePanel::OnLoad() {
    Window::OnLoad();
    // A panel kept from an earlier showing must not take another screen's answer for its own.
    waitForCurrencyPurchase = false;
    waitForConfirm = false;
    buyingMultiPack = false;
    const Pack single = PackFor(false);
    const Pack multi = PackFor(true);
    View().ShowHealthPackPurchase(LocalizationManager::Localize("UI_PurchasePanel_HealthPackHeading"),
                                  LocalizationManager::Localize("UI_PurchasePanel_HealthPackSubHeading"),
                                  LocalizationManager::Localize("UI_PurchasePanel_SingleHealthPackName"),
                                  LocalizationManager::Localize("UI_PurchasePanel_MultiHealthPackName"),
                                  LocalizationManager::Localize("UI_PurchasePanel_MultiHealthPackEnticenent"),
                                  static_cast<int>(single.price), static_cast<int>(multi.price));
    UpdateCurrencyAmounts();
}

void UIPurchasePanel::TryBuyHealthPacks(bool bBuyMultiPack) {
    buyingMultiPack = bBuyMultiPack;
    const Pack pack = PackFor(bBuyMultiPack);
    const int64_t heroPoints = CurrentPlayer().GetCurrency(CurrencyType::HeroPoints);
    // Set even when the top-up goes first: Update handles the top-up before it looks at the
    // confirmation, and this flag carries the purchase across. With a price of 50, a balance of 20
    // asks for 30 more, while a balance of 50 goes straight to the confirmation.
    waitForConfirm = true;
    waitForCurrencyPurchase = heroPoints < pack.price;
    if (waitForCurrencyPurchase) {
        UIMovieHelpers::ShowPurchaseCurrencyPack({CurrencyType::HeroPoints, pack.price - heroPoints},
                                                 kHealthPackSpentOn, nullptr);
    } else {
        AskToConfirm(pack);
    }
}

void UIPurchasePanel::AskToConfirm(const Pack& pack) {
    SerializableDictionary<CurrencyType, int64_t> cost;
    cost.Add(CurrencyType::HeroPoints, pack.price);
    UIMovieHelpers::ShowConfirmationPopup(ConfirmationType::HealthPack, cost, pack.count, "", nullptr);
}

void UIPurchasePanel::Update() {
    GameStateData* state = GameStateData::GetInstance();
    if (!state) {
        return;
    }
    // The top-up counts as over when no currency is requested, no purchase result is pending and
    // this panel is back on top; until then the confirmation is held back.
    if (waitForCurrencyPurchase) {
        if (!state->currencyPurchaseOneItemCurrencyNeeded.IsEmpty() ||
            state->currencyPurchaseOneItemWaitingForPurchaseResult || !IsTop()) {
            return;
        }
        const Pack pack = PackFor(buyingMultiPack);
        // A top-up closed without buying enough ends here too, so the balance decides: enough
        // leads to the confirmation with waitForConfirm still set, too little drops the whole
        // purchase.
        if (CurrentPlayer().GetCurrency(CurrencyType::HeroPoints) >= pack.price) {
            AskToConfirm(pack);
        } else {
            waitForConfirm = false;
            buyingMultiPack = false;
        }
        waitForCurrencyPurchase = false;
        state->currencyPurchaseOneItemWaitingForPurchaseResult = false;
        return;
    }
    // No value means that the player has not answered, false means no. waitForConfirm keeps the
    // panel from taking an answer it did not ask for, and the reset below keeps this answer from
    // settling the next purchase.
    if (waitForConfirm && state->confirmationPopupConfirmed.has_value() && IsTop()) {
        if (*state->confirmationPopupConfirmed) {
            BuyHealthPacks();
        }
        state->confirmationPopupConfirmed.reset();
        waitForConfirm = false;
    }
}

void UIPurchasePanel::BuyHealthPacks() {
    const Pack pack = PackFor(buyingMultiPack);
    PlayerData& player = CurrentPlayer();
    // Checked again because the balance may have changed since the confirmation was opened. If
    // this or the spend fails, no pack is added and the panel stays open.
    if (player.GetCurrency(CurrencyType::HeroPoints) >= pack.price) {
        CurrencySpendParameters spend;
        spend.spentOn = kHealthPackSpentOn;
        spend.description = fmt::format("HealthPacks_{}", pack.count);
        if (player.SpendCurrency(CurrencyType::HeroPoints, pack.price, spend)) {
            AnalyticsEvents::OnPurchaseHealthPacks();
            // Counts packs, not purchases: a multi-pack of 5 raises it by 5. The save follows both
            // changes so that it holds the spend and the packs together.
            player.SetHealthPackPurchaseCount(player.GetHealthPackPurchaseCount() + pack.count);
            player.AddHealthPacks(pack.count, true);
            player.SaveToSaveGame(-1, true);
            View().GoBack();
            GameStateData::GetInstance()->SetAllCurrencyUpdateValues(true);
        }
    }
    buyingMultiPack = false;
}

void UIPurchasePanel::UpdateCurrencyAmounts() {
    const PlayerData& player = CurrentPlayer();
    View().SetCurrencyAmount(player.GetCurrency(CurrencyType::Orix), player.GetCurrency(CurrencyType::HeroPoints),
                             player.GetCurrency(CurrencyType::CommandPoints));
}

void UIPurchasePanel::CurrencyChanged() {
    // Repaints the balances and no more; a purchase waiting for a top-up is moved on by Update,
    // not from here.
    UpdateCurrencyAmounts();
}

// --- The view ---

void PurchasePanel::OnCreate() {
    UIPurchasePanel::OnCreate();
    btnDone->AddListener(Action(this, &PurchasePanel::OnDoneClicked));
    singlePack->AddListener(Action(this, &PurchasePanel::OnBuySingleHealthPack));
    multiPack->AddListener(Action(this, &PurchasePanel::OnBuyMultiHealthPack));
    panelArt->GotoAndStop(knHealthPackFrame);
    dialogueTop->GotoAndPlayByLabel(ksOpenPanelLabel);
}

void PurchasePanel::OnBindingDown(std::string_view bindingName) {
    UIPurchasePanel::OnBindingDown(bindingName);
    if (bindingName == KelmConstants::InputBinding::kMoreInformation) {
        PurchaseCurrency();
    } else if (bindingName == KelmConstants::InputBinding::kCancel) {
        PlayHealthPackSound(UIAudioData::SpecialType::Back);
        GoBack();
    }
}

void PurchasePanel::ShowHealthPackPurchase(std::string_view sHeading, std::string_view sSubHeading,
                                           std::string_view sSmallPackName, std::string_view sLargePackName,
                                           std::string_view sEnticement, int sSmallPackCost, int sLargePackCost) {
    panelArt->GotoAndStop(knHealthPackFrame);
    heading->SetText(sHeading);
    subHeading->SetText(sSubHeading);
    singlePackName->SetText(sSmallPackName);
    multiPackName->SetText(sLargePackName);
    enticementText->SetText(sEnticement);
    costLeft->SetText(LocalizationManager::FormatNumber(sSmallPackCost));
    costRight->SetText(LocalizationManager::FormatNumber(sLargePackCost));
}

void PurchasePanel::SetCurrencyAmount(int64_t iOrix, int64_t iHeroPoints, int64_t iCommandPoints) {
    currencyWidget->SetOrix(iOrix);
    currencyWidget->SetHeroPoints(iHeroPoints);
    currencyWidget->SetCommandPoints(iCommandPoints);
}

void PurchasePanel::GoBack() {
    // Done fires in the same call that starts the Close animation, without waiting for it to end.
    // A finished purchase and the done button both come through here, so the transition doesn't
    // tell them apart.
    ClosePanel();
    UIManager::TriggerTransition("Done");
}

void PurchasePanel::ClosePanel() {
    dialogueTop->GotoAndPlayByLabel(ksClosePanelLabel);
}

void PurchasePanel::PurchaseCurrency() {
    StartSoundEvent("onIAPButton");
    // Sets no wait flag, so currency bought this way doesn't by itself lead to a confirmation,
    // unlike the top-up that TryBuyHealthPacks opens.
    UIManager::TriggerTransition("CurrencyWidgetBuy");
}

// --- The team screen's widget ---

void BattleTeamHealthPackWidget::OnCreate() {
    OssaBehaviour::OnCreate();
    btnPurchase->AddListener(Action(this, &BattleTeamHealthPackWidget::OnPurchaseClicked));
    if (const PlayerData* player = CurrentPlayerOrNull()) {
        maxHealthPacks = player->GetMaxHealthPacks();
    }
}

void BattleTeamHealthPackWidget::Update() {
    const PlayerData* player = CurrentPlayerOrNull();
    if (!player) {
        return;
    }
    const int count = player->GetNumHealthPacks();
    healthPackCount->SetText(std::to_string(count));
    // With a maximum of 5, a count of 3 shows the time to the next resupply, and 5 or more shows
    // the full message.
    timeRemaining->SetText(count < maxHealthPacks ? KelmUtilities::TimeToString(player->GetSecondsToNextResupply())
                                                  : LocalizationManager::Localize("HealthFullMessage"));
}

void BattleTeamHealthPackWidget::OnPurchaseClicked() {
    const OldFTUEManager* ftue = OldFTUEManager::GetInstance();
    // A press does nothing until IsFTUEFinished is true, nor when there is no manager.
    if (ftue && ftue->IsFTUEFinished()) {
        UIManager::TriggerTransition("GetHealthPacks");
    }
}

}  // namespace tsr
