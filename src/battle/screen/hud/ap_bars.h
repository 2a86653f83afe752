#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/screen/hud/hud_host.h"
#include "engine/base/math.h"

namespace tsr {

class AbilityChargeWidgetsManager;

// One side's seven AP counters. The view tells a side of its AP and abilities through this class, whichever layout
// shows.
class AbilityChargeIndicator : public Component {
public:
    static constexpr int kcNumBars = 7;

    void Init();
    virtual void PostInitialize(HudHost*, int /*team*/) {}
    virtual void SetBarColor(int bar, int colorFrame, bool segmented);
    virtual void SetBarChargeMax(int /*bar*/, int /*units*/) {}
    virtual void SetBarCharge(int bar, int units);
    virtual int GetBarCharge(int bar) const;
    virtual void ModifyAndShowBarCharge(int bar, int total, bool fromMatch, bool showDeltaBars);
    virtual void EnableAuxiliaryCharge(bool enable);
    virtual bool IsBarActive() const { return false; }

    virtual void DisplayAPFx(Vec2, int /*bar*/) {}
    virtual void UpdateAbilityNameAndDescription(int /*team*/, int /*character*/, int /*ability*/, bool /*isAuxiliary*/,
                                                 std::string_view /*name*/, std::string_view /*description*/) {}
    virtual void UpdateAbilityCost(int /*team*/, int /*character*/, int /*ability*/, bool /*isAuxiliary*/, int /*cost*/,
                                   bool /*passive*/) {}
    virtual void UpdateAbilityColor(int /*team*/, int /*character*/, int /*ability*/, bool /*isAuxiliary*/,
                                    int /*bar*/) {}
    virtual void UpdateAbilityActive(bool /*active*/, int /*team*/, int /*character*/, int /*ability*/,
                                     bool /*isAuxiliary*/, int /*auxiliaryIndex*/) {}
    virtual void OnActiveTeamChanged(int /*team*/, bool /*shouldEnemyAPBarSwitch*/) {}
    virtual void SetAbilityDisabled(int /*character*/, int /*ability*/) {}
    virtual void SetAcceptInput(bool) {}
    virtual void SetRuckusPointInfo(int /*cost*/, std::int64_t /*points*/) {}

protected:
    void OnCreate() override;

    // By bar.
    std::vector<Ref<SimpleAnimator>> tileWidgets, tileCount;
    std::vector<Ref<Label>> tileCountTileCounter;

private:
    TSR_REFLECTED(AbilityChargeIndicator);

    std::array<int, kcNumBars> barCharge = {};
    bool initialized = false;
};

// One side's counters in the tray. While the tray is down, a match's gain pops up over them.
class HorizontalAPBar : public AbilityChargeIndicator {
public:
    struct APPopupBar {
        std::vector<Ref<SimpleAnimator>> tileWrapper, tileWidget;
        std::vector<Ref<Label>> text;
    };

    using AbilityChargeIndicator::Init;
    void Init(const APPopupBar& popups, AbilityChargeWidgetsManager& widgets);
    void SetFlipped(bool flipped);
    void ModifyAndShowBarCharge(int bar, int total, bool fromMatch, bool showDeltaBars) override;
    void OnOpenClicked() { openCallback(); }

    Action openCallback;

private:
    APPopupBar apPopupBar;
    Ref<AbilityChargeWidgetsManager> manager;
};

// The tray that holds both sides' counters, or a puzzle's goal. It also rises by itself for a moment when an ability
// changes the AP.
class APTray : public Component {
public:
    enum class State { Closed, AP, Puzzle };
    static constexpr float kAPBarUpTime = 1;

    void PostInitialize();
    void SetPuzzleModeEnabled(bool enabled);
    void SetWinConditionTitle(std::string_view text) { ShowPuzzleText(*txtPuzzleModeWinConditionTitle, text); }
    void SetWinConditionProgress(std::string_view text) { ShowPuzzleText(*txtPuzzleModeProgress, text); }
    void SetRuleModifierDescriptions(std::string_view text) {
        ShowPuzzleText(*txtPuzzleModeRuleModiferDescriptions, text);
    }

    void ShowAPBarIfAppropriate(bool fromMatch, bool showDeltaBars);
    bool IsAPBarUp() const { return bShowAPBarTemporarily || m_eState == State::AP; }
    void SetShowAPBar(bool show) { m_eState = show ? State::AP : State::Closed; }
    void ToggleAPBar() { Toggle(State::AP); }
    void TogglePuzzleBar() { Toggle(State::Puzzle); }

private:
    TSR_REFLECTED(APTray);

    void OnCreate() override;
    void Update() override;
    void UpdateAPBarBackgroundAnim();
    void UpdateAPBarContent();
    void GoBackToAP();
    void GoBackToPuzzleMode();
    void Toggle(State view);
    void Report(bool shown);
    void ShowPuzzleText(Label& label, std::string_view text);

    bool bPuzzleModeEnabled = false;
    State m_eState = State::Closed;
    bool bShowAPBarTemporarily = false;
    double fAPBarRaiseTime = 0;

    Ref<SimpleAnimator> mcAPBar, mcContent, mcBGArtPuzzleMode;
    Ref<AbilityChargeIndicator> allyTileIndicator, enemyTileIndicator;
    Ref<TSRButton> btnAPBarToggle, btnPuzzleModeBarToggle;
    Ref<SceneObject> mcBGArtNormal;
    Ref<Label> txtPuzzleModeProgress, txtPuzzleModeWinConditionTitle, txtPuzzleModeRuleModiferDescriptions;
};

}  // namespace tsr
