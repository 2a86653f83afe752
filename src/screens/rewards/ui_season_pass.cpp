/*
 * Runs the season pass screen: a scrolling list of tiers with a free and a premium side, the
 * claiming of rewards, the purchase of the premium track and a countdown. UISeasonPass reads the
 * active pass and the player's progress, and RefreshData pushes them into SeasonPass in a fixed
 * order: season, pass data, tiers, closing notice. SeasonPass keeps the tiers in a recycling list
 * whose rows, SeasonPassTierItem, draw themselves from their data and send clicks back through
 * callbacks. Claims are saved before the screen is redrawn, and a purchase moves on through flags
 * that Update polls.
 */
#include "screens/rewards/ui_season_pass.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "app/common/kelm_utilities.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/widgets/lists/dynamic_scrolling_list_recycle.h"
#include "assets/asset_reference_loader.h"
#include "assets/audio/audio_manager.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "content/localization/localize_text.h"
#include "content/records/comic_content_records.h"
#include "content/records/confirmation_type.h"
#include "content/records/purchaseable_items.h"
#include "content/records/script_events.h"
#include "content/records/ui_names.h"
#include "content/server_time.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/events/event_dispatcher.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "engine/scene/clock.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "missions/events_manager.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/comic_cover_widget.h"

namespace tsr {

// One row of the list. What it shows depends on data and isPremium, so both have to be set before
// UpdateVisuals runs, as SetTierElement does.
TSR_TYPE(SeasonPassTierItem, OssaBehaviour) {
    TSR_FIELDS(freeItemAmount, freeItemCover, imgFreeItemCover, claimFreeButton, btnClaimFreeButton, freeItemBG,
               txtClaimFree, tierLabel, txtTier, repeatableIcon, txtPremiumItemAmount, premiumItemCover,
               imgPremiumItemCover, claimPremiumButton, btnClaimPremiumButton, premiumItemBG, txtClaimPremium,
               tierProgress, progressFill, txtProgress, thisAnimator);
    TSR_METHOD(OnClaimFree);
    TSR_METHOD(OnClaimPremium);
    TSR_METHOD(OnFreeComicSelected);
    TSR_METHOD(OnPremiumComicSelected);
}

// Holds the rules and the purchase state, and reaches the visible part through View(), so it
// registers no scene fields of its own.
TSR_TYPE(UISeasonPass, Window) {}

TSR_TYPE(SeasonPass, UISeasonPass) {
    TSR_FIELDS(popupContent, panelArt, timeRemaining, txtTimeRemaining, title, earnBanner, txtEarnBanner,
               premiumButtonContent, txtPremiumUnlocked, unlockPremiumButton, btnUnlockPremiumButton, txtUnlockPremium,
               txtUnlockCost, sparkleVFX, freeButtonContent, txtFreeRewards, dismissButton, btnDismiss,
               seasonPassHeader, headerButtonBG, claimAllButton, btnClaimAllButton, txtClaimAll, scrollMask,
               slidingPanel, allScrollArea, txtClaimVFXLabel, tiersList, progressDivider, spawnedTierItemTemplate);
    // These clip names are the labels that PlayClaimVFX plays and that OnLoad and OnReleasedToPool
    // attach and detach events by, so they have to change together. The same goes for AnimOut on
    // the next field.
    TSR_FIELD(claimVFX).Clips("Start Loop");
    TSR_FIELD(top).Clips("AnimOut");
    TSR_METHOD(OnClaimAllClicked);
    TSR_METHOD(OnUnlockPremiumClicked);
    TSR_METHOD(OnDoneClicked);
}

namespace {

using ButtonType = UIAudioData::ButtonType;
using TierPtr = std::shared_ptr<SeasonPassTierData>;

// Marks a side of a tier that gives nothing: TierReward hands it out, GetRewardAmount answers 1
// for it, and DrawSide hides the cover, amount and button of that side.
constexpr std::string_view kNoReward = SeasonPassTierData::kNoReward;

void PlaySeasonPassSound(UIAudioData::SpecialType type) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(type);
    }
}

// Puts a number into a localized text in place of its placeholder, as plain digits without the
// grouping that FormatNumber may apply.
std::string Replaced(std::string_view token, std::string_view key, int64_t value) {
    return LocalizationManager::LocalizeAndReplace(token, key, std::to_string(value));
}

// The tier's reward, or none when content gives the list no entry there.
std::string TierReward(const std::vector<std::string>& tiers, int64_t index) {
    // The lower bound is tested before the cast, since -1 as a size_t would become a huge index.
    return index >= 0 && index < static_cast<int64_t>(tiers.size()) ? tiers[static_cast<size_t>(index)]
                                                                    : std::string(kNoReward);
}

}  // namespace

// --- A tier row ---

void SeasonPassTierItem::OnCreate() {
    OssaBehaviour::OnCreate();
    // The handlers carry no tier of their own and read data at the moment of the press, so the row
    // can be refilled with another tier without attaching them again.
    btnClaimFreeButton->AddListener(Action(this, &SeasonPassTierItem::OnClaimFree));
    btnClaimPremiumButton->AddListener(Action(this, &SeasonPassTierItem::OnClaimPremium));
    freeItemCover->AddOnSelectedCallback(Action(this, &SeasonPassTierItem::OnFreeComicSelected));
    premiumItemCover->AddOnSelectedCallback(Action(this, &SeasonPassTierItem::OnPremiumComicSelected));
}

// Visibility is set both ways, on and off, because a reused row still carries the state of the
// tier it showed before.
void SeasonPassTierItem::UpdateVisuals() {
    thisAnimator->GotoAndStopByLabel(isPremium ? "Premium" : "Free");
    txtTier->SetText(Replaced("UI_SeasonPass_TierLabel", "${Tier}", data.tier));
    repeatableIcon->SetActive(data.showRepeatIcon);
    txtClaimFree->SetText(LocalizationManager::Localize("UI_SeasonPass_Claim"));
    txtClaimPremium->SetText(LocalizationManager::Localize("UI_SeasonPass_Claim"));
    // The tier in progress shows neither claim button. For the others both are switched on here,
    // and DrawSide then hides the one whose side has no reward, so it has to run after this block.
    if (data.active) {
        tierLabel->GotoAndStopByLabel(isPremium ? "ActivePremium" : "ActiveFree");
        claimFreeButton->Object().SetActive(false);
        claimPremiumButton->Object().SetActive(false);
    } else {
        claimFreeButton->Object().SetActive(true);
        claimPremiumButton->Object().SetActive(true);
        tierLabel->GotoAndStopByLabel(isPremium ? "OffPremium" : "OffFree");
    }
    freeItemAmount->SetText(Replaced("UI_SeasonPass_RewardAmount", "${Amount}", data.freeRewardAmount));
    txtPremiumItemAmount->SetText(Replaced("UI_SeasonPass_RewardAmount", "${Amount}", data.premiumRewardAmount));
    DrawSide(false);
    DrawSide(true);

    tierProgress->SetActive(data.active);
    progressFill->Object().SetActive(data.active);
    if (SimpleAnimator* look = tierProgress->GetComponent<SimpleAnimator>()) {
        look->GotoAndStopByLabel(isPremium ? "Premium" : "Free");
    }
    // The fill takes the share of the XP reached: 30 of 120 gives 0.25. A needed XP of zero gives
    // an empty bar instead of a division by zero.
    progressFill->GotoAndStop(data.neededXP > 0 ? static_cast<float>(data.currentXP) / static_cast<float>(data.neededXP)
                                                : 0.0f);
    txtProgress->SetText(LocalizationManager::LocalizeAndReplace(
        "UI_SeasonPass_Progress", "${Current}", LocalizationManager::FormatNumber(data.currentXP), "${Needed}",
        LocalizationManager::FormatNumber(data.neededXP)));
}

// Draws one side of the row, so that both sides follow the same rules. The premium argument names
// the side being drawn, while the isPremium member tells whether the player owns the premium
// track; the two are easily confused below.
void SeasonPassTierItem::DrawSide(bool premium) {
    const std::string& rewardId = premium ? data.premiumRewardID : data.freeRewardID;
    ComicCoverWidget& cover = premium ? *premiumItemCover : *freeItemCover;
    engine::Label& amount = premium ? *txtPremiumItemAmount : *freeItemAmount;
    SimpleAnimator& button = premium ? *claimPremiumButton : *claimFreeButton;
    TSRButton& press = premium ? *btnClaimPremiumButton : *btnClaimFreeButton;
    SimpleAnimator& background = premium ? *premiumItemBG : *freeItemBG;
    engine::Label& caption = premium ? *txtClaimPremium : *txtClaimFree;

    const bool hasReward = rewardId != kNoReward;
    cover.Object().SetActive(hasReward);
    amount.Object().SetActive(hasReward);
    if (!hasReward) {
        button.Object().SetActive(false);
    } else if (const std::optional<ComicBaseDataView> view = ComicManager::GetComicBaseDataView(rewardId)) {
        // The overrides go onto a local configuration and reach the cover only through Configure,
        // so they have to be set before that call.
        ComicCoverWidget::Configuration look(view->GetWidgetSmallConfig());
        look.shardFrame = "MediumNoProgress";
        look.showEarnedUI = true;
        look.showAbilityNumber = false;
        look.nameVisible = false;
        look.countTextVisible = false;
        look.displayCurrencyAsIcon = true;
        look.displayItemAsIcon = true;
        cover.Configure(look);
    }

    const bool claimed = premium ? data.premiumClaimed : data.freeClaimed;
    // These defaults stand for a locked tier, and also for the premium side of an unlocked tier
    // while the player has no premium track.
    const char* label = "NotClaimable";
    ButtonType sound = ButtonType::Disabled;
    std::string backgroundLabel = "Inactive";
    const char* captionToken = "UI_SeasonPass_Claim";
    // For a player without premium, an unlocked and unclaimed tier gets Claimable with ClaimFree
    // on the free side, while its premium side stays NotClaimable and Inactive. Once premium is
    // owned, both sides become Claimable and both use ClaimPremium, the free one included.
    if (data.unlocked && (!premium || isPremium)) {
        label = claimed ? "Claimed" : "Claimable";
        sound = claimed ? ButtonType::Disabled : ButtonType::Confirm;
        backgroundLabel = claimed ? "Inactive" : premium || isPremium ? "ClaimPremium" : "ClaimFree";
        captionToken = claimed ? "UI_SeasonPass_Claimed" : "UI_SeasonPass_Claim";
    } else if (!data.unlocked && data.active) {
        // The tier in progress is still locked but has its background lit; locked tiers further on
        // keep Inactive.
        backgroundLabel = isPremium ? "ActivePremium" : "ActiveFree";
    }
    button.GotoAndStopByLabel(label);
    press.SetAudioType(sound, UIAudioData::ResourceType::None, TileType::None);
    background.GotoAndStopByLabel(backgroundLabel);
    caption.SetText(LocalizationManager::Localize(captionToken));
}

// The flag is raised before the callback, so a second press does nothing even while the claim is
// still being saved. RefreshData also marks a tier with no pending reward as claimed, so a press
// on such a tier ends here as well.
void SeasonPassTierItem::OnClaimFree() {
    if (data.freeClaimed) {
        return;
    }
    data.freeClaimed = true;
    if (onClaimClickedCallback) {
        onClaimClickedCallback(data.tier, false);
    }
    UpdateVisuals();
}

void SeasonPassTierItem::OnClaimPremium() {
    // Owning the premium track is checked here as well, since DrawSide changes the look and sound
    // of the button but leaves it active on a tier the player cannot claim.
    if (!isPremium || data.premiumClaimed) {
        return;
    }
    data.premiumClaimed = true;
    if (onClaimClickedCallback) {
        onClaimClickedCallback(data.tier, true);
    }
    UpdateVisuals();
}

// Finds the side by comparing the cover's address with the two covers of this row, then reports
// that side's reward id. A cover that is neither of them is logged and otherwise ignored.
void SeasonPassTierItem::ComicSelected(ComicCoverWidget* cover) {
    const std::string* rewardId = cover == freeItemCover.Get()      ? &data.freeRewardID
                                  : cover == premiumItemCover.Get() ? &data.premiumRewardID
                                                                    : nullptr;
    if (!rewardId) {
        Log::Info("Unknown comic selected!");
        return;
    }
    if (onInfoClickedCallback) {
        onInfoClickedCallback(*rewardId);
    }
}

void SeasonPassTierItem::OnFreeComicSelected() {
    ComicSelected(freeItemCover.Get());
}

void SeasonPassTierItem::OnPremiumComicSelected() {
    ComicSelected(premiumItemCover.Get());
}

// --- The logic ---

int64_t UISeasonPass::GetRewardAmount(std::string_view rewardId) {
    if (rewardId == kNoReward) {
        return 1;
    }
    const ComicBaseData* comic = ComicManager::GetComicBaseData(std::string(rewardId), true);
    // Only a currency comic has an amount of its own; any other reward, or an id with no comic
    // behind it, counts as one piece.
    if (!comic || !comic->IsACurrencyComic()) {
        return 1;
    }
    const auto currencies = comic->GetSellResultCurrencies(1);
    // The amount is the first currency that selling one copy yields: if that is 250, the row shows
    // 250. An empty result falls back to 1, as reading the first pair needs at least one.
    return currencies.IsEmpty() ? 1 : currencies.PairAt(0).value;
}

// Rebuilds what the screen shows from the active pass and the player's progress. With
// resetScroller the list is emptied and filled anew, then scrolled to a fitting tier; without it,
// existing rows are updated in place and the player keeps their position.
void UISeasonPass::RefreshData(bool resetScroller) {
    SeasonPass& view = View();
    if (resetScroller) {
        view.TiersList().Restart();
    }
    const SeasonPassBaseData* pass = ComicManager::GetActiveSeasonPass();
    view.ShowSeason(pass);
    if (pass) {
        // UnlockPremium, DoUnlockPremium and Update all compare the player's points with this
        // stored cost, so it has to be refreshed whenever the season changes.
        premiumUnlockCost = pass->hPCost;
        const SeasonPassInfo& info = CurrentPlayer().GetActiveSeasonPass();
        const auto F = static_cast<int64_t>(pass->freeTiers.size());
        const auto P = static_cast<int64_t>(pass->premiumTiers.size());
        const auto OF = static_cast<int64_t>(pass->overflowFreeTiers.size());
        const auto OP = static_cast<int64_t>(pass->overflowPremiumTiers.size());
        const int64_t U = info.tiersUnlocked;
        // Rows are built only as far as both lists reach: 30 free and 28 premium entries give 28
        // regular rows. The overflow lists are paired in the same way.
        const int64_t n = std::min(F, P);
        const int64_t m = std::min(OF, OP);
        // This has to come before the tiers: it sets isPremium, which AddTierData reads, and
        // clears hasAvailableClaim, which AddTierData can only raise.
        view.SetSeasonPassData(DateTime::Parse(pass->endDate).value_or(DateTime()), pass->hPCost, pass->premiumHPReward,
                               info.premiumUnlocked, pass->PassArt(), pass->PassArtPremium());
        // Without a pair of overflow lists there are no overflow rows: a repeat of nothing has nothing to show.
        const int64_t overflowRows = m == 0 ? 0 : std::max<int64_t>(U - F + 1, 1);
        const int64_t xp = CurrentPlayer().GetCurrency(CurrencyType::SeasonPassXP);
        // With 30 tiers in both lists, 2 overflow pairs and 32 tiers unlocked, there are 32 - 30 +
        // 1 = 3 overflow rows. They have b = 0, 1, 2 and take overflow entries 0, 1, 0, and the
        // last one, k = 32, is the tier in progress. With fewer than 30 unlocked, one overflow row
        // still shows what comes after the regular track. When m is 0 the loop ends before b
        // reaches 0, so the remainder is never taken by zero.
        for (int64_t k = 0; k < n + overflowRows; ++k) {
            const int64_t b = k - n;
            const std::string freeId =
                b < 0 ? TierReward(pass->freeTiers, k) : TierReward(pass->overflowFreeTiers, b % m);
            const std::string premiumId =
                b < 0 ? TierReward(pass->premiumTiers, k) : TierReward(pass->overflowPremiumTiers, b % m);
            const int index = static_cast<int>(k);
            // Rows count from 0 and the tiers shown to the player from 1. The first U rows are
            // unlocked and row U is in progress. The player's data lists rewards still unclaimed,
            // hence the negation: a tier missing from it is passed as claimed, even when it is
            // still locked. The repeat icon appears on the first overflow row only.
            view.AddTierData(index, index + 1, freeId, GetRewardAmount(freeId), premiumId, GetRewardAmount(premiumId),
                             k < U, k == U, xp, pass->spXPPerTeir, !info.unclaimedFreeRewards.ContainsKey(index),
                             !info.unclaimedPremiumRewards.ContainsKey(index), b == 0, resetScroller);
        }
    }
    // Sent without a running season too, so that the claim-all button is hidden then; ShowSeason
    // has already cleared the flag behind it.
    view.NotifyAllTierDataSent(resetScroller);
}

void UISeasonPass::ClaimReward(int tierIndex, bool premium) {
    PlayerData& player = CurrentPlayer();
    // The first argument of this call asks for the free side, the opposite of this method's flag,
    // hence the negation. The index counts from 0.
    const int amount = player.ClaimPendingSeasonPassReward(!premium, tierIndex);
    player.CheckActiveSeasonPass();
    StartRoutine(ShowClaimOnceSaved(amount, false));
}

void UISeasonPass::ClaimAllRewards() {
    PlayerData& player = CurrentPlayer();
    const int amount = player.ClaimAllPendingSeasonPassRewards();
    player.CheckActiveSeasonPass();
    // Claiming everything resets the list, which then opens on the tier in progress, while a
    // single claim passes false and leaves the list where the player was.
    StartRoutine(ShowClaimOnceSaved(amount, true));
}

// The claim is in the file before the screen tells of it, so that a game killed in between offers it again rather
// than take it back after the screen said it happened. Then the prize window shows what it gave, over this screen.
Routine UISeasonPass::ShowClaimOnceSaved(int amount, bool resetScroller) {
    CurrentPlayer().SaveToSaveGame(-1, true);
    // Waits for a save that is queued as well as for one that is running. If the current player
    // goes away the wait ends rather than lasting forever. Both parameters are taken by value, so
    // they outlive the callers, which return while this routine is suspended.
    co_await WaitWhile([] {
        const PlayerData* player = CurrentPlayerOrNull();
        return player && (player->queuedLocalSave || player->IsSaving());
    });
    RefreshData(resetScroller);
    View().PlayClaimVFX(amount);
    View().ShowPrizesAfterBurst();
}

// The running season, when it is the one that the player asked to buy.
const SeasonPassBaseData* UISeasonPass::PremiumSeasonRunning() const {
    const SeasonPassBaseData* pass = ComicManager::GetActiveSeasonPass();
    // Compared by identifier, so a season that took over while a popup was open yields null and is
    // not bought in place of the one the player chose.
    return pass && pass->identifier == premiumSeason ? pass : nullptr;
}

void UISeasonPass::UnlockPremium() {
    // Between seasons there is no track to buy, and so no price to be short of.
    const SeasonPassBaseData* pass = ComicManager::GetActiveSeasonPass();
    if (!pass) {
        return;
    }
    // Remembered for the later steps, which run after popups that may stay open past the end of
    // the season.
    premiumSeason = pass->identifier;
    waitForConfirmationForPremiumUnlock = true;
    const int64_t heroPoints = CurrentPlayer().GetCurrency(CurrencyType::HeroPoints);
    // Only the shortfall is offered for purchase: with a cost of 500 and 320 points in hand, the
    // currency popup is asked for 180. The confirmation then waits until Update sees that the
    // top-up is over.
    if (heroPoints >= premiumUnlockCost) {
        ConfirmUnlockPremium();
        return;
    }
    waitingOnCurrencyPurchaseForPremiumUnlock = true;
    UIMovieHelpers::ShowPurchaseCurrencyPack({CurrencyType::HeroPoints, premiumUnlockCost - heroPoints},
                                             kPremiumPurchaseSource, nullptr);
}

void UISeasonPass::ConfirmUnlockPremium() {
    GameStateData* state = GameStateData::GetInstance();
    if (state) {
        // An answer left from an earlier popup is dropped before the new one opens; otherwise
        // Update could take it as the answer to this question.
        state->confirmationPopupConfirmed.reset();
    }
    // A season that ended during the top-up is not asked about.
    const SeasonPassBaseData* pass = PremiumSeasonRunning();
    if (!pass) {
        waitForConfirmationForPremiumUnlock = false;
        return;
    }
    SerializableDictionary<CurrencyType, int64_t> cost;
    cost.Add(CurrencyType::HeroPoints, premiumUnlockCost);
    // It closes at the season's end, when the screen shows the next season.
    UIMovieHelpers::ShowConfirmationPopup(ConfirmationType::SeasonPassPremium, cost, "", "", nullptr,
                                          DateTime::Parse(pass->endDate));
}

void UISeasonPass::DoUnlockPremium() {
    PlayerData& player = CurrentPlayer();
    // Checked again at the moment of paying, because the season or the balance may have changed
    // while the popup was open.
    if (!PremiumSeasonRunning() || player.GetCurrency(CurrencyType::HeroPoints) < premiumUnlockCost) {
        return;
    }
    player.UnlockPremiumSeasonPass();
    // The rows are updated in place, so the player stays at the tier they were looking at while
    // the premium sides become claimable.
    RefreshData(false);
    View().OnPremiumUnlocked();
}

void UISeasonPass::TryShowPreviewForPurchasableComic(std::string_view comicId) {
    UIMovieHelpers::TryShowPreviewForPurchasableComic(comicId);
}

// Moves the premium purchase forward, first through the top-up and then through the confirmation.
// The top-up branch always returns, so a confirmation is never read in the same call that opened
// its popup.
void UISeasonPass::Update() {
    GameStateData* state = GameStateData::GetInstance();
    if (!state) {
        return;
    }
    const bool enough = CurrentPlayer().GetCurrency(CurrencyType::HeroPoints) >= premiumUnlockCost;
    if (waitingOnCurrencyPurchaseForPremiumUnlock) {
        // The top-up is over only when no currency is still asked for, no purchase result is
        // pending and this screen is on top again.
        if (!state->currencyPurchaseOneItemCurrencyNeeded.IsEmpty() ||
            state->currencyPurchaseOneItemWaitingForPurchaseResult || !IsTop()) {
            return;
        }
        // A top-up that was cancelled or fell short opens no confirmation, and the waiting flag is
        // cleared either way.
        if (enough) {
            ConfirmUnlockPremium();
        }
        waitingOnCurrencyPurchaseForPremiumUnlock = false;
        state->currencyPurchaseOneItemWaitingForPurchaseResult = false;
        return;
    }
    // A yes buys only if the points still suffice. The answer is used up whatever it was, so one
    // popup leads to one purchase at most.
    if (waitForConfirmationForPremiumUnlock && state->confirmationPopupConfirmed.has_value() && IsTop()) {
        if (*state->confirmationPopupConfirmed && enough) {
            DoUnlockPremium();
        }
        state->confirmationPopupConfirmed.reset();
        waitForConfirmationForPremiumUnlock = false;
    }
}

// --- The view ---

DynamicScrollingListRecycle& SeasonPass::TiersList() const {
    return *tiersList;
}

void SeasonPass::OnCreate() {
    UISeasonPass::OnCreate();
    btnUnlockPremiumButton->AddListener(Action(this, &SeasonPass::OnUnlockPremiumClicked));
    btnClaimAllButton->AddListener(Action(this, &SeasonPass::OnClaimAllClicked));
    btnDismiss->AddListener(Action(this, &SeasonPass::OnDoneClicked));
    LocalizeText::Show(*txtUnlockPremium, "UI_SeasonPass_UnlockPremium");
    LocalizeText::Show(*txtPremiumUnlocked, "UI_SeasonPass_PremiumUnlocked");
    LocalizeText::Show(*txtFreeRewards, "UI_SeasonPass_FreeRewards");
    LocalizeText::Show(*txtClaimAll, "UI_SeasonPass_ClaimAll");
    localizedTimeRemaining = LocalizationManager::Localize("UI_SeasonPass_RemainingTimer");
    localizedTimeToNextSeason = LocalizationManager::Localize("UI_SeasonPass_NextSeasonTimer");
    // The list starts empty and receives its tiers from RefreshData; its elements are filled
    // through SetTierElement.
    tiersList->Setup(&spawnedTierItemTemplate->Object(), 7, std::vector<TierPtr>{},
                     {this, &SeasonPass::SetTierElement});
}

// Fills a list element with its tier. Elements without a row component, or items of another type,
// are left alone. Data and premium state go in before UpdateVisuals, which reads both.
void SeasonPass::SetTierElement(SceneObject& element, const Arg& item) {
    SeasonPassTierItem* row = element.GetComponent<SeasonPassTierItem>();
    if (!row || !item.Is<TierPtr>()) {
        return;
    }
    row->SetData(*item.Get<TierPtr>());
    row->SetPremium(isPremium);
    row->UpdateVisuals();
    row->SetClaimClickedCallback({this, &SeasonPass::OnClaimClicked});
    row->SetComicInfoClickedCallback({this, &SeasonPass::OnComicInfoClicked});
}

void SeasonPass::OnLoad() {
    // A pooled view starts each opening from its own state, not the last one's.
    lastPremiumStatus = -1;
    claimVFXPlaying = false;
    prizeWindowDue = false;
    hasAvailableClaim = false;
    secondsSinceTimedRefresh = 0;
    claimAllButton->Object().SetActive(false);
    PlaySeasonPassSound(UIAudioData::SpecialType::Open);
    // What is subscribed here and below belongs to one opening and is undone in OnReleasedToPool,
    // so an addition here needs its counterpart there.
    EventDispatcher::Subscribe(ScriptEventComparatorConstants::kTimedRefreshEvent, {this, &SeasonPass::OnTimedRefresh});
    // The clips' events belong to the instance and go when it is pooled.
    top->AddAnimationEvent("AnimOut", {this, &SeasonPass::AnimOutComplete}, 0.9f);
    claimVFX->AddAnimationEvent("Start", {this, &SeasonPass::ClaimVFXStarted}, 0.9f);
    claimVFX->AddAnimationEvent("Loop", {this, &SeasonPass::ClaimVFXEnded}, 0.9f);
    tiersList->Restart();
    UISeasonPass::OnLoad();
    // RefreshData records the shown season first, so the timed refresh that follows finds no
    // change to load and just fills in the countdown at once, without waiting for the first second
    // to pass.
    RefreshData(true);
    OnTimedRefresh();
}

void SeasonPass::OnReleasedToPool() {
    EventDispatcher::UnSubscribe(ScriptEventComparatorConstants::kTimedRefreshEvent,
                                 {this, &SeasonPass::OnTimedRefresh});
    top->RemoveAllEventListeners("AnimOut");
    claimVFX->RemoveAllEventListeners("Start");
    claimVFX->RemoveAllEventListeners("Loop");
    UISeasonPass::OnReleasedToPool();
}

void SeasonPass::SetSeasonPassData(DateTime expiration, int premiumHpCost, int premiumHpReward, bool premiumUnlocked,
                                   FilePath headerArt, FilePath premiumHeaderArt) {
    hasAvailableClaim = false;
    expirationDate = expiration;
    txtUnlockCost->SetText(LocalizationManager::FormatNumber(premiumHpCost));
    txtEarnBanner->SetText(Replaced("UI_SeasonPass_EarnBanner", "${Amount}", premiumHpReward));
    seasonPassHeaderFilePath = headerArt;
    seasonPassHeaderFilePathPremium = premiumHeaderArt;
    // The header paths and isPremium are stored first: SetPremium picks its picture from those
    // paths, and the tiers that follow are judged by isPremium.
    isPremium = premiumUnlocked;
    SetPremium(premiumUnlocked);
}

void SeasonPass::SetPremium(bool premium) {
    const char* label = premium ? "Premium" : "Free";
    for (SimpleAnimator* animator :
         {title.Get(), premiumButtonContent.Get(), headerButtonBG.Get(), progressDivider.Get()}) {
        animator->GotoAndStopByLabel(label);
    }
    AssetReferenceLoader::SetSprite(*seasonPassHeader,
                                    (premium ? seasonPassHeaderFilePathPremium : seasonPassHeaderFilePath).Get());
    // The premium art plays its transition, whereas the free art jumps straight to its still
    // frame.
    if (premium) {
        panelArt->GotoAndPlayByLabel("PanelArtTransition");
    } else {
        panelArt->GotoAndStopByLabel("Free");
    }
    sparkleVFX->Object().SetActive(premium);
}

void SeasonPass::AddTierData(int index, int tier, std::string_view freeRewardID, int64_t freeRewardAmount,
                             std::string_view premiumRewardID, int64_t premiumRewardAmount, bool unlocked, bool active,
                             int64_t currentXP, int neededXP, bool freeClaimed, bool premiumClaimed,
                             bool showRepeatIcon, bool resetScroller) {
    auto data = std::make_shared<SeasonPassTierData>(SeasonPassTierData{
        .tier = tier,
        .freeRewardID = std::string(freeRewardID),
        .freeRewardAmount = freeRewardAmount,
        .premiumRewardID = std::string(premiumRewardID),
        .premiumRewardAmount = premiumRewardAmount,
        .unlocked = unlocked,
        .active = active,
        .currentXP = currentXP,
        .neededXP = neededXP,
        .freeClaimed = freeClaimed,
        .premiumClaimed = premiumClaimed,
        .showRepeatIcon = showRepeatIcon,
    });
    // After a reset the list is empty, so each tier is appended. Otherwise a known row is replaced
    // in place, and only a row past the end, such as a new overflow tier, is appended.
    if (resetScroller || index >= tiersList->GetItemCount()) {
        tiersList->AddItem(TierPtr(data));
    } else {
        tiersList->UpdateData(index, TierPtr(data));
    }
    // The flag is raised by any waiting tier and never lowered here, so a single one is enough to
    // show the claim-all button.
    if (data->WaitsToBeClaimed(isPremium)) {
        hasAvailableClaim = true;
    }
}

void SeasonPass::NotifyAllTierDataSent(bool resetScroller) {
    claimAllButton->Object().SetActive(hasAvailableClaim);
    if (!resetScroller) {
        return;
    }
    // The list opens on the first tier whose reward waits to be claimed, so that none is passed by unseen above the
    // view; with nothing to claim, on the tier in progress.
    int waiting = -1;
    // The search stops at the first waiting tier and notes the active one on the way. With rows 0
    // to 4 unlocked and only row 2 unclaimed the target is 2; with all claimed it is row 5, in
    // progress. If neither is found, both stay -1 and the list does not scroll.
    int active = -1;
    for (int i = 0; i < tiersList->GetItemCount() && waiting < 0; ++i) {
        const Arg item = tiersList->GetItemAt(i);
        if (!item.Is<TierPtr>()) {
            continue;
        }
        const SeasonPassTierData& tier = *item.Get<TierPtr>();
        if (tier.WaitsToBeClaimed(isPremium)) {
            waiting = i;
        } else if (tier.active && active < 0) {
            active = i;
        }
    }
    if (const int target = waiting >= 0 ? waiting : active; target >= 0) {
        StartRoutine(DelayScroll(target));
    }
}

void SeasonPass::ClearTierList() {
    tiersList->Restart();
}

// The rows were added in this same frame and the scroll measures their world rectangles, so it
// waits until the frame's end.
Routine SeasonPass::DelayScroll(int index) {
    co_await engine::EndOfFrame();
    TryScrollToIndex(index);
}

void SeasonPass::TryScrollToIndex(int index) {
    // Checked here because the list may have changed during the wait in DelayScroll.
    if (index < 0 || index >= tiersList->GetItemCount() || !allScrollArea->content) {
        return;
    }
    // The row's top left corner and the view's, both in the world, bring the row's top to the view's top.
    Transform& content = *allScrollArea->content;
    const Vec2 corner = AnchoredToWorldPosition(tiersList->GetChildOfContainer(index));
    const Vec2 viewTop = AnchoredToWorldPosition(allScrollArea->Viewport());
    const Rect contentRect = content.WorldRect();
    // Rectangles are measured in the world but the content moves in its own units, so the distance
    // has to be converted. A content of size 2000 that is 20 high in the world gives 100 units per
    // world unit; a row top 3 below the view's top then raises the content by 300. A height of
    // zero uses a factor of 1 to avoid the division.
    const float unitsPerWorld = contentRect.height > 0 ? content.SizeDelta().y / contentRect.height : 1.0f;
    const Vec2 anchored = content.AnchoredPosition();
    content.SetAnchoredPosition({anchored.x, anchored.y + (viewTop.y - corner.y) * unitsPerWorld});
}

Vec2 SeasonPass::AnchoredToWorldPosition(const Transform& rect) {
    const Rect world = rect.WorldRect();
    // World y grows upwards, so the top edge is y plus the height.
    return {world.x, world.y + world.height};
}

void SeasonPass::OnClaimClicked(int tier, bool premium) {
    // Rows report the tier number shown to the player, which counts from 1, while the player's
    // data counts from 0.
    ClaimReward(tier - 1, premium);
}

void SeasonPass::OnComicInfoClicked(std::string_view comicId) {
    TryShowPreviewForPurchasableComic(comicId);
}

void SeasonPass::PlayClaimVFX(int amount) {
    txtClaimVFXLabel->SetText(Replaced("UI_SeasonPass_ClaimVFX", "${Amount}", amount));
    // Start plays for the first burst; once its event has set claimVFXPlaying, a further claim
    // goes to Loop instead, until the Loop event clears the flag again.
    claimVFX->GotoAndPlayByLabel(claimVFXPlaying ? "Loop" : "Start");
}

void SeasonPass::ClaimVFXStarted() {
    claimVFXPlaying = true;
    OpenDuePrizeWindow();
}

void SeasonPass::ClaimVFXEnded() {
    claimVFXPlaying = false;
    OpenDuePrizeWindow();
}

// The burst of the season points fades, and the prize window comes in with the rewards, over this screen.
void SeasonPass::OpenDuePrizeWindow() {
    // Reads and clears the flag in one step, so when both the Start and the Loop event arrive, the
    // prize window is opened once at most.
    if (!std::exchange(prizeWindowDue, false)) {
        return;
    }
    // With no pending rewards there is nothing to present, so no transition is made although the
    // window was due.
    if (const EventsManager* events = EventsManager::GetInstance(); events && events->HasPendingPlayerRewards()) {
        UIManager::TriggerTransition(UITrigger::kPrizeNotification);
    }
}

void SeasonPass::OnClaimAllClicked() {
    ClaimAllRewards();
}

void SeasonPass::OnUnlockPremiumClicked() {
    // A player who already owns the premium track cannot start a second purchase.
    if (!isPremium) {
        UnlockPremium();
    }
}

void SeasonPass::OnPremiumUnlocked() {
    panelArt->GotoAndPlayByLabel("PanelArtTransition");
}

void SeasonPass::OnDoneClicked() {
    DoneClicked();
}

void SeasonPass::DoneClicked() {
    // Closing only starts the clip; its event calls AnimOutComplete, which makes the transition
    // away from the screen.
    top->GotoAndPlayByLabel("AnimOut");
}

void SeasonPass::AnimOutComplete() {
    UIManager::TriggerTransition("Done");
}

void SeasonPass::OnBindingDown(std::string_view binding) {
    if (binding == KelmConstants::InputBinding::kCancel) {
        PlaySeasonPassSound(UIAudioData::SpecialType::Back);
        DoneClicked();
    }
}

// The menu, whose timed refresh the screen listens to, does not run under it: the screen keeps its own time too, so
// that its countdown runs and a season that ends while it is open gives way to the next.
void SeasonPass::Update() {
    UISeasonPass::Update();
    // Unscaled time keeps the countdown going even when the game's time scale is slowed or
    // stopped.
    secondsSinceTimedRefresh += Clock::UnscaledDeltaTime();
    if (secondsSinceTimedRefresh >= 1) {
        // Dropping the fraction past one second does no harm, as the countdown is worked out from
        // the clock each time and not from this counter.
        secondsSinceTimedRefresh = 0;
        OnTimedRefresh();
    }
}

// Between seasons the screen shows no track, no price and no banner: only when the next season comes, if one does.
void SeasonPass::ShowSeason(const SeasonPassBaseData* pass) {
    const bool running = pass != nullptr;
    seasonRunning = running;
    shownSeason = running ? pass->identifier : std::string();
    earnBanner->SetActive(running);
    premiumButtonContent->Object().SetActive(running);
    headerButtonBG->Object().SetActive(running);
    // A running season gets its remaining state from SetSeasonPassData, which RefreshData calls
    // next; the lines below set that state for the time between seasons.
    if (running) {
        return;
    }
    hasAvailableClaim = false;
    expirationDate = DateTime::MinValue();
    nextSeasonStart = ComicManager::GetNextSeasonPassStart(server_time::Now());
    // Cleared so that the premium state of the ended season does not carry over into the wait for
    // the next one.
    isPremium = false;
    SetPremium(false);
}

void SeasonPass::OnTimedRefresh(EventArgs) {
    // A season that ends, or one that begins, while the screen is open brings the next one, or the wait for it.
    const SeasonPassBaseData* pass = ComicManager::GetActiveSeasonPass();
    // Having no season is compared as a default string on both sides, so the wait between seasons
    // does not reload the screen every second. When the season did change, RefreshData updates the
    // dates before the countdown below reads them.
    if ((pass ? pass->identifier : std::string()) != shownSeason) {
        CurrentPlayer().CheckActiveSeasonPass();
        RefreshData(true);
    }
    // The season's end and the next one's start are read by the server's time on the device's calendar.
    const DateTime now = GameClient::GetServerTimeOnDeviceClock();
    // When no next season is known, the minimum date puts the target in the past, and the timer is
    // hidden.
    const DateTime until = seasonRunning ? expirationDate : nextSeasonStart.value_or(DateTime::MinValue());
    timeRemaining->SetActive(now < until);
    if (now < until) {
        // Whole seconds only, rounded down: 59.9 seconds left are shown as 59.
        const int64_t seconds = (until - now).Ticks() / TimeSpan::kTicksPerSecond;
        txtTimeRemaining->SetText(
            LocalizationManager::Replace(seasonRunning ? localizedTimeRemaining : localizedTimeToNextSeason,
                                         "${TimeRemaining}", KelmUtilities::TimeToString(seconds)));
    } else {
        txtTimeRemaining->SetText("");
    }
}

}  // namespace tsr
