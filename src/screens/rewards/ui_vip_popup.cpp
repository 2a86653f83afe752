#include "screens/rewards/ui_vip_popup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/widgets/lists/dynamic_scrolling_list_recycle.h"
#include "assets/audio/audio_manager.h"
#include "comics/widget_configs.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "engine/ui/graphics/label.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/rewards/ui_vip_purchase.h"

namespace tsr {

TSR_TYPE(VipRewardCoverHolderMC, OssaBehaviour) {
    TSR_FIELDS(animator, cover);
}

TSR_TYPE(UIVipPopup, Window) {}

TSR_TYPE(VipPopup, UIVipPopup) {
    TSR_FIELDS(btnContinue, btnDismiss, btnContinueText, vipPopupHeaderLabel, highlightedCover, streakRewardLabelText,
               streakRewardLabel, streakRewardHeaderLabel, streakRewardSubheaderLabel, streakRewardHeader,
               streakRewardSubheader, streakRewardComic, streakReward, vipRewardCoverHolderMcTemplate, rewardContainer,
               nextRewardCounter, dayCounter);
    TSR_FIELD(vipPopup).Clips("AnimOut AnimOutD1 AnimOutClaimedAll AnimOutExpired AnimOutStreakBonus");
    TSR_METHOD(OnContinue);
    TSR_METHOD(OnDismiss);
}

namespace {

using ConfigPtr = std::shared_ptr<ComicWidgetSmallConfig>;

GameStateData* GameStatePointer() {
    return GameStateData::GetInstance();
}

ComicCoverWidget::Configuration CoverLook(ConfigPtr config) {
    ComicCoverWidget::Configuration look(std::move(config));
    look.shardFrame = "Medium";
    look.showEarnedUI = true;
    look.showAbilityNumber = false;
    look.displayCurrencyAsIcon = true;
    look.displayItemAsIcon = true;
    return look;
}

// The reward that the big cover shows: the one to claim, else, once today's is claimed, that one, marked earned.
std::string ShownVipReward(const PlayerData& player, bool pending) {
    int last = 0;
    int left = 0;
    player.GetLastVipIndexAndRemaining(last, left);
    const std::vector<std::string>& expected = player.GetExpectedVipRewards();
    if (pending || !player.IsVip() || last < 0 || expected.empty()) {
        return player.GetNextVipReward();
    }
    return expected[static_cast<size_t>(last) % expected.size()];
}

// The day of the period whose reward the big cover shows. The record counts the rewards claimed, which is the day
// only once that day's reward is claimed: while it waits, it is the day after.
int ShownVipDay(const PlayerData& player) {
    int last = 0;
    int left = 0;
    player.GetLastVipIndexAndRemaining(last, left);
    if (left < 0) {
        return player.GetCurrentVipDay();
    }
    const int length = GameSettingsManager::settings().GetVipModeLength();
    const int claimed = length - left;
    return std::clamp(player.HasPendingVipReward() ? claimed + 1 : claimed, 1, std::max(length, 1));
}

// Whether the period holds a reward after the one that the popup shows.
bool RewardFollows(const PlayerData& player) {
    int last = 0;
    int left = 0;
    player.GetLastVipIndexAndRemaining(last, left);
    return (player.HasPendingVipReward() ? left - 1 : left) > 0;
}

}  // namespace

// --- The logic ---

bool UIVipPopup::ShowIfReady(std::string_view sShowTransition) {
    const PlayerData* player = CurrentPlayerOrNull();
    if (player && (player->HasPendingVipReward() || (player->HasPendingVipResubscribeMessage() && !player->IsVip()))) {
        UIManager::TriggerTransition(sShowTransition);
        return true;
    }
    return false;
}

void UIVipPopup::OnLoad() {
    PlayerData& player = CurrentPlayer();
    // A link may open it for a player who is not VIP and is told nothing of a period: it has no day to claim, and
    // gives way to the purchase window, as the menu's VIP tile opens for that player. That window opens over the menu
    // alone: over any other screen the popup only closes.
    if (!player.IsVip() && !player.HasPendingVipResubscribeMessage()) {
        UIManager::TriggerTransition("Back");
        if (UIManager::IsInState("GameScreens", "MainMenu")) {
            UIManager::TriggerTransition("VipPurchase");
        }
        return;
    }
    const std::string nextReward = player.GetNextVipReward();
    if (nextReward.empty()) {
        UIManager::TriggerTransition("Back");
        return;
    }
    VipPopup& view = View();
    canDisplayRewardStreakBonusOfferIfEligible = false;
    const bool pending = player.HasPendingVipReward();
    const GameStateData* state = GameStatePointer();
    if (!pending) {
        view.SetClaimed();
    }
    if (state && state->vipJustPurchased && pending) {
        view.SetFirstPurchase();
    } else if (player.HasPendingVipResubscribeMessage()) {
        canDisplayRewardStreakBonusOfferIfEligible = true;
        if (player.IsVip()) {
            view.ClaimedAllRewards();
        } else {
            player.SawVipResubscribeMessage();
            view.SetExpired();
        }
    }
    UIVipBase::OnLoad();
    if (ConfigPtr config =
            vip_base::MakeComicConfig(ShownVipReward(player, pending), "VipPopup_HighlightedCover", !pending)) {
        view.SetHighlightedComicInfo(std::move(config));
    }

    int last = 0;
    int left = 0;
    player.GetLastVipIndexAndRemaining(last, left);
    if (left < 0) {
        return;
    }
    const std::vector<std::string>& expected = player.GetExpectedVipRewards();
    if (expected.empty()) {
        // Rewards left and none to give: the VIP state is broken, and starts again.
        player.ResetVipMode();
        UIManager::TriggerTransition("Back");
        if (GameStateData* writable = GameStatePointer()) {
            writable->metagameMapForceRefresh = true;
        }
        return;
    }
    const int size = static_cast<int>(expected.size());
    const int next = (last + 1) % size;
    std::vector<HString> ids;
    ids.reserve(expected.size());
    for (const std::string& id : expected) {
        ids.push_back(HString::Create(id));
    }
    // The whole period, every reward claimed ticked; it opens on the one claimed last, as the rest follow it.
    const int shownFirst = next > 0 ? next - 1 : 0;
    SetRewardList(0, std::min(shownFirst + left + 1, size), next - 1, ids);
    View().ScrollRewardsTo(shownFirst);
}

void UIVipPopup::OnReleasedToPool() {
    if (GameStateData* state = GameStatePointer()) {
        state->vipJustPurchased = false;
    }
    UIVipBase::OnReleasedToPool();
}

void UIVipPopup::UpdateTimers() {
    PlayerData& player = CurrentPlayer();
    const DateTime now = vip_base::ServerNow();
    // The period's last day ended with the popup open: what it showed as running is over, and the popup says so.
    VipPopup& view = View();
    if (view.ClaimedAll() && !view.Expired() && !player.IsVip()) {
        player.SawVipResubscribeMessage();
        view.SetExpired();
        if (view.StreakBonus()) {
            view.ShowRewardStreakBonusOffer();
        }
    }
    const std::string day = LocalizationManager::LocalizeAndReplace(
        "UI_VipPopup_CurrentDay", "${Day}", LocalizationManager::FormatNumber(ShownVipDay(player)), "${NumDays}",
        LocalizationManager::FormatNumber(GameSettingsManager::settings().GetVipModeLength()));
    const DateTime nextPlayDay = player.NextCalculateAgeChangeAt();
    const vip_base::Countdown nextDay = vip_base::CountdownTo("UI_VipPopup_NextRewardCountdown", nextPlayDay, now);
    // After the period's last reward none comes without a renewal: no countdown to one.
    view.SetRewardCountdownMessage(RewardFollows(player) ? nextDay.text : std::string(), day);
    nextTimerUpdate = std::min(nextDay.changesAt, std::max(nextPlayDay, now));
    if (displayingRewardStreakBonusOffer) {
        const vip_base::Countdown streak = vip_base::CountdownTo("UI_VipPopup_RewardStreakBonusOffer_Countdown",
                                                                 vip_base::StreakRewardExpiration(), now);
        View().SetRewardStreakBonusOfferTimeString(streak.text);
        nextTimerUpdate = std::min(nextTimerUpdate, streak.changesAt);
    }
}

void UIVipPopup::ContinueClicked() {
    if (CurrentPlayer().HasPendingVipReward()) {
        ClaimReward();
    } else {
        UIManager::TriggerTransition("Back");
    }
}

void UIVipPopup::RenewClicked() {
    if (CurrentPlayer().HasPendingVipReward()) {
        ClaimReward();
    } else {
        UIManager::TriggerTransition("Renew");
    }
}

void UIVipPopup::ClaimReward() {
    if (CurrentPlayer().ClaimVipReward()) {
        UIVipPurchase::PrepareBattleEndForRewards();
        UIManager::TriggerTransition("Claim");
    } else {
        UIManager::TriggerTransition("Back");
    }
}

void UIVipPopup::DismissClicked() {
    View().StartAnimOut("");
}

void UIVipPopup::OnInfo(std::string_view sComicId) {
    UIMovieHelpers::TryShowPreviewForPurchasableComic(sComicId);
}

// --- The view ---

void VipPopup::OnCreate() {
    UIVipPopup::OnCreate();
    btnContinue->AddListener(Action(this, &VipPopup::OnContinue));
    btnDismiss->AddListener(Action(this, &VipPopup::OnDismiss));
    rewardContainer->Setup(&vipRewardCoverHolderMcTemplate->Object(), 5, std::vector<ConfigPtr>{},
                           {this, &VipPopup::SetRewardElement});
}

void VipPopup::SetRewardElement(SceneObject& element, const Arg& item) {
    VipRewardCoverHolderMC* holder = element.GetComponent<VipRewardCoverHolderMC>();
    if (!holder || !item.Is<ConfigPtr>()) {
        return;
    }
    holder->cover->Configure(CoverLook(item.Get<ConfigPtr>()));
    const Ref<ComicCoverWidget> cover = holder->cover;
    holder->cover->AddOnSelectedCallback([this, cover] { ComicSelected(cover.Get()); });
}

void VipPopup::OnLoad() {
    // A pooled popup starts each opening afresh: nothing of the last one's state carries over.
    expired = false;
    streakBonus = false;
    claimedAll = false;
    frameSuffix.clear();
    streakRewardConfigs.clear();
    pendingTransition.clear();
    leaving = false;
    comicSelectedCallback = {};
    streakRewardLabel->SetActive(false);
    streakRewardHeader->SetActive(false);
    streakRewardSubheader->SetActive(false);
    streakReward->SetActive(false);
    btnContinue->Object().SetActive(true);
    vipPopup->GotoAndStopByLabel("AnimIn");
    Window::OnLoad();
    vipPopupHeaderLabel->SetText(LocalizationManager::Localize("UI_VipPopup_Header"));
    btnContinueText->SetText(LocalizationManager::Localize("UI_VipPopup_ClaimButton"));
    UIVipPopup::OnLoad();
}

void VipPopup::PlayFrame(std::string_view suffix) {
    frameSuffix = suffix;
    vipPopup->GotoAndPlayByLabel("AnimIn" + frameSuffix);
}

void VipPopup::SetClaimed() {
    btnContinueText->SetText(LocalizationManager::Localize("UI_VipPopup_ContinueButton"));
    vipPopupHeaderLabel->SetText(LocalizationManager::Localize("UI_VipPopup_Header_Claimed"));
}

void VipPopup::SetFirstPurchase() {
    PlayFrame("D1");
}

void VipPopup::ClaimedAllRewards() {
    PlayFrame("ClaimedAll");
    claimedAll = true;
    btnContinueText->SetText(LocalizationManager::Localize("UI_VipPopup_ContinueButton"));
}

void VipPopup::SetExpired() {
    PlayFrame("Expired");
    expired = true;
    btnContinueText->SetText(LocalizationManager::Localize("UI_VipPopup_RenewButton"));
}

void VipPopup::AddStreakReward(ConfigPtr config) {
    streakRewardConfigs.push_back(CoverLook(std::move(config)));
}

void VipPopup::InitializeScroller() {
    rewardContainer->Restart();
}

void VipPopup::ScrollRewardsTo(int index) {
    if (index <= 0) {
        return;
    }
    // The list lays its rows out in its first frame.
    StartRoutine([](Ref<VipPopup> self, int row) -> Routine {
        co_await NextFrame();
        if (self) {
            const Transform& first = self->rewardContainer->GetChildOfContainer(0);
            self->rewardContainer->ScrollToChildIndex(row, Vec2(first.LocalPosition()));
        }
    }(Ref<VipPopup>(this), index));
}

void VipPopup::AddRewardComic(ConfigPtr config) {
    rewardContainer->AddItem(config);
    comicSelectedCallback = {this, &VipPopup::OnInfo};
}

void VipPopup::ShowRewardStreakBonusOffer() {
    PlayFrame("StreakBonus");
    streakBonus = true;
    btnContinueText->SetText(LocalizationManager::Localize("UI_VipPopup_RenewButton"));
    streakRewardLabelText->SetText("");
    streakRewardLabel->SetActive(true);
    streakRewardHeaderLabel->SetText(LocalizationManager::Localize(
        expired ? "UI_VipPopup_RewardStreakHeader_Expired" : "UI_VipPopup_RewardStreakHeader_NotExpired"));
    streakRewardSubheaderLabel->SetText(LocalizationManager::Localize(
        expired ? "UI_VipPopup_RewardStreakSubheader_Expired" : "UI_VipPopup_RewardStreakSubheader_NotExpired"));
    streakRewardHeader->SetActive(true);
    streakRewardSubheader->SetActive(true);
    if (!streakRewardConfigs.empty()) {
        streakRewardComic->Configure(streakRewardConfigs.front());
        comicSelectedCallback = {this, &VipPopup::OnInfo};
        streakReward->SetActive(true);
    }
}

void VipPopup::OnRewardStreakBonusOfferExpired() {
    streakRewardLabel->SetActive(false);
    streakReward->SetActive(false);
    if (expired) {
        streakRewardHeaderLabel->SetText(LocalizationManager::Localize("UI_VipPopup_Expired_Header"));
        streakRewardSubheaderLabel->SetText(LocalizationManager::Localize("UI_VipPopup_Expired_Subheader"));
    } else {
        streakRewardHeaderLabel->SetText(LocalizationManager::Localize("UI_VipPopup_ClaimedAll_Header"));
        streakRewardSubheaderLabel->SetText(LocalizationManager::Localize("UI_VipPopup_ClaimedAll_Subheader"));
        btnContinue->Object().SetActive(false);
    }
}

void VipPopup::SetRewardCountdownMessage(std::string_view countdownText, std::string_view dayText) {
    nextRewardCounter->SetText(countdownText);
    dayCounter->SetText(dayText);
}

void VipPopup::SetRewardStreakBonusOfferTimeString(std::string_view text) {
    streakRewardLabelText->SetText(text);
}

void VipPopup::SetHighlightedComicInfo(ConfigPtr config) {
    ComicCoverWidget::Configuration look(std::move(config));
    look.shardFrame = "Medium";
    look.showAbilityNumber = false;
    // Today's reward, once claimed, carries the earned mark that the period's list gives it.
    look.showEarnedUI = true;
    // A currency or an item has no cover art of its own: the cover shows its icon instead of an empty face.
    look.displayCurrencyAsIcon = look.displayItemAsIcon = true;
    highlightedCover->Configure(look);
}

void VipPopup::ComicSelected(ComicCoverWidget* coverWidget) {
    // A preview opened while the popup eases out would take the exit's "Back" in its place.
    if (coverWidget && comicSelectedCallback && !leaving) {
        comicSelectedCallback(coverWidget->comicID);
    }
}

void VipPopup::StartAnimOut(std::string_view transition) {
    pendingTransition = transition.empty() ? "Back" : std::string(transition);
    const std::string clip = "AnimOut" + frameSuffix;
    vipPopup->RemoveAllEventListeners(clip);
    vipPopup->AddAnimationEvent(clip, {this, &VipPopup::OnAnimOutEvent}, 0.9f);
    vipPopup->GotoAndPlayByLabel(clip);
}

void VipPopup::OnAnimOutEvent() {
    UIManager::TriggerTransition(pendingTransition);
}

void VipPopup::OnContinue() {
    // Continue and Renew leave at once, Close once its exit has played: whichever came first, the other is too late.
    if (std::exchange(leaving, true)) {
        return;
    }
    if (expired || streakBonus) {
        RenewClicked();
    } else {
        ContinueClicked();
    }
}

void VipPopup::OnDismiss() {
    if (std::exchange(leaving, true)) {
        return;
    }
    DismissClicked();
}

void VipPopup::OnBindingDown(std::string_view bindingName) {
    // Return presses the main button, as it is drawn: Claim, Continue or Renew.
    if (bindingName == KelmConstants::InputBinding::kAction) {
        if (btnContinue->Object().ActiveInHierarchy() && btnContinue->IsInteractable()) {
            btnContinue->OnSubmit();
        }
        return;
    }
    if (bindingName != KelmConstants::InputBinding::kCancel) {
        return;
    }
    if (expired || claimedAll) {
        if (AudioManager* audio = AudioManager::Inst()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        OnDismiss();
    } else {
        OnContinue();
    }
}

}  // namespace tsr
