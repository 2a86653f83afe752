/*
 * Sells the shields of one event's leaderboard, or in info mode only lists the offers that are
 * cooling down. UIShieldPurchase holds the logic and drives ShieldPurchase, the view, which hands
 * each offer to a ShieldMC button. A press runs from the button to OnPurchaseShield, then through
 * a currency top-up if needed and a confirmation to SendShieldPurchaseToServer, while Update polls
 * GameStateData for the answers. The purchase on its way lives in Sent(), outside the screen, so
 * that a frame hook can settle its reply when the screen has gone. The price is paid before the
 * server is asked.
 */
#include "screens/menus/popups/shield_purchase.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "app/common/kelm_utilities.h"
#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/widgets/currency_widget.h"
#include "assets/audio/audio_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/confirmation_type.h"
#include "content/records/leaderboard_types.h"
#include "content/records/purchaseable_items.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/ids/text_form.h"
#include "engine/reflect/describe.h"
#include "engine/scene/engine.h"
#include "engine/text/strings.h"
#include "engine/ui/graphics/label.h"
#include "missions/events_manager.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "net/pending_request.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"

namespace tsr {

TSR_TYPE(ShieldMC, OssaBehaviour) {
    TSR_FIELDS(btnMgr, shieldState, shieldPanelCost, shieldButtonTitle, shieldButtonLabel, shieldLabelAvailable,
               shieldLabelCooldown, shieldPanelCostOrixValueLabel, shieldPanelCostCurrencyValueLabel);
    TSR_METHOD(OnSelect);
}

TSR_TYPE(UIShieldPurchase, Window) {}

TSR_TYPE(ShieldPurchase, UIShieldPurchase) {
    TSR_FIELDS(shieldButtons, currencyWidget, infoTxt, detailTxt, headingTxt, eventNameTxt, infoTxtLabel,
               eventNameTxtLabel, eventNameTxtLabelShadow, eventEndTxtLabel, shieldSet, btnDismiss);
    TSR_METHOD(OnClickedDismiss);
    TSR_METHOD(OnBackClicked);
}

namespace {

constexpr char kShieldSpentOn[] = "shield";
constexpr char kDurationToken[] = "${Duration}";

void PlayShieldSound(UIAudioData::SpecialType type) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(type);
    }
}

// The cooldowns' ends are the server's: read against the server's time on the device's calendar, which a moved calendar
// moves at once, as the menu's shield mark reads it.
DateTime Now() {
    return GameClient::GetServerTimeOnDeviceClock();
}

// Whether a purchase of the offer waits in the record for the server's answer: it is paid already, and the server
// will raise its shield or its price will come back.
bool PurchaseWaits(std::string_view leaderboardGuid, std::string_view offerGuid) {
    // Requests of other kinds fail the cast and are passed over. Event and offer must both match,
    // so the same offer in another event does not block this one.
    for (const auto& [id, request] : CurrentPlayer().GetRequestsToResend()) {
        const auto shield = std::dynamic_pointer_cast<ShieldPurchaseRequest>(request);
        if (shield && shield->leaderboard == leaderboardGuid && shield->offer.guid == offerGuid) {
            return true;
        }
    }
    return false;
}

// Whole hours shown as the offers name them: the nearest integer, halves to even.
float RoundedDuration(float hours) {
    return std::nearbyint(hours);
}

// The cast drops the decimals that a float would print: 7.5 hours round to 8 and give "8".
std::string DurationText(float hours) {
    return std::to_string(static_cast<int64_t>(RoundedDuration(hours)));
}

std::string Replaced(std::string_view text, std::string_view from, std::string_view to) {
    return LocalizationManager::Replace(text, from, to);
}

std::string ShieldName(const LeaderboardShieldOfferInfo& offer) {
    return Replaced(LocalizationManager::Localize(offer.name), kDurationToken, DurationText(offer.durationInHours));
}

// Integer division cuts off the started second: 90.9 seconds left count as 90, and the last part
// of a second as 0. The text therefore stays the same within a second, which lets callers compare
// it with the last one and skip needless updates.
std::string WholeSecondsLeft(DateTime until, DateTime now) {
    return KelmUtilities::TimeToString((until - now).Ticks() / TimeSpan::kTicksPerSecond);
}

std::shared_ptr<Leaderboard> LeaderboardOf(std::string_view guid) {
    const EventsManager* events = EventsManager::GetInstance();
    if (guid.empty() || !events) {
        return nullptr;
    }
    std::shared_ptr<Leaderboard> leaderboard = events->GetLeaderboardInfo(guid, false);
    return leaderboard && leaderboard->IsValid() ? leaderboard : nullptr;
}

// Both the confirmation and the spending take their amounts from here, so the player pays what the
// popup was given.
PlayerData::CurrencyAmounts Price(const LeaderboardShieldOfferInfo& offer) {
    PlayerData::CurrencyAmounts cost;
    cost.Add(CurrencyType::HeroPoints, offer.costHeroPoints);
    cost.Add(CurrencyType::Orix, offer.costOrix);
    return cost;
}

// The purchase whose answer the screen waits to tell of: its request settles it, whether the screen is still open or
// not, and only once.
struct SentShieldPurchase {
    std::string leaderboardGuid;
    DateTime leaderboardEnd;
    // A copy of the offer travels with the purchase, because the refusal notice needs its costs
    // when the screen may already be gone.
    LeaderboardShieldOfferInfo offer;
};

// Holds one purchase at a time for the whole run of the program; empty means that no answer is
// awaited. OnPurchaseShield refuses a new press while it is full.
std::optional<SentShieldPurchase>& Sent() {
    static std::optional<SentShieldPurchase> sent;
    return sent;
}

// Takes the server's answer, when one has come for the purchase that was sent, and settles it.
std::optional<PVPShieldPurchaseResult> SettleReply() {
    GameStateData* state = GameStateData::GetInstance();
    if (!state || !state->pvpShieldPurchaseResult.has_value()) {
        return std::nullopt;
    }
    // Taking the result out empties the slot, so one answer is not handled twice by Update and the
    // frame hook.
    const PVPShieldPurchaseResult result = *std::exchange(state->pvpShieldPurchaseResult, std::nullopt);
    // The purchase's request has granted the shield or given its price back already, or waits for the next start. The
    // answer to a purchase of an earlier visit or launch, which waited in the record, is no outcome of this one: the
    // screen shows it on that offer's button, and tells nothing.
    if (!std::exchange(Sent(), std::nullopt)) {
        return std::nullopt;
    }
    return result;
}

// A screen whose state has been left, as when its balances open the currency store in its place, is closing: it
// tells nothing more, for no state would hear it, and its "Back" would close what took its place.
bool ShieldScreenClosing(const UIShieldPurchase& screen) {
    return !UIManager::IsShownByActiveState(screen);
}

// With the screen gone or closing, the reply is settled here; a shown screen settles it itself, to show the outcome. A
// refusal, whose price has come back, is told to the player wherever they are.
const engine::FrameHook settleWithoutScreen(engine::Phase::Input, [] {
    const UIShieldPurchase* screen = UIShieldPurchase::BackEnd();
    if (!Sent() || (screen && !ShieldScreenClosing(*screen))) {
        return;
    }
    // The offer is copied before SettleReply, which empties Sent() and would leave nothing to read
    // the costs from.
    const LeaderboardShieldOfferInfo offer = Sent()->offer;
    const std::optional<PVPShieldPurchaseResult> result = SettleReply();
    // An empty result equals neither value, so nothing happens until the answer is there. Other
    // outcomes are settled without a notice.
    if (result == PVPShieldPurchaseResult::Failed_Cooldown || result == PVPShieldPurchaseResult::Failed_Error) {
        GameClient::KeepUntoldRefusal(
            {.spentOn = ShieldPurchaseRequest::kSpentOn, .orix = offer.costOrix, .heroPoints = offer.costHeroPoints});
    }
});

}  // namespace

// --- The offer button ---

void ShieldMC::OnCreate() {
    OssaBehaviour::OnCreate();
    btnMgr->AddListener(Action(this, &ShieldMC::OnSelect));
}

// The view calls this from its OnCreate, before it has handed out offers, so the button starts out
// of cooldown and without a countdown.
void ShieldMC::Init(Callback onSelect) {
    callback = std::move(onSelect);
    SetCooldownState(false, "");
}

void ShieldMC::OnSelect() {
    if (callback) {
        callback(offerGuid);
    }
}

void ShieldMC::SetDisplayName(std::string_view text) {
    shieldButtonTitle->SetText(text);
}

void ShieldMC::SetDesc(std::string_view text) {
    shieldButtonLabel->SetText(text);
}

void ShieldMC::SetDisplayFramePrefix(std::string_view prefix) {
    if (!prefix.empty()) {
        displayFramePrefix = prefix;
    }
}

// Builds the frame names from the prefix, the currency and the cooldown. With a prefix "Small" on
// cooldown the button goes to "SmallCooldown", and a price of 0 Orix sends the cost panel to
// "HeroPtsCooldown". The setters of cost and cooldown both call it, as each changes part of a
// name.
void ShieldMC::refreshDisplayFrame() {
    const std::string_view suffix = onCooldown ? "Cooldown" : "";
    if (!displayFramePrefix.empty()) {
        shieldState->GotoAndStopByLabel(displayFramePrefix + std::string(suffix));
    }
    shieldPanelCost->GotoAndStopByLabel(std::string(orixCost < 1 ? "HeroPts" : "Orix") + std::string(suffix));
}

void ShieldMC::SetCost(int orix, int heroPoints) {
    orixCost = orix;
    HPCostValue = heroPoints;
    refreshDisplayFrame();
    if (orixCost < 1) {
        shieldPanelCostCurrencyValueLabel->SetText(fmt::format("<b>{}</b>", HPCostValue));
    } else {
        shieldPanelCostOrixValueLabel->SetText(fmt::format("<b>{}</b>", orixCost));
    }
}

void ShieldMC::SetCooldownState(bool bCooldown, std::string_view text) {
    btnMgr->SetInteractable(!bCooldown);
    // onCooldown must change before the refresh, which reads it for the frame's suffix.
    onCooldown = bCooldown;
    refreshDisplayFrame();
    // An offer back on sale says no more when it is back: its last countdown would stand there, past.
    shieldLabelAvailable->SetText(bCooldown ? text : "");
}

void ShieldMC::SetCooldownLength(std::string_view text) {
    shieldLabelCooldown->SetText(text);
}

// --- The logic ---

void UIShieldPurchase::OnLoad() {
    Window::OnLoad();
    // The screen can be loaded again, so what an earlier visit left is dropped before the first
    // return below.
    cachedOfferCooldownStrings.clear();
    cachedEventEndNote.clear();
    shownOfferGuids.clear();
    waitingOfferGuids.clear();
    pendingOfferPurchaseGuid.clear();
    exiting = false;
    waitForCurrencyPurchase = false;
    waitForConfirmation = false;
    // MinValue stands for an event without an end; Update and OutlastsEvent test for it before
    // they compare times.
    leaderboardEnd = DateTime::MinValue();
    leaderboardGuid.clear();

    GameStateData& state = *GameStateData::GetInstance();
    // The request for info mode holds for one visit: reading it sets it back to false.
    infoMode = std::exchange(state.UIShieldPurchaseForceInfoMode, false);
    View().ResetShieldInfo();
    if (!state.UIShieldPurchaseLeaderboardGuid.empty()) {
        leaderboardGuid = state.UIShieldPurchaseLeaderboardGuid;
    }
    const std::shared_ptr<Leaderboard> leaderboard = LeaderboardOf(leaderboardGuid);
    if (!leaderboard) {
        GoBack();
        return;
    }
    if (leaderboard->endTime != DateTime()) {
        leaderboardEnd = leaderboard->endTime;
    }
    if (!infoMode) {
        View().SetEventName(leaderboard->DisplayName());
        UpdatePlayerCurrency();
    }

    const PlayerData& player = CurrentPlayer();
    const DateTime now = Now();
    int used = 0;
    for (const LeaderboardShieldOfferInfo& offer : std::vector(leaderboard->shieldOffers)) {
        // An offer needs a duration, a name, a guid and at least one price: 0 hero points with 50
        // Orix passes, 0 of both is skipped.
        if (offer.durationInHours <= 0 || (offer.costHeroPoints <= 0 && offer.costOrix <= 0) || offer.name.empty() ||
            offer.guid.empty()) {
            continue;
        }
        const std::string cooldownLength =
            offer.cooldownInHours > 0
                ? LocalizationManager::LocalizeAndReplace(
                      "UI_ShieldPurchase_CooldownLength", "${Time}",
                      UIMovieHelpers::FormatTimeInterval(offer.cooldownInHours * 3600, false, true))
                : LocalizationManager::Localize("UI_ShieldPurchase_NoCooldown");
        const std::string duration = DurationText(offer.durationInHours);
        const std::string name = ShieldName(offer);
        const std::string description =
            Replaced(LocalizationManager::Localize(offer.description), kDurationToken, duration);
        if (infoMode) {
            View().AddShieldInfo(name, description, offer.costOrix, offer.costHeroPoints, offer.guid, cooldownLength);
        } else {
            View().AddShieldOffer(name, description, offer.costOrix, offer.costHeroPoints, offer.shieldDisplayFrame,
                                  offer.guid, cooldownLength);
        }
        ++used;
        shownOfferGuids.push_back(offer.guid);
        // Comes after the offer was handed to the view, because the view looks up the button or
        // the info entry by guid. The cached text equals the one just shown, so
        // UpdateOfferCooldowns writes again only when the text of the remaining seconds changes.
        if (offer.cooldownInHours > 0) {
            const DateTime cooldownEnd = player.GetShieldOfferCooldownOverTime(leaderboardGuid, offer.guid);
            if (cooldownEnd > now) {
                const std::string left = WholeSecondsLeft(cooldownEnd, now);
                cachedOfferCooldownStrings.push_back({offer.guid, left, cooldownEnd});
                SetCooldownState(offer.guid, true, left);
            }
        }
    }
    if (infoMode) {
        View().InfoMode();
    } else if (used < 1) {
        GoBack();
    } else {
        View().SetOfferCount(used);
        // Comes after the loop, so that the waiting text replaces a countdown set there.
        UpdateWaitingPurchases();
        UpdateEventEndNote();
    }
}

void UIShieldPurchase::Update() {
    GameStateData* state = GameStateData::GetInstance();
    // A closing screen leaves the reply to the frame hook, which tests the same condition the
    // other way round.
    if (!state || ShieldScreenClosing(*this)) {
        return;
    }
    // An event without an end time has no end: only a time that is set closes the screen.
    const bool eventOver = leaderboardEnd != DateTime::MinValue() && Now() >= leaderboardEnd;
    // The notice that the server had not answered goes once it has: the offer shows what it did.
    if (UIManager::GetStateMachineCurrentStateId(UIMachine::kDialogs) == "ShieldPurchaseUnanswered" && !Sent() &&
        std::ranges::none_of(shownOfferGuids,
                             [this](const std::string& guid) { return PurchaseWaits(leaderboardGuid, guid); })) {
        UIManager::GoToState(UIMachine::kDialogs, "Empty");
    }
    if (infoMode) {
        // It tells of the shield that stands: at the shield's end it goes, and the map sells shields again.
        if (eventOver || CurrentPlayer().GetShieldExpirationTime(leaderboardGuid) <= Now()) {
            GoBack();
        } else {
            UpdateOfferCooldowns();
        }
        return;
    }
    // The reply waits while triggers wait for the machines, for one of them may take the screen away: the frame hook
    // then settles it.
    std::optional<PVPShieldPurchaseResult> result;
    if (!UIManager::HasPendingTransitions()) {
        result = SettleReply();
    }
    if (result) {
        // Sent for every outcome, ahead of the trigger that names a failure. An outcome without a
        // case of its own takes the default and leaves the screen.
        UIManager::TriggerTransition("Complete");
        switch (*result) {
            case PVPShieldPurchaseResult::Failed_Cooldown: UIManager::TriggerTransition("Failed_Cooldown"); break;
            case PVPShieldPurchaseResult::Failed_Error: UIManager::TriggerTransition("Failed_Error"); break;
            case PVPShieldPurchaseResult::Unanswered: UIManager::TriggerTransition("Failed_Unanswered"); break;
            default: GoBack(); break;
        }
        pendingOfferPurchaseGuid.clear();
        waitForCurrencyPurchase = false;
        waitForConfirmation = false;
        return;
    }
    if (eventOver) {
        GoBack();
    }
    if (state->UIShieldPurchaseForceUpdateCurrency) {
        UpdatePlayerCurrency();
    }
    UpdateOfferCooldowns();
    UpdateEventEndNote();
    UpdateConfirmationDuration();
    if (waitForCurrencyPurchase) {
        // The top-up empties its need table when it closes.
        if (!state->currencyPurchaseOneItemCurrencyNeeded.IsEmpty()) {
            return;
        }
        // The top-up may have closed without a purchase, so the balance is checked anew; if it
        // still falls short, the pending offer is dropped and the buttons work again.
        waitForCurrencyPurchase = false;
        if (!pendingOfferPurchaseGuid.empty() && CanAffordShieldForGuid(pendingOfferPurchaseGuid)) {
            ShowConfirmation();
        } else {
            pendingOfferPurchaseGuid.clear();
        }
    } else if (waitForConfirmation && state->confirmationPopupConfirmed.has_value()) {
        // The flag is lowered before the purchase is sent, and the popup's answer is taken out at
        // the end so that it cannot count for a later confirmation.
        waitForConfirmation = false;
        if (*state->confirmationPopupConfirmed) {
            SendShieldPurchaseToServer(pendingOfferPurchaseGuid);
        } else {
            pendingOfferPurchaseGuid.clear();
        }
        state->confirmationPopupConfirmed.reset();
    }
}

// Entry point of a press on an offer. It records the offer as pending, which blocks further
// presses until the top-up, the confirmation or the server's answer clears it. Nothing is paid
// here.
void UIShieldPurchase::OnPurchaseShield(const std::string& sGuid) {
    // A shield whose purchase waits for the server is paid for already.
    if (infoMode || waitForConfirmation || waitForCurrencyPurchase || exiting || !pendingOfferPurchaseGuid.empty() ||
        Sent() || PurchaseWaits(leaderboardGuid, sGuid)) {
        return;
    }
    LeaderboardShieldOfferInfo offer;
    if (!GetShieldOfferForGuid(sGuid, offer)) {
        GoBack();
        return;
    }
    pendingOfferPurchaseGuid = offer.guid;
    const PlayerData& player = CurrentPlayer();
    const int64_t orix = player.GetCurrency(CurrencyType::Orix);
    const int64_t heroPoints = player.GetCurrency(CurrencyType::HeroPoints);
    // Hero points are looked at before Orix, and only the gap is asked for: with 30 of 50 hero
    // points the top-up is opened for 20. The last branch is left for an offer that has no price
    // or no duration.
    if (orix >= offer.costOrix && heroPoints >= offer.costHeroPoints &&
        (offer.costOrix > 0 || offer.costHeroPoints > 0) && offer.durationInHours > 0) {
        ShowConfirmation();
    } else if (heroPoints < offer.costHeroPoints) {
        waitForCurrencyPurchase = true;
        UIMovieHelpers::ShowPurchaseCurrencyPack({CurrencyType::HeroPoints, offer.costHeroPoints - heroPoints},
                                                 kShieldSpentOn, nullptr);
    } else if (orix < offer.costOrix) {
        waitForCurrencyPurchase = true;
        UIMovieHelpers::ShowPurchaseCurrencyPack({CurrencyType::Orix, offer.costOrix - orix}, kShieldSpentOn, nullptr);
    } else {
        GoBack();
    }
}

// Looks the offer up afresh, since the event may have changed while a top-up was open. If the
// event or the offer is gone, no popup opens and the pending purchase is dropped.
void UIShieldPurchase::ShowConfirmation() {
    const std::shared_ptr<Leaderboard> leaderboard = LeaderboardOf(leaderboardGuid);
    if (leaderboard) {
        for (const LeaderboardShieldOfferInfo& offer : leaderboard->shieldOffers) {
            if (offer.guid != pendingOfferPurchaseGuid) {
                continue;
            }
            waitForConfirmation = true;
            UIMovieHelpers::ShowConfirmationPopup(ConfirmationType::Shield, Price(offer),
                                                  DurationBoughtNow(offer, Now()), "", nullptr);
            return;
        }
    }
    pendingOfferPurchaseGuid.clear();
}

// A shield that its event's end cuts short says how long it really keeps the rating. The time is kept on one line.
std::string UIShieldPurchase::DurationBoughtNow(const LeaderboardShieldOfferInfo& offer, DateTime now) const {
    // With 3 hours of the event left, an 8-hour shield goes to the text below with the 3 hours
    // that remain, and a 2-hour shield keeps its own description.
    if (!OutlastsEvent(offer, now)) {
        return Replaced(LocalizationManager::Localize(offer.description), kDurationToken,
                        TextForm(RoundedDuration(offer.durationInHours)));
    }
    return LocalizationManager::LocalizeAndReplace(
        "UI_ShieldPurchase_UntilEventEnd", "${Time}",
        engine::ReplaceAll(WholeSecondsLeft(leaderboardEnd, now), " ", "\u00A0"));
}

// Keeps the popup's text true while it stands open, for the event's end draws nearer: a shield
// that fitted when the popup opened may be cut short a minute later. It leaves the text alone once
// the player has answered or when the popup is of another type.
void UIShieldPurchase::UpdateConfirmationDuration() {
    GameStateData& state = *GameStateData::GetInstance();
    LeaderboardShieldOfferInfo offer;
    if (!waitForConfirmation || state.confirmationPopupConfirmed.has_value() ||
        state.confirmationPopupType != ConfirmationType::Shield ||
        !GetShieldOfferForGuid(pendingOfferPurchaseGuid, offer)) {
        return;
    }
    state.confirmationPopupStringSubstitution = DurationBoughtNow(offer, Now());
}

// Pays the price and sends the request. Update passes pendingOfferPurchaseGuid itself as sGuid, so
// sGuid must not be read after that member is cleared; the code below uses the copied offer. On
// success the pending guid stays set until Update has handled the answer, which keeps other
// presses out.
void UIShieldPurchase::SendShieldPurchaseToServer(const std::string& sGuid) {
    LeaderboardShieldOfferInfo offer;
    if (!GetShieldOfferForGuid(sGuid, offer)) {
        pendingOfferPurchaseGuid.clear();
        return;
    }
    PlayerData& player = CurrentPlayer();
    CurrencySpendParameters spend;
    spend.spentOn = kShieldSpentOn;
    spend.sendAnalytics = false;
    // Nothing is asked of the server unless the price was really paid, and never a second time for a shield whose
    // purchase waits for its answer.
    if (PurchaseWaits(leaderboardGuid, offer.guid) || !player.SpendCurrencies(Price(offer), spend)) {
        pendingOfferPurchaseGuid.clear();
        return;
    }
    GameStateData& state = *GameStateData::GetInstance();
    state.SetAllCurrencyUpdateValues(true);
    UIManager::TriggerTransition("Connecting");
    // An old answer is thrown away before Sent() is filled, or SettleReply would take it for the
    // answer to this purchase. Sent() in turn must be full before the client is asked, since a
    // result without it is discarded.
    state.pvpShieldPurchaseResult.reset();
    Sent() = SentShieldPurchase{leaderboardGuid, leaderboardEnd, offer};
    // The price is written before the server is asked; the request grants the shield, or gives the price back if
    // the server refuses, whether this screen is still open or not.
    if (GameClient* client = GameClient::GetInstance()) {
        client->BuyPVPShield(leaderboardGuid, leaderboardEnd, offer);
    } else {
        ShieldPurchaseRequest(leaderboardGuid, leaderboardEnd, offer).GiveBack();
        // The local failure is put where a server's answer would be, so Update or the frame hook
        // reports it in the usual way.
        state.pvpShieldPurchaseResult = PVPShieldPurchaseResult::Failed_Error;
    }
}

void UIShieldPurchase::CompletePurchase(const std::string& sGuid) {
    LeaderboardShieldOfferInfo offer;
    if (GetShieldOfferForGuid(sGuid, offer)) {
        ShieldPurchaseRequest(leaderboardGuid, leaderboardEnd, offer).Grant();
    }
}

void UIShieldPurchase::RefundPurchase(const std::string& sGuid) {
    LeaderboardShieldOfferInfo offer;
    if (GetShieldOfferForGuid(sGuid, offer)) {
        ShieldPurchaseRequest(leaderboardGuid, leaderboardEnd, offer).GiveBack();
    }
}

// Both balances must cover their part of the price; an offer that cannot be found counts as one
// that cannot be paid.
bool UIShieldPurchase::CanAffordShieldForGuid(const std::string& sGuid) const {
    const std::shared_ptr<Leaderboard> leaderboard = LeaderboardOf(leaderboardGuid);
    LeaderboardShieldOfferInfo offer;
    if (!leaderboard || !GetShieldOfferForGuid(*leaderboard, sGuid, offer)) {
        return false;
    }
    const PlayerData& player = CurrentPlayer();
    return player.GetCurrency(CurrencyType::Orix) >= offer.costOrix &&
           player.GetCurrency(CurrencyType::HeroPoints) >= offer.costHeroPoints;
}

// Fails in info mode, which bars the purchase steps that go through it there. The offer is written
// only when the result is true.
bool UIShieldPurchase::GetShieldOfferForGuid(const std::string& sGuid, LeaderboardShieldOfferInfo& offer) const {
    if (infoMode || leaderboardGuid.empty()) {
        return false;
    }
    const std::shared_ptr<Leaderboard> leaderboard = LeaderboardOf(leaderboardGuid);
    return leaderboard && GetShieldOfferForGuid(*leaderboard, sGuid, offer);
}

bool UIShieldPurchase::GetShieldOfferForGuid(const Leaderboard& leaderboard, const std::string& sGuid,
                                             LeaderboardShieldOfferInfo& offer) {
    if (!leaderboard.IsValid()) {
        return false;
    }
    for (const LeaderboardShieldOfferInfo& candidate : leaderboard.shieldOffers) {
        if (candidate.guid == sGuid) {
            offer = candidate;
            return true;
        }
    }
    return false;
}

// A shield that ends exactly with the event is not cut short: with 3 hours left, 3 hours give
// false and 8 give true.
bool UIShieldPurchase::OutlastsEvent(const LeaderboardShieldOfferInfo& offer, DateTime now) const {
    return leaderboardEnd != DateTime::MinValue() && now + TimeSpan::FromHours(offer.durationInHours) > leaderboardEnd;
}

// Builds the note anew on each call but touches the view only when its text changes. In info mode
// no leaderboard is taken, so the note is empty.
void UIShieldPurchase::UpdateEventEndNote() {
    const std::shared_ptr<Leaderboard> leaderboard = infoMode ? nullptr : LeaderboardOf(leaderboardGuid);
    const DateTime now = Now();
    // Only the shields that would outlast the run's rest are named: a shorter one keeps all its hours.
    std::string cutShort;
    for (const LeaderboardShieldOfferInfo& offer :
         leaderboard ? leaderboard->shieldOffers : std::vector<LeaderboardShieldOfferInfo>()) {
        if (std::ranges::find(shownOfferGuids, offer.guid) != shownOfferGuids.end() && OutlastsEvent(offer, now)) {
            cutShort += (cutShort.empty() ? "" : LocalizationManager::Localize("UI_ShieldPurchase_NameSeparator")) +
                        ShieldName(offer);
        }
    }
    std::string note;
    if (!cutShort.empty() && now < leaderboardEnd) {
        note = LocalizationManager::LocalizeAndReplace("UI_ShieldPurchase_EndsWithEvent", "${Time}",
                                                       WholeSecondsLeft(leaderboardEnd, now), "${Shields}", cutShort);
    }
    if (note != cachedEventEndNote) {
        cachedEventEndNote = note;
        View().SetEventEndNote(note);
    }
}

// Compares each shown offer's state with waitingOfferGuids and acts only when it changes, so the
// view is not written on every update. An offer enters the list when its purchase is found waiting
// and leaves it when the record no longer holds the request.
void UIShieldPurchase::UpdateWaitingPurchases() {
    if (infoMode) {
        return;
    }
    const DateTime now = Now();
    for (const std::string& guid : std::vector(shownOfferGuids)) {
        const bool waiting = PurchaseWaits(leaderboardGuid, guid);
        const auto found = std::ranges::find(waitingOfferGuids, guid);
        if (waiting && found == waitingOfferGuids.end()) {
            waitingOfferGuids.push_back(guid);
            // Goes straight to the view: this class's own SetCooldownState would wrap the text in
            // the countdown's wording, and there is no time to tell yet.
            View().SetCooldownState(guid, true, LocalizationManager::Localize("UI_ShieldPurchase_Waiting"), "");
        } else if (!waiting && found != waitingOfferGuids.end()) {
            waitingOfferGuids.erase(found);
            // Answered: its offer cools down from the purchase that the server made, or is on sale again.
            const DateTime cooldownEnd = CurrentPlayer().GetShieldOfferCooldownOverTime(leaderboardGuid, guid);
            const auto cached = std::ranges::find(cachedOfferCooldownStrings, guid, &CachedOfferCooldown::offerGuid);
            if (cooldownEnd > now) {
                if (cached == cachedOfferCooldownStrings.end()) {
                    // The empty text differs from a countdown, so UpdateOfferCooldowns writes the
                    // first one when it next looks at this offer.
                    cachedOfferCooldownStrings.push_back({guid, "", cooldownEnd});
                } else {
                    *cached = {guid, "", cooldownEnd};
                }
            } else {
                // An emptied text marks the offer as already back on sale, so UpdateOfferCooldowns
                // does not announce it a second time.
                if (cached != cachedOfferCooldownStrings.end()) {
                    cached->cachedString.clear();
                }
                SetCooldownState(guid, false, "");
            }
        }
    }
}

void UIShieldPurchase::UpdateOfferCooldowns() {
    // Waiting purchases come first, because they decide which countdowns are skipped and can add
    // or renew entries for the loop.
    UpdateWaitingPurchases();
    const DateTime now = Now();
    for (size_t i = 0; i < cachedOfferCooldownStrings.size(); ++i) {
        CachedOfferCooldown& cached = cachedOfferCooldownStrings[i];
        // A purchase that waits says so in place of the countdown.
        if (std::ranges::find(waitingOfferGuids, cached.offerGuid) != waitingOfferGuids.end()) {
            continue;
        }
        if (now >= cached.expiration) {
            // The entry stays in the list after its time; its empty text tells that the button was
            // already released, so that happens once.
            if (!cached.cachedString.empty()) {
                cached.cachedString.clear();
                SetCooldownState(cached.offerGuid, false, "");
            }
            continue;
        }
        std::string left = WholeSecondsLeft(cached.expiration, now);
        if (left != cached.cachedString) {
            cached.cachedString = left;
            SetCooldownState(cached.offerGuid, true, left);
        }
    }
    // The info text is rebuilt as a whole, since the countdowns are part of it.
    if (infoMode) {
        View().InfoMode();
    }
}

// Passes two forms of the time: the worded one for the button and the bare one for the info list,
// whose line has its own wording. Without a cooldown both are the text as given.
void UIShieldPurchase::SetCooldownState(const std::string& sOfferGuid, bool bCooldown, std::string_view sTimeStr) {
    const std::string shown =
        bCooldown ? LocalizationManager::LocalizeAndReplace("UI_ShieldPurchase_Cooldown", "${Time}", sTimeStr)
                  : std::string(sTimeStr);
    View().SetCooldownState(sOfferGuid, bCooldown, shown, sTimeStr);
}

void UIShieldPurchase::UpdatePlayerCurrency() {
    GameStateData::GetInstance()->UIShieldPurchaseForceUpdateCurrency = false;
    const PlayerData& player = CurrentPlayer();
    View().SetPlayerCurrency(player.GetCurrency(CurrencyType::Orix), player.GetCurrency(CurrencyType::HeroPoints),
                             player.GetCurrency(CurrencyType::CommandPoints));
}

// Triggers "Back" a second time while a confirmation is awaited, so waitForConfirmation must still
// hold its value when this is called; Update clears it only afterwards. The exiting flag keeps
// OnPurchaseShield from starting a purchase on the way out.
void UIShieldPurchase::GoBack() {
    exiting = true;
    UIManager::TriggerTransition("Back");
    if (waitForConfirmation) {
        UIManager::TriggerTransition("Back");
    }
}

// --- The view ---

void ShieldPurchase::OnCreate() {
    UIShieldPurchase::OnCreate();
    for (int i = 0; i < kMaxOfferCount && i < Count(shieldButtons); ++i) {
        if (shieldButtons[i]) {
            shieldButtons[i]->Init([this](const std::string& guid) { OnSelectOffer(guid); });
        }
    }
    btnDismiss->AddListener(Action(this, &ShieldPurchase::OnClickedDismiss));
}

void ShieldPurchase::OnLoad() {
    // Undoes what InfoMode hid on an earlier visit, then starts again at the first button. The
    // base's OnLoad has to come after all of this, for it adds the offers and shows the balances,
    // which the lines here would hide again.
    ResetInfoMode();
    currenShieldButtonInitIdx = 0;
    infoTxt->SetActive(false);
    SetEventEndNote("");
    currencyWidget->SetShowHealth(false);
    currencyWidget->Object().SetActive(false);
    UIShieldPurchase::OnLoad();
    PlayShieldSound(UIAudioData::SpecialType::Open);
}

void ShieldPurchase::OnBindingDown(std::string_view bindingName) {
    if (bindingName == KelmConstants::InputBinding::kCancel) {
        PlayShieldSound(UIAudioData::SpecialType::Back);
        GoBack();
    }
}

void ShieldPurchase::OnSelectOffer(const std::string& guid) {
    OnPurchaseShield(guid);
}

void ShieldPurchase::ResetInfoMode() {
    shieldSet->Object().SetActive(true);
    detailTxt->SetActive(true);
    headingTxt->SetActive(true);
    currencyWidget->Object().SetActive(true);
    SetEventName("");
    infoTxt->SetActive(false);
}

void ShieldPurchase::AddShieldOffer(std::string_view name, std::string_view desc, int orixCost, int heroPointCost,
                                    std::string_view displayFrame, const std::string& guid,
                                    std::string_view cooldownLength) {
    // The index moves on even when the slot is empty or the buttons have run out; such an offer
    // gets no button.
    const int index = currenShieldButtonInitIdx++;
    if (index >= Count(shieldButtons) || !shieldButtons[index]) {
        return;
    }
    ShieldMC& button = *shieldButtons[index];
    button.SetGuid(guid);
    button.SetDisplayName(name);
    button.SetDesc(desc);
    // The prefix goes in before the cost, because SetCost refreshes the frame and needs the new
    // prefix for it.
    button.SetDisplayFramePrefix(displayFrame);
    button.SetCost(orixCost, heroPointCost);
    button.SetCooldownLength(cooldownLength);
}

void ShieldPurchase::AddShieldInfo(std::string_view name, std::string_view desc, int orixCost, int heroPointCost,
                                   const std::string& guid, std::string_view cooldownLength) {
    if (shieldInfoMap.Contains(guid)) {
        return;
    }
    shieldInfoMap.Add(guid, ShieldInfo{std::string(name), std::string(desc), orixCost, heroPointCost, guid, false,
                                       std::string(cooldownLength), ""});
}

void ShieldPurchase::UpdateShieldInfo(const std::string& guid, bool onCooldown, std::string_view timeLeft) {
    if (ShieldInfo* info = shieldInfoMap.Find(guid)) {
        info->onCooldown = onCooldown;
        info->cooldownTimeLeft = timeLeft;
    }
}

void ShieldPurchase::ShowShieldInfo() {
    std::string text = LocalizationManager::Localize("UI_ShieldPurchase_Info") + "\n\n";
    for (const auto& [guid, info] : shieldInfoMap) {
        if (info.onCooldown) {
            text += LocalizationManager::LocalizeAndReplace("UI_ShieldPurchase_Info_CooldownLine", "${ShieldName}",
                                                            info.name, "${ShieldDesc}", info.desc, "${TimeStr}",
                                                            info.cooldownTimeLeft) +
                    "\n\n";
        }
    }
    infoTxtLabel->SetText(text);
}

void ShieldPurchase::InfoMode() {
    // Must come before detailTxt is hidden: an empty note turns that text back on. ShowShieldInfo
    // reads the cooldowns gathered so far, so UpdateOfferCooldowns calls InfoMode again after each
    // pass.
    SetEventEndNote("");
    shieldSet->Object().SetActive(false);
    detailTxt->SetActive(false);
    headingTxt->SetActive(false);
    currencyWidget->Object().SetActive(false);
    SetEventName("");
    ShowShieldInfo();
    infoTxt->SetActive(true);
}

void ShieldPurchase::SetOfferCount(int count) {
    // Two offers give the label "show2", if the limit allows it; a count above kMaxOfferCount uses
    // that limit's label.
    shieldSet->GotoAndStopByLabel(fmt::format("show{}", std::min(count, kMaxOfferCount)));
}

void ShieldPurchase::SetEventEndNote(std::string_view text) {
    // The note takes the place of what a shield does, which the confirmation tells again.
    detailTxt->SetActive(text.empty());
    eventEndTxtLabel->Object().SetActive(!text.empty());
    eventEndTxtLabel->SetText(text);
}

void ShieldPurchase::SetEventName(std::string_view name) {
    if (name.empty()) {
        eventNameTxt->SetActive(false);
        return;
    }
    eventNameTxt->SetActive(true);
    eventNameTxtLabel->SetText(name);
    eventNameTxtLabelShadow->SetText(name);
}

void ShieldPurchase::SetPlayerCurrency(int64_t orix, int64_t heroPoints, int64_t commandPoints) {
    currencyWidget->Object().SetActive(true);
    currencyWidget->SetOrix(orix);
    currencyWidget->SetHeroPoints(heroPoints);
    currencyWidget->SetCommandPoints(commandPoints);
}

void ShieldPurchase::SetCooldownState(const std::string& guid, bool bCooldown, std::string_view shownText,
                                      std::string_view timeStr) {
    for (const Ref<ShieldMC>& button : shieldButtons) {
        if (button && button->guid() == guid) {
            button->SetCooldownState(bCooldown, shownText);
            break;
        }
    }
    // Done whether or not a button matched, for info mode keeps its offers as entries and not on
    // buttons.
    UpdateShieldInfo(guid, bCooldown, timeStr);
}

}  // namespace tsr
