/*
 * Declares a window whose state falls into three groups: which support is shown and in what role,
 * how far a held level-up or a pending jump has got, and the references to the clips and buttons
 * that display them. The public methods are the window hooks, the click handlers and the steps of
 * a level-up, while OnCreate and Update stay protected. A static pointer gives other code a way to
 * the open instance, so a refresh can be asked for without holding the window.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/ui/window.h"
#include "comics/widget_configs.h"
#include "engine/time/date_time.h"
#include "heroes/progress/views/remote_player_views.h"
#include "heroes/progress/views/support_progress_data_view.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

// A declaration is enough for these types, because the members and parameters below name them
// through Ref or a pointer. A source file that calls into one of them needs its full header.
class CurrencyWidget;
class PerkInfoSlotDisplayParentMC;
class RemotePlayerPanel;
class ShardWidget;
class SimpleAnimator;
class SupportCoverWidgetParent;
class TSRButton;

// One support in detail: its card, its perks, its favourite shard, and on an owned support the level-up (held, one
// level per step), the level jump after a confirmation, the rank-up, unequip, and equip or swap through the equip flow.
// Another player's support and a preview show without actions, and so does a support seen in battle.
class SupportPerkInfo : public Window {
public:
    static constexpr char ksLevelUpFxId[] = "onLevelUp";
    static constexpr char ksLevelUpFxName[] = "SupportInfo_LevelUp";
    static constexpr char ksCloseTrigger[] = "SupportInfo_Close";

    // Redraws the open perk window, if any.
    static void StaticRefresh();
    // Hands out a plain pointer without ownership. It can be null when no perk window is open, so
    // test it before use.
    static SupportPerkInfo* ActiveScreen() { return activeScreen; }

    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;
    void OnReleasedToPool() override;

    void InitializeFromSupportData();
    void RefreshLevelUpButtons();
    void TickLevelUp();
    void StartLevelUp();
    void FinishLevelUp();

    void OnShardClicked();
    void UpdateShardWidgetDisplay(ShardWidget* widget, std::string_view sWidgetFrame);
    void InitShards(bool bEligibleForShards, const ShardWidgetConfig& config);
    // A click handler takes no arguments, so this one and the next fix bImmediate to false for
    // clicks.
    void OnOpenLevelUpOverlayClicked() { ShowLevelUpOverlay(false); }
    void OnLevelUpOverlayBGClicked() { HideLevelUpOverlay(false); }
    void ShowLevelUpOverlay(bool bImmediate);
    void HideLevelUpOverlay(bool bImmediate);
    void OnJumpLevelClicked();
    void OnDisabledLevelUpClicked();
    void OnRankUpClicked();
    void OnUnequipClicked();
    void OnSwapClicked();
    void PlayLevelJumpFX();
    void PlayFXAtAnchor(std::string_view sFxID, std::string_view sFxName, const SceneObject* mcAnchor);
    void OnBackClicked() { GoBack(); }
    void GoBack();

    const std::string& SupportId() const { return supportId; }
    const std::string& ActionLayout() const { return actionLayout; }

protected:
    void OnCreate() override;
    void Update() override;

private:
    TSR_REFLECTED(SupportPerkInfo);

    static SupportPerkInfo* activeScreen;

    bool InBattle() const;

    std::string supportId;
    // Both views start empty, so check the one you need before reading it. Being held by value,
    // they need the full headers included above.
    std::optional<SupportProgressDataView> supportView;
    std::optional<RemoteSupportRosterDataView> remoteSupportView;
    bool fromCharacterInfo = false;
    bool preview = false;
    bool waitForConfirmationForJump = false;
    bool holdingLevelUpButton = false;
    bool levelingUp = false;
    DateTime lastLevelUpTime;
    // Starts at -1, before any loop sound has been started.
    int levelUpLoopSoundId = -1;
    bool shouldShowShards = false;
    ShardWidgetConfig shardWidgetConfig;
    std::string actionLayout;

    Ref<TSRButton> btnBack;
    Ref<CurrencyWidget> currencyWidget;
    Ref<SimpleAnimator> levelUpOverlay;
    Ref<TSRButton> levelUpOverlayBG;
    Ref<TSRButton> levelUpButton;
    Ref<engine::Label> levelUpButtonButtonStateNextLevel, levelUpButtonButtonStateLevelCost;
    Ref<TSRButton> levelUpDisabled;
    Ref<engine::Label> levelUpDisabledNextLevel, levelUpDisabledLevelCost;
    Ref<TSRButton> jumpLevelButton, jumpLevelButtonDisabled;
    Ref<engine::Label> jumpLevelNextLevel, jumpLevelCost, jumpLevelDisabledNextLevel, jumpLevelDisabledCost;
    Ref<TSRButton> openLevelUpButton, openLevelUpDisabled;
    Ref<TSRButton> swapButton, swapButtonDisabled;
    Ref<engine::Label> swapButtonText, swapButtonDisabledText;
    Ref<TSRButton> unequipButton, unequipButtonDisabled;
    Ref<SceneObject> swapsRemaining;
    Ref<engine::Label> swapsRemainingLabel;
    Ref<TSRButton> btnRankUpButton, btnRankUpButtonDisabled;
    Ref<engine::Label> rankUpButtonLabel, rankUpButtonDisabledLabel;
    Ref<SimpleAnimator> scrollerContents;
    Ref<SupportCoverWidgetParent> supportWidget;
    // Six fixed positions, so a slot index must stay within 0 to 5.
    std::array<Ref<PerkInfoSlotDisplayParentMC>, 6> mcPerkList;
    Ref<ShardWidget> shardWidget;
    Ref<TSRButton> btnShardWidget;
    Ref<SimpleAnimator> shardGenericIcon;
    // A level-up's background animation, for a template that has one.
    Ref<SceneObject> levelUpBgAnimMcTemplate;
    Ref<SceneObject> supportLevelFXAnchor;
    Ref<RemotePlayerPanel> remotePlayerPanel;
};

}  // namespace tsr
