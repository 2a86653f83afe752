/*
 * Runs the window that sells VIP, split into a logic class and the view derived from it. Loading
 * takes an offer snapshot from the store, draws price and header, picks the stretch of reward
 * comics to list and hands over to the shared base. A press on the join button ends in DoIap,
 * which either starts an owned free period directly or sends the purchase to the store, whose
 * result is handled in OnPurchaseVipComplete. Both routes to a started period meet in
 * OnPurchasedVipMode. The logic reaches the screen through View(), and the view must be reset
 * before the logic loads into it.
 */
#include "screens/rewards/ui_vip_purchase.h"

#include <string>
#include <vector>

#include "app/commands/debug_command.h"
#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/ui/window_manager.h"
#include "app/widgets/currency_widget.h"
#include "app/widgets/lists/dynamic_scrolling_list_recycle.h"
#include "assets/asset_reference_loader.h"
#include "assets/audio/audio_manager.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/widget_configs.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/purchase_result.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/rewards/ui_vip_popup.h"
#include "store/kelm_commerce.h"
#include "store/store_wall_manager.h"
#include "triggers/old_ftue_manager.h"

namespace tsr {

TSR_TYPE(UIVipPurchase, Window) {}

TSR_TYPE(VipPurchase, UIVipPurchase) {
    TSR_FIELDS(highlightedCover, btnHighlightedCoverLegendary, btnJoin, alreadyVipGroup, priceLabel, headerLabel,
               subHeaderLabel, btnBack, streakRewardInfo, streakRewardLabel, streakRewardTextLabel,
               vipRewardCoverHolderMCTemplate, rewardContainer, currencyWidget, streakRewardInfoComic, vipPurchase,
               btnHighlightedCostumeCover, bmpCostumeCoverImage);
    TSR_METHOD(OnJoin);
    TSR_METHOD(OnBackClicked);
}

#if TSR_DEVELOPER
TSR_COMMAND(UIVipPurchase, CheatCompletePurchase, {DebugCategory::Store, "Complete the VIP purchase"});
#endif

namespace {

using ConfigPtr = std::shared_ptr<ComicWidgetSmallConfig>;

GameStateData* VipGameState() {
    return GameStateData::GetInstance();
}

void PlayVipSound(UIAudioData::SpecialType type) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(type);
    }
}

// Shared look for the list's rows and the streak reward. The large highlighted cover is configured
// separately and sets fewer of these options.
ComicCoverWidget::Configuration PurchaseCoverLook(ConfigPtr config) {
    ComicCoverWidget::Configuration look(std::move(config));
    look.shardFrame = "Medium";
    look.showEarnedUI = true;
    look.showAbilityNumber = false;
    look.displayCurrencyAsIcon = true;
    look.displayItemAsIcon = true;
    return look;
}

}  // namespace

// --- The logic ---

bool UIVipPurchase::PrepareBattleEndForRewards() {
    if (GameStateData* state = VipGameState()) {
        state->comicInfoComicFromVipReward = true;
    }
    ComicPackManager* packs = ComicPackManager::GetInstance();
    return packs && packs->TryShowNextAwardedComic("", "", false);
}

// Fills the window in a fixed order: the offer first, then the covers, the reward list and the
// free caption, with the shared base load last. A missing offer does not stop it: RedrawSlot
// triggers "Back" and returns, and the remaining steps still run.
void UIVipPurchase::OnLoad() {
    IVipPurchaseListener::current = this;
    VipPurchase& view = View();
    RefreshOffers();
    RedrawSlot();
    PlayerData& player = CurrentPlayer();
    const std::vector<HString> initial = ComicManager::GetInitialVipRewards(vip_base::VipItem());
    // Every initial reward with a config is offered to the highlighted cover, but the view keeps
    // just the first it receives, so a reward without a config gives way to the next one. The
    // reward at index 1 also supplies the costume picture, matching the index that
    // ShowBonusCostumeInfo opens.
    for (size_t i = 0; i < initial.size(); ++i) {
        const std::string id = initial[i].ToString();
        if (ConfigPtr config =
                vip_base::MakeComicConfig(id, "UIVipPurchase_HighlightedCover_" + std::to_string(i), false)) {
            view.SetHighlightedComicInfo(std::move(config));
        }
        if (i == 1) {
            if (const ComicBaseData* comic = ComicManager::GetComicBaseData(id, true)) {
                view.SetCostumeTexture(comic->GetCoverIconFilePath());
            }
        }
    }
    int last = 0;
    int left = 0;
    player.GetLastVipIndexAndRemaining(last, left);
    const std::vector<HString> rewards = ComicManager::GetVipRewards();
    const int length = GameSettingsManager::settings().GetVipModeLength();
    int first = last + 1;
    // The list continues after the last VIP reward only if a whole period still fits. With last =
    // 9 and length = 30 the rows would be 10 to 39, so 40 rewards are needed; with 39 the list
    // starts again at index 0 and last becomes -1. An index below -1 restarts it as well. The
    // casts do the sum in 64 bits and keep the comparison signed.
    if (last + 1 < 0 || static_cast<int64_t>(rewards.size()) < static_cast<int64_t>(length) + last + 1) {
        last = -1;
        first = 0;
    }
    SetRewardList(first, length, last, rewards);
    // Each opening starts with this cleared; DoIap sets it again from what is on display when the
    // player joins.
    player.SetInitiatedVIPPurchaseWhileStreakRewardOfferActive(false);
    // Must follow RedrawSlot, because both write the same price label and the free caption has to
    // replace the store price. The condition is the one DoIap uses to bypass the store.
    if (player.IsPendingVIP() || player.GetClaimedVIPComic()) {
        view.HasFreeVIPPurchase();
    }
    UIVipBase::OnLoad();
}

void UIVipPurchase::OnReleasedToPool() {
    // Gives up the listener slot only while this window still holds it, so a window that
    // registered later is not disconnected. OnDestroy does the same for a window that is destroyed
    // rather than pooled.
    if (IVipPurchaseListener::current == this) {
        IVipPurchaseListener::current = nullptr;
    }
    UIVipBase::OnReleasedToPool();
}

void UIVipPurchase::OnDestroy() {
    if (IVipPurchaseListener::current == this) {
        IVipPurchaseListener::current = nullptr;
    }
    UIVipBase::OnDestroy();
}

// Drops the old snapshot before asking, so a missing store manager or an empty storefront leaves
// no offer rather than a stale one. If several are gathered, the first is used.
void UIVipPurchase::RefreshOffers() {
    vipOfferSnapshot.reset();
    std::vector<StoreBundle::Snapshot> snapshots;
    if (StoreWallManager* walls = StoreWallManager::Inst().Get()) {
        walls->GatherSnapshotsForStorefront(kStorefrontId, snapshots);
    }
    if (!snapshots.empty()) {
        vipOfferSnapshot = snapshots.front();
    }
}

void UIVipPurchase::RedrawSlot() {
    // Without an offer there is no price to show, so the window leaves. From Update this happens
    // once: the emptied snapshot fails the check there on the next pass.
    if (!vipOfferSnapshot) {
        UIManager::TriggerTransition("Back");
        return;
    }
    UpdatePlayerCurrency();
    // A player whose period has ended renews, as the menu's tile and the popup's button say: the window says so too.
    const PlayerData& player = CurrentPlayer();
    // True only for a lapsed player. Someone who has never been VIP, or who is VIP now, gets the
    // ordinary texts.
    const bool renewal = player.HasBeenVip() && !player.IsVip();
    View().SetVipBuyButtonLabel(LocalizationManager::LocalizeAndReplace(
        renewal ? "UI_VipPurchase_BuyButtonLabel_Renew" : "UI_VipPurchase_BuyButtonLabel", "${Price}",
        vipOfferSnapshot->GetPriceString()));
    View().SetVipHeaderLabel(
        LocalizationManager::Localize(renewal ? "UI_VipPurchase_Header_Renew" : "UI_VipPurchase_Header"),
        LocalizationManager::LocalizeAndReplace(
            "UI_VipPurchase_Subheader", "${NumDays}",
            LocalizationManager::FormatNumber(GameSettingsManager::settings().GetVipModeLength())));
}

void UIVipPurchase::UpdatePlayerCurrency() {
    const PlayerData& player = CurrentPlayer();
    View().SetPlayerCurrency(player.GetCurrency(CurrencyType::Orix), player.GetCurrency(CurrencyType::HeroPoints),
                             player.GetCurrency(CurrencyType::CommandPoints));
    // Lowers the request flag that Update polls; left raised, it would make Update redraw the
    // currencies on every pass.
    if (GameStateData* state = VipGameState()) {
        state->vipPurchaseUpdateCurrency = false;
    }
}

void UIVipPurchase::Update() {
    if (const GameStateData* state = VipGameState(); state && state->vipPurchaseUpdateCurrency) {
        UpdatePlayerCurrency();
    }
    // Prices can only change together with the snapshot, so the slot is redrawn right after the
    // refresh, which may also find that the offer has gone.
    if (vipOfferSnapshot && vipOfferSnapshot->NeedsRefresh()) {
        RefreshOffers();
        RedrawSlot();
    }
    UIVipBase::Update();
}

// Starts VIP for the player, by one of two routes. Nothing happens while an existing FTUE manager
// reports the FTUE unfinished, or without an offer snapshot; the latter holds for a free period
// too. A null FTUE manager does not block.
void UIVipPurchase::DoIap() {
    const OldFTUEManager* ftue = OldFTUEManager::GetInstance();
    if ((ftue && !ftue->IsFTUEFinished()) || !vipOfferSnapshot) {
        return;
    }
    PlayerData& player = CurrentPlayer();
    if (player.IsPendingVIP() || player.GetClaimedVIPComic()) {
        // Recorded before OnPurchasedVipMode, which reads it back and passes it to BeginVipMode;
        // set later, the streak offer would not count for this period.
        player.SetInitiatedVIPPurchaseWhileStreakRewardOfferActive(displayingRewardStreakBonusOffer);
        UIManager::TriggerTransition("IAP_Attempt");
        // Copied before the period begins, so the grant below depends on what was on display when
        // the player joined and not on anything the start changes.
        const bool streakShown = displayingRewardStreakBonusOffer;
        OnPurchasedVipMode();
        if (streakShown) {
            // No store purchase takes place on this route, so the streak reward is requested from
            // the game client explicitly. Without a client the period still starts, but no request
            // goes out.
            if (GameClient* client = GameClient::GetInstance()) {
                client->GrantAllianceVIPStreakRewardWithoutIAP(vip_base::VipItem());
            }
        }
        return;
    }
    UIManager::TriggerTransition("IAP_Attempt");
    vipOfferSnapshot->Purchase(std::make_shared<OnPurchaseVipCompleteCallback>(), std::nullopt);
    player.SetInitiatedVIPPurchaseWhileStreakRewardOfferActive(displayingRewardStreakBonusOffer);
    // The streak mark is saved at once only when the offer was on display; otherwise this method
    // writes no save.
    if (displayingRewardStreakBonusOffer) {
        player.SaveToSaveGame(-1, true);
    }
}

// Common end of the free route, a successful store purchase and the developer command. It expects
// the streak mark on the player to be set already, since that is what BeginVipMode receives.
void UIVipPurchase::OnPurchasedVipMode() {
    PlayerData& player = CurrentPlayer();
    const bool initialRewards = player.BeginVipMode(player.GetInitiatedVIPPurchaseWhileStreakRewardOfferActive());
    if (GameStateData* state = VipGameState()) {
        state->vipJustPurchased = true;
        state->battleEndSPDisplayVIPPurchase = true;
    }
    // With no initial rewards there is no comic to present, so a separate transition is used and
    // nothing is queued.
    if (!initialRewards) {
        UIManager::TriggerTransition("IAP_Success_NoInitialReward");
        return;
    }
    // Its result is ignored: "IAP_Success" fires whether or not a comic was waiting.
    PrepareBattleEndForRewards();
    UIManager::TriggerTransition("IAP_Success");
}

void UIVipPurchase::OnPurchaseVipComplete(EPurchaseResult result) {
    switch (result) {
        case EPurchaseResult::ResultSuccess: OnPurchasedVipMode(); break;
        case EPurchaseResult::ResultCanceled: UIManager::TriggerTransition("IAP_Cancel"); break;
        case EPurchaseResult::ResultSteamNotRunning: UIManager::TriggerTransition("IAP_Fail_NoSteam"); break;
        case EPurchaseResult::ResultSteamOverlayDisabled:
            UIManager::TriggerTransition("IAP_Fail_NoSteamOverlay");
            break;
        // Any result without its own case shares one failure screen, whose text tokens are set
        // before the transition that leads to it.
        default:
            KelmCommerce::SetIAPErrorScreenTokens(result);
            UIManager::TriggerTransition("IAP_Fail");
            break;
    }
    // Runs after every result, cancelled and failed ones included, so currency displays are asked
    // to update whatever the outcome.
    if (GameStateData* state = VipGameState()) {
        state->SetAllCurrencyUpdateValues(true);
    }
}

#if TSR_DEVELOPER
void UIVipPurchase::CheatCompletePurchase() {
    CurrentPlayer().SetInitiatedVIPPurchaseWhileStreakRewardOfferActive(displayingRewardStreakBonusOffer);
    UIManager::TriggerTransition("IAP_Attempt");
    OnPurchasedVipMode();
}
#endif

void UIVipPurchase::UpdateTimers() {
    // With no streak offer on display there is nothing to count down, and nextTimerUpdate is left
    // as it was.
    if (!displayingRewardStreakBonusOffer) {
        return;
    }
    const vip_base::Countdown streak = vip_base::CountdownTo("UI_VipPurchase_RewardStreakBonusOffer_Countdown",
                                                             vip_base::StreakRewardExpiration(), vip_base::ServerNow());
    View().SetRewardStreakBonusOfferTimeString(streak.text);
    nextTimerUpdate = streak.changesAt;
}

// Initial reward 0 is opened here and reward 1 in ShowBonusCostumeInfo; an empty id means there is
// no such reward and the click does nothing.
void UIVipPurchase::ShowInitialRewardTokenDropTable() {
    if (const std::string comic = vip_base::InitialReward(0); !comic.empty()) {
        OnInfo(comic);
    }
}

void UIVipPurchase::ShowBonusCostumeInfo() {
    if (const std::string comic = vip_base::InitialReward(1); !comic.empty()) {
        OnInfo(comic);
    }
}

void UIVipPurchase::OnInfo(std::string_view comicId) {
    UIMovieHelpers::TryShowPreviewForPurchasableComic(comicId);
}

// --- The view ---

std::string VipPurchase::AspectRatio() {
    return WindowManager::Mode().Value() == WindowMode::Portrait ? "AspectRatio9x16" : "AspectRatio16x9";
}

void VipPurchase::OnCreate() {
    // The list starts empty and is bound to SetRewardElement, which fills a row from its item.
    // This comes before the base OnCreate, so the list is already set up when that runs.
    rewardContainer->Setup(&vipRewardCoverHolderMCTemplate->Object(), 13, std::vector<ConfigPtr>{},
                           {this, &VipPurchase::SetRewardElement});
    UIVipPurchase::OnCreate();
    btnHighlightedCoverLegendary->AddListener(Action(this, &VipPurchase::ShowInitialRewardTokenDropTable));
    btnHighlightedCostumeCover->AddListener(Action(this, &VipPurchase::ShowBonusCostumeInfo));
    btnJoin->AddListener(Action(this, &VipPurchase::OnJoin));
}

void VipPurchase::SetRewardElement(SceneObject& element, const Arg& item) {
    VipRewardCoverHolderMC* holder = element.GetComponent<VipRewardCoverHolderMC>();
    // Items must be stored as exactly ConfigPtr, the type AddRewardComic adds; an item of another
    // type leaves the row untouched.
    if (!holder || !item.Is<ConfigPtr>()) {
        return;
    }
    // The row's animator has labels named after the window mode's enum values, so a renamed enum
    // value needs a renamed label.
    holder->animator->GotoAndStopByLabel(EnumName(WindowManager::Mode().Value()));
    holder->cover->Configure(PurchaseCoverLook(item.Get<ConfigPtr>()));
    const Ref<ComicCoverWidget> cover = holder->cover;
    holder->cover->AddOnSelectedCallback([this, cover] { ComicSelected(cover.Get()); });
}

// The order matters: the list, the streak configs and the highlight flag are cleared before
// UIVipPurchase::OnLoad fills them. Cleared afterwards, the new content would be lost; not
// cleared, a reopened window would keep its old highlighted comic.
void VipPurchase::OnLoad() {
    // A pooled window starts each opening afresh.
    hasHighlightedComic = false;
    streakRewardConfigs.clear();
    const bool vip = CurrentPlayer().IsVip();
    // The join button and the already-VIP group are opposites, so exactly one of them is active.
    btnJoin->Object().SetActive(!vip);
    alreadyVipGroup->SetActive(vip);
    rewardContainer->Restart();
    streakRewardInfo->SetActive(false);
    PlayVipSound(UIAudioData::SpecialType::Open);
    vipPurchase->GotoAndStopByLabel(AspectRatio());
    Window::OnLoad();
    UIVipPurchase::OnLoad();
}

void VipPurchase::SetVipBuyButtonLabel(std::string_view price) {
    priceLabel->SetText(price);
}

const std::string& VipPurchase::PriceCaption() const {
    return priceLabel->Text();
}

void VipPurchase::SetVipHeaderLabel(std::string_view header, std::string_view subHeader) {
    headerLabel->SetText(header);
    subHeaderLabel->SetText(subHeader);
}

void VipPurchase::SetPlayerCurrency(int64_t orix, int64_t heroPoints, int64_t commandPoints) {
    currencyWidget->SetOrix(orix);
    currencyWidget->SetHeroPoints(heroPoints);
    currencyWidget->SetCommandPoints(commandPoints);
}

void VipPurchase::SetRewardStreakBonusOfferTimeString(std::string_view text) {
    streakRewardTextLabel->SetText(text);
}

void VipPurchase::SetCostumeTexture(const SpriteReference& sprite) {
    AssetReferenceLoader::SetSprite(*bmpCostumeCoverImage, sprite);
}

void VipPurchase::HasFreeVIPPurchase() {
    priceLabel->SetText(LocalizationManager::Localize("UI_VipPurchase_Free"));
}

void VipPurchase::SetHighlightedComicInfo(ConfigPtr config) {
    // The first config of an opening wins and later ones are dropped, which lets OnLoad pass every
    // initial reward without choosing.
    if (hasHighlightedComic) {
        return;
    }
    hasHighlightedComic = true;
    ComicCoverWidget::Configuration look(std::move(config));
    look.shardFrame = "Medium";
    look.showAbilityNumber = false;
    highlightedCover->Configure(look);
}

void VipPurchase::AddRewardComic(ConfigPtr config) {
    rewardContainer->AddItem(config);
}

void VipPurchase::AddStreakReward(ConfigPtr config) {
    streakRewardConfigs.push_back(PurchaseCoverLook(std::move(config)));
}

// Shows the first collected streak reward; with none collected the window keeps its ordinary
// frame. The frame label joins both parts, so portrait gives "AspectRatio9x16_Streak".
// OnRewardStreakBonusOfferExpired returns to the label without the suffix.
void VipPurchase::ShowRewardStreakBonusOffer() {
    if (streakRewardConfigs.empty()) {
        return;
    }
    streakRewardInfoComic->Configure(streakRewardConfigs.front());
    streakRewardInfo->SetActive(true);
    vipPurchase->GotoAndStopByLabel(AspectRatio() + ksStreakFrameSuffix);
}

void VipPurchase::OnRewardStreakBonusOfferExpired() {
    streakRewardInfo->SetActive(false);
    vipPurchase->GotoAndStopByLabel(AspectRatio());
}

void VipPurchase::ComicSelected(ComicCoverWidget* cover) {
    if (cover) {
        OnInfo(cover->comicID);
    }
}

void VipPurchase::OnJoin() {
    DoIap();
}

void VipPurchase::OnBackClicked() {
    UIManager::TriggerTransition("Back");
}

void VipPurchase::OnBindingDown(std::string_view bindingName) {
    // Cancel takes the same transition as the back button but plays the back sound itself; other
    // bindings are ignored.
    if (bindingName == KelmConstants::InputBinding::kCancel) {
        PlayVipSound(UIAudioData::SpecialType::Back);
        UIManager::TriggerTransition("Back");
    }
}

}  // namespace tsr
