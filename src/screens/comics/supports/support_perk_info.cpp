// The support perk window: which support it shows, its card, perks and shard, and the actions on an owned support.

#include "screens/comics/supports/support_perk_info.h"

#include <string>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/ui/window_manager.h"
#include "app/widgets/currency_widget.h"
#include "assets/audio/audio_manager.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/confirmation_type.h"
#include "content/records/currency_type.h"
#include "content/records/help_popup_types.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data_view.h"
#include "heroes/character_manager.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/roster/remote_player_panels.h"
#include "screens/comics/shard_widget.h"
#include "screens/comics/supports/perk_info_slot_display.h"
#include "screens/comics/supports/support_cover_widget.h"
#include "screens/comics/supports/support_view_helpers.h"
#include "triggers/old_ftue_manager.h"

namespace tsr {

using SupportViews::SetText;
using SupportViews::Show;

// Draws one support from the id in GameStateData and redraws in full after each change made here.
// OnLoad settles the id and the mode flags, then InitializeFromSupportData fetches a fresh
// supportView, fills card, perks and shard, picks the button layout and ends in
// RefreshLevelUpButtons. Update drives what spans frames: the held level-up button and the answer
// to the jump popup, which arrives through GameStateData. Handlers change the support through
// supportView, flag other screens as stale and redraw; since a redraw replaces supportView,
// references into the old one must not be used afterwards.
TSR_TYPE(SupportPerkInfo, Window) {
    TSR_FIELDS(btnBack, currencyWidget, levelUpOverlay, levelUpOverlayBG, levelUpButton,
               levelUpButtonButtonStateNextLevel, levelUpButtonButtonStateLevelCost, levelUpDisabled,
               levelUpDisabledNextLevel, levelUpDisabledLevelCost, jumpLevelButton, jumpLevelButtonDisabled,
               jumpLevelNextLevel, jumpLevelCost, jumpLevelDisabledNextLevel, jumpLevelDisabledCost, openLevelUpButton,
               openLevelUpDisabled, swapButton, swapButtonDisabled, swapButtonText, swapButtonDisabledText,
               unequipButton, unequipButtonDisabled, swapsRemaining, swapsRemainingLabel, btnRankUpButton,
               btnRankUpButtonDisabled, rankUpButtonLabel, rankUpButtonDisabledLabel, scrollerContents, supportWidget,
               mcPerkList, shardWidget, btnShardWidget, shardGenericIcon, supportLevelFXAnchor, remotePlayerPanel);
    TSR_FIELD(levelUpBgAnimMcTemplate).Optional();
    TSR_METHOD(OnBackClicked);
}

// Set by OnLoad and cleared by OnReleasedToPool, so it is null while no window of this type is
// loaded and StaticRefresh then does nothing.
SupportPerkInfo* SupportPerkInfo::activeScreen = nullptr;

namespace {

// A null button is skipped, so a missing clip costs its action but does not stop the rest of
// OnCreate from binding.
void Bind(const Ref<TSRButton>& button, Action action) {
    if (button) {
        button->AddListener(action);
    }
}

std::string LevelText(int level) {
    return LocalizationManager::LocalizeAndReplace("UI_SupportInfo_ButtonLevel", "${Level}", std::to_string(level));
}

// The cost goes through FormatNumber for localized number formatting, while LevelText inserts the
// plain digits.
std::string CostText(int cost) {
    return LocalizationManager::LocalizeAndReplace("UI_SupportInfo_ButtonCost", "${Cost}",
                                                   LocalizationManager::FormatNumber(cost));
}

// Call this after a change has gone through. Both flags are set because a support's level, rank or
// favorite state matters to the support list and to the character screens alike.
void SetModifiedFlags() {
    GameStateData& state = *GameStateData::GetInstance();
    state.supportManagementModifiedSupportList = true;
    state.comicManagementModifiedCharacter = true;
}

}  // namespace

void SupportPerkInfo::StaticRefresh() {
    if (activeScreen) {
        activeScreen->InitializeFromSupportData();
    }
}

void SupportPerkInfo::OnCreate() {
    Window::OnCreate();
    Bind(btnBack, Action(this, &SupportPerkInfo::OnBackClicked));
    // levelUpButton gets no listener among these bindings: Update polls whether it is held, so
    // that one press can buy several levels.
    Bind(levelUpOverlayBG, Action(this, &SupportPerkInfo::OnLevelUpOverlayBGClicked));
    Bind(levelUpDisabled, Action(this, &SupportPerkInfo::OnDisabledLevelUpClicked));
    Bind(jumpLevelButton, Action(this, &SupportPerkInfo::OnJumpLevelClicked));
    Bind(jumpLevelButtonDisabled, Action(this, &SupportPerkInfo::OnDisabledLevelUpClicked));
    Bind(openLevelUpButton, Action(this, &SupportPerkInfo::OnOpenLevelUpOverlayClicked));
    // At the last level of its rank the overlay still opens: the rank-up is there, and its disabled buttons say why
    // no level follows.
    Bind(openLevelUpDisabled, Action(this, &SupportPerkInfo::OnOpenLevelUpOverlayClicked));
    Bind(btnRankUpButton, Action(this, &SupportPerkInfo::OnRankUpClicked));
    Bind(swapButton, Action(this, &SupportPerkInfo::OnSwapClicked));
    // The disabled swap button runs the same handler as the enabled one; OnSwapClicked checks the
    // cooldown itself and takes another route for it.
    Bind(swapButtonDisabled, Action(this, &SupportPerkInfo::OnSwapClicked));
    Bind(unequipButton, Action(this, &SupportPerkInfo::OnUnequipClicked));
    Bind(btnShardWidget, Action(this, &SupportPerkInfo::OnShardClicked));
    if (remotePlayerPanel) {
        remotePlayerPanel->Init();
        remotePlayerPanel->SetAllianceClickedCallback(
            {this, [] { UIMovieHelpers::ShowAllianceViewFromRemotePlayerData(); }});
    }
    // The support points that level a support beside the player's Orix: shown alone, their gem read as Orix, and
    // the player's own Orix as none.
    if (currencyWidget) {
        currencyWidget->SetOrixDisplay(CurrencyWidget::OrixDisplay::Both);
    }
}

void SupportPerkInfo::OnLoad() {
    activeScreen = this;
    if (currencyWidget) {
        currencyWidget->UpdateCurrencies();
    }
    // The immediate form jumps to the hidden frame, so opening the window doesn't play the closing
    // animation.
    HideLevelUpOverlay(true);
    Show(swapsRemaining, false);
    Show(swapButtonDisabled, false);
    Show(unequipButtonDisabled, false);
    Show(btnShardWidget, false);
    Show(shardWidget, false);
    Window::OnLoad();

    GameStateData& state = *GameStateData::GetInstance();
    // A pending flow from support to character that still names its support takes precedence over
    // supportInfoSupportId, so the window comes back to the support the flow began with.
    if (state.supportEquipFlowType == SupportEquipFlowType::FromSupportToCharacter &&
        !state.supportEquipFlowSupportId.empty()) {
        // Copy the id before the flow fields are cleared below, or it would be lost. Writing it to
        // supportInfoSupportId as well keeps the shared state on the same support.
        supportId = state.supportEquipFlowSupportId;
        state.supportInfoSupportId = supportId;
        state.supportEquipFlowCharacterComicInstanceId.reset();
        state.supportEquipFlowSupportId.clear();
        // The flow type has to be reset here: OnSwapClicked returns at once while it is
        // FromSupportToCharacter, so the swap button would stay dead.
        state.supportEquipFlowType.reset();
    } else {
        supportId = state.supportInfoSupportId;
    }
    // Both flags are good for one opening. They are copied into members and then cleared, so a
    // later opening that doesn't set them gets the ordinary owned view.
    fromCharacterInfo = state.supportInfoFromCharacterInfo;
    preview = state.supportInfoUnownedSupport;
    state.supportInfoFromCharacterInfo = false;
    state.supportInfoUnownedSupport = false;
    waitForConfirmationForJump = false;
    holdingLevelUpButton = false;
    levelingUp = false;
    // Must follow the assignments above, since the drawing reads supportId, fromCharacterInfo and
    // preview, and may end a hold based on holdingLevelUpButton.
    InitializeFromSupportData();
    if (OldFTUEManager* ftue = OldFTUEManager::GetInstance()) {
        ftue->OnScreenEvent(FTUEEventType::SupportInfoScreenOpened);
    }
}

void SupportPerkInfo::OnReleasedToPool() {
    Window::OnReleasedToPool();
    // Only the registered window clears the pointer. If another instance has loaded in the
    // meantime, releasing this one must not unregister it.
    if (activeScreen == this) {
        activeScreen = nullptr;
    }
}

void SupportPerkInfo::OnBindingDown(std::string_view bindingName) {
    Window::OnBindingDown(bindingName);
    // Both bindings mean back here. The sound is played by hand because no button click is
    // involved.
    if (bindingName == "UI.Action" || bindingName == "UI.Cancel") {
        if (AudioManager* audio = AudioManager::Inst()) {
            audio->PlayUISound(UIAudioData::SpecialType::Back);
        }
        GoBack();
    }
}

// An open game board window is taken as the sign of a battle; without a window manager the answer
// is no.
bool SupportPerkInfo::InBattle() const {
    const Ref<WindowManager> windows = WindowManager::GetInstance();
    return windows && windows->FindOpenWindow("UIGameBoard") != nullptr;
}

void SupportPerkInfo::GoBack() {
    // Clears only the shared id. The member supportId stays until the next OnLoad replaces it.
    GameStateData::GetInstance()->supportInfoSupportId.clear();
    UIManager::TriggerTransition(ksCloseTrigger);
}

// --- Drawing ---

void SupportPerkInfo::InitializeFromSupportData() {
    const bool inBattle = InBattle();
    if (currencyWidget) {
        if (!inBattle) {
            currencyWidget->UpdateCurrencies();
        }
        SceneObjects::Show(&currencyWidget->Object(), !inBattle);
    }
    SupportCoverWidgetParent* card = supportWidget.Get();
    if (card) {
        // Wipe the card before either branch fills it, so nothing of the support drawn before
        // remains.
        card->ResetData();
    }
    bool remote = false;
    if (RemotePlayerDataGameStateDataView::IsSet()) {
        remote = true;
        if (remotePlayerPanel) {
            remotePlayerPanel->EnableRemotePlayerDataMode(RemotePlayerDataGameStateDataView::GetName(),
                                                          RemotePlayerDataGameStateDataView::GetAllianceName());
        }
        remoteSupportView = RemotePlayerDataGameStateDataView::GetSupportViewFromSupportId(supportId);
        if (!remoteSupportView) {
            // The remote player has no such support, so it is shown as a preview. The flag then
            // stays set across redraws until OnLoad reads it anew.
            preview = true;
        }
        // For a remote player the local view is built as unowned, so the viewer's own progress
        // isn't drawn. It must be set in both branches, because the code below dereferences it
        // unconditionally.
        supportView = PlayerData::CreateUnownedSupportProgressDataView(supportId);
        if (card) {
            card->InitializeFromRemoteSupportId(supportId);
        }
    } else {
        Show(remotePlayerPanel, false);
        // Drop any view left from a remote player; otherwise the perk rows below would receive it
        // beside the player's own support.
        remoteSupportView.reset();
        if (card) {
            card->InitializeFromSupportId(supportId, !fromCharacterInfo, preview);
        }
        supportView = PlayerData::GetSupportProgressDataView(supportId);
    }
    const SupportProgressDataView& view = *supportView;
    const std::optional<CharacterBaseDataView> baseData = view.GetBaseDataView();

    Show(swapsRemaining, false);
    const bool atMaxLevel = view.IsAtMaxLevelForRank();
    Show(openLevelUpButton, !atMaxLevel);
    Show(openLevelUpDisabled, atMaxLevel);
    const bool onCooldown = view.IsOnCooldown();
    Show(swapButton, !onCooldown);
    Show(swapButtonDisabled, onCooldown);

    // The row count is fixed at six, so mcPerkList needs entries 0 to 5. How many slots the
    // support has is passed separately, as 0 when there is no base data.
    std::array<PerkInfoSlotDisplayParentMC*, 6> rows{};
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i] = mcPerkList[i].Get();
    }
    PerkInfoSlotDisplayParentMC::InitializeFromMovieClip(rows, &view, remoteSupportView ? &*remoteSupportView : nullptr,
                                                         baseData ? baseData->GetNumAbilitySlots() : 0);

    // Any one of these conditions removes the actions. The labels are left untouched in that case,
    // as the layout has no buttons to show them.
    if (inBattle || !view.IsOwned() || preview || remote) {
        actionLayout = "NoButtons";
    } else {
        std::string label;
        // An instance id of 0 means no character has this support. With id 0 the result is
        // TwoButtons and the equip label; with a nonzero id it is ThreeButtons and the swap label,
        // or TwoButtons_NoSwap when opened from a character.
        if (view.GetSupportedCharacterInstanceID() != 0) {
            actionLayout = fromCharacterInfo ? "TwoButtons_NoSwap" : "ThreeButtons";
            label = "UI_SupportPerkInfo_SwapButton";
        } else {
            actionLayout = "TwoButtons";
            label = "UI_SupportPerkInfo_EquipButton";
        }
        // Both labels are written because the cooldown, not this branch, decides which of the two
        // buttons is visible.
        SetText(swapButtonText, LocalizationManager::Localize(label));
        SetText(swapButtonDisabledText, LocalizationManager::Localize(label));
    }
    if (scrollerContents) {
        scrollerContents->GotoAndStopByLabel(actionLayout);
    }
    if (baseData) {
        // A support at its highest rank has no further use for shards here, so the widget and its
        // button are hidden. Without base data the shard display is left as it was.
        InitShards(!view.IsAtMaxRank(), baseData->GetShardConfig(SupportCoverWidgetParent::ksShardCoverSymbol));
    }
    RefreshLevelUpButtons();
}

void SupportPerkInfo::RefreshLevelUpButtons() {
    if (!supportView) {
        return;
    }
    const SupportProgressDataView& view = *supportView;
    const int level = view.GetLevel();
    const bool canLevelUp = view.CanLevelUp();
    const int cost = view.GetCostToLevelUp();
    const int affordable = view.GetMaxAffordableLevelAtCurrentRank();
    // Example: at level 10 with 14 affordable, the jump offers 14 at the cost of reaching 14. With
    // only 10 affordable it names level 11 at the single-level cost, and the disabled button shows
    // it.
    int jumpTarget = affordable;
    int jumpCost = view.GetCostToJumpToLevel(affordable);
    if (level >= affordable) {
        jumpTarget = level + 1;
        jumpCost = cost;
    }
    SetText(levelUpButtonButtonStateNextLevel, LevelText(level + 1));
    SetText(levelUpButtonButtonStateLevelCost, CostText(cost));
    SetText(levelUpDisabledNextLevel, LevelText(level + 1));
    SetText(levelUpDisabledLevelCost, CostText(cost));
    Show(levelUpButton, canLevelUp);
    Show(levelUpDisabled, !canLevelUp);
    // The level just bought may have been the last one possible. The hold ends here, stopping the
    // loop sound, even though the finger is still down; holdingLevelUpButton is left for Update to
    // clear.
    if (!canLevelUp && holdingLevelUpButton) {
        FinishLevelUp();
    }

    SetText(jumpLevelNextLevel, LevelText(jumpTarget));
    SetText(jumpLevelCost, CostText(jumpCost));
    SetText(jumpLevelDisabledNextLevel, LevelText(jumpTarget));
    SetText(jumpLevelDisabledCost, CostText(jumpCost));
    Show(jumpLevelButton, affordable > level);
    Show(jumpLevelButtonDisabled, affordable <= level);

    // Must run after the texts above, which it overwrites: at the rank's cap there is no next
    // level to name, so the disabled buttons show the reason and a cost of 0.
    if (view.IsAtMaxLevelForRank()) {
        const std::string title =
            LocalizationManager::Localize(view.IsAtMaxRank() ? "UI_SupportInfo_LevelUpFail_Title_MaxLevel"
                                                             : "UI_SupportInfo_LevelUpFail_Title_MaxLevelForRank");
        SetText(levelUpDisabledNextLevel, title);
        SetText(jumpLevelDisabledNextLevel, title);
        SetText(levelUpDisabledLevelCost, CostText(0));
        SetText(jumpLevelDisabledCost, CostText(0));
    }

    const std::string rankLabel = LocalizationManager::Localize("UI_SupportInfo_ButtonRank");
    SetText(rankUpButtonLabel, rankLabel);
    SetText(rankUpButtonDisabledLabel, rankLabel);
    Show(btnRankUpButton, view.CanRankUp());
    Show(btnRankUpButtonDisabled, !view.CanRankUp());
}

// --- Levelling ---

void SupportPerkInfo::Update() {
    // A hidden or disabled button counts as released, so when RefreshLevelUpButtons hides it the
    // next Update ends the hold.
    const bool pressed = levelUpButton && levelUpButton->IsActiveAndEnabled() && levelUpButton->IsHeld();
    // Comparing with the stored state acts on the change only: the sound and StartLevelUp run once
    // per press, not on every frame.
    if (pressed && !holdingLevelUpButton) {
        holdingLevelUpButton = true;
        levelUpLoopSoundId = StartTrackedSoundEvent("onLevelUpLooping");
        StartLevelUp();
    } else if (!pressed && holdingLevelUpButton) {
        holdingLevelUpButton = false;
        FinishLevelUp();
    }
    if (levelingUp) {
        TickLevelUp();
    }
    GameStateData* state = GameStateData::GetInstance();
    // The answer is taken only when this window asked for it and is on top again, so the redraw
    // and the effect aren't played beneath another window.
    if (state && waitForConfirmationForJump && state->confirmationPopupConfirmed && IsTop()) {
        // JumpLevel is reached only after a yes, and the redraw only if it succeeds. A no or a
        // failed jump falls through to the same cleanup.
        if (*state->confirmationPopupConfirmed && supportView && supportView->JumpLevel()) {
            SetModifiedFlags();
            InitializeFromSupportData();
            PlayLevelJumpFX();
        }
        state->confirmationPopupConfirmed.reset();
        waitForConfirmationForJump = false;
    }
}

void SupportPerkInfo::StartLevelUp() {
    levelingUp = true;
    // The earliest possible time makes the delay count as already elapsed, so the first level is
    // bought in the same Update as the press and a short tap still gives one level.
    lastLevelUpTime = DateTime::MinValue();
}

void SupportPerkInfo::TickLevelUp() {
    // Leaves levelingUp set; ending the hold is left to RefreshLevelUpButtons or to the release
    // seen in Update.
    if (!supportView || !supportView->CanLevelUp()) {
        return;
    }
    const DateTime now = GameClient::GetCurrentServerTime();
    // Dividing by 1000.0 keeps fractions of a second: 250 ms becomes 0.25, where integer division
    // would give 0 and no delay at all.
    const double delaySeconds = GameSettingsManager::settings().GetSupportLevelUpHoldDelayBetweenLevelsMs() / 1000.0;
    if ((now - lastLevelUpTime).TotalSeconds() < delaySeconds) {
        return;
    }
    if (!supportView->LevelUp()) {
        return;
    }
    SetModifiedFlags();
    // Counted from the time of this purchase, so a long frame buys one level and doesn't catch up
    // on those it missed.
    lastLevelUpTime = now;
    InitializeFromSupportData();
}

void SupportPerkInfo::FinishLevelUp() {
    // One hold can end twice, first when levelling becomes impossible and again when the button is
    // released. This check lets the sound stop and the release animation run once.
    if (!levelingUp) {
        return;
    }
    levelingUp = false;
    // A negative id means no loop is playing; it is put back to -1 so the same sound isn't stopped
    // again.
    if (levelUpLoopSoundId >= 0) {
        if (AudioManager* audio = AudioManager::Inst()) {
            audio->StopTrackedSoundEvent(windowName, levelUpLoopSoundId);
        }
        levelUpLoopSoundId = -1;
    }
    if (supportWidget) {
        supportWidget->PlayLevelButtonRelease();
    }
}

void SupportPerkInfo::OnJumpLevelClicked() {
    if (!supportView || supportView->GetMaxAffordableLevelAtCurrentRank() <= supportView->GetLevel()) {
        return;
    }
    const int target = supportView->GetMaxAffordableLevelAtCurrentRank();
    SerializableDictionary<CurrencyType, int64_t> cost;
    cost.Add(CurrencyType::SupportPoints, supportView->GetCostToJumpToLevel(target));
    // Nothing is spent yet. The popup takes no callback, so this flag tells Update to look for the
    // answer in GameStateData.
    waitForConfirmationForJump = true;
    UIMovieHelpers::ShowConfirmationPopupNoDelegate(ConfirmationType::SupportLevelJump, cost, target, "");
}

void SupportPerkInfo::OnDisabledLevelUpClicked() {
    if (!supportView) {
        return;
    }
    const SupportProgressDataView& view = *supportView;
    // The narrower case comes first, since a support at top rank and top level would also match
    // the next test. At level cap below top rank the second popup opens; short of the cap, the one
    // about cost.
    if (view.IsAtMaxRank() && view.IsAtMaxLevelForRank()) {
        UIManager::TriggerTransition("SupportInfo_CantLevelMaxLevelAndRank");
    } else if (view.IsAtMaxLevelForRank()) {
        UIManager::TriggerTransition("SupportInfo_CantLevelMaxLevel");
    } else if (!view.CanLevelUp()) {
        UIManager::TriggerTransition("SupportInfo_CantLevelCantAfford");
    }
}

void SupportPerkInfo::OnRankUpClicked() {
    // The order matters: RankUp performs the rank-up inside the condition, so it is tried only
    // after CanRankUp agrees, and everything below assumes it succeeded.
    if (!supportView || !supportView->CanRankUp() || !supportView->RankUp()) {
        return;
    }
    // Each rank is a support of its own, with its name, picture and perks: the window follows the record to the new
    // one.
    const CharacterBaseData* ranked = CharacterManager::TryGetData(supportId);
    // The recruitment group is the key that leads from the old id to the player's current record.
    // If either lookup fails, the window keeps the id it had.
    if (const auto record =
            ranked ? CurrentPlayer().GetSupportProgressData(ranked->GetCharacterRecruitmentGroup()) : nullptr) {
        supportId = record->GetIdentifier();
        GameStateData::GetInstance()->supportInfoSupportId = supportId;
    }
    PlayFXAtAnchor(ksLevelUpFxId, ksLevelUpFxName, supportLevelFXAnchor.Get());
    SetModifiedFlags();
    InitializeFromSupportData();
}

void SupportPerkInfo::OnUnequipClicked() {
    if (supportView) {
        supportView->UnequipSupport();
    }
    // Opened from a character, the window closes and leaves the redraw to that screen, flagged as
    // changed. Otherwise it stays open, redraws without the character and flags the support list.
    if (fromCharacterInfo) {
        GameStateData::GetInstance()->comicManagementModifiedCharacter = true;
        UIManager::TriggerTransition(ksCloseTrigger);
        return;
    }
    InitializeFromSupportData();
    GameStateData::GetInstance()->supportManagementModifiedSupportList = true;
}

void SupportPerkInfo::OnSwapClicked() {
    GameStateData& state = *GameStateData::GetInstance();
    // The flow is already under way, so a second click must not start it again.
    if (state.supportEquipFlowType == SupportEquipFlowType::FromSupportToCharacter) {
        return;
    }
    // The flow began at a character, so only the support is still to be filled in before
    // confirming.
    if (state.supportEquipFlowType == SupportEquipFlowType::FromCharacterToSupport) {
        state.supportEquipFlowSupportId = supportId;
        UIManager::TriggerTransition("SupportEquipConfirmSelected");
        return;
    }
    // On cooldown the step of choosing a character is skipped and the confirm transition is
    // triggered directly.
    if (supportView && supportView->IsOnCooldown()) {
        state.supportEquipFlowSupportId = supportId;
        state.supportEquipFlowType = SupportEquipFlowType::FromSupportToCharacter;
        UIManager::TriggerTransition("SupportEquipConfirmSelected");
        return;
    }
    state.supportEquipFlowType = SupportEquipFlowType::FromSupportToCharacter;
    // Clear the character left from an earlier flow, so the choice starts with none selected.
    state.supportEquipFlowCharacterComicInstanceId.reset();
    state.supportEquipFlowSupportId = supportId;
    UIManager::TriggerTransition("SupportEquipFromSupportToCharacter");
}

// --- Overlay, shards and effects ---

void SupportPerkInfo::ShowLevelUpOverlay(bool bImmediate) {
    if (levelUpOverlay) {
        levelUpOverlay->GotoAndPlayByLabel(bImmediate ? "Visible" : "AnimIn");
    }
}

void SupportPerkInfo::HideLevelUpOverlay(bool bImmediate) {
    if (levelUpOverlay) {
        levelUpOverlay->GotoAndPlayByLabel(bImmediate ? "Hidden" : "AnimOut");
    }
}

void SupportPerkInfo::OnShardClicked() {
    if (!supportView) {
        return;
    }
    supportView->ToggleFavorite();
    UpdateShardWidgetDisplay(shardWidget.Get(), ShardWidget::WIDGET_FRAME_Small);
    SetModifiedFlags();
    InitializeFromSupportData();
}

void SupportPerkInfo::UpdateShardWidgetDisplay(ShardWidget* widget, std::string_view sWidgetFrame) {
    // The card's favorite mark is updated first, so it stays right even when there is no shard
    // widget.
    if (supportWidget) {
        supportWidget->UpdateShardFavorite();
    }
    if (!widget) {
        return;
    }
    const bool favorite = supportView && supportView->IsFavorite();
    widget->Init({.nativeConfig = shardWidgetConfig, .frame = std::string(sWidgetFrame)});
    if (shardGenericIcon) {
        ShardWidget::UpdateFavoriteHeroShardMC(*shardGenericIcon, !favorite, favorite, shardWidgetConfig.rarity, false,
                                               shardWidgetConfig.hasAcknowledgedCount, ShardType::Support);
    }
    if (btnShardWidget) {
        // The sound belongs to what the next click will do: on a favorite that click removes the
        // mark, hence FavouriteFalse.
        btnShardWidget->SetAudioType(
            favorite ? UIAudioData::ButtonType::FavouriteFalse : UIAudioData::ButtonType::FavouriteTrue,
            UIAudioData::ResourceType::None, TileType::None);
    }
    // This shows the widget unconditionally; a caller that wants it hidden must hide it
    // afterwards.
    SceneObjects::Show(&widget->Object(), true);
}

void SupportPerkInfo::InitShards(bool bEligibleForShards, const ShardWidgetConfig& config) {
    shouldShowShards = bEligibleForShards;
    // Store the config before the update below, which reads it from the member.
    shardWidgetConfig = config;
    UpdateShardWidgetDisplay(shardWidget.Get(), ShardWidget::WIDGET_FRAME_Small);
    // Has to come after UpdateShardWidgetDisplay, which makes the widget visible; in the other
    // order a support at top rank would still show its shards.
    Show(shardWidget, bEligibleForShards);
    Show(btnShardWidget, bEligibleForShards);
}

void SupportPerkInfo::PlayLevelJumpFX() {
    PlayFXAtAnchor(ksLevelUpFxId, ksLevelUpFxName, supportLevelFXAnchor.Get());
}

void SupportPerkInfo::PlayFXAtAnchor(std::string_view sFxID, std::string_view sFxName, const SceneObject* mcAnchor) {
    // Without an anchor the effect plays at the origin instead of being dropped. Only x and y are
    // passed on.
    const Vec3 position = mcAnchor ? mcAnchor->GetTransform().Position() : Vec3(0, 0, 0);
    StartNamedFx(sFxID, sFxName, position.x, position.y);
}

}  // namespace tsr
