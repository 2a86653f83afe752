/*
 * Shows a confirmation box for a request that other code has left in GameStateData, and hands the
 * answer back through that same state. Loading resets the box, reads the request, picks one price
 * to show and calls the setter for the request's kind, which fills in the texts and decides which
 * groups of objects are visible. Confirming or declining only starts the closing clip; the
 * transition fires when that clip's event arrives. OnDisable then clears the request and reports
 * whether it was confirmed. The order matters throughout: the frame is set before the label, the
 * resets come before the request is read, and the answer is recorded before the transition.
 */
#include "screens/menus/dialogs/confirmation_popup.h"

#include <string>
#include <utility>

#include "app/common/kelm_constants.h"
#include "app/common/kelm_utilities.h"
#include "app/ui/ui_manager.h"
#include "app/widgets/currency_widget.h"
#include "assets/audio/audio_manager.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/controls/ui_audio_data.h"
#include "core/values/tile_type.h"
#include "engine/reflect/describe.h"
#include "engine/text/strings.h"
#include "engine/ui/graphics/label.h"
#include "net/game_client.h"
#include "rewards/pending_reward.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr {

TSR_TYPE(UIConfirmationPopup, Window) {
    TSR_METHOD(OnConfirmPurchase);
    TSR_METHOD(GoBack);
}

TSR_TYPE(TextDialogueBuyBox, UIConfirmationPopup) {
    TSR_FIELDS(confirmHeader, confirmSubtext, currencyConfirmButtonLabel, btnDone, doneConfirm, currencyConfirmButton,
               IAPHead, IAPBody, IAPBG, IAPButtons, whiteBG, orixBesidePrice, orixBesidePriceLabel,
               heroPointsBesidePrice, heroPointsBesidePriceLabel, commandPointsBesidePrice,
               commandPointsBesidePriceLabel);
    // The clip labels listed here are the ones that GotoAndPlayByLabel and GotoAndStopByLabel are
    // given below, so a label renamed in one place must be renamed in the other.
    TSR_FIELD(dialogueBox).Clips("AnimIn AnimOut");
    TSR_FIELD(currencyColoredBG).Clips("HeroPoints Orix CommandPoints SupportPoints EventReplayTickets TextOnly");
    TSR_FIELD(currencyConfirmButtonStates)
        .Clips("HeroPoints Orix CommandPoints SupportPoints EventReplayTickets TextOnly");
    // A field marked optional may be empty, and each use of it below tests for that first. A field
    // such as btnDone is dereferenced in OnCreate without a test, so it must be set.
    TSR_FIELD(currencyDisplay).Optional();
    TSR_FIELDS(shieldConfirmItems, comicPackConfirmItems, tournamentConfirmItems, abilityRespecConfirmItems);
    TSR_FIELD(rallyBadge).Optional();
    TSR_METHOD(OnConfirmClicked);
    TSR_METHOD(OnDoneClicked);
}

namespace {

// These names are transitions for UIManager. "Confirm" follows a confirmed request, "Back" follows
// a refusal, and "IAP_Back" is the closing trigger that OnLoad sets and that stays in place when
// the player confirms.
constexpr char kConfirmTrigger[] = "Confirm";
constexpr char kBackTrigger[] = "Back";
constexpr char kPurchaseBackTrigger[] = "IAP_Back";
constexpr char kAnimIn[] = "AnimIn";
constexpr char kAnimOut[] = "AnimOut";
constexpr float kConfirmClipEventAt = 0.9f;

// The frame names serve twice: as clip labels on the button and its background, and as the key by
// which ResourceOfFrame picks the button's sound.
constexpr char kHeroPoints[] = "HeroPoints";
constexpr char kOrix[] = "Orix";
constexpr char kCommandPoints[] = "CommandPoints";
constexpr char kSupportPoints[] = "SupportPoints";
constexpr char kEventReplayTickets[] = "EventReplayTickets";
constexpr char kTextOnly[] = "TextOnly";

// The token of a text that counts what the request names: the token with "_Singular" where the count is one as the
// language counts; the token itself for any other, and for a count that came as a text rather than a number.
std::string CountedTextToken(std::string_view pluralToken, const ConfirmationSubstitution& count) {
    // With the number 1, in a language that counts 1 as one, "UI_HealthPack_Confirm_Subheading"
    // becomes "UI_HealthPack_Confirm_Subheading_Singular". With the text "1" and no number the
    // token stays as it is. A token that is passed here therefore needs a "_Singular" twin in the
    // texts.
    const bool one = count.number && LocalizationManager::CountsAsOne(*count.number);
    return one ? std::string(pluralToken) + "_Singular" : std::string(pluralToken);
}

// What the text shows in a place: a number as the language writes numbers, a text as it came.
std::string Written(const ConfirmationSubstitution& substitution) {
    return substitution.number ? LocalizationManager::FormatNumber(*substitution.number) : substitution.text;
}

void PlayConfirmSound(UIAudioData::SpecialType sound) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(sound);
    }
}

// A currency that the cost does not list counts as 0, so callers can test for a price with "> 0"
// alone.
int64_t Amount(const UIConfirmationPopup::Cost& cost, CurrencyType type) {
    int64_t amount = 0;
    return cost.TryGetValue(type, amount) ? amount : 0;
}

// Replay tickets and the text-only frame have no resource of their own here and give None.
UIAudioData::ResourceType ResourceOfFrame(std::string_view frame) {
    if (frame == kHeroPoints) {
        return UIAudioData::ResourceType::HeroPoints;
    }
    if (frame == kOrix) {
        return UIAudioData::ResourceType::Orix;
    }
    if (frame == kCommandPoints) {
        return UIAudioData::ResourceType::CommandPoints;
    }
    if (frame == kSupportPoints) {
        return UIAudioData::ResourceType::SupportPoints;
    }
    return UIAudioData::ResourceType::None;
}

// The numbers are those that ShowRequest assigns while it picks a price. 0, which it keeps when
// nothing is asked, falls to the default and gives the text-only frame.
std::string_view FrameByNumber(int frame) {
    switch (frame) {
        case 1: return kHeroPoints;
        case 2: return kOrix;
        case 4: return kCommandPoints;
        case 5: return kSupportPoints;
        case 6: return kEventReplayTickets;
        default: return kTextOnly;
    }
}

// Every occurrence, and only when both texts are given.
std::string Substitute(std::string text, std::string_view from, std::string_view to) {
    // An empty value leaves the placeholder standing in the text, so a request has to supply each
    // value that its text names.
    if (from.empty() || to.empty()) {
        return text;
    }
    return ReplaceAll(text, from, to);
}

}  // namespace

// --- Logic ---

void UIConfirmationPopup::OnLoad() {
    Window::OnLoad();
    // The popup is pooled and OnDisable reports this flag, so a yes kept from the last showing
    // would be passed on as the answer to this one.
    confirmed = false;
    ShowRequest();
}

// Reads the request from the game state and draws it. OnLoad calls it once, and Update calls it
// again when the substitution texts change, so it must be able to run over a box that is already
// filled.
void UIConfirmationPopup::ShowRequest() {
    const GameStateData& state = Deref(GameStateData::GetInstance());
    // Remembers which texts are on screen. Update compares them with the state to see when the
    // request has changed.
    shownSubstitution = state.confirmationPopupStringSubstitution;
    shownSubstitution2 = state.confirmationPopupStringSubstitution2;
    const Cost cost = state.confirmationPopupCost;
    // A request without a kind becomes None, which has no case in the switch below and so ends in
    // GoBack.
    const ConfirmationType type = state.confirmationPopupType.value_or(ConfirmationType::None);
    ConfirmationSubstitution n1(state.confirmationPopupStringSubstitution);
    ConfirmationSubstitution n2(state.confirmationPopupStringSubstitution2);
    // A number, when there is one, takes precedence over the text in Written. The pair is kept
    // together in n1 and n2 because the counted texts need the number itself to choose between
    // singular and plural, while s1 and s2 hold only the finished wording.
    n1.number = state.confirmationPopupNumberSubstitution;
    n2.number = state.confirmationPopupNumberSubstitution2;
    const std::string s1 = Written(n1);
    const std::string s2 = Written(n2);

    const int64_t orix = Amount(cost, CurrencyType::Orix);
    const int64_t heroPoints = Amount(cost, CurrencyType::HeroPoints);
    const int64_t commandPoints = Amount(cost, CurrencyType::CommandPoints);
    const int64_t supportPoints = Amount(cost, CurrencyType::SupportPoints);
    const int64_t replayTickets = Amount(cost, CurrencyType::EventReplayTickets);
    int64_t shown = 0;
    int frame = 0;
    // The button has room for one price, so the first currency with a positive amount wins, in the
    // order Orix, hero points, command points, support points, replay tickets. A cost of 100 Orix
    // and 5 hero points gives shown = 100 and frame = 2. With no positive amount both stay 0.
    if (orix > 0) {
        shown = orix, frame = 2;
    } else if (heroPoints > 0) {
        shown = heroPoints, frame = 1;
    } else if (commandPoints > 0) {
        shown = commandPoints, frame = 4;
    } else if (supportPoints > 0) {
        shown = supportPoints, frame = 5;
    } else if (replayTickets > 0) {
        shown = replayTickets, frame = 6;
    }
    const bool bOrix = orix > 0;
    const bool bHeroPoints = heroPoints > 0;
    const bool bCommandPoints = commandPoints > 0;

    TextDialogueBuyBox& view = View();
    // This turns the display of owned currency on, and the setter called next decides whether it
    // stays on, since the display belongs to generalConfirmItems. The call must therefore stay
    // ahead of the switch.
    view.ShowOwnedCurrencyForCost(cost);
    switch (type) {
        case ConfirmationType::ComicPack: view.SetComicPackConfirmInfo(shown, bHeroPoints, bCommandPoints, s1); break;
        case ConfirmationType::Shield: view.SetShieldConfirmInfo(shown, bHeroPoints, s1); break;
        case ConfirmationType::AbilityRespec: view.SetAbilityRespecConfirmInfo(s1, s2); break;
        case ConfirmationType::UpgradeAlliance: view.SetUpgradeAllianceConfirmInfo(shown, bHeroPoints, s1); break;
        case ConfirmationType::SellAllRewards: view.SetSellAllRewardsConfirmInfo(n1); break;
        case ConfirmationType::LevelJump: view.SetLevelJumpConfirmInfo(shown, s1); break;
        case ConfirmationType::HealthPack: view.SetHealthPackConfirmInfo(shown, n1); break;
        case ConfirmationType::DeleteTeamUp: view.SetDeleteTeamUpConfirmInfo(s1); break;
        case ConfirmationType::TeamUpRecall: view.SetTeamUpRecallConfirmInfo(shown, s1); break;
        case ConfirmationType::BoxGachaToken:
            // A vault price can ask several currencies: the button shows the first, the others stand beside it.
            view.SetBoxGachaTokenConfirmInfo(shown, frame, n1, n2);
            // Only what the button does not show goes beside it. For 10 Orix, 20 hero points and
            // 30 command points the button shows 10, with 20 and 30 beside it. Without the Orix
            // the button shows the 20 and only the 30 stands beside it. For command points alone
            // nothing does.
            view.ShowPricesBesideButton(0, bOrix ? heroPoints : 0, bOrix || bHeroPoints ? commandPoints : 0);
            break;
        case ConfirmationType::AbilityPurchase:
            // The level is paid in hero or command points and in Orix, and the button shows both prices.
            view.SetAbilityPurchaseConfirmInfo(bCommandPoints ? commandPoints : heroPoints, bCommandPoints, bOrix);
            // This kind does not use the shown amount, which would be the Orix whenever some are
            // asked. For 500 Orix and 70 hero points the button shows 70 and the 500 stands beside
            // it.
            view.ShowPricesBesideButton(orix, 0, 0);
            break;
        case ConfirmationType::ChampionUnlock:
            view.SetChampionUnlockConfirmationInfo(shown, bOrix, bHeroPoints, bCommandPoints);
            break;
        case ConfirmationType::DailyBundlePurchase:
            view.SetDailyBundlePurchaseConfirmationInfo(shown, bOrix, bHeroPoints, bCommandPoints, s1, s2);
            break;
        case ConfirmationType::SupportLevelJump: view.SetSupportLevelJumpConfirmInfo(shown, s1); break;
        case ConfirmationType::BankCover: view.SetBankCoverConfirmInfo(s1); break;
        case ConfirmationType::UpgradeWithBankedCover: view.SetUpgradeWithBankedCoverConfirmInfo(s1, n2); break;
        case ConfirmationType::EventReplay: view.SetEventReplayConfirmInfo(shown, s1); break;
        case ConfirmationType::EventReplayTicketsJITPurchase:
            view.SetEventReplayTicketsJITPurchaseConfirmInfo(shown, s1);
            break;
        case ConfirmationType::SeasonPassPremium: view.SetSeasonPassPremiumConfirmInfo(shown, bHeroPoints); break;
        case ConfirmationType::CoverSwap: view.SetCoverSwapConfirmInfo(shown, bHeroPoints); break;
        case ConfirmationType::AvAResolve: view.SetAvAResolvePurchaseConfirmInfo(shown, s1, s2); break;
        // A kind without a case, None included, has nothing to draw, so the popup leaves at once
        // without playing its closing clip.
        default: GoBack(); break;
    }
}

void UIConfirmationPopup::OnConfirmPurchase() {
    // Set before the transition, because the transition can disable the popup and OnDisable reads
    // the flag.
    confirmed = true;
    UIManager::TriggerTransition(kConfirmTrigger);
}

void UIConfirmationPopup::GoBack() {
    UIManager::TriggerTransition(kBackTrigger);
}

void UIConfirmationPopup::Update() {
    const GameStateData* state = GameStateData::GetInstance();
    // A request may carry an end time. Once the server's time reaches it, the box closes as if
    // refused. This runs on each update until the popup is gone, which does no harm because
    // StartClose ignores calls while the box is closing.
    if (state && state->confirmationPopupEndsAt &&
        GameClient::GetServerTimeOnDeviceClock() >= *state->confirmationPopupEndsAt) {
        // A Confirm already on its way out stands: its requester checks the end again before it spends.
        View().DoneClicked();
        // Skips the redraw below, so a request that has ended is not drawn again.
        return;
    }
    // Redraws when the requester has changed a substitution text while the box is open. A closing
    // box is left alone so that its content does not change on the way out, and a request of kind
    // None is passed over because ShowRequest would answer it with GoBack.
    if (state && !View().IsAnimatingOut() &&
        state->confirmationPopupType.value_or(ConfirmationType::None) != ConfirmationType::None &&
        (state->confirmationPopupStringSubstitution != shownSubstitution ||
         state->confirmationPopupStringSubstitution2 != shownSubstitution2)) {
        ShowRequest();
    }
}

// The one place where the answer is handed out, however the popup was closed: confirmed is true
// only if OnConfirmPurchase ran, so any other way of closing counts as a no.
void UIConfirmationPopup::OnDisable() {
    Window::OnDisable();
    GameStateData* state = GameStateData::GetInstance();
    if (!state) {
        return;
    }
    // The request is wiped before the callback runs. A callback may then file a new request in the
    // same fields without having it erased here.
    state->confirmationPopupCost = Cost();
    state->confirmationPopupStringSubstitution.clear();
    state->confirmationPopupStringSubstitution2.clear();
    state->confirmationPopupNumberSubstitution.reset();
    state->confirmationPopupNumberSubstitution2.reset();
    state->confirmationPopupType = ConfirmationType::None;
    state->confirmationPopupEndsAt.reset();
    // For a requester that left no callback, the answer stays in the state to be read there.
    state->confirmationPopupConfirmed = confirmed;
    // The callback is taken out of the state before it is called, so it runs once and a new one
    // that it stores is kept.
    if (std::shared_ptr<ConfirmationCallback> callback =
            std::exchange(state->confirmationPopupConfirmationDelegate, {})) {
        callback->OnConfirm(confirmed);
        // The callback has already had the answer, so it is not left behind for a later reader to
        // take as its own.
        state->confirmationPopupConfirmed.reset();
    }
}

// --- View ---

void TextDialogueBuyBox::OnCreate() {
    UIConfirmationPopup::OnCreate();
    // This list and the next are opposites: SetConfirmVisibilities shows one and hides the other.
    // Each has its own button for leaving, btnDone here and doneConfirm there, and both buttons
    // lead to OnDoneClicked.
    currencyItems = {IAPHead, IAPBody, IAPBG, IAPButtons, Ref<SceneObject>(&btnDone->Object())};
    generalConfirmItems = {Ref<SceneObject>(&confirmHeader->Object()),
                           Ref<SceneObject>(&confirmSubtext->Object()),
                           whiteBG,
                           Ref<SceneObject>(&currencyColoredBG->Object()),
                           Ref<SceneObject>(&currencyConfirmButton->Object()),
                           Ref<SceneObject>(&doneConfirm->Object())};
    // Joins the list only when the layout has it, because taking its Object() needs a display.
    if (currencyDisplay) {
        generalConfirmItems.emplace_back(&currencyDisplay->Object());
    }
    // The button listeners are added once, at creation. The clip events differ in that OnEnable
    // adds them again for each showing.
    currencyConfirmButton->AddListener({this, &TextDialogueBuyBox::OnConfirmClicked});
    btnDone->AddListener({this, &TextDialogueBuyBox::OnDoneClicked});
    doneConfirm->AddListener({this, &TextDialogueBuyBox::OnDoneClicked});
}

// Each time it opens: the box forgets its callbacks when the pooled popup closes.
void TextDialogueBuyBox::OnEnable() {
    UIConfirmationPopup::OnEnable();
    const SimpleAnimator::EventCallback in{this, &TextDialogueBuyBox::AnimInComplete};
    const SimpleAnimator::EventCallback out{this, &TextDialogueBuyBox::AnimOutComplete};
    // Removing first keeps each callback registered once. If AnimOutComplete were registered
    // twice, one closing clip would fire the transitions twice.
    dialogueBox->RemoveEventListener(kAnimIn, in);
    dialogueBox->RemoveEventListener(kAnimOut, out);
    dialogueBox->AddAnimationEvent(kAnimIn, in, kConfirmClipEventAt);
    dialogueBox->AddAnimationEvent(kAnimOut, out, kConfirmClipEventAt);
}

void TextDialogueBuyBox::OnLoad() {
    if (currencyDisplay) {
        currencyDisplay->Object().SetActive(false);
        // Here the display only tells what the player owns, so its button is switched off.
        currencyDisplay->SetButtonEnabled(false);
    }
    // StartClose replaces this trigger with its own. ConfirmPurchaseAndClose does not, so this is
    // the trigger that follows a confirmed request.
    doneTrigger = kPurchaseBackTrigger;
    IAPButtons->SetActive(false);
    // Both flags outlive a showing. Left set, they would make ConfirmClicked and StartClose ignore
    // every click in the next one.
    confirmedPurchase = false;
    isAnimatingOut = false;
    dialogueBox->GotoAndPlayByLabel(kAnimIn);
    PlayConfirmSound(UIAudioData::SpecialType::Open);
    dialogueContext = ConfirmationType::None;
    // Only two kinds of request put prices beside the button, so those of an earlier request are
    // cleared here for all the others.
    ShowPricesBesideButton(0, 0, 0);
    UpdateDisplayContext();
    // Runs last because it leads to ShowRequest, which sets the context, the texts and the prices.
    // Any reset placed after it would wipe out the request just drawn.
    UIConfirmationPopup::OnLoad();
}

void TextDialogueBuyBox::OnBindingDown(std::string_view bindingName) {
    UIConfirmationPopup::OnBindingDown(bindingName);
    // The cancel binding leaves by the same path as a refusal, with the closing clip first and
    // then "Back".
    if (bindingName == KelmConstants::InputBinding::kCancel) {
        PlayConfirmSound(UIAudioData::SpecialType::Back);
        DoneClicked();
    }
}

void TextDialogueBuyBox::SetConfirmInfo(int64_t iCost, std::string_view sCurrencyFrame, std::string_view sHeaderToken,
                                        std::string_view sSubtextToken, ConfirmationType nContext,
                                        std::string_view sReplaceText, std::string_view sSubstitiution,
                                        std::string_view sAdditionalReplaceText,
                                        std::string_view sAdditionalSubstitution) {
    // The frame comes first, since the label setter chooses the button's sound by it and
    // UpdateDisplayContext chooses the clip labels by it.
    currencyFrame = sCurrencyFrame;
    SetCurrencyConfirmButtonLabel(iCost);
    confirmHeader->SetText(LocalizationManager::Localize(sHeaderToken));
    std::string subtext = LocalizationManager::Localize(sSubtextToken);
    // The pairs are replaced one after the other in the localised text, so the second pair works
    // on the result of the first.
    subtext = Substitute(std::move(subtext), sReplaceText, sSubstitiution);
    subtext = Substitute(std::move(subtext), sAdditionalReplaceText, sAdditionalSubstitution);
    confirmSubtext->SetText(subtext);
    // UpdateDisplayContext reads the context, so it must be stored before that call.
    dialogueContext = nContext;
    UpdateDisplayContext();
}

void TextDialogueBuyBox::SetComicPackConfirmInfo(int64_t iCost, bool bHeroPoints, bool bCommandPoints,
                                                 std::string_view sSubheading) {
    const std::string_view frame = bCommandPoints ? kCommandPoints : bHeroPoints ? kHeroPoints : kOrix;
    // The subheading that this call writes is replaced straight after; the call is needed for the
    // frame, the price, the heading and the visible groups.
    SetConfirmInfo(iCost, frame, "UI_ComicPackPurchase_Confirm_Heading", sSubheading, ConfirmationType::ComicPack);
    // It may say how long a hero that does not join the roster waits in the rewards cache.
    confirmSubtext->SetText(LocalizeWithRewardsCacheDays(sSubheading));
}

void TextDialogueBuyBox::SetShieldConfirmInfo(int64_t iCost, bool bHeroPoints, std::string_view sShieldDuration) {
    SetConfirmInfo(iCost, bHeroPoints ? kHeroPoints : kOrix, "UI_ShieldPurchase_Confirm_Heading",
                   "UI_ShieldPurchase_Confirm_Subheading", ConfirmationType::Shield, "${ShieldDuration}",
                   sShieldDuration);
}

// The kinds that take no price leave the frame and the button's label as they were.
void TextDialogueBuyBox::SetAbilityRespecConfirmInfo(std::string_view sDelevelName, std::string_view sLevelName) {
    // Going through SetConfirmInfo would need a cost, and a cost of 0 would write the "free" text
    // on the button, so the kinds without a price set their texts directly.
    confirmHeader->SetText(LocalizationManager::Localize("UI_AbilityRespec_Confirm_Heading"));
    std::string subtext = LocalizationManager::Localize("UI_AbilityRespec_Confirm_Subheading");
    subtext = Substitute(std::move(subtext), "${DelevelAbilityName}", sDelevelName);
    confirmSubtext->SetText(Substitute(std::move(subtext), "${LevelAbilityName}", sLevelName));
    dialogueContext = ConfirmationType::AbilityRespec;
    UpdateDisplayContext();
}

void TextDialogueBuyBox::SetUpgradeAllianceConfirmInfo(int64_t iCost, bool bHeroPoints,
                                                       std::string_view sAllianceSize) {
    SetConfirmInfo(iCost, bHeroPoints ? kHeroPoints : kOrix, "UI_AllianceUpgrade_Confirm_Heading",
                   "UI_AllianceUpgrade_Confirm_Subheading", ConfirmationType::UpgradeAlliance, "${AllianceSize}",
                   sAllianceSize);
}

void TextDialogueBuyBox::SetSellAllRewardsConfirmInfo(const ConfirmationSubstitution& numRewards) {
    confirmHeader->SetText(LocalizationManager::Localize("UI_SellAllRewards_Confirm_Heading"));
    confirmSubtext->SetText(
        Substitute(LocalizationManager::Localize(CountedTextToken("UI_SellAllRewards_Confirm_Subheading", numRewards)),
                   "${NumRewards}", Written(numRewards)));
    dialogueContext = ConfirmationType::SellAllRewards;
    UpdateDisplayContext();
}

void TextDialogueBuyBox::SetLevelJumpConfirmInfo(int64_t iCost, std::string_view sJumpLevel) {
    SetConfirmInfo(iCost, kOrix, "UI_LevelJump_Confirm_Heading", "UI_LevelJump_Confirm_Subheading",
                   ConfirmationType::LevelJump, "${JumpLevel}", sJumpLevel);
}

void TextDialogueBuyBox::SetHealthPackConfirmInfo(int64_t iCost, const ConfirmationSubstitution& numPacks) {
    SetConfirmInfo(iCost, kHeroPoints, "UI_HealthPack_Confirm_Heading",
                   CountedTextToken("UI_HealthPack_Confirm_Subheading", numPacks), ConfirmationType::HealthPack,
                   "${NumPacks}", Written(numPacks));
}

void TextDialogueBuyBox::SetDeleteTeamUpConfirmInfo(std::string_view sAbilityName) {
    confirmHeader->SetText(LocalizationManager::Localize("UI_TeamUpDelete_Confirm_Heading"));
    confirmSubtext->SetText(Substitute(LocalizationManager::Localize("UI_TeamUpDelete_Confirm_Subheading"),
                                       "${AbilityName}", sAbilityName));
    dialogueContext = ConfirmationType::DeleteTeamUp;
    UpdateDisplayContext();
}

void TextDialogueBuyBox::SetTeamUpRecallConfirmInfo(int64_t iCost, std::string_view sCharacterName) {
    SetConfirmInfo(iCost, kHeroPoints, "UI_TeamUpRecall_Confirm_Heading", "UI_TeamUpRecall_Confirm_Subheading",
                   ConfirmationType::TeamUpRecall, "${RecallCharacterName}", sCharacterName);
}

// The draws come as a number from the vault, or as the text "0" or "1" of an older request.
void TextDialogueBuyBox::SetBoxGachaTokenConfirmInfo(int64_t iCost, int currencyFrame,
                                                     const ConfirmationSubstitution& draws,
                                                     const ConfirmationSubstitution& rewards) {
    const std::string_view frame = FrameByNumber(currencyFrame);
    // A number decides whenever there is one. Draws with the number 10 and the text "1" match
    // neither 0 nor 1 and get the plural text with 10 in it.
    const auto drawsAre = [&](int64_t count) {
        return draws.number ? *draws.number == count : draws.text == std::to_string(count);
    };
    // No draws means that the vault is being reset, so the count in this text is that of the
    // rewards rather than the draws.
    if (drawsAre(0)) {
        SetConfirmInfo(iCost, frame, "UI_BoxGacha_ConfirmResetHeading", "UI_BoxGacha_ConfirmResetSubheading",
                       ConfirmationType::BoxGachaToken, "${Count}", Written(rewards));
    } else if (drawsAre(1)) {
        SetConfirmInfo(iCost, frame, "UI_BoxGacha_ConfirmBuyHeading", "UI_BoxGacha_ConfirmBuySubheading_Single",
                       ConfirmationType::BoxGachaToken);
    } else {
        SetConfirmInfo(iCost, frame, "UI_BoxGacha_ConfirmBuyHeading", "UI_BoxGacha_ConfirmBuySubheading",
                       ConfirmationType::BoxGachaToken, "${Count}", Written(draws));
    }
}

void TextDialogueBuyBox::SetAbilityPurchaseConfirmInfo(int64_t iCost, bool bCommandPoints, bool bOrix) {
    std::string_view subtext = bCommandPoints ? "UI_ComicInfo_AbilityPurchaseConfirmCP_Heading"
                                              : "UI_ComicInfo_AbilityPurchaseConfirmHP_Heading";
    // Orix asked on top of the points changes the sentence but not the frame: command points with
    // Orix use the "CPOrix" text on the command point frame.
    if (bOrix) {
        subtext = bCommandPoints ? "UI_ComicInfo_AbilityPurchaseConfirmCPOrix_Heading"
                                 : "UI_ComicInfo_AbilityPurchaseConfirmHPOrix_Heading";
    }
    SetConfirmInfo(iCost, bCommandPoints ? kCommandPoints : kHeroPoints, "UI_ComicInfo_AbilityPurchaseConfirm_Heading",
                   subtext, ConfirmationType::AbilityPurchase);
}

void TextDialogueBuyBox::SetChampionUnlockConfirmationInfo(int64_t iCost, bool bOrix, bool bHeroPoints,
                                                           bool bCommandPoints) {
    // The order matches the one in which ShowRequest picks the amount, so the frame and the number
    // on the button belong to the same currency. With no flag set it falls back to Orix.
    const std::string_view frame = bOrix ? kOrix : bHeroPoints ? kHeroPoints : bCommandPoints ? kCommandPoints : kOrix;
    SetConfirmInfo(iCost, frame, "UI_UnlockChampion_Confirm_Heading", "UI_UnlockChampion_Confirm_Subheading",
                   ConfirmationType::ChampionUnlock);
}

// The texts come localised already. The bundle confirms as an unlock does. A bundle priced in Orix alone shows the
// Orix that it costs, not hero points.
void TextDialogueBuyBox::SetDailyBundlePurchaseConfirmationInfo(int64_t iCost, bool bOrix, bool bHeroPoints,
                                                                bool bCommandPoints, std::string_view sHeading,
                                                                std::string_view sSubheading) {
    // Hero points win whenever they are part of the price, and the hero point frame also serves a
    // bundle with none of the three flags set. Command points alone give their own frame.
    currencyFrame = !bHeroPoints && bCommandPoints ? kCommandPoints : !bHeroPoints && bOrix ? kOrix : kHeroPoints;
    SetCurrencyConfirmButtonLabel(iCost);
    confirmHeader->SetText(std::string(sHeading));
    confirmSubtext->SetText(std::string(sSubheading));
    dialogueContext = ConfirmationType::ChampionUnlock;
    UpdateDisplayContext();
}

void TextDialogueBuyBox::SetSupportLevelJumpConfirmInfo(int64_t iCost, std::string_view sLevel) {
    SetConfirmInfo(iCost, kSupportPoints, "UI_SupportInfo_LevelUpJump_Title", "UI_SupportInfo_LevelUpJump_Body",
                   ConfirmationType::SupportLevelJump, "${Level}", sLevel);
}

void TextDialogueBuyBox::SetBankCoverConfirmInfo(std::string_view sComicAndAbilityName) {
    confirmHeader->SetText(LocalizationManager::Localize("UI_BankingCovers_Confirm_Heading"));
    confirmSubtext->SetText(Substitute(LocalizationManager::Localize("UI_BankingCovers_Confirmation"),
                                       "${ComicAndAbilityName}", sComicAndAbilityName));
    dialogueContext = ConfirmationType::BankCover;
    UpdateDisplayContext();
}

void TextDialogueBuyBox::SetUpgradeWithBankedCoverConfirmInfo(std::string_view sComicAndAbilityName,
                                                              const ConfirmationSubstitution& coversToSpend) {
    confirmHeader->SetText(LocalizationManager::Localize("UI_UpgradeWithBankedCovers_Confirmation_Heading"));
    // The number of covers to spend picks the singular or plural token, and the same number is
    // then written into that text.
    std::string subtext =
        LocalizationManager::Localize(CountedTextToken("UI_UpgradeWithBankedCovers_Confirmation", coversToSpend));
    subtext = Substitute(std::move(subtext), "${ComicAndAbilityName}", sComicAndAbilityName);
    confirmSubtext->SetText(Substitute(std::move(subtext), "${CoversToSpend}", Written(coversToSpend)));
    dialogueContext = ConfirmationType::UpgradeWithBankedCover;
    UpdateDisplayContext();
}

void TextDialogueBuyBox::SetEventReplayConfirmInfo(int64_t iCost, std::string_view sSubheadingToken) {
    // The first substitution of this kind of request is itself a token, which SetConfirmInfo
    // localises. The request must leave its first number unset, or Written would pass on digits in
    // place of the token.
    SetConfirmInfo(iCost, kEventReplayTickets, "UI_EventReplay_Confirm_Heading", sSubheadingToken,
                   ConfirmationType::EventReplay);
}

void TextDialogueBuyBox::SetEventReplayTicketsJITPurchaseConfirmInfo(int64_t iCost, std::string_view sSubheadingToken) {
    SetConfirmInfo(iCost, kHeroPoints, "UI_EventReplayTicketsJITPurchase_Confirmation_Heading", sSubheadingToken,
                   ConfirmationType::EventReplayTicketsJITPurchase);
}

void TextDialogueBuyBox::SetSeasonPassPremiumConfirmInfo(int64_t iCost, bool bHeroPoints) {
    // When the price is not in hero points, the frame stays as an earlier setter left it.
    SetConfirmInfo(iCost, bHeroPoints ? std::string_view(kHeroPoints) : std::string_view(currencyFrame),
                   "UI_SeasonPassUnlockPremium_Confirm_Heading", "UI_SeasonPassUnlockPremium_Confirm_Subheading",
                   ConfirmationType::SeasonPassPremium);
}

void TextDialogueBuyBox::SetCoverSwapConfirmInfo(int64_t iCost, bool bHeroPoints) {
    SetConfirmInfo(iCost, bHeroPoints ? std::string_view(kHeroPoints) : std::string_view(currencyFrame),
                   "UI_CoverSwap_Confirm_Heading", "UI_CoverSwap_Confirm_Subheading", ConfirmationType::CoverSwap);
}

void TextDialogueBuyBox::SetAvAResolvePurchaseConfirmInfo(int64_t iCost, std::string_view sCharacterName,
                                                          std::string_view sNextCost) {
    // This kind fills two placeholders. The second is the cost of the next purchase, which comes
    // from the request's second substitution.
    SetConfirmInfo(iCost, kHeroPoints, "UI_AvAPurchaseResolve_Confirmation_Heading",
                   "UI_AvAPurchaseResolve_Confirmation", ConfirmationType::AvAResolve, "${CharacterName}",
                   sCharacterName, "${nextCost}", sNextCost);
}

void TextDialogueBuyBox::SetCurrencyConfirmButtonLabel(int64_t iCost) {
    // A price of 0 is written as the localised word for free instead of a bare zero.
    const std::string amount =
        iCost != 0 ? KelmUtilities::FormatNumber(iCost) : LocalizationManager::Localize("UI_VipPurchase_Free");
    currencyConfirmButtonLabel->SetText("<b>" + amount + "</b>");
    // Reads currencyFrame, so a setter has to assign the frame before it calls this method.
    currencyConfirmButton->SetAudioType(UIAudioData::ButtonType::Confirm, ResourceOfFrame(currencyFrame),
                                        TileType::None);
}

// Takes the full set of three each time, so a price left at 0 is hidden. With (500, 0, 0) only the
// Orix price shows.
void TextDialogueBuyBox::ShowPricesBesideButton(int64_t orix, int64_t heroPoints, int64_t commandPoints) {
    const auto show = [](SceneObject& price, engine::Label& label, int64_t amount) {
        price.SetActive(amount > 0);
        label.SetText("<b>" + KelmUtilities::FormatNumber(amount) + "</b>");
    };
    show(*orixBesidePrice, *orixBesidePriceLabel, orix);
    show(*heroPointsBesidePrice, *heroPointsBesidePriceLabel, heroPoints);
    show(*commandPointsBesidePrice, *commandPointsBesidePriceLabel, commandPoints);
}

void TextDialogueBuyBox::UpdateDisplayContext() {
    // The cases are the numeric values of ConfirmationType, so renumbering that type changes which
    // group each kind shows. The same holds for the ranges in ConfirmClicked.
    switch (static_cast<int>(dialogueContext)) {
        case 0:
        case 9:
        case 10: SetConfirmVisibilities(false, true, false, false, false); break;
        case 1: SetConfirmVisibilities(true, false, false, false, false); break;
        case 2:
        case 4:
        case 7:
        case 14:
        case 15: SetConfirmVisibilities(false, false, false, true, false); break;
        // The only kind that shows the tournament items, and also the one that ConfirmClicked
        // treats as a refusal.
        case 12: SetConfirmVisibilities(false, false, true, false, false); break;
        // "Rally this hero?" is a war's, and a trophy would tell of a prize: it shows its own badge in the same place.
        case 20: SetConfirmVisibilities(false, false, false, false, false); break;
        case 3:
        case 5:
        case 6:
        case 8:
        case 11:
        case 13:
        case 16:
        case 17:
        case 18:
        case 19: SetConfirmVisibilities(false, false, false, false, false); break;
        // A value outside 0 to 20 swaps the whole box over to the purchase layout and hides the
        // general confirm items.
        default: SetConfirmVisibilities(false, false, false, false, true); break;
    }
    if (rallyBadge) {
        rallyBadge->SetActive(dialogueContext == ConfirmationType::AvAResolve);
    }
}

void TextDialogueBuyBox::SetConfirmVisibilities(bool bShieldVisible, bool bCoverPackVisible, bool bTournamentVisible,
                                                bool bGenericConfirmVisible, bool bShowCurrencyItems) {
    // The two layouts exclude each other: exactly one of these calls turns its objects on. The
    // four lists after them add the picture for the kind, and all four may be off.
    SetVisibilityOnAll(currencyItems, bShowCurrencyItems);
    SetVisibilityOnAll(generalConfirmItems, !bShowCurrencyItems);
    SetVisibilityOnAll(shieldConfirmItems, bShieldVisible);
    SetVisibilityOnAll(comicPackConfirmItems, bCoverPackVisible);
    SetVisibilityOnAll(tournamentConfirmItems, bTournamentVisible);
    SetVisibilityOnAll(abilityRespecConfirmItems, bGenericConfirmVisible);
    // The generic kinds override the label for this call only. currencyFrame itself keeps its
    // value.
    const std::string_view label = bGenericConfirmVisible ? std::string_view(kTextOnly) : currencyFrame;
    currencyColoredBG->GotoAndStopByLabel(label);
    currencyConfirmButtonStates->GotoAndStopByLabel(label);
    // The generic kinds ask no price: their button holds "Confirm" alone, in its middle. A priced kind whose frame is
    // also text-only (a free vault) keeps its price.
    currencyConfirmButtonStates->Object().SetActive(!bGenericConfirmVisible);
}

void TextDialogueBuyBox::SetVisibilityOnAll(const std::vector<Ref<SceneObject>>& objects, bool isActive) {
    for (const Ref<SceneObject>& object : objects) {
        // An empty entry in a list is passed over, so a list may have gaps.
        if (object) {
            object->SetActive(isActive);
        }
    }
}

// Fills in what the player owns of the currencies that the request asks for. Without a display or
// a current player it changes nothing.
void TextDialogueBuyBox::ShowOwnedCurrencyForCost(const Cost& cost) {
    const PlayerData* player = CurrentPlayerOrNull();
    if (!currencyDisplay || !player) {
        return;
    }
    for (const auto& [type, amount] : cost) {
        // A cost may list a currency with an amount of 0, which is not part of the price.
        if (amount == 0) {
            continue;
        }
        const int64_t owned = player->GetCurrency(type);
        switch (type) {
            case CurrencyType::Orix: currencyDisplay->SetOrix(owned); break;
            case CurrencyType::HeroPoints: currencyDisplay->SetHeroPoints(owned); break;
            case CurrencyType::CommandPoints: currencyDisplay->SetCommandPoints(owned); break;
            case CurrencyType::SupportPoints: currencyDisplay->SetSupportPoints(owned); break;
            // The other currencies, replay tickets among them, set no figure on the display.
            default: break;
        }
    }
    currencyDisplay->Object().SetActive(true);
}

void TextDialogueBuyBox::ConfirmClicked() {
    // A second click during the closing clip must not confirm again or restart the clip.
    if (confirmedPurchase || isAnimatingOut) {
        return;
    }
    const int context = static_cast<int>(dialogueContext);
    // Kind 12 and values above 20 do not confirm: for them the button closes the box with "Back",
    // and the requester is told no.
    if ((context >= 0 && context <= 11) || (context >= 13 && context <= 20)) {
        ConfirmPurchaseAndClose();
    } else {
        StartClose(kBackTrigger);
    }
}

void TextDialogueBuyBox::DoneClicked() {
    // Once a confirm has started the closing clip, StartClose returns early, so a late refusal
    // cannot change the outcome.
    StartClose(kBackTrigger);
}

// Starts the clip and remembers the trigger. The transition itself waits for AnimOutComplete.
void TextDialogueBuyBox::StartClose(std::string_view sDoneTrigger) {
    if (isAnimatingOut) {
        return;
    }
    doneTrigger = sDoneTrigger;
    isAnimatingOut = true;
    IAPButtons->SetActive(false);
    dialogueBox->GotoAndPlayByLabel(kAnimOut);
}

// Has no guard of its own and relies on the check in ConfirmClicked. It sets isAnimatingOut as
// well, which blocks StartClose and the redraw in Update.
void TextDialogueBuyBox::ConfirmPurchaseAndClose() {
    confirmedPurchase = true;
    isAnimatingOut = true;
    IAPButtons->SetActive(false);
    dialogueBox->GotoAndPlayByLabel(kAnimOut);
}

void TextDialogueBuyBox::AnimOutComplete() {
    // "Confirm" is triggered first, through OnConfirmPurchase, and the stored closing trigger
    // comes after it. On a refusal only the stored trigger, "Back", is sent.
    if (confirmedPurchase) {
        ConfirmPurchase();
    }
    UIManager::TriggerTransition(doneTrigger);
}

void TextDialogueBuyBox::ConfirmPurchase() {
    OnConfirmPurchase();
}

}  // namespace tsr
