/*
 * Runs the VIP advertisement window: UIVipUpsell decides what to offer, and VipUpsell shows it and
 * handles the buttons. An opening starts in VipUpsell::OnLoad, which clears what the last one left
 * and then hands over to UIVipUpsell::OnLoad; that fills the covers through View() and ends with
 * OnLoadComplete. Leaving goes through OnDismiss or OnContinue, which share one flag, and the
 * transition fires from the AnimOut event, not from the click. Streak covers take their own path:
 * AddStreakReward stores them and ShowRewardStreakBonusOffer shows the first.
 */
#include "screens/rewards/ui_vip_upsell.h"

#include <string>

#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "assets/asset_reference_loader.h"
#include "assets/audio/audio_manager.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/widget_configs.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

TSR_TYPE(UIVipUpsell, Window) {}

TSR_TYPE(VipUpsell, UIVipUpsell) {
    TSR_FIELDS(btnHighlightedCoverLegendary, btnHighlightedCostumeCover, btnDismiss, btnContinue, highlightedCover,
               featuredDailyRewards, featuredDailyRewardWidgets, streakRewardInfo, content, bmpCostumeCoverImage,
               streakRewardLabel, streakRewardInfoComic);
    // The label has to match the one that StartAnimOut plays and listens for.
    TSR_FIELD(top).Clips("AnimOut");
    TSR_METHOD(OnDismiss);
    TSR_METHOD(OnContinue);
}

namespace {

using ConfigPtr = std::shared_ptr<ComicWidgetSmallConfig>;

// Currencies and items show their icons, as the purchase window's do: they have no cover pictures of their own.
ComicCoverWidget::Configuration UpsellCoverLook(ConfigPtr config) {
    ComicCoverWidget::Configuration look(std::move(config));
    look.shardFrame = "Medium";
    look.showEarnedUI = true;
    look.displayCurrencyAsIcon = true;
    look.displayItemAsIcon = true;
    return look;
}

}  // namespace

// --- The logic ---

void UIVipUpsell::OnLoad() {
    UIVipBase::OnLoad();
    const PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
    // A VIP has no use for the offer, and the fills below need a loaded save and the comic
    // manager. The return comes before the first call on the view, so the covers stay hidden as
    // VipUpsell::OnLoad left them.
    if (!loader || !loader->selectedPlayerData || CurrentPlayer().IsVip() || !ComicManager::GetInstance()) {
        UIManager::TriggerTransition("VipUpsellBack");
        return;
    }
    VipUpsell& view = View();
    const std::vector<HString> initial = ComicManager::GetInitialVipRewards(vip_base::VipItem());
    for (size_t i = 0; i < initial.size(); ++i) {
        const std::string id = initial[i].ToString();
        if (ConfigPtr config =
                vip_base::MakeComicConfig(id, "UIVipPurchase_HighlightedCover_" + std::to_string(i), false)) {
            // Called for each reward that has a config, but the view keeps the first and ignores
            // the rest. If reward 0 has no config, reward 1 becomes the highlighted cover.
            view.SetInitialReward(std::move(config));
        }
        // Index 1 is also the one that ShowBonusCostumeInfo opens, so picture and preview match.
        // The picture does not depend on the config above.
        if (i == 1) {
            if (const ComicBaseData* comic = ComicManager::GetComicBaseData(id, true)) {
                view.SetCostumeTexture(comic->GetCoverIconFilePath());
            }
        }
    }
    const std::vector<HString> covers = ComicManager::GetVipDisplayedUpsellCovers();
    for (size_t i = 0; i < covers.size(); ++i) {
        // A cover without a config takes no slot: if the second of three has none, the third is
        // shown in second place.
        if (ConfigPtr config =
                vip_base::MakeComicConfig(covers[i].ToString(), "VipPurchase_Reward_" + std::to_string(i), false)) {
            view.SetFeaturedDailyReward(std::move(config));
        }
    }
    // Comes last, because the view picks its frame from the number of rewards it has taken.
    view.OnLoadComplete();
}

void UIVipUpsell::UpdateTimers() {
    if (!displayingRewardStreakBonusOffer) {
        return;
    }
    const vip_base::Countdown streak = vip_base::CountdownTo("UI_VipUpsell_RewardStreakBonusOffer_Countdown",
                                                             vip_base::StreakRewardExpiration(), vip_base::ServerNow());
    View().SetStreakRewardLabel(streak.text);
    // The countdown supplies the time of the next update, so the label is not tied to a fixed
    // interval.
    nextTimerUpdate = streak.changesAt;
}

void UIVipUpsell::ShowInitialRewardTokenDropTable() {
    if (const std::string comic = vip_base::InitialReward(0); !comic.empty()) {
        OnInfo(comic);
    }
}

void UIVipUpsell::ShowBonusCostumeInfo() {
    if (const std::string comic = vip_base::InitialReward(1); !comic.empty()) {
        OnInfo(comic);
    }
}

void UIVipUpsell::OnInfo(std::string_view comicId) {
    UIMovieHelpers::TryShowPreviewForPurchasableComic(comicId);
}

// --- The view ---

void VipUpsell::OnCreate() {
    UIVipUpsell::OnCreate();
    // Listeners are added here and not in OnLoad, which runs at each opening and would add them
    // again.
    btnHighlightedCoverLegendary->AddListener(Action(this, &VipUpsell::ShowInitialRewardTokenDropTable));
    btnHighlightedCostumeCover->AddListener(Action(this, &VipUpsell::ShowBonusCostumeInfo));
    btnDismiss->AddListener(Action(this, &VipUpsell::OnDismiss));
    btnContinue->AddListener(Action(this, &VipUpsell::OnContinue));
}

void VipUpsell::OnLoad() {
    // A pooled upsell starts each opening afresh: its counter, its leave and its streak covers.
    animOutInProgress = false;
    featuredDailyRewardCount = 0;
    streakRewardConfigs.clear();
    animOutTarget.clear();
    // SetInitialReward takes an active cover to mean "already filled", so one left active would
    // keep out the new reward.
    highlightedCover->Object().SetActive(false);
    featuredDailyRewards->Object().SetActive(false);
    streakRewardInfo->SetActive(false);
    content->GotoAndStop(1);
    Window::OnLoad();
    // Has to follow the resets: it fills the cover and counts the daily rewards, and a reset after
    // it would hide and lose them.
    UIVipUpsell::OnLoad();
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(UIAudioData::SpecialType::Open);
    }
}

void VipUpsell::SetInitialReward(ConfigPtr config) {
    if (highlightedCover->Object().ActiveSelf()) {
        return;
    }
    highlightedCover->Configure(UpsellCoverLook(std::move(config)));
    highlightedCover->Object().SetActive(true);
}

void VipUpsell::SetFeaturedDailyReward(ConfigPtr config) {
    if (featuredDailyRewardCount >= kcMaxFeaturedDailyRewardCount) {
        return;
    }
    // The count is raised first, so slots start at 1: the first reward goes to index 1 and the
    // fifth to index 5. A missing or empty slot is skipped, yet its reward still counts.
    const int n = ++featuredDailyRewardCount;
    if (n < Count(featuredDailyRewardWidgets) && featuredDailyRewardWidgets[n]) {
        featuredDailyRewardWidgets[n]->Configure(UpsellCoverLook(std::move(config)));
    }
}

void VipUpsell::OnLoadComplete() {
    if (featuredDailyRewardCount > 0) {
        // The frame number is the reward count, so three rewards stop at frame 3. With none, the
        // group stays hidden.
        featuredDailyRewards->GotoAndStop(featuredDailyRewardCount);
        featuredDailyRewards->Object().SetActive(true);
    }
}

void VipUpsell::SetCostumeTexture(const SpriteReference& sprite) {
    AssetReferenceLoader::SetSprite(*bmpCostumeCoverImage, sprite);
}

void VipUpsell::SetStreakRewardLabel(std::string_view text) {
    streakRewardLabel->SetText(text);
}

void VipUpsell::AddStreakReward(ConfigPtr config) {
    ComicCoverWidget::Configuration look(std::move(config));
    look.shardFrame = "Medium";
    look.showAbilityNumber = false;
    look.showEarnedUI = true;
    // Only stored for now; ShowRewardStreakBonusOffer puts it on screen.
    streakRewardConfigs.push_back(look);
}

void VipUpsell::ShowRewardStreakBonusOffer() {
    // Without a stored cover the window keeps its plain layout, frame 1.
    if (streakRewardConfigs.empty()) {
        return;
    }
    streakRewardInfoComic->Configure(streakRewardConfigs.front());
    streakRewardInfo->SetActive(true);
    content->GotoAndStop(2);
}

void VipUpsell::OnRewardStreakBonusOfferExpired() {
    streakRewardInfo->SetActive(false);
    content->GotoAndStop(1);
}

void VipUpsell::StartAnimOut(std::string_view target) {
    // Keeps its own copy, because the transition fires later, when the caller's text may be gone.
    animOutTarget = target;
    // Registered before the clip plays, and removed again in OnAnimOutEvent; otherwise a reused
    // window would gather one more listener with each leave.
    top->AddAnimationEvent("AnimOut", {this, &VipUpsell::OnAnimOutEvent}, 0.9f);
    top->GotoAndPlayByLabel("AnimOut");
}

void VipUpsell::OnAnimOutEvent() {
    top->RemoveAllEventListeners("AnimOut");
    UIManager::TriggerTransition(animOutTarget);
}

void VipUpsell::OnDismiss() {
    // Sets the flag and reads its old value in one step, so the first leave wins: after Continue,
    // a late Dismiss returns here and the target stays "VipPurchase". OnLoad lowers the flag
    // again.
    if (std::exchange(animOutInProgress, true)) {
        return;
    }
    StartAnimOut("VipUpsellBack");
}

void VipUpsell::OnContinue() {
    if (std::exchange(animOutInProgress, true)) {
        return;
    }
    StartAnimOut("VipPurchase");
}

void VipUpsell::OnBindingDown(std::string_view bindingName) {
    if (bindingName == KelmConstants::InputBinding::kCancel) {
        if (AudioManager* audio = AudioManager::Inst()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        OnDismiss();
    }
}

}  // namespace tsr
