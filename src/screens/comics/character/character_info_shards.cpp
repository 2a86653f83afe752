// The character screen's shards and recruiting, and its banked covers counter.

#include <algorithm>

#include "app/fx/fx_manager.h"
#include "app/ui/ui_manager.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "core/routines/routine_util.h"
#include "screens/comics/character/character_info.h"
#include "screens/comics/character/character_info_view_parts.h"
#include "screens/comics/comic_cover_widget.h"
#include "screens/comics/shard_widget.h"

namespace tsr {

using namespace character_view;

// --- Shards and recruiting ---

void CharacterInfo::InitShards(bool eligible, std::shared_ptr<ShardWidgetConfig> shards) {
    // Both fields are stored before any widget work, because UpdateShardWidgetDisplay,
    // IsEligibleForRecruitAgain and UpdateRecruitWithShardsButtons read them rather than taking
    // them as arguments. The shared pointer may be null, which means there is no shard progress to
    // show.
    shouldShowShards = eligible;
    shardWidgetConfig = std::move(shards);
    UpdateShardWidgetDisplay(shardWidget, ShardWidget::WIDGET_FRAME_Small);
    // This must follow UpdateShardWidgetDisplay, which shows the widget whenever a config exists.
    // In the other order, a character that is not eligible would still get its shard widget.
    Show(shardWidget, eligible && shardWidgetConfig);
    Show(btnShardWidget, eligible && shardWidgetConfig);
    // These icons sit on buttons, so eligibility is not applied to them here. With a null config
    // the helper returns early and leaves each one as it was.
    for (const Ref<ShardWidget>& widget :
         {addChampionLevelWithShardsButton.shardWidget, abilityBoostButtonShardsDetailShardWidget,
          abilityBoostButtonDisabledShardsDetailShardWidget, recruitWithShardsButtonStateShardWidget,
          recruitWithShardsButtonStateDisabledShardWidget, recruitAgainWithShardsButtonStateShardWidget,
          recruitAgainWithShardsButtonStateDisabledShardWidget}) {
        UpdateShardWidgetDisplay(widget, ShardWidget::WIDGET_FRAME_SmallSoloIcon);
    }
    // Without a config the label keeps its previous text, as there are no counts to put into it.
    if (shardWidgetConfig) {
        Text(addChampionLevelWithShardsButton.addChampionLevelWithShardsLabel,
             ReplaceAll(LocalizeWith("UICharacterInfo_ShardChampionButtonCost", "%ShardCount",
                                     LocalizationManager::FormatNumber(shardWidgetConfig->shardProgressCount)),
                        "%ShardsNeeded", LocalizationManager::FormatNumber(shardWidgetConfig->shardsNeeded)));
    }
    // Runs last, since button visibility and the progress text depend on the eligibility and
    // config stored above.
    UpdateRecruitWithShardsButtons();
}

// Fills one widget from the current shard config and shows it in the given frame. An unset widget
// or a null config makes the call do nothing; it never hides a widget, so callers that need it
// hidden must do that afterwards.
void CharacterInfo::UpdateShardWidgetDisplay(const Ref<ShardWidget>& widget, std::string_view frame) {
    if (!widget || !shardWidgetConfig) {
        return;
    }
    ShardWidget::Configuration config;
    config.nativeConfig = *shardWidgetConfig;
    config.frame = frame;
    widget->Init(config);
    Show(widget, true);
}

// Recruiting again is offered just for a character the player already owns, on the player's own
// data, and when InitShards was told the character is eligible. Viewing remote or team-up player
// data rules it out.
bool CharacterInfo::IsEligibleForRecruitAgain() const {
    return shouldShowShards && !remotePlayerDataMode && !teamUpPlayerDataMode && playerOwnedCharacter;
}

// Picks between the enabled and disabled version of each button. Exactly one of the first pair is
// shown; the recruit-again pair is hidden altogether unless IsEligibleForRecruitAgain holds. With
// 40 shards of 100 all four labels read "40/100", and with no config they read "0/0".
void CharacterInfo::UpdateRecruitWithShardsButtons() {
    const bool shortOfShards = !IsShardProgressComplete();
    const bool again = IsEligibleForRecruitAgain();
    Show(btnRecruitWithShards.btn, !shortOfShards);
    Show(btnRecruitWithShardsDisabled.btn, shortOfShards);
    Show(btnRecruitAgainWithShards.btn, again && !shortOfShards);
    Show(btnRecruitAgainWithShardsDisabled.btn, again && shortOfShards);
    const std::string progress = shardWidgetConfig
                                     ? LocalizationManager::FormatNumber(shardWidgetConfig->shardProgressCount) + "/" +
                                           LocalizationManager::FormatNumber(shardWidgetConfig->shardsNeeded)
                                     : std::string("0/0");
    // This loop must come after the Show calls above, because it reads each button's visibility
    // back through Shown.
    for (const RectruitButtonState* state : {&btnRecruitWithShards, &btnRecruitWithShardsDisabled,
                                             &btnRecruitAgainWithShards, &btnRecruitAgainWithShardsDisabled}) {
        // A button takes presses when it shows and the shards suffice; this design has no other disabled look.
        Interactable(state->btn, !shortOfShards && Shown(state->btn));
        if (state->buttonState) {
            state->buttonState->GotoAndStopByLabel("recruitShards");
        }
        Text(state->buttonStateCurrencyValueLabel, progress);
    }
}

// Switches the ready-to-unlock presentation on or off. Repeated calls with the same value are
// harmless to the effect: unlockReadyFXStarted lets it start once, and it is stopped only if this
// mode had been on or the effect had started.
void CharacterInfo::SetRecruitUnownedMode(bool on) {
    if (on) {
        if (!unlockReadyFXStarted) {
            PlayFXAtAnchor(kUnlockReadyFxID, kUnlockReadyFxName, unlockReadyAnchor);
            unlockReadyFXStarted = true;
        }
        // Turning the mode off does not bring these buttons back here.
        HideAbilityUpgradeButtons();
    } else if (isRecruiting || unlockReadyFXStarted) {
        StopFX(kUnlockReadyFxName);
        unlockReadyFXStarted = false;
    }
    // Assigned after the branch above, which needs the previous value to tell whether there is
    // anything to stop.
    isRecruiting = on;
    Show(readyToUnlockOverlay, on);
    Show(readyToUnlockCTA, on);
    Show(abilityPopupRecruit, on);
    // While the unlock overlay is up, the shard button, details button and strength tiles stop
    // taking presses; they get them back when the mode ends.
    Interactable(btnShardWidget, !on);
    Interactable(btnShowDetailsPopupButton, !on);
    for (const Ref<TSRButton>& tile : btnAbilityStrengthTiles) {
        Interactable(tile, !on);
    }
}

void CharacterInfo::OnShardWidgetClicked() {
    UIManager::TriggerTransition("ShardInfoPopup");
}

void CharacterInfo::RecruitWithShards(int startingSlot, bool confirmFirst) {
    RecruitCurrentCharacterWithShards(startingSlot, confirmFirst);
}

void CharacterInfo::OnRecruitWithShardsClicked() {
    // The ability currently displayed becomes the starting slot, and no confirmation is requested.
    // The recruit-again path differs: it passes the slot of the chosen cover and does ask for
    // confirmation.
    RecruitWithShards(abilityDisplayed, false);
}

void CharacterInfo::OnRecruitWithShardsDisabledClicked() {}

void CharacterInfo::OnRecruitAgainWithShardsDisabledClicked() {}

void CharacterInfo::OnRecruitAgainWithShardsClicked() {
    ShowRecruitAgainWithShardsPopup(true);
}

void CharacterInfo::OnRecruitAgainWithShardsBGClicked() {
    ShowRecruitAgainWithShardsPopup(false);
}

void CharacterInfo::OnRecruitAgainMoreInfoClickedView() {
    OnRecruitAgainMoreInfoClicked();
}

void CharacterInfo::ShowRecruitAgainWithShardsPopup(bool show) {
    // Without this check, closing a popup that is already closed would play "AnimOut" again.
    if (show == recruitAgainWithShardsPopupVisible) {
        return;
    }
    recruitAgainWithShardsPopupVisible = show;
    const Ref<SimpleAnimator>& anim = recruitAgainChooseComicPopup.anim;
    // The animator is shown for closing too, so that "AnimOut" can be seen.
    Show(anim, true);
    Play(anim, show ? "AnimIn" : "AnimOut");
}

void CharacterInfo::UpdateRecruitAgainWithShardsPopup() {
    if (recruitAgainChooseComicPopup.recruitAgainComics) {
        // The frame follows the number of abilities but stays within 1 to 3: 0 abilities gives
        // frame 1, 2 gives frame 2 and 5 gives frame 3.
        recruitAgainChooseComicPopup.recruitAgainComics->GotoAndStop(std::clamp(abilities, 1, 3));
    }
    const std::vector<Ref<ComicCoverWidget>>& widgets = recruitAgainChooseComicPopup.coverWidgets;
    for (int slot = 0; slot < static_cast<int>(widgets.size()); ++slot) {
        const Ref<ComicCoverWidget>& widget = widgets[slot];
        // The slot is checked against abilities before abilityInfo is indexed. Cover widgets
        // beyond the ability count, or whose ability has no cover config, are hidden.
        const bool used = slot < abilities && abilityInfo[slot] && abilityInfo[slot]->CoverConfig;
        Show(widget, used);
        if (used && widget) {
            ComicCoverWidget::Configuration config(abilityInfo[slot]->CoverConfig);
            config.showAbilityNumber = false;
            config.nameVisible = false;
            widget->Configure(config);
        }
    }
}

// Routes a cover press by comparing widget identity. The two show-cover widgets are tested first,
// so they open the cover even while the recruit-again popup is visible; other covers count only
// while that popup is open.
void CharacterInfo::ComicSelected(ComicCoverWidget* pressed) {
    if (!pressed) {
        return;
    }
    // The covers on the show-cover buttons take the touch themselves.
    if (pressed == btnHubShowCoverButtonStatesComicCoverWidget.Get() ||
        pressed == detailsShowCoverComicCoverWidget.Get()) {
        ShowCover();
    } else if (recruitAgainWithShardsPopupVisible) {
        OnRecruitAgainWithShardsComicSelected(*pressed);
    }
}

void CharacterInfo::OnRecruitAgainWithShardsComicSelected(ComicCoverWidget& pressed) {
    const std::vector<Ref<ComicCoverWidget>>& widgets = recruitAgainChooseComicPopup.coverWidgets;
    // Widget index equals ability slot, the same mapping UpdateRecruitAgainWithShardsPopup uses,
    // so both must change together. With 2 abilities, a press on the third cover matches nothing
    // and is ignored.
    for (int slot = 0; slot < abilities && slot < static_cast<int>(widgets.size()); ++slot) {
        if (widgets[slot].Get() == &pressed) {
            RecruitCurrentCharacterWithShards(slot, true);
            return;
        }
    }
}

// --- Banked covers ---

void CharacterInfo::RefreshBankingCoversInfo(bool enabled, int maxBanked, int coversPerUpgrade, int numBanked,
                                             bool coversWaiting) {
    // Redraws only when one of these five values differs from the stored one. The ability level
    // totals, which the counter also reads, are not part of the comparison.
    if (enabled == bankingCoversEnabled && maxBanked == maxBankedCovers &&
        coversPerUpgrade == bankedCoversRequiredToUpgrade && numBanked == numBankedCovers &&
        coversWaiting == hasBankableCoversInRewardsCache) {
        return;
    }
    bankingCoversEnabled = enabled;
    maxBankedCovers = maxBanked;
    bankedCoversRequiredToUpgrade = coversPerUpgrade;
    numBankedCovers = numBanked;
    hasBankableCoversInRewardsCache = coversWaiting;
    UpdateBankingCoversBeanCounter();
}

void CharacterInfo::UpdateBankingCoversBeanCounter() {
    Show(bankingCoversBeanCounter, bankingCoversEnabled);
    Show(hubSavedCovers, bankingCoversEnabled);
    for (const Ref<TSRButton>& info : {btnSavedCoversMoreInfo, btnHubSavedCoversMoreInfo}) {
        Interactable(info, bankingCoversEnabled);
    }
    for (const Ref<TSRButton>& save : {btnSavedCoversSaveButton, btnHubSavedCoversSaveButton}) {
        Interactable(save, bankingCoversEnabled);
        // With banking disabled, the save buttons lose their presses but their visibility is left
        // untouched.
        if (bankingCoversEnabled) {
            Show(save, hasBankableCoversInRewardsCache);
        }
    }
    std::string count = LocalizeWith(ksNumBankedCovers, "${NumBankedCovers}", std::to_string(numBankedCovers));
    std::string state;
    // At the maximum ability level there is no upgrade to save towards, so the count stands alone
    // and the limit is maxBankedCovers: with a limit of 10, 9 covers give "Default" and 10 give
    // "Max".
    if (currentTotalAbilityLevels == maxTotalAbilityLevels) {
        count = ReplaceAll(ReplaceAll(count, "${MaxBankedCovers}", ""), "${Divider}", "");
        state = numBankedCovers < maxBankedCovers ? "Default" : "Max";
    } else {
        // Below the maximum level, the ${MaxBankedCovers} placeholder receives the covers needed
        // for an upgrade, not the banking limit. With 5 needed, 3 banked covers play "Default" and
        // 5 or more play "Upgradeable".
        count = ReplaceAll(ReplaceAll(count, "${MaxBankedCovers}", std::to_string(bankedCoversRequiredToUpgrade)),
                           "${Divider}", LocalizationManager::Localize(ksDivider));
        state = numBankedCovers < bankedCoversRequiredToUpgrade ? "Default" : "Upgradeable";
    }
    Play(savedCoversTextAndBackground, state);
    Play(hubSavedCoversTextAndBackground, state);
    for (const Ref<engine::Label>& label :
         {txtNumBankedCoversDropShadow, txtNumBankedCovers, txtHubNumBankedCoversDropShadow, txtHubNumBankedCovers}) {
        Text(label, count);
    }
    // The save button takes their place while the rewards cache holds covers to bank.
    for (const Ref<engine::Label>& label :
         {txtBankedCovers, textBankedCoversDropShadow, txtHubBankedCovers, txtHubNumBankedCoversDropShadow}) {
        Show(label, !hasBankableCoversInRewardsCache);
    }
}

void CharacterInfo::OnSavedCoversMoreInfoClickedView() {
    OnSavedCoversMoreInfoClicked();
}

void CharacterInfo::OnSavedCoversSaveClicked() {
    OnBankingCoversSaveButtonClicked();
}

void CharacterInfo::PlayBankCoverFX() {
    bankCoverFxRoutine = StartRoutine(PlayBankCoverFxWithDelay());
}

Routine CharacterInfo::PlayBankCoverFxWithDelay() {
    // Two frame ends pass before the effect is tried. The manager pointer is fetched after the
    // waits, so no raw pointer is held across a suspension, and the effect is skipped if the
    // manager, the anchor or this window's effect entry is absent.
    co_await RoutineUtil::kWaitForEndOfFrame;
    co_await RoutineUtil::kWaitForEndOfFrame;
    FXManager* effects = FXManager::Inst().Get();
    if (effects && bankingCoversBeanCounterOnBankCoverVFXAnchor &&
        effects->GetFXByWindowAndID(windowName, ksOnBankCoverFxID)) {
        PlayFXOnAnchorNonWorld(ksOnBankCoverFxID, bankingCoversBeanCounterOnBankCoverVFXAnchor);
    }
}

// Only opens the details popup; pressing save is handled separately by OnSavedCoversSaveClicked.
void CharacterInfo::OpenToBankCovers() {
    ShowDetailsPopup();
}

}  // namespace tsr
